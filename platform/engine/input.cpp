// The event pump and the input queries built on it.
#include "platform/engine/input.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <deque>
#include <time.h>

#include "platform/engine/display.h"
#include "platform/engine/display_state.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/input_taps.h"
#include "platform/engine/timing.h"
#include "platform/engine/module_resets.h"
#include "platform/os/keyboard.h"
#include "platform/os/state_snapshot.h"
#include "platform/os/shell.h"
#include "platform/os/text1252.h"
#include "platform/os/menu_bar.h"
#include "platform/os/winproc.h"

namespace {

// Turns SDL events and scripted test steps into one shared record, g_input, and answers the
// program's input queries from it. PumpEvents drains both sources; each offers its events to the
// menu bar first, then goes through SetKey, MouseButton, Wheel and Typed, while mouse motion is
// stored by each handler itself. Queries that need fresh data call PumpIfStale before reading. Key
// and button changes are also reported to plat::taps, which can delay a release. Window procedure
// calls made along the way may pump again, so two flags guard the draining and the delivery
// separately.
plat::InputState g_input;
// Each element is one step, and a pump delivers one step whole, so events that must be seen apart
// belong in separate steps.
std::deque<std::vector<plat::test::ScriptEvent>> g_script;
// Far enough in the past that the first query finds the input stale and pumps.
int64_t g_lastPumpMs = -1000;
bool g_discardWarpMotion = false;
bool g_mouseShown = true;
bool g_pumping = false;
bool g_delivering = false;
// Outlives a single pump: an expose that arrives in a pump nested inside a delivery waits here
// until a delivery can take it.
bool g_paintPending = false;
// Declared after the variables it lists, so they already hold their first values when it is
// constructed.
const plat::StateSnapshot kFirstValues(g_input, g_script, g_lastPumpMs, g_discardWarpMotion, g_mouseShown, g_pumping,
                                       g_delivering, g_paintPending);

// Monotonic, so setting the wall clock cannot disturb the staleness test or WaitMs. 12 s and
// 345678901 ns give 12345.
int64_t RealMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Window pixels to back-buffer pixels, through the menu bar's squeeze.
void WindowToBackBuffer(int wx, int wy, int& bx, int& by) {
  const auto& d = plat::display::Get();
  int ww = d.width, wh = d.height;
  plat::WindowSize(ww, wh);
  // The picture fills only the rows below the inset. With an 800x600 buffer, a 1600x1220 window
  // and an inset of 20, area is 1200 and window point (800, 620) becomes (400, 300).
  int inset = plat::TopInset(), area = wh - inset;
  // A window with no room for the picture would divide by zero below, so the point passes through
  // unscaled.
  if (ww <= 0 || area <= 0) {
    bx = wx;
    by = wy;
    return;
  }
  // The product is taken in 64 bits so that it cannot overflow before the division. Points over
  // the menu bar can give a negative row.
  bx = int(int64_t(wx) * d.width / ww);
  by = int(int64_t(wy - inset) * d.height / area);
}

// The inverse mapping, but both directions truncate, so a round trip can lose a pixel: row 1 of
// 600 in an area of 400 goes to 0 and comes back as 0.
void BackBufferToWindow(int bx, int by, int& wx, int& wy) {
  const auto& d = plat::display::Get();
  int ww = d.width, wh = d.height;
  plat::WindowSize(ww, wh);
  int inset = plat::TopInset(), area = wh - inset;
  wx = d.width > 0 ? int(int64_t(bx) * ww / d.width) : bx;
  wy = d.height > 0 ? int(int64_t(by) * area / d.height) + inset : by;
}

// The bit order is left, right, middle, unlike SDL's numbering, where middle comes before right.
// An unknown button gives 0, which MouseButton ignores.
uint32_t ButtonBit(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    case SDL_BUTTON_X1: return 8;
    case SDL_BUTTON_X2: return 16;
    default: return 0;
  }
}

// ---- Windows virtual-key state ----

constexpr int kVkLeftControl = 0xA2, kVkRightAlt = 0xA5;

