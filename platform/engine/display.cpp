/*
 * Keeps the window and back-buffer settings in one shared State and passes changes on to the SDL
 * window. The setters store the value first and touch SDL only when a GL context is available, so
 * the stored state can be read with or without a window. Window mode must be chosen before the
 * display mode, because SetDisplayMode reads the windowed flag to decide between resizing the
 * window and going full screen.
 */
#include "platform/engine/display.h"

#include <SDL2/SDL.h>

#include "platform/engine/display_state.h"
#include "platform/engine/error.h"
#include "platform/engine/gl_context.h"
#include "platform/os/hooks.h"
#include "platform/os/text1252.h"
#include "platform/os/window.h"

namespace plat::display {
State& Get() {
  static State state;
  return state;
}
// Assigning a fresh State also drops the title, the window arrangement and the list of modes set;
// the depth is stored as given, without the 24 to 32 step SetDisplayMode makes.
void Reset(int width, int height, int depth) {
  Get() = State{};
  Get().width = width;
  Get().height = height;
  Get().depth = depth;
  win::SetScreenSizeWithoutDisplay(width, height);
}
}  // namespace plat::display

namespace {
plat::display::State& D() { return plat::display::Get(); }
}  // namespace

namespace eng {

void SetDisplayMode(int width, int height, int depth) {
  if (width <= 0 || height <= 0) return;
  // A display the test hook describes refuses what it does not offer, as a real one would.
  if (plat::hooks::displayModeAvailable && !CheckDisplayMode(width, height, depth)) {
    plat::Log("display mode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
              std::to_string(depth) + " cannot be set");
    return;
  }
  // A request for 800 x 600 x 24 is recorded as {800, 600, 32}. The list grows only past the
  // checks above, so refused modes never appear in it.
  D().modesSet.push_back({width, height, depth == 24 ? 32 : depth});
  D().width = width;
  D().height = height;
  win::SetScreenSizeWithoutDisplay(width, height);
  D().depth = depth == 24 ? 32 : depth;
  if (!plat::gl::Available()) return;
  plat::gl::ResizeBackBuffer(width, height);
  SDL_Window* w = plat::gl::Window();
  if (D().windowed) {
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowSize(w, width, height);
  } else {
    // A refresh rate of 0 states no preference. SDL may answer with a larger mode than asked for,
    // hence the exact size test before it is used.
    SDL_DisplayMode want{SDL_PIXELFORMAT_RGB888, width, height, 0, nullptr}, got{};
    if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(w), &want, &got) && got.w == width &&
        got.h == height) {
      SDL_SetWindowDisplayMode(w, &got);
      SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
    } else {
      SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);  // back buffer scaled
    }
  }
}

int CheckDisplayMode(int width, int height, int depth) {
  if (depth == 24) depth = 32;
  if (depth != 16 && depth != 32) return 0;
  // The hook is asked before the context, so its answer counts even where there is no window.
  if (plat::hooks::displayModeAvailable)
    return plat::hooks::displayModeAvailable(width, height, depth, D().windowed) ? 1 : 0;
  if (!plat::gl::Available()) return 1;
  int display = SDL_GetWindowDisplayIndex(plat::gl::Window());
  if (display < 0) display = 0;
  if (D().windowed) {
    SDL_DisplayMode desktop{};
    // When the desktop size cannot be read the mode is accepted, not refused.
    if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return 1;
    return width <= desktop.w && height <= desktop.h ? 1 : 0;
  }
  int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w == width && m.h == height) return 1;
  }
  return 0;
}

void SetWindowLayout(int style, int caption, int icon) {
  D().layoutStyle = style;
  D().layoutCaption = caption;
  D().layoutIcon = icon;
  if (plat::gl::Available()) SDL_SetWindowBordered(plat::gl::Window(), style ? SDL_TRUE : SDL_FALSE);
}

void SetWindowTitle(const char* text) {
  // Null clears the title. The stored text stays Windows-1252; only SDL gets UTF-8.
  D().title = text ? text : "";
  if (plat::gl::Available()) SDL_SetWindowTitle(plat::gl::Window(), plat::ToUtf8(D().title).c_str());
}

void SetWindowPosition(int x, int y) {
  D().windowX = x;
  D().windowY = y;
  if (plat::gl::Available()) SDL_SetWindowPosition(plat::gl::Window(), x, y);
}

void SetWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  D().windowWidth = width;
  D().windowHeight = height;
  // An explicit size ends the maximised state in the record.
  D().maximised = false;
  if (plat::gl::Available()) SDL_SetWindowSize(plat::gl::Window(), width, height);
}

void MaximiseWindow() {
  D().maximised = true;
  if (plat::gl::Available()) SDL_MaximizeWindow(plat::gl::Window());
}

void SetWindowed(bool windowed) {
  D().windowed = windowed;
  // Only leaving full screen happens at once; entering it waits for the next SetDisplayMode.
  if (plat::gl::Available() && windowed) SDL_SetWindowFullscreen(plat::gl::Window(), 0);
}

bool Windowed() { return D().windowed; }

void ShowWindow() {
  if (plat::gl::Available()) SDL_ShowWindow(plat::gl::Window());
}

void HideWindow() {
  if (plat::gl::Available()) SDL_HideWindow(plat::gl::Window());
}

int ScreenWidth() { return D().width; }
int ScreenHeight() { return D().height; }
int ScreenDepth() { return D().depth; }

}  // namespace eng

namespace plat {

// The pointer reaches into the shared title, so it holds only until the title is next set or the
// state is reset.
const char* WindowTitle() { return D().title.c_str(); }

// The window keeps its size: the back buffer is squeezed into what the bar leaves.
int TopInset() { return win::AttachedMenu() ? win::kMenuBarHeight : 0; }

void WindowSize(int& width, int& height) {
  if (plat::gl::Available()) {
    SDL_GetWindowSize(plat::gl::Window(), &width, &height);
  } else {
    width = D().width;
    height = D().height;
  }
}

WindowArrangement CurrentWindowArrangement() {
  WindowArrangement a;
  a.style = D().layoutStyle;
  a.caption = D().layoutCaption;
  a.icon = D().layoutIcon;
  a.maximised = D().maximised;
  a.x = D().windowX;
  a.y = D().windowY;
  a.width = D().windowWidth;
  a.height = D().windowHeight;
  return a;
}

}  // namespace plat

namespace plat::test {
std::vector<std::array<int, 3>> DisplayModesSet() { return D().modesSet; }
}  // namespace plat::test
