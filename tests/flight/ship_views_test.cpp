// The ship camera views by keys 1 to 7 and their menu entries: the near range of the seats,
// the cockpit limb, the catalogue brought back to the ship from the orbital view, held and
// once keys, the small-screen cones, the camera-target cycle, the restore key and the menu's
// tick of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/menu.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

constexpr double kMetresPerAu = 149597870691;
constexpr int kCockpitLimb = 1;

class ShipViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 1280, 720, 32});
    StartupPhase = 0;
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    BuildMessageTexts();
    LoadMainMenu();
    SystemMessagesOff = 0;
    UserTipsOn = 0;
    // A ship 10 units and 100 m long, with its cockpit as limb 1.
    eng::MakeObjectBox(ShipObject, 2, 2, 10);
    eng::MakeObjectBox(2, 1, 1, 1);
    eng::MakeMeshFromObject(1, 2);
    eng::DeleteObject(2);
    eng::AddLimb(ShipObject, kCockpitLimb, 1);
    ShipViewLimb = kCockpitLimb;
    ShipSize = 10;
    ShipViewSpan = 100;
    SceneScale = 1e9;
    SpaceshipModeActive = 1;
    ShipCameraView = 6;
    ViewWidth = 1280;
    ViewHeight = 720;
  }
  void TearDown() override { plat::Shutdown(); }

  // One flight step's camera commands with the key held (0 none); the message it showed.
  static std::string Step(int key) {
    for (int k : {'1', '2', '3', '4', '5', '6', '7', 'H', 'T', 'Y'}) Key.KeyStates[k] = 0;
    if (key) Key.KeyStates[key] = 0x80;
    NoticeMessage.text[0] = 0;
    HandleShipViewCommands();
    return NoticeMessage.text;
  }
  // The key pressed in one step and let go in the next.
  static std::string Press(int key) {
    const std::string shown = Step(key);
    Step(0);
    return shown;
  }
  static bool LimbHidden() { return plat::Object(ShipObject)->limbs[kCockpitLimb].hidden; }

  testing_support::TempWorkdir dir_;
};

TEST_F(ShipViewsTest, SeatsTakeTheCloseNearRangeForTheRunAndHideTheCockpit) {
  CameraNearRange = NormalNearRange = 5;
  EXPECT_EQ(Press('1'), "Pilot");
  EXPECT_FLOAT_EQ(CameraNearRange, 1.4f);
  EXPECT_FLOAT_EQ(NormalNearRange, 1.4f);
  EXPECT_EQ(ShipCameraView, 0);
  EXPECT_EQ(ShipCameraAttached, 1);
  EXPECT_EQ(ShipMouseCamera, 1);
  Press('4');
  EXPECT_FLOAT_EQ(CameraNearRange, 1.4f) << "a hull camera after a seat keeps 1.4";
  struct Case {
    int key, view;
    bool hidden;
    const char* message;
  } cases[] = {{'1', 0, true, "Pilot"},           {'2', 1, true, "Navigator"},
               {'3', 2, true, "Scientific Officer"}, {'4', 3, false, "Locked camera 1"},
               {'5', 4, false, "Locked camera 2"},   {'6', 5, false, "Locked camera 3"},
               {'7', 6, false, "Orbital camera"},    {'2', 1, true, "Navigator"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Press(c.key), c.message) << char(c.key);
    EXPECT_EQ(ShipCameraView, c.view) << char(c.key);
    EXPECT_EQ(LimbHidden(), c.hidden) << char(c.key);
  }
  EXPECT_EQ(ShipCameraAttached, 1);
  // The menu entries act like the keys.
  CommandRequest(40280) = 1;
  Step(0);
  EXPECT_EQ(ShipCameraView, 5);
  EXPECT_EQ(CommandRequest(40280), 0);
}

