// The ship's trails of one navigation frame: the system trail and the body trail each record a
// point and queue their 498 segments again. Budget: both within the navigation lines' 0.1 ms.
#include <benchmark/benchmark.h>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "stars/stars.h"

namespace {

void DrawBothTrails(benchmark::State& state) {
  EnteredSystemStar = 0;
  SceneScale = 1;
  FrameTime = 1000;
  ShipNextStepTime = 0;
  StarCatalog.x[0] = 3, StarCatalog.y[0] = 0, StarCatalog.z[0] = 4;
  StarDistanceSq[0] = 25;
  MoonPosX[2] = 1, MoonPosY[2] = 1, MoonPosZ[2] = 1;
  ResetShipTrails(TrailReset::kShipLoaded);
  for (int i = 0; i < kTrailPoints; ++i) {
    SystemTrail[i] = {float(i), 0, 0};
    BodyTrail[i] = {float(i), 1, 0, 2, 5};
  }
  NearestObject.kind = 5, NearestObject.index = 2;
  for (auto _ : state) {
    NavLineBatch.count = 0;
    DrawShipTrail(0.01f, 1, 0, 0, 0, false);
    DrawBodyTrail(0.01f, 1, 0, 0, 0);
    benchmark::DoNotOptimize(NavLineBatch.count);
  }
  state.counters["segments"] = double(NavLineBatch.count / 2);
}
BENCHMARK(DrawBothTrails)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
