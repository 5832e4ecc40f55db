// The platform's time-zone record from the zone's POSIX rule: TZ's text (no zone files: TZDIR
// points at an empty folder), a zone file's footer, the weekday-of-month rules, daylight time
// in force at a fixed instant, and what is made of a rule that cannot be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/hooks.h"
#include "platform/os/time_zone.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

constexpr int64_t kWinter = 1705320000;  // 2024-01-15 12:00 UTC
constexpr int64_t kSummer = 1721044800;  // 2024-07-15 12:00 UTC

struct Rule {
  int month, weekday, week, hour, minute;
};

struct ZoneCase {
  const char* name;
  const char* tz;
  int64_t at;
  uint32_t result;
  int32_t bias, daylightBias;
  Rule toDaylight, toStandard;
  const char* standardName;
  const char* daylightName;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class TimeZoneTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1); }
  void At(int64_t t) {
    plat::hooks::wallClock = [t] { return t; };
  }
  uint32_t Read(const char* tz) {
    setenv("TZ", tz, 1);
    return win::GetTimeZoneInformation(&info_);
  }
  // A zone file: version 2, one local time type, and the rule as its footer.
  static std::string ZoneFile(const std::string& footer, char version = '2', bool cut = false) {
    auto header = [&] {
      std::string h = "TZif";
      h += version;
      h += std::string(15, '\0');
      auto count = [&](uint32_t n) {
        h += char(n >> 24), h += char(n >> 16), h += char(n >> 8), h += char(n);
      };
      for (uint32_t n : {0u, 0u, 0u, 0u, 1u, 4u}) count(n);  // isut, isstd, leap, time, type, char
      return h;
    };
    std::string type("\0\0\0\0\0\0", 6), chars("UTC\0", 4);
    std::string file = header() + type + chars;
    if (version == '\0') return file;
    file += header() + type + chars;
    if (cut) return file.substr(0, file.size() - 2);
    return file + "\n" + footer + "\n";
  }
  testing_support::TempWorkdir dir_;
  win::TIME_ZONE_INFORMATION info_;
};

