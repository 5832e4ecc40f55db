// The spaceship frame's camera: the orbit camera's zoom, angles and the field of view, the
// on-board cameras' wheel and targets, and the catalogue flowing past a thrusting ship.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kRequestMoveLeft = 40131, kRequestFront = 40137;

class ShipCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    plat::hooks::clock = [this] { return now_; };
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    ShipStepScale = 5;
    ShipSize = 1;
    ShipViewSpan = 10;
    SystemScale[0] = 149597870.691;
    OrbitDistance = 2;
    FrameTime = eng::TimerMs();
    LastDriftTime = LastPhysicsTime = double(FrameTime);
    ShipNextStepTime = 1e18;  // no ship step unless a test lets one run
  }
  void TearDown() override {
    plat::hooks::clock = nullptr;
    plat::Shutdown();
  }
  void Frame(int64_t ms) {
    now_ += ms;
    FrameTime = eng::TimerMs();
    RunSpaceshipFrame();
  }
  int64_t now_ = 5000;
};

}  // namespace

TEST_F(ShipCameraTest, TwoFramesInOneMillisecondRunOneStepButMoveTheCameraTwice) {
  ShipNextStepTime = double(FrameTime) - 1;
  CommandRequest(kRequestMoveLeft) = 1;
  Frame(0);
  const double afterFirst = OrbitAzimuth, step = ShipNextStepTime;
  EXPECT_GT(afterFirst, 0);
  CommandRequest(kRequestMoveLeft) = 1;
  Frame(0);
  EXPECT_EQ(ShipNextStepTime, step) << "no second step";
  EXPECT_GT(OrbitAzimuth, afterFirst) << "the camera moved again";
  EXPECT_DOUBLE_EQ(OrbitAzimuthGoal, 2) << "one degree a frame at 55 degrees";
}

TEST_F(ShipCameraTest, ZoomingInShrinksALongStepAndTheElevationStopsShortOfThePoles) {
  OrbitDistance = 1;
  CameraOffsetDistance = 4;
  CommandRequest(kRequestFront) = 1;
  Frame(1);
  EXPECT_NEAR(OrbitDistance, 1 - 4 * std::pow(0.75, 5), 1e-9) << "the step shrank by 0.75 five times";
  EXPECT_GT(OrbitDistance, 0);

  struct Case {
    double goal, expected;
  } cases[] = {{300, 269}, {50, 91}, {180, 180}, {268, 268}, {92, 92}};
  for (const Case& c : cases) {
    OrbitElevationGoal = c.goal;
    Frame(1);
    EXPECT_DOUBLE_EQ(OrbitElevationGoal, c.expected) << c.goal;
  }
  // Zooming out stops where the ship is about a pixel high.
  ViewHeight = 480;
  OrbitDistance = 499;
  CameraOffsetDistance = 10;
  MoveInterval = 0;
  CommandRequest(40138) = 1;
  Frame(1);
  EXPECT_NEAR(OrbitDistance, 480 * 57.3 / 55, 1e-9);
}

TEST_F(ShipCameraTest, TheWheelNarrowsAnOnBoardViewAndTheFieldOfViewEasesBack) {
  ShipCameraAttached = 1;
  struct Case {
    float fov;
    uint8_t slow;
    float expected;
  } cases[] = {{55, 0, 53}, {55, 1, 54.5f}, {6, 0, 5}, {5, 0, 5}};
  for (const Case& c : cases) {
    CameraFov = c.fov;
    SlowModifierHeld = c.slow;
    WheelPosition = 0;
    WheelGoal = 120;
    Frame(1);
    EXPECT_FLOAT_EQ(CameraFov, c.expected) << c.fov << " slow " << int(c.slow);
    EXPECT_EQ(WheelPosition, WheelGoal);
  }
  SlowModifierHeld = 0;
  // After 3 s without zooming the automatic field of view returns by 0.1 a frame on board and
  // by 0.15 in the orbit view (its own 0.05 besides).
  AutoFovOn = 1;
  struct Ease {
    uint8_t attached;
    float expected;
  } eases[] = {{1, 50.1f}, {0, 50.15f}};
  for (const Ease& e : eases) {
    ShipCameraAttached = e.attached;
    CameraFov = 50;
    LastMoveTime = FrameTime - 3001;
    Frame(1);
    EXPECT_NEAR(CameraFov, e.expected, 1e-4) << int(e.attached);
  }
  CameraFov = 50;
  LastMoveTime = FrameTime - 2000;
  Frame(1);
  EXPECT_FLOAT_EQ(CameraFov, 50) << "within 3 s nothing eases";
  // A tracked ship below 200 pixels narrows the view.
  ShipCameraAttached = 0;
  ShipFreeView = ShipFreeViewMouse = 1;
  ShipApparentSize = 150;
  Frame(1);
  EXPECT_NEAR(CameraFov, 49.9f, 1e-4);
  ShipApparentSize = 300;
  Frame(1);
  EXPECT_NEAR(CameraFov, 50, 1e-4);
}

TEST_F(ShipCameraTest, AnAsteroidTargetWithoutTheGameFallsBackToTheShipsTarget) {
  ShipCameraAttached = 1;
  ShipMouseCamera = 1;
  CameraTargetActive = 1;
  CameraTargetIndex = 4;
  Frame(1);
  EXPECT_EQ(CameraTargetIndex, 1);
  EXPECT_EQ(ShipPosition.x, 0);
  EXPECT_EQ(ShipPosition.z, 0);
  // The ship's target is then looked at.
  ShipTarget.x = 100;
  ShipTarget.y = ShipTarget.z = 0;
  Frame(1);
  EXPECT_NEAR(eng::CameraLookX(0), 1, 1e-5);
}

TEST_F(ShipCameraTest, AThrustingShipMovesTheCatalogueAgainstItsHeadingByTheDistanceFlown) {
  ShipNextStepTime = double(FrameTime) - 1;
  SystemScale[0] = 1;  // one velocity unit a scene unit a second
  SpaceshipDefinition.SpeedGaugeMax = 1e12;
  MainThrustFactor = 2;
  ShipThrust = 1;
  ShipMouseCamera = 1;  // the mouse steers the ship; the camera keeps its place
  const double start[3] = {5, -7, 1000};
  for (int s : {1, 400, kStarCount - 1}) {
    StarCatalog.x[s] = start[0];
    StarCatalog.y[s] = start[1];
    StarCatalog.z[s] = start[2];
  }
  Vector3d flown;
  double previousDrift = LastDriftTime;
  for (int i = 0; i < 100; ++i) {
    Frame(10);
    // The drift of this frame used the velocity after its step.
    const double dt = (LastDriftTime - previousDrift) / 1000;
    flown.x += ShipVelocity.x * ShipSceneFactor * dt;
    flown.y += ShipVelocity.y * ShipSceneFactor * dt;
    flown.z += ShipVelocity.z * ShipSceneFactor * dt;
    previousDrift = LastDriftTime;
  }
  ASSERT_GT(flown.z, 0.5) << "the ship flew along its heading";
  for (int s : {1, 400, kStarCount - 1}) {
    EXPECT_NEAR(StarCatalog.x[s], start[0] - flown.x, 1e-6) << s;
    EXPECT_NEAR(StarCatalog.y[s], start[1] - flown.y, 1e-6) << s;
    EXPECT_NEAR(StarCatalog.z[s], start[2] - flown.z, 1e-6) << s;
  }
}
