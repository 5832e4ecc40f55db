// The bloom pass's hiding and restoring, as every frame runs it: camera 8 set up, the far
// glows, halos, glow pool, the entered system's billboards and the close star's objects
// hidden through the list and shown again, on the Null renderer (the lone render itself is
// the frame benchmark's). Budget: 0.05 ms CPU.
//   Saturn's system: the Sun's eleven rows with their billboards, 400 far glows of which half
//                    are shown, 300 halos, 150 glow slots of three sprites;
//   outside every system: the same pools, no system.
#include <benchmark/benchmark.h>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

void Fixture(bool entered) {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  CreateEngineRegisters();
  BloomOn = 1;
  LoadBloomEffects();
  BloomLoaded = 1;  // the packs are not there: the slots stay empty, the pass still runs
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 11;
  for (int r = 121; r < 132; ++r) {
    PlanetCatalog.moonCount[r] = r == 126 ? 8 : 1;
    for (int k = 0; k <= PlanetCatalog.moonCount[r]; ++k) eng::MakeObjectPlain(FarBodyObject(r, k), 1, 1);
  }
  for (int i = 0; i < 400; ++i) {
    eng::MakeObjectPlain(PlanetGlowObject(i, 1 + i % 3), 1, 1);
    if (i % 2) eng::HideObject(PlanetGlowObject(i, 1 + i % 3));
  }
  for (int slot = 0; slot < 300; ++slot) eng::MakeObjectPlain(HaloObjects.Number(slot), 1, 1);
  for (int slot = 0; slot < 150; ++slot)
    for (int level = 1; level <= 3; ++level) eng::MakeObjectPlain(GlowPoolObject(slot, level), 1, 1);
  for (int n : {int(StarShellObjects.Number(0)), FlareElementObject(0, 0), MarkerGlowObject(0), int(FlarePlaneObject)})
    eng::MakeObjectPlain(n, 1, 1);
  EnteredSystemStar = entered ? 0 : -1;
}

void Run(benchmark::State& state, bool entered) {
  Fixture(entered);
  for (auto _ : state) ResizeBloomEffects();
  RemoveBloomEffects();
  plat::Shutdown();
}

void BM_SaturnsSystem(benchmark::State& state) { Run(state, true); }
void BM_OutsideEverySystem(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_SaturnsSystem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutsideEverySystem)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
