// The simulation clock: the step table, the calendar carries, the normal rate and the PC
// clock under a pinned wall clock and time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "platform/os/hooks.h"
#include "support/calendar_dates.h"

namespace {

using testing_support::CalendarDate;

void ExpectCalendar(const CalendarTime& got, const CalendarTime& want, const std::string& label) {
  EXPECT_EQ(got.year, want.year) << label;
  EXPECT_EQ(got.month, want.month) << label;
  EXPECT_NEAR(got.day, want.day, 1e-9) << label;
  EXPECT_NEAR(got.hour, want.hour, 1e-9) << label;
  EXPECT_NEAR(got.minute, want.minute, 1e-9) << label;
  EXPECT_NEAR(got.second, want.second, 1e-9) << label;
}

struct StepCase {
  const char* label;
  int32_t timeMode;
  double timeSpeed;
  CalendarTime start, expected;
};

// One fixed or fine step from each start; the frame time does not move, so only the step
// itself changes the calendar.
TEST(AdvanceSimClockTest, StepTable) {
  const StepCase cases[] = {
      {"0.5 s forwards", 0, 0.5, CalendarDate(2024, 5, 10, 12, 0, 10), CalendarDate(2024, 5, 10, 12, 0, 10.5)},
      {"0.5 s backwards", 0, -0.5, CalendarDate(2024, 5, 10, 12, 0, 10), CalendarDate(2024, 5, 10, 12, 0, 9.5)},
      {"1.9: 64 s", 1, 1.9, CalendarDate(2024, 5, 10, 12, 0, 30), CalendarDate(2024, 5, 10, 12, 1, 34)},
      {"1.9 from 59 s: two minutes on", 1, 1.9, CalendarDate(2024, 5, 10, 12, 0, 59), CalendarDate(2024, 5, 10, 12, 2, 3)},
      {"2.5: 10 min", 2, 2.5, CalendarDate(2024, 5, 10, 12, 0, 0), CalendarDate(2024, 5, 10, 12, 10, 0)},
      {"5 whole: floors the hour", 5, 5, CalendarDate(2024, 5, 10, 13.5, 10, 0), CalendarDate(2024, 5, 10, 14, 10, 0)},
      {"9.9: 24.91 h", 9, 9.9, CalendarDate(2024, 5, 10, 0, 0, 0), CalendarDate(2024, 5, 11, 0.91, 0, 0)},
      {"9.9 late in the day: two days on", 9, 9.9, CalendarDate(2024, 5, 10, 23.5, 0, 0), CalendarDate(2024, 5, 12, 0.41, 0, 0)},
      {"10: one day", 10, 10, CalendarDate(2024, 5, 10, 8, 0, 0), CalendarDate(2024, 5, 11, 8, 0, 0)},
      {"10.1: three days", 10, 10.1, CalendarDate(2024, 5, 10, 8, 0, 0), CalendarDate(2024, 5, 13, 8, 0, 0)},
      {"10.8: ten days", 10, 10.8, CalendarDate(2024, 5, 10, 8, 0, 0), CalendarDate(2024, 5, 20, 8, 0, 0)},
      {"10.3 over a month end", 10, 10.3, CalendarDate(2024, 1, 28, 8, 0, 0), CalendarDate(2024, 2, 2, 8, 0, 0)},
      {"-10: one day back", -10, -10, CalendarDate(2024, 5, 10, 8, 0, 0), CalendarDate(2024, 5, 9, 8, 0, 0)},
      {"-10.8 over a month start", -10, -10.8, CalendarDate(2024, 3, 5, 8, 0, 0), CalendarDate(2024, 2, 24, 8, 0, 0)},
      {"whole second step over the new year", 1, 1, CalendarDate(2023, 12, 31, 23, 59, 59.5), CalendarDate(2024, 1, 1, 0, 0, 0)},
      {"2100 is a common year", 10, 10, CalendarDate(2100, 2, 28, 6), CalendarDate(2100, 3, 1, 6)},
      {"2000 is a leap year", 10, 10, CalendarDate(2000, 2, 28, 6), CalendarDate(2000, 2, 29, 6)},
      {"back into 29 February 2000", -10, -10, CalendarDate(2000, 3, 1, 6), CalendarDate(2000, 2, 29, 6)},
      {"back into 28 February 1900", -10, -10, CalendarDate(1900, 3, 1, 6), CalendarDate(1900, 2, 28, 6)},
      {"back over the new year", -10, -10, CalendarDate(2024, 1, 1, 6), CalendarDate(2023, 12, 31, 6)},
      {"back from a 31-day month", -10, -10, CalendarDate(2024, 8, 1, 6), CalendarDate(2024, 7, 31, 6)},
      {"back from a 30-day month", -10, -10, CalendarDate(2024, 7, 1, 6), CalendarDate(2024, 6, 30, 6)},
      {"year 1 back to year -1", -10, -10, CalendarDate(1, 1, 1, 6), CalendarDate(-1, 12, 31, 6)},
      {"year -1 on to year 1", 10, 10, CalendarDate(-1, 12, 31, 6), CalendarDate(1, 1, 1, 6)},
      {"year 9999 wraps to -9999", 10, 10, CalendarDate(9999, 12, 31, 6), CalendarDate(-9999, 1, 1, 6)},
      {"two hours back over midnight", -6, -6, CalendarDate(2024, 5, 10, 1, 15, 0), CalendarDate(2024, 5, 9, 23, 15, 0)},
  };
  for (const StepCase& c : cases) {
    SimCalendar = c.start;
    TimeMode = c.timeMode;
    TimeSpeed = c.timeSpeed;
    AdvanceSimClock();
    ExpectCalendar(SimCalendar, c.expected, c.label);
    EXPECT_EQ(LastStepTimeMode, c.timeMode) << c.label;
  }
}

TEST(AdvanceSimClockTest, QuarterHourToTwoHourStepsMarkTheirKind) {
  const int32_t modes[] = {3, -3, 4, -4, 5, -5, 6, -6};
  for (int32_t mode : modes) {
    SpeedKindMarker = 11;
    SimCalendar = CalendarDate(2024, 5, 10, 12);
    TimeMode = mode;
    TimeSpeed = mode;
    AdvanceSimClock();
    EXPECT_EQ(SpeedKindMarker, std::abs(mode)) << mode;
  }
  SpeedKindMarker = 11;
  TimeMode = TimeSpeed = 7;
  AdvanceSimClock();
  EXPECT_EQ(SpeedKindMarker, 11);
}

// The day, month and year fields reach their next unit exactly at their limits.
TEST(AdvanceSimClockTest, EveryDayOfFourCenturiesFollowsTheGregorianCalendar) {
  SimCalendar = CalendarDate(1800, 1, 1, 12);
  TimeMode = TimeSpeed = 10;
  int days = 0;
  int leapDays = 0;
  while (SimCalendar.year < 2200) {
    if (SimCalendar.month == 2 && SimCalendar.day == 29) ++leapDays;
    AdvanceSimClock();
    ++days;
  }
  // 1800-2199: 400 years with 97 leap years (1800, 1900 and 2100 are common).
  EXPECT_EQ(days, 400 * 365 + 97);
  EXPECT_EQ(leapDays, 97);
  ExpectCalendar(SimCalendar, CalendarDate(2200, 1, 1, 12), "2200 January 1");
}

class NormalRateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameTime = 1000000;
    ClockReference = FrameTime;
    ClockElapsed = PreviousClockElapsed = 0;
    TimeMode = 11;
    TimeSpeed = 0;
  }
};

