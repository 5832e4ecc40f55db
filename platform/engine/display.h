// The window, the display mode and the back buffer.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace eng {

// Sets the back buffer to this size; in a window the window takes the size too. A mode that
// CheckDisplayMode refuses is not set.
void SetDisplayMode(int width, int height, int depth);
// 1 when the mode can be set: listed by the display (depth 16 or 32, 24 counts as 32),
// or in windowed mode when it fits the desktop.
int CheckDisplayMode(int width, int height, int depth);
// Style 0 borderless, 1 bordered with caption; the icon is the project's own.
void SetWindowLayout(int style, int caption, int icon);
void SetWindowTitle(const char* text);  // Windows-1252
void SetWindowPosition(int x, int y);
// The window's own size in window pixels; the back buffer keeps the display mode's size.
void SetWindowSize(int width, int height);
void MaximiseWindow();
void SetWindowed(bool windowed);
bool Windowed();
void ShowWindow();
void HideWindow();
// Back-buffer size in pixels.
int ScreenWidth();
int ScreenHeight();
int ScreenDepth();

}  // namespace eng

namespace plat {

// The window title as last set (Windows-1252), for tests.
const char* WindowTitle();
// The back buffer is drawn into the window below this many pixels (the menu bar's height
// while it is attached, else 0); mouse coordinates are mapped back through the same squeeze.
int TopInset();
// Window size in window pixels.
void WindowSize(int& width, int& height);

// How the program last arranged the window, for tests.
struct WindowArrangement {
  int style = 1, caption = 1, icon = 1;
  bool maximised = false;
  int x = 0, y = 0;
  int width = 0, height = 0;  // 0 = as the display mode made it
};
WindowArrangement CurrentWindowArrangement();

}  // namespace plat

namespace plat::test {
// Every display mode SetDisplayMode set, in order: {width, height, depth}.
std::vector<std::array<int, 3>> DisplayModesSet();
}  // namespace plat::test
