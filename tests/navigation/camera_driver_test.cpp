// The camera step: the switches between the cameras and their beep, the free camera's goals,
// moves and field of view, the rebase request and the orbital camera's world shift.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

#include "navigation/camera_fixture.h"
#include "support/audio_files.h"

using plat::test::ScriptEvent;

namespace {

class CameraDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    CameraMode = 0;
    FrameTime = 100000;
  }
  void TearDown() override { plat::Shutdown(); }

  // One frame of the camera step, FrameTime 16 ms later.
  void Frame() {
    FrameTime += 16;
    UpdateCamera();
  }

  // The confirmation beep as sound 1, with the music on.
  void LoadBeep() {
    std::string wav = testing_support::WavTone(8000, 1, 0.5);
    ASSERT_TRUE(plat::LoadSoundFromMemory(std::vector<uint8_t>(wav.begin(), wav.end()), 1, false));
    MusicActive = 1;
    ClickSoundOn = 1;
  }
};

}  // namespace

TEST_F(CameraDriverTest, APitchGoalWrapsIntoAWholeTurn) {
  CameraPitchGoal = 359;
  MouseMovement = {0, 2};  // at 55 degrees one pixel is one degree
  Frame();
  EXPECT_FLOAT_EQ(CameraPitchGoal, 1);
  MouseMovement = {-3, 0};
  CameraYawGoal = 1;
  Frame();
  EXPECT_FLOAT_EQ(CameraYawGoal, 358);
  // With the menu bar shown and no mouse control the mouse leaves the goals alone.
  MenuBarShown = 1;
  Frame();
  EXPECT_FLOAT_EQ(CameraYawGoal, 358);
}

TEST_F(CameraDriverTest, TheCameraTurnsTheWayOfItsAngles) {
  CameraYawGoal = 10;  // right
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_NEAR(CameraYaw, 10, 1e-3);
  EXPECT_NEAR(eng::CameraAngleYCur(), 10, 1e-3);
  EXPECT_GT(eng::CameraLookX(0), 0.17f);
  eng::RotateCameraCur(0, 0, 0);
  CameraYaw = CameraYawGoal = 0;
  CameraPitchGoal = 350;  // up
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_NEAR(eng::CameraAngleXCur(), 350, 1e-3);
  EXPECT_GT(eng::CameraLookY(0), 0.17f);
}

TEST_F(CameraDriverTest, AFrameWithoutInputLeavesTheWorldAndDecaysTheStep) {
  CameraOffsetDistance = 10;
  StarColumns before = StarCatalog;
  Frame();
  EXPECT_EQ(std::memcmp(before.x, StarCatalog.x, sizeof before.x), 0);
  EXPECT_EQ(std::memcmp(before.z, StarCatalog.z, sizeof before.z), 0);
  EXPECT_EQ(CameraOffsetDistance, 8);
}

TEST_F(CameraDriverTest, UpHeldMovesTheWorldTowardsTheCameraByEachStep) {
  plat::test::MutableInput().diKeys[plat::dik::kUp] = true;
  CameraOffsetDistance = 2;
  LastMoveTime = FrameTime;  // repeated moves: each eases the step
  double z0 = StarCatalog.z[5];
  double sum = 0;
  for (int i = 0; i < 5; ++i) {
    double step = CameraOffsetDistance;
    Frame();
    sum += step;
    EXPECT_NEAR(WorldShift.z, step, 1e-4);
    EXPECT_EQ(MoveDirection, 1);
  }
  EXPECT_NEAR(StarCatalog.z[5], z0 - sum, 1e-3);
  EXPECT_EQ(LastMoveTime, FrameTime);
  // Back moves the other way.
  plat::test::MutableInput().diKeys[plat::dik::kUp] = false;
  plat::test::MutableInput().diKeys[plat::dik::kDown] = true;
  Frame();
  EXPECT_LT(WorldShift.z, 0);
  EXPECT_EQ(MoveDirection, -1);
}

TEST_F(CameraDriverTest, TheWheelKeepsTheFieldOfViewInItsRangeAndAutomaticFovReturnsAfterThreeSeconds) {
  // Forward notches narrow the view, 2 degrees each, down to 5.
  for (int notch = 1; notch <= 40; ++notch) {
    WheelGoal = float(60 * notch);
    Frame();
    ASSERT_EQ(WheelPosition, WheelGoal);
  }
  EXPECT_EQ(CameraFov, 5);
  for (int notch = 39; notch >= -40; --notch) {
    WheelGoal = float(60 * notch);
    Frame();
  }
  EXPECT_EQ(CameraFov, 64.5f);
  EXPECT_FLOAT_EQ(plat::Camera(0)->fov, 64.5f);

  AutoFovOn = 1;
  int64_t moved = LastMoveTime;
  while (FrameTime + 16 - moved <= 3000) {
    Frame();
    ASSERT_EQ(CameraFov, 64.5f);
  }
  Frame();
  EXPECT_NEAR(CameraFov, 64.4f, 1e-4);
  Frame();
  EXPECT_NEAR(CameraFov, 64.3f, 1e-4);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(CameraFov, 55);
}

