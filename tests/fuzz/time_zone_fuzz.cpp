// The time zone as the small programs read it: whatever a zone file or TZ holds, the record has
// a result of 0, 1 or 2 and rules that are real weekday-of-month rules (none for a zone
// without changes); the file is left as it was; the records and the daylight-saving table
// written from it are ones the simulator takes; and the simulator's clock reads a real local
// time, agreeing with the record where both come from the zone's rule.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/os/hooks.h"
#include "platform/os/time_zone.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int64_t kNow = 1721044800;  // 2024-07-15 12:00 UTC

// A version-1 zone file whose counts claim gigabytes, with a footer that reads: the C
// library's own reader once took these counts as they stood.
const std::string kCountsPastTheEnd(
    "\x54\x5A\x69\x66\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x07\x00\x00\x00\x05\x00\x00\x00\x16\xFF\xFF\xFF\x00\x00"
    "\x00\x00\x07\x00\x00\x00\x05\x00\x00\x00\x16\xFF\xFF\xFF\x18\xFF\xBA\x26\x28\xFF"
    "\xFF\xFF\xFF\x43\xE7\xEB\x30\xFF\xFF\xFF\xFF\x87\xBC\x9D\xFF\xBA\xFF\xFF\xFF\xCA"
    "\xDB\x8C\x28\xFF\xFF\xFF\xFF\xCC\x05\x71\x18\xFF\xFF\xFF\xFF\xCC\x95\x32\xA8\xFF"
    "\x00\x4D\x58\x00\x08\x00\x00\x5B\x68\x01\x0C\x4C\x4D\x54\x00\x4D\x4D\x54\x00\x49"
    "\x53\x54\x00\x2B\x30\x36\x33\x30\x00\x54\x5A\x69\x66\x32\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
    "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
    "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
    "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x53\x54\x00\x2B\x30\x36\x33\x30\x00"
    "\x0A\x49\x53\x54\x2D\x35\x3A\x33\x30\x0A",
    250);

bool InRange(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }

bool MonthLengthHolds(const plat::CivilTime& c) {
  static const int kLengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return InRange(c.month, 1, 12) && InRange(c.day, 1, kLengths[c.month - 1]);
}

// The clock's local time at instants from 1900 to 2100 is a real date and time within a day
// and a few hours of universal time; now, where the zone's rule gives both, it is the record's.
void CheckLocalTime(const char* what, uint32_t result, const win::TIME_ZONE_INFORMATION& z) {
  plat::LocalZone zone;
  plat::ReadLocalZone(zone);
  for (int64_t t : {int64_t(-2208988800), int64_t(0), kNow, int64_t(4102444800)}) {
    plat::CivilTime local = plat::LocalTimeAt(t);
    FUZZ_CHECK(MonthLengthHolds(local) && InRange(local.hour, 0, 23) && InRange(local.minute, 0, 59) &&
                   InRange(local.second, 0, 59),
               std::string(what) + ": a real local time");
    FUZZ_CHECK(InRange(plat::ZoneOffsetAt(zone, t), -26 * 3600, 26 * 3600), std::string(what) + ": a real offset");
  }
  bool ruleNow = zone.hasRule && (!zone.hasFile || zone.file.changes.empty() || kNow >= zone.file.changes.back());
  if (ruleNow) {
    // The record's minutes are the rule's seconds cut twice, the bias and the daylight bias.
    int64_t inForce = -int64_t(z.Bias + (result == win::TIME_ZONE_ID_DAYLIGHT ? z.DaylightBias : 0)) * 60;
    FUZZ_CHECK(InRange(plat::ZoneOffsetAt(zone, kNow) - inForce, -119, 119),
               std::string(what) + ": the clock keeps the record's offset");
  }
}

void CheckRule(const win::SYSTEMTIME& t, bool changes, const char* which) {
  if (!changes) {
    FUZZ_CHECK(t.wMonth == 0, which);
    return;
  }
  FUZZ_CHECK(InRange(t.wMonth, 1, 12) && InRange(t.wDay, 1, 5) && InRange(t.wDayOfWeek, 0, 6), which);
  FUZZ_CHECK(InRange(t.wHour, 0, 23) && InRange(t.wMinute, 0, 59) && InRange(t.wSecond, 0, 59), which);
}

