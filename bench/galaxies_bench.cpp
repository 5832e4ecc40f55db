// The six near galaxies on the built run folder, with the null renderer: the start-up load of
// the catalogue with its pictures, models, halo effects and side view (goal 50 ms), and the
// per-frame pass (goal 0.02 ms of CPU) from the Sun, inside the Milky Way's disc, and near M31
// with its layers and sharp picture on.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/run_folder.h"
#include "catalogue/state.h"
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

bool SetUpGalaxies(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat00688.orv", "the galaxy packs are not built")) return false;
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = 3.0f;
  TextureQualityMedium = 1;
  StartupPhase = 0;
  return true;
}

void BM_LoadGalaxies(benchmark::State& state) {
  if (!SetUpGalaxies(state)) return;
  for (auto _ : state) LoadGalaxies();
  plat::Shutdown();
}
BENCHMARK(BM_LoadGalaxies)->Unit(benchmark::kMillisecond);

// The camera at the Sun looking along +z, or two of M31's radii from it looking at it.
void UpdateFrom(benchmark::State& state, double radii) {
  if (!SetUpGalaxies(state)) return;
  LoadGalaxies();
  HideAllGalaxies();
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, 0, 0, -1);  // the negated look vector
  ViewWidth = 1280;
  ViewHeight = 720;
  DataLabelMode = 1;
  StarDistanceSq[0] = 0;
  if (radii > 0) {
    const double radius = double(GalaxyModelExtent[0]) * GalaxyWork.sizeScale[0];
    const double dx = GalaxyCatalog.x[0], dy = GalaxyCatalog.y[0], dz = GalaxyCatalog.z[0] - radii * radius;
    for (int g = 0; g < kGalaxyCount; ++g) {
      GalaxyCatalog.x[g] -= dx;
      GalaxyCatalog.y[g] -= dy;
      GalaxyCatalog.z[g] -= dz;
    }
    StarDistanceSq[0] = dx * dx + dy * dy + dz * dz;
  }
  UpdateGalaxies();  // the textures settle
  for (auto _ : state) {
    NearestObject.distanceSq = 1e300;
    LabelQueues.galaxyNames.count = 0;
    UpdateGalaxies();
  }
  plat::Shutdown();
}

void BM_UpdateGalaxiesFromTheSun(benchmark::State& state) { UpdateFrom(state, 0); }
void BM_UpdateGalaxiesNearM31(benchmark::State& state) { UpdateFrom(state, 2); }
BENCHMARK(BM_UpdateGalaxiesFromTheSun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateGalaxiesNearM31)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
