// The simulation clock: one step by the time speed, following the PC clock, and the
// Gregorian carries that bring the calendar back into range.
//
// Contents
//   Calendar rules (leap years, month lengths)
//   CarryForward, CarryBackward (and their day, month and year stages)
//   AdvanceSimClock
//   SetClockToRealTime
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "platform/os/hooks.h"
#include "platform/os/time_zone.h"

// ---- Calendar rules ----

bool IsLeapYear(double year) {
  long long y = static_cast<long long>(std::trunc(year));
  return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0);
}

int MonthLength(int month, double year) {
  switch (month) {
    case 4: case 6: case 9: case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 31;
  }
}

double NextCalendarYear(double year) {
  year += 1;
  if (year == 0) year = 1;
  if (year > 9999) year = -9999;
  return year;
}

double PreviousCalendarYear(double year) {
  year -= 1;
  if (year == 0) year = -1;
  if (year < -9999) year = 9999;
  return year;
}

namespace {

bool MonthIs(double month, std::initializer_list<int> months) {
  for (int m : months)
    if (month == m) return true;
  return false;
}

// One unit carried up: the field goes back by `span` (to 0 when it only just reached it).
void CarryUp(double& field, double& next, double span) {
  while (field > span - 0.0000001) {
    field = field > span ? field - span : 0;
    next += 1;
  }
}

void CarryDown(double& field, double& next, double span) {
  while (field < 0) {
    field += span;
    next -= 1;
  }
}

}  // namespace

// ---- CarryForward, CarryBackward ----

void CarryDaysForward(CalendarTime& c) {
  // The day stages run once each, in this order; they repeat only for a day that is still
  // past its month's end (never within the clock's largest step of ten days).
  for (int guard = 0; guard < 400; ++guard) {
    if (c.day > 31 && MonthIs(c.month, {1, 3, 5, 7, 8, 10, 12})) {
      c.day -= 31;
      c.month += 1;
    }
    if (c.day > 30 && MonthIs(c.month, {4, 6, 9, 11})) {
      c.day -= 30;
      c.month += 1;
    }
    if (c.day > 29 && c.month == 2 && IsLeapYear(c.year)) {
      c.day -= 29;
      c.month += 1;
    }
    if (c.day > 28 && c.month == 2 && !IsLeapYear(c.year)) {
      c.day -= 28;
      c.month += 1;
    }
    while (c.month > 12) {
      c.month -= 12;
      c.year = NextCalendarYear(c.year);
    }
    if (c.month < 1 || c.day <= MonthLength(int(c.month), c.year)) break;
  }
}

void CarryDaysBackward(CalendarTime& c) {
  for (int guard = 0; guard < 400; ++guard) {
    if (c.day < 1 && MonthIs(c.month, {5, 7, 10, 12})) {
      c.day += 30;
      c.month -= 1;
    }
    if (c.day < 1 && MonthIs(c.month, {1, 2, 4, 6, 8, 9, 11})) {
      c.day += 31;
      c.month -= 1;  // January goes to month 0, carried into the year below
    }
    if (c.day < 1 && c.month == 3 && IsLeapYear(c.year)) {
      c.day += 29;
      c.month = 2;
    }
    if (c.day < 1 && c.month == 3 && !IsLeapYear(c.year)) {
      c.day += 28;
      c.month = 2;
    }
    while (c.month < 1) {
      c.month += 12;
      c.year = PreviousCalendarYear(c.year);
    }
    if (c.month > 12 || c.day >= 1) break;
  }
}

void CarryForward() {
  CalendarTime& c = SimCalendar;
  CarryUp(c.second, c.minute, 60);
  CarryUp(c.minute, c.hour, 60);
  CarryUp(c.hour, c.day, 24);
  CarryDaysForward(c);
}

void CarryBackward() {
  CalendarTime& c = SimCalendar;
  CarryDown(c.second, c.minute, 60);
  CarryDown(c.minute, c.hour, 60);
  CarryDown(c.hour, c.day, 24);
  CarryDaysBackward(c);
}

// ---- AdvanceSimClock ----

