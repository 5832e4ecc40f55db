// The pilot controls of one flight step with the joystick read: a virtual stick steering with
// its throttle moving and its button held, Left, U and L held, the mouse steering and the
// fuel gate open. Budget: 0.02 ms CPU a step.
#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {

void SteeringWithTheJoystickRead(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::MakeObjectBox(ShipObject, 4, 2, 6);
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 1, 0);
  SDL_Joystick* stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!stick) {
    state.SkipWithError("no virtual joystick");
    return;
  }
  SpaceshipOptions.useJoystick = 1;
  SpaceshipOptions.fuelConsume = 1;
  JoystickDeadZone = 20;
  DetectJoystick();
  ShipFuel = 1e9;
  ShipStepFactor = 0.08;
  ShipMouseCamera = 1;
  ShipSize = 0.001f;
  Key.KeyStates[0x55] = Key.KeyStates[0x4C] = 0x80;  // U and L
  plat::test::MutableInput().diKeys[plat::dik::kLeft] = true;
  SDL_JoystickSetVirtualButton(stick, 0, 1);
  int16_t throttle = 0;
  for (auto _ : state) {
    SDL_JoystickSetVirtualAxis(stick, 0, 12000);
    SDL_JoystickSetVirtualAxis(stick, 2, throttle += 7);
    SteerShipByKeyboard();
    benchmark::DoNotOptimize(SteeringTargetX);
    benchmark::DoNotOptimize(ShipThrust);
  }
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  plat::Shutdown();
}
BENCHMARK(SteeringWithTheJoystickRead);

}  // namespace

BENCHMARK_MAIN();
