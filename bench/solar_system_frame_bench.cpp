// The Solar-System frame as a person meets it: the whole start-up of the built run folder
// (ORVEX_RUN_DIR) on the offscreen driver with Mesa's software renderer, then one frame-loop
// pass a frame with no frame pacing: the start view (the Sun's system seen from beside the
// Earth), and the scripted starts at Saturn (row 126, seven radii) and at the Earth (row 123),
// at 1280 x 720 and at 1810 x 1018 (twice the pixels), and Titan (moon row 8 of Saturn) at
// 1280 x 720, and the Sun up close (three arrival distances, where Closer Large stops) with the
// solar atmosphere at its highest level at 1280 x 720. With in_full 1 the same frames are drawn with every effect as written, none of its
// switched terms left out: the cost the switches save. The run folder is entered through a
// folder of its own whose config/ is a copy (the screen size is written there) and whose
// other entries link to the run folder's. CPU time is the whole process's, since llvmpipe
// rasterises on threads of its own; the calling thread's share is the counter "thread_ms".
// Each case prints one frame's account to stderr first.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/core.h"
#include "core/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/render_programs.h"
#include "platform/engine/state_reset.h"
#include "platform/os/hooks.h"

namespace {

namespace fs = std::filesystem;

enum Scene { kStartView, kSaturn, kEarth, kTitan, kSunAtMax, kSceneCount };
const char* const kSceneOrbits[] = {nullptr, "126,0,7", "123", "126,2", "-1,0,3"};
const char* const kSceneNames[] = {"start view", "Saturn", "the Earth", "Titan", "the Sun up close at Max"};

double ThreadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// Record r of a settings file of 4-character records, each ended by CR LF.
void WriteRecord(const fs::path& file, int r, const char* value) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (bytes.size() < size_t(r + 1) * 6) return;
  bytes.replace(size_t(r) * 6, 4, value);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The run folder with a config/ of its own, in a temporary folder.
struct Folder {
  fs::path path;
  bool Make(const fs::path& run, int width, int height, Scene scene) {
    char pattern[] = "/tmp/orvex-frame-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    path = pattern;
    for (const fs::directory_entry& e : fs::directory_iterator(run)) {
      const std::string name = e.path().filename().string();
      if (name == "config") fs::copy(e.path(), path / name, fs::copy_options::recursive);
      else if (name != "bootlog.txt" && name != "plat.log")
        fs::create_directory_symlink(e.path(), path / name);
    }
    // 1280 x 720 is the screen mode "1280" of a 16:9 display; any other size the whole desktop.
    WriteRecord(path / "config" / "config.sol", 1, width == 1280 && height == 720 ? "1280" : "XXXX");
    // The solar atmosphere's highest level: the five corona layers of the close star.
    if (scene == kSunAtMax) WriteRecord(path / "config" / "config.sol", 6, "ashd");
    std::ofstream(path / "config" / "dspasp.sol", std::ios::binary | std::ios::trunc) << "   9\r\n";
    std::ofstream(path / "config" / "dspmod.sol", std::ios::binary | std::ios::trunc) << "wind\r\n";
    return true;
  }
  ~Folder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);  // the links go, not what they lead to
  }
};

// The simulator started once per size and scene, as Main.exe starts it.
struct World {
  int width = 0, height = 0;
  Scene scene = kStartView;
  fs::path home;
  Folder folder;
  bool open = false;
};
World* g_world = nullptr;

void CloseWorld() {
  if (!g_world) return;
  if (g_world->open) {
    plat::Shutdown();
    ResetSimulatorState();
    plat::ResetPlatformState();
    fs::current_path(g_world->home);
  }
  delete g_world;
  g_world = nullptr;
}

