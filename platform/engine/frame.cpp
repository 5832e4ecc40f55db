


#include "platform/engine/display.h"
#include "platform/engine/display_state.h"
#include "platform/engine/frame.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/immediate.h"
#include "platform/engine/input.h"
#include "platform/engine/module_resets.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "platform/engine/timing.h"
#include "platform/os/hooks.h"
#include "platform/os/log.h"
#include "platform/os/state_snapshot.h"
#include <algorithm>
#include <epoxy/gl.h>
#include <time.h>

namespace {

int g_syncRate = 60;
// Pacing: off in the test harness unless a test turns it on; whether the display is asked
// to wait for its refresh, and whether it was seen not to.
bool g_pacing = !plat::TestMode();
bool g_swapWaits = false;
bool g_displayIgnoresWait = false;
// The last frame was not swapped (its picture was already shown), so no refresh was waited for.
bool g_swapSkipped = false;
int g_fastPresents = 0;
int64_t g_lastPresentUs = 0;
int64_t g_shownUs = -1;  // the last frame presented to the screen, swapped or not
int64_t g_frameDueUs = 0;
uint32_t g_syncMask = 1;
void (*g_aloneProbe)(int) = nullptr;  // tests: called as a camera renders alone
bool g_rendering = false;
int64_t g_presented = 0, g_syncCalls = 0, g_fastSyncCalls = 0;
int64_t g_fpsWindowStart = 0;
int g_fpsCount = 0, g_fps = 0;
int g_swapCount = 0, g_swaps = 0;  // frames that were swapped, as g_fps counts presented ones
std::vector<uint32_t> g_readback;
int64_t g_readbackFrame = -1;
int g_readbackW = 0, g_readbackH = 0;
// The pixels of the current frame read one at a time so far.
int64_t g_pixelReadFrame = -1;
int g_pixelReads = 0;
const plat::StateSnapshot kFirstValues(g_syncRate, g_pacing, g_swapWaits, g_displayIgnoresWait, g_swapSkipped,
                                       g_fastPresents, g_lastPresentUs, g_shownUs, g_frameDueUs, g_syncMask, g_rendering,
                                       g_presented, g_syncCalls, g_fastSyncCalls, g_fpsWindowStart, g_fpsCount, g_fps,
                                       g_swapCount, g_swaps, g_readback, g_readbackFrame, g_readbackW, g_readbackH,
                                       g_pixelReadFrame, g_pixelReads, g_aloneProbe);

// A few pixels a frame (the close star's dot, the samples of a nebula's colour) are read
// alone: reading the whole frame for them costs milliseconds on a software renderer.
constexpr int kLonePixelReads = 16;

int64_t RealUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}
int64_t RealMs() { return RealUs() / 1000; }

int RefreshRate() {
  int hz = plat::hooks::refreshRate ? plat::hooks::refreshRate() : plat::gl::DisplayRefreshRate();
  return hz > 0 ? hz : 60;  // 60 Hz when the display does not say
}

// "No limit" waits for the display's refresh; a limit is kept by the timer alone.
void ChooseSwapInterval() {
  g_swapWaits = g_pacing && g_syncRate == 0 && plat::gl::SetSwapInterval(1);
  if (!g_swapWaits) plat::gl::SetSwapInterval(0);
  g_displayIgnoresWait = false;
  g_fastPresents = 0;
}

// A display that takes the wait but presents within its refresh period (software and
// offscreen drivers, a compositor that does not block) does not wait: the timer paces
// instead. A display that waits never presents sooner than its period but for a frame or two
// after a stall while its queue refills, so short intervals count up, and long ones down
// (a slow frame between fast ones on a display that does not wait would never count eight
// in a row); 1/32 of the period is left for the jitter of a display that waits.
void WatchPresentInterval() {
  int64_t now = RealUs();
  int64_t interval = now - g_lastPresentUs;
  g_lastPresentUs = now;
  if (!g_swapWaits || g_displayIgnoresWait) return;
  int64_t period = 1000000 / RefreshRate();
  if (interval < period - period / 32) ++g_fastPresents;
  else if (g_fastPresents > 0)
    --g_fastPresents;
  if (g_fastPresents >= 8) {
    g_displayIgnoresWait = true;
    plat::Log("the display does not wait for its refresh: frames are paced by the timer");
  }
}

// Renders and presents; false when the mask held no screen camera (nothing presented).
bool RenderAndPresent() {
  g_rendering = true;
  int bw = 0, bh = 0;
  plat::gl::BackBufferSize(bw, bh);
  plat::account::BeginFrame(g_presented + 1, bw, bh);
  bool screen = plat::render::RenderCameras(g_syncMask);
  if (screen) {
    bool swapped;
    {
      plat::account::Scope scope(plat::account::Pass::Present);
      swapped = plat::gl::PresentBackBuffer(plat::TopInset());
    }
    plat::render::ReadEffectFeedback();
    plat::immediate::Clear();
    ++g_presented;
    g_shownUs = RealUs();
    g_swapSkipped = !swapped;
    if (swapped) WatchPresentInterval();
    int64_t now = RealMs();
    if (now - g_fpsWindowStart >= 1000) {
      g_fps = g_fpsCount;
      g_swaps = g_swapCount;
      g_fpsCount = g_swapCount = 0;
      g_fpsWindowStart = now;
    }
    ++g_fpsCount;
    if (swapped) ++g_swapCount;
  }
  plat::account::EndFrame(g_fps, g_swaps);
  g_rendering = false;
  return screen;
}