TEST_F(ShipViewsTest, LeavingTheOrbitalViewBringsTheCatalogueBackToTheShip) {
  ShipCameraView = 6;
  ShipPosition = {0, 0, -20};
  ShowNebulae = ShowGalaxies = 1;
  StarCatalog.x[7] = 1, StarCatalog.y[7] = 2, StarCatalog.z[7] = 3;
  NebulaCatalog.z[2] = -4;
  GalaxyCatalog.z[1] = 5;
  // 20 units of a 10-unit, 100-metre ship are 200 m.
  const double shift = 200 / kMetresPerAu * SceneScale;
  Press('1');
  EXPECT_NEAR(StarCatalog.z[7], 3 + shift, 1e-9);
  EXPECT_DOUBLE_EQ(StarCatalog.x[7], 1);
  EXPECT_DOUBLE_EQ(StarCatalog.y[7], 2);
  EXPECT_NEAR(NebulaCatalog.z[2], -4 + shift, 1e-9);
  EXPECT_NEAR(GalaxyCatalog.z[1], 5 + shift, 1e-9);
  EXPECT_EQ(ShipPosition.z, 0);
  Press('5');
  EXPECT_NEAR(StarCatalog.z[7], 3 + shift, 1e-9) << "a seat to a hull camera moves nothing";
  EXPECT_EQ(ShipCameraView, 4);

  // A ship of no size, or at the camera, gives no shift at all.
  for (float size : {0.0f, 10.0f}) {
    ShipCameraView = 6;
    ShipSize = size;
    ShipPosition = size > 0 ? Vector3d{} : Vector3d{0, 0, -20};
    Press('1');
    EXPECT_TRUE(std::isfinite(StarCatalog.z[7]));
    EXPECT_NEAR(StarCatalog.z[7], 3 + shift, 1e-9) << size;
  }
}

TEST_F(ShipViewsTest, TheOrbitalViewTakesTheShipOutWithTheScene) {
  ShipCameraView = 0;
  OrbitDistance = 20;
  OrbitAzimuth = 0;
  OrbitElevation = 180;  // the ship straight behind along -z
  OrbitAzimuthGoal = 90;
  OrbitElevationGoal = 120;
  StarCatalog.z[7] = 3;
  CameraNearRange = NormalNearRange = 1.4f;
  Press('7');
  EXPECT_EQ(ShipCameraView, 6);
  EXPECT_EQ(ShipCameraAttached, 0);
  EXPECT_EQ(ShipMouseCamera, 0);
  EXPECT_EQ(OrbitalCameraSelected, 1);
  EXPECT_NEAR(ShipPosition.z, -20, 1e-9);
  EXPECT_NEAR(OrbitEntryOffset.z, -20, 1e-9);
  EXPECT_EQ(OrbitAzimuthGoal, 0) << "the orbit camera holds where it came in";
  EXPECT_EQ(OrbitElevationGoal, 180);
  EXPECT_NEAR(StarCatalog.z[7], 3 - 200 / kMetresPerAu * SceneScale, 1e-9);
  // Held, view 7 repeats its message but not the move; Return is one more source.
  const double z = StarCatalog.z[7];
  EXPECT_EQ(Step('7'), "Orbital camera");
  EXPECT_EQ(Step('7'), "Orbital camera");
  ShipOrbitalViewRequest = 1;
  EXPECT_EQ(Step(0), "Orbital camera");
  EXPECT_EQ(ShipOrbitalViewRequest, 0);
  EXPECT_DOUBLE_EQ(StarCatalog.z[7], z);
}

TEST_F(ShipViewsTest, HeldViewKeysRepeatButTheScientistsSeatActsOnce) {
  int shown = 0;
  for (int i = 0; i < 3; ++i) shown += Step('1') == "Pilot";
  EXPECT_EQ(shown, 3);
  shown = 0;
  for (int i = 0; i < 3; ++i) shown += Step('3') == "Scientific Officer";
  EXPECT_EQ(shown, 1);
  // A menu request while the key is still held waits for the key to go up.
  CommandRequest(40277) = 1;
  EXPECT_EQ(Step('3'), "");
  EXPECT_EQ(CommandRequest(40277), 1);
  EXPECT_EQ(Step(0), "Scientific Officer") << "the key up clears the latch and the request acts";
  EXPECT_EQ(CommandRequest(40277), 0);
}

TEST_F(ShipViewsTest, TheScientistsKeyAgainTogglesTheConesOnSmallScreensOnly) {
  struct Case {
    int width;
    float inset;
    uint8_t hidden;
  } cases[] = {{1024, 0.05f, 0}, {1280, 0.05f, 1}, {1024, 0, 1}};
  for (const Case& c : cases) {
    ViewWidth = c.width;
    CockpitGaugeInset = c.inset;
    SmallScreenConesHidden = 1;
    Press('1');
    Press('3');
    EXPECT_EQ(SmallScreenConesHidden, 1) << "coming from another seat";
    Press('3');
    EXPECT_EQ(SmallScreenConesHidden, c.hidden) << c.width << " " << c.inset;
  }
}

