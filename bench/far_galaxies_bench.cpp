// The far galaxies of the built run folder, with the null renderer and a 1280 x 720 marker
// overlay: the pass 20000 light years from the Sun, every one of the 16569 points projected
// and those in view plotted (goal 0.3 ms of CPU), looking up out of the ecliptic and along it.
#include <benchmark/benchmark.h>

#include <numbers>

#include "bench/run_folder.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "stars/state.h"

namespace {

void DrawLooking(benchmark::State& state, float pitch, float yaw) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat00687.orv", "the far-galaxy pack is not built")) return;
  CreateEngineRegisters();
  DegToRad = std::numbers::pi / 180;
  StartupPhase = 0;
  LoadFarGalaxies();
  ViewWidth = 1280;
  ViewHeight = 720;
  plat::CreateImage(1, ViewWidth, ViewHeight, 1);
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, pitch, yaw, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, -eng::CameraLookX(0), -eng::CameraLookY(0), -eng::CameraLookZ(0));
  SceneScale = 1;
  StarDistanceSq[0] = (20000.0 * 63240) * (20000.0 * 63240);
  StarPointThreshold = 1;
  LockMarkerSurface();
  int plotted = 0;
  for (auto _ : state) {
    MarkerPixels.count = 0;
    DrawFarGalaxies();
    plotted = MarkerPixels.count;
    state.PauseTiming();
    ClearPlottedPixels();
    state.ResumeTiming();
  }
  state.counters["plotted"] = plotted;
  plat::Shutdown();
}

void BM_DrawFarGalaxiesLookingUp(benchmark::State& state) { DrawLooking(state, -60, 30); }
void BM_DrawFarGalaxiesLookingAhead(benchmark::State& state) { DrawLooking(state, 0, 0); }
BENCHMARK(BM_DrawFarGalaxiesLookingUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFarGalaxiesLookingAhead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