// The toggle bit flips at each press, not at a repeat of a held key.
void SetVirtualKey(int vk, bool down) {
  // Bit 0x80 means held and 0x01 is the toggle. From 0x00 a press gives 0x81, a repeat leaves it,
  // the release gives 0x01, and the next press gives 0x80.
  uint8_t& state = win::KeyStateTable()[vk & 0xFF];
  if (down) {
    if (!(state & 0x80)) state ^= 0x01;
    state |= 0x80;
  } else {
    state &= uint8_t(~0x80);
  }
}

// Shift, Control and Alt are held while either side is; a press of either side counts.
void SetModifierPair(int vk, bool down) {
  static constexpr int kPairs[3][3] = {{0x10, 0xA0, 0xA1}, {0x11, 0xA2, 0xA3}, {0x12, 0xA4, 0xA5}};
  for (const auto& p : kPairs) {
    if (vk != p[1] && vk != p[2]) continue;
    // Reads the sides from the table, so the side key's own entry must be updated first, as
    // SetVirtualKeyAndPair does. Releasing left Shift with right Shift still down leaves 0x10
    // held.
    bool held = (win::KeyStateTable()[p[1]] | win::KeyStateTable()[p[2]]) & 0x80;
    if (down || !held) SetVirtualKey(p[0], down);
  }
}

void SetVirtualKeyAndPair(int vk, bool down) {
  SetVirtualKey(vk, down);
  SetModifierPair(vk, down);
}

// A release is held back while the table has not been read since the press (a tap).
void PressVirtualKey(int vk) {
  plat::taps::VirtualPressed(vk);
  SetVirtualKeyAndPair(vk, true);
}
// Releases without asking plat::taps again; it is also the callback given to that module for the
// releases it held back.
void ReleaseHeldBackKey(int vk) { SetVirtualKeyAndPair(vk, false); }
void ReleaseVirtualKey(int vk) {
  if (!plat::taps::HoldBackVirtualRelease(vk)) ReleaseHeldBackKey(vk);
}
void SetVirtualKeyTapped(int vk, bool down) {
  if (down)
    PressVirtualKey(vk);
  else
    ReleaseVirtualKey(vk);
}

void PressVirtual(int sdlScancode, int sdlKeycode, bool down) {
  // A release uses the code remembered from the press, so the same virtual key comes up even if
  // the keycode differs by then.
  int vk = down ? plat::VirtualKeyCode(sdlScancode, sdlKeycode) : g_input.scancodeVirtualKey[sdlScancode];
  if (down) g_input.scancodeVirtualKey[sdlScancode] = uint8_t(vk);
  else g_input.scancodeVirtualKey[sdlScancode] = 0;
  // Covers keys with no virtual code and releases whose press was never recorded.
  if (vk <= 0) return;
  // SetKey stores the new state before calling here, so this is the physical left Control as of
  // this event.
  bool realControlHeld = g_input.sdlKeys[SDL_SCANCODE_LCTRL];
  if (vk == kVkLeftControl && !down && g_input.altGrControl) return;  // AltGr still holds it
  SetVirtualKeyTapped(vk, down);
  // AltGr reads as Right Alt together with Left Control, as on Windows.
  if (vk == kVkRightAlt) {
    // The flag is set only when AltGr itself put Control down; a Control already held is left to
    // its own release.
    if (down && !(win::KeyStateTable()[kVkLeftControl] & 0x80)) {
      g_input.altGrControl = true;
      PressVirtualKey(kVkLeftControl);
    } else if (!down && g_input.altGrControl) {
      g_input.altGrControl = false;
      // If the real left Control was pressed while AltGr was down, it stays held here and its own
      // release ends it.
      if (!realControlHeld) ReleaseVirtualKey(kVkLeftControl);
    }
  }
}

