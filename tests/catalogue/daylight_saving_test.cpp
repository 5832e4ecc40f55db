// The daylight-saving table config\fecDST.sol: reading it, the shift of the displayed and
// the entered time, and the shift checked against the C library's zone rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "platform/os/messagebox.h"
#include "support/calendar_dates.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::TempWorkdir;

constexpr const char* kTablePath = "config\\fecDST.sol";

struct YearRule {
  int startMonth, startDay, startHour, endMonth, endDay, endHour;
};

std::string Row(int year, const YearRule& r) {
  char row[32];
  std::snprintf(row, sizeof row, "%04d %02d %02d %02d %02d%02d:00%02d:00", year, r.startMonth, r.startDay,
                r.endMonth, r.endDay, r.startHour, r.endHour);
  return row;
}

// The file as the launcher writes it, CR LF line ends.
std::string TableFile(const std::vector<YearRule>& rules, int inForce, int periodInYear, int offset) {
  std::string text = "1\r\n";
  for (int r = 0; r < kDstRowCount; ++r) text += Row(kDstFirstYear + r, rules[r]) + "\r\n";
  text += std::to_string(inForce) + "\r\n" + std::to_string(periodInYear) + "\r\n" + std::to_string(offset) + "\r\n";
  return text;
}

// Every year: to daylight time on March 27 at 02:00, back on October 30 at 03:00.
std::string NorthernTable(int inForce, int offset = -1) {
  return TableFile(std::vector<YearRule>(kDstRowCount, {3, 27, 2, 10, 30, 3}), inForce, 1, offset);
}

void LoadTable(const TempWorkdir& dir, const std::string& text) {
  dir.Write("config/fecDST.sol", text);
  ReadDstTable(kTablePath);
  ParseDstTable();
}

using testing_support::SetCalendar;

class DaylightSavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::test::ClearMessageBoxes();
    TimeMode = 11;
    TimeSpeed = 0;
  }
  TempWorkdir dir_;
};

// ---- Reading the table ----

