// The cockpit gauges placed beside the ship for an outside view, with no renderer: the per-frame
// work of the head-up display in the outside views.
#include <benchmark/benchmark.h>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void PlaceGaugesForAnOutsideView(benchmark::State& state) {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  eng::MakeObjectBox(ShipObject, 1, 1, 1);
  for (int i = 0; i <= 21; ++i) eng::MakeObjectBox(ShipGaugeObjects.Number(i), 0.5f, 0.1f, 0.05f);
  ShipCameraView = 4;
  SpaceshipDefinition.CameraPlace[4] = {0.5f, 1, -3};
  NearestObject.kind = 1;
  NearestObject.index = 126;
  ShipYawRate = 30;
  ShipThrust = -0.3;
  for (auto _ : state) PlaceCockpitGauges();
  plat::Shutdown();
}
BENCHMARK(PlaceGaugesForAnOutsideView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
