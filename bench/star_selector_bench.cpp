// The star selector program's start without windows: Form10's Load over the full star list
// (its captions and faces, the list into its holder, the 48 criteria lines through the box
// rules), then its Unload.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/selector_lists.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "selectors/star_selector.h"

namespace {

void SetUpFolder() {
  static bool done = false;
  if (done) return;
  done = true;
  bench_support::EnterFolderWithStarList();
  std::string criteria;
  for (int i = 0; i < 48; ++i) criteria += i == 6 ? "0\r\n" : "1\r\n";
  bench_support::WriteFile("config/star_selec.sol", criteria);
  for (size_t i = 0; i < ConfigLines.size(); ++i) ConfigLines[i] = "    ";
  ConfigLines[14] = "0   ";
  DefineStarSelectorPages();
}

void StarSelectorFirstPageLoad(benchmark::State& state) {
  SetUpFolder();
  forms::Form& page = forms::GetForm("Form10");
  for (auto _ : state) {
    page.EnsureLoaded();
    page.Unload();
    forms::Form::FreeRetiredControls();
    forms::ClearRecordedCalls();
  }
}
BENCHMARK(StarSelectorFirstPageLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
