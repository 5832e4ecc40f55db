// The level of detail of the ship's limbs, as every ship step runs it: a 64-limb model with a
// cockpit limb and two translucent limbs. Budget: 0.005 ms CPU a call.
//   steady: the ship's size on screen unchanged, no limb changes state (every step but a few);
//   swing: the size alternates between 10 and 400 pixels, so half the limbs hide or show.
// And the load of the built Scout (null renderer, no budget: it runs once a start of the
// mode): the first start of a run, with its images and effects, and a later one reusing them.
#include <benchmark/benchmark.h>

#include "bench/run_folder.h"

#include "core/services/resource_plan.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/mesh.h"
#include "platform/engine/objects.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

void MakeShip() {
  plat::Init({plat::Renderer::Null});
  eng::MakeObjectBox(ShipObject, 1, 1, 1);
  eng::MakeObjectBox(ShipLimbMoveObject, 0.1f, 0.1f, 0.1f);
  eng::MakeMeshFromObject(ShipLimbMoveObject, ShipLimbMoveObject);
  for (int k = 1; k <= PlanShipLimbs; ++k) eng::AddLimb(ShipObject, k, ShipLimbMoveObject);
  SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  d.LimbCount = PlanShipLimbs;
  d.GhostedLimbs[0] = 2;
  d.GhostedLimbs[1] = 64;
  ShipViewLimb = OriginalCockpitLimb = 10;
  ShipSize = 10;
  for (int k = 1; k <= PlanShipLimbs; ++k) {
    LimbSize[k] = 0.01f * float(k);
    LimbShown[k] = 1;
  }
}

void SteadyShip(benchmark::State& state) {
  MakeShip();
  ShipApparentSize = 200;
  for (auto _ : state) {
    UpdateShipLimbDetail();
    benchmark::DoNotOptimize(LimbShown);
  }
  plat::Shutdown();
}
BENCHMARK(SteadyShip);

void SwingingShip(benchmark::State& state) {
  MakeShip();
  bool near = false;
  for (auto _ : state) {
    near = !near;
    ShipApparentSize = near ? 400.0f : 10.0f;
    UpdateShipLimbDetail();
    benchmark::DoNotOptimize(LimbShown);
  }
  plat::Shutdown();
}
BENCHMARK(SwingingShip);

void LoadScout(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat13058.orv", "the media build has not written the ship")) return;
  const bool first = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    for (int object = ShipObject; object < ShipObject + 500; ++object) eng::DeleteObject(object);
    if (first) {
      for (int image = ShipLimbLightImages.Lowest(); image <= ShipMoreImages.Highest(); ++image) eng::DeleteImage(image);
      for (int effect = ShipMaterialEffects.Lowest(); effect <= ShipLaserEffects.Highest(); ++effect)
        eng::DeleteEffect(effect);
    }
    state.ResumeTiming();
    LoadSpaceship();
  }
  plat::Shutdown();
}
BENCHMARK(LoadScout)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
