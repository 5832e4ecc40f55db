// The asteroids game's collision tests of one flight step with 50 asteroids and 200 fragments
// (half of them loose) in the Sun's system (11 planet rows, 2 moons each), none touching:
// budget 0.2 ms CPU.
#include <benchmark/benchmark.h>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void TestCollisionsInTheSunsSystem(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  ResetFlightState();
  EnteredSystemStar = 0;
  SystemScale[0] = 20;
  SceneScale = 1e6;
  StarObjectRadius[0] = 1;
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 11;
  int moon = 0;
  for (int b = 121; b < 132; ++b) {
    PlanetCatalog.kind[b] = 6;
    PlanetPosX[b] = b * 3.0, PlanetPosY[b] = -20, PlanetPosZ[b] = -b * 2.0;
    BodyObjectRadius[b] = 0.5f;
    PlanetIntegrity[b] = 100;
    PlanetCatalog.firstMoon[b] = moon;
    PlanetCatalog.moonCount[b] = 2;
    for (int m = moon; m < moon + 2; ++m) {
      MoonCatalog.kind[m] = 6;
      MoonPosX[m] = PlanetPosX[b] + 2.0 * (m - moon + 1), MoonPosY[m] = -20, MoonPosZ[m] = PlanetPosZ[b];
      MoonObjectRadius[m] = 0.1f;
    }
    moon += 2;
  }
  DefendedBody = 123;
  DefendedBodyKind = 1;
  AsteroidCount = 50;
  FragmentCount = 200;
  for (int i = 0; i < 50; ++i) {
    AsteroidRecord& a = AsteroidTable[i];
    a.x = 5 + i, a.y = 2, a.z = -3 - i;
    a.health = 100, a.radius = 0.2f;
    a.broken = a.split = i % 2;
  }
  for (int j = 0; j < 200; ++j) {
    FragmentRecord& f = FragmentTable[j];
    f.parent = j / 4;
    f.x = 5 + j * 0.25, f.y = 6, f.z = -3;
    f.health = 25, f.radius = 0.1f;
  }
  FrameTime = 1000;
  for (auto _ : state) TestAsteroidCollisions();
  StarCatalog.planetCount[0] = 0;
  plat::Shutdown();
}
BENCHMARK(TestCollisionsInTheSunsSystem)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