// With 16 ms frames the second takes up 16 or 32 ms at a time, and over the whole run
// exactly the real time that passed up to the latest reference.
TEST_F(NormalRateTest, TakesUpExactlyTheElapsedTime) {
  SimCalendar = CalendarDate(2024, 5, 10, 12, 0, 0);
  int64_t start = FrameTime;
  double previous = 0;
  for (int i = 0; i < 500; ++i) {
    FrameTime += 16;
    AdvanceSimClock();
    double total = SimCalendar.minute * 60 + SimCalendar.second;
    double taken = total - previous;
    EXPECT_TRUE(std::abs(taken) < 1e-9 || std::abs(taken - 0.016) < 1e-9 || std::abs(taken - 0.032) < 1e-9)
        << "step " << i << " took " << taken;
    previous = total;
  }
  EXPECT_NEAR(previous, (ClockReference - start) / 1000.0, 1e-9);
  EXPECT_LE(FrameTime - ClockReference, 16);
}

TEST_F(NormalRateTest, DropsTheFractionsLeftByFastSpeeds) {
  SimCalendar = CalendarDate(2024, 5, 10.0, 13.5, 10.25, 5.5);
  FrameTime += 20;
  AdvanceSimClock();
  ExpectCalendar(SimCalendar, CalendarDate(2024, 5, 10, 13, 10, 5.52), "after one normal step");
}

