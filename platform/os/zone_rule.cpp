// POSIX zone rules: reading them from TZ's text or a zone file's footer, and turning them
// into the platform's time-zone record.
//
// Contents
//   Calendar arithmetic
//   Reading a rule
//   The record of a rule
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/time_zone.h"

namespace {

// ---- Calendar arithmetic ----

constexpr int64_t kDay = 86400;

bool Leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthLength(int month, int64_t year) {
  static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && Leap(year) ? 29 : kLengths[month - 1];
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  int64_t year;
  int month, day;
};

CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int d = int(doy - (153 * mp + 2) / 5 + 1);
  int m = int(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// 0 Sunday ... 6 Saturday; 1970-01-01 was a Thursday.
int Weekday(int64_t days) { return int(((days % 7) + 11) % 7); }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The day (days since 1970) a change falls on in the year, before its time is added.
int64_t ChangeDay(const plat::ZoneChangeRule& r, int64_t year) {
  using Kind = plat::ZoneChangeRule::Kind;
  int64_t first = DaysFromCivil(year, 1, 1);
  switch (r.kind) {
    case Kind::JulianDay:  // 29 February is never counted: day 60 is always 1 March
      return first + r.day - 1 + (Leap(year) && r.day >= 60 ? 1 : 0);
    case Kind::YearDay:
      return first + r.day;
    case Kind::MonthWeekDay: {
      int64_t monthStart = DaysFromCivil(year, r.month, 1);
      int day = (r.weekday - Weekday(monthStart) + 7) % 7 + 1 + 7 * (r.week - 1);
      while (day > MonthLength(r.month, year)) day -= 7;  // week 5: the last such weekday
      return monthStart + day - 1;
    }
  }
  return first;
}

// ---- Reading a rule ----

class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }

  // "<+0330>" or three letters or more.
  bool Name(std::string& name) {
    name.clear();
    if (Take('<')) {
      while (!AtEnd() && Peek() != '>') {
        char c = Peek();
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-') return false;
        name += c;
        ++at_;
      }
      return Take('>') && name.size() >= 3;
    }
    while (std::isalpha(static_cast<unsigned char>(Peek()))) name += text_[at_++];
    return name.size() >= 3;
  }

  // [+|-]hh[:mm[:ss]] in seconds, the hours at most `maxHours`.
  bool Duration(int32_t& seconds, int maxHours) {
    int sign = 1;
    if (Take('-'))
      sign = -1;
    else
      Take('+');
    int hours = 0, minutes = 0, secs = 0;
    if (!Number(hours, 0, maxHours)) return false;
    if (Take(':')) {
      if (!Number(minutes, 0, 59)) return false;
      if (Take(':') && !Number(secs, 0, 59)) return false;
    }
    seconds = sign * (hours * 3600 + minutes * 60 + secs);
    return true;
  }

  bool Change(plat::ZoneChangeRule& r) {
    using Kind = plat::ZoneChangeRule::Kind;
    if (Take('J')) {
      r.kind = Kind::JulianDay;
      if (!Number(r.day, 1, 365)) return false;
    } else if (Take('M')) {
      r.kind = Kind::MonthWeekDay;
      if (!Number(r.month, 1, 12) || !Take('.') || !Number(r.week, 1, 5) || !Take('.') || !Number(r.weekday, 0, 6))
        return false;
    } else {
      r.kind = Kind::YearDay;
      if (!Number(r.day, 0, 365)) return false;
    }
    r.seconds = 7200;
    return !Take('/') || Duration(r.seconds, 167);
  }

 private:
  bool Number(int& value, int low, int high) {
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) return false;
    value = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) {
      value = value * 10 + (text_[at_++] - '0');
      if (value > high) return false;
    }
    return value >= low;
  }

  std::string_view text_;
  size_t at_ = 0;
};

bool StartsDuration(char c) { return c == '+' || c == '-' || std::isdigit(static_cast<unsigned char>(c)); }

// ---- The record of a rule ----

win::SYSTEMTIME ChangeTime(int month, int weekday, int week, int32_t seconds) {
  win::SYSTEMTIME t;
  t.wMonth = uint16_t(month);
  t.wDayOfWeek = uint16_t(weekday);
  t.wDay = uint16_t(week);
  t.wHour = uint16_t(seconds / 3600);
  t.wMinute = uint16_t(seconds / 60 % 60);
  t.wSecond = uint16_t(seconds % 60);
  return t;
}

