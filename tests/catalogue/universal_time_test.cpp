// Universal time, the day number from J2000.0, the direction guard and the time-zone
// offset, checked against the calendar and against the C library's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "platform/os/hooks.h"
#include "support/calendar_dates.h"

namespace {

using testing_support::SetCalendar;

struct DayNumberCase {
  double year, month, day, hour;
  double expected;
};

TEST(DayNumberTest, DaysFromJ2000) {
  const DayNumberCase cases[] = {
      {2000, 1, 1, 12, 0.0},
      {2000, 1, 1, 0, -0.5},
      {1999, 12, 31, 12, -1.0},
      {2000, 3, 1, 18, 60.25},
      // Outside 1900 March .. 2100 February the century years 1800, 1900 and 2100 are
      // common years; these are the Julian days of the dates less 2451545.
      {1800, 1, 1, 12, -73048},
      {1800, 3, 1, 12, -72989},
      {1900, 2, 28, 12, -36466},
      {1900, 3, 1, 12, -36465},
      {2100, 2, 28, 12, 36583},
      {2100, 3, 1, 12, 36584},
      {2200, 1, 1, 12, 73049},
      {2200, 12, 31, 12, 73413},
  };
  TimeZoneOffset = 0;
  for (const DayNumberCase& c : cases) {
    SetCalendar(c.year, c.month, c.day, c.hour);
    UpdateDayNumber();
    EXPECT_NEAR(DayNumber, c.expected, 1e-9) << c.year << "-" << c.month << "-" << c.day << " " << c.hour << "h";
  }
}

// The short formula with no century correction, exact from 1900 March to 2100 February.
double ShortFormula(int y, int m, double d, double h) {
  return 367.0 * y - (7 * (y + (m + 9) / 12)) / 4 + (275 * m) / 9 + d - 730531.5 + h / 24;
}

TEST(DayNumberTest, SameAsTheShortFormulaFrom1900MarchTo2100February) {
  TimeZoneOffset = 0;
  SetCalendar(1900, 3, 1, 6, 30);
  TimeMode = TimeSpeed = 10;
  int days = 0;
  while (!(SimCalendar.year == 2100 && SimCalendar.month == 3)) {
    UpdateDayNumber();
    double expected = ShortFormula(int(SimCalendar.year), int(SimCalendar.month), SimCalendar.day, 6.5);
    ASSERT_NEAR(DayNumber, expected, 1e-8) << SimCalendar.year << "-" << SimCalendar.month << "-" << SimCalendar.day;
    AdvanceSimClock();
    ++days;
  }
  EXPECT_EQ(days, 73049);
}

TEST(DayNumberTest, YearsBeforeOneHaveNoYearZero) {
  // 1 BC (-1) is astronomical year 0, a leap year of the proleptic calendar: from -1
  // January 1 to 1 January 1 there are 366 days.
  TimeZoneOffset = 0;
  UniversalTime.day = 1;
  UniversalHours = 12;
  EXPECT_NEAR(ComputeDayNumber(1, 1) - ComputeDayNumber(-1, 1), 366, 1e-9);
  EXPECT_NEAR(ComputeDayNumber(2, 1) - ComputeDayNumber(1, 1), 365, 1e-9);
}

struct UniversalCase {
  const char* label;
  double offset;
  double year, month, day, hour;
  double uYear, uMonth, uDay, uHour;
};

TEST(UniversalTimeTest, ShiftsByTheZoneAcrossDaysMonthsAndYears) {
  const UniversalCase cases[] = {
      {"23:30 at +1", 1, 2024, 5, 10, 23, 2024, 5, 11, 0},
      {"31 December at +1", 1, 2023, 12, 31, 23, 2024, 1, 1, 0},
      {"00:30 at -1", -1, 2024, 5, 10, 0, 2024, 5, 9, 23},
      {"1 January at -1", -1, 2024, 1, 1, 0, 2023, 12, 31, 23},
      {"1 March 2000 at -5.5", -5.5, 2000, 3, 1, 3, 2000, 2, 29, 21.5},
      {"1 March 2100 at -5.5", -5.5, 2100, 3, 1, 3, 2100, 2, 28, 21.5},
      {"20:00 at +5.75", 5.75, 2024, 6, 30, 20, 2024, 7, 1, 1.75},
      {"noon at 0", 0, 2024, 6, 30, 12, 2024, 6, 30, 12},
  };
  for (const UniversalCase& c : cases) {
    TimeZoneOffset = c.offset;
    SetCalendar(c.year, c.month, c.day, c.hour, 30);
    ComputeUniversalTime();
    EXPECT_EQ(UniversalTime.year, c.uYear) << c.label;
    EXPECT_EQ(UniversalTime.month, c.uMonth) << c.label;
    EXPECT_EQ(UniversalTime.day, c.uDay) << c.label;
    EXPECT_NEAR(UniversalTime.hour, c.uHour, 1e-12) << c.label;
    // SimCalendar itself is left alone.
    EXPECT_EQ(SimCalendar.day, c.day) << c.label;
    EXPECT_EQ(SimCalendar.hour, c.hour) << c.label;
  }
}

TEST(TimeZoneOffsetTest, KeepsHalfAndQuarterHourZones) {
  struct Case {
    int bias;
    int32_t inForce, dstOffset;
    double offset;
  };
  const Case cases[] = {
      {-330, 0, 0, -5.5},   // UTC+5:30
      {-345, 0, 0, -5.75},  // UTC+5:45
      {210, 0, 0, 3.5},     // UTC-3:30
      {210, 1, -1, 2.5},    // UTC-3:30 started in daylight time
      {-60, 1, -1, -2},     // central Europe started in summer
      {300, 0, -1, 5},      // daylight time not in force at start
  };
  for (const Case& c : cases) {
    DstInForceAtStart = c.inForce;
    DstOffsetHours = c.dstOffset;
    SetTimeZoneOffset(c.bias);
    EXPECT_DOUBLE_EQ(TimeZoneOffset, c.offset) << c.bias;
  }
}

// From the PC clock to the day number in zones with half- and quarter-hour offsets, the
// offset taken from the C library's rules: the day number is the Unix time's.
TEST(TimeZoneOffsetTest, PcClockGivesTheUnixDayNumberInEveryZone) {
  const char* zones[] = {"IST-5:30", "<+0545>-5:45", "NST3:30", "<-0930>9:30", "UTC0", "JST-9"};
  const int64_t instants[] = {946728000, 1710052199, 1719792000 - 1, 4102444800 + 43200};
  FrameTime = ClockReference = 5000000;
  for (const char* zone : zones) {
    setenv("TZ", zone, 1);
    for (int64_t t : instants) {
      plat::hooks::wallClock = [t] { return t; };
      std::time_t tt = std::time_t(t);
      std::tm local{};
      tzset();
      localtime_r(&tt, &local);
      DstInForceAtStart = 0;
      SetTimeZoneOffset(int(-local.tm_gmtoff / 60));
      SetClockToRealTime();
      UpdateDayNumber();
      EXPECT_NEAR(DayNumber, (t - 946728000) / 86400.0, 1e-9) << zone << " at " << t;
    }
  }
  plat::hooks::wallClock = nullptr;
  unsetenv("TZ");
  tzset();
}

struct GuardCase {
  const char* label;
  int32_t timeMode;
  double timeSpeed;
  uint8_t dateJustSet;
  double previous, computed;
  double kept;
};

TEST(DirectionGuardTest, DayNumberFollowsTheClocksDirection) {
  const GuardCase cases[] = {
      {"forward, steps back", 11, 0, 0, 100, 99.5, 100},
      {"forward, steps on", 11, 0, 0, 100, 100.5, 100.5},
      {"PC clock counts as forward", 0, 0, 0, 100, 99.9, 100},
      {"backward, steps on", -5, -5, 0, 100, 100.5, 100},
      {"backward, steps back", -5, -5, 0, 100, 99.5, 99.5},
      {"fine steps backward", 0, -0.5, 0, 100, 100.5, 100},
      {"after a date entry", 11, 0, 1, 100, 50, 50},
  };
  for (const GuardCase& c : cases) {
    TimeMode = c.timeMode;
    TimeSpeed = c.timeSpeed;
    DateJustSet = c.dateJustSet;
    PreviousDayNumber = c.previous;
    DayNumber = c.computed;
    GuardDayNumberDirection();
    EXPECT_EQ(DayNumber, c.kept) << c.label;
    EXPECT_EQ(DayNumberStep, c.computed - c.previous) << c.label << ": the step is the unguarded one";
    EXPECT_EQ(DateJustSet, 0) << c.label;
  }
}

TEST(DirectionGuardTest, ADateEntryLiftsTheGuardOnce) {
  TimeMode = 11;
  TimeSpeed = 0;
  TimeZoneOffset = 0;
  SetCalendar(2024, 5, 10, 12);
  UpdateDayNumber();
  GuardDayNumberDirection();
  double may10 = DayNumber;

  SetCalendar(1850, 1, 1, 12);  // entered date
  DateJustSet = 1;
  UpdateDayNumber();
  GuardDayNumberDirection();
  EXPECT_LT(DayNumber, may10 - 60000);
  double entered = DayNumber;

  SetCalendar(1849, 12, 31, 12);  // a later step backwards is held again
  UpdateDayNumber();
  GuardDayNumberDirection();
  EXPECT_EQ(DayNumber, entered);
  EXPECT_EQ(PreviousDayNumber, entered);
}

}  // namespace