class ZoneRuleTest : public TimeZoneTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneRuleTest, RecordAndResultFollowTheRule) {
  const ZoneCase& c = GetParam();
  At(c.at);
  EXPECT_EQ(Read(c.tz), c.result);
  EXPECT_EQ(info_.Bias, c.bias);
  EXPECT_EQ(info_.StandardBias, 0);
  EXPECT_EQ(info_.DaylightBias, c.daylightBias);
  auto expect = [](const win::SYSTEMTIME& t, const Rule& r, const char* which) {
    EXPECT_EQ(t.wMonth, r.month) << which;
    EXPECT_EQ(t.wDayOfWeek, r.weekday) << which;
    EXPECT_EQ(t.wDay, r.week) << which;
    EXPECT_EQ(t.wHour, r.hour) << which;
    EXPECT_EQ(t.wMinute, r.minute) << which;
    EXPECT_EQ(t.wSecond, 0) << which;
  };
  expect(info_.DaylightDate, c.toDaylight, "to daylight time");
  expect(info_.StandardDate, c.toStandard, "to standard time");
  EXPECT_EQ(info_.StandardName, c.standardName);
  EXPECT_EQ(info_.DaylightName, c.daylightName);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneRuleTest,
    ::testing::Values(
        ZoneCase{"Universal", "UTC0", kSummer, 0, 0, 0, {}, {}, "UTC", ""},
        ZoneCase{"CentralEuropeWinter", "CET-1CEST,M3.5.0,M10.5.0/3", kWinter, 1, -60, -60, {3, 0, 5, 2, 0},
                 {10, 0, 5, 3, 0}, "CET", "CEST"},
        ZoneCase{"CentralEuropeSummer", "CET-1CEST,M3.5.0,M10.5.0/3", kSummer, 2, -60, -60, {3, 0, 5, 2, 0},
                 {10, 0, 5, 3, 0}, "CET", "CEST"},
        // At 02:00 CET the clocks go on; the second before is still winter.
        ZoneCase{"CentralEuropeChangeToSummer", "CET-1CEST,M3.5.0,M10.5.0/3", 1711846800, 2, -60, -60,
                 {3, 0, 5, 2, 0}, {10, 0, 5, 3, 0}, "CET", "CEST"},
        ZoneCase{"CentralEuropeLastWinterSecond", "CET-1CEST,M3.5.0,M10.5.0/3", 1711846799, 1, -60, -60,
                 {3, 0, 5, 2, 0}, {10, 0, 5, 3, 0}, "CET", "CEST"},
        ZoneCase{"CentralEuropeBackToWinter", "CET-1CEST,M3.5.0,M10.5.0/3", 1729990800, 1, -60, -60,
                 {3, 0, 5, 2, 0}, {10, 0, 5, 3, 0}, "CET", "CEST"},
        ZoneCase{"EasternSummer", "EST5EDT,M3.2.0,M11.1.0", kSummer, 2, 300, -60, {3, 0, 2, 2, 0}, {11, 0, 1, 2, 0},
                 "EST", "EDT"},
        // A daylight name without changes takes the C library's default changes.
        ZoneCase{"EasternWithoutChanges", "EST5EDT", kWinter, 1, 300, -60, {3, 0, 2, 2, 0}, {11, 0, 1, 2, 0}, "EST",
                 "EDT"},
        ZoneCase{"SydneySummerInJanuary", "AEST-10AEDT,M10.1.0,M4.1.0/3", kWinter, 2, -600, -60, {10, 0, 1, 2, 0},
                 {4, 0, 1, 3, 0}, "AEST", "AEDT"},
        ZoneCase{"SydneyWinterInJuly", "AEST-10AEDT,M10.1.0,M4.1.0/3", kSummer, 1, -600, -60, {10, 0, 1, 2, 0},
                 {4, 0, 1, 3, 0}, "AEST", "AEDT"},
        ZoneCase{"LordHoweHalfAnHour", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", kWinter, 2, -630, -30,
                 {10, 0, 1, 2, 0}, {4, 0, 1, 2, 0}, "+1030", "+11"},
        ZoneCase{"IndiaHalfHourNoChanges", "IST-5:30", kSummer, 0, -330, 0, {}, {}, "IST", ""},
        // A time past midnight: 26:00 on the Thursday before the last Friday is 02:00 on the
        // last Friday (29 March 2024).
        ZoneCase{"IsraelTimePastTheDay", "IST-2IDT,M3.4.4/26,M10.5.0", kSummer, 2, -120, -60, {3, 5, 5, 2, 0},
                 {10, 0, 5, 2, 0}, "IST", "IDT"},
        // -1:00 on the last Sunday of March is 23:00 on the Saturday before (30 March 2024).
        ZoneCase{"GreenlandTimeBeforeTheDay", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", kSummer, 2, 120, -60,
                 {3, 6, 5, 23, 0}, {10, 0, 5, 0, 0}, "-02", "-01"},
        // Day 59 counted from 0 is 29 February in 2024 (a Thursday); J300, which never counts
        // 29 February, is 27 October (a Sunday) in every year.
        ZoneCase{"YearAndJulianDays", "AAA3BBB,59,J300/3", kWinter, 1, 180, -60, {2, 4, 5, 2, 0},
                 {10, 0, 5, 3, 0}, "AAA", "BBB"},
        // Daylight time all year: a zone of the daylight offset without changes.
        ZoneCase{"DaylightAllYear", "EST5EDT,0/0,J365/25", kSummer, 0, 240, 0, {}, {}, "EDT", "EDT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeZoneTest, RulesThatAreNoRulesAreRefused) {
  const char* bad[] = {"",           "UT0",          "CET",           "CET-1CEST,M3.5.0",     "CET-1CEST,M13.5.0,M10.5.0",
                       "CET-1CEST,M3.6.0,M10.5.0", "CET-1CEST,M3.5.7,M10.5.0", "CET-25",   "CET-1CEST,J0,J100",
                       "CET-1CEST,M3.5.0/168,M10.5.0", "CET-1CEST,M3.5.0,M10.5.0 ", "<AB>1", "CET-1:60"};
  for (const char* text : bad) {
    plat::PosixZoneRule rule;
    EXPECT_FALSE(plat::ParsePosixZoneRule(text, rule)) << text;
  }
}

TEST_F(TimeZoneTest, UnreadableRuleGivesTheLibrarysOffsetWithoutChanges) {
  At(kSummer);
  EXPECT_EQ(Read("no rule at all"), win::TIME_ZONE_ID_UNKNOWN);
  tzset();
  std::time_t t = std::time_t(kSummer);
  std::tm local{};
  localtime_r(&t, &local);
  EXPECT_EQ(info_.Bias, -local.tm_gmtoff / 60);
  EXPECT_EQ(info_.DaylightDate.wMonth, 0);
  EXPECT_EQ(info_.StandardDate.wMonth, 0);
}

TEST_F(TimeZoneTest, ZoneFileGivesItsFooterByNameAndByPath) {
  At(kSummer);
  dir_.Write("zoneinfo/Test/Zone", ZoneFile("CET-1CEST,M3.5.0,M10.5.0/3"));
  for (std::string tz : {std::string("Test/Zone"), std::string(":Test/Zone"), ":" + dir_.path() + "/zoneinfo/Test/Zone"}) {
    EXPECT_EQ(Read(tz.c_str()), win::TIME_ZONE_ID_DAYLIGHT) << tz;
    EXPECT_EQ(info_.Bias, -60) << tz;
    EXPECT_EQ(info_.DaylightDate.wMonth, 3) << tz;
    std::string rule, source;
    ASSERT_TRUE(plat::CurrentZoneRule(rule, source));
    EXPECT_EQ(rule, "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(source, dir_.path() + "/zoneinfo/Test/Zone");
  }
}

TEST_F(TimeZoneTest, ZoneFilesWithoutARuleGiveNone) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"VersionOne", ZoneFile("", '\0')},
               {"EmptyFooter", ZoneFile("")},
               {"CutShort", ZoneFile("CET-1", '2', true)},
               {"NotAZoneFile", "CET-1CEST,M3.5.0,M10.5.0/3\n"},
               {"Empty", ""}};
  for (const Case& c : cases) {
    std::string rule = "left over";
    EXPECT_FALSE(plat::ZoneFileRule(c.bytes, rule)) << c.name;
    EXPECT_EQ(rule, "") << c.name;
  }
  // Counts that claim more data than the file holds.
  std::string huge = ZoneFile("CET-1");
  huge[35] = char(0xFF);
  std::string rule;
  EXPECT_FALSE(plat::ZoneFileRule(huge, rule));
  // The third version reads as the second.
  EXPECT_TRUE(plat::ZoneFileRule(ZoneFile("EST5EDT,M3.2.0,M11.1.0", '3'), rule));
  EXPECT_EQ(rule, "EST5EDT,M3.2.0,M11.1.0");
}

