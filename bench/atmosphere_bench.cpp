// One frame's atmosphere updates of the Sun's seven bodies with air (Venus to Neptune) on the
// built run folder's packs (ORVEX_RUN_DIR), null renderer, moon shadows on: the true-size
// updates the Solar System's pass makes, and the enlarged ones. Goal: 0.03 ms CPU a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/run_folder.h"
#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

bool StartWithAtmospheres(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat60025.orv",
                                     "no atmosphere packs (set ORVEX_RUN_DIR to a built run folder)"))
    return false;
  CreateEngineRegisters();
  ReadSettingsFile(kSettingsPath);
  StartupPhase = 0;
  AtmosphereShaderOn = 1;
  SoftShaderShadowsOn = 1;
  LoadStartupData();
  InitOrbitalElements();
  LoadPlanets();
  LoadSolarSystem();
  for (int r = 122; r <= 128; ++r)
    if (!PlanetEffectLoaded[r]) {
      if (r <= 124)
        LoadInnerPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
      else
        LoadPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
    }
  return true;
}

void AtmosphereFrame(benchmark::State& state) {
  const std::filesystem::path home = std::filesystem::current_path();
  const bool enlarged = state.range(0) != 0;
  if (StartWithAtmospheres(state))
    for (auto _ : state)
      for (int r = 122; r <= 128; ++r) {
        const int n = PlanetStellarBodyOrdinal[r];
        if (r <= 124) {
          if (enlarged)
            UpdateInnerPlanetAtmosphereScaled(r, n, 250);
          else
            UpdateInnerPlanetAtmosphere(r, n);
        } else if (enlarged) {
          UpdatePlanetAtmosphereScaled(r, n, 250);
        } else {
          UpdatePlanetAtmosphere(n, r);
        }
      }
  plat::Shutdown();
  std::filesystem::current_path(home);
}

}  // namespace

BENCHMARK(AtmosphereFrame)->ArgName("enlarged")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
