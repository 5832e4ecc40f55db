// The length of one camera step: where it eases to in open space, inside a system, in the
// orbital camera and around a disc body, its clamp at 0 and its decay.
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/camera_fixture.h"
#include "spaceship/state.h"

namespace {

class CameraOffsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    CameraMode = 0;
    CameraSpeedFactor = 0.01f;
    CameraOffsetDistance = 0.01;
  }
  void TearDown() override { plat::Shutdown(); }

  // Star 3 with a disc (kind 9) as its first body row 40 and a planet in row 41.
  void EnterDiscSystem(float discOrbit, float planetOrbit) {
    EnteredSystemStar = 3;
    SceneScale = 10;
    StarCatalog.firstPlanet[3] = 40;
    StarCatalog.planetCount[3] = 2;
    PlanetCatalog.kind[40] = 9;
    PlanetCatalog.orbitRadius[40] = discOrbit;
    PlanetCatalog.kind[41] = 15;
    PlanetCatalog.orbitRadius[41] = planetOrbit;
    NearestObject.kind = kTargetStar;
    NearestObject.distanceSq = 1e6;
    NearestObject.radius = 1;
  }
};

}  // namespace

TEST_F(CameraOffsetTest, InOpenSpaceTheStepEasesTowardsOnePercentOfTheNearestDistanceByATenth) {
  NearestObject.distanceSq = 100.0 * 100.0;  // 100 AU at normal speed: the goal is 1 AU
  float expected = 0.01f;
  for (int move = 0; move < 40; ++move) {
    UpdateCameraOffset();
    expected = expected + (1.0f - expected) / 10.0f;
    ASSERT_EQ(CameraOffsetDistance, double(expected)) << "move " << move;
  }
  EXPECT_NEAR(CameraOffsetDistance, 1.0, 0.02);
}

TEST_F(CameraOffsetTest, TheGoalOfEachSituationAndItsClampAtZero) {
  struct Case {
    const char* what;
    int cameraMode;
    double sceneScale;
    int nearestKind;
    double nearest, nearestRadius;
    float speed;
    double expected;  // reached in one move (n = 1)
  } cases[] = {
      // Inside a system: 1 % of the distance to the surface (99 % of the radius off).
      {"planet in a system", 0, 10, kTargetPlanet, 1000, 100, 0.01f, (1000 - 99.0) * 0.01},
      {"star in a system", 0, 10, kTargetStar, 500, 10, 0.001f, (500 - 9.9) * 0.001},
      // Inside 99 % of the radius the camera stops moving towards the body.
      {"inside the body", 0, 10, kTargetPlanet, 50, 100, 0.01f, 0},
  };
  for (const Case& c : cases) {
    CameraMode = int16_t(c.cameraMode);
    SceneScale = c.sceneScale;
    EnteredSystemStar = 2;
    NearestObject.kind = c.nearestKind;
    NearestObject.distanceSq = c.nearest * c.nearest;
    NearestObject.radius = float(c.nearestRadius);
    CameraSpeedFactor = c.speed;
    CameraOffsetDistance = 7;
    UpdateCameraOffset();
    EXPECT_NEAR(CameraOffsetDistance, c.expected, std::fabs(c.expected) * 1e-6 + 1e-9) << c.what;
  }
}

TEST_F(CameraOffsetTest, OrbitingAStarAtThreeArrivalDistancesAtFastSpeedTakesAFifthAndAHundredth) {
  CameraMode = 2;
  SelectedObject.kind = kTargetStar;
  SelectedObject.index = 12;
  ArrivalDistance = 40;
  StarDistanceSq[12] = 120.0 * 120.0;
  CameraSpeedFactor = 0.1f;
  UpdateCameraOffset();
  EXPECT_NEAR(CameraOffsetDistance, 0.201 * 40, 1e-5);
  // A target outside its table counts as at distance 0: the step goes to 0.
  SelectedObject.index = kStarCount;
  UpdateCameraOffset();
  EXPECT_EQ(CameraOffsetDistance, 0);
}

TEST_F(CameraOffsetTest, AroundADiscTheOrbitOfTheSelectedBodyCountsOnlyInsideTheEnteredSystem) {
  // Camera 100 scene units from the star, outside the band (1 + o / 5) x S of both orbits.
  EnterDiscSystem(2, 4);
  StarDistanceSq[3] = 100.0 * 100.0;
  CameraSpeedFactor = 0.01f;
  // The selected body of this system: its own orbit (4 AU).
  SelectedObject = {100000 + 3 + 41, kTargetPlanet, 3, 2, 0};
  UpdateCameraOffset();
  EXPECT_NEAR(CameraOffsetDistance, (std::fabs(100 - 4 * 10.0) + (1 + 4 / 5.0) * 10) * 0.01, 1e-5);
  // A star, a nebula or another system's body: the disc row's orbit (2 AU), never a row
  // read at their index.
  for (TargetState t : {TargetState{3, kTargetStar, 0, 0, 0}, TargetState{41, kTargetNebula, 0, 0, 0},
                        TargetState{100000 + 7 + 41, kTargetPlanet, 7, 2, 0}}) {
    SelectedObject = t;
    CameraOffsetDistance = 0;
    UpdateCameraOffset();
    EXPECT_NEAR(CameraOffsetDistance, (std::fabs(100 - 2 * 10.0) + (1 + 2 / 5.0) * 10) * 0.01, 1e-5)
        << "kind " << t.kind;
  }
  // Inside the band the planet rule holds.
  StarDistanceSq[3] = 12.0 * 12.0;
  SelectedObject = {3, kTargetStar, 0, 0, 0};
  UpdateCameraOffset();
  EXPECT_NEAR(CameraOffsetDistance, (1000 - 0.99) * 0.01, 1e-4);
}

TEST_F(CameraOffsetTest, DecayLosesAFifthAndLeavesZeroAlone) {
  CameraOffsetDistance = 10;
  DecayCameraOffset();
  EXPECT_EQ(CameraOffsetDistance, 8);
  CameraOffsetDistance = 0;
  DecayCameraOffset();
  EXPECT_EQ(CameraOffsetDistance, 0);
  CameraOffsetDistance = -3;
  DecayCameraOffset();
  EXPECT_EQ(CameraOffsetDistance, -3);
}

TEST_F(CameraOffsetTest, InSpaceshipModeTheStepFollowsTheShipAndStaysAboveATenth) {
  SpaceshipModeActive = 1;
  ShipFreeView = 0;
  ShipPosition = {3, 4, 0};  // 5 away
  ShipSize = 10;
  ShipViewSpan = 20;
  CameraSpeedFactor = 0.01f;
  CameraOffsetDistance = 0;
  UpdateCameraOffset();
  EXPECT_EQ(ShipCameraDistance, 5);
  EXPECT_NEAR(ShipAngularSize, 10 / 5.0 * 57.3, 1e-9);
  EXPECT_NEAR(ShipViewDistance, 20 * 57.3 / (10 / 5.0 * 57.3), 1e-9);
  // 0.01 x 5 / 10 = 0.005 is raised to 0.1.
  EXPECT_NEAR(CameraOffsetDistance, 0.1, 1e-7);
  // A ship of no size divides by nothing.
  ShipSize = 0;
  ShipPosition = {};
  UpdateCameraOffset();
  EXPECT_FALSE(std::isnan(CameraOffsetDistance));
}
