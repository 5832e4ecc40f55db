// Select Object with Mouse in the running simulator on the built run folder, driven by taps
// (press and release in one pump, as xdotool's click and a touchpad's tap give them): the
// camera orbits the Moon, a right tap opens picking, and a left tap on the box of a planet
// beside the Moon makes it the target; a right tap, a left tap on empty sky and Escape leave
// picking without a change (Escape without asking to quit); a tap on the red target button
// leaves it too, the button goes and the stars are drawn on.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "deepsky/state.h"
#include "navigation/pick_screen.h"
#include "planets/state.h"
#include "support/simulator_run_fixture.h"

namespace {

using plat::test::ScriptEvent;
using testing_support::SimulatorRun;

// The camera four radii beyond the Moon, the Earth behind it.
constexpr const char* kMoonOrbit = "123,1";

struct Spot {
  int x = -1, y = -1, code = 0;
};

// The Sun's planet on the screen nearest to the view centre but clear of the Moon there.
Spot PlanetBesideTheMoon() {
  const StarProjectionFrame frame = BeginStarProjection();
  Spot best;
  double bestDistance = 1e9;
  const PickRows rows = BodyRowsOf(0);
  for (int p = rows.first; p < rows.end; ++p) {
    const PickPixel at = TruncatedPickPoint(frame, PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p]);
    if (!at.onScreen || PlanetCatalog.kind[p] == 0) continue;
    const double d = std::hypot(at.x - ViewCentreX, at.y - ViewCentreY);
    if (d > 60 && d < bestDistance && at.x > 40 && at.x < ViewWidth - 40 && at.y > 40 && at.y < ViewHeight - 80)
      bestDistance = d, best = {at.x, at.y, kPlanetPickBase + p};
  }
  return best;
}

// A spot near the top of the window out of reach of every star, body and deep-sky object on
// the screen: the sky behind the Moon turns with the date, so no fixed spot stays empty.
Spot EmptySky() {
  const StarProjectionFrame frame = BeginStarProjection();
  constexpr double kObjectReach = 2 * 50 + 4, kPointReach = 2 * 10 + 4;  // the touch radii, the larger
  auto clear = [&](int x, int y) {
    for (int s = 0; s < kStarCount; ++s)
      if (StarOnScreenNow(s) &&
          std::hypot(StarScreenX[s] - x, StarScreenY[s] - y) < (StarHasObject(s) ? kObjectReach : kPointReach))
        return false;
    auto near = [&](double px, double py, double pz) {
      const PickPixel at = TruncatedPickPoint(frame, px, py, pz);
      return at.onScreen && std::hypot(at.x - x, at.y - y) < kObjectReach;
    };
    const PickRows rows = BodyRowsOf(0);
    for (int p = rows.first; p < rows.end; ++p) {
      if (near(PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p])) return false;
      const PickRows moons = MoonRowsOfBody(p);
      for (int m = moons.first; m < moons.end; ++m)
        if (near(MoonPosX[m], MoonPosY[m], MoonPosZ[m])) return false;
    }
    for (int i = 0; i < kNebulaCount; ++i)
      if (ShowNebulae && near(NebulaCatalog.x[i], NebulaCatalog.y[i], NebulaCatalog.z[i])) return false;
    for (int i = 0; i < kClusterCount; ++i)
      if (ShowClusters && near(ClusterCatalog.x[i], ClusterCatalog.y[i], ClusterCatalog.z[i])) return false;
    for (int i = 0; i < kGalaxyCount; ++i)
      if (ShowGalaxies && near(GalaxyCatalog.x[i], GalaxyCatalog.y[i], GalaxyCatalog.z[i])) return false;
    return true;
  };
  for (int y = 30; y <= 200; y += 10)
    for (int x = ViewWidth - 20; x > ViewWidth / 2; x -= 10)
      if (clear(x, y)) return {x, y, 0};
  return {};
}

