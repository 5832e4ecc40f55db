// One automatic pilot step at a time on the null renderer: camera 5 made and given back, the
// target change, the target's diameter, the orbital view's range and the arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr double kFreshEta = 999999986991104.0;

class AutopilotStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectBox(ShipObject, 1, 1, 1);  // looks along +z
    SceneScale = 1;
    FrameTime = 100000;
    ShipStepFactor = 1;
    ShipForward = {0, 0, 1};
    SpaceshipDefinition.MaxEnginePower = 1;
    SpaceshipDefinition.MaxReversePower = 0.5f;
    AutopilotOn = 1;
    ShipTargetIndex = AutopilotTarget = 4;
    Target(0, 0, 10, 0.1f);
  }
  void TearDown() override { plat::Shutdown(); }
  // The target's centre and diameter, the ship at the origin; its origin distance unchanged.
  static void Target(double x, double y, double z, float size) {
    ShipTarget.x = x, ShipTarget.y = y, ShipTarget.z = z;
    ShipTarget.size = size;
    const double d = std::sqrt(x * x + y * y + z * z);
    ShipTarget.originDistance = ShipTarget.previousOriginDistance = d;
    ShipTarget.surfaceDistance = d - size / 2;
  }
  // The ship flying at v km/s (the velocity along the same axes).
  static void Moving(double vx, double vy, double vz) {
    ShipVelocity = {vx, vy, vz};
    ShipSpeed = std::sqrt(vx * vx + vy * vy + vz * vz);
  }
};

}  // namespace

TEST_F(AutopilotStepTest, TheShipCameraLooksFromTheShipDuringTheStepAndCameraZeroIsCurrentAfter) {
  eng::SetCurrentCamera(0);
  StepAutopilot();
  EXPECT_EQ(plat::CurrentCameraNumber(), 0);
  EXPECT_FALSE(eng::CameraExists(ShipViewCamera));
  EXPECT_EQ(ShipViewCameraMade, 0);
  // The target straight ahead lies at the view's centre.
  EXPECT_NEAR(AutopilotPrevScreen[0], ViewCentreX, 0.01);
  EXPECT_NEAR(AutopilotPrevScreen[1], ViewCentreY, 0.01);
  // Turned right by 30 degrees, the ship sees it on the left.
  eng::RotateObject(ShipObject, 0, 30, 0);
  StepAutopilot();
  EXPECT_LT(AutopilotPrevScreen[0], ViewCentreX - 10);
  EXPECT_NEAR(AutopilotPrevScreen[1], ViewCentreY, 0.01);
  EXPECT_GT(ShipYawRate, 0) << "turns left towards it";
}

TEST_F(AutopilotStepTest, AChangedTargetKeepsTheFreshTimeForTheWholeStepSoNothingCoastsAndTheBrakeIsWorkedOut) {
  // Off the centre (no centred case), closing at 1000 km/s from about 10 AU: the brake time
  // 1000 / (0.5 x 9.8 x 64488.26812 / 1000) s stays far below the time to target.
  Target(1, 0, 10, 0.1f);
  Moving(0, 0, 1000);
  struct Case {
    int autopilotTarget;
    double prevEta, thrustAfter;
  } cases[] = {
      {3, 5, 0.5},    // changed: the fresh time stands, no coast
      {4, 5, 0.3},    // the same target: eta >= 5 coasts by a tenth, twice (not closing fast enough to brake)
  };
  for (const Case& c : cases) {
    AutopilotTarget = c.autopilotTarget;
    AutopilotPrevEta = c.prevEta;
    ShipThrust = 0.5;
    StepAutopilot();
    EXPECT_NEAR(ShipThrust, c.thrustAfter, 1e-12) << c.autopilotTarget;
  }
  // A retro engine weak enough to need longer than the time to target brakes at once after a
  // change, because the fresh time counts as shrinking.
  SpaceshipDefinition.MaxReversePower = 1e-9f;
  AutopilotTarget = 3;
  AutopilotPrevEta = 5;
  ShipThrust = 0.5;
  StepAutopilot();
  EXPECT_NEAR(ShipThrust, 0.4, 1e-12);
  EXPECT_EQ(PrevMainThrust, 0.5);
  EXPECT_LT(AutopilotPrevEta, kFreshEta);
}

