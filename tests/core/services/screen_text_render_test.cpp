// Screen texts drawn offscreen: alignment by measured width, the shadow, the slot range.
#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "support/render_frame.h"

using testing_support::Frame;
using testing_support::RenderFrame;

namespace {

class ScreenTextRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(320, 120));
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(3, 12, 1);
    ASSERT_NE(ScreenFonts[3].font, nullptr);
    ASSERT_NE(TextSprite, nullptr);
  }
  void TearDown() override { plat::Shutdown(); }

  static int Width(const char* text) {
    win::RECT r;
    win::SetRect(&r, 0, 0, 0, 0);
    ScreenFonts[3].font->DrawTextA(TextSprite, text, -1, &r, d3d::DT_CALCRECT, 0);
    return int(r.right);
  }
  static Frame Text(const char* text, int x, int slot, int alignment) {
    return RenderFrame([&] {
      SetTextColour(255, 255, 255, 255);
      BeginTextSprite();
      DrawScreenText(text, x, slot, 40, alignment);
      EndTextSprite();
    });
  }
};

}  // namespace

TEST_F(ScreenTextRenderTest, CentredOddWidthTextPutsTheExtraPixelOnTheRight) {
  std::string text;
  for (const char* candidate : {"Mars", "Earth", "Jupiter", "Loading", "Saturn", "Io", "Ceres", "Vesta!"})
    if (Width(candidate) % 2 == 1) {
      text = candidate;
      break;
    }
  ASSERT_FALSE(text.empty()) << "no odd-width text among the candidates";
  int half = Width(text.c_str()) / 2;  // rounded towards zero
  Frame centred = Text(text.c_str(), 160, 3, 1);
  EXPECT_EQ(centred.pixels, Text(text.c_str(), 160 - half, 3, 0).pixels);
  EXPECT_NE(centred.pixels, Text(text.c_str(), 160 - half - 1, 3, 0).pixels);
}

TEST_F(ScreenTextRenderTest, RightAlignedTextEndsAtX) {
  const char* text = "Right aligned";
  EXPECT_EQ(Text(text, 300, 3, 2).pixels, Text(text, 300 - Width(text), 3, 0).pixels);
}

TEST_F(ScreenTextRenderTest, ShadowLiesOnePixelBelowRight) {
  eng::ColorBackdropCam(0, eng::Rgb(128, 128, 128));
  Frame f = Text("Shadow", 100, 3, 0);
  // Every black pixel has a text pixel up and left of it or is covered by none: look for a
  // shadow pixel that sits diagonally under a white one.
  int shadowed = 0;
  for (int y = 1; y < f.height; ++y)
    for (int x = 1; x < f.width; ++x)
      if (f.At(x, y) == 0 && f.At(x - 1, y - 1) == 0xFFFFFF) ++shadowed;
  EXPECT_GT(shadowed, 5);
  Frame shadowOnly = RenderFrame([] {
    SetTextColour(255, 255, 255, 255);
    BeginTextSprite();
    DrawScreenTextShadow("Shadow", 100, 3, 40, 0);
    EndTextSprite();
  });
  for (uint32_t p : shadowOnly.pixels) ASSERT_NE(p & 0xFFFFFF, 0xFFFFFFu) << "the shadow pass is black";
}

TEST_F(ScreenTextRenderTest, SlotsOutsideOneToTwentyOrWithoutFontDrawNothing) {
  CreateScreenFont(21, 12, 1);  // refused
  for (int slot : {0, 5, 21, 99}) {
    Frame f = Text("Nothing", 160, slot, 1);
    int l, t, r, b;
    EXPECT_FALSE(f.Ink(l, t, r, b)) << "slot " << slot;
  }
}

TEST(ScreenFontTest, HeightIsMinusPointsAtNinetySixDotsPerInchTruncated) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(64, 64));
  Direct3DDevice = eng::GetDirect3DDevice();
  struct {
    int points, height;
  } cases[] = {{8, -10}, {9, -12}, {10, -13}, {14, -18}, {19, -25}};
  int slot = 1;
  for (auto c : cases) {
    CreateScreenFont(slot, c.points, 0);
    EXPECT_EQ(ScreenFonts[slot].height, c.height) << c.points << " points";
    EXPECT_EQ(ScreenFonts[slot].font->Height(), c.height);
    EXPECT_FALSE(ScreenFonts[slot].font->Bold());
    ++slot;
  }
  CreateScreenFont(1, 8, 1);
  EXPECT_TRUE(ScreenFonts[1].font->Bold());
  plat::Shutdown();
}

TEST(ShadowRectTest, DimmedPastThePanelAlphaDrawsNothing) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(100, 100));
  Direct3DDevice = eng::GetDirect3DDevice();
  OverlayAlpha = 255;
  PanelDim = 0;
  Frame shown = RenderFrame([] { DrawShadowRect(10, 10, 50, 30); });
  EXPECT_EQ(shown.At(20, 10), 0x4B4BFFu);
  EXPECT_EQ(shown.At(50, 30), 0x4B4BFFu) << "the right side closes the bottom corner";
  EXPECT_EQ(shown.At(50, 10), 0x4B4BFFu) << "the right side starts at the top corner";
  EXPECT_EQ(shown.At(50, 31), 0u);
  PanelDim = 300;
  Frame hidden = RenderFrame([] { DrawShadowRect(10, 10, 50, 30); });
  int l, t, r, b;
  EXPECT_FALSE(hidden.Ink(l, t, r, b));
  plat::Shutdown();
}
