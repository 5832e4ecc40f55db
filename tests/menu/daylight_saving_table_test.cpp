// Records 12 and 13 and config\fecDST.sol as the menu program and the launcher write them at
// their start, from POSIX zone rules (no zone files: TZDIR names an empty folder) at a fixed
// instant, and the simulator's reader taking the table written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/os/hooks.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

constexpr int64_t kJanuary = 1705320000;  // 2024-01-15 12:00 UTC
constexpr int64_t kJuly = 1721044800;     // 2024-07-15 12:00 UTC

std::vector<std::string> Lines(const std::string& crlfText) {
  std::vector<std::string> lines;
  std::istringstream in(crlfText);
  for (std::string line; std::getline(in, line);) {
    EXPECT_FALSE(line.empty() || line.back() != '\r') << "line " << lines.size() + 1 << " ends with CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class DstTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1);
    dir_.Write("config/config.sol", testing_support::SettingsFile({{12, "XXXX"}, {13, "XXXX"}, {14, "0   "}}));
  }
  // The start's protected steps for the zone at the instant; the table's lines.
  std::vector<std::string> Write(const char* tz, int64_t at) {
    setenv("TZ", tz, 1);
    plat::hooks::wallClock = [at] { return at; };
    ReadTimeZone();
    RefreshTimeZoneFiles();
    std::vector<std::string> records = Lines(dir_.Read("config/config.sol"));
    EXPECT_EQ(records.size(), 56u);
    record12_ = records.size() > 12 ? records[12] : "";
    record13_ = records.size() > 13 ? records[13] : "";
    return Lines(dir_.Read("config/fecDST.sol"));
  }
  testing_support::TempWorkdir dir_;
  std::string record12_, record13_;
};

