// The travel to the target: the easing of the leg, the facing test, the arrival within 1 %,
// the user's distance keys, the turning limit, a planet reached at its host star and a
// hypergiant whose system is entered on the way in.
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/arrival_rules.h"
#include "navigation/camera_fixture.h"
#include "stars/stars.h"

namespace {

constexpr double kLightYear = 63240.0;

class TravelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    CreateEngineRegisters();
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    FrameTime = 100000;
    BodyScale = 1e-6;
    for (int i = 0; i < kStarCount; ++i) {
      StarCatalog.radius[i] = 1;
      StarScreenX[i] = StarScreenY[i] = -1;
    }
    CameraMode = 2;
    ArrivedTarget = -1;
    TravelActive = 1;
    TravelStarted = 0;
    // From the Sun at the origin.
    StarCatalog.x[0] = StarCatalog.y[0] = StarCatalog.z[0] = 0;
    PreviousSelectedObject = {0, kTargetStar, 0, 0, 0};
  }
  void TearDown() override { plat::Shutdown(); }

  // Star 50 straight ahead at that many light-years; its point in the middle of the view.
  void StarAhead(double lightYears) {
    StarCatalog.x[0] = StarCatalog.y[0] = StarCatalog.z[0] = 0;
    StarCatalog.x[50] = 0;
    StarCatalog.y[50] = 0;
    StarCatalog.z[50] = lightYears * kLightYear;
    StarScreenX[50] = float(ViewCentreX);
    StarScreenY[50] = float(ViewCentreY);
    SelectedObject = {50, kTargetStar, 0, 0, 0};
  }
  void Frame() {
    FrameTime += 16;
    UpdateCamera();
  }
};

}  // namespace

TEST_F(TravelTest, TheLegSetsTheFirstEasingAndItFallsToFiveAfterOneAndAHalfSeconds) {
  StarAhead(1000);
  Frame();
  EXPECT_EQ(TravelStarted, 1);
  EXPECT_DOUBLE_EQ(TravelEasing, 6);  // 63240000 / 63240000 + 5
  // A 10-light-year leg: 100 + 5, and every leg under about 33 light-years starts at 35.
  TravelStarted = 0;
  ArrivedTarget = -1;
  StarAhead(10);
  Frame();
  EXPECT_DOUBLE_EQ(TravelEasing, 35);
  // After 1.5 s the divisor falls by the elapsed time / 100000 a frame, down to 5.
  TravelStartTime = FrameTime - 1500 + 16;
  TravelEasing = 6;
  ArrivedTarget = -1;
  Frame();
  EXPECT_DOUBLE_EQ(TravelEasing, 6) << "1500 ms is not past 1.5 s";
  ArrivedTarget = -1;
  TravelActive = 1;
  Frame();
  EXPECT_NEAR(TravelEasing, 6 - 1516 / 100000.0, 1e-12);
  TravelStarted = 1;
  ArrivedTarget = -1;
  TravelStartTime = FrameTime - 200000;  // 2 off in one frame: held at 5
  Frame();
  EXPECT_EQ(TravelEasing, 5);
}

TEST_F(TravelTest, TheStarLightFadesInAgainWhileTravellingInsideASystemWithStellarBodies) {
  struct Case {
    int entered;
    uint8_t stellarBodies;
    int countdown;
  };
  for (const Case& c : {Case{60, 1, 500}, Case{60, 0, 0}, Case{-1, 1, 0}}) {
    StarAhead(5);
    TravelStarted = 0;
    TravelActive = 1;
    ArrivedTarget = -1;
    EnteredSystemStar = c.entered;
    HasStellarBodies[60] = c.stellarBodies;
    LightFadeCountdown = 0;
    Frame();
    EXPECT_EQ(LightFadeCountdown, c.countdown) << c.entered << " " << int(c.stellarBodies);
  }
}

TEST_F(TravelTest, ATargetAlreadyCentredStopsTurningOnTheFirstFrame) {
  StarAhead(5);
  Frame();
  EXPECT_EQ(TravelActive, 0);
  EXPECT_DOUBLE_EQ(OrbitCentre.z, 5 * kLightYear);
  // Off centre and not yet faced: it keeps turning.
  TravelStarted = 0;
  TravelActive = 1;
  StarCatalog.x[50] = 5 * kLightYear;  // 45 degrees to the right
  StarScreenX[50] = float(ViewCentreX + 100);
  Frame();
  EXPECT_EQ(TravelActive, 1);
  EXPECT_GT(eng::CameraAngleYCur(), 0);
  EXPECT_LT(eng::CameraAngleYCur(), 45);
}

TEST_F(TravelTest, ItArrivesWithinOnePercentOfTheGoalAndTakesTheOrbitAnglesFromTheCamera) {
  StarAhead(1);
  StarCatalog.radius[50] = 0.01f;  // three arrival distances stay below the goal of 30
  TravelStarted = 1;
  TravelStartTime = FrameTime;
  TravelActive = 0;
  TravelEasing = 5;
  OrbitDistanceGoal = 30;
  OrbitDistance = 30.4;  // 30.32 after the step: not yet within 1 %
  Frame();
  EXPECT_EQ(ArrivedTarget, -1);
  EXPECT_NEAR(OrbitDistance, 30.32, 1e-4);
  Frame();  // 30.256
  EXPECT_EQ(ArrivedTarget, 50);
  EXPECT_EQ(OrbitDistance, 30);
  EXPECT_EQ(TravelStarted, 0);
  EXPECT_EQ(PreviousSelectedObject.index, 50);
  // The world came to the camera while it approached: the star stands its distance ahead.
  EXPECT_NEAR(OrbitCentre.z, 30.32, 1e-3);
  // The camera looked straight at it along +z: azimuth 0, elevation 180 - 0.
  EXPECT_NEAR(OrbitAzimuth, 0, 1e-3);
  EXPECT_NEAR(OrbitElevation, 180, 1e-3);
  EXPECT_EQ(OrbitAzimuthGoal, OrbitAzimuth);
}

