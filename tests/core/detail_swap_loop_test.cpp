// Backing away from a planet and coming back with short taps of Down and Up, through the frame
// loop on the built run folder: the null renderer, the clock and the keys scripted. Whichever
// mesh the level of detail gives the body, the body is shown and drawn in every frame, however
// often the mesh is swapped.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/os/hooks.h"
#include "support/simulator_run_fixture.h"

using plat::test::ScriptEvent;

namespace {

constexpr int kJupiter = 125, kSaturn = 126, kEarth = 123;

struct SwapCase {
  const char* name;
  int row;
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class DetailSwapLoopTest : public testing_support::SimulatorRunTest, public ::testing::WithParamInterface<SwapCase> {
 protected:
  void SetUp() override {
    plat::hooks::clock = [this] { return now_; };
    SimulatorRunTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(DynamicLodOn, 1) << "the installed settings have Planet Level of Detail at Dynamic";
  }
  void TearDown() override {
    plat::hooks::clock = nullptr;
    SimulatorRunTest::TearDown();
  }

  // One frame 16 ms after the last; false when the body's mesh is not on the screen.
  bool Frame(int row) {
    now_ += 16;
    EXPECT_TRUE(run_.Frame());
    if (PlanetApparentSize[row] < 3) return true;  // a point of light at that size
    const plat::ObjectState* body = plat::Object(BodyObjects.Number(row));
    return body && body->shown && body->included;
  }
  // The key held for that many frames, then eight frames without it.
  void Press(SDL_Scancode key, int frames, int row, bool& lost) {
    plat::test::ScriptInput({{ScriptEvent(ScriptEvent::KeyDown, key)}});
    for (int k = 0; k < frames; ++k) lost |= !Frame(row);
    plat::test::ScriptInput({{ScriptEvent(ScriptEvent::KeyUp, key)}});
    for (int k = 0; k < 8; ++k) lost |= !Frame(row);
  }

  int64_t now_ = 0;
};

}  // namespace

TEST_P(DetailSwapLoopTest, TheBodyStaysOnTheScreenThroughEverySwap) {
  const int row = GetParam().row;
  const std::string start = std::to_string(row) + ",0,1.5";
  setenv("ORVEX_TEST_ORBIT", start.c_str(), 1);
  ApplyTestStart();
  bool lost = false;
  for (int k = 0; k < 10; ++k) lost |= !Frame(row);
  ASSERT_GT(PlanetApparentSize[row], 500);
  ASSERT_EQ(DetailedBody[row], 1);
  int swaps = 0;
  // Away with short taps to under 400 pixels, back with held presses over 600, away again.
  const struct {
    SDL_Scancode key;
    int frames;
    bool away;
  } rounds[3] = {{SDL_SCANCODE_DOWN, 4, true}, {SDL_SCANCODE_UP, 30, false}, {SDL_SCANCODE_DOWN, 4, true}};
  for (const auto& r : rounds) {
    const int detailed = DetailedBody[row];
    for (int press = 0; press < 40 && !lost; ++press) {
      if (r.away ? PlanetApparentSize[row] < 400 : PlanetApparentSize[row] > 600) break;
      Press(r.key, r.frames, row, lost);
    }
    if (DetailedBody[row] != detailed) ++swaps;
  }
  EXPECT_FALSE(lost) << "at " << PlanetApparentSize[row] << " px after " << swaps << " swaps";
  EXPECT_EQ(swaps, 3);
  EXPECT_EQ(DetailedBody[row], 0);
}

INSTANTIATE_TEST_SUITE_P(Planets, DetailSwapLoopTest,
                         ::testing::Values(SwapCase{"Jupiter", kJupiter}, SwapCase{"Saturn", kSaturn},
                                           SwapCase{"Earth", kEarth}),
                         [](const auto& info) { return std::string(info.param.name); });
