// The platform's time-zone record from the zone's POSIX rule: TZ's text (no zone files: TZDIR
// points at an empty folder), a zone file's footer, the weekday-of-month rules, daylight time
// in force at a fixed instant, and what is made of a rule or a zone file that cannot be read;
// the local time of the simulator's clock from the same zone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/hooks.h"
#include "platform/os/log.h"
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

// A zone file's local time type and change.
struct Type {
  int32_t offset;  // seconds east
  bool daylight;
  std::string name;
  int nameAt = -1;  // where the type's name starts; -1: where it was written
};
struct Change {
  int64_t at;
  uint8_t type;
};

// Central Europe without a rule: winter and summer time as types, 2024's two changes.
std::vector<Type> EuropeTypes() { return {{3600, false, "CET"}, {7200, true, "CEST"}}; }
const std::vector<Change> kEurope2024 = {{1711846800, 1}, {1729990800, 0}};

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
  // A zone file of the types and changes: the 32-bit block alone when the version is 0, else
  // the 64-bit block after it and the footer; `cut` bytes short of its data when asked.
  static std::string Tzif(const std::vector<Type>& types, const std::vector<Change>& changes,
                          const std::string& footer, char version = '2', size_t cut = 0) {
    auto block = [&](int timeSize) {
      std::string names, records, times, indices;
      for (const Type& t : types) {
        int at = t.nameAt >= 0 ? t.nameAt : int(names.size());
        names += t.name + '\0';
        for (int shift = 24; shift >= 0; shift -= 8) records += char(uint32_t(t.offset) >> shift);
        records += char(t.daylight), records += char(at);
      }
      for (const Change& c : changes) {
        for (int shift = 8 * timeSize - 8; shift >= 0; shift -= 8) times += char(uint64_t(c.at) >> shift);
        indices += char(c.type);
      }
      std::string h = "TZif";
      h += version;
      h += std::string(15, '\0');
      auto count = [&](size_t n) {
        h += char(n >> 24), h += char(n >> 16), h += char(n >> 8), h += char(n);
      };
      for (size_t n : {size_t(0), size_t(0), size_t(0), changes.size(), types.size(), names.size()}) count(n);
      return h + times + indices + records + names;  // isut, isstd, leap, time, type, char
    };
    std::string file = block(4);
    if (version != '\0') file += block(8);
    if (cut) return file.substr(0, file.size() - cut);
    return version == '\0' ? file : file + "\n" + footer + "\n";
  }
  // A zone file: one local time type, and the rule as its footer.
  static std::string ZoneFile(const std::string& footer, char version = '2', bool cut = false) {
    return Tzif({{0, false, "UTC"}}, {}, footer, version, cut ? 2 : 0);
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

// Neither TZ nor its zone file goes to the C library, whose reader takes a damaged file's
// counts as they stand: what the layer cannot read is reported and gives universal time, and
// the C library's zone stays as it was.
TEST_F(TimeZoneTest, UnreadableZonesGiveUniversalTimeReported) {
  At(kSummer);
  plat::EnableLogFile(dir_.path() + "/plat.log");
  const std::string file = ":" + dir_.path() + "/damaged";
  std::string claimsTooMuch = Tzif(EuropeTypes(), kEurope2024, "", '\0');
  claimsTooMuch[36] = char(0xFF);  // the type count
  std::string secondClaimsTooMuch = ZoneFile("CET-1");
  secondClaimsTooMuch[54 + 36] = char(0xFF);  // the 64-bit block's type count, after the 54 bytes of the first
  std::string noFooter = Tzif(EuropeTypes(), kEurope2024, "");
  noFooter.resize(noFooter.size() - 2);
  std::vector<Type> nameOutside = EuropeTypes();
  nameOutside[1].nameAt = 9;
  dir_.Write("zoneinfo/UTC", ZoneFile("UTC0"));
  struct Case {
    const char* name;
    std::string tz, file, report;
  } cases[] = {
      {"NoRule", "no rule at all", "", "the rule \"no rule at all\" of TZ cannot be read"},
      {"Missing", file, "", "cannot be read"},
      {"CountsPastTheEnd", file, claimsTooMuch, "is not a whole zone file"},
      // By a name under TZDIR that leads out of it, as a TZ of text may.
      {"CountsPastTheEndByName", "../damaged", claimsTooMuch, "is not a whole zone file"},
      {"SecondBlockCountsPastTheEnd", file, secondClaimsTooMuch, "is not a whole zone file"},
      {"CutShort", file, Tzif(EuropeTypes(), kEurope2024, "CET-1", '2', 2), "is not a whole zone file"},
      {"NoFooter", file, noFooter, "is not a whole zone file"},
      {"TypeOutsideTheTable", file, Tzif(EuropeTypes(), {{1711846800, 2}}, "", '\0'), "is not a whole zone file"},
      {"ChangesOutOfOrder", file, Tzif(EuropeTypes(), {{1729990800, 0}, {1711846800, 1}}, "", '\0'),
       "is not a whole zone file"},
      {"NameOutsideItsTable", file, Tzif(nameOutside, kEurope2024, "", '\0'), "is not a whole zone file"},
      {"OffsetBeyondADay", file, Tzif({{26 * 3600, false, "FAR"}}, {}, "", '\0'), "is not a whole zone file"},
      {"NoTypes", file, Tzif({}, {}, "UTC0"), "is not a whole zone file"},
  };
  for (const Case& c : cases) {
    std::remove((dir_.path() + "/damaged").c_str());
    if (!c.file.empty()) dir_.Write("damaged", c.file);
    setenv("TZ", "ABC-3", 1);
    tzset();
    plat::EnableLogFile(dir_.path() + "/plat.log");
    EXPECT_EQ(Read(c.tz.c_str()), win::TIME_ZONE_ID_UNKNOWN) << c.name;
    EXPECT_EQ(info_.Bias, 0) << c.name;
    EXPECT_EQ(info_.StandardName, "UTC") << c.name;
    EXPECT_EQ(info_.DaylightDate.wMonth, 0) << c.name;
    EXPECT_EQ(info_.StandardDate.wMonth, 0) << c.name;
    plat::CivilTime local = plat::LocalTimeAt(kSummer);
    EXPECT_EQ(local.hour, 12) << c.name;
    std::string log = dir_.Read("plat.log");
    EXPECT_NE(log.find(c.report), std::string::npos) << c.name << ": " << log;
    EXPECT_NE(log.find("universal time is used"), std::string::npos) << c.name;
    EXPECT_STREQ(tzname[0], "ABC") << c.name;
  }
}

// A whole zone file whose footer gives no rule: the offset of its type at the moment, without
// changes; the simulator's clock follows its changes.
TEST_F(TimeZoneTest, ZoneFileWithoutARuleGivesItsOffsetOfTheMoment) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"VersionOne", Tzif(EuropeTypes(), kEurope2024, "", '\0')},
               {"EmptyFooter", Tzif(EuropeTypes(), kEurope2024, "")},
               {"FooterNoRule", Tzif(EuropeTypes(), kEurope2024, "CET-1CEST,M3.5.0")}};
  struct Moment {
    int64_t at;
    int32_t bias;
    const char* name;
    int hour;
  } moments[] = {{kWinter, -60, "CET", 13}, {kSummer, -120, "CEST", 14},
                 // Before the first change, the first type; after the last, the last.
                 {1600000000, -60, "CET", 13}, {1900000000, -60, "CET", 18}};
  const std::string tz = ":" + dir_.path() + "/zone";
  for (const Case& c : cases) {
    dir_.Write("zone", c.bytes);
    for (const Moment& m : moments) {
      At(m.at);
      EXPECT_EQ(Read(tz.c_str()), win::TIME_ZONE_ID_UNKNOWN) << c.name << " at " << m.at;
      EXPECT_EQ(info_.Bias, m.bias) << c.name << " at " << m.at;
      EXPECT_EQ(info_.StandardName, m.name) << c.name << " at " << m.at;
      EXPECT_EQ(info_.DaylightBias, 0) << c.name;
      EXPECT_EQ(info_.DaylightDate.wMonth, 0) << c.name;
      EXPECT_EQ(plat::LocalTimeAt(m.at).hour, m.hour) << c.name << " at " << m.at;
    }
  }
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

