// The spaceship frame's gate with the services of every flight step on a turning ship that
// asteroid hits keep shaking: the frame count and the step gate, the rotation damping with
// the thrusters' fuel, and the shake of ship object 550000. Budget: 0.01 ms CPU a frame.
#include <benchmark/benchmark.h>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

void ShakingTurningShip(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::MakeObjectBox(ShipObject, 4, 2, 6);
  eng::Randomize(1);
  for (float& m : SpaceshipDefinition.AuxThrustPercent) m = 1;
  SpaceshipOptions.fuelConsume = 1;
  SpaceshipOptions.realisticGyroscopic = 1;
  ShipFuel = 1e9;
  ShipStepScale = 5;
  FrameTime = 1000000;
  ShipNextStepTime = double(FrameTime);
  for (auto _ : state) {
    FrameTime += 17;
    // The pilot keeps turning the ship and the rocks keep hitting it.
    ShipRollRate = 2;
    ShipPitchRate = -1.5f;
    ShipYawRate = 0.7f;
    ShipShaking = 1;
    LastShipHitTime = FrameTime;
    RunSpaceshipFrame();
    DampShipRotation();
    ShakeShip(0.006f);
    for (int g = 0; g < PlanShipEngines; ++g) PreviousGyroThrust[g] = GyroThrust[g];
    benchmark::DoNotOptimize(ShipFuel);
  }
  plat::Shutdown();
}
BENCHMARK(ShakingTurningShip);

}  // namespace

BENCHMARK_MAIN();
