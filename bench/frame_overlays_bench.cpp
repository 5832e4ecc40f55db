// Cost of what a repaint and an in-scene dialog add to a frame: one pass of the shadow
// dialog's own drawing while its knob is dragged (panel, frame, button, track, knob, texts
// and hint; no scene update, no present), without a window.
// Budget: 0.2 ms of CPU time for the slider pass.
#include <benchmark/benchmark.h>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/slider_dialogs.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"

namespace {

void BM_SliderPass(benchmark::State& state) {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(9, 10, 1);
  StartupPhase = 0;
  ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
  OverlayAlpha = 254;
  SliderPanel panel(SliderDialog::kShadows);
  const int sx0 = 540, ty = 240;
  MousePosition = {sx0 + 100, ty};
  ClickTransition = 2;
  panel.DrawPass();  // grabbed
  int p = 0;
  for (auto _ : state) {
    MousePosition = {sx0 + p, ty};
    ClickTransition = 2;
    panel.DrawPass();
    plat::immediate::Clear();
    p = p < 200 ? p + 1 : 0;
  }
  plat::Shutdown();  // no end steps: they would save the settings file
}
BENCHMARK(BM_SliderPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
