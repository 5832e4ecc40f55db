// Memory over a long session, as Main.exe runs it on the built run folder (drawn offscreen on
// Mesa's software GL): three rounds, each of eight steps through the Sun's bodies by Next
// Object, a travel to a planet host chosen in the star selector (TRAPPIST-1, Rho1 Cnc,
// Upsilon And) and Orbit Sun back, with the date dialog's round trips between them (ten in
// all, each program's start stood in for by an answer at once): thirty travels. The resident
// memory is sampled every few frames; the counters give each round's peak and the memory at
// the end in MB, and the growth of the end and of the last round's peak over the first
// round's peak (the goal: within 10 %). Each travel's line on stderr names its target, the
// resident memory, the C library's heap in use and the engine's images and objects.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "tests/support/simulator_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::SimulatorRun;

constexpr int kRounds = 3, kBodySteps = 8, kTravelFrames = 8000;
constexpr int kNextObject = 40114, kOrbitSun = 40139, kEnterDate = 40057;
constexpr int kDialogTrips[kRounds] = {4, 3, 3};
const char* const kStars[kRounds] = {"TRAPPIST-1", "Rho1 Cnc", "Upsilon And"};

// Resident memory now, in MB (/proc/self/status VmRSS).
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

class Soak {
 public:
  explicit Soak(SimulatorRun& run) : run_(run) {}

  // Passes until `done`, the memory sampled every eighth; false when it never came.
  template <class Condition>
  bool Until(Condition done) {
    for (int i = 0; i < kTravelFrames; ++i) {
      if (done()) return true;
      if (!run_.Frame()) return false;
      if (i % 8 == 0) Sample();
    }
    return done();
  }
  void Sample() { peak_ = std::max(peak_, ResidentMb()); }
  double TakePeak() {
    Sample();
    double p = peak_;
    peak_ = 0;
    return p;
  }
  void Report(const char* what, int target) {
    ++travels_;
    const struct mallinfo2 heap = mallinfo2();
    std::fprintf(stderr, "travel %2d: %-24s target %6d: %.1f MB resident, heap %.1f MB in use, %d images, %zu objects\n",
                 travels_, what, target, ResidentMb(), double(heap.uordblks + heap.hblkhd) / 1048576.0,
                 plat::ImageCount(), plat::ObjectCount());
  }
  int travels() const { return travels_; }

 private:
  SimulatorRun& run_;
  double peak_ = 0;
  int travels_ = 0;
};

bool OrbitingTarget() { return CameraMode == 2 && TravelActive == 0 && ArrivedTarget == SelectedObject.index; }

const char* BodyName() {
  if (SelectedObject.kind == kTargetPlanet) {
    const int row = StarCatalog.firstPlanet[0] + SelectedObject.planetOrdinal - 1;
    return row >= 0 && row < kPlanetRows ? PlanetCatalog.name[row] : "?";
  }
  if (SelectedObject.kind == kTargetMoon) {
    const int row = SelectedObject.index - 250000;
    return row >= 0 && row < kMoonRows ? MoonCatalog.name[row] : "?";
  }
  return "a star";
}

void LongSession(benchmark::State& state) {
  if (!testing_support::simulator_run::RunFolderBuilt()) {
    state.SkipWithError("no star or planet packs (set ORVEX_RUN_DIR to a built run folder)");
    return;
  }
  const fs::path home = fs::current_path();
  char name[] = "/tmp/orvex-soak-XXXXXX";
  if (!mkdtemp(name)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path folder = name;
  testing_support::simulator_run::FillWorkingFolder(folder);
  fs::current_path(folder);
  double peaks[kRounds] = {};
  double start = 0, end = 0;
  for (auto _ : state) {
    SimulatorRun::StartUp(plat::Renderer::GL);
    SimulatorRun run;
    // The dialog programs end at once, as with Cancel.
    plat::hooks::runProgramWait = [](const std::string&) { return 0; };
    Soak soak(run);
    run.ChooseCommand(kOrbitSun);
    if (!soak.Until([] { return SimulatorRun::OrbitingStar(0); })) state.SkipWithError("the Sun was not reached");
    start = soak.TakePeak();
    for (int round = 0; round < kRounds && !state.error_occurred(); ++round) {
      for (int step = 0; step < kBodySteps; ++step) {
        const int before = SelectedObject.index;
        run.ChooseCommand(kNextObject);
        if (!soak.Until([before] { return SelectedObject.index != before && OrbitingTarget(); })) break;
        soak.Report(BodyName(), SelectedObject.index);
      }
      for (int trip = 0; trip < kDialogTrips[round]; ++trip) {
        run.ChooseCommand(kEnterDate);
        run.Frames(30);
      }
      const int star = SimulatorRun::StarNamed(kStars[round]);
      run.ChooseStar(star);
      if (star < 0 || !soak.Until([star] { return SimulatorRun::OrbitingStar(star); })) {
        state.SkipWithError("a star was not reached");
        break;
      }
      soak.Report(kStars[round], star);
      run.ChooseCommand(kOrbitSun);
      if (!soak.Until([] { return SimulatorRun::OrbitingStar(0); })) {
        state.SkipWithError("the Sun was not reached again");
        break;
      }
      soak.Report("the Sun", 0);
      peaks[round] = soak.TakePeak();
    }
    state.counters["travels"] = soak.travels();
    end = ResidentMb();
    plat::Shutdown();
  }
  fs::current_path(home);
  fs::remove_all(folder);
  state.counters["start_MB"] = start;
  for (int round = 0; round < kRounds; ++round) state.counters["peak" + std::to_string(round + 1) + "_MB"] = peaks[round];
  state.counters["end_MB"] = end;
  if (peaks[0] > 0) {
    state.counters["end_growth_pct"] = 100.0 * (end - peaks[0]) / peaks[0];
    state.counters["peak_growth_pct"] = 100.0 * (peaks[kRounds - 1] - peaks[0]) / peaks[0];
  }
}

}  // namespace

BENCHMARK(LongSession)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
