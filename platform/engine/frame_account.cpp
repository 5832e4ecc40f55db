#include "platform/engine/frame_account.h"

#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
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
// Fragment counts are read when the frame ends, so that an object's count makes the GL
// wait for nothing: each count takes a query name of the pool and remembers whose it is.
struct PendingCount {
  unsigned query;
  int pass;
  int objectLine;  // -1: the pass's alone
  bool shaded;     // fragments shaded, not fragments that passed
};
std::vector<unsigned> g_queries;
uint64_t g_queryGeneration = 0;
size_t g_queriesUsed = 0;
std::vector<PendingCount> g_counts;
bool g_counting = false;  // the fragment count of the open segment has begun
double g_lastLoggedMs = -1e9;
// The object whose draws are open (its line in g_current.objects; -1 none) and the calling
// thread's CPU time at their start.
int g_objectLine = -1;
double g_objectCpu = 0;
// The query names belong to their GL context and are left to it.
const plat::StateSnapshot kFirstValues(g_on, g_requested, g_current, g_last, g_stack, g_segmentCpu, g_segmentWall,
                                       g_counting, g_lastLoggedMs, g_objectLine, g_objectCpu, g_queriesUsed,
                                       g_counts);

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

unsigned PooledQuery() {
  if (g_queryGeneration != gpu::ContextGeneration()) {
    g_queries.clear();
    g_queryGeneration = gpu::ContextGeneration();
  }
  if (g_queriesUsed == g_queries.size()) {
    unsigned q = 0;
    glGenQueries(1, &q);
    g_queries.push_back(q);
  }
  return g_queries[g_queriesUsed++];
}

void BeginCount() {
  unsigned q = PooledQuery();
  g_counts.push_back({q, int(g_stack.back()), g_objectLine, false});
  glBeginQuery(GL_SAMPLES_PASSED, q);
  g_counting = true;
}

// Fragments shaded, where the GL counts them: a fragment that its shader discards, or that
// fails the depth test after shading, costs as much as one drawn.
bool CountsShading() {
  static uint64_t generation = 0;
  static bool counts = false;
  if (generation != gpu::ContextGeneration()) {
    generation = gpu::ContextGeneration();
    counts = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
  }
  return counts;
}

void EndCount() {
  if (g_counting) glEndQuery(GL_SAMPLES_PASSED);
  g_counting = false;
}

// Every count of the frame, now that its work is done.
void ResolveCounts() {
  for (const PendingCount& c : g_counts) {
    GLuint64 samples = 0;
    glGetQueryObjectui64v(c.query, GL_QUERY_RESULT, &samples);
    if (c.shaded) {
      g_current.objects[size_t(c.objectLine)].fragments += int64_t(samples);
      continue;
    }
    g_current.passes[c.pass].pixels += int64_t(samples);
    if (c.objectLine >= 0) g_current.objects[size_t(c.objectLine)].pixels += int64_t(samples);
  }
  g_counts.clear();
  g_queriesUsed = 0;
}

void StopSegment() {
  PassAccount& a = g_current.passes[int(g_stack.back())];
  EndCount();
  glFinish();
  a.cpuMs += NowMs(CLOCK_PROCESS_CPUTIME_ID) - g_segmentCpu;
  a.wallMs += NowMs(CLOCK_MONOTONIC) - g_segmentWall;
}

}  // namespace

const ObjectAccount* FrameAccount::Object(int number) const {
  for (const ObjectAccount& o : objects)
    if (o.object == number) return &o;
  return nullptr;
}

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
  g_objectLine = -1;
  g_counts.clear();
  g_queriesUsed = 0;
  g_on = true;
}

void EndFrame(int framesPerSecond, int swapsPerSecond) {
  if (!g_on) return;
  g_on = false;
  EndCount();
  ResolveCounts();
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
  if (!g_counting) BeginCount();
  ++a.draws;
  if (g_objectLine >= 0) ++g_current.objects[size_t(g_objectLine)].draws;
}

void ObjectDraw::Enter(int object, int64_t vertices) {
  if (g_stack.empty() || g_objectLine >= 0) return;
  EndCount();  // the pass's fragments before the object stay the pass's alone
  auto& lines = g_current.objects;
  auto line = std::find_if(lines.begin(), lines.end(), [&](const ObjectAccount& o) { return o.object == object; });
  if (line == lines.end()) line = lines.insert(lines.end(), ObjectAccount{object});
  line->vertices += vertices;
  g_objectLine = int(line - lines.begin());
  if (CountsShading()) {
    unsigned q = PooledQuery();
    g_counts.push_back({q, int(g_stack.back()), g_objectLine, true});
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, q);
  }
  g_objectCpu = NowMs(CLOCK_THREAD_CPUTIME_ID);
}

void ObjectDraw::Leave() {
  if (g_objectLine < 0) return;
  EndCount();
  if (CountsShading()) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
  g_current.objects[size_t(g_objectLine)].cpuMs += NowMs(CLOCK_THREAD_CPUTIME_ID) - g_objectCpu;
  g_objectLine = -1;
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
  s += line;
  if (f.objects.empty()) return s;
  std::vector<ObjectAccount> objects = f.objects;
  std::stable_sort(objects.begin(), objects.end(),
                   [](const ObjectAccount& a, const ObjectAccount& b) { return a.cpuMs > b.cpuMs; });
  constexpr size_t kShown = 12;
  ObjectAccount rest;
  int64_t vertices = 0;
  for (const ObjectAccount& o : objects) vertices += o.vertices;
  std::snprintf(line, sizeof line, "\n  objects drawn: %zu, %lld vertices; by the calling thread's CPU:", objects.size(),
                static_cast<long long>(vertices));
  s += line;
  for (size_t i = 0; i < objects.size(); ++i) {
    const ObjectAccount& o = objects[i];
    if (i >= kShown) {
      rest.draws += o.draws;
      rest.vertices += o.vertices;
      rest.pixels += o.pixels;
      rest.fragments += o.fragments;
      rest.cpuMs += o.cpuMs;
      continue;
    }
    std::snprintf(line, sizeof line, "\n    object %8d %5d draws %8lld vertices %9lld shaded %9lld pixels %7.3f ms",
                  o.object, o.draws, static_cast<long long>(o.vertices), static_cast<long long>(o.fragments),
                  static_cast<long long>(o.pixels), o.cpuMs);
    s += line;
  }
  if (objects.size() > kShown) {
    std::snprintf(line, sizeof line, "\n    %3zu others     %5d draws %8lld vertices %9lld shaded %9lld pixels %7.3f ms",
                  objects.size() - kShown, rest.draws, static_cast<long long>(rest.vertices),
                  static_cast<long long>(rest.fragments), static_cast<long long>(rest.pixels), rest.cpuMs);
    s += line;
  }
  return s;
}

}  // namespace plat::account

namespace plat {
void ResetFrameAccount() { account::kFirstValues.Restore(); }
}  // namespace plat

namespace plat::debug {

void AccountNextFrame() { account::g_requested = true; }
const account::FrameAccount& LastFrameAccount() { return account::g_last; }

}  // namespace plat::debug
