// Start-up cost of the planet and moon catalogues: LoadPlanets's catalogue steps (the two
// packs read, corrected and completed, and the derived body and system tables) on the built
// run folder's packs (ORVEX_RUN_DIR), null renderer, no frame pacing; and the derived passes
// alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "bench/run_folder.h"
#include "platform/engine/engine.h"

namespace {

bool StartInRunFolder(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat00933.orv", "no planet packs (set ORVEX_RUN_DIR to a built run folder)")) return false;
  CreateEngineRegisters();
  StartupPhase = 0;  // no boot-log lines between the runs
  LoadStartupData();
  return true;
}

void LoadPlanetsRealPacks(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (StartInRunFolder(state))
    for (auto _ : state) LoadPlanets();
  std::filesystem::current_path(home);
}

void DerivedPasses(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (StartInRunFolder(state)) {
    LoadPlanets();
    for (auto _ : state) {
      DeriveBodyRows();
      DeriveMoonRows();
      WriteFixedBodyData();
      BuildSystemStructure();
      SetMoonParticleSettings();
      FindEclipsingBinaries();
      ComputeBodyPhotometry();
      SetSolarBodyFlags();
      ResetBodyIntegrity();
    }
  }
  std::filesystem::current_path(home);
}

}  // namespace

BENCHMARK(LoadPlanetsRealPacks)->Unit(benchmark::kMillisecond);
BENCHMARK(DerivedPasses)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
