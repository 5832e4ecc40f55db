// The pilot's controls through one flight step's steering: the lever's arithmetic and its
// shake, the steering keys and their speeds, the mouse, stabilising, the automatic pilot's
// switch, the fuel gate, the lasers' fire control and the return to normal time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {

constexpr double kStep = 0.08;  // a fixed step factor
constexpr float kMain = 2.0f, kRetro = 0.5f;

class ShipSteeringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    LanguageFlag = 0;
    BuildMessageTexts();
    ShipStepFactor = kStep;
    SpaceshipDefinition.MaxEnginePower = kMain;
    SpaceshipDefinition.MaxReversePower = kRetro;
    ShipMouseCamera = 1;
    MenuBarShown = 1;  // the mouse does not steer unless a test lets it
    SpaceshipOptions.invertYAxis = 1;  // the inputs as the keys give them
    ShipFuel = 1;
  }
  void TearDown() override {
    std::memset(CommandRequests, 0, sizeof CommandRequests);
    std::memset(Key.KeyStates, 0, sizeof Key.KeyStates);
    plat::Shutdown();
  }
  static void Hold(int vk, bool down = true) { Key.KeyStates[vk] = down ? 0x80 : 0; }
  static void Arrow(int dik, bool down = true) { plat::test::MutableInput().diKeys[dik] = down; }
  static void Type(const char* c) { std::snprintf(TypedKey, sizeof TypedKey, "%s", c); }
  // The key turn of this step at base k and factor f.
  static double Turn(double k, double f) { return NormalizeAngle(k * f * kStep); }
};

}  // namespace

TEST_F(ShipSteeringTest, TheLeverStepsByItsMaximaClampsAndShakesWhenItLeavesOrCrossesZero) {
  const double up = kMain / 1000.0 * kStep, retro = kRetro / 1000.0 * kStep;
  struct Case {
    double from;
    bool up;
    double to;
    bool shake;
  } cases[] = {
      {0, true, up, true},                      // from rest
      {0, false, -up, true},                    // rest down: the main engines' unit
      {0.5, true, 0.5 + up, false},             // within one sign
      {0.5, false, 0.5 - up, false},
      {up / 2, false, up / 2 - up, true},       // small positive lever crossing below 0
      {-0.25, true, -0.25 + retro, false},      // retro settings step in retro units
      {-0.25, false, -0.25 - retro, false},
      {-retro / 2, true, -retro / 2 + retro, true},  // crossing above 0 from the retro side
      {kMain - up / 2, true, kMain, false},     // held at the top
      {-kRetro + retro / 2, false, -kRetro, false},
  };
  for (const Case& c : cases) {
    ShipThrust = c.from;
    ShipShaking = 0;
    ShipShakeAmplitudesSet = 1;
    PrimarySteeringKeys = SecondarySteeringKeys = 1;
    Arrow(c.up ? plat::dik::kUp : plat::dik::kDown);
    SteerShipByKeyboard();
    Arrow(c.up ? plat::dik::kUp : plat::dik::kDown, false);
    EXPECT_NEAR(ShipThrust, c.to, 1e-12) << c.from << (c.up ? " up" : " down");
    EXPECT_DOUBLE_EQ(PrevMainThrust, c.from);
    EXPECT_EQ(ShipShaking, c.shake ? 1 : 0) << c.from << (c.up ? " up" : " down");
    EXPECT_EQ(ShipShakeAmplitudesSet, c.shake ? 0 : 1);
    EXPECT_EQ(PrimarySteeringKeys + SecondarySteeringKeys, 0) << "the lever clears both flags";
  }
  // Slow and fast levers: tenths of a thousandth, and hundredths.
  ShipThrust = 0.5;
  ControlSpeedSlow = 1;
  CommandRequest(40261) = 1;
  SteerShipByKeyboard();
  EXPECT_NEAR(ShipThrust, 0.5 + kMain / 10000.0 * kStep, 1e-12);
  EXPECT_EQ(CommandRequest(40261), 0);
  ControlSpeedSlow = 0;
  FastModifierHeld = 1;
  CommandRequest(40137) = 1;
  SteerShipByKeyboard();
  EXPECT_NEAR(ShipThrust, 0.5 + kMain / 10000.0 * kStep + kMain / 10.0 * kStep, 1e-12);
}

