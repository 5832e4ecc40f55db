#include "platform/engine/runtime.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "platform/engine/display_state.h"
#include "platform/engine/error.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/immediate.h"

namespace {

std::atomic<bool> g_quit{false};
bool g_initialised = false;
plat::Renderer g_renderer = plat::Renderer::Null;

void OnTerminate(int) { g_quit = true; }

}  // namespace

namespace plat {

bool TestMode() {
  const char* v = std::getenv("ORVEX_TEST_MODE");
  return v && *v && *v != '0';
}

bool Init(const InitOptions& options) {
  if (g_initialised) Shutdown();
  g_quit = false;
  g_renderer = options.renderer;
  display::Reset(options.width, options.height, options.depth);
  if (options.renderer == Renderer::GL) {
    bool hidden = options.hiddenWindow || TestMode();
    if (!gl::CreateWindowAndContext(options.width, options.height, hidden)) {
      Log("falling back to the null renderer");
      g_renderer = Renderer::Null;
    } else {
      SDL_StartTextInput();
    }
  }
  std::signal(SIGTERM, OnTerminate);
  g_initialised = true;
  return g_renderer == options.renderer;
}

void Shutdown() {
  if (!g_initialised) return;
  if (gl::Available()) {
    immediate::ReleaseGl();
    gl::DestroyWindowAndContext();
  }
  g_initialised = false;
  g_renderer = Renderer::Null;
}

bool Initialised() { return g_initialised; }
Renderer CurrentRenderer() { return g_renderer; }

}  // namespace plat

namespace eng {
bool Running() { return !g_quit; }
void RequestQuit() { g_quit = true; }
}  // namespace eng

namespace plat::test {
void ResetRunning() { g_quit = false; }
}  // namespace plat::test
