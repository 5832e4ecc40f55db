// A panel drawn offscreen over a grey backdrop: its labels' ink starts at the left edge, its
// values' ink ends at the right edge, a black copy lies one pixel right and down, and a panel
// dimmed below zero shows nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "support/render_frame.h"

using testing_support::Frame;

namespace {

constexpr uint32_t kBackdrop = 0x404040;

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Any() const { return right >= 0; }
};

// The box of the red pixels (the panel) or of the black ones (its copy).
Ink Find(const Frame& f, bool black) {
  Ink ink;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      if (!(black ? r < 0x20 && g < 0x20 && b < 0x20 : r > 0x80 && g < 0x40 && b < 0x40)) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

class PanelTextRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(640, 480));
    eng::ColorBackdropCam(0, 0xFF000000u | kBackdrop);
    CreateEngineRegisters();
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(1, 10, 1);
    ViewWidth = 640, ViewHeight = 480;
  }
  void TearDown() override { plat::Shutdown(); }
  static Frame Draw(int alpha) {
    return testing_support::RenderFrame([alpha] {
      StartPanel(255, 0, 0, alpha);
      AddPanelLine("Name: ", "Sirius", 14);
      AddPanelLine("Distance to Sun: ", "8.60 ly", 14);  // 24 characters: W = 24 x 14 / 4
      ProjectedX = 320, ProjectedY = 200;
      DrawInfoPanelText(1, 14);
    });
  }
};

}  // namespace

TEST_F(PanelTextRenderTest, LabelsFromTheLeftEdgeValuesToTheRightOverABlackCopy) {
  const Frame f = Draw(255);
  ASSERT_EQ(PanelWidth, 84);
  const int left = 320 - 84, right = 320 + 84;
  const Ink ink = Find(f, false), copy = Find(f, true);
  ASSERT_TRUE(ink.Any());
  ASSERT_TRUE(copy.Any());
  // Glyphs keep a pixel or two of bearing inside their advance.
  EXPECT_GE(ink.left, left);
  EXPECT_LE(ink.left, left + 2);
  EXPECT_LT(ink.right, right);
  EXPECT_GE(ink.right, right - 3);
  EXPECT_GE(ink.top, 200);
  EXPECT_LT(ink.top, 214);
  EXPECT_GE(ink.bottom, 214) << "two lines";
  EXPECT_LT(ink.bottom, 200 + 2 * 14 + 4);
  EXPECT_GE(copy.right - ink.right, 1);
  EXPECT_LE(copy.right - ink.right, 2);
  EXPECT_GE(copy.bottom - ink.bottom, 1);
  EXPECT_LE(copy.bottom - ink.bottom, 2);
  EXPECT_GE(copy.left, ink.left);
  EXPECT_GE(copy.top, ink.top);
}

TEST_F(PanelTextRenderTest, APanelDimmedBelowZeroShowsNothing) {
  const Frame f = Draw(-20);
  EXPECT_FALSE(Find(f, false).Any());
  EXPECT_FALSE(Find(f, true).Any());
  int lit = 0;
  for (uint32_t c : f.pixels) lit += (c & 0xFFFFFF) != kBackdrop;
  EXPECT_EQ(lit, 0);
}