TEST_F(ShipSteeringTest, UpHeldTenStepsAddsTenStepsAndUpWithDownStopsTheEngineLeavingTheRequests) {
  Arrow(plat::dik::kUp);
  for (int i = 0; i < 10; ++i) SteerShipByKeyboard();
  EXPECT_NEAR(ShipThrust, 10 * kMain / 1000.0 * kStep, 1e-12);
  Arrow(plat::dik::kDown);
  CommandRequest(40261) = CommandRequest(40262) = 1;
  SteerShipByKeyboard();
  EXPECT_EQ(ShipThrust, 0.0);
  EXPECT_EQ(CommandRequest(40261), 1);
  EXPECT_EQ(CommandRequest(40262), 1);
}

TEST_F(ShipSteeringTest, TheSteeringKeysSetTheInputsAndTheirFlagsTheLaterOneWinning) {
  const double n = Turn(0.25, 5);
  struct Case {
    const char* what;
    std::function<void()> press;
    double h, v;
    int primary, secondary;
  } cases[] = {
      {"Left", [] { Arrow(plat::dik::kLeft); }, n, 0, 1, 0},
      {"Right by its request", [] { CommandRequest(40266) = 1; }, -n, 0, 1, 0},
      {"Left and Right", [] { Arrow(plat::dik::kLeft), Arrow(plat::dik::kRight); }, -n, 0, 1, 0},
      {"comma and Left", [] { Arrow(plat::dik::kLeft), Type(","); }, n, 0, 0, 1},
      {"period held", [] { Hold(0xBE); }, -n, 0, 0, 1},
      {"colon typed", [] { Type(":"); }, -n, 0, 0, 1},
      {"J held", [] { Hold(0x4A); }, 0, n, 0, 0},
      {"u typed", [] { Type("u"); }, 0, -n, 0, 0},
      {"Left then U: the flags cleared", [] { Arrow(plat::dik::kLeft), Hold(0x55); }, n, -n, 0, 0},
  };
  for (const Case& c : cases) {
    SteeringTargetX = SteeringTargetY = 0;
    c.press();
    SteerShipByKeyboard();
    EXPECT_NEAR(SteeringTargetX, c.h, 1e-12) << c.what;
    EXPECT_NEAR(SteeringTargetY, c.v, 1e-12) << c.what;
    EXPECT_EQ(PrimarySteeringKeys, c.primary) << c.what;
    EXPECT_EQ(SecondarySteeringKeys, c.secondary) << c.what;
    for (int dik : {plat::dik::kLeft, plat::dik::kRight}) Arrow(dik, false);
    std::memset(Key.KeyStates, 0, sizeof Key.KeyStates);
    std::memset(CommandRequests, 0, sizeof CommandRequests);
    TypedKey[0] = 0;
  }
}

TEST_F(ShipSteeringTest, TheControlSpeedEasyThrustersAndTheOnScreenArrowsSetTheKeyTurn) {
  struct Case {
    const char* what;
    std::function<void()> set;
    double n;
  } cases[] = {
      {"normal", [] {}, Turn(0.25, 5)},
      {"Shift", [] { FastModifierHeld = 1; }, Turn(0.25, 30)},
      {"the Fast item", [] { ControlSpeedFast = 1; }, Turn(0.25, 30)},
      {"slow before fast", [] { ControlSpeedFast = 1, SlowModifierHeld = 1; }, Turn(0.25, 2.5)},
      {"easy thrusters", [] { SpaceshipOptions.easyGyroscopic = 1; }, Turn(2, 5)},
      {"an arrow panel's request", [] { CommandRequest(40136) = 1; }, Turn(0.125, 5)},
  };
  for (const Case& c : cases) {
    c.set();
    Arrow(plat::dik::kLeft);
    SteerShipByKeyboard();
    EXPECT_NEAR(SteeringTargetX, c.n, 1e-12) << c.what;
    FastModifierHeld = SlowModifierHeld = ControlSpeedFast = 0;
    SpaceshipOptions.easyGyroscopic = 0;
    std::memset(CommandRequests, 0, sizeof CommandRequests);
  }
}

