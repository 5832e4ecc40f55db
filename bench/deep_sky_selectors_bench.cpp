// The nebula and star-cluster selectors' Load without windows, on the name lists of the built
// run folder's packs (ORVEX_RUN_DIR): captions and faces, both lists into their holders, the
// criteria lines through the box rules; then the Unload.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/selector_lists.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "selectors/deep_sky_selectors.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own with the four lists as the simulator extracts them; false without a
// built run folder.
bool SetUpFolder(benchmark::State& state) {
  static int ready = -1;
  if (ready < 0) {
    const char* run = std::getenv("ORVEX_RUN_DIR");
    fs::path packs = run ? fs::path(run) / "dat0001" : fs::path();
    ready = run && fs::exists(packs / "dat00723.orv") && fs::exists(packs / "dat0073.orv") &&
            fs::exists(packs / "dat00704.orv");
    if (ready) {
      using bench_support::PackMember;
      std::string nebulae = PackMember(packs / "dat00723.orv", 8), clusters = PackMember(packs / "dat0073.orv", 7);
      std::string nebulaSky = PackMember(packs / "dat00704.orv", 3), clusterSky = PackMember(packs / "dat00704.orv", 4);
      bench_support::EnterFolderWithStarList();
      bench_support::WriteFile("dat0001/lists/dat12935.orv", nebulae);
      bench_support::WriteFile("dat0001/lists/dat12936.orv", nebulaSky);
      bench_support::WriteFile("dat0001/lists/dat12937.orv", clusters);
      bench_support::WriteFile("dat0001/lists/dat12938.orv", clusterSky);
      std::string nebulaCriteria, clusterCriteria;
      for (int i = 0; i < 16; ++i) nebulaCriteria += i == 1 ? "0\r\n" : "1\r\n";
      for (int i = 0; i < 17; ++i) clusterCriteria += i == 4 ? "0\r\n" : "1\r\n";
      bench_support::WriteFile("config/nebula_selec.sol", nebulaCriteria);
      bench_support::WriteFile("config/cluster_selec.sol", clusterCriteria);
      for (size_t i = 0; i < ConfigLines.size(); ++i) ConfigLines[i] = "    ";
      ConfigLines[14] = "0   ";
      DefineDeepSkySelectorPages();
    }
  }
  if (!ready) state.SkipWithError("no nebula or cluster packs (set ORVEX_RUN_DIR to a built run folder)");
  return ready;
}

void PageLoad(benchmark::State& state, const char* form) {
  if (!SetUpFolder(state)) return;
  forms::Form& page = forms::GetForm(form);
  for (auto _ : state) {
    page.EnsureLoaded();
    page.Unload();
    forms::Form::FreeRetiredControls();
    forms::ClearRecordedCalls();
  }
}
void NebulaSelectorLoad(benchmark::State& state) { PageLoad(state, "Form30"); }
void ClusterSelectorLoad(benchmark::State& state) { PageLoad(state, "Form40"); }
BENCHMARK(NebulaSelectorLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClusterSelectorLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
