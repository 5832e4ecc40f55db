// Start-up cost of the star catalogue: the whole LoadStartupData on a synthetic sky of 9133
// stars (null renderer, no frame pacing), and its nearest-neighbour pass over all pairs alone.
// With ORVEX_RUN_DIR set to a built run folder, the same on the real packs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "tests/support/catalogue_packs.h"

namespace {

// A working folder holding the packs, current for the whole run of the benchmarks.
class PackFolder {
 public:
  explicit PackFolder(bool real) {
    const char* run = std::getenv("ORVEX_RUN_DIR");
    if (real) {
      usable_ = run && std::filesystem::exists(std::filesystem::path(run) / "dat0001/dat00701.orv");
      if (usable_) std::filesystem::current_path(run);
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    testing_support::SyntheticCatalogue().WriteTo(path_);
    std::filesystem::current_path(path_);
    usable_ = true;
  }
  ~PackFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  bool usable() const { return usable_; }

 private:
  std::string path_;
  bool usable_ = false;
};

void Prepare() {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  StartupPhase = 0;  // no boot-log lines between the runs
}

void LoadOn(benchmark::State& state, bool real) {
  std::filesystem::path home = std::filesystem::current_path();
  {
    PackFolder folder(real);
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

void NeighbourPass(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  {
    PackFolder folder(false);
    Prepare();
    LoadStartupData();
    for (auto _ : state) ComputeNeighbourRanges();
  }
  std::filesystem::current_path(home);
  state.counters["pairs"] = benchmark::Counter(9133.0 * 9132.0, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(LoadStartupDataSynthetic)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStartupDataRealPacks)->Unit(benchmark::kMillisecond);
BENCHMARK(NeighbourPass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
