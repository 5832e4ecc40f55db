// The ship update: gravity and the engines into the velocity, the speed limits, the automatic
// stop, the free camera following the ship, and the fuel scooped near a star.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr double kMetresPerAu = 149597870691;
// A Sun's system scale at which one velocity unit is one km/s and one scene unit 1000 m.
constexpr double kScale = 149597870.691;

// Values pass through global state: SetUp fixes the clock, scale and sizes, a test adds what it
// needs, and UpdateSpaceship, which takes no arguments, leaves its results in the same globals.
class ShipUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    BuildMessageTexts();
    SystemScale[0] = kScale;
    SceneScale = 1;
    EnteredSystemStar = -1;
    FrameTime = 100000;
    LastPhysicsTime = LastDriftTime = 99000;  // one second ago
    ShipForward = {0, 0, 1};
    ShipSize = 1;
    ShipViewSpan = 10;
    ViewHeight = 480;
  }
  void TearDown() override { plat::Shutdown(); }
  // The pull of m kilograms from d scene units in the system of scale s, by hand.
  static double Pull(double m, double d, double s) {
    // Scene units become metres for Newton's law, and the acceleration goes back to scene units.
    // At kScale, 1.989e30 kg at 1000 units gives D = 1e6 m, 1.327e8 m/s² and a result of about
    // 132666, the km/s gained in one second.
    const double D = d * kMetresPerAu / s;
    return 6.67e-11 * m / (D * D) * s / kMetresPerAu;
  }
  static void SunAt(double x) {
    EnteredSystemStar = 0;
    StarCatalog.x[0] = x;
    StarCatalog.y[0] = StarCatalog.z[0] = 0;
  }
};

}  // namespace

TEST_F(ShipUpdateTest, TheEnginesAddTheirFactorAlongTheHeadingEachSecond) {
  MainThrustFactor = 2;
  RetroThrustFactor = 3;
  // Positive thrust is multiplied by MainThrustFactor and negative thrust by RetroThrustFactor:
  // 0.5 * 2 gives 1, -1 * 3 gives -3.
  struct Case {
    double thrust, expected;
  } cases[] = {{1, 2}, {0.5, 1}, {-1, -3}, {0, 0}};
  for (const Case& c : cases) {
    ShipVelocity = {};
    ShipThrust = c.thrust;
    // The update moves LastPhysicsTime up to FrameTime, so without setting it back the second case
    // would have no elapsed time and gain no speed.
    LastPhysicsTime = double(FrameTime) - 1000;
    UpdateSpaceship();
    EXPECT_NEAR(ShipVelocity.z, c.expected, 1e-12) << c.thrust;
    EXPECT_EQ(ShipVelocity.x, 0);
    EXPECT_NEAR(ShipSpeed, std::fabs(c.expected), 1e-9);
    EXPECT_EQ(LastPhysicsTime, double(FrameTime));
  }
  // A second update in the same millisecond adds nothing.
  UpdateSpaceship();
  EXPECT_EQ(ShipVelocity.z, 0);
}

TEST_F(ShipUpdateTest, TheStarPullsByItsMassTheGalacticCentreWithItsMillionsAndGravityOffLeavesTheVelocity) {
  SunAt(1000);
  // With gravity off the pull is still worked out into ShipGravity, but not added to the velocity.
  UpdateSpaceship();
  const double sun = Pull(1.989e30, 1000, kScale);
  EXPECT_NEAR(ShipGravity[0], sun, sun * 1e-5);
  EXPECT_EQ(ShipVelocity.x, 0) << "gravity off";

  SpaceshipOptions.gravity = 1;
  LastPhysicsTime = double(FrameTime) - 500;
  UpdateSpaceship();
  EXPECT_NEAR(ShipVelocity.x, sun * 0.5, sun * 1e-5);

  EnteredSystemStar = kGalacticCentre;
  // Twice the scale of star 0 makes one unit 500 m here, so the expected pull fits only if the
  // entered system's own scale is used.
  SystemScale[kGalacticCentre] = 2 * kScale;
  StarCatalog.x[kGalacticCentre] = 0;
  StarCatalog.z[kGalacticCentre] = -1e7;
  ShipVelocity = {};
  LastPhysicsTime = double(FrameTime) - 1000;
  UpdateSpaceship();
  const double centre = Pull(1.989e30 * 3700000, 1e7, 2 * kScale);
  EXPECT_NEAR(ShipGravity[2], -centre, centre * 1e-5);
  EXPECT_NEAR(ShipVelocity.z, -centre, centre * 1e-5);
}

