// The arrival distance of each kind of target.
#include <gtest/gtest.h>

#include "navigation/arrival_rules.h"
#include "navigation/camera_fixture.h"

namespace {

class ArrivalDistanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    BodyScale = 1e-3;
    CameraNearRange = 2;
    StarCatalog.firstPlanet[0] = 121;
    StarCatalog.planetCount[0] = 2;
    StarCatalog.firstPlanet[7] = 300;
    StarCatalog.planetCount[7] = 2;
    PlanetCatalog.kind[122] = 15;
    PlanetCatalog.firstMoon[122] = 4;
    PlanetCatalog.moonCount[122] = 1;
    PlanetCatalog.kind[301] = 15;
    PlanetCatalog.firstMoon[301] = 40;
    PlanetCatalog.moonCount[301] = 1;
    MoonCatalog.kind[4] = MoonCatalog.kind[40] = 3;
    MoonCatalog.radius[4] = MoonCatalog.radius[40] = 0.5f;
  }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_F(ArrivalDistanceTest, TheRuleOfEachKind) {
  // A star keeps the distance it has.
  ArrivalDistance = 123;
  SelectedObject = {7, kTargetStar, 0, 0, 0};
  SetArrivalDistance();
  EXPECT_EQ(ArrivalDistance, 123);

  // The same moon radius: 11.2089... times farther in another star's system than in the Sun's.
  EnteredSystemStar = 0;
  SelectedObject = {250004, kTargetMoon, 0, 2, 1};
  SetArrivalDistance();
  const double sun = ArrivalDistance;
  EXPECT_DOUBLE_EQ(sun, 0.5f * 1e-3 * 100);
  EnteredSystemStar = 7;
  SelectedObject = {250040, kTargetMoon, 7, 2, 1};
  SetArrivalDistance();
  EXPECT_DOUBLE_EQ(ArrivalDistance, sun * 11.20890998840332);

  // A stellar body: its radius with the star factor and the near range, but inside the
  // galactic centre's system the infalling star's object gives its size.
  PlanetCatalog.kind[301] = 100;
  PlanetCatalog.radius[301] = 2;
  SelectedObject = {100000 + 7 + 301, kTargetPlanet, 7, 2, 0};
  SetArrivalDistance();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 2 * 1e-3 * 100 * 109.12271881103516 + 2);
  eng::MakeObjectTriangle(109855, -30, 0, 0, 30, 0, 0, 0, 1, 0);
  EnteredSystemStar = kGalacticCentre;
  SetArrivalDistance();
  EXPECT_NEAR(ArrivalDistance, 60 / 2.0 + 2, 1e-4);

  // Nebulae arrive at a sixth of their displayed extent, clusters and galaxies at half.
  NebulaModelExtent[3] = 12;
  NebulaWork.sizeScale[3] = 5;
  ClusterModelExtent[9] = 12;
  ClusterWork.sizeScale[9] = 5;
  GalaxyModelExtent[2] = 12;
  GalaxyWork.sizeScale[2] = 5;
  SelectedObject = {3, kTargetNebula, 0, 0, 0};
  SetArrivalDistance();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 10);
  SelectedObject = {9, kTargetCluster, 0, 0, 0};
  SetArrivalDistance();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 30);
  SelectedObject = {2, kTargetGalaxy, 0, 0, 0};
  SetArrivalDistance();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 30);

  // Rows outside their tables change nothing.
  SelectedObject = {31, kTargetNebula, 0, 0, 0};
  SetArrivalDistance();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 30);
  SelectedObject = {250000, kTargetMoon, 7, 2, 5};
  SetArrivalDistance();
  EXPECT_DOUBLE_EQ(ArrivalDistance, 30);
}
