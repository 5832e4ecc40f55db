// A screenshot on the GL renderer: what the frame drew (the date readout and a marker box)
// is presented before the grab, so the bitmap holds it at its place, rows top to bottom.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "support/render_frame.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

// The bitmap's pixel (x, y from the top) as 0xRRGGBB: rows are stored bottom-up.
uint32_t BmpPixel(const std::string& bmp, int x, int y) {
  size_t offset = uint8_t(bmp[10]) | uint8_t(bmp[11]) << 8;
  size_t at = offset + (size_t(kHeight - 1 - y) * kWidth + x) * 3;
  return uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint8_t(bmp[at]);
}

}  // namespace

TEST(ScreenshotRenderTest, ThePictureHoldsWhatTheFrameDrewAtItsPlace) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(4, 9, 1);
  LanguageFlag = 0;
  BuildMessageTexts();
  ViewWidth = kWidth, ViewHeight = kHeight, ViewCentreX = kWidth / 2, ViewCentreY = kHeight / 2;
  LabelLineHeight = 14;
  setenv("TZ", "UTC0", 1);
  plat::hooks::wallClock = [] { return int64_t(1797760800); };
  MenuBarShown = 0;
  SelectedObject = {5, kTargetStar, 0, 0, 0};
  CameraMode = 2;
  std::snprintf(StarCatalog.name[5], sizeof StarCatalog.name[5], "Sirius");
  SimCalendar = {59.9, 7, 14, 5, 3, 2026};
  UniversalTime = {5, 3, 2026, 13};
  TimeMode = 11;
  CurrentDateShown = SimulationDateShown = UniversalDateShown = TimeSpeedShown = 1;
  DateReadoutShown = 1;
  OverlayAlpha = 255;
  DataTextColour = {0, 255, 0};
  FrameColour = {255, 0, 0};

  // The frame's drawing, not yet presented: the readout and a blue box at the bottom right.
  eng::Cls();
  DrawDateTime();
  testing_support::FillScreenRect(280, 200, 300, 230, 0xFF0000FF);
  SaveScreenshot();
  ASSERT_EQ(std::string(StatusMessage.text), "Image saved: Screenshots\\Sirius_2026-3-5_14-7-59.bmp");
  const std::string bmp = dir.Read("Screenshots/Sirius_2026-3-5_14-7-59.bmp");
  ASSERT_EQ(bmp.size(), 54u + kWidth * kHeight * 3);
  EXPECT_EQ(BmpPixel(bmp, 290, 215), 0x0000FFu) << "the box, in its place";
  EXPECT_EQ(BmpPixel(bmp, 290, 190), 0u) << "above the box";
  EXPECT_EQ(BmpPixel(bmp, 10, 230), 0u);
  int frame = 0, text = 0;
  for (int y = 0; y < kHeight / 2; ++y)
    for (int x = 0; x < kWidth / 2 + 60; ++x) {
      uint32_t c = BmpPixel(bmp, x, y);
      frame += (c >> 16) > 0xC0 && (c & 0xFFFF) < 0x2020;
      text += (c >> 8 & 0xFF) > 0x40 && (c >> 16) < 0x20;
    }
  EXPECT_GT(frame, 100) << "the readout's frame";
  EXPECT_GT(text, 100) << "the readout's texts";
  plat::hooks::wallClock = nullptr;
  // The font and the text sprite go with the window.
  ScreenFonts[4].font->Release();
  ScreenFonts[4].font = nullptr;
  TextSprite->Release();
  TextSprite = nullptr;
  plat::Shutdown();
}
