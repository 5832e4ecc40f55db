// A ship message drawn offscreen (Mesa llvmpipe) and read back: red, centred, at a quarter of
// the height, faded out by the command handler's pass within 51 frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/catalogue.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "navigation/command_frame.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "support/render_frame.h"

namespace {

using testing_support::Frame;
using testing_support::RenderFrame;

constexpr int kWidth = 320, kHeight = 240;

class ShipMessageRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(3, 14, 1);
    ASSERT_NE(ScreenFonts[3].font, nullptr);
    BuildMessageTexts();
    ViewCentreX = kWidth / 2;
    NoticeLineY = kHeight / 4;
  }
  void TearDown() override { plat::Shutdown(); }
};

// The bounding box of the red pixels, however faint.
bool RedInk(const Frame& f, int& left, int& top, int& right, int& bottom) {
  left = f.width, top = f.height, right = bottom = -1;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint32_t p = f.At(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (r >= 2 && g * 4 < r && b * 4 < r) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  return right >= 0;
}

}  // namespace

TEST_F(ShipMessageRenderTest, FuelDepletedIsRedCentredAtAQuarterOfTheHeightAndGone51FramesLater) {
  int left, top, right, bottom;
  const Frame shown = RenderFrame([] { ShowShipMessage(209); });
  ASSERT_TRUE(RedInk(shown, left, top, right, bottom));
  EXPECT_NEAR((left + right) / 2.0, kWidth / 2, 2);
  EXPECT_GT(right - left, 60) << "a line of text";
  EXPECT_NEAR(top, kHeight / 4, 4) << "its top on the line";
  EXPECT_LT(bottom, kHeight / 4 + 24);
  const int lineHeight = bottom - top;

  // The handler's pass fades it by 5 a frame: still red halfway, gone after 51 frames.
  for (int frame = 1; frame <= 51; ++frame) {
    const Frame f = RenderFrame([] { FadeOverlays(); });
    if (frame == 25) {
      EXPECT_TRUE(RedInk(f, left, top, right, bottom)) << "halfway";
    }
    if (frame == 50) {
      EXPECT_TRUE(RedInk(f, left, top, right, bottom)) << "at alpha 5";
    }
    if (frame == 51) {
      EXPECT_FALSE(RedInk(f, left, top, right, bottom)) << "no red pixel left";
    }
  }
  EXPECT_EQ(NoticeMessage.shown, 1) << "cleared by the next pass";
  RenderFrame([] { FadeOverlays(); });
  EXPECT_EQ(NoticeMessage.shown, 0);

  // Two lines for 194; nothing drawn with system messages off, though the line is set.
  ASSERT_TRUE(RedInk(RenderFrame([] { ShowShipMessage(194); }), left, top, right, bottom));
  EXPECT_GT(bottom - top, lineHeight * 3 / 2);
  SystemMessagesOff = 1;
  EXPECT_FALSE(RedInk(RenderFrame([] { ShowShipMessage(209); }), left, top, right, bottom));
  EXPECT_STREQ(NoticeMessage.text, "Fuel depleted");
}
