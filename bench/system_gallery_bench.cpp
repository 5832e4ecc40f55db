// One frame of the System gallery on the built run folder's packs (ORVEX_RUN_DIR), null
// renderer: UpdateSystemGallery for the Sun's system with every object loaded (free camera, and
// the orbital camera holding Jupiter), and for alpha Centauri (the host of row 680: A, B, Proxima and its
// planets, their objects built), within 0.05 ms of CPU a frame each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/run_folder.h"
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "tests/support/suns_system.h"

namespace {

// A planet row of alpha Centauri's system: its host is the star.
constexpr int kAlphaCentauriRow = 680;

bool LoadTheSunsSystem(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat0015.orv", "no Solar System packs (set ORVEX_RUN_DIR to a built run folder)"))
    return false;
  testing_support::LoadSunsSystem(true);
  DayNumber = 9500;
  UpdatePlanetarySystem();  // the entry pass and the orbit planes, once
  return true;
}

void SolarSystemGallery(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (LoadTheSunsSystem(state)) {
    SystemGalleryOn = 1;
    SetSolarPlanetCount();
    if (state.range(0) == 1) {
      SelectedObject = {BodyObjects.Number(125), kTargetPlanet, 0, 5, 0};
      ArrivedTarget = SelectedObject.index;
      CameraMode = 2;
      OrbitDistance = 300 * BodyObjectRadius[125];
    }
    for (auto _ : state) {
      DayNumber += 0.01;
      NearestObject.distanceSq = 1e300;
      UpdateSystemGallery();
    }
    SystemGalleryOn = 0;
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}

void AlphaCentauriGallery(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (LoadTheSunsSystem(state)) {
    const int s = PlanetHostStar[kAlphaCentauriRow];
    LeaveStarSystem();
    ItemCursor = EnteredSystemStar = s;
    StarCatalog.x[s] = StarCatalog.y[s] = StarCatalog.z[s] = 0;
    EnterStarSystem();
    const RowRange rows = StarRows(s);
    for (int r = rows.first; r < rows.end; ++r)
      if (!eng::ObjectExists(BodyObjects.Number(s + r))) BuildSystemRow(s, r);
    UpdatePlanetarySystem();
    SystemGalleryOn = 1;
    DataLabelMode = 1;
    if (!HasStellarBodies[s]) state.SkipWithError("alpha Centauri has no stellar bodies in this catalogue");
    if (state.range(0) == 1) {
      // The camera holds the chart's second row, kept out of the other bodies every frame.
      const int r = rows.first + 1;
      SelectedObject = {BodyObjects.Number(s + r), kTargetPlanet, s, r - rows.first + 1, 0};
      ArrivedTarget = SelectedObject.index;
      CameraMode = 2;
      OrbitDistance = 300 * BodyObjectRadius[r];
    }
    for (auto _ : state) {
      DayNumber += 0.01;
      NearestObject.distanceSq = 1e300;
      LabelQueues = {};
      UpdateSystemGallery();
    }
    SystemGalleryOn = 0;
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}

}  // namespace

BENCHMARK(SolarSystemGallery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(AlphaCentauriGallery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
