// One step of the asteroids game with 50 rocks and 200 fragments, every one an object, as the
// ship frame runs it each flight step: in the Sun's system (11 planet rows, 20 moons), budget
// 0.1 ms CPU; in a system of 20 planets and 60 moons, budget 0.3 ms CPU.
//   BuildStage: a stage of 50 rocks built from the run folder's packs around the Earth and
//     removed again (the loading box's wait is part of it). A figure, no budget.
#include <benchmark/benchmark.h>

#include "bench/run_folder.h"

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void SetUpSystem(int star, int firstPlanet, int planets, int moonsEach) {
  EnteredSystemStar = star;
  SystemScale[star] = 20;
  StarCatalog.firstPlanet[star] = firstPlanet;
  StarCatalog.planetCount[star] = planets;
  StarCatalog.colourClass[star] = 2;
  int moon = 0;
  for (int b = firstPlanet; b < firstPlanet + planets; ++b) {
    PlanetCatalog.kind[b] = 6;
    PlanetCatalog.mass[b] = 1;
    PlanetPosX[b] = b * 3.0, PlanetPosY[b] = 1, PlanetPosZ[b] = -b * 2.0;
    PlanetCatalog.firstMoon[b] = moon;
    PlanetCatalog.moonCount[b] = moonsEach;
    for (int m = moon; m < moon + moonsEach; ++m) {
      MoonCatalog.mass[m] = 0.01f;
      MoonPosX[m] = PlanetPosX[b] + 0.1 * (m - moon + 1), MoonPosY[m] = 1, MoonPosZ[m] = PlanetPosZ[b];
    }
    moon += moonsEach;
  }
}

void StepGame(benchmark::State& state, int star, int firstPlanet, int planets, int moonsEach) {
  plat::Init({plat::Renderer::Null});
  ResetFlightState();
  SetUpSystem(star, firstPlanet, planets, moonsEach);
  AsteroidCount = 50;
  FragmentCount = 200;
  ShipSceneFactor = 1;
  BodyScale = 0.5;
  BodyMeshFactor = 2;
  eng::MakeObjectSphere(9000, 1, 6, 6);
  for (int i = 0; i < 50; ++i) {
    AsteroidRecord& a = AsteroidTable[i];
    a.x = 5 + i, a.y = 2, a.z = -3 - i;
    a.vx = 0.01, a.health = 100, a.radius = 0.2f;
    a.scaleX = a.scaleY = a.scaleZ = 100;
    a.split = i % 2;
    eng::InstanceObject(AsteroidObjects.Number(i), 9000);
  }
  for (int j = 0; j < 200; ++j) {
    FragmentRecord& f = FragmentTable[j];
    f.parent = j / 4;
    f.x = 5 + j * 0.25, f.y = 2, f.z = -3;
    f.health = 25, f.radius = 0.1f;
    eng::InstanceObject(AsteroidFragmentObjects.Number(j), 9000);
  }
  int64_t t = 1000;
  for (auto _ : state) {
    FrameTime = t += 16;
    UpdateAsteroidsGame();
  }
  StarCatalog.planetCount[star] = 0;
  plat::Shutdown();
}

void StepGameInTheSunsSystem(benchmark::State& state) { StepGame(state, 0, 121, 11, 2); }
BENCHMARK(StepGameInTheSunsSystem)->Unit(benchmark::kMillisecond);

void StepGameInALargeSystem(benchmark::State& state) { StepGame(state, 5, 200, 20, 3); }
BENCHMARK(StepGameInALargeSystem)->Unit(benchmark::kMillisecond);

void BuildStage(benchmark::State& state) {
  if (!bench_support::EnterRunFolder(state, "dat0001/dat60115.orv", "no built asteroids game pack")) return;
  ResetFlightState();
  EnteredSystemStar = -1;
  SceneScale = 50000;
  BodyScale = 0.5;
  BodyMeshFactor = 2;
  LargestSizePercent = 100;
  PlanetPosX[123] = 100, PlanetPosY[123] = 200, PlanetPosZ[123] = 300;
  BodyObjectRadius[123] = 4;
  PlanetCatalog.kind[123] = 6;
  for (auto _ : state) {
    InitialAsteroidCount = 50;
    AsteroidStage = 0;
    StartAsteroidsGame(123, 1);
    RemoveAsteroidsGame();
  }
  plat::Shutdown();
}
BENCHMARK(BuildStage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
