// The Sun's system loaded for its frames from the packs in the working folder: the default
// settings at medium object quality, the planets and the Solar System's objects, the Sun at
// the origin and its system entered (its scales), the camera free. Header-only so that the
// benchmarks can use it too.
#pragma once
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace testing_support {

inline void LoadSunsSystem(bool asteroids) {
  CreateEngineRegisters();
  StartupPhase = 0;
  LanguageFlag = 0;
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  std::snprintf(SettingsRecords[3], 6, "%s\n", "meob");
  AsteroidsOn = asteroids ? 1 : 0;
  LoadStartupData();
  InitOrbitalElements();
  LoadPlanets();
  LoadSolarSystem();
  ItemCursor = 0;
  StarCatalog.x[0] = StarCatalog.y[0] = StarCatalog.z[0] = 0;
  StarDistanceSq[0] = 0;
  EnterStarSystem();
  CameraMode = 0;
}

}  // namespace testing_support
