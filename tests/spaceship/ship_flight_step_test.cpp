// The flight step: steering into turning rates and thruster levels, the rates kept sound, the
// thrusters' fuel and the ship turned by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

constexpr int RU = kThrustersRU, RR = kThrustersRR, RD = kThrustersRD;
constexpr int LU = kThrustersLU, LL = kThrustersLL, LD = kThrustersLD;

class ShipFlightStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    ShipStepFactor = 1;  // easings land in one step
    // The pilot controls run first and, without an inverted Y axis, turn the vertical input
    // the tests set as their output.
    SpaceshipOptions.invertYAxis = 1;
    for (int g = 0; g < PlanShipEngines; ++g) {
      SpaceshipDefinition.AuxThrustPercent[g] = 1;
      SpaceshipDefinition.AuxEngineCount[g] = 1;
    }
  }
  void TearDown() override { plat::Shutdown(); }
  static void Steer(double x, double y) {
    SteeringTargetX = x;
    SteeringTargetY = y;
  }
  // Degrees between the ship's heading and its first heading (+z).
  static double Turned() { return std::acos(std::clamp(ShipForward.z, -1.0, 1.0)) * 57.29577951308232; }
};

}  // namespace

TEST_F(ShipFlightStepTest, ANegativeHorizontalInputFiresTheRightGroupCappedAndTurnsTheYawRateDown) {
  struct Case {
    float maximum, expected;
  } cases[] = {{0.5f, 0.5f}, {1, 1}, {8, 8}};
  for (const Case& c : cases) {
    SpaceshipDefinition.AuxThrustPercent[RR] = c.maximum;
    ShipYawRate = PreviousYawRate = 2;
    SteeringX = 0;
    Steer(350, 0);
    StepSpaceshipFlight();
    EXPECT_FLOAT_EQ(GyroThrust[RR], c.expected) << c.maximum;
    EXPECT_FLOAT_EQ(GyroThrust[LL], 0);
    EXPECT_FLOAT_EQ(ShipYawRate, -8) << "falls by 10";
    EXPECT_FLOAT_EQ(ShipPitchRate, 0);
  }
  // A small positive input fires the left group with half of it, unscaled at maximum 1.
  ShipYawRate = PreviousYawRate = 0;
  Steer(1, 0);
  StepSpaceshipFlight();
  EXPECT_FLOAT_EQ(GyroThrust[LL], 0.5f);
  EXPECT_FLOAT_EQ(ShipYawRate, 1);
  // Favouring roll, the horizontal input rolls the ship (RD and LU for the positive way).
  SpaceshipOptions.favourRollControl = 1;
  ShipYawRate = PreviousYawRate = 0;
  PrimarySteeringKeys = 1;
  Steer(1.5, 0);
  StepSpaceshipFlight();
  EXPECT_FLOAT_EQ(ShipRollRate, 1.5f);
  EXPECT_FLOAT_EQ(ShipYawRate, 0);
  EXPECT_FLOAT_EQ(GyroThrust[RD], 0.75f);
  EXPECT_FLOAT_EQ(GyroThrust[LU], 0.75f);
}

TEST_F(ShipFlightStepTest, EasyThrustersHoldTheRateAtTheInputAndTheOppositeGroupFiresWhileThePeakFades) {
  SpaceshipOptions.easyGyroscopic = 1;
  SpaceshipDefinition.AuxThrustPercent[LL] = SpaceshipDefinition.AuxThrustPercent[RR] = 20;
  Steer(10, 0);
  for (int i = 0; i < 5; ++i) {
    StepSpaceshipFlight();
    EXPECT_FLOAT_EQ(ShipYawRate, 10) << i;
  }
  EXPECT_FLOAT_EQ(PeakYawRate, 10);
  ShipStepFactor = 0.05;  // the steering and the peak now ease over ten steps
  Steer(0, 0);
  float peak = PeakYawRate;
  for (int i = 0; i < 5; ++i) {
    StepSpaceshipFlight();
    EXPECT_GT(GyroThrust[RR], 0) << "the opposite group holds against the peak, step " << i;
    EXPECT_LT(PeakYawRate, peak);
    EXPECT_FLOAT_EQ(ShipYawRate, float(SteeringX)) << "the rate is the eased input";
    peak = PeakYawRate;
  }
}

