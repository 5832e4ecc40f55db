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

BENCHMARK_MAIN();
