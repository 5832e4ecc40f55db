// Cost of the menu bar: a presented 1024 x 768 frame without the bar, with the bar closed and
// with two menus open (the bar's draw lists and their GL pass on top of the picture's copy),
// and one SyncMenuChecks over the whole simulator menu.
#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>

#include <cstdlib>

#include "core/services/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/menu_bar.h"
#include "platform/os/window.h"

namespace {

void Start(plat::Renderer renderer) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  plat::Init({renderer, 1024, 768, 32, true});
  eng::SetSyncRate(0);
  StartupPhase = 0;
  LoadMainMenu();
  SyncMenuChecks();
}

void Key(bool down, SDL_Scancode code) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  win::MenuBarTakesEvent(e);
}

// 0: no bar, 1: the bar closed, 2: Simulation and its Objects open.
void BM_PresentedFrame(benchmark::State& state) {
  Start(plat::Renderer::GL);
  if (state.range(0) > 0) win::SetMenu(nullptr, MainMenu);
  if (state.range(0) > 1) {
    Key(true, SDL_SCANCODE_LALT);
    Key(true, SDL_SCANCODE_S);
    Key(false, SDL_SCANCODE_LALT);
    Key(true, SDL_SCANCODE_RIGHT);
  }
  for (auto _ : state) eng::FastSync();
  plat::Shutdown();
}
BENCHMARK(BM_PresentedFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SyncMenuChecks(benchmark::State& state) {
  Start(plat::Renderer::Null);
  for (auto _ : state) SyncMenuChecks();
  plat::Shutdown();
}
BENCHMARK(BM_SyncMenuChecks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