// The system's zones of both hemispheres, half and quarter hours and changes past midnight,
// and one more.
std::vector<std::string> RealZones(const char* more) {
  return {"Europe/Paris",        "Europe/London",    "America/New_York", "America/Santiago",
          "Australia/Sydney",    "Australia/Lord_Howe", "Pacific/Auckland", "Asia/Jerusalem",
          "America/Nuuk",        "Asia/Kolkata",     "UTC",              more};
}

// The system's own zone files (tzdata), read through their footers: the bias in force and the
// daylight flag are the C library's at every instant of two years, changes included.
TEST_F(TimeZoneTest, RealZonesAgreeWithTheCLibraryAllYear) {
  ORVEX_SKIP_UNLESS(std::ifstream("/usr/share/zoneinfo/Europe/Paris").good(), "tzdata is not installed");
  unsetenv("TZDIR");
  for (const std::string& zone : RealZones("Asia/Tokyo")) {
    setenv("TZ", zone.c_str(), 1);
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

// The simulator's clock asks every frame: the zone is read again when its file or TZ changes,
// and a damaged file is reported once, not once a frame.
TEST_F(TimeZoneTest, LocalTimeFollowsAChangedZoneAndReportsADamagedOneOnce) {
  plat::EnableLogFile(dir_.path() + "/plat.log");
  setenv("TZ", (":" + dir_.path() + "/zone").c_str(), 1);
  dir_.Write("zone", ZoneFile("CET-1CEST,M3.5.0,M10.5.0/3"));
  EXPECT_EQ(plat::LocalTimeAt(kSummer).hour, 14);
  dir_.Write("zone", ZoneFile("EST5EDT,M3.2.0,M11.1.0"));
  EXPECT_EQ(plat::LocalTimeAt(kSummer).hour, 8);
  dir_.Write("zone", "TZif, damaged");
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(plat::LocalTimeAt(kSummer).hour, 12);
  std::string log = dir_.Read("plat.log");
  EXPECT_EQ(log.find("is not a whole zone file"), log.rfind("is not a whole zone file")) << log;
  EXPECT_NE(log.find("is not a whole zone file"), std::string::npos) << log;
  setenv("TZ", "IST-5:30", 1);
  plat::CivilTime india = plat::LocalTimeAt(kSummer);
  EXPECT_EQ(india.hour * 60 + india.minute, 17 * 60 + 30);
  EXPECT_EQ(india.day, 15);
}

// The local time of the system's zone files, their changes read from the files up to the last
// and from their rules after it: the C library's own, second for second, from 1900 to 2100.
TEST_F(TimeZoneTest, RealZonesLocalTimeIsTheCLibrarysFrom1900To2100) {
  ORVEX_SKIP_UNLESS(std::ifstream("/usr/share/zoneinfo/Europe/Paris").good(), "tzdata is not installed");
  unsetenv("TZDIR");
  // Casablanca lists its changes decades ahead of a footer without any.
  for (const std::string& zone : RealZones("Africa/Casablanca")) {
    setenv("TZ", zone.c_str(), 1);
    tzset();
    for (int64_t t = -2208988800; t < 4102444800; t += 6 * 86400 + 5 * 3600 + 1234) {
      std::time_t now = std::time_t(t);
      std::tm c{};
      localtime_r(&now, &c);
      plat::CivilTime local = plat::LocalTimeAt(t);
      ASSERT_EQ(local.year, c.tm_year + 1900) << zone << " at " << t;
      ASSERT_EQ(local.month, c.tm_mon + 1) << zone << " at " << t;
      ASSERT_EQ(local.day, c.tm_mday) << zone << " at " << t;
      ASSERT_EQ(local.hour * 3600 + local.minute * 60 + local.second, c.tm_hour * 3600 + c.tm_min * 60 + c.tm_sec)
          << zone << " at " << t;
    }
  }
}

TEST_F(TimeZoneTest, EmptyTzIsUniversalTime) {
  At(kSummer);
  EXPECT_EQ(Read(""), win::TIME_ZONE_ID_UNKNOWN);
  EXPECT_EQ(info_.Bias, 0);
}

}  // namespace