// Waits, pumping, until the frame's deadline; deadlines advance in microseconds, so a limit
// of 60 gives 60 frames a second, not the 62.5 of whole milliseconds.
void Pace() {
  int64_t period = plat::FramePeriodUs();
  int64_t now = RealUs();
  if (period <= 0) {
    g_frameDueUs = now;
    return;
  }
  int64_t due = g_frameDueUs + period;
  // A frame later than a whole period starts the count again instead of hurrying.
  if (due < now - period) due = now;
  while ((now = RealUs()) < due) {
    plat::PumpEvents();
    int64_t left = due - RealUs();
    if (left <= 0) break;
    timespec ts{0, long(std::min<int64_t>(left, 1000) * 1000)};
    nanosleep(&ts, nullptr);
  }
  g_frameDueUs = due;
}

// Sync's steps; a loading frame presents at once, and the next paced frame counts its period
// from it.
void SyncFrame(bool paced) {
  if (g_rendering) return;
  ++g_syncCalls;
  plat::SimulateParticles();  // once per Sync: the callers tune particles per frame
  if (!RenderAndPresent()) return;  // image cameras alone: no present, pump or pacing
  plat::PumpEvents();
  if (paced)
    Pace();
  else
    g_frameDueUs = RealUs();
  plat::EndFrameInput();
}

}  // namespace

namespace eng {

void Sync() { SyncFrame(true); }

void SyncWithoutPacing() { SyncFrame(false); }

void RenderCameraWithEffect(int camera) {
  if (g_rendering || camera < 0 || camera >= 32) return;
  if (g_aloneProbe) g_aloneProbe(camera);
  const uint32_t previous = g_syncMask;
  g_syncMask = 1u << camera;
  g_rendering = true;
  plat::render::RenderCameraAlone(camera);
  g_rendering = false;
  g_syncMask = previous;
}

void FastSync() {
  if (g_rendering) return;
  ++g_fastSyncCalls;
  RenderAndPresent();
}

void SetSyncRate(int fps) {
  g_syncRate = std::max(0, fps);
  ChooseSwapInterval();
}

void Cls() {
  if (!plat::gl::Available() || g_rendering) return;
  plat::gl::BindBackBuffer();
  plat::gl::NoteWrite();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void ResetSyncFlags() {}
void SetSyncMask(uint32_t mask) { g_syncMask = mask; }
uint32_t SyncMask() { return g_syncMask; }
int ScreenFps() { return g_fps; }

}  // namespace eng

namespace plat {

int SyncRate() { return g_syncRate; }

int64_t FramePeriodUs() {
  if (!g_pacing) return 0;
  if (g_syncRate > 0) return 1000000 / g_syncRate;
  if (g_swapWaits && !g_displayIgnoresWait && !g_swapSkipped) return 0;
  return 1000000 / RefreshRate();
}
int64_t PresentedFrames() { return g_presented; }
bool ShownWithinRefresh() { return g_pacing && g_shownUs >= 0 && RealUs() - g_shownUs < 1000000 / RefreshRate(); }
int64_t SyncCalls() { return g_syncCalls; }
int64_t FastSyncCalls() { return g_fastSyncCalls; }
bool RenderInProgress() { return g_rendering; }

std::vector<uint32_t> ReadLastFrame(int& width, int& height) {
  if (!gl::Available()) {
    width = height = 0;
    return {};
  }
  if (g_readbackFrame != g_presented) {
    gl::ReadBackBuffer(g_readback, g_readbackW, g_readbackH);
    g_readbackFrame = g_presented;
  }
  width = g_readbackW;
  height = g_readbackH;
  return g_readback;
}

std::vector<uint32_t> ReadPresentedWindow(int& width, int& height) { return gl::PresentedWindow(width, height); }

uint32_t LastFramePixel(int x, int y) {
  if (!gl::Available()) return 0;
  if (g_readbackFrame != g_presented) {
    if (g_pixelReadFrame != g_presented) {
      g_pixelReadFrame = g_presented;
      g_pixelReads = 0;
    }
    if (++g_pixelReads <= kLonePixelReads) return gl::ReadBackPixel(x, y);
    gl::ReadBackBuffer(g_readback, g_readbackW, g_readbackH);
    g_readbackFrame = g_presented;
  }
  if (g_readbackW <= 0 || g_readbackH <= 0) return 0;
  x = std::clamp(x, 0, g_readbackW - 1);
  y = std::clamp(y, 0, g_readbackH - 1);
  return g_readback[size_t(y) * g_readbackW + x];
}

}  // namespace plat

namespace plat::test {
void SetFramePacing(bool on) {
  g_pacing = on;
  ChooseSwapInterval();
}
void KeepPresentedWindow(bool keep) { gl::KeepPresentedWindow(keep); }
}  // namespace plat::test

namespace plat {
void ResetFrameState() { kFirstValues.Restore(); }
}  // namespace plat

namespace plat::debug {
void SetAloneRenderProbe(void (*probe)(int camera)) { g_aloneProbe = probe; }
}  // namespace plat::debug
