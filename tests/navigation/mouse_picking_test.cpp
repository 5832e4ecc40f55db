// Mouse picking driven by scripted input over synthetic screen points: the hit distances
// with and without pen input, which object shows its panel, what ends the loop and what a
// pick selects, the field of view under the wheel, and a quit at any of the loop's waits.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/scene_frame_calls.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;

namespace {

struct ScreenStar {
  int index, x, y;
};
// What the star field leaves on the screen, written at each scene update of the loop.
std::vector<ScreenStar> ShownStars;
// The object under the pointer as each pass found it (read at the next pass's input poll).
std::vector<int> HoveredPerPass;

void PlaceShownStars() {
  for (const ScreenStar& s : ShownStars) {
    StarOnScreen[s.index] = 1;
    StarScreenX[s.index] = float(s.x);
    StarScreenY[s.index] = float(s.y);
  }
}

constexpr int kObjectStar = 2;
constexpr int kPlanetRow = 150;
constexpr int kPlanetCode = 100000 + kObjectStar + kPlanetRow;

// A 2 x 2 24-bit bitmap for the target mark.
using testing_support::TinyBitmap;

class MousePickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    eng::SetCurrentCamera(0);
    ViewWidth = 640, ViewHeight = 480, ViewCentreX = 320, ViewCentreY = 240;
    MenuBarShown = 1;
    UserTipsOn = 0;
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::SetVector3(8, 0, 0, -1);  // the camera looks along +z
    for (int i = 0; i < kStarCount; ++i) StarCatalog.z[i] = 1e9;  // far away, off every point
    ShownStars.clear();
    HoveredPerPass.clear();
    SceneFrameCalls = testing_support::RecordingSceneFrameServices();
    SceneFrameCalls.UpdateStarField = PlaceShownStars;
    SceneFrameCalls.PollInput = [] { HoveredPerPass.push_back(HoveredObjectNumber); };
    CameraMode = 0;
    CameraMoved = 0;  // no saved target waits to be restored
    SelectedObject = {7, kTargetPlanet, 7, 1, 0};
    EnteredSystemStar = -1;
  }
  void TearDown() override {
    plat::test::ClearScript();
    SceneFrameCalls = RealSceneFrameServices();
    plat::Shutdown();
  }

  // Star 2 has an object and, straight ahead of the camera at the view centre, a planet.
  static void PlanetAhead() {
    eng::MakeObjectBox(StarObjects.Number(kObjectStar), 1, 1, 1);
    StarCatalog.firstPlanet[kObjectStar] = kPlanetRow;
    StarCatalog.planetCount[kObjectStar] = 1;
    PlanetCatalog.moonCount[kPlanetRow] = 0;
    PlanetHostStar[kPlanetRow] = kObjectStar;
    PlanetPosX[kPlanetRow] = 0, PlanetPosY[kPlanetRow] = 0, PlanetPosZ[kPlanetRow] = 1000;
  }

  // The pointer goes to (x, y) and rests; then `button` (SDL: 1 left, 3 right) is pressed and
  // let go; far behind, a quit, so that a loop the click did not end still ends.
  static void RunWithClick(int x, int y, int button) {
    std::vector<std::vector<ScriptEvent>> s = {{{ScriptEvent::MouseMove, x, y}}};
    for (int i = 0; i < 6; ++i) s.push_back({});
    if (button) {
      s.push_back({{ScriptEvent::MouseDown, button}});
      for (int i = 0; i < 6; ++i) s.push_back({});
      s.push_back({{ScriptEvent::MouseUp, button}});
    }
    for (int i = 0; i < 80; ++i) s.push_back({});
    s.push_back({{ScriptEvent::Close}});
    plat::test::ScriptInput(s);
    SelectObjectWithMouse();
  }
  // The same with the press and release (or a key's) in one pump, as xdotool's click and a
  // touchpad's tap give them.
  static void RunWithTap(int x, int y, const std::vector<ScriptEvent>& tap) {
    std::vector<std::vector<ScriptEvent>> s = {{{ScriptEvent::MouseMove, x, y}}};
    for (int i = 0; i < 6; ++i) s.push_back({});
    s.push_back(tap);
    for (int i = 0; i < 80; ++i) s.push_back({});
    s.push_back({{ScriptEvent::Close}});
    plat::test::ScriptInput(s);
    SelectObjectWithMouse();
  }
  // True when the click ended the loop (rather than the quit behind it).
  static bool ClickEndedTheLoop() {
    bool ended = eng::Running();
    plat::test::ResetRunning();
    plat::test::ClearScript();
    return ended;
  }
};

}  // namespace

