// One frame of the comet's update and of Gliese 436 b's smoke (20 sprites) on the built run
// folder's packs, null renderer, with the particle step of the comet's stream falling along its
// axis. Budget: all together at most 0.02 ms of CPU a frame.
#include <benchmark/benchmark.h>

#include "bench/run_folder.h"
#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/particles.h"
#include "stars/state.h"
#include "tests/support/suns_system.h"

namespace {

void CometAndSmokeFrame(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat00686.orv", "no built smoke pack")) return;
  testing_support::LoadSunsSystem(true);  // "meob": 20 sprites
  ItemCursor = EnteredSystemStar = PlanetHostStar[110] = 6450;
  SceneScale = 100000;
  // The comet near the camera at its activity near perihelion (17: particles living 5 frames,
  // 9 born a frame), the Sun off to one side.
  PlanetPosX[130] = 0.1 * SceneScale, PlanetPosY[130] = 0, PlanetPosZ[130] = 0.1 * SceneScale;
  StarCatalog.x[0] = PlanetPosX[130] - OrbitScale * 10 / 17, StarCatalog.y[0] = StarCatalog.z[0] = 0;
  PlanetDistanceSq[130] = 1e10;
  BodyScale = BodyScaleAt(SceneScale);
  SolvePlanetOrbit(110);
  LoadSmokeCloud();
  for (auto _ : state) {
    UpdateSpecialObjects();
    UpdateSmokeCloud();
    plat::SimulateParticles();
    benchmark::DoNotOptimize(SmokePuffCount);
  }
  state.counters["stream particles"] = double(plat::Emitter(CometTailEmitter)->particles.size());
  plat::Shutdown();
}

}  // namespace

BENCHMARK(CometAndSmokeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
