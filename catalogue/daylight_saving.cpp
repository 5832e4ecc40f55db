// The daylight-saving table config\fecDST.sol and the shift between clock time and the
// time shown to (and entered by) the user.
//
// Contents
//   Reading and parsing the table
//   The two daylight tests
//   Date carries of the shifted time
//   ComputeDstDisplayTime, AdjustEnteredTimeForDst
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "platform/os/files.h"
#include "platform/os/messagebox.h"

// ---- Reading and parsing the table ----

namespace {

// One whole line without its line end; false at the end of the file with nothing read.
// `ended` tells whether the line end was there.
bool ReadLine(FILE* f, std::string& line, bool& ended) {
  line.clear();
  ended = false;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') {
      ended = true;
      return true;
    }
    line += char(c);
  }
  return !line.empty();
}

void ReportDamagedTable() {
  win::MessageBox("Error:", LanguageFlag == 0
                                ? "The daylight-saving table config\\fecDST.sol is damaged: "
                                  "daylight saving is off."
                                : "La tabla de horario de verano config\\fecDST.sol est\xE1 "
                                  "da\xF1""ada: el horario de verano queda desactivado.");
}

// The number at the start of a two-character field ("03" is 3, blanks give 0).
int FieldNumber(const char* row, int column) {
  char field[3] = {row[column - 1], row[column], 0};
  return std::atoi(field);
}

// Every field of a year row within its range: the months, the days, and the hours and
// minutes of both changes.
bool RowInRange(const char* row) {
  struct Field {
    int column, lowest, highest;
  };
  static const Field kFields[] = {{6, 1, 12}, {9, 1, 31}, {12, 1, 12}, {15, 1, 31},
                                  {17, 0, 23}, {20, 0, 59}, {22, 0, 23}, {25, 0, 59}};
  for (const Field& f : kFields) {
    int v = FieldNumber(row, f.column);
    if (v < f.lowest || v > f.highest) return false;
  }
  return true;
}

// The three last lines: in force at start and the order flag are 0 or 1; the offset is whole
// hours, at most half a day either way.
bool LastLineInRange(int k, const std::string& line) {
  int v = std::atoi(line.c_str());
  return k < 2 ? v == 0 || v == 1 : v >= -12 && v <= 12;
}

}  // namespace

void ReadDstTable(std::string_view path) {
  FILE* f = plat::fopen_text(path, "r");
  if (!f) return;  // no table: daylight saving stays as it is (off at start-up)

  DstTableFile table{};
  if (!std::fgets(table.firstLine, sizeof table.firstLine, f) || std::strcmp(table.firstLine, "1\n") != 0) {
    std::fclose(f);
    DstTableText = table;  // "0": the zone has no daylight saving
    return;
  }

  std::string line;
  bool ended = false;
  bool damaged = false;
  for (int r = 0; r < kDstRowCount && !damaged; ++r) {
    if (!ReadLine(f, line, ended) || !ended || line.size() != size_t(kDstRowWidth) || !RowInRange(line.c_str())) {
      damaged = true;
      break;
    }
    // Copied whole: a zero byte in a field the reader does not use must not cut the row.
    std::memcpy(table.rows[r], line.data(), size_t(kDstRowWidth));
    table.rows[r][kDstRowWidth] = '\n';
    table.rows[r][kDstRowWidth + 1] = 0;
  }
  for (int k = 0; k < 3 && !damaged; ++k) {
    // The last line may miss its line end; a missing line is damage.
    if (!ReadLine(f, line, ended) || line.size() + 1 >= sizeof table.lastLines[k] || !LastLineInRange(k, line)) {
      damaged = true;
      break;
    }
    std::snprintf(table.lastLines[k], sizeof table.lastLines[k], "%s\n", line.c_str());
  }
  std::fclose(f);

  if (damaged) {
    // A partial table would shift the wrong dates: better none at all.
    DstTableText = DstTableFile{};
    ReportDamagedTable();
    return;
  }
  DstTableText = table;
}

void ParseDstTable() {
  DstEnabled = 0;
  DstInForceAtStart = DstPeriodInYear = DstOffsetHours = 0;
  for (int32_t* t : {DstStartMonth, DstStartDay, DstStartHour, DstEndMonth, DstEndDay, DstEndHour})
    std::memset(t, 0, sizeof(int32_t) * (kDstLastYear + 1));
  if (std::strcmp(DstTableText.firstLine, "1\n") != 0) return;

  DstEnabled = 1;
  for (int r = 0; r < kDstRowCount; ++r) {
    const char* row = DstTableText.rows[r];
    int year = kDstFirstYear + r;
    DstStartMonth[year] = FieldNumber(row, 6);
    DstStartDay[year] = FieldNumber(row, 9);
    DstStartHour[year] = FieldNumber(row, 17);
    DstEndMonth[year] = FieldNumber(row, 12);
    DstEndDay[year] = FieldNumber(row, 15);
    DstEndHour[year] = FieldNumber(row, 22);
  }
  DstInForceAtStart = std::atoi(DstTableText.lastLines[0]);
  DstPeriodInYear = std::atoi(DstTableText.lastLines[1]);
  DstOffsetHours = std::atoi(DstTableText.lastLines[2]);
}

