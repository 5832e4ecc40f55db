// The cockpit parts hidden for the ship view and the speed effects decided, as the bloom pass
// runs them every frame. Budget: 0.01 ms CPU for the two together.
//   scientist entering: the scientific officer's seat on a small screen, the ship inside an
//                       atmosphere shell at near-light speed (every branch that shows);
//   pilot at rest: the pilot's seat, no flames (the hiding branch with the heat haze).
#include <benchmark/benchmark.h>

#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void Fixture() {
  plat::Init({plat::Renderer::Null});
  eng::MakeObjectBox(ShipObject, 1, 1, 1);
  for (int i = 0; i <= 21; ++i) eng::MakeObjectBox(ShipGaugeObjects.Number(i), 1, 1, 1);
  for (int i = 0; i <= 6; ++i) eng::MakeObjectBox(ShipSpeedObjects.Number(i), 1, 1, 1);
  SceneScale = 149597870.691;
  EnteredSystemStar = 0;
  SpaceshipOptions.speedOfLightEffect = SpaceshipOptions.atmosphericEffect = 1;
  ShipHeatHaze = 1;
  NearestObject.kind = kTargetPlanet;
  NearestObject.index = 123;
  PlanetCatalog.kind[123] = 1;
  BodyObjectRadius[123] = 10;
  AtmosphereShellRadius[123] = 10.3f;
}

void Run(benchmark::State& state, int view, double speed, double altitude) {
  Fixture();
  ShipCameraView = view;
  ShipSpeed = speed;
  ShipSurfaceDistance = altitude;
  CockpitGaugeInset = 0.05f;
  ViewWidth = 1024;
  for (auto _ : state) {
    HideCockpitParts();
    UpdateShipSpeedEffects();
    benchmark::DoNotOptimize(AtmosphericEntryStrength);
  }
  plat::Shutdown();
}

void BM_ScientistEntering(benchmark::State& state) { Run(state, 2, 150000, 0.1); }
void BM_PilotAtRest(benchmark::State& state) { Run(state, 0, 0, 50); }

}  // namespace

BENCHMARK(BM_ScientistEntering)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PilotAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
