// One pass of the local selector over the Sun's system, the pointer on an icon: the rows
// placed, the names, the pick, the body's panel and the buttons, without the present.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/run_folder.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/local_selector.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"
#include "tests/support/suns_system.h"

namespace {

void BM_LocalSelectorPass(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (bench_support::EnterRunFolder(state, "dat0001/dat0015.orv", "no Solar System packs (set ORVEX_RUN_DIR to a built run folder)")) {
    plat::Shutdown();  // again at 1280 x 720: the icons stand where the view puts them
    plat::Init({plat::Renderer::Null, 1280, 720, 32});
    testing_support::LoadSunsSystem(true);
    Direct3DDevice = eng::GetDirect3DDevice();
    for (int slot : {7, 9}) CreateScreenFont(slot, 10, 1);
    ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
    EnteredSystemStar = 0;
    CameraFov = 55;
    DataLabelMode = 2;
    {
      LocalSelector selector;
      const LocalSelectorItem& saturn = LocalSelectorItems[LocalSelectorItemCount > 9 ? 9 : LocalSelectorItemCount - 1];
      MousePosition = {saturn.x, saturn.y};
      selector.Pass();  // the rows placed once, as every pass after the first finds them
      MousePosition = {saturn.x, saturn.y};
      for (auto _ : state) {
        selector.Pass();
        plat::immediate::Clear();
      }
      state.counters["items"] = LocalSelectorItemCount;
      state.counters["hovered"] = selector.Hovered();
    }
    plat::Shutdown();  // no end steps: they wait for the buttons and hand nothing over
  }
  std::filesystem::current_path(home);
}
BENCHMARK(BM_LocalSelectorPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
