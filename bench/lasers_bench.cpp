// One step of the lasers as the ship update runs it while they fire: six beams placed and
// stretched, the ship view projected and the hit test over the Sun's system (11 planet rows, 22
// moons), 50 asteroids and 200 fragments, the last fragment on the beam so that every line and
// the whole cover test run. Budget 0.05 ms CPU.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "media/lib/ship_media.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kFirstRow = 121, kRows = 11, kMoonsEach = 2;

void SetUpSunsSystem() {
  EnteredSystemStar = 0;
  StarCatalog.firstPlanet[0] = kFirstRow;
  StarCatalog.planetCount[0] = kRows;
  StarCatalog.x[0] = 50, StarCatalog.z[0] = -400;
  StarApparentSize[0] = 30;
  int moon = 0, slot = 0;
  for (int b = kFirstRow; b < kFirstRow + kRows; ++b) {
    // Off the beam, ahead and behind, big enough to cover.
    PlanetCatalog.kind[b] = 6;
    PlanetPosX[b] = 20 + b, PlanetPosY[b] = 3, PlanetPosZ[b] = b % 2 ? 200.0 : -200.0;
    PlanetDistanceSq[b] = PlanetPosX[b] * PlanetPosX[b] + 9 + 40000;
    BodyObjectRadius[b] = 2;
    PlanetApparentSize[b] = 12;
    PlanetStellarBodyOrdinal[b] = slot++;
    PlanetCatalog.firstMoon[b] = moon;
    PlanetCatalog.moonCount[b] = kMoonsEach;
    for (int m = moon; m < moon + kMoonsEach; ++m) {
      MoonCatalog.kind[m] = 1;
      MoonPosX[m] = PlanetPosX[b] + 3, MoonPosY[m] = 3, MoonPosZ[m] = PlanetPosZ[b];
      MoonDistanceSq[m] = PlanetDistanceSq[b];
      MoonObjectRadius[m] = 0.5f;
      MoonApparentSize[m] = 5;
      MoonStellarBodyOrdinal[m] = slot++;
    }
    moon += kMoonsEach;
  }
}

void SetUpRocks() {
  AsteroidsGameActive = 1;
  AsteroidCount = 50;
  FragmentCount = 200;
  for (int i = 0; i < 50; ++i) {
    AsteroidRecord& a = AsteroidTable[i];
    a.x = 30 + i, a.y = -5, a.z = 100;
    a.health = 100, a.radius = 1, a.screenSize = 4;
    a.broken = a.split = i % 2;
  }
  for (int j = 0; j < 200; ++j) {
    FragmentRecord& f = FragmentTable[j];
    f.parent = j / 4;
    f.x = -30 - j * 0.5, f.y = 5, f.z = 100;
    f.health = 1e9f, f.radius = 0.5f, f.screenSize = 2;
  }
  FragmentTable[199].x = 0, FragmentTable[199].y = 0;
}

void FireSixLasers(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  ResetFlightState();
  eng::MakeObjectBox(ShipObject, 1, 1, 1);
  ViewCentreX = eng::ScreenWidth() / 2;
  ViewCentreY = eng::ScreenHeight() / 2;
  ShipForward = {0, 0, 1};
  ShipPosition = {0, 0, 0.5};
  ShipSize = 1;
  ShipStepFactor = 1;
  SpaceshipDefinition.LaserCount = 6;
  SpaceshipDefinition.LaserPower = 1;
  const std::string effect = media::LaserBeamEffectText();
  for (int i = 0; i < 6; ++i) {
    SpaceshipDefinition.LaserSize[i] = 1;
    SpaceshipDefinition.LaserPosition[i] = {0.1f, 0.2f * float(i), 1};
    eng::MakeObjectBox(ShipLaserObjects.Number(i), 0.1f, 0.1f, 1);
    eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(effect.data()), effect.size(), ShipLaserEffects.Number(i));
  }
  SetUpSunsSystem();
  SetUpRocks();
  LasersFiring = 1;
  LaserBeamLength = 10;
  int64_t t = 1000;
  for (auto _ : state) {
    FrameTime = t += 16;
    UpdateLasers();
  }
  if (DestroyTargetKind != 21 || DestroyTarget != 199) state.SkipWithError("the last fragment was not the target");
  StarCatalog.planetCount[0] = 0;
  plat::Shutdown();
}
BENCHMARK(FireSixLasers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