TEST_F(ShipFlightStepTest, ARateNeverJumpsThrough180AndNeverTurnsWhereNoGroupCan) {
  ShipYawRate = PreviousYawRate = 179;
  Steer(5, 0);
  StepSpaceshipFlight();
  EXPECT_FLOAT_EQ(ShipYawRate, 179) << "184 would wrap to -176";

  // Pitching up takes RU or LU: without engines and unusable (a negative count is none) the
  // pitch rate never rises, while pitching down still works.
  for (int count : {0, -3}) {
    SpaceshipDefinition.AuxEngineCount[RU] = SpaceshipDefinition.AuxEngineCount[LU] = count;
    AuxGroupUsable[RU] = AuxGroupUsable[LU] = 0;
    ShipPitchRate = PreviousPitchRate = 0;
    SteeringY = 0;
    Steer(0, 10);
    for (int i = 0; i < 3; ++i) StepSpaceshipFlight();
    EXPECT_FLOAT_EQ(ShipPitchRate, 0) << count;
    Steer(0, 350);
    StepSpaceshipFlight();
    EXPECT_FLOAT_EQ(ShipPitchRate, -10) << count;
  }
  // A usable group keeps the way open.
  AuxGroupUsable[LU] = 1;
  ShipPitchRate = PreviousPitchRate = 0;
  Steer(0, 10);
  StepSpaceshipFlight();
  EXPECT_FLOAT_EQ(ShipPitchRate, 10);
}

TEST_F(ShipFlightStepTest, SmallRatesSettleAndTheFastClockTurnsTheShipFaster) {
  ShipStepFactor = 0.05;
  ShipRollRate = PreviousRollRate = 0.03f;
  ShipPitchRate = PreviousPitchRate = 0.0008f;
  StepSpaceshipFlight();
  EXPECT_FLOAT_EQ(ShipRollRate, 0.027f) << "eased a tenth";
  EXPECT_FLOAT_EQ(ShipPitchRate, 0);
  EXPECT_EQ(ShipRotationStopped, 0);

  struct Case {
    double timeFactor, degrees;
  } cases[] = {{0, 1}, {3, 3}};
  for (const Case& c : cases) {
    eng::DeleteObject(ShipObject);
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    ShipTimeFactor = c.timeFactor;
    ShipStepFactor = 0.1;
    ShipRollRate = PreviousRollRate = ShipPitchRate = PreviousPitchRate = 0;
    ShipYawRate = PreviousYawRate = 10;
    Steer(0, 0);
    SteeringX = 0;
    StepSpaceshipFlight();
    EXPECT_NEAR(Turned(), c.degrees, 1e-3) << c.timeFactor;
    EXPECT_NEAR(std::hypot(ShipForward.x, ShipForward.y, ShipForward.z), 1, 1e-5);
  }
}

TEST_F(ShipFlightStepTest, AnEmptyTankCutsTheEnginesEveryStepTheThrustersFire) {
  SpaceshipOptions.fuelConsume = 1;
  ShipFuel = 0;
  ShipThrust = 1;
  ShipStepFactor = 0.05;
  Steer(20, 0);
  SteeringX = 20;
  double thrust = ShipThrust;
  for (int i = 0; i < 3; ++i) {
    StepSpaceshipFlight();
    EXPECT_EQ(ShipFuel, 0) << i;
    EXPECT_LT(ShipThrust, thrust) << "wound down again, step " << i;
    thrust = ShipThrust;
  }
  // With fuel the same firing only burns it.
  ShipFuel = 1;
  ShipThrust = 1;
  StepSpaceshipFlight();
  EXPECT_LT(ShipFuel, 1);
  EXPECT_EQ(ShipThrust, 1);
}