bool OpenWorld(benchmark::State& state, int width, int height, Scene scene) {
  if (g_world && g_world->width == width && g_world->height == height && g_world->scene == scene) return true;
  CloseWorld();
  const char* run = std::getenv("ORVEX_RUN_DIR");
  if (!run || !fs::exists(fs::path(run) / "dat0001" / "dat0015.orv")) {
    state.SkipWithError("no Solar System packs (set ORVEX_RUN_DIR to a built run folder)");
    return false;
  }
  g_world = new World;
  g_world->width = width;
  g_world->height = height;
  g_world->scene = scene;
  g_world->home = fs::current_path();
  if (!g_world->folder.Make(fs::absolute(run), width, height, scene)) {
    state.SkipWithError("no temporary folder");
    CloseWorld();
    return false;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  if (kSceneOrbits[scene]) setenv("ORVEX_TEST_ORBIT", kSceneOrbits[scene], 1);
  else
    unsetenv("ORVEX_TEST_ORBIT");
  fs::current_path(g_world->folder.path);
  plat::hooks::desktopSize = [width, height] { return plat::hooks::DesktopSize{width, height}; };
  plat::hooks::displayModeAvailable = [](int, int, int, bool) { return true; };
  if (!plat::Init({plat::Renderer::GL, width, height, 32, true})) {
    state.SkipWithError("no GL context");
    fs::current_path(g_world->home);
    delete g_world;
    g_world = nullptr;
    return false;
  }
  g_world->open = true;
  CreateKeyListener();
  InitKeyPoller();
  CreateEngineRegisters();
  RunStartup();
  ApplyTestStart();
  if (scene == kSunAtMax && !(SelectedObject.kind == kTargetStar && SelectedObject.index == 0 && ArrivedTarget == 0)) {
    state.SkipWithError("the scripted start did not put the camera at the Sun");
    CloseWorld();
    return false;
  }
  plat::test::SetFramePacing(false);  // frames as fast as they go: the cost of one is measured
  if (eng::ScreenWidth() != width || eng::ScreenHeight() != height) {
    state.SkipWithError("the start-up did not take the screen size");
    CloseWorld();
    return false;
  }
  // The travel to the start distance settles, buffers are made; the corona's layers grow to
  // their full light over a hundred frames, and the Milky Way's side view eases to its light
  // over about two hundred (until then its kept picture is drawn again each frame).
  for (int i = 0; i < 250; ++i) RunFramePass();
  return true;
}

void SolarSystemFrame(benchmark::State& state) {
  const Scene scene = Scene(state.range(0));
  const int width = int(state.range(1)), height = int(state.range(2));
  if (!OpenWorld(state, width, height, scene)) return;
  plat::debug::SwitchEffectTerms(state.range(3) == 0);
  double thread = 0;
  for (auto _ : state) {
    const double before = ThreadMs();
    RunFramePass();
    thread += ThreadMs() - before;
  }
  // The account of a frame after the timed ones: the programs the account's counting needs
  // are compiled by then.
  plat::debug::AccountNextFrame();
  RunFramePass();
  plat::debug::AccountNextFrame();
  RunFramePass();
  const plat::account::FrameAccount& account = plat::debug::LastFrameAccount();
  const double overdraw = account.Overdraw();
  static int printed[kSceneCount][2][2] = {};
  int& once = printed[scene][width == 1280 ? 0 : 1][state.range(3) ? 1 : 0];
  if (!once++)
    std::fprintf(stderr, "%s at %d x %d%s, %s\n", kSceneNames[scene], width, height,
                 state.range(3) ? " (every term in full)" : "", plat::account::Describe(account).c_str());
  plat::debug::SwitchEffectTerms(true);
  state.counters["overdraw"] = overdraw;
  state.counters["thread_ms"] = benchmark::Counter(thread, benchmark::Counter::kAvgIterations);
}

void Scenes(benchmark::internal::Benchmark* b) {
  // Each scene with the effects' switches, then (in_full 1) without, while its world is open.
  for (int size = 0; size < 2; ++size)
    for (int scene : {kStartView, kSaturn, kEarth}) {
      b->Args({scene, size == 0 ? 1280 : 1810, size == 0 ? 720 : 1018, 0});
      if (size == 0 && scene != kStartView) b->Args({scene, 1280, 720, 1});
    }
  b->Args({kTitan, 1280, 720, 0});
  b->Args({kTitan, 1280, 720, 1});
  b->Args({kSunAtMax, 1280, 720, 0});
  b->ArgNames({"scene", "width", "height", "in_full"});
  b->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(SolarSystemFrame)->Apply(Scenes);

// The same frames with the bloom (the default settings' adaptive bloom) and without it: the
// bloom's budget is 1 ms CPU a frame over the frame without it.
void SolarSystemBloomFrame(benchmark::State& state) {
  const Scene scene = Scene(state.range(0));
  if (!OpenWorld(state, 1280, 720, scene)) return;
  const bool bloom = state.range(1) != 0;
  if (!bloom && BloomLoaded) RemoveBloomEffects();
  BloomOn = bloom;
  if (bloom && !BloomLoaded) {
    LoadBloomEffects();
    ResizeBloomEffects();
  }
  eng::SetCurrentCamera(0);
  for (int i = 0; i < 30; ++i) RunFramePass();
  double thread = 0;
  for (auto _ : state) {
    const double before = ThreadMs();
    RunFramePass();
    thread += ThreadMs() - before;
  }
  state.counters["thread_ms"] = benchmark::Counter(thread, benchmark::Counter::kAvgIterations);
}
BENCHMARK(SolarSystemBloomFrame)
    ->ArgsProduct({{kSaturn, kEarth}, {0, 1, 0, 1}})
    ->ArgNames({"scene", "bloom"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  CloseWorld();
  benchmark::Shutdown();
  return 0;
}
