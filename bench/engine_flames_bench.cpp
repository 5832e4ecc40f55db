// The ship's per-step decorations and the heat haze's per-frame update, on the built run
// folder's packs.
//   FlamesAndLights: 6 main, 6 retro and 36 thruster flames at full control with 6 position
//     lights, one ship step (null renderer). Budget 0.02 ms CPU.
//   FlamesAndLightsAdvanced: the same with the advanced flame shader and lighting, each glow and
//     light picked against a 2000-triangle hull. Goal 0.2 ms CPU.
//   HeatHazeUpdate: UpdateHeatHaze with the star and exhaust hazes loaded and none in view, so
//     camera 1 does not render (null renderer). Budget 0.005 ms CPU.
//   HeatHazeRender: UpdateHeatHaze with the star haze in view at 1280 x 720 on the offscreen GL
//     renderer (llvmpipe under the tests' environment): camera 1's render. A figure, no budget.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/run_folder.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void MakeShip(bool advanced) {
  eng::MakeObjectSphere(ShipObject, 10, 32, 32);  // 2048 triangles
  eng::PositionObject(ShipObject, 0, 0, 60);
  ShipPosition = {0, 0, 60};
  ShipSize = ShipSizeX = ShipSizeY = 10;
  SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  d.MainEngineCount = d.RetroEngineCount = 6;
  d.MaxEnginePower = 10;
  d.MaxReversePower = 5;
  for (int i = 0; i < PlanShipEngines; ++i) {
    d.AuxEngineCount[i] = 6;
    d.MainFlameSize[i] = d.RetroFlameSize[i] = 1;
    d.MainFlamePosition[i] = {0.5f * float(i) - 1.5f, 0, -5};
    d.RetroFlamePosition[i] = {0.5f * float(i) - 1.5f, 0, 5};
    d.LightSize[i] = 0.3f;
    d.LightPosition[i] = {0, float(i) - 3, 0};
    for (int g = 0; g < PlanShipEngines; ++g) {
      d.AuxKept[g][i] = 0.4f;
      d.AuxValueA[g][i] = 1;
      d.AuxValueC[g][i] = i % 2 ? 3.0f : -3.0f;
      GyroThrust[g] = 0.7f;
    }
  }
  d.PositionLightCount = 6;
  SpaceshipOptions.advancedFlameShader = SpaceshipOptions.advancedLighting = advanced ? 1 : 0;
  SpaceshipOptions.flashingNavigationLights = 1;
  ShipStepFactor = 1;
  ShipThrust = 10;
  CameraNearRange = 1;
  CameraFarRange = 100000;
  for (int m : {3, 4, 5}) eng::MakeMatrix4(m);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  LoadEngineFlames();
  BuildPositionLights();
}

void Step(benchmark::State& state, bool advanced) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat60080.orv", "no built flame pack")) return;
  MakeShip(advanced);
  for (auto _ : state) {
    ShipThrust = -ShipThrust;  // main and retro take turns
    AnimateEngineFlames();
    AnimatePositionLights();
    benchmark::ClobberMemory();
  }
  plat::Shutdown();
}

void FlamesAndLights(benchmark::State& state) { Step(state, false); }
BENCHMARK(FlamesAndLights);

void FlamesAndLightsAdvanced(benchmark::State& state) { Step(state, true); }
BENCHMARK(FlamesAndLightsAdvanced);

void LoadHazes() {
  eng::MakeObjectSphere(SphereMasterObject, 2, 24, 24);
  HeatHazeOn = 1;
  ShipHeatHaze = 1;
  EnteredSystemStar = 0;
  StarCatalog.radius[0] = 1;
  BodyScale = 1;
  StarDistanceSq[0] = 1e12;
  LoadHeatHaze(StarHeatHazeObjects.Number(0), 0, 0);
  LoadHeatHaze(550001 + 4, 1, 0);
}

void HeatHazeUpdate(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat60108.orv", "no built heat-haze pack")) return;
  LoadHazes();
  for (int o : {75000, 75001, 550005}) eng::PositionObject(o, 0, 0, -50);  // behind the camera
  for (auto _ : state) {
    UpdateHeatHaze(0.01f);
    benchmark::ClobberMemory();
  }
  plat::Shutdown();
}
BENCHMARK(HeatHazeUpdate);

void HeatHazeRender(benchmark::State& state) {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  if (!run || !std::filesystem::exists(std::filesystem::path(run) / "dat0001/dat60108.orv")) {
    state.SkipWithError("no built heat-haze pack");
    return;
  }
  std::filesystem::current_path(run);
  if (!plat::Init({plat::Renderer::GL, 1280, 720, 32})) {
    state.SkipWithError("no GL renderer");
    return;
  }
  eng::SetSyncRate(0);
  // A scene for camera 1 to draw: a few hundred lit spheres.
  for (int i = 0; i < 300; ++i) {
    eng::MakeObjectSphere(1000 + i, 1, 16, 16);
    eng::PositionObject(1000 + i, float(i % 20) - 10, float(i / 20) - 7, 30);
  }
  LoadHazes();
  for (int o : {75000, 75001}) eng::PositionObject(o, 0, 0, 20);
  StarDistanceSq[0] = 1;
  for (auto _ : state) UpdateHeatHaze(0.01f);
  plat::Shutdown();
}
BENCHMARK(HeatHazeRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