// The lock keys' toggle bits as the keyboard reports them.
void TakeLockState(uint16_t mod) {
  // Replaces only the toggle bit and keeps the held bit. It runs after SetKey, so the keyboard's
  // report overrides the flip made by SetVirtualKey.
  auto set = [](int vk, bool on) {
    win::KeyStateTable()[vk] = uint8_t((win::KeyStateTable()[vk] & 0x80) | (on ? 0x01 : 0));
  };
  set(0x14, mod & KMOD_CAPS);
  set(0x90, mod & KMOD_NUM);
  set(0x91, mod & KMOD_SCROLL);
}

void SetKey(int sdlScancode, bool down, int sdlKeycode) {
  // The scancode indexes the per-key arrays here and in PressVirtual, which does no check of its
  // own.
  if (sdlScancode < 0 || sdlScancode >= 512) return;
  bool wasDown = g_input.sdlKeys[sdlScancode];
  g_input.sdlKeys[sdlScancode] = down;
  int di = plat::DirectInputCode(sdlScancode);
  if (di > 0) {
    // Taps are told only of real changes; a repeat of a held key finds diKeys already set.
    if (down && !g_input.diKeys[di]) plat::taps::KeyPressed(di);
    if (!down && g_input.diKeys[di]) plat::taps::KeyReleased(di);
    g_input.diKeys[di] = down;
  }
  // Repeats go through as well, but a release of a key not known to be down is dropped, for
  // instance after FlushInput has cleared it.
  if (down || wasDown) PressVirtual(sdlScancode, sdlKeycode, down);
}

// The codes are not consecutive, because Windows uses 0x03 for Cancel rather than for a button.
int ButtonVirtualKey(uint32_t bit) {
  switch (bit) {
    case 1: return 0x01;
    case 2: return 0x02;
    case 4: return 0x04;
    case 8: return 0x05;
    case 16: return 0x06;
    default: return 0;
  }
}

void MouseButton(int sdlButton, bool down, bool touch) {
  uint32_t bit = ButtonBit(sdlButton);
  if (!bit) return;
  // The bit's position, so 16 gives index 4.
  int index = __builtin_ctz(bit);
  bool wasDown = (g_input.buttons & bit) != 0;
  if (down) {
    g_input.buttons |= bit;
    if (!wasDown) plat::taps::ButtonPressed(index);
  } else {
    g_input.buttons &= ~bit;
    if (wasDown) plat::taps::ButtonReleased(index);
  }
  if (down != wasDown) SetVirtualKeyTapped(ButtonVirtualKey(bit), down);
  g_input.lastButtonFromTouch = touch;
  // Unlike the taps and the key table, the message goes out even when the button state did not
  // change. Only left and right have one.
  uint32_t message = 0;
  if (bit == 1) message = down ? win::WM_LBUTTONDOWN : win::WM_LBUTTONUP;
  if (bit == 2) message = down ? win::WM_RBUTTONDOWN : win::WM_RBUTTONUP;
  if (message) {
    // Set just around the call, so the window procedure can tell touch from mouse and later
    // messages do not inherit the mark.
    win::SetMessageExtraInfo(touch ? win::kPenSignature : 0);
    // Column in the low word, row in the high word: (300, 200) packs to 0x00C8012C. Callers update
    // the position beforehand.
    intptr_t pos = intptr_t((g_input.mouseY & 0xFFFF) << 16 | (g_input.mouseX & 0xFFFF));
    win::SendToWindowProc(message, bit, pos);
    win::SetMessageExtraInfo(0);
  }
}

void Wheel(float notches) {
  // A notch is worth 60 units, and the fraction is carried over so that slow scrolling is not
  // lost. Two events of 0.125 notch, 7.5 units each, yield 7 and then 8.
  g_input.wheelFraction += notches * 60.0f;
  int whole = int(g_input.wheelFraction);
  g_input.wheelFraction -= float(whole);
  g_input.wheel += whole;
  g_input.moveZ += whole;
}

void Typed(const char* utf8) {
  std::string text = plat::FromUtf8(utf8);
  if (text.empty()) return;
  // Only the last character is kept, and it replaces one not yet read: "abc" leaves "c".
  g_input.typed = text.substr(text.size() - 1);
  g_input.typedRead = false;
}

