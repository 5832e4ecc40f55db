// The pilot's controls of one flight step: held keys, the typed character, the mouse, the
// on-screen arrows and the menu's requests into the steering inputs, the main engine lever,
// stabilising, the automatic pilot, the lasers' fire control and the ship's animation.
//
// Contents
//   Sources
//   The lever
//   Steering keys
//   Stabilise and the automatic pilot
//   Lasers and the animation
//   SteerShipByKeyboard
#include <algorithm>
#include <cmath>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/time_commands.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {

// ---- Sources ----

constexpr int kVkLButton = 0x01, kVkRButton = 0x02, kVkA = 0x41, kVkB = 0x42, kVkJ = 0x4A, kVkL = 0x4C,
              kVkS = 0x53, kVkU = 0x55, kVkComma = 0xBC, kVkPeriod = 0xBE;
constexpr int kMessageAutopilotOn = 206, kMessageAutopilotOff = 207, kMessageStabilizing = 208;
constexpr int kRequestAutoOrbit = 40065, kRequestFire = 40289, kRequestAnimation = 40290;
constexpr int kRequestStabilise = 40268, kRequestAutopilot = 40269;
constexpr int kUpRequests[] = {40137, 40261}, kDownRequests[] = {40138, 40262};
// The on-screen arrows halve the key turn while one of theirs is pending.
constexpr int kArrowRequests[] = {40130, 40131, 40133, 40134, 40135, 40136};

bool Held(int vk) { return (Key.KeyStates[vk] & 0x80) != 0; }
bool TypedOneOf(const char* set) { return TypedKey[0] != 0 && TypedKey[1] == 0 && std::strchr(set, TypedKey[0]); }
bool Slow() { return SlowModifierHeld || ControlSpeedSlow; }
bool Fast() { return FastModifierHeld || ControlSpeedFast; }
bool FuelAllows() { return ShipFuel > 0 || !SpaceshipOptions.fuelConsume; }

template <size_t N>
bool AnyRequest(const int (&ids)[N]) {
  for (int id : ids)
    if (CommandRequest(id)) return true;
  return false;
}
template <size_t N>
void ClearRequests(const int (&ids)[N]) {
  for (int id : ids) CommandRequest(id) = 0;
}

void ClearSteeringFlags() { PrimarySteeringKeys = SecondarySteeringKeys = 0; }

// ---- The lever ----

// One step of the main engine lever: retro settings step in retro units until they cross 0;
// leaving 0 or crossing it the way of the command shakes the ship.
void StepLever(bool up) {
  const double p = ShipThrust;
  PrevMainThrust = p;
  const double top = SpaceshipDefinition.MaxEnginePower, bottom = SpaceshipDefinition.MaxReversePower;
  const double unit = p >= 0 ? top : bottom;
  const double q = Slow() ? 10000 : Fast() ? 10 : 1000;
  const double step = unit / q * ShipStepFactor;
  const double v = up ? std::min(p + step, top) : std::max(p - step, -bottom);
  ShipThrust = v;
  if (p == 0 || (up && p < 0 && v > 0) || (!up && p > 0 && v < 0)) {
    ShipShaking = 1;
    ShipShakeAmplitudesSet = 0;
  }
  ClearSteeringFlags();
}

void RunLever() {
  if (eng::UpKey() && eng::DownKey()) {
    ShipThrust = 0;
    return;
  }
  if (eng::UpKey() || AnyRequest(kUpRequests)) {
    ClearRequests(kUpRequests);
    StepLever(true);
  }
  if (eng::DownKey() || AnyRequest(kDownRequests)) {
    ClearRequests(kDownRequests);
    StepLever(false);
  }
}

// ---- Steering keys ----

enum class Steer { kLeft, kRight, kRollLeft, kRollRight, kPitchUp, kPitchDown };
struct SteeringCommand {
  Steer what;
  int arrow;  // 1 left, 2 right: the engine's arrow state
  const char* typed;
  int virtualKey;
  int requests[2];  // 0 none
};
const SteeringCommand kSteeringCommands[] = {
    {Steer::kLeft, 1, nullptr, 0, {40131, 40265}},
    {Steer::kRight, 2, nullptr, 0, {40130, 40266}},
    {Steer::kRollLeft, 0, ",;", kVkComma, {40136, 0}},
    {Steer::kRollRight, 0, ".:", kVkPeriod, {40135, 0}},
    {Steer::kPitchUp, 0, "uU", kVkU, {40133, 40263}},
    {Steer::kPitchDown, 0, "jJ", kVkJ, {40134, 40264}},
};