struct TapCase {
  const char* name;
  enum class Where { kPlanet, kEmptySky, kTargetButton } where;
  std::vector<ScriptEvent> tap;
  bool picks;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

const ScriptEvent kLeftDown{ScriptEvent::MouseDown, 1}, kLeftUp{ScriptEvent::MouseUp, 1};
const ScriptEvent kRightDown{ScriptEvent::MouseDown, 3}, kRightUp{ScriptEvent::MouseUp, 3};
const ScriptEvent kEscDown{ScriptEvent::KeyDown, SDL_SCANCODE_ESCAPE}, kEscUp{ScriptEvent::KeyUp, SDL_SCANCODE_ESCAPE};

class MousePickingRunTest : public testing_support::SimulatorRunTest, public ::testing::WithParamInterface<TapCase> {
 protected:
  void SetUp() override {
    SimulatorRunTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    setenv("ORVEX_TEST_ORBIT", kMoonOrbit, 1);
    ApplyTestStart();
    plat::hooks::runProgramWait = [this](const std::string& path) {
      programs_.push_back(path.substr(path.rfind('/') + 1));
      return 0;
    };
    run_.Frames(60);
  }

  std::vector<std::string> programs_;
};

}  // namespace

TEST_P(MousePickingRunTest, TheTapEndsPicking) {
  const TapCase& c = GetParam();
  const TargetState before = SelectedObject;
  const Spot planet = PlanetBesideTheMoon();
  ASSERT_GT(planet.code, 0) << "no planet of the Sun's system on the screen beside the Moon";
  Spot at = planet;
  if (c.where == TapCase::Where::kEmptySky) {
    at = EmptySky();
    ASSERT_GE(at.x, 0) << "no empty sky near the top of the window";
  }
  // The button's middle.
  const int side = GuiButtonSize;
  if (c.where == TapCase::Where::kTargetButton) at = {TargetButtonLeft() + side / 2, TargetButtonTop(side) + side / 2, 0};

  // A right tap opens picking; the pointer rests on the spot; the tap; a quit far behind ends
  // a picking loop that missed the tap.
  std::vector<std::vector<ScriptEvent>> script = {{{ScriptEvent::MouseMove, ViewCentreX + 200, ViewCentreY}},
                                                  {},
                                                  {kRightDown, kRightUp}};
  for (int i = 0; i < 40; ++i) script.push_back({});
  script.push_back({{ScriptEvent::MouseMove, at.x, at.y}});
  for (int i = 0; i < 40; ++i) script.push_back({});
  script.push_back(c.tap);
  for (int i = 0; i < 600; ++i) script.push_back({});
  script.push_back({{ScriptEvent::Close}});
  plat::test::ScriptInput(script);
  // Each pass pumps a few dozen steps; the frames stop well before the quit.
  for (int frame = 0; frame < 3000 && eng::Running() && plat::test::ScriptStepsLeft() > 200; ++frame) run_.Frame();

  ASSERT_TRUE(eng::Running()) << "picking ended only at the quit: the tap was lost";
  EXPECT_EQ(PickingActive, 0);
  if (c.picks) {
    EXPECT_EQ(SelectedObject.index, planet.code);
    EXPECT_EQ(SelectedObject.kind, kTargetPlanet);
    EXPECT_EQ(CameraMode, 2);
  } else {
    EXPECT_EQ(SelectedObject.index, before.index);
    EXPECT_EQ(SelectedObject.kind, before.kind);
  }
  EXPECT_TRUE(programs_.empty()) << "started " << programs_.front();
  // The stars are drawn on after picking, and the red target button (the button row's own) is
  // no longer shown.
  run_.Frames(3);
  EXPECT_GT(MarkerPixels.count, 100);
  const int red = TargetButtonSprites.Number(2);
  EXPECT_FALSE(eng::SpriteExists(red) && plat::Sprite(red)->shown) << "the red target button stays on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Taps, MousePickingRunTest,
    ::testing::Values(TapCase{"LeftOnAPlanet", TapCase::Where::kPlanet, {kLeftDown, kLeftUp}, true},
                      TapCase{"RightOnAPlanet", TapCase::Where::kPlanet, {kRightDown, kRightUp}, false},
                      TapCase{"LeftOnEmptySky", TapCase::Where::kEmptySky, {kLeftDown, kLeftUp}, false},
                      TapCase{"EscapeOverAPlanet", TapCase::Where::kPlanet, {kEscDown, kEscUp}, false},
                      TapCase{"LeftOnTheRedTargetButton", TapCase::Where::kTargetButton, {kLeftDown, kLeftUp}, false}),
    [](const auto& info) { return std::string(info.param.name); });
