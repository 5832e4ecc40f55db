// The navigation displays' system map and wire sphere of one frame, null renderer: the map of
// the Sun's system of the built run folder (ORVEX_RUN_DIR) with every orbit in reach, the map
// of a 20-planet, 60-moon fixture system, and the sphere without and with its labels.
// Budgets: the Sun's map 0.1 ms, the fixture's 0.15 ms, the sphere 0.02 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "bench/run_folder.h"

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "tests/support/suns_system.h"

namespace {

void Clear() { NavLineBatch.count = 0, NavPointBatch.count = 0; }

void Report(benchmark::State& state) {
  state.counters["segments"] = double(NavLineBatch.count / 2);
  state.counters["points"] = double(NavPointBatch.count);
}

void BM_SunsSystemMap(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (bench_support::EnterRunFolder(state, "dat0001/dat0015.orv", "no Solar System packs (set ORVEX_RUN_DIR to a built run folder)")) {
    testing_support::LoadSunsSystem(true);
    DayNumber = 9500;
    UpdatePlanetarySystem();
    // The camera at the Sun and a target 50 AU out: every curve within the reach of 100 AU.
    StarDistanceSq[0] = 0;
    ShipTarget.distance = 50;
    for (auto _ : state) {
      Clear();
      DrawSystemMap(1, 0, 0, 10);
      benchmark::DoNotOptimize(NavLineBatch.count);
    }
    Report(state);
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}
BENCHMARK(BM_SunsSystemMap)->Unit(benchmark::kMicrosecond);

void BM_TwentyPlanetSixtyMoonMap(benchmark::State& state) {
  constexpr int kStar = 7, kFirstPlanet = 200, kFirstMoon = 300;
  SceneScale = 1;
  MeanMotionFactor = 1;
  DegToRad = std::numbers::pi / 180;
  EnteredSystemStar = kStar;
  StarDistanceSq[kStar] = 0;
  ShipTarget.distance = 40;
  StarOutermostOrbit[kStar] = 60;
  const float up[3] = {0.3f, -0.8f, 0.52f};
  const float n = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
  for (int i = 0; i < 3; ++i) SystemFrameUp[kStar][i] = up[i] / n;
  SystemSpin[kStar] = {0.4f, 0.9f};
  StarCatalog.firstPlanet[kStar] = kFirstPlanet, StarCatalog.planetCount[kStar] = 20;
  for (int p = 0; p < 20; ++p) {
    const int r = kFirstPlanet + p;
    PlanetCatalog.period[r] = 20.0f + 150.0f * float(p);
    PlanetCatalog.orbitRadius[r] = 0.2f + 3.0f * float(p);
    PlanetCatalog.eccentricity[r] = 0.01f * float(p);
    PlanetCatalog.inclination[r] = 2.0f * float(p);
    PlanetCatalog.ascendingNode[r] = 11.0f * float(p);
    PlanetCatalog.perihelionArg[r] = 23.0f * float(p);
    PlanetCatalog.firstMoon[r] = kFirstMoon + 3 * p, PlanetCatalog.moonCount[r] = 3;
    PlanetPosX[r] = PlanetCatalog.orbitRadius[r];
    for (int j = 0; j < 3; ++j) {
      const int m = kFirstMoon + 3 * p + j;
      MoonCatalog.planetRow[m] = r;
      // Short periods stretched by their factors, and one longer orbit per planet.
      MoonCatalog.period[m] = j == 2 ? 40.0f + float(p) : 1.5f + float(j + p % 5);
      MoonOrbitSampleFactor[m] = 30;
      MoonCatalog.orbitRadius[m] = 0.001f * float(j + 1);
      MoonCatalog.eccentricity[m] = 0.05f;
      MoonCatalog.inclination[m] = 5;
    }
  }
  for (auto _ : state) {
    Clear();
    DrawSystemMap(1, 0, 0, 10);
    benchmark::DoNotOptimize(NavLineBatch.count);
  }
  Report(state);
}
BENCHMARK(BM_TwentyPlanetSixtyMoonMap)->Unit(benchmark::kMicrosecond);

// With labels: the navigator's view looking ahead, 43 texts drawn through the null renderer.
void BM_NavSphereGrid(benchmark::State& state) {
  const bool labels = state.range(0) != 0;
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(12, 10, 1);
  ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
  eng::SetCameraRange(0, 0.1f, 1000);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  HudLineHeight = 13;
  ShipCameraView = labels ? 1 : 0;
  ShipViewAlignment = 1;
  for (auto _ : state) {
    Clear();
    DrawNavSphereGrid(1, 0, 0, 10);
    plat::immediate::Clear();
    benchmark::DoNotOptimize(NavLineBatch.count);
  }
  Report(state);
  plat::Shutdown();
}
BENCHMARK(BM_NavSphereGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
