#include "platform/os/window.h"

#include <SDL2/SDL.h>

#include <unordered_map>

#include "platform/engine/display.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/hooks.h"

namespace {
win::HMENU g_attached = nullptr;
std::unordered_map<unsigned, bool> g_grayed;
}  // namespace

namespace win {

int GetSystemMetrics(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
  if (plat::hooks::desktopSize) {
    plat::hooks::DesktopSize d = plat::hooks::desktopSize();
    return index == SM_CXSCREEN ? d.width : d.height;
  }
  SDL_DisplayMode desktop{};
  if (plat::gl::Available()) {
    int display = SDL_GetWindowDisplayIndex(plat::gl::Window());
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &desktop) == 0)
      return index == SM_CXSCREEN ? desktop.w : desktop.h;
  }
  // No display to ask: the back buffer is all the screen there is.
  return index == SM_CXSCREEN ? eng::ScreenWidth() : eng::ScreenHeight();
}

bool SetMenu(void*, HMENU menu) {
  g_attached = menu;
  plat::SetTopInset(menu ? kMenuBarHeight : 0);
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

}  // namespace win
