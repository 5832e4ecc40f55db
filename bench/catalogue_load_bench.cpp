// Start-up cost of the star catalogue: the whole LoadStartupData on a synthetic sky of 9133
// stars (null renderer, no frame pacing), and its nearest-neighbour pass over all pairs alone.
// With ORVEX_RUN_DIR set to a built run folder, the same on the real packs. Both again with
// every star's planet count damaged (1.6 billion bodies each), which costs what a clean
// catalogue costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "tests/support/catalogue_packs.h"
#include "tests/support/pack_bytes.h"

namespace {

namespace fs = std::filesystem;

// A working folder holding the packs, current for the whole run of the benchmarks.
class PackFolder {
 public:
  explicit PackFolder(bool real, bool damaged = false) {
    const char* run = std::getenv("ORVEX_RUN_DIR");
    fs::path packs = fs::path(run ? run : "") / "dat0001";
    if (real && !(run && fs::exists(packs / "dat00701.orv"))) return;
    if (real && !damaged) {
      fs::current_path(run);
      usable_ = true;
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "orvex-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    if (real) {
      fs::create_directories(path_ + "/dat0001");
      for (const char* pack : {"dat00701.orv", "dat00702.orv", "dat00703.orv", "dat00704.orv"})
        fs::copy_file(packs / pack, fs::path(path_) / "dat0001" / pack);
    } else {
      testing_support::SyntheticCatalogue().WriteTo(path_);
    }
    if (damaged) {
      std::string starPack = Read(path_ + "/dat0001/dat00701.orv");
      testing_support::DamagePlanetCounts(starPack, 0, 9132);
      std::ofstream(path_ + "/dat0001/dat00701.orv", std::ios::binary) << starPack;
    }
    fs::current_path(path_);
    usable_ = true;
  }
  ~PackFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  bool usable() const { return usable_; }

 private:
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string path_;
  bool usable_ = false;
};

void Prepare() {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  StartupPhase = 0;  // no boot-log lines between the runs
}

void LoadOn(benchmark::State& state, bool real, bool damaged = false) {
  std::filesystem::path home = std::filesystem::current_path();
  {
    PackFolder folder(real, damaged);
    if (!folder.usable()) {
      state.SkipWithError("no packs (set ORVEX_RUN_DIR to a built run folder)");
      return;
    }
    Prepare();
    for (auto _ : state) LoadStartupData();
  }
  std::filesystem::current_path(home);
}

void LoadStartupDataSynthetic(benchmark::State& state) { LoadOn(state, false); }
void LoadStartupDataRealPacks(benchmark::State& state) { LoadOn(state, true); }
void LoadStartupDataDamagedPlanetCounts(benchmark::State& state) { LoadOn(state, false, true); }
void LoadStartupDataRealPacksDamagedPlanetCounts(benchmark::State& state) { LoadOn(state, true, true); }

void NeighbourPass(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  {
    PackFolder folder(false);
    Prepare();
    LoadStartupData();
    for (auto _ : state) ComputeNeighbourRanges();
  }
  std::filesystem::current_path(home);
  state.counters["stars"] = benchmark::Counter(9133.0, benchmark::Counter::kIsIterationInvariantRate);
}

// Every star at one place, as a catalogue whose position columns could not be read leaves
// them: each run of stars at one place is measured once.
void NeighbourPassAllAtOnePlace(benchmark::State& state) {
  for (int i = 0; i < kStarCount; ++i) StarCatalog.x[i] = StarCatalog.y[i] = StarCatalog.z[i] = 0;
  for (auto _ : state) ComputeNeighbourRanges();
  state.counters["stars"] = benchmark::Counter(9133.0, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(LoadStartupDataSynthetic)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStartupDataRealPacks)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStartupDataDamagedPlanetCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStartupDataRealPacksDamagedPlanetCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(NeighbourPass)->Unit(benchmark::kMillisecond);
BENCHMARK(NeighbourPassAllAtOnePlace)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
