#include "platform/os/window.h"

#include <SDL2/SDL.h>

#include "platform/os/hooks.h"
#include "platform/os/menu_bar.h"
#include "platform/os/state_reset.h"
#include "platform/os/state_snapshot.h"

namespace {
win::HMENU g_attached = nullptr;
SDL_Window* g_mainWindow = nullptr;
int g_screenWidth = 640, g_screenHeight = 480;
// The main window is left alone: it is there while the engine's window is.
const plat::StateSnapshot kFirstValues(g_attached, g_screenWidth, g_screenHeight);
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
  MenuBarAttached(menu);
  return true;
}

HMENU AttachedMenu() { return g_attached; }

}  // namespace win

namespace plat {
void ResetWindowState() { kFirstValues.Restore(); }
}  // namespace plat
