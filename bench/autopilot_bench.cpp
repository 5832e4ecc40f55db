// One automatic pilot step with camera 5 made, placed and deleted, the target off the centre
// and the ship closing in, so the steering, the times and the lever all run; and one inside
// the target with the ship still moving against it and the target's motion measured, so the
// rest's aim and lever run. Null renderer. Budget: 0.05 ms CPU a step.
#include <benchmark/benchmark.h>

#include "catalogue/state.h"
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

void AutopilotRestStep(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::MakeObjectBox(ShipObject, 4, 2, 6);
  SceneScale = SystemScale[0] = 1e6;
  ShipSceneFactor = 1;
  MainThrustFactor = RetroThrustFactor = 2;
  SpaceshipDefinition.MaxEnginePower = 1;
  SpaceshipDefinition.MaxReversePower = 0.85f;
  FrameTime = 100000;
  ShipStepFactor = 0.08;
  ShipForward = {0, 0, 1};
  ShipTargetIndex = AutopilotTarget = 3;
  ShipTarget.placedDay = 9000;
  for (auto _ : state) {
    // Inside the target, a little off its centre, closing at 10 km/s; the target moves too.
    ShipTarget.x = 0.02, ShipTarget.y = -0.01, ShipTarget.z = 10;
    ShipTarget.size = 30;
    ShipTarget.originDistance = ShipTarget.previousOriginDistance = 10;
    ShipTarget.surfaceDistance = -5;
    FrameTime += 250;
    LastPhysicsTime = double(FrameTime - 20);
    ShipTarget.place.x += 0.05;
    ShipTarget.placedDay += 0.25 / 86400;
    ShipVelocity = {0, 0, 0.0668};
    ShipSpeed = 10;
    ShipYawRate = ShipPitchRate = ShipRollRate = 0;
    AutopilotOn = AutopilotSettling = 1;
    StepAutopilot();
    benchmark::DoNotOptimize(ShipThrust);
    benchmark::DoNotOptimize(ShipYawRate);
  }
  plat::Shutdown();
}
BENCHMARK(AutopilotRestStep);

}  // namespace

BENCHMARK_MAIN();
