// Catalogue tables and the astronomy state: the star catalogue as one global array per
// column, the simulation clock and the exploration flags.
#pragma once
#include <cstdint>

#include "core/services/shared_types.h"

// ---- Star catalogue: the Sun at 0, 9131 catalogue stars, the galactic centre at 9132 ----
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

// ---- Per-star tables derived by the catalogue loader ----
// Unit direction of each star in ecliptic axes, before the distance scaling (a companion's is
// its owner's). Never re-based: the orbit planes read the sign of its z.
inline double StarDirection[kStarCount][3];
// The frame of the star's planetary system: towards the Sun, the horizontal and the up axis.
inline float SystemFrameForward[kStarCount][3];
inline float SystemFrameRight[kStarCount][3];
inline float SystemFrameUp[kStarCount][3];
// Degrees; only one of the two is set for each star.
inline float StarTiltZ[kStarCount];
inline float StarTiltX[kStarCount];
// The SceneScale inside the star's system, shared by the members of a multiple system.
inline double SystemScale[kStarCount];
inline double StarAbsoluteMagnitude[kStarCount];
// Light strength by the spectral letter; 0 for a text of more than the one letter.
inline float StarLightFactor[kStarCount];
inline uint8_t CompanionFlag[kStarCount];  // systemOwner above 0
// (d / 2)^2 in AU^2, d the distance to the nearest star farther than 1000 AU, at most 10 ly.
inline double StarNeighbourRangeSq[kStarCount];
inline float StarOutermostOrbit[kStarCount];  // AU, 0 without planets
inline float StarObjectRadius[kStarCount];    // scene units inside the star's system
// Days, for the irregular variables' animation.
inline float IrregularPeriod[kStarCount];
inline float IrregularPeriodTarget[kStarCount];
// 1 while IrregularPeriod eases towards its target.
inline int32_t IrregularPeriodMoving[kStarCount];
inline float StarPlacementScale[kStarCount];
inline uint8_t StarLimbFlag[kStarCount];
// The name split at its parentheses: the text before the first "(" and from the last "(".
inline char StarNameMain[kStarCount][60];
inline char StarNameExtra[kStarCount][60];

// The x, y and z axes; also in engine vectors 24, 25 and 26.
inline float ReferenceAxisX[3];
inline float ReferenceAxisY[3];
inline float ReferenceAxisZ[3];

// ---- Built-in variable-star table and the magnitude ranges derived from it ----
struct VariableStarRow {
  int32_t star;
  float visualMagnitude;
  float amplitude;  // magnitudes
};
// Ascending by star, stars 1 to 9124.
extern const VariableStarRow VariableStarTable[];
extern const int VariableStarTableRows;
inline float VariableAmplitude[kStarCount];
// Absolute magnitude at the catalogue brightness, and how much fainter full amplitude is.
inline float BrightPhaseMagnitude[kStarCount];
inline float MagnitudeSwing[kStarCount];

// ---- Constellations and the selectors' constellation lists ----
inline constexpr int kFigureEntries = 881;
inline constexpr int kFigureRuns = 169;
inline constexpr int kConstellationCount = 89;
inline constexpr int kBoundVertices = 1566;
struct ConstellationFigureTable {
  int32_t starIndex[kFigureEntries];  // the polylines' stars one after another
  int32_t runLength[kFigureRuns];     // entries of each polyline
  int32_t labelStar[kConstellationCount];
};
inline ConstellationFigureTable ConstellationFigures;
// Vertices in ecliptic axes at radius 10000 (not re-based with the stars).
struct ConstellationBoundTable {
  double x[kBoundVertices], y[kBoundVertices], z[kBoundVertices];
  int32_t runLength[kConstellationCount];
};
inline ConstellationBoundTable ConstellationBounds;
// Blank-padded records of 20 characters in the order of the selectors' lists.
struct ConstellationNameListTable {
  char stars[88][20];
  char nebulae[16][20];
  char clusters[45][20];
  char galaxies[6][20];
};
inline ConstellationNameListTable ConstellationNameLists;

// ---- Texts in the current language ----
inline char VariableTypeNames[6][25];  // by variableType
inline char BinaryTypeNames[7][30];    // by a body's detection code
inline constexpr int kMessageCount = 213;
inline constexpr int kHintCount = 13;
inline char MessageTexts[kMessageCount][128];
inline char HintTexts[kHintCount][232];
// A label text longer than this is dropped.
inline int32_t LabelTextMaxLength = 15;
// Column unit of the date readout and of the spaceship flight panel.
inline int32_t DateReadoutWidth = 0;
inline int32_t FlightPanelWidth = 0;

// ---- Start-up defaults of the star effects ----
struct LensFlareElement {
  char name[256];  // model and texture base name (".dbo", ".jpg")
  int32_t size;    // scale percent = size / 30
  float distanceFactor;
};
inline LensFlareElement LensFlareElements[15];
inline int32_t LensFlareElementCount = 15;
// Typical radius (solar radii) of colour classes 1 to 7; index 0 unused.
inline float ClassReferenceRadius[8];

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
inline Vector3d OrbitPoint;
inline double MoonDistance = 0;  // scene units

// ---- Exploration statistics (statistics.dat) ----
// One flag per object, 1 explored: the stars by catalogue index, then the planet slots
// (PlanetCatalog rows 0 to 131), the nebulae, the star clusters and the galaxies.
inline constexpr int kExploredFlagCount = 9503;
inline constexpr int kExploredStars = 0;
inline constexpr int kExploredPlanets = 9133;
inline constexpr int kExploredPlanetSlots = 132;
inline constexpr int kExploredNebulae = 9265;
inline constexpr int kExploredClusters = 9296;
inline constexpr int kExploredGalaxies = 9497;
inline int32_t ExploredFlags[kExploredFlagCount];

// ---- Constellation labels ----
// Screen position of the star whose label is being drawn (pixels).
inline int32_t ProjectedX = 0;
inline int32_t ProjectedY = 0;

// ---- Right ascension and declination of the latest object asked for ----
// Obliquity of the ecliptic in degrees, stored single precision.
inline constexpr float kEclipticObliquity = 23.439291f;
inline double RightAscensionHours = 0;  // 0 to below 24
inline double DeclinationDegrees = 0;   // -90 to 90
// The readouts of the panels and data labels, copied from here at once.
inline char RightAscensionText[32] = "";
inline char DeclinationText[32] = "";

// The sky lines' colours are the interface palette's (core/services/state.h).
