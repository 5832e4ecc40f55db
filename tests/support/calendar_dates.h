// Simulation-clock dates for the clock tests.
#pragma once
#include "catalogue/state.h"

namespace testing_support {

inline CalendarTime CalendarDate(double year, double month, double day, double hour = 0, double minute = 0,
                                 double second = 0) {
  CalendarTime c;
  c.year = year;
  c.month = month;
  c.day = day;
  c.hour = hour;
  c.minute = minute;
  c.second = second;
  return c;
}

inline void SetCalendar(double year, double month, double day, double hour, double minute = 0, double second = 0) {
  SimCalendar = CalendarDate(year, month, day, hour, minute, second);
}

}  // namespace testing_support
