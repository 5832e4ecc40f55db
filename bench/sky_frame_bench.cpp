// One frame of the sky on the offscreen driver with Mesa's software renderer: the star field
// plotted into the marker overlay (last frame's pixels cleared first), then Sync with no
// frame-rate limit. The overlay is set up as the display set-up does: camera 0 without its
// backdrop, the shown sprites at its background step, sprite 1 an opaque full-window copy
// of image 1. Idle: the camera stands still. Turning: it turns a tenth of a degree a frame,
// so that every star moves a pixel or two. With the band: a textured sphere round the camera
// added over the stars, as the Milky Way's side view is (a band across a dark picture), kept
// in the background, and a small body in front of it moving a little each frame, as the
// planets do; "shaded each frame" draws the band in the object pass every frame instead,
// the cost a still view had before the band was kept. CPU time is the whole process's, since
// llvmpipe rasterises on threads of its own. Each case prints one frame's per-pass account to
// stderr first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/synthetic_sky.h"
#include "core/core.h"
#include "core/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/images.h"
#include "platform/engine/render.h"
#include "stars/stars.h"

namespace {

void SkyFrame() {
  ClearPlottedPixels();
  NearestObject.distanceSq = 1e300;
  BrightestObject.magnitude = 99;
  UpdateStarField();
  eng::Sync();
}

enum class Band { None, Kept, ShadedEachFrame };
constexpr int kBody = 21000001;

// The band's sphere: a 36 x 72 sphere seen from inside, a picture dark but for a band across it.
void MakeBand(Band band) {
  constexpr int kObject = 21000000, kImage = 3, w = 1024, h = 512;
  std::shared_ptr<plat::ImageData> picture = plat::CreateImage(kImage, w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int d = std::abs(2 * y - h) * 256 / h, v = d < 64 ? 160 - 2 * d + (x * 7 + y * 3) % 32 : 0;
      picture->pixels[size_t(y) * w + size_t(x)] = eng::Rgb(v / 2, v / 2, v);
    }
  picture->MarkAllDirty();
  eng::MakeObjectSphere(kObject, 1000, 36, 72);
  eng::SetObjectCull(kObject, 0);
  eng::GhostObjectOnMode(kObject, 0);
  eng::DisableObjectZWrite(kObject);
  eng::SetObjectLight(kObject, 0);
  eng::TextureObject(kObject, kImage);
  eng::ZRotateObject(kObject, 30);
  eng::KeepObjectInBackground(kObject, 1);
  plat::debug::KeepSkyLayersInBackground(band == Band::Kept);
  eng::MakeObjectSphere(kBody, 20, 24, 24);
  eng::SetObjectLight(kBody, 0);
  eng::ColorObject(kBody, eng::Rgb(200, 160, 90));
}

void SkyFrames(benchmark::State& state, bool turning, Band band = Band::None) {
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
  if (band != Band::None) MakeBand(band);
  auto frame = [&] {
    if (turning) eng::YawCamera(0, 0.1f);
    if (band != Band::None) {
      static int step = 0;
      eng::PositionObject(kBody, 40 + 0.01f * float(++step % 100), 10, 300);
    }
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
  static Band printedBand = Band::None;
  if (printedWidth != width || printedHeight != height || printedTurning != turning || printedBand != band) {
    const char* with = band == Band::None ? "" : band == Band::Kept ? " with the band" : " with the band shaded each frame";
    std::fprintf(stderr, "%s sky%s, %s\n", turning ? "turning" : "idle", with, plat::account::Describe(account).c_str());
    printedWidth = width;
    printedHeight = height;
    printedTurning = turning;
    printedBand = band;
  }

  for (auto _ : state) frame();
  state.counters["overdraw"] = overdraw;
  state.counters["stars"] = MarkerPixels.count;
  plat::debug::KeepSkyLayersInBackground(true);
  plat::Shutdown();
}
void IdleSkyFrame(benchmark::State& state) { SkyFrames(state, false); }
void TurningSkyFrame(benchmark::State& state) { SkyFrames(state, true); }
void IdleSkyFrameWithBand(benchmark::State& state) { SkyFrames(state, false, Band::Kept); }
void IdleSkyFrameWithBandShadedEachFrame(benchmark::State& state) { SkyFrames(state, false, Band::ShadedEachFrame); }
void TurningSkyFrameWithBand(benchmark::State& state) { SkyFrames(state, true, Band::Kept); }

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({640, 480})->Args({1024, 768})->Args({1280, 720});
  b->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(IdleSkyFrame)->Apply(Sizes);
BENCHMARK(TurningSkyFrame)->Apply(Sizes);
BENCHMARK(IdleSkyFrameWithBand)->Apply(Sizes);
BENCHMARK(IdleSkyFrameWithBandShadedEachFrame)->Apply(Sizes);
BENCHMARK(TurningSkyFrameWithBand)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
