// The orbit controls of an arrived camera: turning and raising, the poles, the Closer step
// that never reaches the centre, one wheel notch, the shortcuts' end and the automatic field
// of view.
#include <gtest/gtest.h>

#include <cstring>

#include "navigation/camera_fixture.h"

namespace {

class OrbitControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    CreateEngineRegisters();
    FrameTime = 100000;
    CameraMode = 2;
    SelectedObject = {50, kTargetStar, 0, 0, 0};
    ArrivedTarget = 50;
    TravelActive = 0;
    BodyScale = 1e-9;  // a tiny arrival distance unless a test sets one
    StarCatalog.radius[50] = 1;
    OrbitDistance = OrbitDistanceGoal = 1000;
    OrbitAzimuth = OrbitAzimuthGoal = 0;
    OrbitElevation = OrbitElevationGoal = 180;
  }
  void TearDown() override { plat::Shutdown(); }

  void Frame() {
    FrameTime += 16;
    UpdateCamera();
  }
};

}  // namespace

TEST_F(OrbitControlsTest, LeftAddsOneDegreeAFrameAtTheNormalFieldOfView) {
  plat::test::MutableInput().diKeys[plat::dik::kLeft] = true;
  Frame();
  EXPECT_NEAR(OrbitAzimuthGoal, 1, 1e-6);
  Frame();
  EXPECT_NEAR(OrbitAzimuthGoal, 2, 1e-6);
  SlowModifierHeld = 1;
  Frame();
  EXPECT_NEAR(OrbitAzimuthGoal, 2.1, 1e-6);
  // Not arrived: the arrows leave the orbit alone.
  SlowModifierHeld = 0;
  ArrivedTarget = -1;
  Frame();
  EXPECT_NEAR(OrbitAzimuthGoal, 2.1, 1e-6);
}

TEST_F(OrbitControlsTest, TheElevationGoalStopsJustShortOfThePoles) {
  std::strcpy(TypedKey, "j");
  OrbitElevationGoal = 267.5;  // + 1 = 268.5
  Frame();
  EXPECT_EQ(OrbitElevationGoal, 269);
  std::strcpy(TypedKey, "u");
  OrbitElevationGoal = 92.5;  // - 1 = 91.5
  Frame();
  EXPECT_EQ(OrbitElevationGoal, 91);
}

TEST_F(OrbitControlsTest, ACloserStepNeverReachesTheCentre) {
  plat::test::MutableInput().diKeys[plat::dik::kUp] = true;
  CameraOffsetDistance = 10;
  OrbitDistance = 4;
  LastMoveTime = FrameTime - 5000;  // no recent move: the step then decays, after it is used
  Frame();
  // 10 x 0.75 four times is 3.1640625.
  EXPECT_DOUBLE_EQ(OrbitDistance, 4 - 3.1640625);
  // The star form keeps the camera at least an arrival distance out.
  BodyScale = 0.01;
  CameraOffsetDistance = 10;
  OrbitDistance = 4;
  Frame();
  EXPECT_NEAR(OrbitDistance, 1 * 0.01 * 100 * 109.12271881103516, 1e-9);
}

TEST_F(OrbitControlsTest, OneWheelNotchIsOneCloserStep) {
  CameraOffsetDistance = 7;
  WheelGoal = 60;
  WheelPosition = 0;
  LastMoveTime = FrameTime;
  double before = OrbitDistance;
  Frame();
  EXPECT_EQ(WheelPosition, 60);
  EXPECT_DOUBLE_EQ(OrbitDistance, before - 7);
  Frame();
  EXPECT_NEAR(OrbitDistance, before - 7, 1e-9) << "no second step";
}

TEST_F(OrbitControlsTest, ACloserShortcutStopsAfterFifteenSeconds) {
  ArrivedTarget = -1;  // the shortcuts run before arrival too
  TravelActive = 1;
  TravelStarted = 1;
  DistanceShortcutCloser = 1;
  DistanceShortcutGoal = 10;
  DistanceShortcutStart = FrameTime;
  OrbitDistance = 1e9;
  Frame();
  EXPECT_NEAR(OrbitDistance, 1e9 + (10 - 1e9) / 10, 1e3);
  EXPECT_EQ(DistanceShortcutCloser, 1);
  DistanceShortcutStart = FrameTime + 16 - 15001;
  Frame();
  EXPECT_EQ(DistanceShortcutCloser, 0);
}

TEST_F(OrbitControlsTest, AutomaticFieldOfViewMovesHalfAsFastAsTheFreeCameras) {
  AutoFovOn = 1;
  CameraFov = 60;
  WheelGoal = WheelPosition = 0;
  LastMoveTime = FrameTime - 3001;
  Frame();
  EXPECT_NEAR(CameraFov, 59.95f, 1e-4);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(CameraFov, 55);
}