void HandleSdlEvent(const SDL_Event& e, bool& paint) {
  if (win::MenuBarTakesEvent(e)) return;  // the menu bar's own keys and clicks
  switch (e.type) {
    case SDL_QUIT:
      win::SendToWindowProc(win::WM_CLOSE);
      break;
    case SDL_WINDOWEVENT:
      plat::gl::WindowChanged();  // whatever happened to the window, the next frame is shown
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: win::SendToWindowProc(win::WM_CLOSE); break;
        // Only noted here, so several exposes in one pump lead to a single WM_PAINT.
        case SDL_WINDOWEVENT_EXPOSED: paint = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: win::SendToWindowProc(win::WM_SETFOCUS); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: win::SendToWindowProc(win::WM_KILLFOCUS); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      SetKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.keysym.sym);
      TakeLockState(e.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      Typed(e.text.text);
      break;
    case SDL_MOUSEMOTION: {
      int bx, by;
      WindowToBackBuffer(e.motion.x, e.motion.y, bx, by);
      // PositionMouse has already stored the target, so the motion event its warp causes is
      // dropped whole and does not count as movement.
      if (g_discardWarpMotion) {
        g_discardWarpMotion = false;
        break;
      }
      // Must come before the position is overwritten. The movement adds up until a MouseMove query
      // takes it.
      g_input.moveX += bx - g_input.mouseX;
      g_input.moveY += by - g_input.mouseY;
      g_input.mouseX = bx;
      g_input.mouseY = by;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bx, by;
      WindowToBackBuffer(e.button.x, e.button.y, bx, by);
      // A click updates the position without adding to the movement counters.
      g_input.mouseX = bx;
      g_input.mouseY = by;
      MouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, e.button.which == SDL_TOUCH_MOUSEID);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // Falls back to whole notches when no precise amount is reported; a flipped wheel is negated
      // to give the usual direction.
      float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      Wheel(y);
      break;
    }
    default:
      break;
  }
}

// A scripted event as the window would report it, for the menu bar (window pixels).
bool MenuBarTakesScriptEvent(const plat::test::ScriptEvent& e) {
  using K = plat::test::ScriptEvent;
  SDL_Event event{};
  int wx = 0, wy = 0;
  // Script positions are in back-buffer pixels. Events other than a move use the current mouse
  // position.
  BackBufferToWindow(e.kind == K::MouseMove ? e.a : g_input.mouseX, e.kind == K::MouseMove ? e.b : g_input.mouseY, wx, wy);
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp:
      event.type = e.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.scancode = SDL_Scancode(e.a);
      event.key.keysym.sym = e.b;
      break;
    case K::MouseDown:
    case K::MouseUp:
    case K::Touch:
      event.type = (e.kind == K::MouseDown || (e.kind == K::Touch && e.b)) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.button = uint8_t(e.a);
      event.button.x = wx;
      event.button.y = wy;
      break;
    case K::MouseMove:
      event.type = SDL_MOUSEMOTION;
      event.motion.x = wx;
      event.motion.y = wy;
      break;
    case K::Text:
      event.type = SDL_TEXTINPUT;
      break;
    default:
      // Wheel, close and expose steps are not offered to the menu bar.
      return false;
  }
  return win::MenuBarTakesEvent(event);
}

void HandleScriptEvent(const plat::test::ScriptEvent& e, bool& paint) {
  using K = plat::test::ScriptEvent;
  if (MenuBarTakesScriptEvent(e)) return;
  switch (e.kind) {
    case K::KeyDown: SetKey(e.a, true, e.b); break;
    case K::KeyUp: SetKey(e.a, false, e.b); break;
    case K::MouseDown: MouseButton(e.a, true, false); break;
    case K::MouseUp: MouseButton(e.a, false, false); break;
    case K::Touch: MouseButton(e.a, e.b != 0, true); break;
    case K::MouseMove:
      g_input.moveX += e.a - g_input.mouseX;
      g_input.moveY += e.b - g_input.mouseY;
      g_input.mouseX = e.a;
      g_input.mouseY = e.b;
      break;
    case K::Wheel: Wheel(float(e.a)); break;
    case K::Text: Typed(e.text.c_str()); break;
    case K::Close: win::SendToWindowProc(win::WM_CLOSE); break;
    case K::Expose: paint = true; break;
  }
}

}  // namespace

