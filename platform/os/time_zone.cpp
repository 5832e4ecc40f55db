// GetTimeZoneInformation and the local time: the zone found where the C library finds it,
// read by the layer's own readers.
#include "platform/os/time_zone.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/log.h"

namespace {

constexpr const char* kSystemZone = "/etc/localtime";

// A zone name as the C library resolves it: absolute, or under TZDIR.
std::string ZonePath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const char* folder = std::getenv("TZDIR");
  return std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + "/" + name;
}

// The zone file at the path; false when there is no such file or it is not a whole one.
bool ReadFileZone(const std::string& path, plat::ZoneFile& file, bool reportMissing) {
  std::string bytes;
  plat::ReadFault fault = plat::ReadFault::kNone;
  if (!plat::ReadWholeFile(path, bytes, plat::kTextFileLimit, &fault)) {
    if (fault != plat::ReadFault::kMissing || reportMissing) plat::Log("time zone: " + path + " cannot be read");
    return false;
  }
  if (plat::ReadZoneFile(bytes, file)) return true;
  plat::Log("time zone: " + path + " is not a whole zone file");
  return false;
}

int64_t Now() { return plat::hooks::wallClock ? plat::hooks::wallClock() : int64_t(std::time(nullptr)); }

}  // namespace

namespace plat {

void ReadLocalZone(LocalZone& zone) {
  zone = LocalZone{};
  const char* tz = std::getenv("TZ");
  auto fromFile = [&zone](const std::string& path, bool reportMissing) {
    zone.source = path;
    zone.hasFile = ReadFileZone(path, zone.file, reportMissing);
    if (zone.hasFile) zone.ruleText = zone.file.rule;
    return zone.hasFile;
  };
  if (!tz) {
    // No zone file: the C library keeps universal time.
    if (!fromFile(kSystemZone, false) && !PathExists(kSystemZone)) zone.ruleText = "UTC0";
  } else if (*tz == '\0') {
    zone.source = "TZ";
    zone.ruleText = "UTC0";
  } else if (*tz == ':') {
    fromFile(ZonePath(tz + 1), true);
  } else {
    // As the C library does: a zone file of that name first, else the text as a rule.
    std::string path = ZonePath(tz);
    if (!PathExists(path) || !fromFile(path, true)) {
      zone.source = "TZ";
      zone.ruleText = tz;
    }
  }
  zone.hasRule = !zone.ruleText.empty() && ParsePosixZoneRule(zone.ruleText, zone.rule);
  if (!zone.ruleText.empty() && !zone.hasRule)
    Log("time zone: the rule \"" + zone.ruleText + "\" of " + zone.source + " cannot be read");
  if (!zone.hasRule && !zone.hasFile) Log("time zone: universal time is used");
}

int32_t ZoneOffsetAt(const LocalZone& zone, int64_t t) {
  if (zone.hasFile && (!zone.hasRule || (!zone.file.changes.empty() && t < zone.file.changes.back())))
    return ZoneFileTypeAt(zone.file, t).utcOffset;
  return zone.hasRule ? -RuleOffsetAt(zone.rule, t) : 0;
}

bool CurrentZoneRule(std::string& rule, std::string& source) {
  LocalZone zone;
  ReadLocalZone(zone);
  rule = zone.ruleText;
  source = zone.source;
  return !rule.empty();
}

namespace {

// What the zone in force was read from: TZ and TZDIR as they stood and the zone file they
// name as it stood, so that a changed zone is read again at once.
struct ZoneKey {
  bool tzSet = false;
  std::string tz, tzdir, path;
  bool fileThere = false;
  struct stat file {};

  // Whether TZ and TZDIR are as they were, without allocating (the clock asks every frame).
  bool SameVariables(const char* tzNow, const char* tzdirNow) const {
    return tzSet == (tzNow != nullptr) && tz == (tzNow ? tzNow : "") && tzdir == (tzdirNow ? tzdirNow : "");
  }
  bool SameFile(const struct stat& st, bool there) const {
    return fileThere == there &&
           (!there || (st.st_dev == file.st_dev && st.st_ino == file.st_ino && st.st_size == file.st_size &&
                       st.st_mtim.tv_sec == file.st_mtim.tv_sec && st.st_mtim.tv_nsec == file.st_mtim.tv_nsec &&
                       st.st_ctim.tv_sec == file.st_ctim.tv_sec && st.st_ctim.tv_nsec == file.st_ctim.tv_nsec));
  }
};

// The file the C library would look at first for these values of TZ; empty for none.
std::string CandidatePath(const char* tz) {
  if (!tz) return kSystemZone;
  if (*tz == '\0') return "";
  return ZonePath(tz[0] == ':' ? tz + 1 : tz);
}

}  // namespace

CivilTime LocalTimeAt(int64_t t) {
  static std::mutex guard;
  static ZoneKey key;
  static LocalZone zone;
  static bool read = false;
  std::lock_guard<std::mutex> lock(guard);
  const char* tz = std::getenv("TZ");
  const char* tzdir = std::getenv("TZDIR");
  struct stat st {};
  bool same = read && key.SameVariables(tz, tzdir);
  if (same) same = key.SameFile(st, !key.path.empty() && ::stat(key.path.c_str(), &st) == 0);
  if (!same) {
    key.tzSet = tz != nullptr;
    key.tz = tz ? tz : "";
    key.tzdir = tzdir ? tzdir : "";
    key.path = CandidatePath(tz);
    key.fileThere = !key.path.empty() && ::stat(key.path.c_str(), &key.file) == 0;
    ReadLocalZone(zone);
    read = true;
  }
  return CivilTimeOf(t + ZoneOffsetAt(zone, t));
}

}  // namespace plat

namespace win {

uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION* info) {
  TIME_ZONE_INFORMATION record;
  int64_t now = Now();
  plat::LocalZone zone;
  plat::ReadLocalZone(zone);
  uint32_t result = TIME_ZONE_ID_UNKNOWN;
  if (zone.hasRule) {
    result = plat::TimeZoneFromRule(zone.rule, now, record);
  } else if (zone.hasFile) {
    // A zone file without a rule: its offset at this moment, without its changes.
    const plat::ZoneFile::LocalTimeType& type = plat::ZoneFileTypeAt(zone.file, now);
    record.Bias = -type.utcOffset / 60;
    record.StandardName = type.name;
    plat::Log("time zone: " + zone.source + " has no rule; its offset of the moment is taken, without changes");
  } else {
    record.StandardName = "UTC";
  }
  if (info) *info = record;
  return result;
}

}  // namespace win
