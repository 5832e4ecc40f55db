// The star clusters on the built run folder, with the null renderer: the start-up load of the
// whole catalogue with its pictures, models and halo effects (goal 60 ms), and the per-frame
// pass over the 201 rows (goal 0.05 ms of CPU) from the Sun and from beside a globular cluster
// (its layers, full-resolution textures and halo spheres on).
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

bool SetUpClusters(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat0073.orv", "the star-cluster packs are not built")) return false;
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = 3.0f;
  TextureQualityMedium = 1;
  ObjectSteps[1] = 1;
  StartupPhase = 0;
  return true;
}

void BM_LoadClusters(benchmark::State& state) {
  if (!SetUpClusters(state)) return;
  for (auto _ : state) {
    // As at start-up: no halo effect loaded yet.
    state.PauseTiming();
    eng::DeleteEffect(ClusterHaloEffect);
    for (int n = 0; n < kClusterCount; ++n) eng::DeleteEffect(ClusterOwnHaloEffects.Number(n));
    state.ResumeTiming();
    LoadClusters();
  }
  plat::Shutdown();
}
BENCHMARK(BM_LoadClusters)->Unit(benchmark::kMillisecond);

// The camera at the Sun looking along +z, or three of its model radii from row 1 (a globular
// cluster) looking at it.
void DrawFrom(benchmark::State& state, double radii) {
  if (!SetUpClusters(state)) return;
  LoadClusters();
  HideAllClusters();
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, 0, 0, -1);
  ViewWidth = 1280;
  ViewHeight = 720;
  DataLabelMode = 1;
  if (radii > 0) {
    const int row = 1;
    const double radius = double(ClusterModelExtent[row]) * ClusterWork.sizeScale[row];
    const double dx = ClusterCatalog.x[row], dy = ClusterCatalog.y[row], dz = ClusterCatalog.z[row] - radii * radius;
    for (int n = 0; n < kClusterCount; ++n) {
      ClusterCatalog.x[n] -= dx;
      ClusterCatalog.y[n] -= dy;
      ClusterCatalog.z[n] -= dz;
    }
  }
  DrawClusters();  // the textures settle
  for (auto _ : state) {
    NearestObject.distanceSq = 1e300;
    LabelQueues.clusterNames.count = 0;
    DrawClusters();
  }
  plat::Shutdown();
}

void BM_DrawClustersFromTheSun(benchmark::State& state) { DrawFrom(state, 0); }
void BM_DrawClustersBesideAGlobular(benchmark::State& state) { DrawFrom(state, 3); }
BENCHMARK(BM_DrawClustersFromTheSun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawClustersBesideAGlobular)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
