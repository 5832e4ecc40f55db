// The Win32 calls of the dialog programs, on the forms' windows: extended style and layered
// attributes, placement, the task bar, the pointer, activation by title and the click
// sound. Every call is recorded (calls.h).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace forms {
class Form;
}

namespace win {

inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int32_t WS_EX_LAYERED = 0x80000;
inline constexpr uint32_t LWA_COLORKEY = 1, LWA_ALPHA = 2;
inline constexpr int32_t HWND_TOPMOST = -1, HWND_NOTOPMOST = -2;
inline constexpr uint32_t SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4,
                          SWP_SHOWWINDOW = 0x40, SWP_HIDEWINDOW = 0x80;
inline constexpr uint32_t SND_SYNC = 0x0, SND_ASYNC = 0x1, SND_NODEFAULT = 0x2;

struct POINT {
  int32_t x = 0, y = 0;
};

int32_t GetWindowLongA(int32_t hWnd, int index);
int32_t SetWindowLongA(int32_t hWnd, int index, int32_t value);
// Needs WS_EX_LAYERED set first (false otherwise). A window system that refuses the
// translucency raises error 453; the offscreen driver takes it as done.
bool SetLayeredWindowAttributes(int32_t hWnd, uint32_t colourKey, uint8_t alpha, uint32_t flags);
bool SetWindowPos(int32_t hWnd, int32_t insertAfter, int x, int y, int cx, int cy, uint32_t flags);
// "Shell_traywnd" gives the task bar's handle: there is nothing to hide on Linux, so
// placing it only records the call. Other names find a form of this program by caption.
int32_t FindWindowA(const char* className, const char* windowName);
bool GetCursorPos(POINT* point);
bool SetCursorPos(int x, int y);
// The simulator raises its own window when the program it waits for has ended, so the
// window is "found" without a search when this program's parent is the simulator (or the
// process named by ORVEX_SIMULATOR_PID, for harnesses standing in for it), or when it is one
// of this program's own forms, which then takes the keyboard. `ignoreCase` compares the
// title with the forms' captions regardless of the case of the letters.
bool ActivateWindowByTitle(const std::string& title, bool ignoreCase = false);
// Plays a wave file. Synchronous: returns when the sound has ended, and nothing else runs
// meanwhile. A file that cannot be played gives a short default beep unless SND_NODEFAULT.
bool PlaySoundA(const char* name, intptr_t module, uint32_t flags);

// The edit control's scroll message, sent to a text box's window: one line or one box of
// whole lines, up or down, stopping at the first and the last line. The high word of the
// result is 1 when the message was understood, the low word the lines scrolled.
inline constexpr uint32_t EM_SCROLL = 0x00B5;
inline constexpr uintptr_t SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3;
intptr_t SendMessageA(int32_t hWnd, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The common controls and the shell library the launcher starts: the toolkit's controls need
// neither, so each call only records itself and succeeds.
struct INITCOMMONCONTROLSEX {
  uint32_t dwSize = 0, dwICC = 0;
};
inline constexpr uint32_t ICC_STANDARD_CLASSES = 0x4000;
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
void InitCommonControls();
intptr_t LoadLibraryA(const char* name);
bool FreeLibrary(intptr_t library);

inline constexpr int32_t kTaskBarWindow = 0x7FFF0001;
// The title of the simulator's main window; no window of a dialog program bears it.
inline constexpr const char* kSimulatorTitle = "Orvex Solar System";

}  // namespace win

namespace forms {

// The simulator that started this program: the parent process when it is Main.exe (or the
// process named by ORVEX_SIMULATOR_PID), else 0.
pid_t SimulatorProcess();

// The window system's own pointer confinement to the form's rectangle shrunk by the inset,
// which it lifts when the program dies; set again only when the rectangle changes.
void TrapPointer(Form& form, float insetTwips);
bool TaskBarHidden();
// Undoes what a program leaves behind when it ends: the pointer confinement and a hidden
// task bar.
void RestoreWindowSystem();
// Closes the audio device the click sound opened.
void CloseClickSound();

}  // namespace forms

namespace forms::test {
// The screen pointer when the window system has none (offscreen, no host), pixels.
void SetCursor(int x, int y);
win::POINT Cursor();
// The window system refuses layered windows (the failure path of the translucency step).
void FailLayeredWindows(bool fail);
}  // namespace forms::test
