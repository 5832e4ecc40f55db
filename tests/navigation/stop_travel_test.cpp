// Stopping a travel: the pending step goes to the world (the shown families only), the
// orbital camera restarts towards the target with its arrival distance, from the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "navigation/arrival_rules.h"
#include "navigation/camera_fixture.h"

namespace {

class StopTravelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    for (int n = 0; n < kNebulaCount; ++n) NebulaCatalog.x[n] = 1e7 + n;
    CameraMode = 2;
    SelectedObject = {40, kTargetStar, 0, 0, 0};
    PreviousSelectedObject = {12, kTargetStar, 0, 0, 0};
    ArrivedTarget = 12;
    BodyScale = 1e-3;
    StarCatalog.radius[40] = 2;
    StarCatalog.variableType[40] = 0;
    StarDistanceSq[40] = 500.0 * 500.0;
    OrbitDistanceGoal = 1e9;
  }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_F(StopTravelTest, AtTheLastRebasePointNothingMovesAndTheTravelRestarts) {
  CameraStep = CameraStepStart = {3, 4, 5};
  StarColumns before = StarCatalog;
  DistanceShortcutFurther = 1;
  StopTravel();
  EXPECT_EQ(std::memcmp(before.x, StarCatalog.x, sizeof before.x), 0);
  EXPECT_EQ(std::memcmp(before.z, StarCatalog.z, sizeof before.z), 0);
  EXPECT_EQ(CameraMode, 2);
  EXPECT_EQ(TravelActive, 1);
  EXPECT_EQ(ArrivedTarget, -1);
  EXPECT_EQ(OrbitalCameraSelected, 1);
  EXPECT_EQ(DistanceShortcutFurther, 0);
  EXPECT_EQ(SavedSelectedObject.index, 40);
  EXPECT_EQ(SavedSelectedObject.previousIndex, 12);
  EXPECT_EQ(CameraStep.x, 0);
  EXPECT_TRUE(eng::ObjectExists(20006));
  // The star's arrival distance; the goal is the target's distance, at least three of them.
  const double arrival = 2 * 1e-3 * 100 * kSolarRadiusFactor;
  EXPECT_DOUBLE_EQ(ArrivalDistance, arrival);
  EXPECT_DOUBLE_EQ(OrbitDistance, 500);
  EXPECT_DOUBLE_EQ(OrbitDistanceGoal, 500);
  OrbitDistanceGoal = 1;
  StopTravel();
  EXPECT_DOUBLE_EQ(OrbitDistanceGoal, 3 * arrival);
}

TEST_F(StopTravelTest, APendingStepMovesTheStarsButNotTheHiddenNebulae) {
  ShowNebulae = 0;
  CameraStepStart = {};
  CameraStep = {10, 0, -2};
  double x = StarCatalog.x[7], z = StarCatalog.z[7];
  StopTravel();
  EXPECT_EQ(StarCatalog.x[7], x - 10);
  EXPECT_EQ(StarCatalog.z[7], z + 2);
  EXPECT_EQ(NebulaCatalog.x[4], 1e7 + 4);
  ShowNebulae = 1;
  CameraStep = {1, 0, 0};
  StopTravel();
  EXPECT_EQ(NebulaCatalog.x[4], 1e7 + 4 - 1);
}

TEST_F(StopTravelTest, TheArrivalDistanceByKind) {
  // A variable star outside a system stops |code| times farther out.
  StarCatalog.variableType[40] = -3;
  StopTravel();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 3 * 2 * 1e-3 * 100 * kSolarRadiusFactor);

  // A stellar body: the catalogue product, no near range.
  CameraNearRange = 7;
  StarCatalog.firstPlanet[5] = 300;
  StarCatalog.planetCount[5] = 2;
  PlanetCatalog.kind[301] = 100;
  PlanetCatalog.radius[301] = 4;
  PlanetDistanceSq[301] = 64;
  SelectedObject = {100000 + 5 + 301, kTargetPlanet, 5, 2, 0};
  // The restart restores the target: a body stays one inside its system with its object.
  EnteredSystemStar = 5;
  eng::MakeObjectTriangle(SelectedObject.index, 0, 0, 0, 1, 0, 0, 0, 1, 0);
  StopTravel();
  EXPECT_EQ(SelectedObject.kind, kTargetPlanet);
  EXPECT_DOUBLE_EQ(ArrivalDistance, 4 * 1e-3 * 100 * kSolarRadiusFactor);
  EXPECT_DOUBLE_EQ(OrbitDistance, 8);

  // A nebula: a sixth of its displayed extent, with its family's numbers and far limit.
  NebulaModelExtent[3] = 60;
  NebulaWork.sizeScale[3] = 2;
  SelectedObject = {3, kTargetNebula, 0, 0, 0};
  StopTravel();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 60 * 2 / 6.0);
  EXPECT_EQ(TargetObjectBase, 300000);
  EXPECT_DOUBLE_EQ(TargetMaxDistance, 15000.0 * 64320);

  // A row outside its table leaves the arrival distance as it was.
  SelectedObject = {100000 + 5 + 301, kTargetPlanet, 5, 9, 0};
  StopTravel();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 60 * 2 / 6.0);
}