TEST_F(AutopilotStepTest, InsideTheTargetsDiameterNoPhaseStartsAndTheCentredCaseDoesNotApplyButInTheOrbitalViewTheRangeIsFromTheOrigin) {
  // Closing fast (prograde's condition) and moving away (retrograde's), both inside.
  struct Case {
    double vz;
  } cases[] = {{1e9}, {-1e9}};
  for (const Case& c : cases) {
    Target(0, 0, 10, 30);
    ShipTarget.previousOriginDistance = c.vz > 0 ? 11 : 9;
    Moving(0, 0, c.vz);
    ShipThrust = 0;
    StepAutopilot();
    EXPECT_EQ(AutopilotPrograde, 0) << c.vz;
    EXPECT_EQ(AutopilotRetrograde, 0) << c.vz;
  }
  // At rest, centred, inside: no acceleration.
  Moving(0, 0, 0);
  ShipThrust = 0;
  StepAutopilot();
  EXPECT_EQ(ShipThrust, 0);
  // The orbital view measures from the origin: 10 units out, beyond a diameter of 8 the ship's
  // own range is inside, the centred case accelerates.
  Target(0, 0, 10, 8);
  StepAutopilot();
  EXPECT_EQ(ShipThrust, 0);
  ShipCameraView = 6;
  AutopilotOnCourse = 0;
  StepAutopilot();
  EXPECT_GT(ShipThrust, 0);
  EXPECT_EQ(AutopilotOnCourse, 1);
}

TEST_F(AutopilotStepTest, ThePilotEndsAtRestCentredInsideTheDiameterWithNoPhaseAndGivesTheOptionsBack) {
  Target(0, 0, 10, 30);
  SavedRealisticGyroscopic = 1;
  SavedEasyGyroscopic = 0;
  SpaceshipOptions.realisticGyroscopic = 0;
  SpaceshipOptions.easyGyroscopic = 1;
  AutopilotOnCourse = 1;
  ShipThrust = 0.3;
  // Still turning, or a phase flagged: it goes on.
  ShipRotationStopped = 0;
  StepAutopilot();
  EXPECT_EQ(AutopilotOn, 1);
  ShipRotationStopped = 1;
  AutopilotPrograde = 1;
  AutopilotProgradeDone = 0;
  StepAutopilot();
  EXPECT_EQ(AutopilotOn, 1);
  AutopilotPrograde = 0;
  AutopilotRetrograde = 1;
  AutopilotRetrogradeDone = 0;
  StepAutopilot();
  EXPECT_EQ(AutopilotOn, 1);
  AutopilotRetrograde = 0;
  ShipTargetIndex = 7;
  StepAutopilot();
  EXPECT_EQ(AutopilotOn, 0);
  EXPECT_EQ(AutopilotOnCourse, 0);
  EXPECT_EQ(AutopilotTarget, 7);
  EXPECT_EQ(SpaceshipOptions.realisticGyroscopic, 1);
  EXPECT_EQ(SpaceshipOptions.easyGyroscopic, 0);
  EXPECT_EQ(ShipThrust, 0);
  EXPECT_STREQ(LoadingMessage, "") << "no message at arrival";
}

TEST_F(AutopilotStepTest, TheShipCameraTakesTheShipsTurnedOrientationSoAPointAheadIsCentred) {
  // Turns about all three axes, as the flight step makes them.
  eng::TurnObjectLeft(ShipObject, 30);
  eng::PitchObjectUp(ShipObject, 20);
  eng::RollObjectLeft(ShipObject, 50);
  eng::TurnObjectLeft(ShipObject, 15);
  eng::PositionObject(ShipObject, 0, 0, 0);
  eng::MoveObject(ShipObject, 10);
  Target(eng::ObjectPositionX(ShipObject), eng::ObjectPositionY(ShipObject), eng::ObjectPositionZ(ShipObject), 0.1f);
  eng::PositionObject(ShipObject, 0, 0, 0);
  StepAutopilot();
  EXPECT_NEAR(AutopilotPrevScreen[0], ViewCentreX, 0.05);
  EXPECT_NEAR(AutopilotPrevScreen[1], ViewCentreY, 0.05);
}

TEST_F(AutopilotStepTest, ATargetStraightBehindTurnsTheShipRatherThanLeavingItAtAStandstill) {
  // Straight behind the aim point projects onto the centre; 1 degree off it does not.
  for (double x : {0.0, 10 * std::sin(std::numbers::pi / 180)}) {
    ShipYawRate = ShipPitchRate = ShipRollRate = 0;
    Target(x, 0, -10, 0.1f);
    StepAutopilot();
    EXPECT_NE(ShipYawRate, 0) << "off by " << x << ": the ship starts to turn round";
    EXPECT_TRUE(std::isfinite(ShipYawRate)) << x;
    EXPECT_EQ(AutopilotOn, 1) << x;
  }
}