TEST_F(NormalRateTest, OneSecondIntoTheNewYear) {
  SimCalendar = CalendarDate(2023, 12, 31, 23, 59, 59.5);
  FrameTime += 1000;
  AdvanceSimClock();
  ExpectCalendar(SimCalendar, CalendarDate(2024, 1, 1, 0, 0, 0.5), "new year");
}

TEST_F(NormalRateTest, HeldClockAddsNothing) {
  SimCalendar = CalendarDate(2024, 5, 10, 12, 0, 0);
  AdvanceSimClock();  // no time passed
  EXPECT_EQ(SimCalendar.second, 0);
  EXPECT_EQ(ClockReference, FrameTime);
}

// ---- Following the PC clock ----

class RealClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::hooks::wallClock = [this] { return now_; };
    FrameTime = 2000000;
    ClockReference = FrameTime;
    ClockElapsed = PreviousClockElapsed = 0;
    RealSecondSeen = -1;
    RealSecondFraction = 0;
    TimeMode = 0;
    TimeSpeed = 0;
  }
  void TearDown() override {
    plat::hooks::wallClock = nullptr;
    unsetenv("TZ");
    tzset();
  }
  static void Zone(const char* tz) { setenv("TZ", tz, 1); }

  int64_t now_ = 0;
};

// 2024 March 10, 06:29:59 universal time.
constexpr int64_t kMarch10 = 1710052199;

TEST_F(RealClockTest, TakesTheLocalDateAndTimeOfTheZone) {
  now_ = kMarch10;
  Zone("IST-5:30");
  SetClockToRealTime();
  ExpectCalendar(SimCalendar, CalendarDate(2024, 3, 10, 11, 59, 59), "India");
  Zone("<-03>3");
  SetClockToRealTime();  // the rules are read again at every call
  ExpectCalendar(SimCalendar, CalendarDate(2024, 3, 10, 3, 29, 59), "UTC-3");
  Zone("CET-1CEST,M3.5.0,M10.5.0/3");
  now_ = kMarch10 + 120 * 86400;  // July: daylight time
  SetClockToRealTime();
  ExpectCalendar(SimCalendar, CalendarDate(2024, 7, 8, 8, 29, 59), "central Europe in summer");
}

TEST_F(RealClockTest, SecondsRunSmoothlyBetweenWholeSeconds) {
  Zone("UTC0");
  now_ = kMarch10;
  SetClockToRealTime();
  EXPECT_NEAR(SimCalendar.second, 59, 1e-9);
  FrameTime += 300;
  SetClockToRealTime();
  EXPECT_NEAR(SimCalendar.second, 59.3, 1e-9);
  FrameTime += 400;
  SetClockToRealTime();
  EXPECT_NEAR(SimCalendar.second, 59.7, 1e-9);
  // The PC clock's second changes: the fraction starts again from the time since the
  // previous reading.
  now_ += 1;
  FrameTime += 500;
  SetClockToRealTime();
  ExpectCalendar(SimCalendar, CalendarDate(2024, 3, 10, 6, 30, 0.5), "next whole second");
}

TEST_F(RealClockTest, AFractionPastOneSecondCarriesIntoTheNextHour) {
  Zone("UTC0");
  now_ = kMarch10 + 6 * 3600 + 30 * 60;  // 12:59:59 universal time
  SetClockToRealTime();
  for (int i = 0; i < 3; ++i) {
    FrameTime += 400 + 100 * i;  // the clock's second lags behind the frame time
    SetClockToRealTime();
  }
  ExpectCalendar(SimCalendar, CalendarDate(2024, 3, 10, 13, 0, 0.5), "never minute 60");
}

TEST_F(RealClockTest, CopiesTheTimeMode) {
  Zone("UTC0");
  TimeMode = 0;
  LastStepTimeMode = 7;
  SetClockToRealTime();
  EXPECT_EQ(LastStepTimeMode, 0);
}

}  // namespace
