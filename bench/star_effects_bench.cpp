// The star effects' costs: one star-field pass over the synthetic sky with its bright stars'
// halos and glows, null renderer, 1024 x 768; the first Sync of 500 halos under their own
// colour effects (llvmpipe); the start-up mesh analysis at medium object quality; and one
// surface oscillation of a 64 x 64 star sphere.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "bench/effect_packs.h"
#include "bench/synthetic_sky.h"
#include "tests/support/star_packs.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

using bench_support::LoadEffects;
using bench_support::PackFolder;

void StarFieldPassWithHalos(benchmark::State& state) {
  PackFolder folder;
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  bench_support::BuildSyntheticSky(kWidth, kHeight);
  LoadEffects();
  StarFlaresOn = 1;
  ComplexFlaresOn = 1;
  FlareEffectsOff = 0;
  CameraFov = 55;
  // The pool fills while new halos come every second pass.
  for (int pass = 0; pass < 2000; ++pass) UpdateStarField();
  int64_t halos = 0;
  for (auto _ : state) {
    ClearPlottedPixels();
    NearestObject.distanceSq = 1e300;
    BrightestObject.magnitude = 99;
    UpdateStarField();
  }
  for (int slot = 0; slot < kHaloSlots; ++slot) halos += HaloSlotInUse[slot];
  state.counters["halos"] = double(halos);
  plat::Shutdown();
}
BENCHMARK(StarFieldPassWithHalos)->Unit(benchmark::kMicrosecond);

void FirstSyncWith500Halos(benchmark::State& state) {
  PackFolder folder;
  if (!plat::Init({plat::Renderer::GL, kWidth, kHeight, 32})) {
    state.SkipWithError("no GL context");
    return;
  }
  eng::SetSyncRate(0);
  LoadEffects();
  RealStarColours = 1;
  for (auto _ : state) {
    state.PauseTiming();
    ResetEffectPools();
    for (int slot = 0; slot < kHaloSlots; ++slot) {
      eng::DeleteObject(HaloObjects.Number(slot));
      eng::DeleteEffect(HaloEffects.Number(slot));
    }
    for (int i = 0; i < kHaloSlots; ++i) {
      StarHaloSlot[i] = -1;
      StarPointIntensity[i] = 1;
      ItemCursor = i;
      ProjectedX = 20 + (i % 25) * 40;
      ProjectedY = 20 + (i / 25) * 36;
      AssignStarHalo();
    }
    state.ResumeTiming();
    eng::Sync();
  }
  plat::Shutdown();
}
BENCHMARK(FirstSyncWith500Halos)->Unit(benchmark::kMillisecond)->Iterations(5);

void MeshAnalysis(benchmark::State& state) {
  PackFolder folder;
  plat::Init({plat::Renderer::Null});
  std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
  BuildSphereObject(SphereMasterObject, 100, 64, 64);
  for (auto _ : state) AnalyseBodyMeshes();
  plat::Shutdown();
}
BENCHMARK(MeshAnalysis)->Unit(benchmark::kMillisecond)->Iterations(5);

void OscillateStarSphere(benchmark::State& state) {
  PackFolder folder;
  plat::Init({plat::Renderer::Null});
  std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
  BuildSphereObject(SphereMasterObject, 100, 64, 64);
  AnalyseBodyMeshes();
  eng::InstanceObject(1, SphereMasterObject);
  for (auto _ : state) OscillateStarMesh(1, 1.0f, 1.1f);
  plat::Shutdown();
}
BENCHMARK(OscillateStarSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