struct TableCase {
  const char* name;
  const char* tz;
  int64_t at;
  const char* record12;
  const char* record13;
  std::map<int, std::string> lines;  // file line number (from 1) -> its text
  size_t count;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class DstTableCaseTest : public DstTableTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(DstTableCaseTest, RecordsAndTableFollowTheZone) {
  const TableCase& c = GetParam();
  std::vector<std::string> lines = Write(c.tz, c.at);
  EXPECT_EQ(record12_, c.record12);
  EXPECT_EQ(record13_, c.record13);
  ASSERT_EQ(lines.size(), c.count);
  for (const auto& [number, text] : c.lines) EXPECT_EQ(lines[size_t(number - 1)], text) << "line " << number;
  // Line n is the year n + 1964, always 26 characters.
  for (size_t n = 2; n <= 102 && n <= lines.size(); ++n) {
    EXPECT_EQ(lines[n - 1].size(), 26u) << "line " << n;
    EXPECT_EQ(lines[n - 1].substr(0, 4), std::to_string(n + 1964)) << "line " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DstTableCaseTest,
    ::testing::Values(
        TableCase{"Universal", "UTC0", kJuly, "0   ", "0   ", {{1, "0"}}, 1},
        TableCase{"CentralEuropeSummer", "CET-1CEST,M3.5.0,M10.5.0/3", kJuly, "-120", "-60 ",
                  {{1, "1"}, {2, "1966 03 27 10 3002:0003:00"}, {36, "2000 03 26 10 2902:0003:00"},
                   {60, "2024 03 31 10 2702:0003:00"}, {102, "2066 03 28 10 3102:0003:00"}, {103, "1"}, {104, "1"},
                   {105, "-1"}},
                  105},
        TableCase{"CentralEuropeWinter", "CET-1CEST,M3.5.0,M10.5.0/3", kJanuary, "-60 ", "-60 ",
                  {{36, "2000 03 26 10 2902:0003:00"}, {103, "0"}, {104, "1"}, {105, "-1"}}, 105},
        TableCase{"EasternSummer", "EST5EDT,M3.2.0,M11.1.0", kJuly, "240 ", "300 ",
                  {{36, "2000 03 12 11 0502:0002:00"}, {60, "2024 03 10 11 0302:0002:00"}, {103, "1"}, {104, "1"}},
                  105},
        TableCase{"Sydney", "AEST-10AEDT,M10.1.0,M4.1.0/3", kJuly, "-600", "-600",
                  {{36, "2000 10 01 04 0202:0003:00"}, {103, "0"}, {104, "0"}, {105, "-1"}}, 105},
        // Both months below 10: the whole table all the same.
        TableCase{"Auckland", "NZST-12NZDT,M9.5.0,M4.1.0/3", kJanuary, "-780", "-720",
                  {{1, "1"}, {36, "2000 09 24 04 0202:0003:00"}, {103, "1"}, {104, "0"}}, 105},
        // Half an hour of daylight saving is no whole hour: the offset line reads 0.
        TableCase{"LordHowe", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", kJanuary, "-660", "-630",
                  {{36, "2000 10 01 04 0202:0002:00"}, {103, "1"}, {104, "0"}, {105, "0"}}, 105},
        TableCase{"IndiaHalfHour", "IST-5:30", kJuly, "-330", "-330", {{1, "0"}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DstTransitionTest, RulesGiveTheirDaysAndTimes) {
  struct Case {
    win::SYSTEMTIME rule;
    int year;
    const char* date;
    const char* time;
  } cases[] = {
      {{0, 3, 0, 5, 2, 0, 0, 0}, 2024, " 03 31", "02:00"},   // the last Sunday on the month's last day
      {{0, 10, 0, 5, 3, 0, 0, 0}, 2024, " 10 27", "03:00"},
      {{0, 3, 0, 2, 2, 0, 0, 0}, 2024, " 03 10", "02:00"},   // the second Sunday
      {{0, 2, 4, 5, 23, 59, 59, 0}, 2024, " 02 29", "23:59"},  // the last Thursday of a leap February
      {{0, 2, 4, 5, 0, 30, 0, 0}, 2023, " 02 23", "00:30"},
      {{0, 4, 6, 4, 1, 5, 0, 0}, 2000, " 04 22", "01:05"},   // the fourth Saturday
      {{0, 0, 0, 0, 0, 0, 0, 0}, 2000, " 12 30", "00:00"},   // no rule: 30 December 1899
      {{0, 3, 0, 6, 2, 0, 0, 0}, 2000, " 12 30", "02:00"},   // a week that is none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DstTransitionDate(c.rule, c.year), c.date) << c.date;
    EXPECT_EQ(DstTransitionTime(c.rule), c.time) << c.time;
  }
}

TEST(DstTransitionTest, OffsetLineRoundsTheDaylightBiasToWholeHoursHalvesToEven) {
  win::TIME_ZONE_INFORMATION zone;
  zone.DaylightDate = {0, 3, 0, 5, 2, 0, 0, 0};
  zone.StandardDate = {0, 10, 0, 5, 3, 0, 0, 0};
  const std::pair<int, const char*> cases[] = {{-60, "-1"}, {-30, "0"}, {-90, "-2"}, {-150, "-2"}, {30, "0"}, {-120, "-2"}};
  for (auto [bias, line] : cases) EXPECT_EQ(DstTableLines(zone, 1, bias).back(), line) << bias;
}

TEST(DstTransitionTest, BiasRecordsArePaddedToFourCharacters) {
  const std::pair<int, const char*> cases[] = {{0, "0   "}, {-60, "-60 "}, {300, "300 "}, {-120, "-120"}, {-630, "-630"}};
  for (auto [minutes, record] : cases) EXPECT_EQ(BiasRecord(minutes), record);
}

// Written at the start of the menu program, taken by the simulator when the menu ends.
TEST_F(DstTableTest, SimulatorTakesTheCentralEuropeanTableWrittenInSummerAsTwoHours) {
  Write("CET-1CEST,M3.5.0,M10.5.0/3", kJuly);
  ReadDstTable("config\\fecDST.sol");
  ParseDstTable();
  EXPECT_EQ(DstEnabled, 1);
  EXPECT_EQ(DstInForceAtStart, 1);
  EXPECT_EQ(DstPeriodInYear, 1);
  EXPECT_EQ(DstOffsetHours, -1);
  EXPECT_EQ(DstStartMonth[2024], 3);
  EXPECT_EQ(DstStartDay[2024], 31);
  EXPECT_EQ(DstEndMonth[2024], 10);
  EXPECT_EQ(DstEndDay[2024], 27);
  SetTimeZoneOffset(std::atoi(record13_.c_str()));
  EXPECT_DOUBLE_EQ(TimeZoneOffset, -2);
}

TEST_F(DstTableTest, SimulatorShiftsSummerTimesOfATableWrittenInWinter) {
  Write("CET-1CEST,M3.5.0,M10.5.0/3", kJanuary);
  ReadDstTable("config\\fecDST.sol");
  ParseDstTable();
  SetTimeZoneOffset(std::atoi(record13_.c_str()));
  EXPECT_DOUBLE_EQ(TimeZoneOffset, -1);
  TimeMode = 11;
  TimeSpeed = 0;
  SimCalendar = {0, 0, 14, 15, 7, 2024};
  ComputeDstDisplayTime();
  EXPECT_EQ(DstDisplayTime.hour, 15);  // a July afternoon in daylight time
  SimCalendar = {0, 0, 14, 15, 1, 2024};
  ComputeDstDisplayTime();
  EXPECT_EQ(DstDisplayTime.hour, 14);
}

TEST_F(DstTableTest, ShortSettingsLeaveBothFilesAsTheyWere) {
  dir_.Write("config/config.sol", "1024\r\nhitx\r\n");
  dir_.Write("config/fecDST.sol", "old\r\n");
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ReadTimeZone();
  EXPECT_THROW(RefreshTimeZoneFiles(), forms::FormError);
  EXPECT_EQ(dir_.Read("config/config.sol"), "1024\r\nhitx\r\n");
  EXPECT_EQ(dir_.Read("config/fecDST.sol"), "old\r\n");
}

TEST_F(DstTableTest, TableThatCannotBeWrittenKeepsTheOldOneAfterTheRecords) {
  // A folder in the table's place: the records are written, the table is not.
  ::mkdir((dir_.path() + "/config/fecDST.sol").c_str(), 0755);
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  plat::hooks::wallClock = [] { return kJuly; };
  ReadTimeZone();
  EXPECT_THROW(RefreshTimeZoneFiles(), forms::FormError);
  EXPECT_EQ(Lines(dir_.Read("config/config.sol"))[12], "240 ");
}

}  // namespace
