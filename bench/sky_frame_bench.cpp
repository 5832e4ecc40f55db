// One frame of the sky on the offscreen driver with Mesa's software renderer: the star field
// plotted into the marker overlay (last frame's pixels cleared first), then Sync with no
// frame-rate limit. The overlay is set up as the display set-up does: camera 0 without its
// backdrop, the shown sprites at its background step, sprite 1 an opaque full-window copy
// of image 1. Idle: the camera stands still. Turning: it turns a tenth of a degree a frame,
// so that every star moves a pixel or two. CPU time is the whole process's, since llvmpipe
// rasterises on threads of its own. Each case prints one frame's per-pass account to stderr
// first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/synthetic_sky.h"
#include "core/core.h"
#include "core/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_account.h"
#include "stars/stars.h"

namespace {

void SkyFrame() {
  ClearPlottedPixels();
  NearestObject.distanceSq = 1e300;
  BrightestObject.magnitude = 99;
  UpdateStarField();
  eng::Sync();
}

void SkyFrames(benchmark::State& state, bool turning) {
  int width = int(state.range(0)), height = int(state.range(1));
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  if (!plat::Init({plat::Renderer::GL, width, height, 32, true})) {
    state.SkipWithError("no GL context");
    return;
  }
  plat::test::SetFramePacing(false);  // frames as fast as they go: the cost of one is measured
  eng::SetSyncRate(0);
  eng::DeleteImage(1);  // a run at another size made it
  bench_support::BuildSyntheticSky(width, height);
  eng::SetCameraView(0, 0, 0, width, height);
  eng::SetSpriteDrawOrderFlag();
  eng::BackdropOff(0);
  eng::Sprite(1, 0, 0, 1);
  eng::SetSpriteOptions(1, 0, 0);
  LockMarkerSurface();
  auto frame = [&] {
    if (turning) eng::YawCamera(0, 0.1f);
    SkyFrame();
  };
  for (int i = 0; i < 3; ++i) frame();  // textures and buffers made, last frame's pixels listed
  plat::debug::AccountNextFrame();
  frame();
  const plat::account::FrameAccount& account = plat::debug::LastFrameAccount();
  double overdraw = account.Overdraw();
  // The library runs each size more than once: one account per size is enough.
  static int printedWidth = 0, printedHeight = 0;
  static bool printedTurning = false;
  if (printedWidth != width || printedHeight != height || printedTurning != turning) {
    std::fprintf(stderr, "%s sky, %s\n", turning ? "turning" : "idle", plat::account::Describe(account).c_str());
    printedWidth = width;
    printedHeight = height;
    printedTurning = turning;
  }

  for (auto _ : state) frame();
  state.counters["overdraw"] = overdraw;
  state.counters["stars"] = MarkerPixels.count;
  plat::Shutdown();
}
void IdleSkyFrame(benchmark::State& state) { SkyFrames(state, false); }
void TurningSkyFrame(benchmark::State& state) { SkyFrames(state, true); }

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({640, 480})->Args({1024, 768})->Args({1280, 720});
  b->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(IdleSkyFrame)->Apply(Sizes);
BENCHMARK(TurningSkyFrame)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