// Sun, planet and moon lie on separate axes, so each velocity component shows one body's pull:
// about 13.3 on x, 1.6 on y and 2.2 on z.
TEST_F(ShipUpdateTest, AFixturePlanetAndItsMoonPullAsByHandAndABodyAtTheShipsPlaceAddsNothing) {
  SunAt(100000);
  SpaceshipOptions.gravity = 1;
  StarCatalog.firstPlanet[0] = 10;
  StarCatalog.planetCount[0] = 3;
  PlanetCatalog.kind[10] = 3, PlanetCatalog.mass[10] = 1;  // an Earth at y 500
  PlanetPosX[10] = 0, PlanetPosY[10] = 500, PlanetPosZ[10] = 0;
  PlanetCatalog.firstMoon[10] = 4, PlanetCatalog.moonCount[10] = 1;
  MoonCatalog.kind[4] = 1, MoonCatalog.mass[4] = 0.5f;
  MoonPosX[4] = 0, MoonPosY[4] = 0, MoonPosZ[4] = 300;
  // Were the belt counted, its mass of 1000 at 100 units would add about 39900 on x and swamp the
  // sun's 13.3.
  PlanetCatalog.kind[11] = kBeltKind, PlanetCatalog.mass[11] = 1000;  // a belt pulls nothing
  PlanetPosX[11] = 100;
  PlanetCatalog.kind[12] = 3, PlanetCatalog.mass[12] = 1;  // at the ship's own place
  UpdateSpaceship();
  const double sun = Pull(1.989e30, 100000, kScale);
  const double earth = Pull(5.98e24, 500, kScale), moon = Pull(5.98e24 * 0.5, 300, kScale);
  EXPECT_NEAR(ShipVelocity.x, sun, sun * 1e-5);
  EXPECT_NEAR(ShipVelocity.y, earth, earth * 1e-5);
  EXPECT_NEAR(ShipVelocity.z, moon, moon * 1e-5);
  // Planet 12 is at distance zero, where dividing by the squared distance would give infinity or
  // NaN.
  EXPECT_TRUE(std::isfinite(ShipGravity[0]) && std::isfinite(ShipGravity[1]) && std::isfinite(ShipGravity[2]));
}

TEST_F(ShipUpdateTest, TheSpeedStaysBelowLightAndTheGaugesTopAndTheAutostopTakesATenthAStep) {
  SpaceshipDefinition.SpeedGaugeMax = 350000;
  struct Case {
    uint8_t lightLimit;
    double expected;
  } cases[] = {{1, 299792.458}, {0, 350000}};
  for (const Case& c : cases) {
    SpaceshipOptions.limitSpeedOfLight = c.lightLimit;
    ShipVelocity = {0, 400000, 0};
    UpdateSpaceship();
    EXPECT_NEAR(ShipSpeed, c.expected, 1e-6);
    EXPECT_NEAR(ShipVelocity.y, c.expected, 1e-6);
  }
  SpaceshipOptions.controlAutostop = 1;
  ShipVelocity = {0, 0, 100};
  // Each update keeps nine tenths of the speed. The steps are 1 ms long, so this is not a tenth
  // per second.
  for (double expected : {90.0, 81.0, 72.9}) {
    FrameTime += 1;
    UpdateSpaceship();
    EXPECT_NEAR(ShipSpeed, expected, 1e-9);
  }
}

