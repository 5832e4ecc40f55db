// One star-field pass over the full catalogue: 9133 entries projected, the visible ones
// plotted into a 1024 x 768 marker overlay, last frame's pixels cleared first.
#include <benchmark/benchmark.h>

#include "core/core.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "bench/synthetic_sky.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void BuildSky() {
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  bench_support::BuildSyntheticSky(kWidth, kHeight);
}

void StarFieldPass(benchmark::State& state) {
  BuildSky();
  int64_t plotted = 0;
  for (auto _ : state) {
    ClearPlottedPixels();
    NearestObject.distanceSq = 1e300;
    BrightestObject.magnitude = 99;
    UpdateStarField();
    plotted += MarkerPixels.count;
  }
  state.counters["pixels"] = benchmark::Counter(double(plotted), benchmark::Counter::kAvgIterations);
  plat::Shutdown();
}
BENCHMARK(StarFieldPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
