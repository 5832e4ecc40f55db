// The navigation displays of one frame over the Sun's system of the built run folder
// (ORVEX_RUN_DIR), null renderer: the whole driver with a star as the target (the 9133 star
// points, the target's constellation figure and label, the boundaries, the marks and the ship
// trail twice), and the close-range map with the Earth as the target and the nearest body.
// Budget: 0.1 ms for the driver, 0.02 ms for the close-range map.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "bench/run_folder.h"

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "tests/support/suns_system.h"

namespace {

constexpr const char* kPack = "dat0001/dat0015.orv";
constexpr const char* kMissing = "no Solar System packs (set ORVEX_RUN_DIR to a built run folder)";

void ShipInTheSunsSystem() {
  testing_support::LoadSunsSystem(false);
  Direct3DDevice = eng::GetDirect3DDevice();
  MainCameraRecord = plat::Camera(0);
  CreateScreenFont(12, 10, 0);
  ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  GaugeFade = 0.4f;
  ShipCameraView = 1;
  HudPanelsStale[1] = 0;
  FrameTime = 1000;
  ShipNextStepTime = 0;  // the trails record and draw every pass
  const float main[3] = {0, -0.5f, 3}, small[3] = {0.8f, -0.5f, 3};
  for (int i = 0; i < 3; ++i) OverlayAnchorA[i] = main[i], OverlayAnchorB[i] = small[i];
  ResetShipTrails(TrailReset::kShipLoaded);
}

void BM_NavigationLines(benchmark::State& state) {
  const std::filesystem::path home = std::filesystem::current_path();
  if (bench_support::EnterRunFolder(state, kPack, kMissing)) {
    ShipInTheSunsSystem();
    // The brightest star of the catalogue after the Sun as the target and the nearest object.
    int target = 1;
    for (int s = 1; s < kStarCount; ++s)
      if (StarCatalog.brightness[s] != 0 && StarCatalog.constellation[s][0] != 0) {
        target = s;
        break;
      }
    ShipTargetKind = 0, ShipTargetIndex = target;
    ShipTarget.x = StarCatalog.x[target], ShipTarget.y = StarCatalog.y[target], ShipTarget.z = StarCatalog.z[target];
    ShipTarget.distance = StarCatalog.distance[target];
    NearestObject.kind = 0, NearestObject.index = target;
    for (auto _ : state) {
      DrawNavigationLines();
      plat::immediate::Clear();
    }
    // One more pass without the camera keeps the batches to be counted.
    MainCameraRecord = nullptr;
    DrawNavigationLines();
    state.counters["segments"] = double(NavLineBatch.count / 2);
    state.counters["points"] = double(NavPointBatch.count);
    NavLineBatch.count = NavPointBatch.count = 0;
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}
BENCHMARK(BM_NavigationLines)->Unit(benchmark::kMicrosecond);

void BM_ProximityMap(benchmark::State& state) {
  const std::filesystem::path home = std::filesystem::current_path();
  if (bench_support::EnterRunFolder(state, kPack, kMissing)) {
    ShipInTheSunsSystem();
    int earth = StarCatalog.firstPlanet[0];
    for (int r = StarCatalog.firstPlanet[0]; r < StarCatalog.firstPlanet[0] + StarCatalog.planetCount[0]; ++r)
      if (std::strncmp(PlanetCatalog.name[r], "Earth", 5) == 0) earth = r;
    ShipTargetKind = 1, ShipTargetIndex = earth;
    NearestObject.kind = 1, NearestObject.index = earth;
    NearestObjectOriginDistance = 0.0005 * SceneScale;
    for (auto _ : state) {
      NavLineBatch.count = NavPointBatch.count = 0;
      DrawProximityMap(1);
      plat::immediate::Clear();
    }
    state.counters["segments"] = double(NavLineBatch.count / 2);
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}
BENCHMARK(BM_ProximityMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