// ---- The two daylight tests ----

bool InsideDaylightPeriod(int year, double M, double D, double H) {
  double SM = DstStartMonth[year], SD = DstStartDay[year], SH = DstStartHour[year];
  double EM = DstEndMonth[year], ED = DstEndDay[year], EH = DstEndHour[year];
  bool months = DstPeriodInYear == 1 ? (SM < M && M < EM) : (M > SM || M < EM);
  return months || (M == SM && D > SD) || (M == SM && D == SD && H >= SH) || (M == EM && D < ED) ||
         (M == EM && D == ED && H <= EH);
}

bool OutsideDaylightPeriod(int year, double M, double D, double H) {
  double SM = DstStartMonth[year], SD = DstStartDay[year], SH = DstStartHour[year];
  double EM = DstEndMonth[year], ED = DstEndDay[year], EH = DstEndHour[year];
  bool months = DstPeriodInYear == 1 ? (M > EM || M < SM) : (EM < M && M < SM);
  return months || (M == EM && D > ED) || (M == EM && D == ED && H >= EH) || (M == SM && D < SD) ||
         (M == SM && D == SD && H <= SH);
}

// ---- Date carries of the shifted time ----

namespace {

// The shifted hour left the day: into the next day and on through month and year. The
// hour keeps its fraction (22.5 + 1 stays on the same day).
void CarryShiftedForward(double& hour, double& day, double& month, double& year, const CalendarTime& from) {
  if (hour >= 24) {
    hour -= 24;
    day = from.day + 1;
  }
  if (day > MonthLength(int(from.month), from.year)) {
    day = 1;
    month = from.month + 1;
  }
  if (month > 12) {
    month = 1;
    year = NextCalendarYear(from.year);
  }
}

void CarryShiftedBackward(double& hour, double& day, double& month, double& year, const CalendarTime& from) {
  if (hour < 0) {
    hour += 24;
    day = from.day - 1;
  }
  if (day < 1) {
    int before = int(from.month) - 1;
    day = MonthLength(before < 1 ? 12 : before, from.year);
    month = from.month - 1;
  }
  if (month < 1) {
    month = 12;
    year = PreviousCalendarYear(from.year);
  }
}

// The shift goes either way, by the sign of the offset: the hour is carried into the next
// day or back into the day before, whichever it left the day for.
void CarryShifted(double& hour, double& day, double& month, double& year, const CalendarTime& from) {
  if (hour < 0)
    CarryShiftedBackward(hour, day, month, year, from);
  else
    CarryShiftedForward(hour, day, month, year, from);
}

bool InTableYears(double year) { return year > kDstFirstYear - 1 && year < kDstLastYear + 1; }

}  // namespace

// ---- ComputeDstDisplayTime, AdjustEnteredTimeForDst ----

void ComputeDstDisplayTime() {
  DisplayTime& t = DstDisplayTime;
  const CalendarTime& c = SimCalendar;
  t.hour = c.hour;
  t.day = c.day;
  t.month = c.month;
  t.year = c.year;
  bool followsPcClock = TimeMode == 0 && TimeSpeed == 0;
  if (!InTableYears(c.year) || followsPcClock || !DstEnabled) return;
  int year = int(std::trunc(c.year));
  if (DstInForceAtStart == 0 && InsideDaylightPeriod(year, c.month, c.day, c.hour)) {
    t.hour = c.hour - DstOffsetHours;
    CarryShifted(t.hour, t.day, t.month, t.year, c);
  } else if (DstInForceAtStart == 1 && OutsideDaylightPeriod(year, c.month, c.day, c.hour)) {
    t.hour = c.hour + DstOffsetHours;
    CarryShifted(t.hour, t.day, t.month, t.year, c);
  }
}

void AdjustEnteredTimeForDst() {
  CalendarTime& c = SimCalendar;
  if (!InTableYears(c.year) || !DstEnabled) return;
  int year = int(std::trunc(c.year));
  const CalendarTime before = c;
  if (DstInForceAtStart == 0 && InsideDaylightPeriod(year, c.month, c.day, c.hour)) {
    c.hour += DstOffsetHours;
    CarryShifted(c.hour, c.day, c.month, c.year, before);
  } else if (DstInForceAtStart == 1 && OutsideDaylightPeriod(year, c.month, c.day, c.hour)) {
    c.hour -= DstOffsetHours;
    CarryShifted(c.hour, c.day, c.month, c.year, before);
  }
}
