// The body maps and objects on the built run folder's packs (ORVEX_RUN_DIR), null renderer:
// every surface map of the Sun's bodies, shells and moons at medium texture quality (the full
// map where the quality has one, else the low one, as the Solar System's loader picks them),
// and one body rebuilt as its own 64 x 64 sphere.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "bench/run_folder.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

bool StartInRunFolder(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat17121.orv", "no body maps (set ORVEX_RUN_DIR to a built run folder with stellarium-data)")) return false;
  CreateEngineRegisters();
  ReadSettingsFile(kSettingsPath);
  StartupPhase = 0;  // no boot-log lines, and maps are replaced as at run time
  AtmosphereShaderOn = ReliefShaderOn = 0;
  TextureQualityMedium = 1;
  LoadStartupData();
  InitOrbitalElements();
  LoadPlanets();
  LoadSolarSystem();
  return true;
}

void SolarSystemMapsMedium(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (StartInRunFolder(state)) {
    RowRange rows = StarRows(0);
    auto map = [](int object, int row, int role, bool full) {
      if (full)
        LoadBodySurfaceMap(object, row, role);
      else
        LoadBodySurfaceMapLow(object, row, role);
    };
    for (auto _ : state)
      for (int r = rows.first; r < rows.end; ++r) {
        int kind = PlanetCatalog.kind[r];
        if (kind >= kFirstShelledKind && kind <= kLastShelledKind)
          map(AtmosphereShellObjects.Number(r), r, kRolePlanetLayer, MediumMapsAvailable.shell[r]);
        map(BodyObjects.Number(r), r, kRolePlanet, MediumMapsAvailable.body[r]);
        RowRange moons = MoonRowsOf(r);
        for (int m = moons.first; m < moons.end; ++m) map(MoonObjects.Number(m), m, kRoleMoon, MediumMapsAvailable.moon[m]);
      }
  }
  std::filesystem::current_path(home);
}

void OneOwnSphere(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (StartInRunFolder(state))
    for (auto _ : state) SetupBodyObject(BodyObjects.Number(kEarthRow), kEarthRow, kRolePlanet, BodyObjectRadius[kEarthRow]);
  std::filesystem::current_path(home);
}

}  // namespace

BENCHMARK(SolarSystemMapsMedium)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OneOwnSphere)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
