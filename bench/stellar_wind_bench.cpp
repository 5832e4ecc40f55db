// The wind, null renderer, 250 particles a pool with streaks at the Sun's scales inside its
// system: one pass of each of the near star's three pools and of all three together (goal:
// the three within 0.3 ms of CPU); the gravity on its pools 2 and 3 among ten stellar bodies
// (goal 0.15 ms); the three pools of five companion stars moved (goal 1 ms); and the star
// placed at its body row against the close-star update alone (goal: within 0.01 ms of it).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "bench/effect_packs.h"
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "tests/support/stellar_bodies.h"
#include "tests/support/wind_packs.h"

namespace {

constexpr int kStar = 0;

// The Sun seen from 9 of its radii, its three pools started as the close-star update starts
// them and moved until every slot has its objects.
void StartTheWind() {
  testing_support::WriteWindPacks(".");
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  eng::Randomize(3);
  BodyScale = 0.1009;
  SceneScale = SystemScale[0] = 236711.099;
  StarColumns& c = StarCatalog;
  c.x[kStar] = 0, c.y[kStar] = 0, c.z[kStar] = 9900;
  c.radius[kStar] = 1;
  c.oblateness[kStar] = 100;
  c.colourClass[kStar] = 1;
  StarObjectRadius[kStar] = 1101.29f;
  VariableStarRadius[kStar] = 1;
  ItemCursor = kStar;
  StarParticleLife = 5;
  ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = 250;
  ComplexParticleObjects = 1;
  ResetStarWind1();
  ResetStarWind2();
  ResetStarWind3();
  for (int pass = 0; pass < 100; ++pass) {
    MoveStarWind1();
    MoveStarWind2();
    MoveStarWind3();
  }
}

void Pass(benchmark::State& state, void (*move)()) {
  bench_support::PackFolder folder;
  StartTheWind();
  for (auto _ : state) {
    ItemCursor = kStar;
    move();
  }
  plat::Shutdown();
}

void StellarWindPool1(benchmark::State& state) { Pass(state, MoveStarWind1); }
void StellarWindPool2(benchmark::State& state) { Pass(state, MoveStarWind2); }
void StellarWindPool3(benchmark::State& state) { Pass(state, MoveStarWind3); }
void StellarWindThreePools(benchmark::State& state) {
  Pass(state, [] {
    MoveStarWind1();
    MoveStarWind2();
    MoveStarWind3();
  });
}
BENCHMARK(StellarWindPool1)->Unit(benchmark::kMicrosecond);
BENCHMARK(StellarWindPool2)->Unit(benchmark::kMicrosecond);
BENCHMARK(StellarWindPool3)->Unit(benchmark::kMicrosecond);
BENCHMARK(StellarWindThreePools)->Unit(benchmark::kMicrosecond);

// ---- Gravity on the near star's wind ----

constexpr int kSystemStar = testing_support::StellarBodies::kStar, kOwnRow = 200;

// The Sun-like star listed as planet row 200 (kind 100) with ten stellar bodies in rows 201 to
// 210 around it at 8 to 17 of its radii, every particle of its pools within their reach.
void StartTheSystemsWind() {
  testing_support::WriteWindPacks(".");
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  eng::Randomize(3);
  BodyScale = 0.1009;
  SceneScale = SystemScale[0] = 236711.099;
  const int s = kSystemStar;
  StarColumns& c = StarCatalog;
  c.x[s] = 0, c.y[s] = 0, c.z[s] = 9900;
  c.radius[s] = 1, c.oblateness[s] = 100, c.colourClass[s] = 1;
  c.firstPlanet[s] = kOwnRow, c.planetCount[s] = 11;
  StarObjectRadius[s] = 1101.29f;
  VariableStarRadius[s] = 1;
  HasStellarBodies[s] = 1;
  StarPlanetRow[s] = kOwnRow;
  StarMoonRow[s] = 0;
  testing_support::PutPlanetRow({kOwnRow, 1, kSystemStarKind, 10, 1101.29f, 1000, 0, 0, 9900});
  for (int k = 1; k <= 10; ++k) {
    const double a = k * 0.6283, d = (7 + k) * 1101.29;
    testing_support::PutPlanetRow(
        {kOwnRow + k, k + 1, kStellarBodyKind, 5, 400, 800, d * std::cos(a), 300.0 * k, 9900 + d * std::sin(a)});
  }
  ItemCursor = s;
  StarParticleLife = 5;
  ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = 250;
  ComplexParticleObjects = 1;
  ResetStarWind1();
  InitStarWind2(s);
  InitStarWind3(s);
  for (int pass = 0; pass < 100; ++pass) {
    MoveStarWind2();
    MoveStarWind3();
  }
  CompanionStarsGravity = EmitterGravity = 1;
}

void StellarWindGravityAmongTenBodies(benchmark::State& state) {
  bench_support::PackFolder folder;
  StartTheSystemsWind();
  for (auto _ : state) {
    ItemCursor = kSystemStar;
    AttractStarWind2();
    AttractStarWind3();
  }
  plat::Shutdown();
}
BENCHMARK(StellarWindGravityAmongTenBodies)->Unit(benchmark::kMicrosecond);

// ---- Five companions' pools ----

// Planet rows 201 to 205 as companions 1 to 5 of one Jupiter radius, the scene at their own
// scale, each 40 of its radii from the next; their three pools started and run in.
void StellarWindFiveCompanions(benchmark::State& state) {
  bench_support::PackFolder folder;
  testing_support::WriteWindPacks(".");
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  eng::Randomize(3);
  testing_support::BuildStellarBodies();
  SceneScale = SystemScaleOfRadius(1);
  BodyScale = 0.1;
  StarCatalog.firstPlanet[kSystemStar] = 201, StarCatalog.planetCount[kSystemStar] = 5;
  for (int k = 1; k <= 5; ++k)
    testing_support::PutPlanetRow({200 + k, k, kStellarBodyKind, 1, 1101.29f, 1, 40000.0 * k, 0, 60000});
  ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = 250;
  ComplexParticleObjects = 1;
  for (int k = 1; k <= 5; ++k) {
    InitCompanionWind1(200 + k);
    InitCompanionWind2(200 + k);
    InitCompanionWind3(200 + k);
    CompanionWindPool[k][2].outerFactor = 8;
  }
  auto pass = [] {
    for (int row = 201; row <= 205; ++row) {
      MoveCompanionWind1(row);
      MoveCompanionWind2(row);
      MoveCompanionWind3(row);
    }
  };
  for (int k = 0; k < 100; ++k) pass();
  for (auto _ : state) pass();
  plat::Shutdown();
}
BENCHMARK(StellarWindFiveCompanions)->Unit(benchmark::kMicrosecond);

// ---- The star placed at its body row ----

// A star listed as moon row 301 (kind 100), 12 radii ahead and a little off the view centre,
// with its close-star objects; without the solar particles, so that only the placement's own
// work and the close-star update are measured.
void SetUpPlacedStar() {
  plat::Init({plat::Renderer::Null, 1024, 768, 32});
  CreateEngineRegisters();
  bench_support::LoadEffects();
  testing_support::BuildStellarBodies();
  const int s = kSystemStar, row = testing_support::StellarBodies::kStarMoon;
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, 0, 0, -1);
  ViewWidth = 1024, ViewHeight = 768, ViewCentreX = 512, ViewCentreY = 384;
  StarFlaresOn = LensFlareOn = 1;
  FlareEffectsOff = 0;
  SolarParticlesOn = 0;
  CameraFov = 55;
  SphereUnitScale = 1;
  StarColumns& c = StarCatalog;
  c.colourR[s] = 255, c.colourG[s] = 230, c.colourB[s] = 200;
  MoonPosX[row] = 900, MoonPosY[row] = 400, MoonPosZ[row] = 8400;
  c.x[s] = MoonPosX[row], c.y[s] = MoonPosY[row], c.z[s] = MoonPosZ[row];
  MoonDistanceSq[row] = StarDistanceSq[s] = 900.0 * 900 + 400 * 400 + 8400.0 * 8400;
  MoonApparentSize[row] = StarApparentSize[s] = 150;
  StarScreenX[s] = 560, StarScreenY[s] = 340, StarOnScreen[s] = 8400;
  StarPlacementScale[s] = 100;
  eng::InstanceObject(StarObjects.Number(s), SphereMasterObject);
  ItemCursor = s;
  BuildStarShell();
  LockMarkerSurface();
}

void CloseStarUpdateAlone(benchmark::State& state) {
  bench_support::PackFolder folder;
  SetUpPlacedStar();
  for (auto _ : state) {
    MarkerPixels.count = 0;
    ItemCursor = kSystemStar;
    ApproachStar();
  }
  plat::Shutdown();
}
BENCHMARK(CloseStarUpdateAlone)->Unit(benchmark::kMicrosecond);

void StarPlacedAtItsBodyRow(benchmark::State& state) {
  bench_support::PackFolder folder;
  SetUpPlacedStar();
  for (auto _ : state) {
    MarkerPixels.count = 0;
    ItemCursor = kSystemStar;
    PlaceMoonCompanionStar(testing_support::StellarBodies::kStarMoon);
  }
  plat::Shutdown();
}
BENCHMARK(StarPlacedAtItsBodyRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
