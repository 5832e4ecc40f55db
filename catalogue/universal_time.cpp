// Universal time and the day number of the simulation clock, the frame loop's direction
// guard and the time-zone offset.
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"

namespace {

// Days from 1970 January 1 to the given proleptic Gregorian date (astronomical years:
// 0 is 1 BC). Exact for every year, unlike the short formula that ignores the century rule.
long long DaysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr long long kJ2000Day = 10957;  // 2000 January 1 from 1970 January 1

}  // namespace

void ComputeUniversalTime() {
  UniversalDate& u = UniversalTime;
  u.day = SimCalendar.day;
  u.month = SimCalendar.month;
  u.year = SimCalendar.year;
  u.hour = SimCalendar.hour + TimeZoneOffset;

  auto hourPastMidnight = [&] {
    if (u.hour > 23.9999999) {
      u.hour = u.hour > 24 ? u.hour - 24 : 0;
      u.day += 1;
    }
  };
  auto hourBeforeMidnight = [&] {
    if (u.hour < 0) {
      u.hour += 24;
      u.day -= 1;
    }
  };

  if (TimeZoneOffset >= 0) {
    hourPastMidnight();
    hourBeforeMidnight();
  } else {
    hourBeforeMidnight();
    hourPastMidnight();
  }
  CalendarTime date;
  date.day = u.day;
  date.month = u.month;
  date.year = u.year;
  if (TimeZoneOffset >= 0)
    CarryDaysForward(date);
  else
    CarryDaysBackward(date);
  u.day = date.day;
  u.month = date.month;
  u.year = date.year;
}

double ComputeDayNumber(int year, int month) {
  // Months outside 1..12 are folded into the year.
  long long y = year < 0 ? year + 1 : year;  // the calendar has no year 0
  long long m0 = month - 1;
  long long shift = m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
  y += shift;
  int m = int(m0 - shift * 12) + 1;
  long long days = DaysFromCivil(y, m, 1) - kJ2000Day;
  return double(days) + (UniversalTime.day - 1) - 0.5 + UniversalHours / 24;
}

void UpdateDayNumber() {
  ComputeUniversalTime();
  UniversalHours = UniversalTime.hour + SimCalendar.minute / 60 + SimCalendar.second / 3600;
  PreviousDayNumber = DayNumber;
  DayNumber = ComputeDayNumber(int(UniversalTime.year), int(UniversalTime.month));
}

void GuardDayNumberDirection() {
  DayNumberStep = DayNumber - PreviousDayNumber;
  if (DateJustSet) {
    DateJustSet = 0;
    return;
  }
  if (TimeMode + TimeSpeed >= 0) {
    if (PreviousDayNumber > DayNumber) DayNumber = PreviousDayNumber;
  } else if (PreviousDayNumber < DayNumber) {
    DayNumber = PreviousDayNumber;
  }
}

void SetTimeZoneOffset(int standardBiasMinutes) {
  TimeZoneOffset = standardBiasMinutes / 60.0 + (DstInForceAtStart != 0 ? DstOffsetHours : 0);
}
