// The Win32 window calls of the simulator: the desktop's size and the menu bar.
#pragma once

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

// The menu bar's model; its items and texts belong to the program that builds it.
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

inline constexpr unsigned MF_BYCOMMAND = 0;
inline constexpr unsigned MF_ENABLED = 0;
inline constexpr unsigned MF_GRAYED = 1;
inline constexpr unsigned MF_UNCHECKED = 0;
inline constexpr unsigned MF_CHECKED = 8;
// Greys or enables the item of that command id; returns its previous state (MF_ENABLED or
// MF_GRAYED). The state is kept by id for the bar's drawing, whatever menu is passed.
unsigned EnableMenuItem(HMENU menu, unsigned id, unsigned flags);
bool MenuItemGrayed(unsigned id);
// Checks (MF_CHECKED) or unchecks the item of that command id; returns its previous state.
// Kept by id like the grey state.
unsigned CheckMenuItem(HMENU menu, unsigned id, unsigned flags);
bool MenuItemChecked(unsigned id);

}  // namespace win
