// The nebulae on the built run folder, with the null renderer: the start-up load of the whole
// catalogue with its pictures, models and halo effects (goal 40 ms), and the per-frame pass
// (goal 0.03 ms of CPU) seen from the Sun and from beside the Orion Nebula; inside the Orion
// Nebula's core with its fog, the pass with the immersion, shading, slice spread, shader
// matrices and fog (goal 0.04 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/run_folder.h"
#include "core/core.h"
#include "core/services/default_settings.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

bool SetUpNebulae(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat00723.orv", "the nebula packs are not built")) return false;
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = 3.0f;
  TextureQualityMedium = 1;
  ObjectSteps[2] = 1;
  StartupPhase = 0;
  return true;
}

void BM_LoadNebulae(benchmark::State& state) {
  if (!SetUpNebulae(state)) return;
  for (auto _ : state) {
    // As at start-up: no halo effect loaded yet.
    state.PauseTiming();
    for (int n = 0; n < kNebulaCount; ++n) eng::DeleteEffect(NebulaHaloEffects.Number(n));
    state.ResumeTiming();
    LoadNebulae();
  }
  plat::Shutdown();
}
BENCHMARK(BM_LoadNebulae)->Unit(benchmark::kMillisecond);

// The camera at the Sun looking along +z, or that many radii from the Orion Nebula's centre
// looking at it (its sharp picture and depth-of-field effects in use).
void DrawFrom(benchmark::State& state, double orionRadii) {
  if (!SetUpNebulae(state)) return;
  LoadNebulae();
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, 0, 0, -1);
  ViewWidth = 1280;
  ViewHeight = 720;
  DataLabelMode = 1;
  NebulaFogOn = 1;
  if (orionRadii > 0) {
    const double radius = double(NebulaModelExtent[0]) * NebulaWork.sizeScale[0];
    const double dx = NebulaCatalog.x[0], dy = NebulaCatalog.y[0], dz = NebulaCatalog.z[0] - orionRadii * radius;
    for (int n = 0; n < kNebulaCount; ++n) {
      NebulaCatalog.x[n] -= dx;
      NebulaCatalog.y[n] -= dy;
      NebulaCatalog.z[n] -= dz;
    }
  }
  DrawNebulae();  // the pictures and effects settle
  for (auto _ : state) {
    NearestObject.distanceSq = 1e300;
    LabelQueues.nebulaNames.count = 0;
    DrawNebulae();
  }
  plat::Shutdown();
}

void BM_DrawNebulaeFromTheSun(benchmark::State& state) { DrawFrom(state, 0); }
void BM_DrawNebulaeBesideOrion(benchmark::State& state) { DrawFrom(state, 1.5); }
// Half a radius in: the core holds the camera, the fog is shown (and its picture loaded
// before the timing starts).
void BM_DrawNebulaeInOrionsCore(benchmark::State& state) { DrawFrom(state, 0.5); }
BENCHMARK(BM_DrawNebulaeFromTheSun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawNebulaeBesideOrion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawNebulaeInOrionsCore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
