// Start values the catalogue loader gives to scene tables of other subsystems: the lens-flare
// elements, the engine matrices, the camera and orbit scalars, the Solar System's object
// numbers, the colour classes' reference radii and the empty effect pools.
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

void SetLensFlareElements() {
  struct Element {
    const char* name;
    int32_t size;
    float distanceFactor;
  };
  static const Element kElements[15] = {
      {"dat0001\\L_Flare9", 10, 0},   {"dat0001\\L_Flare2", 100, 5}, {"dat0001\\L_Flare5", 40, 10},
      {"dat0001\\L_Flare6", 50, 17},  {"dat0001\\L_Flare7", 70, 30}, {"dat0001\\L_Flare8", 40, 22},
      {"dat0001\\L_Flare1", 30, 35},  {"dat0001\\L_Flare3", 90, 40}, {"dat0001\\L_Flare4", 120, 50},
      {"dat0001\\L_Flare5", 20, 65},  {"dat0001\\L_Flare0", 50, 90}, {"dat0001\\L_Flare3", 70, -5},
      {"dat0001\\L_Flare5", 30, -15}, {"dat0001\\L_Flare0", 40, -25}, {"dat0001\\L_Flare1", 20, -45},
  };
  for (int i = 0; i < 15; ++i) {
    std::snprintf(LensFlareElements[i].name, sizeof LensFlareElements[i].name, "%s", kElements[i].name);
    LensFlareElements[i].size = kElements[i].size;
    LensFlareElements[i].distanceFactor = kElements[i].distanceFactor;
  }
}

void CopyEngineMatrices() {
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
}

void SetCameraAndOrbitDefaults() {
  OrbitDistance = 500;
  OrbitScale = 4000;
  DegreesPerSecond = 360.0 / 86400.0;
  // Every record counts as changed, so the next ApplySettings applies all of them.
  for (SettingsRecord& record : PreviousSettingsRecords) std::snprintf(record, sizeof record, "X");
}

void SetSolarObjectNumbers() {
  // A row of the planet catalogue (the loader cuts the Sun's rows to it), so no number
  // below can overflow.
  int fp = StarCatalog.firstPlanet[0];
  if (fp < 0 || fp >= kCataloguePlanetRows) fp = 0;
  for (int k = 0; k <= 8; ++k) SolarPlanetObject[k + 1] = BodyObjects.Number(fp + k);  // star 0
  EarthAtmosphereObject = AtmosphereShellObjects.Number(fp + 2);
  VenusAtmosphereObject = AtmosphereShellObjects.Number(fp + 1);
  MarsAtmosphereObject = AtmosphereShellObjects.Number(fp + 3);
  MoonAtmosphereObject = AtmosphereShellObjects.Number(fp + 27);  // Titan's haze
  SaturnRingObject = SolarRingObjects.Number(fp + 5);
  UranusRingObject = SolarRingObjects.Number(fp + 6);
  CometNucleusObject = BodyObjects.Number(fp + 9);
  CometEnvelopeObject = BodyObjects.Number(fp + 33);
  AsteroidObjectBase = AsteroidBeltObjects.base;
}

void SetClassReferenceRadii() {
  const float radii[8] = {0, 1.1f, 60, 3.2f, 1.7f, 18, 0.8f, 0.3f};
  std::memcpy(ClassReferenceRadius, radii, sizeof ClassReferenceRadius);
}

void ResetEffectPools() {
  for (int slot = 0; slot < kHaloSlots; ++slot) {
    HaloSlotOwner[slot] = -1;
    HaloSlotInUse[slot] = HaloSlotEffect[slot] = HaloSlotWhite[slot] = HaloSlotCreated[slot] = 0;
  }
  for (int slot = 0; slot < kGlowSlots; ++slot) {
    GlowSlotOwner[slot] = -1;
    GlowSlotInUse[slot] = 0;
    for (auto& level : GlowSlotCreated) level[slot] = 0;
  }
  for (StarWindPoolRecord& pool : StarWindPool)
    for (uint8_t& created : pool.created) created = 0;
  for (int c = 1; c <= kCompanionWindStars; ++c) {
    for (int p = 0; p < 3; ++p) {
      StarWindPoolRecord& pool = CompanionWindPool[c][p];
      CompanionWindActive[c][p] = CompanionWindStarted[c][p] = 0;
      pool.sizeFactor = pool.outerFactor = pool.spreadDivisor = pool.speed = 0;
      if (p < 2) pool.push = 0;
      for (uint8_t& created : pool.created) created = 0;
    }
    CompanionWind3Shown[c] = 0;
    CompanionBurstLeaderSlot[c] = -1;
    for (float& push : CompanionWind3Push[c]) push = 0;
    for (uint8_t& crossed : CompanionWind3Crossed[c]) crossed = 0;
  }
  for (int i = 0; i < 13; ++i) {
    TipShowCounts[i] = 0;
    TipVisible[i] = 0;
  }
}
