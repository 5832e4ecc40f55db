// One frame's placements at a size percent: a system of 20 bodies with two moons each, every
// body and moon enlarged, each with its shell, ring, halo and atmosphere helpers, on the
// engine's scene model (null renderer).
#include <benchmark/benchmark.h>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// Builds one star's system in the catalogues and the scene, then times placing its bodies and
// moons at enlarged sizes. SetUpSystem must run first, as it starts the renderer, links planet
// rows to the star and moon rows to their planets, and makes the spheres under the numbers derived
// from those rows. Each iteration then places a planet, records its shown percent and places its
// moons.
constexpr int kStar = 42, kFirst = 132, kBodies = 20, kMoons = 2;

void SetUpSystem() {
  plat::Init({plat::Renderer::Null});
  EnteredSystemStar = kStar;
  SceneScale = 1000;
  BodyScale = 4e-4;
  BodyMeshFactor = SphereUnitScale = 2;
  CameraMode = 2;
  AtmosphereShaderOn = 1;
  StarCatalog.firstPlanet[kStar] = kFirst;
  StarCatalog.planetCount[kStar] = kBodies;
  for (int k = 0; k < kBodies; ++k) {
    int r = kFirst + k;
    PlanetColumns& p = PlanetCatalog;
    p.kind[r] = 5;
    p.radius[r] = 0.5f + 0.05f * k;
    p.polarScale[r] = 97;
    p.atmosphereRadius[r] = 0.6f;
    p.haloClass[r] = 1;
    p.hasAtmosphere[r] = 1;
    // Every third body has a ring: k = 0, 3, up to 18, seven in all.
    p.ringType[r] = k % 3 == 0 ? 1 : 0;
    // Each body owns a block of two moon rows, 100 and 101 for the first, 138 and 139 for the
    // last, so no moon is shared.
    p.firstMoon[r] = 100 + kMoons * k;
    p.moonCount[r] = kMoons;
    PlanetStellarBodyOrdinal[r] = k + 1;
    OrbitPeriapsis[r] = 1e12f;
    PlanetPosX[r] = 1000 + 100 * k, PlanetPosY[r] = 10 * k, PlanetPosZ[r] = 5000;
    for (int n : {BodyObjects.Number(kStar + r), CloudShellObjects.Number(kStar + r), RingObjects.Number(kStar + r),
                  HaloBodyObjects.Number(kStar + r)})
      eng::MakeObjectSphere(n, 2, 8, 8);
    // Numbers go in steps of six by the body's ordinal k + 1, with three used: 6 to 8 for the
    // first body, 120 to 122 for the last.
    for (int i = 0; i < 3; ++i) eng::MakeObjectSphere(BodyEffectObjects.Number(6 * (k + 1) + i), 2, 8, 8);
    for (int j = 0; j < kMoons; ++j) {
      int m = 100 + kMoons * k + j;
      MoonColumns& mc = MoonCatalog;
      mc.kind[m] = 5;
      mc.radius[m] = 0.05f;
      mc.polarScale[m] = 97;
      mc.scalePercent[m] = 100;
      mc.planetRow[m] = r;
      MoonOrbitPeriapsis[m] = 1e12f;
      MoonPosX[m] = PlanetPosX[r] + 20 * (j + 1), MoonPosY[m] = PlanetPosY[r], MoonPosZ[m] = PlanetPosZ[r];
      eng::MakeObjectSphere(MoonObjects.Number(m), 2, 8, 8);
    }
  }
}

void EnlargedSystemFrame(benchmark::State& state) {
  SetUpSystem();
  for (auto _ : state) {
    for (int k = 0; k < kBodies; ++k) {
      int r = kFirst + k;
      PlacePlanet(r, 400 + k);
      // From the second iteration on, the stored percent already equals the one asked for, 400 to
      // 419 by body.
      BodyShownSizePercent[r] = 400 + k;
      for (int j = 0; j < kMoons; ++j) PlaceMoon(100 + kMoons * k + j, 300, j + 1);
    }
    benchmark::DoNotOptimize(LargestSizePercent);
  }
  // 20 * (1 + 2) is 60 placements an iteration; the flag multiplies by the iterations and divides
  // by the time, giving placements per second.
  state.counters["placements"] =
      benchmark::Counter(kBodies * (1 + kMoons), benchmark::Counter::kIsIterationInvariantRate);
  plat::Shutdown();
}

}  // namespace

BENCHMARK(EnlargedSystemFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
