// One frame of the Sun's system on the built run folder's packs (ORVEX_RUN_DIR) with every
// object loaded (medium quality, asteroids on), null renderer: UpdateSolarSystem as the
// current-system task runs it, the free camera beside the Earth and orbiting the Earth.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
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


// The per-body pass of that frame alone, every body and moon as a point of light into a
// marker surface of the view's size, and the visibility pass after it: 0.05 ms a frame each.
void SolarSystemBodyPass(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (LoadTheSunsSystem(state)) {
    UpdatePlanetarySystem();
    static std::vector<uint32_t> surface;
    surface.assign(size_t(ViewWidth) * ViewHeight, 0);
    MarkerSurface.pixels = reinterpret_cast<uint8_t*>(surface.data());
    MarkerSurface.pitch = ViewWidth * 4, MarkerSurface.bytesPerPixel = 4;
    MarkerSurface.view.width = ViewWidth, MarkerSurface.view.height = ViewHeight;
    for (auto _ : state) {
      MarkerPixels.count = 0;
      LabelQueues = {};
      BrightestObject = {};
      if (state.range(0) == 0) {
        PassSystemBodies(0);
      } else {
        ItemCursor = 0;
        UpdateBodyVisibility();
      }
    }
    MarkerSurface.pixels = nullptr;
    MarkerSurface.bytesPerPixel = 0;
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}

}  // namespace

BENCHMARK(SolarSystemFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// 0: the points of light, 1: the visibility pass.
BENCHMARK(SolarSystemBodyPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
