// The time-zone records 12 and 13 of config\config.sol and the daylight-saving table
// config\fecDST.sol, as the menu program and the launcher write them at their start.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/files.h"

namespace {

constexpr int kFirstYear = 1966, kLastYear = 2066;

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthLength(int month, int year) {
  static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && Leap(year) ? 29 : kLengths[month - 1];
}

// 0 Sunday ... 6 Saturday (Zeller's congruence).
int Weekday(int year, int month, int day) {
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  int k = year % 100, j = year / 100;
  int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 Saturday
  return (h + 6) % 7;
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The two-digit month of a " MM dd" date, as a number.
int MonthOf(const std::string& date) { return std::stoi(date.substr(1, 2)); }

}  // namespace

std::string DstTransitionDate(const win::SYSTEMTIME& rule, int32_t year) {
  int month = rule.wMonth, day = 0;
  bool valid = month >= 1 && month <= 12 && rule.wDayOfWeek <= 6;
  if (valid && rule.wDay >= 1 && rule.wDay <= 4) {
    int w = Weekday(year, month, 1);
    day = (rule.wDayOfWeek - w + 7) % 7 + 1 + 7 * (rule.wDay - 1);
  } else if (valid && rule.wDay == 5) {
    int last = MonthLength(month, year);
    int w = Weekday(year, month, last);
    day = last - (w - rule.wDayOfWeek + 7) % 7;
  } else {
    // The calendar's zero date, 30 December 1899.
    month = 12;
    day = 30;
  }
  return " " + TwoDigits(month) + " " + TwoDigits(day);
}

std::string DstTransitionTime(const win::SYSTEMTIME& rule) {
  return TwoDigits(rule.wHour % 100) + ":" + TwoDigits(rule.wMinute % 100);
}

std::string BiasRecord(int32_t minutes) {
  std::string text = std::to_string(minutes);
  if (text.size() < 4) text.resize(4, ' ');
  return text;
}

void ReadTimeZone() { TimeZoneResult = win::GetTimeZoneInformation(&TimeZoneRecord); }

void RefreshTimeZoneRecords() {
  int32_t current = TimeZoneRecord.Bias + (TimeZoneResult == win::TIME_ZONE_ID_DAYLIGHT ? TimeZoneRecord.DaylightBias : 0);
  ConfigLines[12] = BiasRecord(current);
  ConfigLines[13] = BiasRecord(TimeZoneRecord.Bias);
}

std::vector<std::string> DstTableLines(const win::TIME_ZONE_INFORMATION& rules, uint32_t result, int32_t daylightBias) {
  const win::SYSTEMTIME& toDaylight = rules.DaylightDate;
  const win::SYSTEMTIME& toStandard = rules.StandardDate;
  std::string daylight2000 = DstTransitionDate(toDaylight, 2000), standard2000 = DstTransitionDate(toStandard, 2000);
  if (MonthOf(daylight2000) == MonthOf(standard2000)) return {"0"};
  std::vector<std::string> lines{"1"};
  for (int year = kFirstYear; year <= kLastYear; ++year)
    lines.push_back(std::to_string(year) + DstTransitionDate(toDaylight, year) + DstTransitionDate(toStandard, year) +
                    DstTransitionTime(toDaylight) + DstTransitionTime(toStandard));
  lines.push_back(result == win::TIME_ZONE_ID_DAYLIGHT ? "1" : "0");
  lines.push_back(MonthOf(daylight2000) > MonthOf(standard2000) ? "0" : "1");
  // Whole hours, halves to even: -30 minutes gives 0, -90 gives -2.
  lines.push_back(std::to_string(int(std::nearbyint(daylightBias / 60.0))));
  return lines;
}

void WriteDstTable() {
  // The rules from a fresh reading; whether daylight time is in force and its bias as the
  // caller read them.
  win::TIME_ZONE_INFORMATION fresh;
  win::GetTimeZoneInformation(&fresh);
  forms::WriteLines(BasePath + "config\\fecDST.sol", DstTableLines(fresh, TimeZoneResult, TimeZoneRecord.DaylightBias));
}

void RefreshTimeZoneFiles() {
  ReadConfigLines();
  RefreshTimeZoneRecords();
  WriteConfigLines();
  WriteDstTable();
}
