// What every opening of the star selector does with the full star list: the loader reads the
// 547,980 characters into the holder with its corrections and fills the first window; the
// restore reopens the window at a saved record near the end of the list.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/selector_lists.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "selectors/selectors.h"

namespace {

// The saved choice of record 9130 beside the list, read by every restore.
void SetUpFolder() {
  static bool done = false;
  if (done) return;
  done = true;
  std::string list = bench_support::EnterFolderWithStarList();
  bench_support::WriteFile("config/selec_star_name.sol", list.substr(9130 * 60, 60) + std::string(1, '\0') + "\r\n");
  bench_support::WriteFile("config/selec_a.sol", std::to_string(9130 * 60 + 1));
  ConfigLines[14] = "0   ";
  DefineNameListHolders();
  forms::DefineForm("Form10", [](forms::Form& f) {
    for (const char* frame : {"Frame2", "Frame5", "Frame6"}) f.Add<forms::Frame>(frame);
    f.Add<forms::ComboBox>("Combo1", 0);
    f.Add<forms::CheckBox>("Check1", 40).DesignValue(1);
    f.Add<forms::TextBox>("Text1");
  });
  SelectionFlags[kStars][40] = "0";
}

void LoadStarNamesFullList(benchmark::State& state) {
  SetUpFolder();
  for (auto _ : state) {
    LoadStarNames();
    benchmark::DoNotOptimize(ListText(kStarNames).Text().size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 547980);
}
BENCHMARK(LoadStarNamesFullList)->Unit(benchmark::kMicrosecond);

void RestoreStarNamesNearTheEnd(benchmark::State& state) {
  SetUpFolder();
  LoadStarNames();
  for (auto _ : state) {
    ChoiceMade[kStarNames] = 0;
    RestoreNameListWindow(kStarNames);
    benchmark::DoNotOptimize(NameListPosition[kStarNames]);
  }
}
BENCHMARK(RestoreStarNamesNearTheEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
