// The mesh shatter on a 64 x 64 sphere (8192 triangles): its preparation, and one step of the
// running explosion (every triangle spun, moved, shrunk and written back). Budget: 1.5 ms CPU a
// step. Then the destruction of a planet and a step of the remnants.
#include <benchmark/benchmark.h>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr int kSphere = 4000;

void PrepareSphereExplosion(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::Randomize(1);
  for (auto _ : state) {
    state.PauseTiming();
    ResetFlightState();
    for (auto& flag : MemblockInUse) flag = 0;
    if (eng::ObjectExists(kSphere)) eng::DeleteObject(kSphere);
    for (int n = 1; n < 256; ++n)
      if (eng::MemblockExists(n)) eng::DeleteMemblock(n);
    eng::MakeObjectSphere(kSphere, 100, 64, 64);
    state.ResumeTiming();
    benchmark::DoNotOptimize(PrepareMeshExplosion(kSphere, -1e9f));
  }
  plat::Shutdown();
}
BENCHMARK(PrepareSphereExplosion)->Unit(benchmark::kMillisecond);

void StepSphereExplosion(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::Randomize(1);
  ResetFlightState();
  eng::MakeObjectSphere(kSphere, 100, 64, 64);
  FrameTime = 1000;
  PrepareMeshExplosion(kSphere, -1e9f);
  StartMeshExplosion(kSphere, 100, 0, 0, 0);
  state.counters["triangles"] = double(ExplosionSlots[0].triangleCount);
  for (auto _ : state) {
    // Time stands still so that the explosion never ends while it is measured.
    benchmark::DoNotOptimize(UpdateMeshExplosions());
  }
  plat::Shutdown();
}
BENCHMARK(StepSphereExplosion)->Unit(benchmark::kMillisecond);


// One step of two remnants of the Sun's system (a planet's and a moon's, their objects made),
// as the ship frame runs it each flight step while they grow and fade. Budget: 0.1 ms CPU.
void StepBodyRemnants(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  ResetFlightState();
  EnteredSystemStar = 0;
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 11;
  PlanetCatalog.firstMoon[123] = 0;
  PlanetCatalog.moonCount[123] = 1;
  MoonCatalog.planetRow[0] = 123;
  PlanetStellarBodyOrdinal[126] = 5;
  MoonStellarBodyOrdinal[0] = 3;
  auto start = [] {
    PlanetDestroyed[126] = PlanetRemnantShown[126] = MoonDestroyed[0] = MoonRemnantShown[0] = 1;
    RemnantEffectActive = 1;
    for (int slot : {4, 6}) {
      RemnantProgress[slot] = 0;
      RemnantDone[slot] = 0;
      for (int o : {RemnantObjects.Number(100 + slot), RemnantObjects.Number(100 - slot)})
        if (!eng::ObjectExists(o)) eng::MakeObjectPlain(o, 1, 1);
      RemnantMade[slot] = 1;
    }
  };
  start();
  for (auto _ : state) {
    if (!PlanetRemnantShown[126] || !MoonRemnantShown[0]) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
    UpdateBodyRemnants();
  }
  plat::Shutdown();
}
BENCHMARK(StepBodyRemnants)->Unit(benchmark::kMicrosecond);

// A planet blown up: its 24 x 24 sphere made, shattered, dressed and set off.
void DestroyPlanet(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  eng::Randomize(1);
  for (auto _ : state) {
    state.PauseTiming();
    ResetFlightState();
    for (auto& flag : MemblockInUse) flag = 0;
    for (int n = 1; n < 256; ++n)
      if (eng::MemblockExists(n)) eng::DeleteMemblock(n);
    PlanetDestroyed[123] = 0;
    EnteredSystemStar = -1;  // no system update: the destruction alone
    DestroyTarget = 123;
    DestroyTargetKind = 1;
    eng::MakeObjectSphere(BodyObjects.Number(122), 100, 12, 12);
    state.ResumeTiming();
    DestroyBody(100);
  }
  plat::Shutdown();
}
BENCHMARK(DestroyPlanet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
