// The near star's wind, null renderer: one pass of each of its three pools and of all three
// together at 250 particles each with streaks, the Sun's scales inside its system (goal: the
// three within 0.3 ms of CPU).
#include <benchmark/benchmark.h>

#include "bench/effect_packs.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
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

}  // namespace

BENCHMARK_MAIN();