TEST_F(AutopilotStepTest, ACrossingOfACentreLineStopsTheTurnAboutThatAxisWhateverTheShipsMass) {
  // The Scout's mass at 25 frames a second, where the damping alone eases a turn over ten steps.
  SpaceshipDefinition.ShipMass = 100;
  ShipStepFactor = 0.2;
  struct Case {
    double x, y;         // the target, 10 units ahead
    float prevX, prevY;  // the aim point's offset from the centre in the step before
    bool yawStops, pitchStops;
  } cases[] = {
      {1, 0, -5, 0, true, false},    // across the vertical line
      {0, -1, 0, -5, false, true},   // across the horizontal line (screen y grows downwards)
      {1, -1, -5, -5, true, true},   // across both
      {1, 0, 30, 0, false, false},   // on the same side as before: the turns go on
  };
  for (const Case& c : cases) {
    Target(c.x, c.y, 10, 0.1f);
    AutopilotPrevScreen[0] = float(ViewCentreX) + c.prevX;
    AutopilotPrevScreen[1] = float(ViewCentreY) + c.prevY;
    ShipYawRate = ShipPitchRate = -2;
    ShipRollRate = 0;
    StepAutopilot();
    EXPECT_EQ(ShipYawRate == 0, c.yawStops) << c.x << ", " << c.y << ": yaw " << ShipYawRate;
    EXPECT_EQ(ShipPitchRate == 0, c.pitchStops) << c.x << ", " << c.y << ": pitch " << ShipPitchRate;
  }
}

TEST_F(AutopilotStepTest, AtTheArrivalPointThePilotEndsOnlyWithTheShipAtRestAgainstTheTargetMovingOrNot) {
  // A unit is 149.6 km: the diameter of 30 units (4488 km) allows 0.052 km/s at rest.
  SceneScale = SystemScale[0] = 1e6;
  ShipSceneFactor = 1;
  ShipRotationStopped = 1;
  const double perKmS = 1e6 / 149597870.691;
  struct Case {
    double shipKmS, targetKmS;  // across the line of sight
    bool ends;
  } cases[] = {
      {30, 30, true},     // the ship moves with the target: at rest against it, whatever the gauge says
      {0, 30, false},     // the target moves off a ship still in the system
      {0, 0, true},
      {0.04, 0, true},    // within a day's crossing of the diameter
      {0.06, 0, false},
      {-30, -30.04, true},
  };
  for (const Case& c : cases) {
    Target(0, 0, 10, 30);
    AutopilotOn = 1;
    AutopilotSettling = 0;
    ShipThrust = 0.2;
    Moving(c.shipKmS * perKmS, 0, 0);
    // The target seen a quarter of a second of the clock before, at a place it has since left
    // at its own speed.
    AutopilotMarkKind = ShipTargetKind, AutopilotMarkIndex = ShipTargetIndex;
    AutopilotMarkPlace = {0, 0, 10};
    AutopilotMarkDay = 9000;
    ShipTarget.place = {c.targetKmS * perKmS * 0.25, 0, 10};
    ShipTarget.placedDay = 9000 + 0.25 / 86400;
    StepAutopilot();
    EXPECT_EQ(AutopilotOn == 0, c.ends) << c.shipKmS << " against " << c.targetKmS;
    EXPECT_EQ(AutopilotSettling, c.ends ? 0 : 1) << c.shipKmS << " against " << c.targetKmS;
    EXPECT_EQ(ShipThrust, 0) << "the lever stands at 0 either way";
  }
}

TEST_F(AutopilotStepTest, AShipStillMovingAtTheArrivalPointBrakesAlongItsMotionOrTurnsRoundWithoutRetroEngines) {
  SceneScale = SystemScale[0] = 1e6;
  ShipSceneFactor = 1;
  ShipRotationStopped = 1;
  MainThrustFactor = RetroThrustFactor = 2;
  const double perKmS = 1e6 / 149597870.691;
  Target(0, 0, 10, 30);
  Moving(0, 0, perKmS);  // 1 km/s straight at the target
  StepAutopilot();       // arrives, still moving
  ASSERT_EQ(AutopilotOn, 1);
  ASSERT_EQ(AutopilotSettling, 1);
  // An update of 20 ms: the retro lever takes the 1 km/s out, lever x 2 x 0.02 s.
  FrameTime += 20;
  LastPhysicsTime = double(FrameTime - 20);
  ShipShaking = 0;
  StepAutopilot();
  EXPECT_NEAR(ShipThrust, -perKmS / 0.04, 1e-12);
  EXPECT_EQ(ShipShaking, 1) << "the engine starts";
  EXPECT_EQ(AutopilotOn, 1);
  // Without retro engines the ship turns to face away from its motion, the lever at 0 meanwhile.
  SpaceshipDefinition.MaxReversePower = 0;
  ShipYawRate = ShipPitchRate = ShipRollRate = 0;
  FrameTime += 20;
  StepAutopilot();
  EXPECT_EQ(ShipThrust, 0);
  EXPECT_NE(ShipYawRate, 0) << "turns round";
  // At rest it turns back to the target and ends there.
  Moving(0, 0, 0);
  SpaceshipDefinition.MaxReversePower = 0.5f;
  ShipYawRate = 0;
  FrameTime += 20;
  StepAutopilot();
  EXPECT_EQ(AutopilotOn, 0);
  EXPECT_EQ(AutopilotSettling, 0);
}
