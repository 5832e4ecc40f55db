// What the small programs need of an X desktop beyond SDL: the simulator's window to stand
// over, whether a compositor blends translucent windows, and the screen's pixels behind a
// window, for the translucency the toolkit blends itself where nothing else does.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace forms::x11 {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A shown top-level window of the process whose title begins with `title`, in screen pixels
// (a window manager's frame around it not counted).
bool FindProcessWindow(_XDisplay* display, pid_t pid, const std::string& title, ScreenRect& rect);
// Raises that window and gives it the keyboard: through the window manager when one runs
// (_NET_ACTIVE_WINDOW), and directly, since without one nothing else would. False when there
// is no such window.
bool FocusProcessWindow(_XDisplay* display, pid_t pid, const std::string& title);
// A compositing manager holds the screen's selection, so window opacity is honoured.
bool CompositorRunning(_XDisplay* display);
// The screen's pixels in the rectangle, RGBA rows top-down; what lies off the screen is black.
bool CapturePixels(_XDisplay* display, const ScreenRect& rect, std::vector<uint8_t>& rgba);

}  // namespace forms::x11
