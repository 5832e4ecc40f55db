// A virtual SDL joystick the controller operations find as if plugged in: its axes in SDL's
// raw units, its buttons, and its unplugging.
#pragma once
#include <SDL2/SDL.h>

#include <cmath>

namespace testing_support {

class VirtualJoystick {
 public:
  VirtualJoystick(int axes, int buttons) {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, 0);
    if (index_ >= 0) handle_ = SDL_JoystickOpen(index_);
  }
  ~VirtualJoystick() {
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  bool Attached() const { return handle_ != nullptr; }
  void Axis(int axis, int raw) { SDL_JoystickSetVirtualAxis(handle_, axis, int16_t(raw)); }
  // The raw value the layer reads as v on its -1000 .. 1000 scale.
  void Scaled(int axis, int v) { Axis(axis, int(std::lround(v * 32.767))); }
  void Button(int button, bool down) { SDL_JoystickSetVirtualButton(handle_, button, down ? 1 : 0); }
  void Unplug() {
    if (handle_) SDL_JoystickClose(handle_);
    handle_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

 private:
  int index_ = -1;
  SDL_Joystick* handle_ = nullptr;
};

}  // namespace testing_support
