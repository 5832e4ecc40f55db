// State of the planetary systems: the planet and moon catalogues (one array per column) and
// the per-row tables of the shown system.
#pragma once
#include <cstdint>

#include "core/services/shared_types.h"

struct PlanetColumns {
  char name[kPlanetRows][40];
  int32_t kind[kPlanetRows];  // 50 companion star, 100 the system's own star as a body
  float radius[kPlanetRows];
  float mass[kPlanetRows];
  int32_t colourClass[kPlanetRows];
  float period[kPlanetRows];         // days
  float orbitRadius[kPlanetRows];    // semi-major axis, AU
  float eccentricity[kPlanetRows];
  float inclination[kPlanetRows];    // degrees
  float ascendingNode[kPlanetRows];  // degrees
  float perihelionArg[kPlanetRows];  // degrees
  float perihelionDate[kPlanetRows]; // days
  int32_t firstMoon[kPlanetRows];
  int32_t moonCount[kPlanetRows];
};
inline PlanetColumns PlanetCatalog;

struct MoonColumns {
  char name[kMoonRows][40];
  int32_t kind[kMoonRows];
  int32_t closeKind[kMoonRows];
  float radius[kMoonRows];
  float mass[kMoonRows];
  int32_t colourClass[kMoonRows];
  float period[kMoonRows];
  float orbitRadius[kMoonRows];
  float eccentricity[kMoonRows];
  float inclination[kMoonRows];
  float ascendingNode[kMoonRows];
  float perihelionArg[kMoonRows];
  float perihelionDate[kMoonRows];
  int32_t planetRow[kMoonRows];  // the planet row the moon belongs to
};
inline MoonColumns MoonCatalog;

// Per star: 1 when its system lists stellar bodies (filled by the planet loader).
inline uint8_t HasStellarBodies[kStarCount];

inline float PlanetApparentSize[kPlanetRows];
inline float MoonApparentSize[kMoonRows];
inline uint8_t PlanetWhiteDwarfBody[kPlanetRows];
inline uint8_t MoonWhiteDwarfBody[kMoonRows];

// 1 = the detailed shadows of the current system must be generated.
inline int32_t ShadowBuildPending = 0;
// The moon row whose data label is drawn, -1 none.
inline int32_t DataLabelMoon = -1;

// Scene units per AU of the Solar System's orbits; the orbital elements are rebuilt after
// every change.
inline double OrbitScale = 4000;
// 0 real, 1 reduced, 2 smallest body and orbit sizes.
inline int16_t OrbitSizeMode = 0;

// The star that owns each planet row.
inline int32_t PlanetHostStar[kPlanetRows];
// The planet or moon row that lists a star as a stellar body of its system (0 none), and the
// moon row linked to the star's close-up model.
inline int32_t StarPlanetRow[kStarCount];
inline int32_t StarMoonRow[kStarCount];
inline int32_t StarBodyLink[kStarCount];

// ---- Orbits and orbit planes ----
// The element set of the body being solved (degrees, scene units, days from J2000.0).
struct OrbitElementSet {
  double perihelionDate, inclination, node, perihelionLongitude, semiMajorAxis, dailyMotion;
  double eccentricity, meanLongitude, meanAnomaly, trueAnomaly, radius, x, y, z;
};
inline OrbitElementSet ElementSet;
// A body's position relative to its star, a moon's relative to its planet (scene units).
inline double PlanetPosX[kPlanetRows], PlanetPosY[kPlanetRows], PlanetPosZ[kPlanetRows];
inline double MoonPosX[kMoonRows], MoonPosY[kMoonRows], MoonPosZ[kMoonRows];
inline double StarDistanceOfBody[kPlanetRows];
inline double MoonDistanceOfBody[kMoonRows];
// The turn of each star's system about its up axis: 1 - cos and sin of the angle.
struct SystemSpinPair {
  float turnVersine, turnSine;
};
inline SystemSpinPair SystemSpin[kStarCount];
// Euler angles (x, y, z degrees) of the orbit planes, and of the frame of the star last given
// to ComputeOrbitPlanes.
inline float BodyTiltAngles[kPlanetRows][3];
// The three sampled points (x, y, z) of each orbit whose plane gave those angles.
inline double PlanetOrbitPoints[kPlanetRows][3][3];
inline double MoonOrbitPoints[kMoonRows][3][3];
inline float MoonTiltAngles[kMoonRows][3];
inline float SystemOrientation[3];
// Planet rows of one star from the largest orbit to the smallest; -1 after the last.
inline int32_t SortedPlanets[20];