bool Present(const SteeringCommand& c) {
  if (c.arrow == 1 && eng::LeftKey()) return true;
  if (c.arrow == 2 && eng::RightKey()) return true;
  if (c.typed && TypedOneOf(c.typed)) return true;
  if (c.virtualKey && Held(c.virtualKey)) return true;
  for (int id : c.requests)
    if (id && CommandRequest(id)) return true;
  return false;
}

// True when one of the commands was applied.
bool RunSteeringKeys(double n) {
  bool applied = false;
  for (const SteeringCommand& c : kSteeringCommands) {
    if (!Present(c)) continue;
    for (int id : c.requests)
      if (id) CommandRequest(id) = 0;
    applied = true;
    switch (c.what) {
      case Steer::kLeft:
      case Steer::kRight:
        SteeringTargetX = c.what == Steer::kLeft ? n : -n;
        PrimarySteeringKeys = 1;
        SecondarySteeringKeys = 0;
        break;
      case Steer::kRollLeft:
      case Steer::kRollRight:
        SteeringTargetX = c.what == Steer::kRollLeft ? n : -n;
        PrimarySteeringKeys = 0;
        SecondarySteeringKeys = 1;
        break;
      case Steer::kPitchUp:
        SteeringTargetY -= n;  // what the mouse or the stick gave, less the key's turn
        ClearSteeringFlags();
        break;
      case Steer::kPitchDown:
        SteeringTargetY = n;
        ClearSteeringFlags();
        break;
    }
  }
  return applied;
}

// An input within 0.0001 of no turn (either side of 0, as the eased steering stands) is none.
void SnapToZero(double& input, double eased) {
  const double x = eased >= 180 ? 360 - input : input;
  if (std::fabs(x) < 0.0001) input = 0;
}

// ---- Mouse ----

// True when the mouse moved in this step.
bool SteerByMouse(double m) {
  const bool steers = CameraDragAllowed && (!MenuBarShown || CameraMouseControl || PenTouchSeen || ClickTransition == 2);
  const bool joystick = SpaceshipOptions.useJoystick != 0;
  if (!steers) {
    if (!(joystick && (eng::JoystickX() != 0 || eng::JoystickY() != 0))) SteeringTargetX = SteeringTargetY = 0;
    return false;
  }
  if (joystick && (SteeringTargetX != 0 || SteeringTargetY != 0)) return false;
  // A jump of the pointer cannot spin the ship.
  const int dx = std::clamp(MouseMovement.x, -90, 90), dy = std::clamp(MouseMovement.y, -90, 90);
  const double d = Slow() ? 20 : Fast() ? 1 : 10;
  SteeringTargetX = -NormalizeAngle(dx * m * ShipStepFactor / d);
  SteeringTargetY = NormalizeAngle(dy * m * ShipStepFactor / d);
  if (std::fabs(SteeringTargetX) > 0.0001) ClearSteeringFlags();
  return dx != 0 || dy != 0;
}

// ---- Stabilise and the automatic pilot ----

void RunStabilise() {
  if (Held(kVkS) || CommandRequest(kRequestStabilise)) {
    StabiliseKeyHeld = 1;
    CommandRequest(kRequestStabilise) = 0;
    ShowShipMessage(kMessageStabilizing);
  } else {
    StabiliseKeyHeld = 0;
  }
}

// A once command: acts when its latch is clear and a source is present, then waits until its
// key is let go; a menu request meanwhile stays pending.
bool OnceCommand(uint8_t& latch, int virtualKey, bool requested) {
  const bool key = Held(virtualKey);
  if (latch && !key) latch = 0;
  if (latch || !(key || requested)) return false;
  latch = 1;
  return true;
}

