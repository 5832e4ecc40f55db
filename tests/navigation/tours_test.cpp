// The tours: they move on only after 20 s without input and once the camera has arrived; a
// tour switched on moves after one second; Auto Orbit turns only once it has chosen a way;
// Random Travel inside a system picks a body, and its draws end on any catalogue.
#include <gtest/gtest.h>

#include <cstring>

#include "navigation/camera_fixture.h"

namespace {

class ToursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    CreateEngineRegisters();
    plat::test::SkipWaits(true);
    std::memset(&SelectionMasks, 1, sizeof SelectionMasks);
    std::memset(CompanionFlag, 0, sizeof CompanionFlag);
    ObjectSteps[0] = ObjectSteps[1] = ObjectSteps[2] = 1;
    FrameTime = 100000;
    CameraMode = 2;
    SceneScale = 1;
    Arrive({10, kTargetStar, 0, 0, 0});
    LastInputTime = FrameTime;
    UserTipsOn = 0;
  }
  void TearDown() override {
    plat::test::SkipWaits(false);
    plat::Shutdown();
  }

  static void Arrive(TargetState t) {
    SelectedObject = t;
    ArrivedTarget = t.index;
    TravelActive = 0;
  }
  // Handler frames until FrameTime reaches that idle time.
  static void IdleUntil(int64_t idle) {
    while (FrameTime - LastInputTime < idle) {
      FrameTime += 1;
      HandleCommands();
    }
  }
};

}  // namespace

TEST_F(ToursTest, NothingMovesBefore20SecondsIdleNorWhileTheCameraIsBusy) {
  SequentialTravelOn = 1;
  IdleUntil(20000);
  EXPECT_EQ(SelectedObject.index, 10);
  DistanceShortcutCloser = 1;
  IdleUntil(25000);
  EXPECT_EQ(SelectedObject.index, 10) << "a shortcut runs";
  DistanceShortcutCloser = 0;
  TravelActive = 1;
  IdleUntil(26000);
  EXPECT_EQ(SelectedObject.index, 10) << "the camera still turns";
  TravelActive = 0;
  FrameTime += 1;
  HandleCommands();
  EXPECT_EQ(SelectedObject.index, 11);
  EXPECT_EQ(TravelActive, 1);
  EXPECT_EQ(LastInputTime, FrameTime);
  EXPECT_TRUE(SequentialTourTurn == 1 || SequentialTourTurn == -1);
}

TEST_F(ToursTest, ATourSwitchedOnMovesAfterOneSecond) {
  eng::Randomize(3);
  Key.KeyStates['R'] = 0x80;
  plat::test::MutableInput().diKeys[0x13] = true;
  FrameTime += 1;
  HandleCommands();
  Key.KeyStates['R'] = 0;
  plat::test::MutableInput().diKeys[0x13] = false;
  ASSERT_EQ(RandomTravelOn, 1);
  int64_t on = FrameTime;
  Arrive(SelectedObject);  // as if the camera were there already
  while (ArrivedTarget != -1 && FrameTime - on < 5000) {
    FrameTime += 1;
    HandleCommands();
  }
  EXPECT_EQ(FrameTime - on, 1001);
}

TEST_F(ToursTest, AutoOrbitTurnsOnlyOnceItsFirstIdleSpellHasChosenAWay) {
  AutoOrbitOn = 1;
  AutoOrbitTurn = 0;
  OrbitAzimuthGoal = 100;
  OrbitElevationGoal = 180;
  IdleUntil(20000);
  EXPECT_EQ(OrbitAzimuthGoal, 100);
  FrameTime += 1;
  HandleCommands();
  ASSERT_NE(AutoOrbitTurn, 0);
  double before = OrbitAzimuthGoal;
  FrameTime += 1;
  HandleCommands();
  EXPECT_NEAR(OrbitAzimuthGoal, before + AutoOrbitTurn * 0.1, 1e-5);
  // The elevation creeps back into 160 ... 200.
  OrbitElevationGoal = 230;
  FrameTime += 1;
  HandleCommands();
  EXPECT_NEAR(OrbitElevationGoal, 229.9, 1e-9);
}

TEST_F(ToursTest, RandomTravelInsideASystemFliesToOneOfTheStarsBodies) {
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 3;
  EnteredSystemStar = 0;
  SceneScale = 5;
  BodyScale = 1e-3;
  for (int r = 121; r < 124; ++r) PlanetCatalog.kind[r] = 15;
  Arrive({0, kTargetStar, 0, 0, 0});
  RandomTravelOn = 1;
  LastInputTime = FrameTime - 20001;
  FrameTime += 1;
  HandleCommands();
  EXPECT_EQ(SelectedObject.kind, kTargetPlanet);
  EXPECT_EQ(SelectedObject.hostStar, 0);
  EXPECT_GE(SelectedObject.planetOrdinal, 1);
  EXPECT_LE(SelectedObject.planetOrdinal, 3);
  EXPECT_EQ(SelectedObject.index, 100000 + 120 + SelectedObject.planetOrdinal);
  EXPECT_EQ(ArrivedTarget, -1);
  EXPECT_EQ(PreviousSelectedObject.index, 0);
  // The Sun's bodies start 100000 km out, at least three arrival distances.
  EXPECT_GE(OrbitDistance, 5 * 100000 / 149597870.691);
}

TEST_F(ToursTest, WithNebulaeOffTheNebulaDrawGivesABrightStarAndTheDrawsAlwaysEnd) {
  // A seed whose turn draw and family draw (Random(1), Random(5)) give the nebula family.
  uint64_t seed = 0;
  for (;; ++seed) {
    eng::Randomize(seed);
    eng::Random(1);
    if (eng::Random(5) == 2) break;
  }
  ShowNebulae = 0;
  for (int s = 0; s < kStarCount; ++s) StarCatalog.brightness[s] = s == 77 ? 3 : 0;
  auto randomMove = [&] {
    eng::Randomize(seed);
    Arrive({10, kTargetStar, 0, 0, 0});
    RandomTravelOn = 1;
    LastInputTime = FrameTime - 20001;
    FrameTime += 1;
    HandleCommands();
  };
  randomMove();
  EXPECT_EQ(SelectedObject.kind, kTargetStar);
  EXPECT_EQ(SelectedObject.index, 77);
  // A catalogue without any such star: the Sun.
  StarCatalog.brightness[77] = 0;
  randomMove();
  EXPECT_EQ(SelectedObject.kind, kTargetStar);
  EXPECT_EQ(SelectedObject.index, 0);
}
