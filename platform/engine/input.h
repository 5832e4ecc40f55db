// Keyboard (DirectInput scan codes), mouse and the typed-text buffer, fed from SDL events.
// Every query pumps the event queue when more than 1 ms has passed since the last pump, so
// the callers' "wait until released" loops end without a Sync.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// 1 left, 2 right, 4 middle, 8 and 16 the extra buttons.
int MouseClick();
// Pointer in back-buffer pixels.
int MouseX();
int MouseY();
// Accumulated wheel position: one notch is 60, forward positive.
int MouseZ();
// Motion since the previous call of the same function.
int MouseMoveX();
int MouseMoveY();
int MouseMoveZ();
// Warps the pointer (back-buffer pixels); the warp's own motion is not counted.
void PositionMouse(int x, int y);
void ShowMouse();
void HideMouse();
bool MouseShown();

// The lowest DirectInput scan code held now, 0 when none.
int ScanCode();
// Held state by DirectInput scan code.
int KeyState(int scanCode);
int UpKey();
int DownKey();
int LeftKey();
int RightKey();
int ReturnKey();
int EscapeKey();
int ShiftKey();
int SpaceKey();
int ControlKey();

// The last character typed (Windows-1252), empty when none; a character read in a frame is gone
// after that frame's Sync, one not yet read stays for the next frame.
std::string InkeyString();
// Empties the typed-text buffer.
void ClearEntryBuffer();

// Waits while pumping, sleeping 1 ms between pumps.
void WaitMs(int milliseconds);

}  // namespace eng

namespace plat {

// DirectInput scan codes the layer's callers name.
namespace dik {
inline constexpr int kEscape = 0x01, k1 = 0x02, k0 = 0x0B, kReturn = 0x1C, kLeftControl = 0x1D,
                     kLeftShift = 0x2A, kRightShift = 0x36, kSpace = 0x39, kF1 = 0x3B,
                     kRightControl = 0x9D, kUp = 0xC8, kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0;
}

struct InputState {
  bool diKeys[256] = {};       // held, by DirectInput scan code
  bool sdlKeys[512] = {};      // held, by SDL scancode
  int mouseX = 0, mouseY = 0;  // back-buffer pixels
  uint32_t buttons = 0;        // bit mask as MouseClick
  int moveX = 0, moveY = 0, moveZ = 0;  // accumulated motion not yet read
  int wheel = 0;                        // MouseZ
  float wheelFraction = 0;              // smooth wheels: the part of a notch not yet counted
  std::string typed;                    // Windows-1252, since the last Sync that followed a read
  bool typedRead = false;
  bool lastButtonFromTouch = false;
  uint8_t scancodeVirtualKey[512] = {};  // the code a held key was pressed as
  bool altGrControl = false;             // Left Control held on behalf of AltGr
};

// Processes the SDL event queue (and, in tests, the next scripted step): updates the input
// state and calls the window procedure for window messages.
void PumpEvents();
// Pumps when more than 1 ms has passed since the last pump.
void PumpIfStale();
// Pumps the window system and drops the input (used while a dialog program runs); window
// and quit events wait for the next PumpEvents.
void PumpDiscardingInput();
// Clears the motion accumulators and the typed text.
void FlushInput();
// Called by Sync at the end of a frame.
void EndFrameInput();
const InputState& Input();
// SDL scancode to DirectInput scan code (0 when the key has none).
int DirectInputCode(int sdlScancode);
// Windows virtual-key code of a key: letters and digits from the keycode (the layout), other
// keys by position; 0 when the key has none. Keycode 0 = no layout known.
int VirtualKeyCode(int sdlScancode, int sdlKeycode);

}  // namespace plat

namespace plat::test {

struct ScriptEvent {
  enum Kind { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Wheel, Text, Close, Expose, Touch };
  ScriptEvent(Kind k, int first = 0, int second = 0, std::string typed = {})
      : kind(k), a(first), b(second), text(std::move(typed)) {}
  Kind kind;
  int a = 0;  // SDL scancode; mouse button (1 left, 2 middle, 3 right as SDL); x; wheel notches
  int b = 0;  // y; for keys the SDL keycode of the layout (0 = the key's own position)
  std::string text;  // UTF-8, for Text
};

// Scripted input: each pump takes the next step's events. An empty step is a pump without
// events.
void ScriptInput(std::vector<std::vector<ScriptEvent>> steps);
void ClearScript();
size_t ScriptStepsLeft();
InputState& MutableInput();

}  // namespace plat::test
