// The mesh shatter on a 64 x 64 sphere (8192 triangles): its preparation, and one step of the
// running explosion (every triangle spun, moved, shrunk and written back). Budget: 1.5 ms CPU a
// step.
#include <benchmark/benchmark.h>

#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "platform/engine/engine.h"

namespace {

constexpr int kSphere = 4000;

void PrepareSphereExplosion(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::Randomize(1);
  for (auto _ : state) {
    state.PauseTiming();
    ResetFlightState();
    for (auto& flag : MemblockInUse) flag = 0;
    if (eng::ObjectExists(kSphere)) eng::DeleteObject(kSphere);
    for (int n = 1; n < 256; ++n)
      if (eng::MemblockExists(n)) eng::DeleteMemblock(n);
    eng::MakeObjectSphere(kSphere, 100, 64, 64);
    state.ResumeTiming();
    benchmark::DoNotOptimize(PrepareMeshExplosion(kSphere, -1e9f));
  }
  plat::Shutdown();
}
BENCHMARK(PrepareSphereExplosion)->Unit(benchmark::kMillisecond);

void StepSphereExplosion(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::Randomize(1);
  ResetFlightState();
  eng::MakeObjectSphere(kSphere, 100, 64, 64);
  FrameTime = 1000;
  PrepareMeshExplosion(kSphere, -1e9f);
  StartMeshExplosion(kSphere, 100, 0, 0, 0);
  state.counters["triangles"] = double(ExplosionSlots[0].triangleCount);
  for (auto _ : state) {
    // Time stands still so that the explosion never ends while it is measured.
    benchmark::DoNotOptimize(UpdateMeshExplosions());
  }
  plat::Shutdown();
}
BENCHMARK(StepSphereExplosion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
