// The loading box drawn offscreen: its frame, its bar and the low-memory warning.
#include <gtest/gtest.h>

#include "core/core.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"

namespace {

constexpr uint32_t kFrame = 0x4B4BFF;  // FrameColour 75, 75, 255

class LoadingBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::Init({plat::Renderer::GL, 320, 240, 32}));
    eng::SetSyncRate(0);
    Direct3DDevice = eng::GetDirect3DDevice();
    MainCameraRecord = plat::Camera(0);
    plat::hooks::memoryMb = [] { return 4000; };
    LoadingMessage[0] = 0;
    ViewWidth = 320;
    ViewHeight = 240;
  }
  void TearDown() override {
    plat::hooks::memoryMb = nullptr;
    plat::Shutdown();
  }
  // Draws the box (which presents the frame itself) and reads the frame back.
  void Show(int percent) {
    ShowLoadingProgress(percent);
    pixels_ = plat::ReadLastFrame(width_, height_);
    ASSERT_EQ(width_, 320);
  }
  uint32_t At(int x, int y) const { return pixels_[size_t(y) * width_ + x] & 0xFFFFFF; }
  void ExpectMessageCentred() const;
  int RedPixels() const {
    int n = 0;
    for (uint32_t p : pixels_) n += (p & 0xFFFFFF) == 0xFF0000;
    return n;
  }

  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  const int cx = 160, cy = 120;
};

}  // namespace

TEST_F(LoadingBoxTest, AtZeroPercentOnlyTheFrame) {
  Show(0);
  // The frame: 110 pixels wide from cx - 55, rows cy + 40 and cy + 60.
  for (int x = cx - 55; x < cx + 55; ++x) {
    EXPECT_EQ(At(x, cy + 40), kFrame) << x;
    EXPECT_EQ(At(x, cy + 60), kFrame) << x;
  }
  for (int y = cy + 40; y <= cy + 60; ++y) EXPECT_EQ(At(cx - 55, y), kFrame) << y;
  // The right side is one pixel longer than the others, so its bottom corner closes; its
  // first pixel is the top-right corner.
  for (int y = cy + 40; y <= cy + 60; ++y) EXPECT_EQ(At(cx + 55, y), kFrame) << y;
  EXPECT_EQ(At(cx - 56, cy + 50), 0u);
  // Its black shadow leaves the inside dark: no bar.
  for (int y = cy + 41; y < cy + 60; ++y)
    for (int x = cx - 54; x < cx + 55; ++x) ASSERT_EQ(At(x, y), 0u) << x << "," << y;
}

TEST_F(LoadingBoxTest, AtHundredPercentAFullBarInsideItsFrame) {
  Show(100);
  for (int y = cy + 45; y < cy + 56; ++y)
    for (int x = cx - 50; x < cx + 50; ++x) ASSERT_EQ(At(x, y), kFrame) << x << "," << y;
  // Exactly 100 pixels, with the black shadow one pixel right and below.
  for (int y = cy + 46; y < cy + 57; ++y) EXPECT_EQ(At(cx + 50, y), 0u) << y;
  for (int x = cx - 49; x <= cx + 50; ++x) EXPECT_EQ(At(x, cy + 56), 0u) << x;
  EXPECT_EQ(At(cx - 51, cy + 50), 0u);
  EXPECT_EQ(At(cx, cy + 44), 0u);
  // The frame is still there around it.
  EXPECT_EQ(At(cx - 55, cy + 50), kFrame);
  EXPECT_EQ(At(cx + 55, cy + 50), kFrame);
  EXPECT_EQ(At(cx, cy + 40), kFrame);
  EXPECT_EQ(At(cx, cy + 60), kFrame);
}

TEST_F(LoadingBoxTest, LowMemoryWarnsInRed) {
  struct {
    int memoryMb;
    uint8_t videoLow;
    bool warns;
  } cases[] = {{4000, 0, false}, {30, 0, false}, {29, 0, true}, {4000, 1, true}};
  for (auto c : cases) {
    plat::hooks::memoryMb = [&] { return c.memoryMb; };
    VideoMemoryLow = c.videoLow;
    Show(50);
    if (c.warns)
      EXPECT_GT(RedPixels(), 20) << c.memoryMb << " MB, video low " << int(c.videoLow);
    else
      EXPECT_EQ(RedPixels(), 0) << c.memoryMb << " MB";
  }
}

// Before the screen fonts exist the engine's plain text draws the message, afterwards
// font slot 3.
TEST_F(LoadingBoxTest, MessageIsCentredOverTheBox) {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", "Loading stars...");
  Show(10);
  ExpectMessageCentred();
  CreateScreenFont(3, 10, 1);
  LabelLineHeight = 14;
  Show(10);
  ExpectMessageCentred();
}

void LoadingBoxTest::ExpectMessageCentred() const {
  int left = width_, right = -1;
  for (int y = 0; y < cy + 40; ++y)
    for (int x = 0; x < width_; ++x)
      if (At(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, 0) << "the message is drawn above the box";
  EXPECT_NEAR((left + right) / 2.0, cx, 2);
}