TEST_F(DaylightSavingTest, MissingTableLeavesDaylightSavingOff) {
  ReadDstTable(kTablePath);
  ParseDstTable();
  EXPECT_EQ(DstEnabled, 0);
  SetCalendar(2024, 7, 15, 14);
  ComputeDstDisplayTime();
  EXPECT_EQ(DstDisplayTime.hour, 14);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

TEST_F(DaylightSavingTest, ZoneWithoutDaylightSaving) {
  LoadTable(dir_, "0\r\n");
  EXPECT_EQ(DstEnabled, 0);
  SetCalendar(2024, 7, 15, 14);
  ComputeDstDisplayTime();
  EXPECT_EQ(DstDisplayTime.hour, 14);
  EXPECT_EQ(DstDisplayTime.day, 15);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

TEST_F(DaylightSavingTest, ReadsEveryFieldOfTheRows) {
  std::vector<YearRule> rules(kDstRowCount, {3, 27, 2, 10, 30, 3});
  rules[0] = {4, 24, 2, 9, 25, 3};     // 1966
  rules[100] = {3, 28, 1, 10, 31, 2};  // 2066
  std::string text = TableFile(rules, 1, 1, -1);
  LoadTable(dir_, text);
  EXPECT_EQ(DstEnabled, 1);
  EXPECT_EQ(DstStartMonth[1966], 4);
  EXPECT_EQ(DstStartDay[1966], 24);
  EXPECT_EQ(DstStartHour[1966], 2);
  EXPECT_EQ(DstEndMonth[1966], 9);
  EXPECT_EQ(DstEndDay[1966], 25);
  EXPECT_EQ(DstEndHour[1966], 3);
  EXPECT_EQ(DstStartDay[2000], 27);
  EXPECT_EQ(DstEndDay[2066], 31);
  EXPECT_EQ(DstEndHour[2066], 2);
  EXPECT_EQ(DstInForceAtStart, 1);
  EXPECT_EQ(DstPeriodInYear, 1);
  EXPECT_EQ(DstOffsetHours, -1);

  // Plain LF line ends read the same.
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  LoadTable(dir_, lf);
  EXPECT_EQ(DstEnabled, 1);
  EXPECT_EQ(DstStartMonth[1966], 4);
  EXPECT_EQ(DstOffsetHours, -1);
}

TEST_F(DaylightSavingTest, DamagedTableIsReportedAndTurnsDaylightSavingOff) {
  std::string good = NorthernTable(0);
  std::string shortRow = good;
  shortRow.erase(3 + 28 * 10 + 5, 1);  // one row of 25 characters
  std::string longRow = good;
  longRow.insert(3 + 28 * 10 + 5, "0");
  struct Case {
    const char* label;
    std::string text;
  };
  // A field of row 10 (1976) changed, counted from the row's first character.
  auto field = [&](size_t at, const char* two) {
    std::string text = good;
    text.replace(3 + 28 * 10 + at, 2, two);
    return text;
  };
  std::string lastLines = good.substr(0, 3 + 28 * kDstRowCount);
  const Case cases[] = {
      {"short row", shortRow},
      {"long row", longRow},
      {"cut after 50 rows", good.substr(0, 3 + 28 * 50)},
      {"no last lines", good.substr(0, 3 + 28 * kDstRowCount)},
      {"month 13", field(5, "13")},
      {"month 0", field(11, "00")},
      {"day 32", field(8, "32")},
      {"day of blanks", field(14, "  ")},
      {"hour 24", field(16, "24")},
      {"minute 60", field(19, "60")},
      {"negative minute", field(24, "-1")},
      {"in force 2", lastLines + "2\r\n1\r\n-1\r\n"},
      {"order flag -1", lastLines + "0\r\n-1\r\n-1\r\n"},
      {"offset of 13 hours", lastLines + "0\r\n1\r\n13\r\n"},
  };
  for (const Case& c : cases) {
    LoadTable(dir_, good);
    ASSERT_EQ(DstEnabled, 1);
    plat::test::ClearMessageBoxes();
    LoadTable(dir_, c.text);
    EXPECT_EQ(DstEnabled, 0) << c.label;
    EXPECT_EQ(DstStartMonth[2024], 0) << c.label;
    ASSERT_EQ(plat::test::MessageBoxes().size(), 1u) << c.label;
    EXPECT_EQ(plat::test::MessageBoxes()[0].title, "Error:") << c.label;
    EXPECT_NE(plat::test::MessageBoxes()[0].text.find("fecDST.sol"), std::string::npos) << c.label;
  }
}

// A zero byte in a row's year, which nothing reads, once cut the row where it was kept: its
// months then read 0 though the row had passed its checks.
TEST_F(DaylightSavingTest, ARowIsKeptWholeWhateverItsYearHolds) {
  std::string text = NorthernTable(0);
  text.replace(3 + 28 * 58, 4, std::string("\x01\x00\x00\x01", 4));  // 2024
  LoadTable(dir_, text);
  ASSERT_EQ(DstEnabled, 1);
  EXPECT_EQ(DstStartMonth[2024], 3);
  EXPECT_EQ(DstEndMonth[2024], 10);
  EXPECT_EQ(DstEndHour[2024], 3);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

// ---- The displayed and the entered time ----

struct ShiftCase {
  const char* label;
  int inForce;
  double year, month, day, hour;
  double shownYear, shownMonth, shownDay, shownHour;
};

// The time shown for the case's clock time, under the northern table with the offset given.
void ExpectShownTime(const TempWorkdir& dir, const ShiftCase& c, int offset = -1) {
  LoadTable(dir, NorthernTable(c.inForce, offset));
  SetCalendar(c.year, c.month, c.day, c.hour, 30);
  ComputeDstDisplayTime();
  EXPECT_EQ(DstDisplayTime.year, c.shownYear) << c.label;
  EXPECT_EQ(DstDisplayTime.month, c.shownMonth) << c.label;
  EXPECT_EQ(DstDisplayTime.day, c.shownDay) << c.label;
  EXPECT_EQ(DstDisplayTime.hour, c.shownHour) << c.label;
}

// The clock time an entered time (the case's first date) goes back to.
void ExpectEnteredTime(const TempWorkdir& dir, const ShiftCase& c, int offset = -1) {
  LoadTable(dir, NorthernTable(c.inForce, offset));
  SetCalendar(c.year, c.month, c.day, c.hour, 15);
  AdjustEnteredTimeForDst();
  EXPECT_EQ(SimCalendar.year, c.shownYear) << c.label;
  EXPECT_EQ(SimCalendar.month, c.shownMonth) << c.label;
  EXPECT_EQ(SimCalendar.day, c.shownDay) << c.label;
  EXPECT_EQ(SimCalendar.hour, c.shownHour) << c.label;
  EXPECT_EQ(SimCalendar.minute, 15) << c.label;
}

TEST_F(DaylightSavingTest, DisplayedTime) {
  const ShiftCase cases[] = {
      {"summer afternoon", 0, 2024, 7, 15, 14, 2024, 7, 15, 15},
      {"the change to daylight time", 0, 2024, 3, 27, 2, 2024, 3, 27, 3},
      {"the change back", 0, 2024, 10, 30, 3, 2024, 10, 30, 4},
      {"after the change back", 0, 2024, 10, 30, 4, 2024, 10, 30, 4},
      {"winter", 0, 2024, 1, 15, 14, 2024, 1, 15, 14},
      {"summer midnight", 0, 2024, 7, 31, 23, 2024, 8, 1, 0},
      {"summer half hour", 0, 2024, 7, 15, 22.5, 2024, 7, 15, 23.5},
      {"1965 is outside the table", 0, 1965, 7, 15, 14, 1965, 7, 15, 14},
      {"2067 is outside the table", 0, 2067, 7, 15, 14, 2067, 7, 15, 14},
      {"started in summer: winter afternoon", 1, 2024, 1, 15, 14, 2024, 1, 15, 13},
      {"started in summer: new year", 1, 2024, 1, 1, 0, 2023, 12, 31, 23},
      {"started in summer: 1 March of a leap year", 1, 2024, 3, 1, 0, 2024, 2, 29, 23},
      {"started in summer: summer", 1, 2024, 7, 15, 14, 2024, 7, 15, 14},
  };
  for (const ShiftCase& c : cases) ExpectShownTime(dir_, c);
}

TEST_F(DaylightSavingTest, FollowingThePcClockShowsTheClockAsItIs) {
  LoadTable(dir_, NorthernTable(0));
  TimeMode = 0;
  TimeSpeed = 0;
  SetCalendar(2024, 7, 15, 14);
  ComputeDstDisplayTime();
  EXPECT_EQ(DstDisplayTime.hour, 14);
}

TEST_F(DaylightSavingTest, SouthernPeriodRunsOverTheNewYear) {
  // To daylight time on October 6 at 02:00, back on April 7 at 03:00.
  LoadTable(dir_, TableFile(std::vector<YearRule>(kDstRowCount, {10, 6, 2, 4, 7, 3}), 0, 0, -1));
  struct Case {
    double month, day, hour, shown;
  };
  const Case cases[] = {{1, 15, 14, 15}, {12, 31, 10, 11}, {7, 15, 14, 14}, {10, 6, 1, 1}, {4, 7, 3, 4}, {4, 8, 3, 3}};
  for (const Case& c : cases) {
    SetCalendar(2024, c.month, c.day, c.hour);
    ComputeDstDisplayTime();
    EXPECT_EQ(DstDisplayTime.hour, c.shown) << c.month << "/" << c.day << " " << c.hour;
  }
}

TEST_F(DaylightSavingTest, EnteredTimeGoesBackToClockTime) {
  const ShiftCase cases[] = {
      {"entered in summer, started in winter", 0, 2024, 8, 1, 0, 2024, 7, 31, 23},
      {"entered in summer afternoon", 0, 2024, 7, 15, 15, 2024, 7, 15, 14},
      {"entered in winter, started in winter", 0, 2024, 1, 15, 14, 2024, 1, 15, 14},
      {"entered in winter, started in summer", 1, 2024, 1, 15, 13, 2024, 1, 15, 14},
      {"entered on new year's eve, started in summer", 1, 2023, 12, 31, 23, 2024, 1, 1, 0},
      {"outside the table", 0, 2100, 8, 1, 0, 2100, 8, 1, 0},
  };
  for (const ShiftCase& c : cases) ExpectEnteredTime(dir_, c);
}

// An offset of +1 (universal time an hour later in daylight time) shifts the other way: the
// hour carries into the day before or the next day as far as it goes, never to -0.5 or 24.5.
TEST_F(DaylightSavingTest, APositiveOffsetCarriesTheOtherWay) {
  const ShiftCase shown[] = {
      {"summer, started in winter", 0, 2024, 8, 1, 0.5, 2024, 7, 31, 23.5},
      {"winter, started in summer", 1, 2023, 12, 31, 23.5, 2024, 1, 1, 0.5},
  };
  for (const ShiftCase& c : shown) ExpectShownTime(dir_, c, +1);
  const ShiftCase entered[] = {
      {"entered in summer, started in winter", 0, 2024, 7, 31, 23.5, 2024, 8, 1, 0.5},
      {"entered in winter, started in summer", 1, 2024, 1, 1, 0.5, 2023, 12, 31, 23.5},
  };
  for (const ShiftCase& c : entered) ExpectEnteredTime(dir_, c, +1);
}

// ---- Against the C library's rules ----

// Transitions of a zone's daylight state in one year: the instants (first second of the new
// state) and the daylight flag after each.
struct Transition {
  std::time_t at;
  bool toDaylight;
};

bool IsDaylight(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_isdst > 0;
}

std::vector<Transition> TransitionsOfYear(int year) {
  std::tm start{};
  start.tm_year = year - 1900;
  start.tm_mday = 1;
  std::time_t t0 = timegm(&start) - 86400;
  std::vector<Transition> found;
  for (int d = 0; d < 368; ++d) {
    std::time_t a = t0 + std::time_t(d) * 86400, b = a + 86400;
    if (IsDaylight(a) == IsDaylight(b)) continue;
    while (b - a > 1) {
      std::time_t mid = a + (b - a) / 2;
      (IsDaylight(mid) == IsDaylight(a) ? a : b) = mid;
    }
    std::tm before{};
    std::time_t last = b - 1;
    localtime_r(&last, &before);
    if (before.tm_year + 1900 == year) found.push_back({b, IsDaylight(b)});
  }
  return found;
}

// The changes of every year of the table, for the zone in TZ.
std::vector<std::vector<Transition>> TransitionsOfTableYears() {
  std::vector<std::vector<Transition>> years;
  for (int r = 0; r < kDstRowCount; ++r) years.push_back(TransitionsOfYear(kDstFirstYear + r));
  return years;
}

// The table the launcher would write for the zone: each change as the local clock reads it
// when it jumps (the hour just before the change, plus one).
std::string TableFromZone(const std::vector<std::vector<Transition>>& years, int inForce) {
  std::vector<YearRule> rules(kDstRowCount, {0, 0, 0, 0, 0, 0});
  int periodInYear = 1;
  for (int r = 0; r < kDstRowCount; ++r) {
    for (const Transition& tr : years[r]) {
      std::time_t last = tr.at - 1;
      std::tm before{};
      localtime_r(&last, &before);
      int& month = tr.toDaylight ? rules[r].startMonth : rules[r].endMonth;
      int& day = tr.toDaylight ? rules[r].startDay : rules[r].endDay;
      int& hour = tr.toDaylight ? rules[r].startHour : rules[r].endHour;
      month = before.tm_mon + 1;
      day = before.tm_mday;
      hour = before.tm_hour + 1;
    }
    if (rules[r].startMonth > rules[r].endMonth) periodInYear = 0;
  }
  // The launcher writes the zone's one rule for every year; the C library finds no changes
  // before 1970, whose rows take the rule of a later year.
  for (YearRule& rule : rules)
    if (rule.startMonth == 0) rule = rules[kDstRowCount / 2];
  return TableFile(rules, inForce, periodInYear, -1);
}

long OffsetOfState(bool daylight) {
  for (int d = 0; d < 366; d += 7) {
    std::time_t t = 1704067200 + std::time_t(d) * 86400;  // through 2024
    std::tm tm{};
    localtime_r(&t, &tm);
    if ((tm.tm_isdst > 0) == daylight) return tm.tm_gmtoff;
  }
  ADD_FAILURE() << "no " << (daylight ? "daylight" : "standard") << " time in 2024";
  return 0;
}

class ZoneReferenceTest : public DaylightSavingTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    unsetenv("TZ");
    tzset();
  }
};

// The clock runs in the offset of the start; the time shown must be the zone's local time
// of the same instant, and universal time the instant itself, on days away from a change.
TEST_P(ZoneReferenceTest, ShownTimeIsTheZonesLocalTime) {
  setenv("TZ", GetParam(), 1);
  tzset();
  long standard = OffsetOfState(false), daylight = OffsetOfState(true);
  const auto years = TransitionsOfTableYears();
  for (int inForce : {0, 1}) {
    LoadTable(dir_, TableFromZone(years, inForce));
    ASSERT_EQ(DstEnabled, 1);
    ASSERT_EQ(DstInForceAtStart, inForce);
    SetTimeZoneOffset(int(-standard / 60));
    long clockOffset = inForce ? daylight : standard;
    int checked = 0;
    for (std::time_t t = 2000000 + 31536000; t < 2966000000; t += 5 * 86400 + 7 * 3600 + 1234) {
      std::tm shown{}, clock{};
      localtime_r(&t, &shown);
      bool nearChange = false;
      for (const Transition& tr : years[shown.tm_year + 1900 - kDstFirstYear])
        if (t > tr.at - 2 * 86400 && t < tr.at + 2 * 86400) nearChange = true;
      if (nearChange) continue;
      std::time_t local = t + clockOffset;
      gmtime_r(&local, &clock);
      SetCalendar(clock.tm_year + 1900, clock.tm_mon + 1, clock.tm_mday, clock.tm_hour, clock.tm_min);
      SimCalendar.second = clock.tm_sec;
      ComputeDstDisplayTime();
      ASSERT_EQ(DstDisplayTime.hour, shown.tm_hour) << GetParam() << " at " << t << " in force " << inForce;
      ASSERT_EQ(DstDisplayTime.day, shown.tm_mday) << GetParam() << " at " << t;
      ASSERT_EQ(DstDisplayTime.month, shown.tm_mon + 1) << GetParam() << " at " << t;
      ASSERT_EQ(DstDisplayTime.year, shown.tm_year + 1900) << GetParam() << " at " << t;
      UpdateDayNumber();
      ASSERT_NEAR(DayNumber, (double(t) - 946728000) / 86400, 1e-9) << GetParam() << " at " << t;
      ++checked;
    }
    EXPECT_GT(checked, 5000);
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneReferenceTest,
                         ::testing::Values("CET-1CEST,M3.5.0,M10.5.0/3", "AEST-10AEDT,M10.1.0,M4.1.0/3",
                                           "NST3:30NDT,M3.2.0,M11.1.0"));

}  // namespace
