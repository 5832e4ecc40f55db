// The Win32 window calls of the simulator: the desktop's size and the menu bar.
#pragma once
#include "platform/os/menu.h"

struct SDL_Window;

namespace win {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
// SM_CXSCREEN / SM_CYSCREEN: the desktop's width and height in pixels; other indices 0.
int GetSystemMetrics(int index);
// The program's window while it exists (null without one), set by the engine.
void SetMainWindow(SDL_Window* window);
SDL_Window* MainWindow();
// What GetSystemMetrics answers with no display to ask: the display mode's size, which the
// engine keeps current.
void SetScreenSizeWithoutDisplay(int width, int height);

// The menu bar attached to the window (platform/os/menu.h holds the menu model).
struct MenuModel;
using HMENU = MenuModel*;
// The bar takes this many window pixels at the top while it is attached; the back buffer is
// squeezed into the rest.
inline constexpr int kMenuBarHeight = 19;
// Attaches the menu to the program's window, or detaches the bar with nullptr (the window
// argument is the program's one window and is not used). Always true.
bool SetMenu(void* window, HMENU menu);
// The menu attached now, nullptr when none.
HMENU AttachedMenu();

}  // namespace win
