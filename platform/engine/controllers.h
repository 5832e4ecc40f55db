// Game controllers: SDL joysticks read by their raw axes (axis 2 is the throttle), and their
// haptic device for force feedback.
#pragma once
#include <string>

namespace eng {

// Lists the attached joysticks, starting SDL's joystick and haptic parts on first use.
void EnumerateControllers();
// The number the last listing found.
int ChecklistQuantity();
// The name of listed controller index (1 to ChecklistQuantity), empty outside.
std::string ControllerName(int index);
// Opens the listed controller of that name and its haptic device when it has one; another
// name leaves none selected.
void SetController(const std::string& name);
// Capability 1: 1 when the selected controller can rumble (force feedback), else 0.
int ControllerCaps(int capability);
// A constant rumble at the strength set, and its end.
void ForceFeedbackOn();
void ForceFeedbackOff();
// Kept within 0 to 99; the rumble's strength is value / 99.
void SetForceFeedbackStrength(int value);
// Axes 0 and 1 in -1000 .. 1000, 0 without a controller or once it is unplugged.
int JoystickX();
int JoystickY();
// Axis 2 in 0 .. 65535; 65535 when the controller has no axis 2; unplugged, the last reading.
int JoystickSliderA();
// Button b held (0 or 1); 0 unplugged or past its buttons.
int ControllerValue(int button);

}  // namespace eng