// The change as a weekday-of-month rule: a rule of that kind with a time within its day
// stays as it is; any other is this year's change, its time carried into the day it falls on.
win::SYSTEMTIME AsWeekdayRule(const plat::ZoneChangeRule& r, int64_t year) {
  if (r.kind == plat::ZoneChangeRule::Kind::MonthWeekDay && r.seconds >= 0 && r.seconds < kDay)
    return ChangeTime(r.month, r.weekday, r.week, r.seconds);
  int64_t local = ChangeDay(r, year) * kDay + r.seconds;
  int64_t days = FloorDiv(local, kDay);
  CivilDate d = CivilFromDays(days);
  int week = d.day + 7 > MonthLength(d.month, d.year) ? 5 : (d.day - 1) / 7 + 1;
  return ChangeTime(d.month, Weekday(days), week, int32_t(local - days * kDay));
}

enum class RuleState { kNoChanges, kDaylightAllYear, kStandard, kDaylight };

// Where the instant falls in its year under the rule, and that year (of standard time).
RuleState StateAt(const plat::PosixZoneRule& rule, int64_t now, int64_t& year) {
  if (!rule.hasDaylight) return RuleState::kNoChanges;
  year = CivilFromDays(FloorDiv(now - rule.standardOffset, kDay)).year;
  // The instants of this year's changes: to daylight time in standard time, back in daylight time.
  int64_t toDaylight = ChangeDay(rule.start, year) * kDay + rule.start.seconds + rule.standardOffset;
  int64_t toStandard = ChangeDay(rule.end, year) * kDay + rule.end.seconds + rule.daylightOffset;
  int64_t yearLength = (Leap(year) ? 366 : 365) * kDay;
  // Daylight time all year: a zone of the daylight offset without changes.
  if (toStandard - toDaylight >= yearLength) return RuleState::kDaylightAllYear;
  if (toStandard == toDaylight || rule.daylightOffset == rule.standardOffset) return RuleState::kNoChanges;
  bool daylight = toDaylight < toStandard ? now >= toDaylight && now < toStandard : now >= toDaylight || now < toStandard;
  return daylight ? RuleState::kDaylight : RuleState::kStandard;
}

}  // namespace

namespace plat {

bool ParsePosixZoneRule(std::string_view text, PosixZoneRule& rule) {
  rule = PosixZoneRule{};
  RuleReader in(text);
  if (!in.Name(rule.standardName) || !in.Duration(rule.standardOffset, 24)) return false;
  if (in.AtEnd()) return true;
  if (!in.Name(rule.daylightName)) return false;
  rule.hasDaylight = true;
  rule.daylightOffset = rule.standardOffset - 3600;
  if (StartsDuration(in.Peek()) && !in.Duration(rule.daylightOffset, 24)) return false;
  if (in.AtEnd()) {
    // glibc's changes for a zone that names none: those of the United States since 2007.
    rule.start = {ZoneChangeRule::Kind::MonthWeekDay, 0, 3, 2, 0, 7200};
    rule.end = {ZoneChangeRule::Kind::MonthWeekDay, 0, 11, 1, 0, 7200};
    return true;
  }
  return in.Take(',') && in.Change(rule.start) && in.Take(',') && in.Change(rule.end) && in.AtEnd();
}

uint32_t TimeZoneFromRule(const PosixZoneRule& rule, int64_t now, win::TIME_ZONE_INFORMATION& info) {
  info = win::TIME_ZONE_INFORMATION{};
  info.StandardName = rule.standardName;
  info.DaylightName = rule.daylightName;
  info.Bias = rule.standardOffset / 60;
  int64_t year = 0;
  RuleState state = StateAt(rule, now, year);
  if (state == RuleState::kNoChanges) return win::TIME_ZONE_ID_UNKNOWN;
  if (state == RuleState::kDaylightAllYear) {
    info.StandardName = rule.daylightName;
    info.Bias = rule.daylightOffset / 60;
    return win::TIME_ZONE_ID_UNKNOWN;
  }
  info.DaylightBias = (rule.daylightOffset - rule.standardOffset) / 60;
  info.DaylightDate = AsWeekdayRule(rule.start, year);
  info.StandardDate = AsWeekdayRule(rule.end, year);
  return state == RuleState::kDaylight ? win::TIME_ZONE_ID_DAYLIGHT : win::TIME_ZONE_ID_STANDARD;
}

int32_t RuleOffsetAt(const PosixZoneRule& rule, int64_t t) {
  int64_t year = 0;
  RuleState state = StateAt(rule, t, year);
  return state == RuleState::kDaylight || state == RuleState::kDaylightAllYear ? rule.daylightOffset
                                                                                : rule.standardOffset;
}

CivilTime CivilTimeOf(int64_t seconds) {
  int64_t days = FloorDiv(seconds, kDay);
  CivilDate d = CivilFromDays(days);
  int64_t rest = seconds - days * kDay;
  return {d.year, d.month, d.day, int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
}

}  // namespace plat
