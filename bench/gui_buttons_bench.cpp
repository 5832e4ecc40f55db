// Cost of the on-screen buttons every frame draws while the menu bar is shown: the four
// groups, drawn and hit-tested with the pointer resting on the move pad's right arrow (the pad
// on, its request set each frame), without a window.
// Budget: 0.05 ms of CPU time for the four.
#include <benchmark/benchmark.h>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"

namespace {

void BM_DrawOnScreenButtons(benchmark::State& state) {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  CreateEngineRegisters();
  StartupPhase = 0;  // no boot log
  ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
  // The pictures stand in memory: the pack is not read.
  for (int i = GuiButtonImages.first; i <= GuiButtonImages.last; ++i) plat::CreateImage(GuiButtonImages.Number(i), 64, 64);
  for (int i = GuiButtonMoreImages.first; i <= GuiButtonMoreImages.last; ++i)
    plat::CreateImage(GuiButtonMoreImages.Number(i), 64, 64);
  LoadGuiSprites();
  MenuBarShown = 1;
  GuiSpriteAlpha = 96;
  MoveArrowsActive = DistanceArrowsActive = 1;
  CameraMode = 2;
  MousePosition = {1250, 640};
  for (auto _ : state) {
    FrameTime += 16;
    DrawMoveArrows();
    DrawDistanceArrows();
    DrawObjectStepButtons();
    DrawTargetCameraButtons();
    CommandRequest(40130) = 0;
    benchmark::ClobberMemory();
  }
  plat::Shutdown();
}
BENCHMARK(BM_DrawOnScreenButtons);

}  // namespace

BENCHMARK_MAIN();
