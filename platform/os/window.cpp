#include "platform/os/window.h"

#include <SDL2/SDL.h>

#include <unordered_map>

#include "platform/os/hooks.h"

namespace {
win::HMENU g_attached = nullptr;
SDL_Window* g_mainWindow = nullptr;
int g_screenWidth = 640, g_screenHeight = 480;
std::unordered_map<unsigned, bool> g_grayed;
std::unordered_map<unsigned, bool> g_checked;
}  // namespace

namespace win {

int GetSystemMetrics(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
  if (plat::hooks::desktopSize) {
    plat::hooks::DesktopSize d = plat::hooks::desktopSize();
    return index == SM_CXSCREEN ? d.width : d.height;
  }
  SDL_DisplayMode desktop{};
  if (g_mainWindow) {
    int display = SDL_GetWindowDisplayIndex(g_mainWindow);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &desktop) == 0)
      return index == SM_CXSCREEN ? desktop.w : desktop.h;
  }
  // No display to ask: the back buffer is all the screen there is.
  return index == SM_CXSCREEN ? g_screenWidth : g_screenHeight;
}

void SetMainWindow(SDL_Window* window) { g_mainWindow = window; }
SDL_Window* MainWindow() { return g_mainWindow; }

void SetScreenSizeWithoutDisplay(int width, int height) {
  g_screenWidth = width;
  g_screenHeight = height;
}

bool SetMenu(void*, HMENU menu) {
  g_attached = menu;
  return true;
}

HMENU AttachedMenu() { return g_attached; }

unsigned EnableMenuItem(HMENU, unsigned id, unsigned flags) {
  bool& grayed = g_grayed[id];
  unsigned previous = grayed ? MF_GRAYED : MF_ENABLED;
  grayed = (flags & MF_GRAYED) != 0;
  return previous;
}

bool MenuItemGrayed(unsigned id) {
  auto it = g_grayed.find(id);
  return it != g_grayed.end() && it->second;
}

unsigned CheckMenuItem(HMENU, unsigned id, unsigned flags) {
  bool& checked = g_checked[id];
  unsigned previous = checked ? MF_CHECKED : MF_UNCHECKED;
  checked = (flags & MF_CHECKED) != 0;
  return previous;
}

bool MenuItemChecked(unsigned id) {
  auto it = g_checked.find(id);
  return it != g_checked.end() && it->second;
}

}  // namespace win