TEST_F(ShipUpdateTest, TheFreeCameraFollowsTheShipOnceOutOfReachAndAFastFlybyAsksForTheOrbitalCamera) {
  ShipFreeView = 1;
  // About 500.07 with the view height from SetUp: 600 and 700 lie beyond it, 100 within.
  const double R = 480 * 57.3 / 55;
  ShipPosition = {0, 0, 600};
  UpdateSpaceship();
  EXPECT_STREQ(NoticeMessage.text, "Camera following spaceship");
  EXPECT_NEAR(ShipPosition.z, R, 1e-9) << "held at the one-pixel distance";
  // Emptied by hand so that a repeated notice would show up in the next update.
  NoticeMessage.text[0] = 0;
  ShipPosition = {0, 0, 700};
  FrameTime += 1;
  UpdateSpaceship();
  EXPECT_STREQ(NoticeMessage.text, "") << "shown once while out of reach";
  ShipPosition = {0, 0, 100};
  FrameTime += 1;
  UpdateSpaceship();
  EXPECT_EQ(FlybyNoticeShown, 0) << "back within reach";

  // With the flyby option the speed decides what happens out of reach: 150 km/s requests the
  // orbital view, while 50 km/s does not and sets the two mouse flags.
  SpaceshipOptions.cameraFreeFlyby = 1;
  ShipPosition = {0, 0, 600};
  ShipVelocity = {150, 0, 0};  // 150 km/s
  FrameTime += 1;
  UpdateSpaceship();
  EXPECT_STREQ(NoticeMessage.text, "Flyby camera speed exceeded");
  EXPECT_EQ(OrbitalViewRequest, 1);

  FlybyNoticeShown = 0;
  OrbitalViewRequest = 0;
  ShipPosition = {0, 0, 600};
  ShipVelocity = {50, 0, 0};
  FrameTime += 1;
  UpdateSpaceship();
  EXPECT_STREQ(NoticeMessage.text, "Flyby camera");
  EXPECT_EQ(OrbitalViewRequest, 0);
  EXPECT_EQ(ShipFreeViewMouse, 1);
  EXPECT_EQ(ShipMouseCamera, 1);
}

TEST_F(ShipUpdateTest, ScoopingNearAStarFillsTheTankAndCrashingOffNeverStartsTheCrash) {
  SpaceshipOptions.fuelConsume = 1;
  SpaceshipDefinition.FuelCapacity = 10;
  StarCatalog.radius[0] = 1;
  SunAt(50);
  NearestObject.kind = kTargetStar;
  NearestObject.index = 0;
  StarLightFactor[0] = 1;
  ShipFuel = 2;
  ShipVelocity = {0, 200000, 0};
  UpdateSpaceship();
  const double d = ShipSurfaceDistance;  // from the contact test
  ASSERT_GT(d, 0);
  // One update adds 1 / (d + 1) times the speed as a fraction of light speed, here about 0.667.
  // The gain goes by update, not by elapsed time: the later update at an unchanged FrameTime still
  // adds its full amount.
  EXPECT_NEAR(ShipFuel, 2 + 1 / (d + 1) * (200000 / 299792.458), 1e-9);
  // The count ends the loop should the fuel stop rising. If d were 49, each update would add about
  // 0.0133 and the missing 8 would take some 600.
  for (int i = 0; i < 2000 && ShipFuel < 10; ++i) {
    FrameTime += 1;
    UpdateSpaceship();
  }
  EXPECT_EQ(ShipFuel, 10) << "held at the capacity";
  // Inside the star the divisor stays 1; crashing off, nothing starts the crash.
  SunAt(0);
  ShipFuel = 0;
  UpdateSpaceship();
  ASSERT_LE(ShipSurfaceDistance, 0);
  EXPECT_EQ(ShipOnSurface, 1);
  EXPECT_NEAR(ShipFuel, 200000 / 299792.458, 1e-9);
  EXPECT_EQ(ShipShaking, 0) << "crashing off";
  // The ship is still inside the star and the test changes only this switch, so the shake is due
  // to it.
  SpaceshipOptions.crashing = 1;
  UpdateSpaceship();
  EXPECT_EQ(ShipShaking, 1);
  EXPECT_EQ(ShipShakeAmplitudesSet, 0);
}

TEST_F(ShipUpdateTest, OnlyAShipWithLasersRunsTheLasersStep) {
  // Firing and beam length are set in each case, so the count alone decides, and -1 behaves like
  // 0. Two lasers at power 3 use 6000 / 31536000, about 0.00019.
  struct Case {
    int lasers;
    double fuelUsed;
  } cases[] = {{0, 0}, {-1, 0}, {2, 3.0 * 1000 * 2 / 31536000}};
  for (const Case& c : cases) {
    SpaceshipDefinition.LaserCount = c.lasers;
    SpaceshipDefinition.LaserPower = 3;
    SpaceshipOptions.fuelConsume = 1;
    LasersFiring = 1;
    LaserBeamLength = 1;
    ShipFuel = 5;
    ShipThrust = 0;
    UpdateSpaceship();
    EXPECT_NEAR(ShipFuel, 5 - c.fuelUsed, 1e-12) << c.lasers;
  }
}
