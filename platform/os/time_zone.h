// The computer's time zone as the family's small programs ask for it: the platform's
// time-zone record (GetTimeZoneInformation), built from the zone's POSIX rule. The rule is
// TZ's when TZ names no zone file, else the footer of the zone file the C library would read
// (TZ's file, or /etc/localtime when TZ is unset). The layer reads that file and TZ itself and
// never hands them to the C library, whose zone-file reader takes a damaged file's counts as
// they stand: a damaged zone gets a report and universal time.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// A transition as a weekday-of-month rule: wMonth 1 ... 12 (0: the zone has no daylight
// saving), wDayOfWeek 0 Sunday ... 6, wDay 1 ... 4 the first to fourth such weekday, 5 the
// last; the local time of the change, in the time in force before it.
struct SYSTEMTIME {
  uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0, wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

// Minutes: universal time = local time + Bias (+ DaylightBias while daylight time is in force).
struct TIME_ZONE_INFORMATION {
  int32_t Bias = 0;
  std::string StandardName;
  SYSTEMTIME StandardDate;  // the change to standard time
  int32_t StandardBias = 0;
  std::string DaylightName;
  SYSTEMTIME DaylightDate;  // the change to daylight time
  int32_t DaylightBias = 0;
};

inline constexpr uint32_t TIME_ZONE_ID_UNKNOWN = 0;   // the zone has no daylight saving
inline constexpr uint32_t TIME_ZONE_ID_STANDARD = 1;
inline constexpr uint32_t TIME_ZONE_ID_DAYLIGHT = 2;  // daylight time is in force now

// Fills the record for now (plat::hooks::wallClock when set) and returns one of the three
// results. A zone file without a rule that reads gives its offset of the moment and no
// daylight saving; a TZ or zone file that cannot be read at all gives universal time. Both
// are logged.
uint32_t GetTimeZoneInformation(TIME_ZONE_INFORMATION* info);

}  // namespace win

namespace plat {

// One change of a POSIX rule: "Jn" (day 1 ... 365, 29 February never counted), "n" (day
// 0 ... 365, counted) or "Mm.w.d"; and the local time of the change in seconds (02:00 when
// the rule gives none; may lie before or after the day, up to 167 hours either way).
struct ZoneChangeRule {
  enum class Kind { JulianDay, YearDay, MonthWeekDay } kind = Kind::MonthWeekDay;
  int day = 0, month = 0, week = 0, weekday = 0;
  int32_t seconds = 7200;
};

// A POSIX zone rule "std offset [dst [offset] [,start[/time],end[/time]]]". Offsets are
// seconds west of Greenwich (universal time = local time + offset), as POSIX writes them.
struct PosixZoneRule {
  std::string standardName, daylightName;
  int32_t standardOffset = 0, daylightOffset = 0;
  bool hasDaylight = false;
  ZoneChangeRule start, end;  // to daylight time, back to standard time
};

// False when the text is no complete rule. A daylight name without changes takes the
// C library's default changes (second Sunday of March, first Sunday of November).
bool ParsePosixZoneRule(std::string_view text, PosixZoneRule& rule);
// The record of a rule at the instant `now` (seconds since 1970 in universal time), and the
// result GetTimeZoneInformation gives for it.
uint32_t TimeZoneFromRule(const PosixZoneRule& rule, int64_t now, win::TIME_ZONE_INFORMATION& info);
// The offset in force under the rule at `t`, in seconds west of Greenwich as the rule's own.
int32_t RuleOffsetAt(const PosixZoneRule& rule, int64_t t);

// A zone file (TZif) read whole: its local time types, the changes from one to another and
// the POSIX rule of its footer, which holds after the last change.
struct ZoneFile {
  struct LocalTimeType {
    int32_t utcOffset = 0;  // seconds east of Greenwich: local time = universal time + offset
    bool daylight = false;
    std::string name;
  };
  std::vector<LocalTimeType> types;  // at least one
  std::vector<int64_t> changes;      // strictly ascending, seconds since 1970
  std::vector<uint8_t> typeAfter;    // the type in force from each change on
  std::string rule;                  // empty in version 1 and where the footer is empty
};
// False when the bytes are not one whole zone file: every count within the file, every type
// and name index within its table, the changes in order and the offsets within a day and a
// few hours (version 2 and later: the 64-bit block and its footer).
bool ReadZoneFile(std::string_view bytes, ZoneFile& zone);
// The POSIX rule a zone file (version 2 or later) ends with; false when the file is not a
// whole one or has no rule.
bool ZoneFileRule(std::string_view bytes, std::string& rule);
// The local time type a zone file gives `t`: the one after the last change at or before it, the
// first before any change.
const ZoneFile::LocalTimeType& ZoneFileTypeAt(const ZoneFile& file, int64_t t);

// The zone the C library would take, as the layer reads it.
struct LocalZone {
  std::string source;    // "TZ" or the zone file's path
  std::string ruleText;  // TZ's text or the file's footer; empty when there is neither
  bool hasRule = false;  // ruleText reads as a rule
  PosixZoneRule rule;
  bool hasFile = false;  // the source is a whole zone file
  ZoneFile file;
};
// Reads TZ, else /etc/localtime, as the C library resolves them: TZ empty is universal time,
// ":name" a zone file, "name" the zone file of that name when there is one, else the text as a
// rule; no /etc/localtime is universal time. Logs what cannot be read.
void ReadLocalZone(LocalZone& zone);
// Seconds east of Greenwich in force at `t`: a zone file's own changes up to its last, its
// rule after it (its last type without one), a rule of TZ's, else universal time.
int32_t ZoneOffsetAt(const LocalZone& zone, int64_t t);
// The rule GetTimeZoneInformation reads now and where it came from ("TZ" or the file's
// path); false when there is none.
bool CurrentZoneRule(std::string& rule, std::string& source);

// A date and time of the proleptic Gregorian calendar.
struct CivilTime {
  int64_t year = 1970;
  int month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// The calendar of `seconds` since 1970-01-01 00:00 (of whatever time scale).
CivilTime CivilTimeOf(int64_t seconds);
// The local date and time at `t` (seconds since 1970 in universal time) in the zone in force.
// The zone is read again only when TZ, TZDIR or the zone file has changed since the last
// call, so the simulator's clock can ask every frame; a fault is logged once a change.
CivilTime LocalTimeAt(int64_t t);

}  // namespace plat
