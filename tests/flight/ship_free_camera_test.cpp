// The free camera of spaceship mode: the step length kept up while a move is held, the move
// dropped beyond the one-pixel distance, the ship and the catalogue shifted in their units,
// the wheel's limits and the drift back to 55 degrees, and the mouse held by the menu bar.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr double kMetresPerAu = 149597870691;
constexpr int kRequestFront = 40137, kRequestMoveRight = 40130;

class ShipFreeCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::PositionCameraCur(0, 0, 0);
    // A ship 10 units and 100 m long, 30 units ahead of the free camera.
    ShipSize = 10;
    ShipViewSpan = 100;
    SceneScale = 1e9;
    ViewHeight = 720;
    SpaceshipModeActive = 1;
    ShipFreeView = 1;
    ShipPosition = {0, 0, 30};
    ShipCameraDistance = 30;
    CameraOffsetDistance = 1;
    FrameTime = 100000;
    StarCatalog.z[3] = 7;
    // A body far beyond the ship: the step length follows the ship's distance.
    NearestObject.distanceSq = 1e6;
  }
  void TearDown() override { plat::Shutdown(); }
  static void Frame(int64_t ms) {
    FrameTime += ms;
    StepShipFreeCamera();
  }
};

TEST_F(ShipFreeCameraTest, AMoveShiftsTheShipByItsUnitsAndTheCatalogueByMetres) {
  LastMoveTime = FrameTime - 5000;
  ShipCameraDistance = 999;  // the step-length update measures it again
  CommandRequest(kRequestFront) = 1;
  Frame(16);
  EXPECT_EQ(CommandRequest(kRequestFront), 0);
  EXPECT_NEAR(ShipPosition.z, 29, 1e-6);
  // One unit of a 10-unit, 100-metre ship is 10 m.
  EXPECT_NEAR(StarCatalog.z[3], 7 - 10 / kMetresPerAu * SceneScale, 1e-9);
  EXPECT_EQ(CameraStep.z, 0) << "nothing left for the next frame";
  EXPECT_NEAR(eng::ObjectPositionZ(CameraProxyObject), 0, 1e-6) << "the proxy back at the origin";
  EXPECT_EQ(CameraMoveStart, FrameTime) << "the first move after a pause only records its time";
  EXPECT_EQ(ShipCameraDistance, 999) << "and does not update the step length";

  // Held: the step length follows the ship's distance, the start stays.
  const int64_t start = CameraMoveStart;
  for (int i = 0; i < 3; ++i) {
    const double before = ShipPosition.z;
    ShipCameraDistance = 999;
    CommandRequest(kRequestFront) = 1;
    Frame(16);
    EXPECT_EQ(MoveInterval, 16);
    EXPECT_EQ(CameraMoveStart, start);
    EXPECT_NEAR(ShipCameraDistance, before, 1e-6) << "UpdateCameraOffset measured the ship while the move was held";
    EXPECT_LT(ShipPosition.z, before);
  }

  // A sideways move sets the target to be restored.
  CameraMoved = 0;
  CommandRequest(kRequestMoveRight) = 1;
  Frame(16);
  EXPECT_EQ(CameraMoved, 1);
}

TEST_F(ShipFreeCameraTest, AMovePastTheOnePixelDistanceIsDroppedWhole) {
  // 720 x 10 x 57.3 / 55 is about 7501.1 units.
  const double onePixel = 720 * 10 * 57.3 / 55;
  struct Case {
    double distance, step;
    bool moves;
  } cases[] = {{onePixel - 2, 1, true}, {onePixel - 2, 3, false}, {onePixel + 10, 0.5, false}};
  for (const Case& c : cases) {
    ShipPosition = {0, 0, c.distance};
    ShipCameraDistance = c.distance;
    CameraOffsetDistance = c.step;
    LastMoveTime = FrameTime - 5000;
    StarCatalog.z[3] = 7;
    CommandRequest(kRequestFront) = 1;
    Frame(16);
    EXPECT_NEAR(ShipPosition.z, c.moves ? c.distance - c.step : c.distance, 1e-6) << c.distance << " " << c.step;
    EXPECT_EQ(StarCatalog.z[3] != 7, c.moves);
  }
  // A ship of no size moves nothing and shifts nothing.
  ShipSize = 0;
  ShipCameraDistance = 0;
  StarCatalog.z[3] = 7;
  CommandRequest(kRequestFront) = 1;
  Frame(16);
  EXPECT_EQ(StarCatalog.z[3], 7);
}

TEST_F(ShipFreeCameraTest, TheWheelStaysWithinItsLimitsAndTheViewDriftsBackToExactly55) {
  AutoFovOn = 1;
  WheelPosition = 0;
  WheelGoal = 1e6;
  for (int i = 0; i < 40; ++i) {
    WheelGoal += 120;
    Frame(16);
    EXPECT_GE(CameraFov, 5.0f);
  }
  EXPECT_FLOAT_EQ(CameraFov, 5);
  for (int i = 0; i < 40; ++i) {
    WheelGoal -= 120;
    Frame(16);
    EXPECT_LE(CameraFov, 64.5f);
  }
  EXPECT_FLOAT_EQ(CameraFov, 64.5f);
  WheelGoal = WheelPosition;
  CameraFov = 54.75f;
  Frame(2999);
  EXPECT_FLOAT_EQ(CameraFov, 54.75f) << "within 3 s it stays";
  Frame(2);
  EXPECT_NEAR(CameraFov, 54.85f, 1e-5);
  Frame(16);
  Frame(16);
  EXPECT_EQ(CameraFov, 55.0f);
}

TEST_F(ShipFreeCameraTest, WithTheMenuBarShownTheMouseTurnsOnlyWhileTheButtonIsHeld) {
  MenuBarShown = 1;
  MouseMovement = {50, 0};
  CameraYawGoal = 0;
  struct Case {
    int click;
    bool turns;
  } cases[] = {{0, false}, {2, true}};
  for (const Case& c : cases) {
    ClickTransition = c.click;
    CameraYawGoal = 0;
    Frame(16);
    EXPECT_EQ(CameraYawGoal != 0, c.turns) << c.click;
  }
  MenuBarShown = 0;
  ClickTransition = 0;
  CameraYawGoal = 0;
  Frame(16);
  EXPECT_FLOAT_EQ(CameraYawGoal, 50) << "a hidden menu bar lets it turn, a degree a count at 55";
  EXPECT_GT(CameraYaw, 0) << "the camera eases after its goal";
}

}  // namespace