TEST_F(TravelTest, UpHeldDuringATravelMakesTheCurrentDistanceTheGoal) {
  StarAhead(2);
  TravelStarted = 1;
  TravelStartTime = FrameTime;
  OrbitDistanceGoal = 40;
  OrbitDistance = 5000;
  plat::test::MutableInput().diKeys[plat::dik::kUp] = true;
  Frame();
  EXPECT_EQ(OrbitDistanceGoal, 5000);
  plat::test::MutableInput().diKeys[plat::dik::kUp] = false;
  Frame();
  EXPECT_EQ(ArrivedTarget, 50) << "the travel ends where the camera stands";
}

TEST_F(TravelTest, TurningStopsAfterTenSeconds) {
  StarAhead(3);
  StarCatalog.x[50] = -3 * kLightYear;
  StarScreenX[50] = -1;  // never seen in the middle
  TravelStarted = 1;
  TravelStartTime = FrameTime - 9000;
  TravelEasing = 35;
  Frame();
  EXPECT_EQ(TravelActive, 1);
  TravelStartTime = FrameTime - 10001 + 16;
  Frame();
  EXPECT_EQ(TravelActive, 0);
  EXPECT_DOUBLE_EQ(OrbitCentre.x, -3 * kLightYear);
}

TEST_F(TravelTest, APlanetWithoutItsObjectIsReachedAtItsHostStar) {
  StarAhead(4);
  StarCatalog.firstPlanet[50] = 200;
  StarCatalog.planetCount[50] = 1;
  PlanetCatalog.kind[200] = 15;
  PlanetCatalog.radius[200] = 0.01f;
  PlanetPosX[200] = 1e6;  // where the object would stand
  SelectedObject = {100000 + 50 + 200, kTargetPlanet, 50, 1, 0};
  ASSERT_FALSE(eng::ObjectExists(SelectedObject.index));
  TravelStarted = 1;
  TravelStartTime = FrameTime;
  TravelActive = 0;
  OrbitDistanceGoal = 100;
  OrbitDistance = 100;
  Frame();
  EXPECT_EQ(ArrivedTarget, SelectedObject.index);
  EXPECT_DOUBLE_EQ(TargetPosition.z, 4 * kLightYear);
  EXPECT_EQ(TargetPosition.x, 0);
  EXPECT_EQ(PreviousSelectedObject.index, 50) << "a body's travel starts again from its host";
  // A stale previous body stands at the host too: the next leg starts from it.
  PreviousSelectedObject = {20005, kTargetPlanet, 0, 0, 0};
  ArrivedTarget = -1;
  TravelStarted = 0;
  Frame();
  EXPECT_DOUBLE_EQ(TravelLegLength, 0);
}

// A pulsating hypergiant of 156 solar radii (V509 Cassiopeiae): the tour set off with the
// arrival distance of the interstellar scale, and the star's system, 1524 times larger, is
// entered during the glide. The camera still stops three arrival distances out, outside the
// star's sphere.
TEST_F(TravelTest, AHypergiantWhoseSystemIsEnteredOnTheWayStopsTheCameraOutsideItsSphere) {
  constexpr int kStar = 50;
  StarAhead(0.01);  // 632 AU
  StarCatalog.radius[kStar] = 156.365f;
  StarCatalog.variableType[kStar] = 4;
  StarCatalog.multipleCode[kStar] = 0;
  BodyScale = 71492 / 149597870.691 / 1120.89099884033;
  double before = 0;
  ASSERT_TRUE(StarArrivalDistance(kStar, before));
  ArrivalDistance = before;
  OrbitDistance = OrbitDistanceGoal = DistanceShortcutGoal = 3 * before;
  Frame();
  ASSERT_EQ(TravelStarted, 1);
  ASSERT_EQ(ArrivedTarget, -1);

  // The star field enters the system and makes the star's sphere.
  ItemCursor = kStar;
  EnterStarSystem();
  ASSERT_GT(SceneScale, 1500);
  const double radius = StarCatalog.radius[kStar] * BodyScale * 100 * kSolarRadiusFactor;
  eng::MakeObjectSphere(StarObjects.Number(kStar), float(2 * radius), 8, 8);
  for (int frame = 0; frame < 20000 && ArrivedTarget != kStar; ++frame) Frame();

  ASSERT_EQ(ArrivedTarget, kStar);
  EXPECT_NEAR(ArrivalDistance, radius + CameraNearRange, 1e-3 * radius);
  const double x = StarCatalog.x[kStar], y = StarCatalog.y[kStar], z = StarCatalog.z[kStar];
  const double distance = std::sqrt(x * x + y * y + z * z);
  EXPECT_NEAR(distance, OrbitDistance, 1e-3 * OrbitDistance) << "the camera stands its orbit distance from the star";
  EXPECT_GE(OrbitDistance, 0.99 * 3 * ArrivalDistance);
  EXPECT_GT(distance, 2 * radius);
}
