// One frame of the comet's update and of Gliese 436 b's smoke (20 sprites) on the built run
// folder's packs, null renderer. Budget: both together at most 0.02 ms of CPU a frame.
#include <benchmark/benchmark.h>

#include "bench/run_folder.h"
#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "tests/support/suns_system.h"

namespace {

void CometAndSmokeFrame(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat00686.orv", "no built smoke pack")) return;
  testing_support::LoadSunsSystem(true);  // "meob": 20 sprites
  // The comet inside half a scene scale, its stream on.
  PlanetPosX[130] = 0.3 * SceneScale, PlanetPosY[130] = 0, PlanetPosZ[130] = 0.1 * SceneScale;
  PlanetDistanceSq[130] = 1e10;
  ItemCursor = EnteredSystemStar = PlanetHostStar[110] = 6450;
  SceneScale = 100000;
  BodyScale = BodyScaleAt(SceneScale);
  SolvePlanetOrbit(110);
  LoadSmokeCloud();
  for (auto _ : state) {
    UpdateSpecialObjects();
    UpdateSmokeCloud();
    benchmark::DoNotOptimize(SmokePuffCount);
  }
  plat::Shutdown();
}

}  // namespace

BENCHMARK(CometAndSmokeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