namespace plat {

void PumpEvents() {
  if (g_pumping) return;  // a window procedure that pumps again must not recurse
  g_pumping = true;
  // Taken before the events are handled, so staleness counts from the start of a pump.
  g_lastPumpMs = RealMs();
  plat::taps::BeforePump(ReleaseHeldBackKey);
  if (gl::Available()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleSdlEvent(e, g_paintPending);
  }
  if (!g_script.empty()) {
    // Taken off the queue before it is handled, so code reached from its events can add to or
    // clear the script.
    auto step = std::move(g_script.front());
    g_script.pop_front();
    for (const auto& e : step) HandleScriptEvent(e, g_paintPending);
  }
  g_pumping = false;
  // A command may wait for the mouse to be let go, so input keeps flowing while commands and
  // repaints are delivered; only the delivery itself is never nested.
  if (!g_delivering) {
    g_delivering = true;
    win::DeliverPostedCommands();
    if (g_paintPending) {
      // Cleared before the call, so an expose that arrives during painting is kept for a later
      // pump.
      g_paintPending = false;
      win::SendToWindowProc(win::WM_PAINT);
    }
    g_delivering = false;
  }
  win::ReapOpenedPrograms();
}

void PumpIfStale() {
  // A waiting script pumps at every query, so it advances whatever the clock says. Otherwise a gap
  // of 0 or 1 ms reuses the last pump and 2 ms triggers a new one.
  if (!g_script.empty() || RealMs() - g_lastPumpMs > 1) PumpEvents();
}

void PumpDiscardingInput() {
  if (gl::Available()) {
    SDL_PumpEvents();
    // Input meant for the other program is dropped; window and quit events stay queued for
    // the window procedure once the program has ended.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_CLIPBOARDUPDATE - 1);
  }
  // Counts as a pump, so a query straight afterwards does not look for events again.
  g_lastPumpMs = RealMs();
}

void FlushInput() {
  // The running total in wheel is kept; only movement not yet collected is dropped.
  g_input.moveX = g_input.moveY = g_input.moveZ = 0;
  g_input.typed.clear();
  if (gl::Available()) {
    SDL_PumpEvents();
    // The range spans keyboard, text and mouse events; window and quit events stay queued.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    // Keys and buttons held while another program had the focus are not held here.
    for (bool& k : g_input.diKeys) k = false;
    for (bool& k : g_input.sdlKeys) k = false;
    g_input.buttons = 0;
    uint8_t* keys = win::KeyStateTable();
    for (int vk = 0; vk < 256; ++vk) keys[vk] &= 0x01;  // the toggles stay
    for (uint8_t& k : g_input.scancodeVirtualKey) k = 0;
    g_input.altGrControl = false;
    // The locks may have been switched while another program had the keyboard, so they are read
    // afresh.
    TakeLockState(uint16_t(SDL_GetModState()));
  }
  plat::taps::Clear(ReleaseHeldBackKey);
}

// Text is dropped only after it has been read, so repeated InkeyString calls within a frame return
// the same character.
void EndFrameInput() {
  // Text that came in while the frame was presented and paced waits for the next frame.
  if (g_input.typedRead) g_input.typed.clear();
  plat::taps::EndFrame(ReleaseHeldBackKey);
}

const InputState& Input() { return g_input; }

void ResetInputState() {
  // The shown flag returns to its first value, true, and the real cursor is then made to match.
  kFirstValues.Restore();
  if (gl::Available()) SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace plat

namespace plat::test {
// Steps are queued behind those still waiting.
void ScriptInput(std::vector<std::vector<ScriptEvent>> steps) {
  for (auto& s : steps) g_script.push_back(std::move(s));
}
void ClearScript() { g_script.clear(); }
size_t ScriptStepsLeft() { return g_script.size(); }
InputState& MutableInput() { return g_input; }
}  // namespace plat::test

namespace eng {

int MouseClick() {
  plat::PumpIfStale();
  return int(plat::taps::Buttons(g_input.buttons));
}
int MouseX() {
  plat::PumpIfStale();
  return g_input.mouseX;
}
int MouseY() {
  plat::PumpIfStale();
  return g_input.mouseY;
}
int MouseZ() {
  plat::PumpIfStale();
  return g_input.wheel;
}
int MouseMoveX() {
  plat::PumpIfStale();
  int v = g_input.moveX;
  // Reading empties the counter, so each movement is reported once and two callers would share it
  // between them.
  g_input.moveX = 0;
  return v;
}
int MouseMoveY() {
  plat::PumpIfStale();
  int v = g_input.moveY;
  g_input.moveY = 0;
  return v;
}
int MouseMoveZ() {
  plat::PumpIfStale();
  int v = g_input.moveZ;
  g_input.moveZ = 0;
  return v;
}

void PositionMouse(int x, int y) {
  g_input.mouseX = x;
  g_input.mouseY = y;
  if (plat::gl::Available()) {
    int wx, wy;
    BackBufferToWindow(x, y, wx, wy);
    // Set before the warp, and only with a window, since otherwise no motion event would follow to
    // clear it.
    g_discardWarpMotion = true;
    SDL_WarpMouseInWindow(plat::gl::Window(), wx, wy);
  }
}

void ShowMouse() {
  g_mouseShown = true;
  if (plat::gl::Available()) SDL_ShowCursor(SDL_ENABLE);
}
void HideMouse() {
  g_mouseShown = false;
  if (plat::gl::Available()) SDL_ShowCursor(SDL_DISABLE);
}
bool MouseShown() { return g_mouseShown; }

int ScanCode() {
  plat::PumpIfStale();
  return plat::taps::ScanCode(g_input.diKeys);
}

int KeyState(int scanCode) {
  plat::PumpIfStale();
  // Zero and codes beyond the table read as not pressed.
  if (scanCode <= 0 || scanCode >= 256) return 0;
  return plat::taps::KeyDown(scanCode, g_input.diKeys[scanCode]) ? 1 : 0;
}

int UpKey() { return KeyState(plat::dik::kUp); }
int DownKey() { return KeyState(plat::dik::kDown); }
int LeftKey() { return KeyState(plat::dik::kLeft); }
int RightKey() { return KeyState(plat::dik::kRight); }
// The single | asks for both keys every time, and the result stays 0 or 1 when both are down.
int ReturnKey() { return KeyState(plat::dik::kReturn) | KeyState(0x9C); }
int EscapeKey() { return KeyState(plat::dik::kEscape); }
int ShiftKey() { return KeyState(plat::dik::kLeftShift) | KeyState(plat::dik::kRightShift); }
int SpaceKey() { return KeyState(plat::dik::kSpace); }
int ControlKey() { return KeyState(plat::dik::kLeftControl) | KeyState(plat::dik::kRightControl); }

std::string InkeyString() {
  plat::PumpIfStale();
  // Marks the text for removal at the frame's end instead of clearing it here.
  g_input.typedRead = true;
  return g_input.typed;
}

void ClearEntryBuffer() { g_input.typed.clear(); }

void WaitMs(int milliseconds) {
  if (plat::test::WaitsSkipped()) {
    // Even a skipped wait pumps once, so scripted input and posted commands still move on.
    plat::PumpEvents();
    return;
  }
  int64_t until = RealMs() + milliseconds;
  // Pumps at least once, even for a wait of zero, and checks the time before sleeping so that a
  // finished wait does not sleep again.
  do {
    plat::PumpEvents();
    if (RealMs() >= until) break;
    eng::Sleep(1);
  } while (RealMs() < until);
}

}  // namespace eng