TEST_F(ShipSteeringTest, TheMouseSteersClampedAtNinetyAndPitchKeysWorkOnItsValue) {
  MenuBarShown = 0;
  const double m = 0.5, d = 10;
  MouseMovement = {200, -30};
  SteerShipByKeyboard();
  EXPECT_NEAR(SteeringTargetX, -NormalizeAngle(90 * m * kStep / d), 1e-12) << "200 px steers as 90";
  EXPECT_NEAR(SteeringTargetY, NormalizeAngle(-30 * m * kStep / d), 1e-12);
  const double mouseV = SteeringTargetY, n = Turn(0.25, 5);
  Hold(0x55);  // U
  SteerShipByKeyboard();
  EXPECT_NEAR(SteeringTargetY, mouseV - n, 1e-12);
  Hold(0x55, false);
  Hold(0x4A);  // J
  SteerShipByKeyboard();
  EXPECT_NEAR(SteeringTargetY, n, 1e-12) << "whatever the mouse did";
  Hold(0x4A, false);
  // Touch input divides the mouse's base by 5.
  PenTouchSeen = 1;
  MouseMovement = {50, 0};
  SteerShipByKeyboard();
  EXPECT_NEAR(SteeringTargetX, -NormalizeAngle(50 * m / 5 * kStep / d), 1e-12);
  PenTouchSeen = 0;
  // With the menu bar shown, no dialog and no drag, the mouse does not steer: no turn.
  MenuBarShown = 1;
  SteerShipByKeyboard();
  EXPECT_EQ(SteeringTargetX, 0);
  EXPECT_EQ(SteeringTargetY, 0);
  ClickTransition = 2;  // the left button held since the previous poll
  SteerShipByKeyboard();
  EXPECT_NE(SteeringTargetX, 0);
  // A pointer move the poll refused steers nothing.
  CameraDragAllowed = 0;
  SteerShipByKeyboard();
  EXPECT_EQ(SteeringTargetX, 0);
  // With the mouse on the camera the steering keys and the lever are the camera's.
  CameraDragAllowed = 1;
  ShipMouseCamera = 0;
  SteeringTargetX = 7;
  Arrow(plat::dik::kUp);
  SteerShipByKeyboard();
  EXPECT_EQ(ShipThrust, 0);
  EXPECT_EQ(SteeringTargetX, 7);
}

TEST_F(ShipSteeringTest, ThePitchInputIsTurnedUnlessTheYAxisIsInvertedAndTinyInputsSnapToZero) {
  SpaceshipOptions.invertYAxis = 0;
  Hold(0x4A);
  SteerShipByKeyboard();
  EXPECT_NEAR(SteeringTargetY, -Turn(0.25, 5), 1e-12);
  Hold(0x4A, false);
  // Also without steering by the mouse, on every step that passes the fuel gate.
  ShipMouseCamera = 0;
  SteeringTargetY = 3;
  SteerShipByKeyboard();
  EXPECT_EQ(SteeringTargetY, -3);
  // Within 0.0001 of no turn on either side of 0, as the eased steering stands.
  ShipMouseCamera = 1;
  MenuBarShown = 0;
  ShipStepFactor = 1e-7;
  MouseMovement = {0, -1};
  SteeringY = 359;
  SteerShipByKeyboard();
  EXPECT_EQ(SteeringTargetY, 0) << "360 - tiny is a tiny turn the other way";
  SteeringY = 0;
  SteerShipByKeyboard();
  EXPECT_NE(SteeringTargetY, 0) << "not near 0 from this side";
}

TEST_F(ShipSteeringTest, SHeldStabilisesEveryStepWithItsMessageAndReleasedClearsIt) {
  for (int i = 0; i < 3; ++i) {
    NoticeMessage = {};
    Hold(0x53);
    SteerShipByKeyboard();
    EXPECT_EQ(StabiliseKeyHeld, 1);
    EXPECT_STREQ(NoticeMessage.text, "Stabilizing spaceship") << "step " << i;
  }
  Hold(0x53, false);
  NoticeMessage = {};
  SteerShipByKeyboard();
  EXPECT_EQ(StabiliseKeyHeld, 0);
  EXPECT_EQ(NoticeMessage.shown, 0);
  CommandRequest(40268) = 1;
  SteerShipByKeyboard();
  EXPECT_EQ(StabiliseKeyHeld, 1);
  EXPECT_EQ(CommandRequest(40268), 0);
}

