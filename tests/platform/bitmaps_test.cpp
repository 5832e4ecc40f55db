// The frame as a picture: grabs into images, bitmap files and pixel reads.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/engine.h"
#include "support/render_frame.h"
#include "support/temp_workdir.h"

namespace {

// A frame with one red pixel row at y = 10 from x = 5 to 14 and a blue one at y = 20.
void DrawMarks() {
  testing_support::ScreenVertex v[4] = {{5, 10, 0, 1, 0xFFFF0000}, {15, 10, 0, 1, 0xFFFF0000},
                                        {0, 20, 0, 1, 0xFF0000FF}, {64, 20, 0, 1, 0xFF0000FF}};
  testing_support::DrawScreenLines(v, 2);
}

uint32_t U32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}

}  // namespace

TEST(BitmapsTest, GetImageGrabsTheLastPresentedFrame) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(64, 48));
  testing_support::RenderFrame(DrawMarks);
  eng::GetImage(65535, 4, 8, 20, 24, 1);
  ASSERT_EQ(eng::ImageExists(65535), 1);
  EXPECT_EQ(eng::ImageWidth(65535), 16);
  EXPECT_EQ(eng::ImageHeight(65535), 16);
  EXPECT_EQ(eng::ImagePixel(65535, 1, 2), 0xFFFF0000u);   // frame (5, 10)
  EXPECT_EQ(eng::ImagePixel(65535, 0, 2), 0xFF000000u);   // frame (4, 10): opaque black
  EXPECT_EQ(eng::ImagePixel(65535, 15, 12), 0xFF0000FFu); // frame (19, 20)
  // A rectangle reaching past the frame is cut at its edge; an empty one makes nothing.
  eng::GetImage(2, 50, 40, 100, 100, 1);
  EXPECT_EQ(eng::ImageWidth(2), 14);
  EXPECT_EQ(eng::ImageHeight(2), 8);
  eng::GetImage(3, 10, 10, 10, 20, 1);
  EXPECT_EQ(eng::ImageExists(3), 0);
  plat::Shutdown();
}

TEST(BitmapsTest, PointColourReadsTheLastFrameWithClampedCoordinates) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(64, 48));
  testing_support::RenderFrame(DrawMarks);
  struct Case {
    int x, y;
    uint32_t colour;
  } cases[] = {
      {5, 10, 0xFFFF0000u}, {14, 10, 0xFFFF0000u}, {15, 10, 0xFF000000u},
      {-30, 20, 0xFF0000FFu},  // clamped to x = 0
      {500, 20, 0xFF0000FFu},  // clamped to x = 63
      {30, -5, 0xFF000000u},
  };
  // The first reads of a frame take their pixel alone, later ones the whole frame: the same
  // colours either way.
  for (int round = 0; round < 4; ++round)
    for (const Case& c : cases) EXPECT_EQ(eng::PointColour(c.x, c.y), c.colour) << c.x << ", " << c.y << " round " << round;
  EXPECT_EQ(eng::RgbRed(eng::PointColour(5, 10)), 255);
  // A new frame reads alone again.
  testing_support::RenderFrame(DrawMarks);
  for (const Case& c : cases) EXPECT_EQ(eng::PointColour(c.x, c.y), c.colour) << c.x << ", " << c.y;
  plat::Shutdown();
  plat::Init({plat::Renderer::Null});
  EXPECT_EQ(eng::PointColour(5, 10), 0u);
}

TEST(BitmapsTest, SaveImageWritesA24BitBitmapAndReportsFailure) {
  testing_support::TempWorkdir dir;
  plat::Init({plat::Renderer::Null});
  auto im = plat::CreateImage(7, 3, 2, 1);
  im->pixels = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF010203u};
  dir.Write("Screenshots/.keep", "");
  ASSERT_TRUE(eng::SaveImage("Screenshots\\Mars_2024-3-12_8-5-9.bmp", 7));
  std::string bmp = dir.Read("Screenshots/Mars_2024-3-12_8-5-9.bmp");
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(U32(bmp, 18), 3u);                 // width
  EXPECT_EQ(U32(bmp, 22), 2u);                 // height (bottom-up rows)
  EXPECT_EQ(uint8_t(bmp[28]), 24);             // bits per pixel
  size_t data = U32(bmp, 10);
  // The bottom row comes first: pixel (0, 1) = 0xA0B0C0 as B, G, R.
  EXPECT_EQ(uint8_t(bmp[data]), 0xC0);
  EXPECT_EQ(uint8_t(bmp[data + 1]), 0xB0);
  EXPECT_EQ(uint8_t(bmp[data + 2]), 0xA0);

  EXPECT_FALSE(eng::SaveImage("Missing folder/shot.bmp", 7));  // folders must exist
  EXPECT_FALSE(eng::SaveImage("Screenshots/none.bmp", 8));     // no such image
  EXPECT_FALSE(dir.Exists("Screenshots/none.bmp"));
}

// Without a frame (the Null renderer) the grab is the picture of a cleared screen.
TEST(BitmapsTest, GetImageWithoutAFrameIsBlackAndBackBufferLockGivesPitch) {
  plat::Init({plat::Renderer::Null, 320, 200, 32});
  eng::GetImage(1, 0, 0, eng::ScreenWidth(), eng::ScreenHeight(), 1);
  EXPECT_EQ(eng::ImageWidth(1), 320);
  EXPECT_EQ(eng::ImagePixel(1, 100, 100), 0xFF000000u);
  eng::BackBufferLock lock = eng::LockBackBuffer();
  EXPECT_EQ(lock.pitch, 320 * 4);
  EXPECT_EQ(lock.depth, 32);
  eng::UnlockBackBuffer();
}
