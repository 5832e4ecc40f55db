// Coronae, null renderer: one frame of the entered star's corona and of five companions'
// (planet rows), five layers each, real star colours (goal: the six within 0.05 ms of CPU).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/effect_packs.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "tests/support/pack_bytes.h"
#include "tests/support/solar_packs.h"
#include "tests/support/star_packs.h"

namespace {

// Companion i takes planet row kFirstRow + i, so the five fill rows 201 to 205.
constexpr int kStar = 0, kFirstRow = 201, kCompanions = 5;

// Writes its packs by relative path, so the caller must already stand in the temporary folder. The
// files come before plat::Init and the loads that follow them.
void StartTheCoronae() {
  std::filesystem::create_directories("dat0001");
  // The stream is a temporary: it closes at the end of the statement, so the pack is complete on
  // disk before anything loads it.
  std::ofstream("dat0001/dat13015.orv", std::ios::binary)
      << testing_support::PackOf({"", testing_support::kStarColourEffect});
  std::ofstream("dat0001/dat00289.orv", std::ios::binary)
      << testing_support::PackOf({testing_support::TinyPicture(), testing_support::TinyPicture(),
                                  testing_support::TinyPicture(), testing_support::TinyPicture(),
                                  testing_support::TinyPicture()});
  std::ofstream("dat0001/plane.x") << testing_support::TinyModel();
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  eng::LoadObject("dat0001/plane.x", CoronaLayerMaster);
  eng::Randomize(5);
  BodyScale = 0.1;
  SphereUnitScale = 1;
  RealStarColours = 1;
  CoronaEffectLevel = 2;
  CoronaLayerCount = 5;
  StarColumns& c = StarCatalog;
  c.x[kStar] = 0, c.y[kStar] = 0, c.z[kStar] = 9900;
  c.radius[kStar] = 1;
  c.colourR[kStar] = c.colourG[kStar] = c.colourB[kStar] = 250;
  // Squared distance matching the position set above: 9900 along z gives 98,010,000.
  StarDistanceSq[kStar] = 9900.0 * 9900;
  EnteredSystemStar = kStar;
  LoadStarCorona();
  for (int i = 0; i < kCompanions; ++i) {
    const int r = kFirstRow + i;
    // Ordinals run from 1 to 5, so no companion row holds 0.
    PlanetStellarBodyOrdinal[r] = i + 1;
    PlanetCatalog.radius[r] = 0.5f + i;
    PlanetPosX[r] = 3000.0 * (i + 1), PlanetPosZ[r] = 9000;
    // Kept in step with the position just set: for the first companion 3000² + 9000² = 90,000,000.
    PlanetDistanceSq[r] = PlanetPosX[r] * PlanetPosX[r] + 9000.0 * 9000;
    LoadCompanionCorona(r);
  }
}

void CoronaeOfTheStarAndFiveCompanions(benchmark::State& state) {
  // Declared before the engine starts, so its destructor runs after plat::Shutdown, going back to
  // the old working folder and deleting this one.
  bench_support::PackFolder folder;
  StartTheCoronae();
  for (auto _ : state) {
    DayNumber += 0.01;
    AnimateStarCorona();
    for (int i = 0; i < kCompanions; ++i) AnimateCompanionCorona(kFirstRow + i);
    // Moved on only after all six coronae are animated, so from the second pass each sees the same
    // step of 0.01 day.
    PreviousDayNumber = DayNumber;
  }
  plat::Shutdown();
}
BENCHMARK(CoronaeOfTheStarAndFiveCompanions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
