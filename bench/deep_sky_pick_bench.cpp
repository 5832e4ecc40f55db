// The three deep-sky selector programs' start up to their Activate, without windows, on the
// name lists of the built run folder's packs (ORVEX_RUN_DIR): the prologue, the settings, the
// page's Load with both lists and its criteria, then the Activate; then the Unload.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/selector_lists.h"
#include "dialogs/frame/selector_program.h"
#include "platform/forms/forms.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own with the lists as the simulator extracts them, the settings and the
// criteria; false without a built run folder.
bool SetUpFolder(benchmark::State& state) {
  static int ready = -1;
  if (ready < 0) {
    const char* run = std::getenv("ORVEX_RUN_DIR");
    fs::path packs = run ? fs::path(run) / "dat0001" : fs::path();
    ready = run && fs::exists(packs / "dat00723.orv") && fs::exists(packs / "dat0073.orv") &&
            fs::exists(packs / "dat00688.orv") && fs::exists(packs / "dat00704.orv");
    if (ready) {
      struct List {
        const char* pack;
        int member;
        const char* file;
      } lists[] = {{"dat00723.orv", 8, "dat12935.orv"}, {"dat0073.orv", 7, "dat12937.orv"},
                   {"dat00688.orv", 7, "dat12939.orv"}, {"dat00704.orv", 3, "dat12936.orv"},
                   {"dat00704.orv", 4, "dat12938.orv"}, {"dat00704.orv", 5, "dat12940.orv"}};
      std::string bytes[std::size(lists)];
      for (size_t i = 0; i < std::size(lists); ++i)
        bytes[i] = bench_support::PackMember(packs / lists[i].pack, lists[i].member);
      bench_support::EnterFolderWithStarList();
      for (size_t i = 0; i < std::size(lists); ++i)
        bench_support::WriteFile(std::string("dat0001/lists/") + lists[i].file, bytes[i]);
      bench_support::WriteFile("config/dspmod.sol", "wind\r\n");
      std::string settings;
      for (int i = 0; i < 56; ++i) settings += (i == 14 ? "0   " : i == 41 ? "CSOD" : "    ") + std::string("\r\n");
      bench_support::WriteFile("config/config.sol", settings);
      struct Criteria {
        const char* file;
        int lines, off;
      } criteria[] = {{"config/nebula_selec.sol", 16, 1}, {"config/cluster_selec.sol", 17, 4},
                      {"config/galaxia_selec.sol", 13, 0}};
      for (const Criteria& c : criteria) {
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += i == c.off ? "0\r\n" : "1\r\n";
        bench_support::WriteFile(c.file, text);
      }
      DefineDeepSkySelectorProgram("cloudpick", "Form30");
      DefineDeepSkySelectorProgram("swarmpick", "Form40");
      DefineDeepSkySelectorProgram("spiralpick", "Form50");
    }
  }
  if (!ready) state.SkipWithError("no deep-sky packs (set ORVEX_RUN_DIR to a built run folder)");
  return ready;
}

void ProgramStart(benchmark::State& state, const char* form) {
  if (!SetUpFolder(state)) return;
  forms::Form& page = forms::GetForm(form);
  for (auto _ : state) {
    page.Show();  // the Load, then the Activate, as the program's start runs them
    page.Unload();
    forms::Form::FreeRetiredControls();
    forms::ClearRecordedCalls();
  }
}
void CloudpickStart(benchmark::State& state) { ProgramStart(state, "Form30"); }
void SwarmpickStart(benchmark::State& state) { ProgramStart(state, "Form40"); }
void SpiralpickStart(benchmark::State& state) { ProgramStart(state, "Form50"); }
BENCHMARK(CloudpickStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(SwarmpickStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpiralpickStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
