// One spaceship frame in the Sun's system with its ship step: the flight step turning the ship,
// the update pulling it by the Sun and thirty planets with their moons under thrust, the
// orbit camera turning about it and the whole catalogue shifted past it. Budget: 0.1 ms CPU.
#include <benchmark/benchmark.h>

#include "bench/navigation_world.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void SpaceshipFrameInTheSunsSystem(benchmark::State& state) {
  SetUpNavigationWorld();
  eng::MakeObjectBox(ShipObject, 4, 2, 6);
  SystemScale[0] = 149597870.691;
  EnteredSystemStar = 0;
  StarCatalog.firstPlanet[0] = 100;
  StarCatalog.planetCount[0] = 30;
  for (int r = 100; r < 130; ++r) {
    PlanetCatalog.kind[r] = 3;
    PlanetCatalog.mass[r] = 1;
    PlanetPosX[r] = r * 10.0;
    PlanetCatalog.firstMoon[r] = r - 100;
    PlanetCatalog.moonCount[r] = 1;
    MoonCatalog.mass[r - 100] = 0.01f;
    MoonPosY[r - 100] = r;
  }
  for (float& m : SpaceshipDefinition.AuxThrustPercent) m = 1;
  SpaceshipOptions.gravity = 1;
  ShipSize = 6;
  ShipViewSpan = 30;
  MainThrustFactor = 1;
  ShipThrust = 1;
  ShipForward = {0, 0, 1};
  OrbitDistance = 12;
  ShipStepScale = 5;
  FrameTime = 1000000;
  ShipNextStepTime = LastPhysicsTime = LastDriftTime = double(FrameTime);
  for (auto _ : state) {
    FrameTime += 17;
    SteeringTargetX = 3;
    CommandRequest(40131) = 1;  // the camera moves left about the ship
    RunSpaceshipFrame();
    benchmark::DoNotOptimize(StarCatalog.x[kStarCount - 1]);
  }
  plat::Shutdown();
}
BENCHMARK(SpaceshipFrameInTheSunsSystem);

}  // namespace

BENCHMARK_MAIN();
