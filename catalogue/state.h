// Catalogue tables and the astronomy state: the star catalogue as one global array per
// column, the simulation clock and the exploration flags.
#pragma once
#include <cstdint>

// ---- Star catalogue: the Sun at 0, 9131 catalogue stars, the galactic centre at 9132 ----
inline constexpr int kStarCount = 9133;
inline constexpr int kGalacticCentre = 9132;
inline constexpr double kAuPerLightYear = 63240.0;

struct StarColumns {
  double x[kStarCount];         // position in AU (times SceneScale) relative to the origin
  double y[kStarCount];
  double z[kStarCount];
  double distance[kStarCount];  // light-years from the Sun
  float radius[kStarCount];     // solar radii
  int32_t colourR[kStarCount];
  int32_t colourG[kStarCount];
  int32_t colourB[kStarCount];
  int32_t colourClass[kStarCount];
  char name[kStarCount][60];
  char constellation[kStarCount][20];
  char spectralType[kStarCount][15];
  int32_t brightness[kStarCount];
  float variableFactor[kStarCount];
  int32_t variableType[kStarCount];
  int32_t firstPlanet[kStarCount];
  int32_t planetCount[kStarCount];
  int32_t multipleCode[kStarCount];
  float variablePeriod[kStarCount];
  float variableEpoch[kStarCount];
  float visualMagnitude[kStarCount];
  float oblateness[kStarCount];
  float rotationPeriod[kStarCount];
  int32_t systemOwner[kStarCount];
  char starClass[kStarCount][20];
  char scientificType[kStarCount][16];
};
inline StarColumns StarCatalog;

// Unit direction of each star in ecliptic axes.
inline double StarDirection[kStarCount][3];
inline float StarObjectRadius[kStarCount];

// ---- Simulation clock ----
// Local date and time of the computer's time zone. While a speed with tenths runs, the
// field the step changes may carry a fraction that counts as part of that unit.
struct CalendarTime {
  double second = 0, minute = 0, hour = 0, day = 0, month = 0, year = 0;
};
inline CalendarTime SimCalendar;
inline double TimeSpeed = 0;  // tenths, -10.8 .. 10.8; 0 the normal rate
// 11 normal rate; +-1..10 fixed steps; 0 with speed 0 follows the PC clock, 0 with a
// speed of -0.9 .. 0.9 fractions of a second per step.
inline int32_t TimeMode = 0;
inline int64_t ClockReference = 0;  // FrameTime at which elapsed real time was last taken up
inline int64_t ClockElapsed = 0;    // ms, FrameTime - ClockReference at the latest step
inline int64_t PreviousClockElapsed = 0;
inline int32_t LastStepTimeMode = 0;
// Shared with the time-speed commands: 11 the normal rate, 3..6 the quarter-hour to
// two-hour steps.
inline int32_t SpeedKindMarker = 0;
inline double RealSecondSeen = 0;      // the PC clock's whole second at the latest reading
inline double RealSecondFraction = 0;  // seconds added to it so the seconds run smoothly

// ---- Universal time and day number ----
struct UniversalDate {
  double day = 0, month = 0, year = 0, hour = 0;
};
inline UniversalDate UniversalTime;
inline double TimeZoneOffset = 0;  // hours added to local time to give universal time
inline double UniversalHours = 0;
inline double DayNumber = 0;  // days since 2000 January 1, 12:00 universal time
inline double PreviousDayNumber = 0;
inline double DayNumberStep = 0;
inline uint8_t DateJustSet = 0;  // a date was entered: the direction guard is lifted once

// ---- Daylight saving (config/fecDST.sol, years 1966 to 2066) ----
inline constexpr int kDstFirstYear = 1966;
inline constexpr int kDstLastYear = 2066;
inline constexpr int kDstRowCount = kDstLastYear - kDstFirstYear + 1;
inline constexpr int kDstRowWidth = 26;
struct DstTableFile {
  char firstLine[3];                       // "1" or "0" and the line end
  char rows[kDstRowCount][kDstRowWidth + 2];  // 26 characters and the line end
  char lastLines[3][16];                   // in force at start, order flag, offset
};
inline DstTableFile DstTableText;
inline int16_t DstEnabled = 0;
// Indexed by the year; valid for 1966 to 2066.
inline int32_t DstStartMonth[kDstLastYear + 1];
inline int32_t DstStartDay[kDstLastYear + 1];
inline int32_t DstStartHour[kDstLastYear + 1];
inline int32_t DstEndMonth[kDstLastYear + 1];
inline int32_t DstEndDay[kDstLastYear + 1];
inline int32_t DstEndHour[kDstLastYear + 1];
inline int32_t DstInForceAtStart = 0;
inline int32_t DstPeriodInYear = 0;  // 1: the period starts and ends within one year
inline int32_t DstOffsetHours = 0;   // normally -1
// The date and time shown to the user (minute and second are SimCalendar's).
struct DisplayTime {
  double hour = 0, day = 0, month = 0, year = 0;
};
inline DisplayTime DstDisplayTime;

// ---- Orbital elements (rows 1 to 23, row 0 unused) ----
inline constexpr int kElementRows = 24;
enum ElementColumn : int {
  kElInclination = 0,
  kElNode = 1,
  kElPerihelion = 2,
  kElSemiMajorAxis = 3,  // scene units
  kElMeanMotion = 4,     // degrees per day
  kElEccentricity = 5,
  kElMeanLongitude = 6,  // at the epoch
};
inline double OrbitalElements[kElementRows][7];
inline double ElementEpochs[10];

// ---- Results of the orbit and ephemeris computations ----
struct Vector3d {
  double x = 0, y = 0, z = 0;
};
inline Vector3d OrbitPoint;
inline double MoonDistance = 0;  // scene units

// ---- Texts of the current language ----
inline constexpr int kMessageTextCount = 212;
inline char MessageTexts[kMessageTextCount][128];

// ---- Constellation labels ----
// Screen position of the star whose label is being drawn (pixels).
inline int32_t ProjectedX = 0;
inline int32_t ProjectedY = 0;
