// The message lines drawn over the scene: the status line in red at its row while system
// messages are on, nothing at all while they are off (the line keeps its fade).
#include <gtest/gtest.h>

#include "navigation/camera_fixture.h"
#include "support/render_frame.h"

namespace {

constexpr int kWidth = 320, kHeight = 160;

class MessageLinesRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(7, 16, 1);
    ASSERT_NE(TextSprite, nullptr);
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    ViewCentreX = kWidth / 2;
    StatusLineY = 100;
    plat::test::SkipWaits(true);
    UserTipsOn = 0;
  }
  void TearDown() override {
    plat::test::SkipWaits(false);
    plat::Shutdown();
  }

  // Red pixels of the frame, and the rows they lie in.
  static int RedPixels(const testing_support::Frame& f, int& top, int& bottom) {
    int count = 0;
    top = f.height;
    bottom = -1;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        uint32_t c = f.At(x, y);
        if ((c >> 16 & 0xFF) > 100 && (c >> 8 & 0xFF) < 40 && (c & 0xFF) < 40) {
          ++count;
          top = y < top ? y : top;
          bottom = y > bottom ? y : bottom;
        }
      }
    return count;
  }
};

}  // namespace

TEST_F(MessageLinesRenderTest, TheStatusLineIsDrawnInRedOnlyWhileSystemMessagesAreOn) {
  PostStatusMessage("Orbital camera", 7, 0);
  SystemMessagesOff = 1;
  testing_support::Frame f = testing_support::RenderFrame([] { HandleCommands(); });
  int top, bottom;
  EXPECT_EQ(RedPixels(f, top, bottom), 0);
  EXPECT_EQ(StatusMessage.alpha, 255) << "held while messages are off";

  SystemMessagesOff = 0;
  f = testing_support::RenderFrame([] { HandleCommands(); });
  EXPECT_GT(RedPixels(f, top, bottom), 20);
  EXPECT_GE(top, 100);
  EXPECT_LT(bottom, 100 + 24);
  EXPECT_EQ(StatusMessage.alpha, 250);
}
