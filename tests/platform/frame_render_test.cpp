// The GL back end: a window with a back buffer that is cleared, presented and read back.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

TEST(FrameRenderTest, PresentedFrameIsReadBackAtTheBackBufferSize) {
  ASSERT_TRUE(plat::Init({plat::Renderer::GL, 320, 200, 32}));
  eng::SetSyncRate(0);
  eng::Sync();
  EXPECT_EQ(plat::PresentedFrames(), 1);
  int w = 0, h = 0;
  std::vector<uint32_t> pixels = plat::ReadLastFrame(w, h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  ASSERT_EQ(pixels.size(), size_t(320 * 200));
  EXPECT_EQ(pixels[0] & 0x00FFFFFF, 0u);  // camera 0 clears to black
  eng::SetDisplayMode(640, 480, 32);
  eng::Sync();
  plat::ReadLastFrame(w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  eng::SetWindowTitle("Orvex Solar System");
  EXPECT_STREQ(plat::WindowTitle(), "Orvex Solar System");
  plat::Shutdown();
}

TEST(FrameRenderTest, MaskWithoutTheScreenCameraPresentsNothing) {
  ASSERT_TRUE(plat::Init({plat::Renderer::GL, 64, 64, 32}));
  eng::SetSyncRate(0);
  eng::SetSyncMask(2);
  eng::Sync();
  EXPECT_EQ(plat::PresentedFrames(), 0);
  eng::SetSyncMask(1);
  eng::FastSync();
  EXPECT_EQ(plat::PresentedFrames(), 1);
  plat::Shutdown();
}
