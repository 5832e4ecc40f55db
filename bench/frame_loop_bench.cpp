// Cost of one frame-loop pass with nothing loaded (null renderer, no pacing).
#include <benchmark/benchmark.h>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"

static void FramePassNothingLoaded(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  int64_t now = 0;
  plat::hooks::clock = [&] { return now; };
  for (auto _ : state) {
    now += 3;  // every throttled task is due
    RunFramePass();
  }
  plat::hooks::clock = nullptr;
}
BENCHMARK(FramePassNothingLoaded);

BENCHMARK_MAIN();