// ---- Object numbers of the Solar System scene (from the Sun's first body row) ----
inline int32_t SolarPlanetObject[10];  // 1 to 9: Mercury ... Pluto
inline int32_t EarthAtmosphereObject = 0;
inline int32_t VenusAtmosphereObject = 0;
inline int32_t MarsAtmosphereObject = 0;
inline int32_t MoonAtmosphereObject = 0;
inline int32_t SaturnRingObject = 0;
inline int32_t UranusRingObject = 0;
inline int32_t CometNucleusObject = 0;
inline int32_t CometEnvelopeObject = 0;
inline int32_t AsteroidObjectBase = 0;

// ---- Orbit lines of the shown system ----
// Scene positions placed by the system updates every frame: each star's system centre and
// each planet row's body; orbit lines are drawn around them.
inline double SystemCentre[kStarCount][3];
inline double PlanetWorldPos[kPlanetRows][3];
// Orbit-line sample factor of the short-period rows (0: no line), set by the planet loader.
inline int32_t PlanetOrbitSampleFactor[kPlanetRows];
inline int32_t MoonOrbitSampleFactor[kMoonRows];

// ---- Body tables of the shown system read and written by the magnitude passes ----
// Squared camera distance (scene units) of each row, current before the star passes run.
inline double PlanetDistanceSq[kPlanetRows];
inline double MoonDistanceSq[kMoonRows];
// Squared distance of a planet row from its star.
inline double PlanetStarDistanceSq[kPlanetRows];
inline float PlanetAlbedoRoot[kPlanetRows];  // square root of the albedo
inline float MoonAlbedoRoot[kMoonRows];
// Absolute magnitude of the stellar bodies (kind 50 and above; kind 3 gets 20).
inline float PlanetAbsoluteMagnitude[kPlanetRows];
inline float MoonAbsoluteMagnitude[kMoonRows];
inline float PlanetApparentMagnitude[kPlanetRows];
inline float MoonApparentMagnitude[kMoonRows];
inline int32_t PlanetScreenX[kPlanetRows], PlanetScreenY[kPlanetRows];
inline int32_t MoonScreenX[kMoonRows], MoonScreenY[kMoonRows];
inline uint8_t PlanetDestroyed[kPlanetRows];
inline uint8_t MoonDestroyed[kMoonRows];

// ---- Shown size of the current body ----
// The size percent at which the current body is shown, its on flag and the copy the system
// updates keep; leaving a system puts all back to true size.
inline float ShownSizePercent = 100;
inline uint8_t ShownSizeOn = 0;
inline float LargestSizePercent = 100;
// The factor by which the orbit lines are scaled while bodies are shown enlarged.
inline float OrbitLineScale = 1.0f;

// Per star: its body rows of kind 1 to 49; a system counts as having bodies above 0.
inline int32_t OrdinaryBodyCount[kStarCount];
// The 1-based running number of a star's stellar bodies (kind 50 or more), over its planet
// rows and then its moon rows; 0 for other rows.
inline int32_t PlanetStellarBodyOrdinal[kPlanetRows];
inline int32_t MoonStellarBodyOrdinal[kMoonRows];
// The star Parts number their per-level effects from it (the solar-system loader lowers it).
inline int32_t EffectDetailLevel = 5;
// The asteroid belt: its inner radius, and whether the system update has placed it.
inline float BeltInnerRadius = 2;
inline uint8_t BeltPlaced = 1;