TEST_F(ShipViewsTest, TheCameraTargetCyclesThroughTheShipsTargetTheNearestTheEarthAndTheRocks) {
  Press('1');
  const char* withoutGame[] = {"Camera target: Spaceship target", "Camera target: Nearest object",
                               "Camera target: Earth", "Camera target: None", "Camera target: Spaceship target"};
  const int indices[] = {1, 2, 3, 0, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Press('T'), withoutGame[i]) << i;
    EXPECT_EQ(CameraTargetIndex, indices[i]);
    EXPECT_EQ(CameraTargetActive, indices[i] != 0);
  }
  // Three asteroids, the second broken and split; its fragments 4 to 7, the sixth broken.
  AsteroidsGameActive = 1;
  AsteroidCount = 3;
  FragmentCount = 12;
  AsteroidTable[1].broken = AsteroidTable[1].split = 1;
  for (int j = 4; j < 8; ++j) FragmentTable[j].parent = 1;
  FragmentTable[5].broken = 1;
  const char* withGame[] = {"Camera target: Nearest object", "Camera target: Earth", "Camera target: Asteroid 1",
                            "Camera target: Asteroid 3", "Camera target: Asteroid fragment 8",
                            "Camera target: Asteroid fragment 10", "Camera target: Asteroid fragment 11",
                            "Camera target: None"};
  for (const char* expected : withGame) EXPECT_EQ(Press('T'), expected);
  EXPECT_EQ(CameraTargetActive, 0);

  // In the free view T only switches the ship tracking.
  ShipFreeView = 1;
  ShipFreeViewMouse = 0;
  ShipMouseCamera = 0;
  EXPECT_EQ(Press('T'), "Free camera target spaceship ON\nMouse controls spaceship");
  EXPECT_EQ(ShipFreeViewMouse, 1);
  EXPECT_EQ(ShipMouseCamera, 1);
  EXPECT_EQ(Press('T'), "Free camera target spaceship OFF");
  EXPECT_EQ(ShipFreeViewMouse, 0);
  EXPECT_EQ(CameraTargetIndex, 0);
}

TEST_F(ShipViewsTest, RestoreStraightensOnlyTheCurrentViewAndTheOrbitalViewIgnoresTAndY) {
  for (int v = 0; v < 7; ++v) ShipViewYaw[v] = ShipViewPitch[v] = 10.0f + v;
  Press('5');
  CameraTargetActive = 1;
  CameraTargetIndex = 2;
  CameraFov = 40;
  EXPECT_EQ(Press('Y'), "Default view");
  for (int v = 0; v < 7; ++v) {
    EXPECT_EQ(ShipViewYaw[v], v == 4 ? 0 : 10.0f + v) << v;
    EXPECT_EQ(ShipViewPitch[v], v == 4 ? 0 : 10.0f + v) << v;
  }
  EXPECT_EQ(CameraTargetActive, 0);
  EXPECT_EQ(CameraTargetIndex, 0);
  EXPECT_FLOAT_EQ(CameraFov, 55);

  Press('7');
  for (int request : {40285, 40286}) {
    CommandRequest(request) = 1;
    EXPECT_EQ(Step(0), "") << request;
    EXPECT_EQ(CommandRequest(request), 0) << request;
  }
  EXPECT_EQ(ShipViewYaw[6], 16);
  EXPECT_EQ(CameraTargetActive, 0);
}

TEST_F(ShipViewsTest, HTogglesTheHudOnceAHoldAndTheMenuTicksTheView) {
  ShipHudShown = 1;
  EXPECT_EQ(Step('H'), "HUD Off");
  EXPECT_EQ(Step('H'), "");
  EXPECT_EQ(ShipHudShown, 0);
  Step(0);
  EXPECT_EQ(Press('H'), "HUD On");
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40259));

  Press('4');
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40278));
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40281));
  // F frees the camera: the command handler's camera switch.
  TypedKey[0] = 'f';
  TypedKey[1] = 0;
  UpdateCamera();
  TypedKey[0] = 0;
  EXPECT_EQ(ShipFreeView, 1);
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40282));
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40278));
}

}  // namespace
