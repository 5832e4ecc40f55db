#include "platform/engine/runtime.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <csignal>
#include <cstdlib>

#include "platform/engine/display_state.h"
#include "platform/engine/error.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/immediate.h"
#include "platform/engine/input.h"
#include "platform/os/process.h"
#include "platform/os/winproc.h"

namespace {

bool g_initialised = false;
plat::Renderer g_renderer = plat::Renderer::Null;

void OnTerminate(int) { win::PostQuitMessage(0); }

// Blocks of a megabyte and more (pictures, maps, meshes, the GL's copies of them) are mapped
// on their own, so that each goes back to the system when freed. Left to itself the C
// library raises this limit after the first such free, and the detail maps swapped in and
// out near each body then fill the heap's holes: the resident memory creeps up every round.
constexpr int kOwnMappingBytes = 1 << 20;
// Setting the limit also fixes the heap's trim at 128 KB, and the renderer's 64 KB blocks,
// taken and freed at the heap's top every frame (6.5 MB of them for the start view's 70
// draws), then return to the system and fault back in dozens of times a frame: the top keeps
// what a frame's draws take.
constexpr int kKeptTopBytes = 16 << 20;

}  // namespace

namespace plat {

bool Init(const InitOptions& options) {
  if (g_initialised) Shutdown();
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
  win::ClearQuitMessage();
  win::SetInputFlush(&FlushInput);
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
bool Running() { return !win::QuitMessagePosted(); }
void RequestQuit() { win::PostQuitMessage(0); }
}  // namespace eng

namespace plat::test {
void ResetRunning() { win::ClearQuitMessage(); }
}  // namespace plat::test
