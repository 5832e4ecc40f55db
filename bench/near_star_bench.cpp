// The near star's costs on the built run folder's packs (ORVEX_RUN_DIR): LoadStarTextures at
// low texture quality and from the loose folders of the high quality; and one star-field pass
// over the synthetic sky with the Sun within its object range, its sphere placed, turned and
// sized in the pass, 1024 x 768, null renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "bench/synthetic_sky.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

bool EnterRunFolder(benchmark::State& state) {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  if (!run || !std::filesystem::exists(std::filesystem::path(run) / "dat0001/dat009.orv")) {
    state.SkipWithError("no star picture packs (set ORVEX_RUN_DIR to a built run folder)");
    return false;
  }
  std::filesystem::current_path(run);
  return true;
}

void LoadTextures(benchmark::State& state, const char* quality) {
  std::filesystem::path home = std::filesystem::current_path();
  if (EnterRunFolder(state)) {
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    StartupPhase = 0;
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "%s\n", quality);
    for (auto _ : state) {
      TextureQualityLow = TextureQualityMedium = TextureQualityHigh = 0;
      LoadStarTextures();
    }
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}
void LoadStarTexturesFromPacks(benchmark::State& state) { LoadTextures(state, "lotx"); }
void LoadStarTexturesFromFolders(benchmark::State& state) { LoadTextures(state, "hitx"); }

// The synthetic sky with the Sun 0.03 AU straight ahead: its system is entered in the first
// pass, every later pass places, turns and sizes its sphere.
void StarFieldPassWithTheSun(benchmark::State& state) {
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  bench_support::BuildSyntheticSky(kWidth, kHeight);
  BodyScale = kStartBodyScale;
  BuildSphereObject(SphereMasterObject, 100, 32, 32);
  SphereUnitScale = 100.0 / eng::ObjectSize(SphereMasterObject);
  StarColumns& c = StarCatalog;
  const double yaw = 40 * std::numbers::pi / 180, pitch = 10 * std::numbers::pi / 180;
  c.x[0] = 0.03 * std::sin(yaw) * std::cos(pitch);
  c.y[0] = -0.03 * std::sin(pitch);
  c.z[0] = 0.03 * std::cos(yaw) * std::cos(pitch);
  c.radius[0] = 1;
  c.oblateness[0] = 99;
  c.rotationPeriod[0] = 25;
  c.planetCount[0] = 0;
  StarNeighbourRangeSq[0] = 1e6;
  StarObjectRadius[0] = float(100 * 109.12271881103516 * BodyScaleAt(SystemScaleOfRadius(1)));
  UpdateStarField();
  if (EnteredSystemStar != 0) state.SkipWithError("the Sun's system was not entered");
  int64_t plotted = 0;
  for (auto _ : state) {
    ClearPlottedPixels();
    NearestObject.distanceSq = 1e300;
    BrightestObject.magnitude = 99;
    UpdateStarField();
    plotted += MarkerPixels.count;
  }
  state.counters["pixels"] = benchmark::Counter(double(plotted), benchmark::Counter::kAvgIterations);
  plat::Shutdown();
}

}  // namespace

BENCHMARK(LoadStarTexturesFromPacks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LoadStarTexturesFromFolders)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StarFieldPassWithTheSun)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
