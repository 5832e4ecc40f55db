// The joystick in flight: its detection with force feedback and the dead zone, the stick's
// steering past the dead zone, the throttle taking the lever only when moved, its button
// firing, the clock put back to normal, and nothing read with an empty tank.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "support/virtual_joystick.h"

using testing_support::VirtualJoystick;

namespace {

constexpr double kStep = 0.2;
constexpr float kMain = 2.0f;

class ShipJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    ShipStepFactor = kStep;
    SpaceshipDefinition.MaxEnginePower = kMain;
    SpaceshipOptions.useJoystick = 1;
    SpaceshipOptions.invertYAxis = 1;
    ShipMouseCamera = 1;
    MenuBarShown = 1;
    ShipFuel = 1;
  }
  void TearDown() override { plat::Shutdown(); }
  // The stick's steering of this step for an axis v past the dead zone (normal speed).
  static double Steered(double v) { return NormalizeAngle(v / 10 * 0.5 * kStep / 10); }
};

}  // namespace

TEST_F(ShipJoystickTest, DetectionSelectsTheFirstControllerAndDropsForceFeedbackItLacks) {
  JoystickForceFeedback = 1;
  JoystickDeadZone = 30;
  {
    VirtualJoystick stick(3, 1);
    ASSERT_TRUE(stick.Attached());
    DetectJoystick();
    EXPECT_EQ(JoystickPresent, 1);
    EXPECT_EQ(SpaceshipOptions.useJoystick, 1);
    EXPECT_EQ(JoystickForceFeedback, 0) << "no haptic device";
    EXPECT_EQ(JoystickHasForceFeedback, 0);
    stick.Scaled(0, 500);
    EXPECT_EQ(eng::JoystickX(), 500) << "selected";
  }
  // None attached: the joystick option goes off.
  JoystickPresent = 0;
  DetectJoystick();
  EXPECT_EQ(SpaceshipOptions.useJoystick, 0);
  EXPECT_EQ(JoystickPresent, 0);
}

TEST_F(ShipJoystickTest, TheStickSteersFromZeroJustPastTheDeadZoneCappedAtNinety) {
  VirtualJoystick stick(3, 1);
  JoystickDeadZone = 20;
  DetectJoystick();
  struct Case {
    int axis;
    double past;  // after the dead zone and the cap
  } cases[] = {{20, 0}, {21, 1}, {-21, -1}, {19, 0}, {950, 900}, {-950, -900}, {500, 480}};
  for (const Case& c : cases) {
    stick.Scaled(0, c.axis);
    stick.Scaled(1, c.axis);
    ASSERT_EQ(eng::JoystickX(), c.axis);
    SteerShipByJoystick();
    EXPECT_NEAR(SteeringTargetX, -Steered(c.past), 1e-12) << c.axis;
    EXPECT_NEAR(SteeringTargetY, Steered(c.past), 1e-12) << c.axis;
  }
  // Through the pilot controls: the stick's steering stands against a mouse that does not
  // steer, and clears the key flags.
  stick.Scaled(0, 950);
  PrimarySteeringKeys = 1;
  SteerShipByKeyboard();
  EXPECT_NEAR(SteeringTargetX, -Steered(900), 1e-12);
  EXPECT_EQ(PrimarySteeringKeys, 0);
  // A dead zone the axes never leave reads every axis 0.
  JoystickDeadZone = 1000;
  stick.Axis(0, 32767);
  SteerShipByJoystick();
  EXPECT_EQ(SteeringTargetX, 0);
}

TEST_F(ShipJoystickTest, TheThrottleTakesTheLeverOnlyWhenMoved) {
  VirtualJoystick stick(3, 1);
  stick.Axis(2, -32768);  // resting at full thrust when found
  DetectJoystick();
  ShipThrust = 0.7;  // the keyboard's lever
  for (int i = 0; i < 3; ++i) SteerShipByJoystick();
  EXPECT_DOUBLE_EQ(ShipThrust, 0.7) << "a throttle that never moved";
  stick.Axis(2, 32767);
  SteerShipByJoystick();
  EXPECT_EQ(ShipThrust, 0);
  ShipThrust = 0.3;
  SteerShipByJoystick();
  EXPECT_DOUBLE_EQ(ShipThrust, 0.3) << "unchanged: the keys' lever stays";
  stick.Axis(2, -32768);
  SteerShipByJoystick();
  EXPECT_FLOAT_EQ(float(ShipThrust), kMain);
  // A stick without a throttle never sets the lever.
  stick.Unplug();
  VirtualJoystick bare(2, 1);
  DetectJoystick();
  ShipThrust = 0.4;
  SteerShipByJoystick();
  EXPECT_DOUBLE_EQ(ShipThrust, 0.4);
}

TEST_F(ShipJoystickTest, ButtonZeroFiresAndAMovedStickPutsAFastClockBack) {
  VirtualJoystick stick(3, 1);
  DetectJoystick();
  stick.Button(0, true);
  SteerShipByKeyboard();
  EXPECT_EQ(JoystickFire, 1);
  EXPECT_EQ(LasersFiring, 1);
  stick.Button(0, false);
  SteerShipByKeyboard();
  EXPECT_EQ(LasersFiring, 0);

  SpaceshipOptions.normalTimeWhenMoving = 1;
  TimeSpeed = TimeMode = 4;
  SteerShipByJoystick();
  EXPECT_EQ(TimeMode, 4) << "the stick at rest";
  stick.Scaled(1, -300);
  SteerShipByJoystick();
  EXPECT_EQ(TimeMode, 11);
  EXPECT_EQ(TimeSpeed, 0);
}

TEST_F(ShipJoystickTest, AnEmptyTankUnderFuelConsumptionLeavesTheJoystickUnread) {
  VirtualJoystick stick(3, 1);
  DetectJoystick();
  SpaceshipOptions.fuelConsume = 1;
  ShipFuel = 0;
  stick.Button(0, true);
  stick.Scaled(0, 700);
  stick.Axis(2, 32767);
  ShipThrust = 0.5;
  SteerShipByKeyboard();
  EXPECT_EQ(JoystickFire, 0);
  EXPECT_EQ(SteeringTargetX, 0);
  EXPECT_DOUBLE_EQ(ShipThrust, 0.5);
  EXPECT_EQ(LasersFiring, 0);
}