TEST_F(ShipSteeringTest, ASwitchesThePilotOnceHoweverLongHeldSavingAndPuttingBackTheGyroscopicOptions) {
  SpaceshipOptions.easyGyroscopic = 1;
  SpaceshipOptions.realisticGyroscopic = 0;
  ShipTargetIndex = 42;
  Hold(0x41);
  for (int i = 0; i < 5; ++i) SteerShipByKeyboard();
  EXPECT_EQ(AutopilotOn, 1);
  EXPECT_STREQ(NoticeMessage.text, "Automatic pilot ON");
  EXPECT_EQ(SpaceshipOptions.easyGyroscopic, 0);
  EXPECT_EQ(SavedEasyGyroscopic, 1);
  // A request while the key is still held waits for its release.
  CommandRequest(40269) = 1;
  SteerShipByKeyboard();
  EXPECT_EQ(AutopilotOn, 1);
  EXPECT_EQ(CommandRequest(40269), 1);
  Hold(0x41, false);
  AutopilotOnCourse = 1;
  SteerShipByKeyboard();
  EXPECT_EQ(AutopilotOn, 0);
  EXPECT_STREQ(NoticeMessage.text, "Automatic pilot OFF");
  EXPECT_EQ(AutopilotOnCourse, 0);
  EXPECT_EQ(AutopilotTarget, 42);
  EXPECT_EQ(SpaceshipOptions.easyGyroscopic, 1);
  EXPECT_EQ(SpaceshipOptions.realisticGyroscopic, 0);
  // The menu's Auto Orbit entry switches it in spaceship mode, once a request.
  for (int i = 0; i < 2; ++i) {
    CommandRequest(40065) = 1;
    SteerShipByKeyboard();
    SteerShipByKeyboard();
    EXPECT_EQ(AutopilotOn, i == 0 ? 1 : 0);
    EXPECT_EQ(CommandRequest(40065), 0);
  }
}

TEST_F(ShipSteeringTest, AnEmptyTankUnderFuelConsumptionIgnoresSteeringAndFireButNotTheAnimation) {
  SpaceshipOptions.fuelConsume = 1;
  ShipFuel = 0;
  SteeringTargetX = 4;
  StabiliseKeyHeld = 1;
  LasersFiring = 1;
  Arrow(plat::dik::kLeft);
  Arrow(plat::dik::kUp);
  Hold(0x4C);  // L
  Hold(0x41);  // A
  Hold(0x53);  // S
  Hold(0x42);  // B
  FrameTime = 9000;
  SteerShipByKeyboard();
  EXPECT_EQ(SteeringTargetX, 4);
  EXPECT_EQ(ShipThrust, 0);
  EXPECT_EQ(StabiliseKeyHeld, 1) << "kept";
  EXPECT_EQ(AutopilotOn, 0);
  EXPECT_EQ(LasersFiring, 1) << "kept";
  EXPECT_EQ(ShipAnimTrigger, 1);
  EXPECT_EQ(ShipAnimStart, 9000);
  // With fuel the same keys act.
  ShipFuel = 1;
  SteerShipByKeyboard();
  EXPECT_NE(SteeringTargetX, 4);
  EXPECT_GT(ShipThrust, 0);
  EXPECT_EQ(AutopilotOn, 1);
}

