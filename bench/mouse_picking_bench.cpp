// One pass of mouse picking in the Sun's system over the full catalogue: the whole-scene
// update, the hover pass and the pick boxes of the 9133 stars and of the Sun's planets, the
// pointer resting on a planet.
#include <benchmark/benchmark.h>

#include "bench/synthetic_sky.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void BuildSunsSystem() {
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  eng::SetDisplayMode(kWidth, kHeight, 32);
  Direct3DDevice = eng::GetDirect3DDevice();
  bench_support::BuildSyntheticSky(kWidth, kHeight);
  EnteredSystemStar = 0;
  SceneScale = 100;
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 9;
  eng::MakeObjectBox(StarObjects.Number(0), 1, 1, 1);
  // The nine planets across the view, a thousand units ahead.
  for (int k = 0; k < 9; ++k) {
    int row = 121 + k;
    PlanetCatalog.kind[row] = 15 + k;
    PlanetCatalog.moonCount[row] = 0;
    testing_support::PointAtPixel(100 + 90 * k, 300 + 20 * k, 1000, PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]);
  }
  PickingActive = 1;
  ObjectPickRadius = 10;
  PointPickRadius = 2;
}

void PickingPass(benchmark::State& state) {
  BuildSunsSystem();
  int64_t lines = 0;
  for (auto _ : state) {
    plat::immediate::Clear();
    ClearPlottedPixels();
    NearestObject.distanceSq = 1e300;
    UpdateSceneFrame();
    DrawPickBoxes(460, 380);
    benchmark::DoNotOptimize(HoverPickableObjects(460, 380));
    lines += int64_t(plat::immediate::Draws().size());
  }
  state.counters["lines"] = benchmark::Counter(double(lines), benchmark::Counter::kAvgIterations);
  plat::Shutdown();
}
BENCHMARK(PickingPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
