// The camera step's cost: the floating origin over the whole catalogue and the deep sky, and
// one free-camera frame flying forward (null renderer).
#include <benchmark/benchmark.h>

#include "bench/navigation_world.h"

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

void SetUpWorld() { SetUpNavigationWorld(); }

}  // namespace

static void RebaseOriginWholeCatalogue(benchmark::State& state) {
  SetUpWorld();
  CameraStepStart = {};
  for (auto _ : state) {
    CameraStep = {1e-3, 2e-3, -1e-3};
    RebaseOrigin();
    benchmark::DoNotOptimize(StarCatalog.x[kStarCount - 1]);
  }
  plat::Shutdown();
}
BENCHMARK(RebaseOriginWholeCatalogue);

static void FreeCameraFrameFlyingForward(benchmark::State& state) {
  SetUpWorld();
  CameraMode = 0;
  plat::test::MutableInput().diKeys[plat::dik::kUp] = true;
  CameraYawGoal = 30;
  for (auto _ : state) {
    FrameTime += 16;
    LastMoveTime = FrameTime - 16;
    CameraOffsetDistance = 100;
    UpdateCamera();
  }
  plat::Shutdown();
}
BENCHMARK(FreeCameraFrameFlyingForward);

// The orbital camera arrived at its target and orbiting it under the Left key.
static void OrbitalFrame(benchmark::State& state, TargetState target) {
  SetUpWorld();
  StarCatalog.firstPlanet[40] = 300;
  StarCatalog.planetCount[40] = 1;
  PlanetCatalog.kind[300] = 15;
  PlanetCatalog.radius[300] = 1;
  CameraMode = 2;
  SelectedObject = target;
  ArrivedTarget = target.index;
  TravelActive = 0;
  OrbitDistance = OrbitDistanceGoal = 1e3;
  OrbitElevation = OrbitElevationGoal = 180;
  plat::test::MutableInput().diKeys[plat::dik::kLeft] = true;
  for (auto _ : state) {
    FrameTime += 16;
    UpdateCamera();
  }
  plat::Shutdown();
}
BENCHMARK_CAPTURE(OrbitalFrame, StarForm, TargetState{40, kTargetStar, 0, 0, 0});
BENCHMARK_CAPTURE(OrbitalFrame, PlanetForm, TargetState{100000 + 40 + 300, kTargetPlanet, 40, 1, 0});

BENCHMARK_MAIN();
