// The slider panel drawn offscreen and read back: its frame with the bottom-right corner
// pixel, the track's three lines, and the track fading with OverlayAlpha while the frame
// and the texts stay.
#include <gtest/gtest.h>

#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/slider_dialogs.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "support/render_frame.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

uint32_t Rgb(const PaletteColour& c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b); }

// 640 x 480: cx 320, ty 160, the panel's frame 195 ... 445 by 80 ... 240, the track 220 ... 420.
testing_support::Frame PanelFrame(int overlayAlpha) {
  OverlayAlpha = overlayAlpha;
  ShipLightCount = 1;  // the knob at 245
  SliderPanel panel(SliderDialog::kLights);
  MousePosition = {0, 0};
  ClickTransition = 0;
  testing_support::Frame f = testing_support::RenderFrame([&] { panel.DrawPass(); });
  panel.Finish();
  return f;
}

// Whether any pixel of the rows holds ink.
bool InkIn(const testing_support::Frame& f, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (f.At(x, y)) return true;
  return false;
}

}  // namespace

TEST(SliderDialogRenderTest, FrameTrackAndTheirFade) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(640, 480));
  testing_support::TempWorkdir dir;
  testing_support::WriteConfigFolder(dir);
  ReadSettingsFile(kSettingsPath);
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(9, 12, 1);
  ViewWidth = 640;
  ViewHeight = 480;
  StartupPhase = 0;

  testing_support::Frame shown = PanelFrame(255);
  for (auto [x, y] : {std::pair{195, 80}, {445, 80}, {195, 240}, {445, 240}, {320, 240}, {445, 160}})
    EXPECT_EQ(shown.At(x, y), Rgb(DataTextColour)) << "frame at " << x << ", " << y;
  EXPECT_EQ(shown.At(310, 160), Rgb(DataTextColour));
  EXPECT_EQ(shown.At(310, 161), Rgb(FrameColour));
  EXPECT_EQ(shown.At(310, 162), Rgb(DarkColour));
  EXPECT_EQ(shown.At(310, 163), 0u);
  EXPECT_EQ(shown.At(320, 150), Rgb(DataTextColour)) << "the middle tick";
  EXPECT_EQ(shown.At(245, 150), Rgb(FrameColour)) << "the knob's middle";
  EXPECT_TRUE(InkIn(shown, 250, 100, 390, 115)) << "the title";

  testing_support::Frame faded = PanelFrame(0);
  EXPECT_EQ(faded.At(445, 240), Rgb(DataTextColour)) << "the frame stays";
  EXPECT_EQ(faded.At(310, 160), 0u);
  EXPECT_EQ(faded.At(310, 161), 0u);
  EXPECT_EQ(faded.At(320, 150), 0u);
  EXPECT_EQ(faded.At(245, 150), 0u);
  EXPECT_TRUE(InkIn(faded, 250, 100, 390, 115)) << "the title stays";
  EXPECT_TRUE(InkIn(faded, 290, 205, 350, 225)) << "Accept stays";
  plat::Shutdown();
}
