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
struct CalendarTime {
  int32_t year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
inline CalendarTime SimCalendar;
inline CalendarTime UniversalTime;
inline double TimeSpeed = 0;
inline int32_t TimeMode = 0;  // 11 real rate from the set date; +-1..10 fixed steps; 0 with speed 0 PC clock
inline int64_t ClockReference = 0;
inline int64_t ClockElapsed = 0;
inline double UniversalHours = 0;
inline double DayNumber = 0;
inline double PreviousDayNumber = 0;
inline double DayNumberStep = 0;
inline uint8_t DateJustSet = 0;
