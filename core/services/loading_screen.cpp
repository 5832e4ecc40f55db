// The loading box: a framed progress bar under the current loading message, with the
// low-memory warnings, presented at once.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/services/services.h"
#include "core/services/device_state.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"

namespace {

// Below this many megabytes of free physical memory every box warns.
constexpr int kLowMemoryMb = 30;

void RedCentredText(int x, int y, const std::string& text) {
  eng::Ink(eng::Rgb(255, 0, 0), 0);
  eng::CenterText(x, y, text.c_str());
}

// A box that follows the box presented last within one refresh, with no frame between and under
// the same message, would replace it before the display had shown it: the next box, or the
// frame after the load, shows the progress instead. A new message is always shown.
bool BoxWouldBeUnseen() {
  return plat::PresentedFrames() == LoadingBoxShownFrame && plat::ShownWithinRefresh() &&
         std::strcmp(LoadingBoxShownMessage, LoadingMessage) == 0;
}

}  // namespace

void ShowLoadingProgress(int percent) {
  if (BoxWouldBeUnseen()) return;
  int w = eng::ScreenWidth(), h = eng::ScreenHeight();
  int cx = w / 2, cy = h / 2;

  // The frame, the bar's shadow one pixel lower right, the bar: percent is its length in pixels.
  DrawShadowRect(cx - 55, cy + 40, cx + 55, cy + 60);
  DrawFilledBox(cx - 49, cy + 46, cx - 49 + percent, cy + 57, PackArgb(255, 0, 0, 0));
  DrawFilledBox(cx - 50, cy + 45, cx - 50 + percent, cy + 56, PackArgb(255, FrameColour.r, FrameColour.g, FrameColour.b));

  if (LabelLineHeight > 0) {
    SetTextColour(FrameColour.r, FrameColour.g, FrameColour.b, 255);
    BeginTextSprite();
    DrawScreenText(LoadingMessage, ViewWidth / 2, 3, ViewHeight / 2, 1);
    EndTextSprite();
  } else {
    eng::Ink(eng::Rgb(FrameColour.r, FrameColour.g, FrameColour.b), 0);
    eng::CenterText(cx, cy, LoadingMessage);
  }

  int memoryMb = eng::SystemMemoryAvailableMb();
  if (memoryMb < kLowMemoryMb) {
    RedCentredText(cx, 2 * h / 3, LanguageFlag == 0 ? "Memory low" : "Memoria baja");
    RedCentredText(cx, 3 * h / 4 + 20, std::to_string(memoryMb));
  }
  if (VideoMemoryLow) {
    RedCentredText(cx, 3 * h / 4, LanguageFlag == 0 ? "Video memory low (!)" : "Memoria de v\xED" "deo baja (!)");
    RedCentredText(cx, 3 * h / 4 + 20, std::to_string(VideoMemoryReading));
  }
  if (BloomLoaded && BloomOn && StartupPhase == 1 && ResizeBloomTargets) ResizeBloomTargets();
  // Loading frames are not paced: the load goes on at once.
  eng::SyncWithoutPacing();
  LoadingBoxShownFrame = plat::PresentedFrames();
  std::snprintf(LoadingBoxShownMessage, sizeof LoadingBoxShownMessage, "%s", LoadingMessage);
}