// Reads the zone, checks the record, writes the files and has the simulator read them.
void CheckZone(const char* what) {
  ReadTimeZone();
  const win::TIME_ZONE_INFORMATION& z = TimeZoneRecord;
  FUZZ_CHECK(TimeZoneResult <= 2, what);
  bool changes = TimeZoneResult != win::TIME_ZONE_ID_UNKNOWN;
  CheckRule(z.DaylightDate, changes, what);
  CheckRule(z.StandardDate, changes, what);
  FUZZ_CHECK(changes || z.DaylightBias == 0, what);
  CheckLocalTime(what, TimeZoneResult, z);

  std::string blank;
  for (int i = 0; i < 56; ++i) blank += "    \r\n";
  fuzzing::WriteFile("config/config.sol", blank);
  fuzzing::ClearReports();
  try {
    RefreshTimeZoneFiles();
  } catch (const forms::FormError&) {
    FUZZ_CHECK(false, std::string(what) + ": the files are written");
  }
  std::string settings = fuzzing::ReadFile("config/config.sol");
  // Every real zone's bias fits the four characters of a record.
  if (InRange(z.Bias, -999, 9999) && InRange(z.Bias + z.DaylightBias, -999, 9999))
    FUZZ_CHECK(settings.size() == 56 * 6, std::string(what) + ": records of four characters");
  ReadDstTable("config\\fecDST.sol");
  ParseDstTable();
  bool asked = fuzzing::ReadFile("config/fecDST.sol").rfind("1\r\n", 0) == 0;
  // The table takes changes that fall in one month in 2000 for none, as a zone without
  // changes writes them.
  bool oneMonth =
      DstTransitionDate(z.DaylightDate, 2000).substr(0, 3) == DstTransitionDate(z.StandardDate, 2000).substr(0, 3);
  FUZZ_CHECK(asked == (changes && !oneMonth), std::string(what) + ": a table for a zone with changes");
  // The reader takes offsets of up to half a day, as every real zone's.
  if (asked && InRange(z.DaylightBias, -720, 720))
    FUZZ_CHECK(DstEnabled == 1 && fuzzing::MessageBoxCount() == 0, std::string(what) + ": the simulator takes the table");
}

std::string SystemZone(const char* name) {
  std::ifstream in(std::string("/usr/share/zoneinfo/") + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Seeds seeds;
  for (const char* zone : {"Europe/Paris", "America/New_York", "Australia/Lord_Howe", "Asia/Kolkata", "America/Santiago"}) {
    std::string bytes = SystemZone(zone);
    std::string name = zone;
    for (char& c : name)
      if (c == '/') c = '_';
    if (!bytes.empty()) seeds.generated.push_back({name, bytes});
  }
  seeds.generated.push_back({"counts_past_the_end", kCountsPastTheEnd});
  for (const char* rule : {"CET-1CEST,M3.5.0,M10.5.0/3", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
                           "IST-2IDT,M3.4.4/26,M10.5.0", "AAA3BBB,59,J300/3", "EST5EDT,0/0,J365/25",
                           // Both changes in February of 2000: no table.
                           "AAA3BBB,59,J37"})
    seeds.generated.push_back({std::string("rule_") + std::to_string(seeds.generated.size()), rule});
  fuzzing::StartFuzzTarget("time_zone", seeds);
  std::filesystem::create_directories("config");
  std::filesystem::create_directories("zoneinfo");
  setenv("TZDIR", (std::filesystem::current_path() / "zoneinfo").c_str(), 1);
  plat::hooks::wallClock = [] { return kNow; };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // As a zone file.
  fuzzing::WriteFile("zone", input);
  std::string path = ":" + (std::filesystem::current_path() / "zone").string();
  setenv("TZ", path.c_str(), 1);
  CheckZone("zone file");
  FUZZ_CHECK(fuzzing::ReadFile("zone") == input, "the zone file is left as it was");
  // As TZ's text, up to its first zero byte.
  std::string text = input.substr(0, input.find('\0'));
  setenv("TZ", text.c_str(), 1);
  CheckZone("TZ");
  return 0;
}
