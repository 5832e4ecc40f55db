// The game controller: the first one found is selected with its force feedback and dead
// zone, its stick steers the ship and its throttle sets the main engine lever when moved.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "navigation/time_commands.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {

constexpr int kSliderTop = 65535;
constexpr int kAxisCap = 900;

// Full forward thrust with the throttle axis at 0, none at its top.
float ThrottleLever() {
  const int t = std::abs(eng::JoystickSliderA() - kSliderTop);
  return float(SpaceshipDefinition.MaxEnginePower * double(t) / kSliderTop);
}

// The usable range starts at 0 just outside the dead zone.
int OutsideDeadZone(int v) {
  const int zone = std::max(0, JoystickDeadZone);
  if (std::abs(v) < zone) return 0;
  return v > 0 ? std::min(v - zone, kAxisCap) : std::max(v + zone, -kAxisCap);
}

}  // namespace

void DetectJoystick() {
  eng::EnumerateControllers();
  if (eng::ChecklistQuantity() < 1) {
    SpaceshipOptions.useJoystick = 0;
    JoystickPresent = 0;
    return;
  }
  eng::SetController(eng::ControllerName(1));
  JoystickPresent = 1;
  if (eng::ControllerCaps(1) <= 0) {
    JoystickForceFeedback = 0;
  } else {
    JoystickHasForceFeedback = 1;
    if (JoystickForceFeedback) {
      eng::ForceFeedbackOn();
      eng::ForceFeedbackOff();
    }
  }
  eng::SetForceFeedbackStrength(JoystickDeadZone);
  // The throttle takes the lever only once moved: where it rests now is no move.
  JoystickThrottle = PrevJoystickThrottle = ThrottleLever();
}

void SteerShipByJoystick() {
  const double k = SpaceshipOptions.easyGyroscopic ? 4 : 0.5;
  const int x = OutsideDeadZone(eng::JoystickX()), y = OutsideDeadZone(eng::JoystickY());
  const bool moved = SpaceshipOptions.normalTimeWhenMoving && (x != 0 || y != 0);
  const double d = (SlowModifierHeld || ControlSpeedSlow) ? 20 : (FastModifierHeld || ControlSpeedFast) ? 1 : 10;
  SteeringTargetX = -NormalizeAngle(x / 10.0 * k * ShipStepFactor / d);
  SteeringTargetY = NormalizeAngle(y / 10.0 * k * ShipStepFactor / d);
  if (std::fabs(SteeringTargetX) > double(0.0001f)) PrimarySteeringKeys = SecondarySteeringKeys = 0;
  JoystickFire = eng::ControllerValue(0);
  JoystickThrottle = ThrottleLever();
  if (JoystickThrottle != PrevJoystickThrottle) {
    ShipThrust = JoystickThrottle;
    PrevJoystickThrottle = JoystickThrottle;
  }
  if (moved && TimeSpeed != 0) ClockToNormalRate();
}
