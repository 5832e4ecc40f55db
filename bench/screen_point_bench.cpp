// The occlusion test of labels and points, IsScreenPointClear, as every star label and far
// point of a frame asks it: 1000 screen points against an entered system of 20 bodies with
// three moons each, every body larger than the minimum and ahead of the camera.
#include <benchmark/benchmark.h>

#include "catalogue/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

void SetUpSystem() {
  constexpr int kStar = 42, kFirst = 132;
  EnteredSystemStar = kStar;
  StarCatalog.firstPlanet[kStar] = kFirst;
  StarCatalog.planetCount[kStar] = 20;
  StarApparentSize[kStar] = 30;
  StarScreenX[kStar] = StarScreenY[kStar] = 400;
  StarDistanceSq[kStar] = 1e6;
  StarOnScreen[kStar] = 1;
  for (int k = 0; k < 20; ++k) {
    int r = kFirst + k;
    PlanetCatalog.kind[r] = 4;
    PlanetCatalog.firstMoon[r] = 100 + 3 * k;
    PlanetCatalog.moonCount[r] = 3;
    PlanetScreenX[r] = 40 * k;
    PlanetScreenY[r] = 30 * k;
    PlanetApparentSize[r] = 12;
    PlanetDistanceSq[r] = 1000 + k;
    PlanetFacing[r] = 1;
    for (int j = 0; j < 3; ++j) {
      int m = 100 + 3 * k + j;
      MoonScreenX[m] = 40 * k + 8 * j;
      MoonScreenY[m] = 30 * k + 5;
      MoonApparentSize[m] = 4;
      MoonDistanceSq[m] = 900 + k;
      MoonFacing[m] = 1;
    }
  }
}

void ScreenPointsAgainstASystem(benchmark::State& state) {
  SetUpSystem();
  int hidden = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      bool clear = IsScreenPointClear(0, 1000 + i, 1e12f, (i * 37) % 1024, (i * 53) % 768);
      hidden += clear ? 0 : 1;
    }
    benchmark::DoNotOptimize(hidden);
  }
  state.counters["points"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(ScreenPointsAgainstASystem)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
