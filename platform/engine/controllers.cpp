// The controller operations over SDL's joystick and haptic subsystems. Joystick events are
// not queued: every read updates the devices itself, so reads work without a window.
#include "platform/engine/controllers.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/module_resets.h"

namespace {

// Top of the slider range, also reported when the controller has no third axis.
constexpr int kSliderTop = 65535;

struct Controllers {
  bool started = false, hapticStarted = false;
  std::vector<std::string> names;  // the last listing, by SDL device index
  SDL_Joystick* joystick = nullptr;
  SDL_Haptic* haptic = nullptr;
  bool rumbleReady = false;
  int strength = 0;  // 0 .. 99
  int slider = kSliderTop;
};
Controllers g;

// Runs once after a success; when the joystick subsystem fails to start, the next listing tries
// again. Haptics are optional, and without them controllers still work but do not rumble.
void Start() {
  if (g.started) return;
  g.started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  if (!g.started) return;
  SDL_JoystickEventState(SDL_IGNORE);
  g.hapticStarted = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
}

// The haptic device was opened from the joystick, so it is closed first. Clearing rumbleReady
// keeps the force feedback calls away from the closed handle.
void CloseSelected() {
  if (g.haptic) SDL_HapticClose(g.haptic);
  if (g.joystick) SDL_JoystickClose(g.joystick);
  g.haptic = nullptr;
  g.joystick = nullptr;
  g.rumbleReady = false;
}

// The selected controller, updated, while it is still plugged in.
SDL_Joystick* Live() {
  if (!g.joystick) return nullptr;
  SDL_JoystickUpdate();
  return SDL_JoystickGetAttached(g.joystick) ? g.joystick : nullptr;
}

// Maps 16384 to 500 and 32767 to 1000; -32768 gives -1000.03, which rounds to -1000.
int Scaled(int16_t raw) { return std::clamp(int(std::lround(raw * 1000.0 / 32767)), -1000, 1000); }

}  // namespace

namespace eng {

void EnumerateControllers() {
  Start();
  g.names.clear();
  if (!g.started) return;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_JoystickNameForIndex(i);
    // A nameless device still takes a place, since SetController uses the position in this list as
    // the SDL device index.
    g.names.push_back(name ? name : "");
  }
}

int ChecklistQuantity() { return int(g.names.size()); }

std::string ControllerName(int index) {
  // Callers count from 1; a number outside the list gives an empty string.
  if (index < 1 || index > ChecklistQuantity()) return {};
  return g.names[size_t(index - 1)];
}

void SetController(const std::string& name) {
  // The old controller is closed before the search, so an unknown name leaves none selected. Among
  // equal names the first that was listed is opened.
  CloseSelected();
  for (size_t i = 0; i < g.names.size(); ++i) {
    if (g.names[i] != name) continue;
    g.joystick = SDL_JoystickOpen(int(i));
    if (!g.joystick) return;
    g.slider = kSliderTop;
    if (g.hapticStarted && SDL_JoystickIsHaptic(g.joystick) == SDL_TRUE) g.haptic = SDL_HapticOpenFromJoystick(g.joystick);
    if (g.haptic) g.rumbleReady = SDL_HapticRumbleSupported(g.haptic) == SDL_TRUE && SDL_HapticRumbleInit(g.haptic) == 0;
    return;
  }
}

int ControllerCaps(int capability) { return capability == 1 && g.rumbleReady ? 1 : 0; }

void ForceFeedbackOn() {
  // Strength 0 .. 99 becomes 0 .. 1 and is read only here, so a new strength takes effect at the
  // next ForceFeedbackOn. The rumble lasts until it is stopped.
  if (g.rumbleReady) SDL_HapticRumblePlay(g.haptic, float(g.strength) / 99, SDL_HAPTIC_INFINITY);
}

void ForceFeedbackOff() {
  if (g.rumbleReady) SDL_HapticRumbleStop(g.haptic);
}

void SetForceFeedbackStrength(int value) { g.strength = std::clamp(value, 0, 99); }

int JoystickX() {
  SDL_Joystick* j = Live();
  return j ? Scaled(SDL_JoystickGetAxis(j, 0)) : 0;
}

int JoystickY() {
  SDL_Joystick* j = Live();
  return j ? Scaled(SDL_JoystickGetAxis(j, 1)) : 0;
}

int JoystickSliderA() {
  SDL_Joystick* j = Live();
  // Without a live controller the last value read is repeated, unlike the x and y axes, which fall
  // to 0.
  if (!j) return g.slider;
  // Shifts the signed axis to 0 .. 65535, so a raw 0 reads as 32768.
  g.slider = SDL_JoystickNumAxes(j) > 2 ? int(SDL_JoystickGetAxis(j, 2)) + 32768 : kSliderTop;
  return g.slider;
}

int ControllerValue(int button) {
  SDL_Joystick* j = Live();
  if (!j || button < 0 || button >= SDL_JoystickNumButtons(j)) return 0;
  return SDL_JoystickGetButton(j, button) ? 1 : 0;
}

}  // namespace eng

namespace plat {

// Devices are closed before their subsystems quit, and the fresh state lets the next
// EnumerateControllers start SDL again.
void ResetControllers() {
  CloseSelected();
  if (g.hapticStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (g.started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  g = Controllers{};
}

}  // namespace plat