TEST_F(CameraDriverTest, TheRebaseIsRequestedOnceWhenTheSunIsTooFar) {
  RebaseArmed = 1;
  RebaseRequested = 0;
  const double limit = 316200000.0;
  StarDistanceSq[0] = limit * limit;
  Frame();
  EXPECT_EQ(RebaseRequested, 0);
  StarDistanceSq[0] = (limit + 1) * (limit + 1);
  Frame();
  EXPECT_EQ(RebaseRequested, 1);
  EXPECT_EQ(RebaseArmed, 0);
  RebaseRequested = 0;
  Frame();
  EXPECT_EQ(RebaseRequested, 0);
  // Inside a system the distance scales.
  RebaseArmed = 1;
  SceneScale = 10;
  Frame();
  EXPECT_EQ(RebaseRequested, 0);
}

TEST_F(CameraDriverTest, AMenuSwitchPlaysNoBeepAndAKeySwitchDoes) {
  LoadBeep();
  CommandRequest(40037) = 1;
  Frame();
  EXPECT_EQ(CameraMode, 2);
  EXPECT_EQ(CommandRequest(40037), 0);
  EXPECT_EQ(eng::SoundPlaying(1), 0);
  EXPECT_STREQ(StatusMessage.text, "Orbital camera");
  EXPECT_EQ(StatusMessage.kind, 1);
  EXPECT_EQ(TravelStarted, 1) << "the travel's first frame ran after the switch";

  std::strcpy(TypedKey, "f");
  Frame();
  TypedKey[0] = 0;
  EXPECT_EQ(CameraMode, 0);
  EXPECT_EQ(SavedCameraMode, 2);
  EXPECT_EQ(eng::SoundPlaying(1), 1);
  EXPECT_STREQ(StatusMessage.text, "Free camera");
  EXPECT_EQ(StatusMessage.kind, 2);

  // Return held switches back and the step waits until it is let go.
  eng::StopSound(1);
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_RETURN}}, {{ScriptEvent::KeyUp, SDL_SCANCODE_RETURN}}});
  Frame();
  EXPECT_EQ(CameraMode, 2);
  EXPECT_EQ(eng::SoundPlaying(1), 1);
  EXPECT_EQ(eng::ReturnKey(), 0);
}

TEST_F(CameraDriverTest, TheMiddleButtonSwitchesOnlyWhileTheMenuBarIsHidden) {
  // The button is down; every query pumps one scripted step, so the release comes a few
  // queries later, inside the wait for it.
  auto pressMiddle = [] {
    plat::test::MutableInput().buttons = 4;
    plat::test::ScriptInput({{}, {}, {}, {}, {}, {}, {}, {}, {{ScriptEvent::MouseUp, SDL_BUTTON_MIDDLE}}});
  };
  // Shown: no switch, and the step waits for the release all the same.
  MenuBarShown = 1;
  pressMiddle();
  Frame();
  EXPECT_EQ(CameraMode, 0);
  EXPECT_EQ(eng::MouseClick(), 0);
  // Hidden: the switch, then the wait for the release.
  MenuBarShown = 0;
  pressMiddle();
  Frame();
  EXPECT_EQ(CameraMode, 2);
  EXPECT_EQ(eng::MouseClick(), 0);
  // From the orbital camera the same button goes back to the free camera.
  pressMiddle();
  Frame();
  EXPECT_EQ(CameraMode, 0);
}

