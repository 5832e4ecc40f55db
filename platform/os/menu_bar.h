// The menu bar of the program's window: the attached menu (SetMenu) drawn with Dear ImGui in
// the classic desktop look across the window's top 19 pixels, its menus over the 3D view.
// The bar does its own hit tests and keys: the mouse opens titles, hovers between them and
// chooses items; left Alt alone or F10 selects the first title, Alt with an access letter
// opens that menu, the arrows move, Enter or an access letter chooses and Esc closes one
// level. Choosing posts WM_COMMAND (PostCommand), delivered by the next event pump.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/os/menu.h"

union SDL_Event;

namespace win {

// The attached menu changed (called by SetMenu): every open menu closes.
void MenuBarAttached(HMENU menu);
// An event of the window (coordinates in window pixels). True when the bar took it: the
// program must not see it. While the bar holds the keyboard or a menu is open it takes every
// key press, typed text and mouse press; releases always pass.
bool MenuBarTakesEvent(const SDL_Event& event);
// Draws the bar and its open menus into the bound window framebuffer of that size: after the
// back buffer's copy into the window, before the swap. The GL context is current.
void PaintMenuBar(int width, int height);
// The GL objects of the bar are given up before the GL context goes (the next paint makes
// them again).
void ReleaseMenuBarGraphics();
// The bar holds the keyboard or has a menu open.
bool MenuBarActive();
// Changes whenever what the bar shows may change (its menu, the menus' texts and marks, the
// selected title, the open menus and their highlights), so that an unchanged window need not
// be painted again.
uint64_t MenuBarLook();
// A bar is attached and no menu of it is open: its painting covers the bar's rows and nothing
// else, so a window of the same size and look may take the bar's pixels as painted before.
bool MenuBarPaintsOnlyItsRows();
// Closes every menu and gives the keyboard back.
void CloseMenuBar();

// ---- What the bar shows, for tests ----
struct MenuBarBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // window pixels, right and bottom exclusive
};
struct MenuBarView {
  bool keyboard = false;             // the bar holds the keyboard
  int title = -1;                    // the selected title, -1 none
  std::vector<HMENU> open;           // the open menus, the title's first
  std::vector<int> highlight;        // the highlighted item of each open menu, -1 none
  std::vector<MenuBarBox> titles;    // every title of the bar
  std::vector<MenuBarBox> menus;     // every open menu
};
MenuBarView CurrentMenuBar();
// The box of item `item` of open menu `level`; all zero when there is none.
MenuBarBox MenuBarItemBox(int level, int item);

}  // namespace win
