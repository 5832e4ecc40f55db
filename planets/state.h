// State of the planetary systems: the planet and moon catalogues (one array per column) and
// the per-row tables of the shown system.
#pragma once
#include <cstdint>

#include "catalogue/state.h"

// Rows 0-722 are loaded; row 723 is the galactic centre's infalling star.
inline constexpr int kPlanetRows = 724;
inline constexpr int kMoonRows = 595;
inline constexpr int kEarthRow = 123;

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
inline int16_t SystemSizeMode = 0;