// The system's own zone files (tzdata), read through their footers: the bias in force and the
// daylight flag are the C library's at every instant of two years, changes included.
TEST_F(TimeZoneTest, RealZonesAgreeWithTheCLibraryAllYear) {
  ORVEX_SKIP_UNLESS(std::ifstream("/usr/share/zoneinfo/Europe/Paris").good(), "tzdata is not installed");
  unsetenv("TZDIR");
  const char* zones[] = {"Europe/Paris",    "Europe/London",      "America/New_York", "America/Santiago",
                         "Australia/Sydney", "Australia/Lord_Howe", "Pacific/Auckland", "Asia/Jerusalem",
                         "America/Nuuk",    "Asia/Kolkata",       "Asia/Tokyo",       "UTC"};
  for (const char* zone : zones) {
    setenv("TZ", zone, 1);
    tzset();
    // Every 3 days and 7 hours through 2025 and 2026, and the minutes around each change.
    std::vector<int64_t> instants;
    for (int64_t t = 1735689600; t < 1798761600; t += 3 * 86400 + 7 * 3600) instants.push_back(t);
    std::time_t previous = std::time_t(instants.front());
    std::tm was{};
    localtime_r(&previous, &was);
    for (int64_t t = 1735689600; t < 1798761600; t += 3600) {
      std::time_t now = std::time_t(t);
      std::tm local{};
      localtime_r(&now, &local);
      if (local.tm_gmtoff != was.tm_gmtoff)
        for (int64_t s = t - 3600; s <= t + 60; s += 60) instants.push_back(s);
      was = local;
    }
    for (int64_t t : instants) {
      At(t);
      uint32_t result = win::GetTimeZoneInformation(&info_);
      std::time_t now = std::time_t(t);
      std::tm local{};
      localtime_r(&now, &local);
      int32_t inForce = info_.Bias + (result == win::TIME_ZONE_ID_DAYLIGHT ? info_.DaylightBias : 0);
      ASSERT_EQ(-inForce * 60, local.tm_gmtoff) << zone << " at " << t;
      ASSERT_EQ(result == win::TIME_ZONE_ID_DAYLIGHT, local.tm_isdst > 0) << zone << " at " << t;
    }
  }
}

TEST_F(TimeZoneTest, EmptyTzIsUniversalTime) {
  At(kSummer);
  EXPECT_EQ(Read(""), win::TIME_ZONE_ID_UNKNOWN);
  EXPECT_EQ(info_.Bias, 0);
}

}  // namespace