namespace {

struct FixedStep {
  double CalendarTime::*field;
  double base;
  double tenthsFactor;
  int32_t speedKind;  // written into SpeedKindMarker, 0 = left alone
};

// Indexed by |TimeMode|.
const FixedStep kFixedSteps[11] = {
    {nullptr, 0, 0, 0},
    {&CalendarTime::second, 1, 70, 0},
    {&CalendarTime::minute, 1, 18, 0},
    {&CalendarTime::minute, 15, 18, 3},
    {&CalendarTime::minute, 30, 36, 4},
    {&CalendarTime::hour, 1, 1, 5},
    {&CalendarTime::hour, 2, 2.4, 6},
    {&CalendarTime::hour, 4, 4.9, 0},
    {&CalendarTime::hour, 8, 9.9, 0},
    {&CalendarTime::hour, 16, 9.9, 0},
    {&CalendarTime::day, 1, 10, 0},
};

// The tenths of the speed beyond its whole part, as a count 0..9. Counting them whole
// keeps x.1 speeds from reading as whole steps and keeps day steps whole numbers of days.
int TenthsOfSpeed() {
  long k = std::lround(std::fabs(TimeSpeed - TimeMode) * 10);
  return int(k < 0 ? 0 : k > 9 ? 9 : k);
}

void FixedClockStep() {
  int row = std::abs(TimeMode);
  if (row < 1 || row > 10) return;
  const FixedStep& step = kFixedSteps[row];
  double sign = TimeMode > 0 ? 1 : -1;
  double& field = SimCalendar.*step.field;
  int tenths = TenthsOfSpeed();
  if (tenths == 0) {
    field = std::floor(field) + sign * step.base;
  } else {
    double base = row == 10 ? 2 : step.base;
    field += sign * (base + step.tenthsFactor * tenths / 10.0);
  }
  if (step.speedKind) SpeedKindMarker = step.speedKind;
}

}  // namespace

void AdvanceSimClock() {
  PreviousClockElapsed = ClockElapsed;
  ClockElapsed = FrameTime - ClockReference;
  LastStepTimeMode = TimeMode;

  if (TimeMode == 11 || (TimeMode == 0 && TimeSpeed != 0)) {
    if (TimeMode == 11 && std::fabs(TimeSpeed) < double(0.1f)) {
      // The real rate: elapsed time is taken up only when it grew, so nothing is lost.
      if (ClockElapsed - PreviousClockElapsed > 0) {
        SimCalendar.second += ClockElapsed / 1000.0;
        ClockReference = FrameTime;
      }
      SimCalendar.minute = std::floor(SimCalendar.minute);
      SimCalendar.hour = std::floor(SimCalendar.hour);
      SimCalendar.day = std::floor(SimCalendar.day);
      SimCalendar.month = std::floor(SimCalendar.month);
      SimCalendar.year = std::floor(SimCalendar.year);
    } else {
      SimCalendar.second += TimeSpeed;
    }
  }

  FixedClockStep();

  if (TimeMode > 0 || TimeSpeed > 0) CarryForward();
  if (TimeMode < 0 || TimeSpeed < 0) CarryBackward();
}

// ---- SetClockToRealTime ----

void SetClockToRealTime() {
  int64_t now = plat::hooks::wallClock ? plat::hooks::wallClock() : int64_t(std::time(nullptr));
  // Read again whenever the zone has changed since the last reading.
  plat::CivilTime local = plat::LocalTimeAt(now);

  SimCalendar.hour = local.hour;
  SimCalendar.minute = local.minute;
  SimCalendar.day = local.day;
  SimCalendar.month = local.month;
  SimCalendar.year = double(local.year);
  LastStepTimeMode = TimeMode;

  PreviousClockElapsed = ClockElapsed;
  ClockElapsed = FrameTime - ClockReference;
  if (local.second != RealSecondSeen) {
    RealSecondFraction = 0;
    ClockReference = FrameTime;
  }
  if (ClockElapsed - PreviousClockElapsed > 0) {
    RealSecondFraction += ClockElapsed / 1000.0;
    ClockReference = FrameTime;
  }
  RealSecondSeen = local.second;
  SimCalendar.second = local.second + RealSecondFraction;
  if (SimCalendar.second > 59.9999999) CarryForward();
}
