// Start-up cost of the planetary systems on the built run folder's packs (ORVEX_RUN_DIR):
// LoadPlanets and LoadSolarSystem at medium object and texture quality with the asteroids
// on, null renderer, no frame pacing, so that the figure is the loaders' own work (model and
// image decoding, object set-up) without the loading boxes' frames; and the belt alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "bench/run_folder.h"
#include "platform/engine/engine.h"

namespace {

bool StartInRunFolder(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat0015.orv", "no Solar System packs (set ORVEX_RUN_DIR to a built run folder)")) return false;
  CreateEngineRegisters();
  ReadSettingsFile(kSettingsPath);
  AsteroidsOn = 1;
  StartupPhase = 0;  // no boot-log lines between the runs
  LoadStartupData();
  InitOrbitalElements();
  return true;
}

void PlanetsAndSolarSystem(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (StartInRunFolder(state))
    for (auto _ : state) {
      LoadPlanets();
      LoadSolarSystem();
    }
  std::filesystem::current_path(home);
}

void AsteroidBelt(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (StartInRunFolder(state))
    for (auto _ : state) LoadAsteroids();
  std::filesystem::current_path(home);
}

}  // namespace

BENCHMARK(PlanetsAndSolarSystem)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AsteroidBelt)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