TEST_F(MousePickingTest, HitDistancesAreFourAndTwentyPixelsAndGrowAfterPenInput) {
  struct Case {
    bool pen;
    bool object;
    int dx;
    bool picked;
  } cases[] = {{false, false, 3, true}, {false, false, 4, false}, {false, true, 19, true},  {false, true, 20, false},
               {true, false, 19, true}, {true, false, 20, false}, {true, true, 99, true},   {true, true, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pen " << c.pen << " object " << c.object << " dx " << c.dx);
    PenTouchSeen = c.pen;
    SelectedObject = {7, kTargetPlanet, 7, 1, 0};
    TravelActive = 0;
    const int star = c.object ? 40 : 41;
    if (c.object && !eng::ObjectExists(StarObjects.Number(star))) eng::MakeObjectBox(StarObjects.Number(star), 1, 1, 1);
    ShownStars = {{star, 200, 300}};
    RunWithClick(200 + c.dx, 300, 1);
    EXPECT_TRUE(ClickEndedTheLoop()) << "a left press ends the loop, on empty sky without a change";
    EXPECT_EQ(SelectedObject.index == star, c.picked);
    EXPECT_EQ(PickingActive, 0);
    StarOnScreen[star] = 0;
  }
  EXPECT_EQ(PointPickRadius, 10);
  EXPECT_EQ(ObjectPickRadius, 50);
}

TEST_F(MousePickingTest, ALeftClickOnAHoveredStarStartsTheTravel) {
  StarCatalog.radius[41] = 2;
  ShownStars = {{41, 200, 300}};
  RunWithClick(201, 300, 1);
  ASSERT_TRUE(ClickEndedTheLoop());
  EXPECT_EQ(SelectedObject.index, 41);
  EXPECT_EQ(SelectedObject.kind, kTargetStar);
  EXPECT_EQ(PreviousSelectedObject.kind, kTargetPlanet);
  EXPECT_EQ(TravelActive, 1);
  EXPECT_EQ(CameraMode, 2);
  EXPECT_EQ(SavedCameraMode, 0);
  // Leaving a planet target, its star is where the camera stands.
  EXPECT_EQ(ArrivedTarget, 7);
  EXPECT_GT(ArrivalDistance, 0);
  EXPECT_EQ(HoveredObjectNumber, 1);
}

TEST_F(MousePickingTest, OfTwoPointStarsOnlyTheFirstGetsThePanelAndThenNoPlanetDoes) {
  PlanetAhead();
  // Point stars 5 and 6 both within reach of the pointer at the view centre.
  ShownStars = {{5, 321, 240}, {6, 320, 241}};
  RunWithClick(320, 240, 3);
  ASSERT_TRUE(ClickEndedTheLoop());
  ASSERT_GE(HoveredPerPass.size(), 3u);
  EXPECT_EQ(HoveredPerPass.back(), 5);

  // Without them the planet ahead gets its panel; a star with an object, hit, always does.
  HoveredPerPass.clear();
  ShownStars = {};
  StarOnScreen[5] = StarOnScreen[6] = 0;
  RunWithClick(320, 240, 3);
  ASSERT_TRUE(ClickEndedTheLoop());
  EXPECT_EQ(HoveredPerPass.back(), kPlanetCode);

  HoveredPerPass.clear();
  eng::MakeObjectBox(StarObjects.Number(9), 1, 1, 1);
  ShownStars = {{5, 321, 240}, {9, 325, 240}};
  RunWithClick(320, 240, 3);
  ASSERT_TRUE(ClickEndedTheLoop());
  EXPECT_EQ(HoveredPerPass.back(), 9);
}

TEST_F(MousePickingTest, ALeftClickOnAPlanetMakesItTheTargetWithItsStar) {
  PlanetAhead();
  RunWithClick(322, 238, 1);
  ASSERT_TRUE(ClickEndedTheLoop());
  EXPECT_EQ(SelectedObject.index, kPlanetCode);
  EXPECT_EQ(SelectedObject.kind, kTargetPlanet);
  EXPECT_EQ(SelectedObject.hostStar, kObjectStar);
  EXPECT_EQ(SelectedObject.planetOrdinal, 1);
  EXPECT_EQ(ArrivedTarget, kObjectStar);
  EXPECT_EQ(TravelActive, 1);
  EXPECT_EQ(CameraMode, 2);
}

TEST_F(MousePickingTest, RightClickOrTargetButtonOverAnObjectChangesNothing) {
  testing_support::TempWorkdir dir;
  dir.Write("dat0001/dat13046.orv", testing_support::PackOf({TinyBitmap()}));
  // The button: 32 pixels (the view is below 1024 wide) at (160, 440); a star lies under it.
  ShownStars = {{41, 170, 450}, {42, 300, 300}};
  RunWithClick(170, 450, 1);
  EXPECT_TRUE(ClickEndedTheLoop());
  EXPECT_EQ(GuiButtonSize, 32);
  EXPECT_FALSE(eng::SpriteExists(TargetButtonSprites.Number(2))) << "the button the loop made goes with it";
  RunWithClick(301, 300, 3);
  EXPECT_TRUE(ClickEndedTheLoop());
  EXPECT_EQ(SelectedObject.index, 7);
  EXPECT_EQ(SelectedObject.kind, kTargetPlanet);
  EXPECT_EQ(TravelActive, 0);
  EXPECT_EQ(CameraMode, 0);
}

// A tap ends the loop as a click does: a left one on a star picks it, on empty sky or on the
// red target button it leaves without a change, as a right one and Escape do.
TEST_F(MousePickingTest, ATapWithinOnePumpCountsAsAClick) {
  testing_support::TempWorkdir dir;
  dir.Write("dat0001/dat13046.orv", testing_support::PackOf({TinyBitmap()}));
  const ScriptEvent leftDown{ScriptEvent::MouseDown, 1}, leftUp{ScriptEvent::MouseUp, 1};
  const ScriptEvent rightDown{ScriptEvent::MouseDown, 3}, rightUp{ScriptEvent::MouseUp, 3};
  const ScriptEvent escDown{ScriptEvent::KeyDown, SDL_SCANCODE_ESCAPE}, escUp{ScriptEvent::KeyUp, SDL_SCANCODE_ESCAPE};
  struct Case {
    const char* what;
    int x, y;
    std::vector<ScriptEvent> tap;
    int selected;
  } cases[] = {
      {"left on the star", 201, 300, {leftDown, leftUp}, 41},
      {"left on empty sky", 400, 100, {leftDown, leftUp}, 7},
      {"right on the star", 201, 300, {rightDown, rightUp}, 7},
      {"Escape over the star", 201, 300, {escDown, escUp}, 7},
      {"left on the target button, a star under it", 170, 450, {leftDown, leftUp}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectedObject = {7, kTargetPlanet, 7, 1, 0};
    ShownStars = {{41, 200, 300}, {42, 170, 450}};
    RunWithTap(c.x, c.y, c.tap);
    EXPECT_TRUE(ClickEndedTheLoop());
    EXPECT_EQ(SelectedObject.index, c.selected);
    EXPECT_EQ(PickingActive, 0);
    EXPECT_FALSE(eng::SpriteExists(TargetButtonSprites.Number(2)));
    StarOnScreen[41] = StarOnScreen[42] = 0;
  }
}

TEST_F(MousePickingTest, WithoutTheTargetMarkPickingStillWorks) {
  ShownStars = {{42, 300, 300}};
  RunWithClick(301, 300, 1);
  ASSERT_TRUE(ClickEndedTheLoop());
  EXPECT_FALSE(eng::SpriteExists(TargetButtonSprites.Number(2)));
  EXPECT_EQ(SelectedObject.index, 42);
}

TEST_F(MousePickingTest, GalaxyFiveIsNeitherHoveredNorPickedInsideTheGalacticCentre) {
  ShowGalaxies = 1;
  GalaxyCatalog.x[5] = 0, GalaxyCatalog.y[5] = 0, GalaxyCatalog.z[5] = 1000;
  EnteredSystemStar = kGalacticCentre;
  RunWithClick(320, 240, 1);
  EXPECT_TRUE(ClickEndedTheLoop()) << "as on empty sky";
  EXPECT_EQ(SelectedObject.kind, kTargetPlanet);
  for (int hovered : HoveredPerPass) EXPECT_NE(hovered, 500005);

  EnteredSystemStar = 0;
  RunWithClick(320, 240, 1);
  ASSERT_TRUE(ClickEndedTheLoop());
  EXPECT_EQ(SelectedObject.index, 5);
  EXPECT_EQ(SelectedObject.kind, kTargetGalaxy);
}

TEST_F(MousePickingTest, AQuitEndsEveryWaitAndSelectsNothing) {
  ShownStars = {{42, 300, 300}};
  // Held from the start: the first wait for released buttons sees the quit.
  plat::test::ScriptInput({{{ScriptEvent::MouseMove, 301, 300}, {ScriptEvent::MouseDown, 1}}, {}, {{ScriptEvent::Close}}});
  SelectObjectWithMouse();
  EXPECT_FALSE(eng::Running());
  EXPECT_EQ(SelectedObject.index, 7);
  EXPECT_EQ(PickingActive, 0);
  plat::test::ResetRunning();

  // Closed with the left button held over a star: the wait after the loop ends, no pick.
  std::vector<std::vector<ScriptEvent>> s = {{{ScriptEvent::MouseMove, 301, 300}}, {}, {}, {},
                                             {{ScriptEvent::MouseDown, 1}}, {}, {}, {}, {}, {{ScriptEvent::Close}}};
  plat::test::ScriptInput(s);
  SelectObjectWithMouse();
  EXPECT_FALSE(eng::Running());
  EXPECT_EQ(SelectedObject.index, 7);
  EXPECT_EQ(TravelActive, 0);
}

TEST_F(MousePickingTest, FieldOfViewFollowsTheWheelWithinItsLimits) {
  struct Case {
    float fov, goal, position;
    uint8_t slow;
    float wantFov, wantPosition;
  } cases[] = {
      {30, 120, 0, 0, 28, 120},      // forward narrows by 2 and snaps within 1000
      {30, 120, 0, 1, 29.5f, 120},   // slow steps of 0.5
      {6, 120, 0, 0, 5, 120},        // not below 5
      {5, 120, 0, 0, 5, 120},
      {64, -120, 0, 0, 64.5f, -120}, // back widens, not above 64.5
      {64.5f, -120, 0, 0, 64.5f, -120},
      {30, 3000, 0, 0, 28, 1000},    // a third of the way, too far to snap
      {30, 50, 50, 0, 30, 50},       // at rest: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fov << " " << c.goal);
    CameraFov = c.fov;
    WheelGoal = c.goal;
    WheelPosition = c.position;
    SlowModifierHeld = c.slow;
    InputDebounceTime = 0;
    FrameTime = 1234;
    SmoothCameraFov();
    EXPECT_FLOAT_EQ(CameraFov, c.wantFov);
    EXPECT_FLOAT_EQ(WheelPosition, c.wantPosition);
    EXPECT_EQ(InputDebounceTime, c.goal == c.position ? 0 : 1234);
  }
}

// The near-star pass makes the Sun's object only once the Sun has been in view: its planets
// are pickable inside its system all the same.
TEST_F(MousePickingTest, ThePlanetsOfTheEnteredSystemArePickableBeforeItsStarHasItsObject) {
  PlanetAhead();
  eng::DeleteObject(StarObjects.Number(kObjectStar));
  RunWithClick(320, 240, 1);
  EXPECT_TRUE(ClickEndedTheLoop());
  EXPECT_NE(SelectedObject.index, kPlanetCode) << "another star's planets are not pickable";
  EnteredSystemStar = kObjectStar;
  RunWithClick(320, 240, 1);
  ASSERT_TRUE(ClickEndedTheLoop());
  EXPECT_EQ(SelectedObject.index, kPlanetCode);
}
