// The ship's readouts as every ship step and head-up display draw refresh them: the nearest
// object's readouts with the contact test, and the ship's target record. Budget: 0.005 ms CPU
// for the two together.
//   body: a planet of the entered system as both nearest object and target, the ship inside
//         it (the contact branch);
//   nebula: a nebula as both (the projections of the deep-sky branch);
//   other system: a moon of another star's system as target, a star as nearest object.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void Fixture() {
  plat::Init({plat::Renderer::Null});
  BuildMessageTexts();
  SceneScale = 4;
  EnteredSystemStar = 5;
  StarCatalog.firstPlanet[5] = 40;
  StarCatalog.planetCount[5] = 1;
  PlanetHostStar[40] = 5;
  PlanetHostStar[50] = 6;
  PlanetCatalog.kind[40] = PlanetCatalog.kind[50] = 1;
  BodyObjectRadius[40] = 60;
  PlanetPosX[40] = 30, PlanetPosY[40] = 40;
  MoonCatalog.planetRow[70] = 50;
  MoonObjectRadius[70] = 1;
  std::snprintf(PlanetCatalog.shortName[40], 60, "%s", "Body");
  std::snprintf(MoonCatalog.shortName[70], 60, "%s", "Moon");
  NebulaCatalog.z[3] = 80;
  ShipVelocity = {3, 4, 0};
  ShipSpeed = 7;
}

void Refresh(benchmark::State& state, int nearestKind, int nearest, int targetKind, int target) {
  Fixture();
  NearestObject.kind = nearestKind;
  NearestObject.index = nearest;
  ShipTargetKind = targetKind;
  ShipTargetIndex = target;
  for (auto _ : state) {
    UpdateShipTargetInfo();
    UpdateShipTargetData();
    benchmark::DoNotOptimize(ShipTarget);
    benchmark::DoNotOptimize(ShipSurfaceDistance);
  }
  plat::Shutdown();
}

void Body(benchmark::State& state) { Refresh(state, kTargetPlanet, 40, kTargetPlanet, 40); }
BENCHMARK(Body);
void Nebula(benchmark::State& state) { Refresh(state, kTargetNebula, 3, kTargetNebula, 3); }
BENCHMARK(Nebula);
void OtherSystem(benchmark::State& state) { Refresh(state, kTargetStar, 6, kTargetMoon, 70); }
BENCHMARK(OtherSystem);

}  // namespace

BENCHMARK_MAIN();