// True when the pilot was switched on.
bool RunAutopilotSwitch() {
  const bool requested = CommandRequest(kRequestAutoOrbit) || CommandRequest(kRequestAutopilot);
  if (!OnceCommand(AutopilotKeyLatch, kVkA, requested)) return false;
  CommandRequest(kRequestAutoOrbit) = CommandRequest(kRequestAutopilot) = 0;
  if (AutopilotOn) {
    ShowShipMessage(kMessageAutopilotOff);
    AutopilotOn = 0;
    AutopilotOnCourse = 0;
    AutopilotTarget = ShipTargetIndex;
    SpaceshipOptions.realisticGyroscopic = SavedRealisticGyroscopic;
    SpaceshipOptions.easyGyroscopic = SavedEasyGyroscopic;
    return false;
  }
  ShowShipMessage(kMessageAutopilotOn);
  AutopilotOn = 1;
  // The pilot flies without gyroscopic help.
  SavedRealisticGyroscopic = SpaceshipOptions.realisticGyroscopic;
  SavedEasyGyroscopic = SpaceshipOptions.easyGyroscopic;
  SpaceshipOptions.realisticGyroscopic = SpaceshipOptions.easyGyroscopic = 0;
  return true;
}

// ---- Lasers and the animation ----

bool FireHeld() {
  if (Held(kVkL) || JoystickFire != 0 || CommandRequest(kRequestFire)) return true;
  if (!MouseCombatMode) return false;
  if (!PenTouchSeen) return Held(kVkLButton);
  // A touch fires only in the right quarter above the bottom quarter of the view.
  const bool touched = Held(kVkLButton) || Held(kVkRButton) || LeftButtonReleased || RightButtonReleased;
  return ShipMouseCamera && touched && MousePosition.x > 0.75 * ViewWidth && MousePosition.y < 0.75 * ViewHeight;
}

void RunLasers() {
  const float grow = float(ShipSize * 10000 * ShipStepFactor);
  if (FireHeld()) {
    CommandRequest(kRequestFire) = 0;
    LasersFiring = 1;
    LaserBeamLength += grow;
    return;
  }
  LasersFiring = 0;
  if (LaserBeamLength > 0) LaserBeamLength = std::max(0.0f, LaserBeamLength - grow);
}

void RunAnimation() {
  if (!OnceCommand(AnimationKeyLatch, kVkB, CommandRequest(kRequestAnimation) != 0)) return;
  PlayConfirmationSound();
  CommandRequest(kRequestAnimation) = 0;
  if (ShipAnimTrigger) return;
  ShipAnimTrigger = 1;
  ShipAnimLastTime = ShipAnimStart = FrameTime;
  if (eng::ObjectExists(ShipObject)) eng::SetObjectFrame(ShipObject, 1);
}

}  // namespace

// ---- SteerShipByKeyboard ----

void SteerShipByKeyboard() {
  const bool easy = SpaceshipOptions.easyGyroscopic != 0;
  double k = easy ? 2.0 : 0.25, m = easy ? 4.0 : 0.5;
  if (PenTouchSeen) m /= 5;
  if (AnyRequest(kArrowRequests)) k /= 2;
  const double f = Slow() ? 2.5 : Fast() ? 30 : 5;
  const double n = NormalizeAngle(k * f * ShipStepFactor);

  bool moving = false;
  if (FuelAllows()) {
    if (SpaceshipOptions.useJoystick) SteerShipByJoystick();
    if (ShipMouseCamera) {
      moving |= SteerByMouse(m);
      RunLever();
      moving |= RunSteeringKeys(n);
      SnapToZero(SteeringTargetX, SteeringX);
      SnapToZero(SteeringTargetY, SteeringY);
    }
    RunStabilise();
    moving |= RunAutopilotSwitch();
    if (!SpaceshipOptions.invertYAxis) SteeringTargetY = -SteeringTargetY;
  }
  HandleShipViewCommands();
  if (FuelAllows()) RunLasers();
  RunAnimation();
  if (moving && SpaceshipOptions.normalTimeWhenMoving && TimeSpeed != 0) ClockToNormalRate();
  if (CinematicCameraOn) StepCinematicCamera();
}