TEST_F(ShipSteeringTest, TheFireControlGrowsTheBeamsWhileHeldAndShrinksThemAfter) {
  ShipSize = 0.001f;
  const float grow = float(0.001f * 10000 * kStep);
  Hold(0x4C);
  SteerShipByKeyboard();
  SteerShipByKeyboard();
  EXPECT_EQ(LasersFiring, 1);
  EXPECT_FLOAT_EQ(LaserBeamLength, 2 * grow);
  Hold(0x4C, false);
  for (int i = 0; i < 3; ++i) SteerShipByKeyboard();
  EXPECT_EQ(LasersFiring, 0);
  EXPECT_EQ(LaserBeamLength, 0) << "never below 0";
  // The sources: the stick's button, the menu, the left button in mouse combat mode.
  struct Case {
    const char* what;
    std::function<void()> set;
    bool fires;
  } cases[] = {
      {"the joystick's button", [] { JoystickFire = 1; }, true},
      {"the menu", [] { CommandRequest(40289) = 1; }, true},
      {"the left button in combat mode", [] { MouseCombatMode = 1, Hold(0x01); }, true},
      {"the left button outside it", [] { Hold(0x01); }, false},
      {"a touch up right in combat mode", [] { MouseCombatMode = PenTouchSeen = 1, LeftButtonReleased = 1, MousePosition = {1000, 100}; }, true},
      {"a touch low right", [] { MouseCombatMode = PenTouchSeen = 1, LeftButtonReleased = 1, MousePosition = {1000, 700}; }, false},
      {"a touch up left", [] { MouseCombatMode = PenTouchSeen = 1, Hold(0x01), MousePosition = {500, 100}; }, false},
  };
  ViewWidth = 1280;
  ViewHeight = 720;
  for (const Case& c : cases) {
    c.set();
    SteerShipByKeyboard();
    EXPECT_EQ(LasersFiring, c.fires ? 1 : 0) << c.what;
    EXPECT_EQ(CommandRequest(40289), 0) << c.what;
    JoystickFire = 0;
    MouseCombatMode = PenTouchSeen = LeftButtonReleased = 0;
    std::memset(Key.KeyStates, 0, sizeof Key.KeyStates);
  }
}

TEST_F(ShipSteeringTest, BStartsTheAnimationOnceAndNotAgainWhileItRuns) {
  eng::MakeObjectBox(ShipObject, 1, 1, 1);
  FrameTime = 1000;
  Hold(0x42);
  SteerShipByKeyboard();
  EXPECT_EQ(ShipAnimTrigger, 1);
  EXPECT_EQ(ShipAnimStart, 1000);
  EXPECT_EQ(ShipAnimLastTime, 1000);
  // Held on, or asked again while it runs: the start stays.
  FrameTime = 2000;
  SteerShipByKeyboard();
  Hold(0x42, false);
  SteerShipByKeyboard();
  CommandRequest(40290) = 1;
  SteerShipByKeyboard();
  EXPECT_EQ(CommandRequest(40290), 0);
  EXPECT_EQ(ShipAnimStart, 1000);
  // Once the ship lighting ended it, the request starts it again.
  ShipAnimTrigger = 0;
  SteerShipByKeyboard();  // the latch lets go
  CommandRequest(40290) = 1;
  FrameTime = 3000;
  SteerShipByKeyboard();
  EXPECT_EQ(ShipAnimStart, 3000);
}

TEST_F(ShipSteeringTest, NormalTimeForManoeuvresPutsAFastClockBackAtTheFirstSteeringKey) {
  SpaceshipOptions.normalTimeWhenMoving = 1;
  SpaceshipModeActive = 0;
  struct Case {
    const char* what;
    std::function<void()> press;
    double speed;
    int mode;
    double expectedSpeed;
    int expectedMode;
  } cases[] = {
      {"Left on a fast clock", [] { Arrow(plat::dik::kLeft); }, 3, 3, 0, 11},
      {"the pilot on", [] { Hold(0x41); }, 3, 3, 0, 11},
      {"the lever is no steering", [] { Arrow(plat::dik::kUp); }, 3, 3, 3, 3},
      {"a normal clock", [] { Arrow(plat::dik::kLeft); }, 0, 4, 0, 4},
  };
  for (const Case& c : cases) {
    TimeSpeed = c.speed;
    TimeMode = c.mode;
    c.press();
    SteerShipByKeyboard();
    EXPECT_EQ(TimeSpeed, c.expectedSpeed) << c.what;
    EXPECT_EQ(TimeMode, c.expectedMode) << c.what;
    for (int dik : {plat::dik::kLeft, plat::dik::kUp}) Arrow(dik, false);
    Hold(0x41, false);
    SteerShipByKeyboard();
  }
  // Without the option the clock keeps its rate.
  SpaceshipOptions.normalTimeWhenMoving = 0;
  TimeSpeed = TimeMode = 3;
  Arrow(plat::dik::kLeft);
  SteerShipByKeyboard();
  EXPECT_EQ(TimeMode, 3);
}
