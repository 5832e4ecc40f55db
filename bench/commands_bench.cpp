// The input poll with the command handler (its waits skipped), idle and with keys held, the
// same busy poll under pen input (the touch handler, its pass every frame: within 10 % of the
// mouse handler's), and a travel stop over the whole catalogue (null renderer).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "bench/navigation_world.h"

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

void SetUpWorld() {
  SetUpNavigationWorld();
  BuildMessageTexts();
  CreateKeyListener();
  InitKeyPoller();
  Key.listeners.push_back(KeyListener);
  plat::test::SkipWaits(true);
}

void TearDownWorld() {
  plat::test::SkipWaits(false);
  plat::Shutdown();
}

}  // namespace

static void PollAndCommandsIdle(benchmark::State& state) {
  SetUpWorld();
  for (auto _ : state) {
    FrameTime += 16;
    PollInput();
  }
  TearDownWorld();
}
BENCHMARK(PollAndCommandsIdle);

// Keys held (the display keys N, O, C and Tab among them, latched after their first frame), a
// panel fading and a message each frame; `pen`: under pen input (touch mode).
static void BusyPolls(benchmark::State& state, bool pen) {
  SetUpWorld();
  using plat::test::ScriptEvent;
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_N},
                            {ScriptEvent::KeyDown, SDL_SCANCODE_O},
                            {ScriptEvent::KeyDown, SDL_SCANCODE_C},
                            {ScriptEvent::KeyDown, SDL_SCANCODE_TAB}}});
  plat::test::MutableInput().diKeys[plat::dik::kUp] = true;
  plat::test::MutableInput().diKeys[plat::dik::kLeftShift] = true;
  StatsPanelShown = 1;
  FadingOut.statistics = 1;
  PenTouchInput = PenTouchSeen = pen ? 1 : 0;
  for (auto _ : state) {
    FrameTime += 16;
    CommandPending = 1;
    StatsPanelAlpha = 200;
    PostStatusMessage("Camera Speed: Fast", 7, 0);
    PollInput();
  }
  PenTouchInput = PenTouchSeen = 0;
  plat::test::ClearScript();
  TearDownWorld();
}

static void PollAndCommandsBusy(benchmark::State& state) { BusyPolls(state, false); }
BENCHMARK(PollAndCommandsBusy);

static void PollAndTouchCommandsBusy(benchmark::State& state) { BusyPolls(state, true); }
BENCHMARK(PollAndTouchCommandsBusy);

static void StopTravelWholeCatalogue(benchmark::State& state) {
  SetUpWorld();
  SelectedObject = {40, kTargetStar, 0, 0, 0};
  for (auto _ : state) {
    CameraMode = 2;
    CameraStepStart = {};
    CameraStep = {1e-3, 0, -1e-3};
    StopTravel();
  }
  TearDownWorld();
}
BENCHMARK(StopTravelWholeCatalogue);

BENCHMARK_MAIN();
