// One frame of the Sun's system on the built run folder's packs (ORVEX_RUN_DIR) with every
// object loaded (medium quality, asteroids on), null renderer: UpdateSolarSystem as the
// current-system task runs it, the free camera beside the Earth and orbiting the Earth.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "bench/run_folder.h"
#include "platform/engine/engine.h"
#include "tests/support/suns_system.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

bool LoadTheSunsSystem(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat0015.orv", "no Solar System packs (set ORVEX_RUN_DIR to a built run folder)")) return false;
  testing_support::LoadSunsSystem(true);
  DayNumber = 9500;
  UpdatePlanetarySystem();  // the entry pass and the orbit planes, once
  return true;
}

void SolarSystemFrame(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (LoadTheSunsSystem(state)) {
    if (state.range(0) == 1) {
      SelectedObject.kind = kTargetPlanet;
      SelectedObject.planetOrdinal = 3;
      SelectedObject.index = ArrivedTarget = BodyObjects.Number(kEarthRow);
      CameraMode = 2;
      OrbitDistance = 300;
    }
    for (auto _ : state) {
      DayNumber += 0.01;
      UpdatePlanetarySystem();
    }
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}

}  // namespace

BENCHMARK(SolarSystemFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
