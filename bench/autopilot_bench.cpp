// One automatic pilot step with camera 5 made, placed and deleted, the target off the centre
// and the ship closing in, so the steering, the times and the lever all run. Null renderer.
// Budget: 0.05 ms CPU a step.
#include <benchmark/benchmark.h>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void AutopilotStep(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::MakeObjectBox(ShipObject, 4, 2, 6);
  SceneScale = 1;
  FrameTime = 100000;
  ShipStepFactor = 0.08;
  ShipForward = {0, 0, 1};
  ShipVelocity = {0, 0, 100};
  ShipSpeed = 100;
  AutopilotOn = 1;
  ShipTargetIndex = AutopilotTarget = 3;
  for (auto _ : state) {
    // The target 30 pixels or so off the centre, nearer each step.
    ShipTarget.x = 0.4, ShipTarget.y = -0.3, ShipTarget.z = 10;
    ShipTarget.size = 0.1f;
    ShipTarget.previousOriginDistance = 10.1;
    ShipTarget.originDistance = 10;
    ShipTarget.surfaceDistance = 9.95;
    ShipYawRate = ShipPitchRate = ShipRollRate = 0;
    AutopilotOn = 1;
    ++FrameTime;
    StepAutopilot();
    benchmark::DoNotOptimize(ShipThrust);
    benchmark::DoNotOptimize(ShipYawRate);
  }
  plat::Shutdown();
}
BENCHMARK(AutopilotStep);

}  // namespace

BENCHMARK_MAIN();
