// Cost of the two time controls every frame draws: the date and time readout with all four
// sections on, and the time-speed slider while its marker is dragged (each frame a new speed,
// announced). Texts laid out and lines recorded, without a window.
// Budget: 0.05 ms of CPU time for each.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"

namespace {

void Display() {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  for (int slot : {3, 4, 9}) CreateScreenFont(slot, 10, 1);
  StartupPhase = 0;  // no boot log
  BuildCatalogueTexts();
  BuildMessageTexts();
  LabelLineHeight = 14;
  ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
  StatusLineY = 640;
  OverlayAlpha = 254;
}

void BM_DrawDateTime(benchmark::State& state) {
  Display();
  CurrentDateShown = SimulationDateShown = UniversalDateShown = TimeSpeedShown = 1;
  SimCalendar = {59.9, 7, 14, 5, 3, 2026};
  UniversalTime = {5, 3, 2026, 13};
  SystemMessagesOff = 1;
  SetTimeSpeedStep(3.4f);
  for (auto _ : state) {
    DrawDateTime();
    plat::immediate::Clear();
  }
  plat::Shutdown();
}
BENCHMARK(BM_DrawDateTime)->Unit(benchmark::kMicrosecond);

void BM_DrawTimeSpeedPanel(benchmark::State& state) {
  Display();
  GuiSpriteAlpha = 96;
  FrameTime = 100000;
  ClickTransition = 2;
  SpeedPanelDragging = 1;
  int x = 531;
  for (auto _ : state) {
    MousePosition = {x, 682};
    ClickTransition = 2;
    DrawTimeSpeedPanel();
    plat::immediate::Clear();
    x = x < 748 ? x + 1 : 531;
  }
  plat::Shutdown();
}
BENCHMARK(BM_DrawTimeSpeedPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
