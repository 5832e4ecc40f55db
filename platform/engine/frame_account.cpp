#include "platform/engine/frame_account.h"

#include <epoxy/gl.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/engine/error.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/gpu.h"
#include "platform/engine/module_resets.h"
#include "platform/os/state_snapshot.h"

namespace plat::account {

namespace {

bool g_on = false;
bool g_requested = false;
FrameAccount g_current, g_last;
std::vector<Pass> g_stack;
double g_segmentCpu = 0, g_segmentWall = 0;
unsigned g_query = 0;
uint64_t g_queryGeneration = 0;
bool g_counting = false;  // the fragment count of the open segment has begun
double g_lastLoggedMs = -1e9;
// The query name belongs to its GL context and is left to it.
const plat::StateSnapshot kFirstValues(g_on, g_requested, g_current, g_last, g_stack, g_segmentCpu, g_segmentWall,
                                       g_counting, g_lastLoggedMs);

double NowMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// ORVEX_FRAME_ACCOUNT set: one frame a second is accounted and logged.
bool EnvironmentAsks() {
  static const bool asks = [] {
    const char* v = std::getenv("ORVEX_FRAME_ACCOUNT");
    return v && *v && *v != '0';
  }();
  return asks;
}

void StartSegment() {
  glFinish();  // earlier work belongs to the pass before
  g_segmentCpu = NowMs(CLOCK_PROCESS_CPUTIME_ID);
  g_segmentWall = NowMs(CLOCK_MONOTONIC);
}

void StopSegment() {
  PassAccount& a = g_current.passes[int(g_stack.back())];
  bool counted = g_counting;
  if (counted) glEndQuery(GL_SAMPLES_PASSED);
  g_counting = false;
  glFinish();
  if (counted) {
    GLuint64 samples = 0;
    glGetQueryObjectui64v(g_query, GL_QUERY_RESULT, &samples);
    a.pixels += int64_t(samples);
  }
  a.cpuMs += NowMs(CLOCK_PROCESS_CPUTIME_ID) - g_segmentCpu;
  a.wallMs += NowMs(CLOCK_MONOTONIC) - g_segmentWall;
}

}  // namespace

double FrameAccount::Overdraw() const {
  if (width <= 0 || height <= 0) return 0;
  int64_t sum = 0;
  for (int p = 0; p < int(Pass::Count); ++p)
    if (Pass(p) != Pass::Upload) sum += passes[p].pixels;
  return double(sum) / (double(width) * double(height));
}

const char* PassName(Pass p) {
  switch (p) {
    case Pass::Clear: return "clear";
    case Pass::Upload: return "upload";
    case Pass::Background: return "background";
    case Pass::Objects: return "objects";
    case Pass::Particles: return "particles";
    case Pass::Overlay: return "overlay";
    case Pass::ImageCopy: return "image copy";
    case Pass::Effect: return "effect";
    case Pass::Present: return "present";
    case Pass::Count: break;
  }
  return "?";
}

bool On() { return g_on; }

void BeginFrame(int64_t frame, int width, int height) {
  g_on = false;
  if (!gl::Available()) return;
  if (!g_requested && EnvironmentAsks() && NowMs(CLOCK_MONOTONIC) - g_lastLoggedMs >= 1000) g_requested = true;
  if (!g_requested) return;
  g_requested = false;
  g_current = {};
  g_current.frame = frame;
  g_current.width = width;
  g_current.height = height;
  g_stack.clear();
  g_on = true;
}

void EndFrame(int framesPerSecond, int swapsPerSecond) {
  if (!g_on) return;
  g_on = false;
  g_current.framesPerSecond = framesPerSecond;
  g_current.swapsPerSecond = swapsPerSecond;
  g_last = g_current;
  if (EnvironmentAsks()) {
    g_lastLoggedMs = NowMs(CLOCK_MONOTONIC);
    Log(Describe(g_last));
  }
}

void Scope::Enter(Pass p) {
  if (!g_stack.empty()) StopSegment();
  g_stack.push_back(p);
  StartSegment();
}

void Scope::Leave() {
  StopSegment();
  g_stack.pop_back();
  if (!g_stack.empty()) StartSegment();
}

void Count(Pass p, int64_t pixels) {
  if (!g_on) return;
  PassAccount& a = g_current.passes[int(p)];
  ++a.draws;
  a.pixels += pixels;
}

void BeforeDraw() {
  if (!g_on || g_stack.empty()) return;
  PassAccount& a = g_current.passes[int(g_stack.back())];
  // Counting begins at a segment's first draw: an idle pass then costs no GL work of its own.
  if (!g_counting) {
    if (!g_query || g_queryGeneration != gpu::ContextGeneration()) {
      glGenQueries(1, &g_query);
      g_queryGeneration = gpu::ContextGeneration();
    }
    glBeginQuery(GL_SAMPLES_PASSED, g_query);
    g_counting = true;
  }
  ++a.draws;
}

std::string Describe(const FrameAccount& f) {
  char line[256];
  std::snprintf(line, sizeof line,
                "frame %lld account, %d x %d, %.2f x the back buffer's pixels (last second: %d frames, %d swapped):",
                static_cast<long long>(f.frame), f.width, f.height, f.Overdraw(), f.framesPerSecond,
                f.swapsPerSecond);
  std::string s = line;
  double cpu = 0, wall = 0;
  for (int p = 0; p < int(Pass::Count); ++p) {
    const PassAccount& a = f.passes[p];
    cpu += a.cpuMs;
    wall += a.wallMs;
    if (a.draws == 0 && a.pixels == 0 && a.cpuMs < 0.005) continue;
    std::snprintf(line, sizeof line, "\n  %-10s %5d draws %9lld pixels %7.3f ms CPU %7.3f ms", PassName(Pass(p)),
                  a.draws, static_cast<long long>(a.pixels), a.cpuMs, a.wallMs);
    s += line;
  }
  std::snprintf(line, sizeof line, "\n  %-10s %33s %7.3f ms CPU %7.3f ms", "total", "", cpu, wall);
  return s + line;
}

}  // namespace plat::account

namespace plat {
void ResetFrameAccount() { account::kFirstValues.Restore(); }
}  // namespace plat

namespace plat::debug {

void AccountNextFrame() { account::g_requested = true; }
const account::FrameAccount& LastFrameAccount() { return account::g_last; }

}  // namespace plat::debug
