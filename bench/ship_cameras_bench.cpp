// The ship cameras' per-frame and per-step work: a free-camera frame about the ship with a
// move, a turn and a wheel step (the whole catalogue shifted in metres), and the view
// commands with the cinematic camera, idle and with a hull camera's key held. Budget: 0.05 ms
// CPU each.
#include <benchmark/benchmark.h>

#include "bench/navigation_world.h"
#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void SetUpShip() {
  SetUpNavigationWorld();
  BuildMessageTexts();
  eng::MakeObjectBox(ShipObject, 4, 2, 6);
  ShipSize = 6;
  ShipViewSpan = 30;
  SceneScale = 1e6;
  ViewHeight = 720;
  SpaceshipModeActive = 1;
  FrameTime = 1000000;
}

void FreeShipCameraFrame(benchmark::State& state) {
  SetUpShip();
  ShipFreeView = 1;
  ShipCameraView = 6;
  ShipPosition = {0, 0, 30};
  ShipCameraDistance = 30;
  CameraOffsetDistance = 0.01;
  MenuBarShown = 0;
  AutoFovOn = 1;
  for (auto _ : state) {
    FrameTime += 17;
    CommandRequest(40137) = 1;  // forward
    MouseMovement = {3, -2};
    WheelGoal += 120;
    StepShipFreeCamera();
    if (CameraFov <= 5) CameraFov = 55;
    ShipPosition = {0, 0, 30};
    benchmark::DoNotOptimize(StarCatalog.z[kStarCount - 1]);
  }
  plat::Shutdown();
}
BENCHMARK(FreeShipCameraFrame);

void ViewCommands(benchmark::State& state, int heldKey) {
  SetUpShip();
  ShipCameraView = 3;
  ShipCameraAttached = 1;
  CinematicCameraOn = 1;
  ArrivalDistance = 1;
  OrbitDistance = 5;
  eng::Randomize(3);
  if (heldKey) Key.KeyStates[heldKey] = 0x80;
  for (auto _ : state) {
    FrameTime += 17;
    // The period never ends here: the view stays and only the drift and the easing run.
    LastInputTime = FrameTime;
    HandleShipViewCommands();
    StepCinematicCamera();
    benchmark::DoNotOptimize(OrbitDistance);
  }
  plat::Shutdown();
}
void ViewCommandsWithTheCinematicCamera(benchmark::State& state) { ViewCommands(state, 0); }
void ViewCommandsWithAHullCameraKeyHeld(benchmark::State& state) { ViewCommands(state, '4'); }
BENCHMARK(ViewCommandsWithTheCinematicCamera);
BENCHMARK(ViewCommandsWithAHullCameraKeyHeld);

}  // namespace

BENCHMARK_MAIN();