TEST_F(CameraDriverTest, SwitchingToTheFreeCameraWhileArrivedSavesTheTarget) {
  CameraMode = 2;
  SelectedObject = {77, kTargetStar, 0, 0, 0};
  PreviousSelectedObject = {12, kTargetCluster, 0, 0, 0};
  ArrivedTarget = 77;
  OrbitDistance = 42;
  DistanceShortcutCloser = 1;
  RandomTravelOn = 1;
  CommandRequest(40036) = 1;
  Frame();
  EXPECT_EQ(CameraMode, 0);
  EXPECT_EQ(ArrivedTarget, -1);
  EXPECT_EQ(SavedSelectedObject.index, 77);
  EXPECT_EQ(SavedSelectedObject.kind, kTargetStar);
  EXPECT_EQ(SavedSelectedObject.previousIndex, 12);
  EXPECT_EQ(PreviousSelectedObject.kind, kTargetStar);
  EXPECT_EQ(OrbitDistanceGoal, 42);
  EXPECT_EQ(DistanceShortcutCloser, 0);
  EXPECT_EQ(RandomTravelOn, 0);
  EXPECT_EQ(OrbitalCameraSelected, 0);
  EXPECT_TRUE(eng::ObjectExists(20006));
}

TEST_F(CameraDriverTest, AStepLeftByTheSystemUpdateShiftsTheWorldByTheChangeOnly) {
  // Orbiting an arrived star: the camera stands at the star + r (sin A cos E, sin E,
  // cos A cos E), here 10 units on its -x side.
  CameraMode = 2;
  SelectedObject = {40, kTargetStar, 0, 0, 0};
  ArrivedTarget = 40;
  TravelActive = 0;
  OrbitDistance = OrbitDistanceGoal = 10;
  OrbitAzimuth = OrbitAzimuthGoal = 90;
  OrbitElevation = OrbitElevationGoal = 180;
  const Vector3d v{3, -4, 5};  // left by the system update
  CameraStep = v;
  const Vector3d star{StarCatalog.x[40], StarCatalog.y[40], StarCatalog.z[40]};
  const Vector3d vNew{star.x - 10, star.y, star.z};
  double x = StarCatalog.x[9], y = StarCatalog.y[9], z = StarCatalog.z[9];
  double ox = CatalogueOrigin.x;
  Frame();
  // The world moves by v' - v.
  EXPECT_NEAR(StarCatalog.x[9], x - (vNew.x - v.x), 1e-6);
  EXPECT_NEAR(StarCatalog.y[9], y - (vNew.y - v.y), 1e-6);
  EXPECT_NEAR(StarCatalog.z[9], z - (vNew.z - v.z), 1e-6);
  EXPECT_NEAR(CatalogueOrigin.x, ox - (vNew.x - v.x), 1e-6);
  EXPECT_EQ(CameraStep.x, 0);
  // While the camera still turns towards a new target nothing moves.
  SelectedObject = {41, kTargetStar, 0, 0, 0};
  StarCatalog.x[41] = -1e6;  // far to the left, its point not in the middle
  StarScreenX[41] = -1;
  TravelActive = 1;
  CameraStep = v;
  x = StarCatalog.x[9];
  Frame();
  EXPECT_EQ(TravelActive, 1);
  EXPECT_EQ(StarCatalog.x[9], x);
  EXPECT_STREQ(TravelMessage.text, "Travelling");
  EXPECT_EQ(TravelMessage.kind, 5);
}

TEST_F(CameraDriverTest, AnArrivedBodyKeepsItsStarWhereTheSystemUpdatePutIt) {
  CameraMode = 2;
  EnteredSystemStar = 6;
  StarCatalog.firstPlanet[6] = 200;
  StarCatalog.planetCount[6] = 1;
  PlanetPosX[200] = 0;
  PlanetPosY[200] = 0;
  PlanetPosZ[200] = 50;
  SelectedObject = {100000 + 6 + 200, kTargetPlanet, 6, 1, 0};
  ArrivedTarget = SelectedObject.index;
  TravelActive = 0;
  OrbitDistance = OrbitDistanceGoal = 10;
  OrbitAzimuth = OrbitAzimuthGoal = 180;  // the camera 10 units on the body's -z side
  OrbitElevation = OrbitElevationGoal = 180;
  double starX = StarCatalog.z[6], otherZ = StarCatalog.z[7];
  Frame();
  EXPECT_EQ(StarCatalog.z[6], starX);
  EXPECT_NEAR(StarCatalog.z[7], otherZ - 10, 1e-9);
  EXPECT_NEAR(eng::CameraAngleYCur(), 0, 1e-4);  // pointed at the body ahead
}

TEST_F(CameraDriverTest, TheApparentSizeOfTheNearestObjectStandsAtDistanceZero) {
  NearestObject.radius = 2;
  NearestObject.distanceSq = 400;
  Frame();
  EXPECT_NEAR(ApparentNearestSize, 10000.0 * 2 * 100 / 20, 1e-2);
  NearestObject.distanceSq = 0;
  Frame();
  EXPECT_NEAR(ApparentNearestSize, 100000, 1e-2);
}
