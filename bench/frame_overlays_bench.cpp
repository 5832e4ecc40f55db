// Cost of what a repaint and an in-scene dialog add to a frame: one pass of the shadow
// dialog's own drawing while its knob is dragged (panel, frame, button, track, knob, texts
// and hint; no scene update, no present), without a window; and the repaint's overlay steps
// over the Sun's system of the built run folder (ORVEX_RUN_DIR), Saturn the target, null
// renderer.
// Budget: 0.2 ms of CPU time for the slider pass. The repaint's figure goes in the notes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/run_folder.h"

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/slider_dialogs.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"
#include "tests/support/suns_system.h"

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

void BM_DrawFrameOverlays(benchmark::State& state) {
  std::filesystem::path home = std::filesystem::current_path();
  if (bench_support::EnterRunFolder(state, "dat0001/dat0015.orv", "no Solar System packs (set ORVEX_RUN_DIR to a built run folder)")) {
    testing_support::LoadSunsSystem(true);
    Direct3DDevice = eng::GetDirect3DDevice();
    for (int slot : {1, 3, 4, 9}) CreateScreenFont(slot, 10, 1);
    ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
    DayNumber = 9500;
    const int saturn = 126;
    SelectedObject = {BodyObjects.Number(saturn), kTargetPlanet, 0, saturn - StarCatalog.firstPlanet[0] + 1, 0};
    ArrivedTarget = SelectedObject.index;
    CameraMode = 2;
    SceneScale = 10;
    DataLabelMode = 2;
    DateReadoutShown = 1;
    MenuBarShown = 1;
    UpdatePlanetarySystem();
    for (auto _ : state) {
      DrawFrameOverlays();
      plat::immediate::Clear();
    }
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}
BENCHMARK(BM_DrawFrameOverlays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
