// The computer's time zone as the family's small programs ask for it: the platform's
// time-zone record (GetTimeZoneInformation), built from the zone's POSIX rule. The rule is
// TZ's when TZ names no zone file, else the footer of the zone file the C library reads
// (TZ's file, or /etc/localtime when TZ is unset).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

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
// results. A rule that cannot be read gives the C library's offset of the moment and no
// daylight saving, logged.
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
// The POSIX rule a zone file (TZif version 2 or later) ends with; false when the file is not
// one, is cut short or has no rule.
bool ZoneFileRule(std::string_view bytes, std::string& rule);
// The record of a rule at the instant `now` (seconds since 1970 in universal time), and the
// result GetTimeZoneInformation gives for it.
uint32_t TimeZoneFromRule(const PosixZoneRule& rule, int64_t now, win::TIME_ZONE_INFORMATION& info);
// The rule GetTimeZoneInformation reads now and where it came from ("TZ" or the file's
// path); false when there is none (the C library's offset is then used).
bool CurrentZoneRule(std::string& rule, std::string& source);

}  // namespace plat
