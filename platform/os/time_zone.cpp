// GetTimeZoneInformation: the zone's rule found where the C library finds its zone.
#include "platform/os/time_zone.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/log.h"

namespace {

// A zone name as the C library resolves it: absolute, or under TZDIR.
std::string ZonePath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const char* folder = std::getenv("TZDIR");
  return std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + "/" + name;
}

// The rule of the zone file at the path; false when there is no such file or it has none.
bool FileRule(const std::string& path, std::string& rule, bool reportMissing) {
  std::string bytes;
  plat::ReadFault fault = plat::ReadFault::kNone;
  if (!plat::ReadWholeFile(path, bytes, plat::kTextFileLimit, &fault)) {
    if (fault != plat::ReadFault::kMissing || reportMissing) plat::Log("time zone: " + path + " cannot be read");
    return false;
  }
  if (plat::ZoneFileRule(bytes, rule)) return true;
  plat::Log("time zone: " + path + " holds no zone rule");
  return false;
}

int64_t Now() { return plat::hooks::wallClock ? plat::hooks::wallClock() : int64_t(std::time(nullptr)); }

}  // namespace

namespace plat {

bool CurrentZoneRule(std::string& rule, std::string& source) {
  const char* tz = std::getenv("TZ");
  if (!tz) {
    source = "/etc/localtime";
    // No zone file: the C library keeps universal time.
    if (!FileRule(source, rule, false) && !PathExists(source)) rule = "UTC0";
    return !rule.empty();
  }
  std::string value = tz;
  if (value.empty()) {
    source = "TZ";
    rule = "UTC0";
    return true;
  }
  if (value[0] == ':') {
    source = ZonePath(value.substr(1));
    return FileRule(source, rule, true);
  }
  // As the C library does: a zone file of that name first, else the text as a rule.
  std::string path = ZonePath(value);
  if (PathExists(path)) {
    source = path;
    if (FileRule(path, rule, true)) return true;
  }
  source = "TZ";
  rule = value;
  return true;
}

}  // namespace plat

namespace win {

uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION* info) {
  TIME_ZONE_INFORMATION record;
  int64_t now = Now();
  std::string text, source;
  plat::PosixZoneRule rule;
  uint32_t result = TIME_ZONE_ID_UNKNOWN;
  if (plat::CurrentZoneRule(text, source) && plat::ParsePosixZoneRule(text, rule)) {
    result = plat::TimeZoneFromRule(rule, now, record);
  } else {
    // What the C library makes of the zone at this moment, without its changes.
    if (!text.empty()) plat::Log("time zone: the rule \"" + text + "\" of " + source + " cannot be read");
    tzset();
    std::time_t t = std::time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    record.Bias = int32_t(-local.tm_gmtoff / 60);
    record.StandardName = local.tm_zone ? local.tm_zone : "";
  }
  if (info) *info = record;
  return result;
}

}  // namespace win
