// One star-field pass over the full catalogue: 9133 entries projected, the visible ones
// plotted into a 1024 x 768 marker overlay, last frame's pixels cleared first; and the same
// inside a system whose planet stands behind the camera (1) or across a third of the view,
// hiding the stars behind it (2).
#include <benchmark/benchmark.h>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "bench/synthetic_sky.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void BuildSky() {
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  bench_support::BuildSyntheticSky(kWidth, kHeight);
}

// The Sun's system entered, with one planet of radius 30 100 units ahead, or behind the camera.
void PutPlanet(bool ahead) {
  EnteredSystemStar = 0;
  SceneScale = 5;
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 1;
  PlanetCatalog.kind[121] = 1;
  PlanetCatalog.moonCount[121] = 0;
  const int planet = BodyObjects.Number(121);
  eng::MakeObjectSphere(planet, 60, 16, 16);
  const float d = ahead ? 100 : -100;
  eng::PositionObject(planet, d * eng::CameraLookX(0), d * eng::CameraLookY(0), d * eng::CameraLookZ(0));
}

void StarFieldPass(benchmark::State& state) {
  BuildSky();
  if (state.range(0)) PutPlanet(state.range(0) == 2);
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
BENCHMARK(StarFieldPass)->Arg(0)->Arg(1)->Arg(2)->ArgName("planet")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
