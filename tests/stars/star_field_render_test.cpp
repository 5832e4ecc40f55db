// The star field drawn offscreen and read back: star points at their projected pixels, the
// plus-shaped flare of a bright star, the screen edges, and colour channels that are 0.
#include <gtest/gtest.h>

#include "core/core.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/render_frame.h"

using testing_support::Frame;
using testing_support::PlaceStar;
using testing_support::ProjectedPixel;
using testing_support::RenderFrame;

namespace {

constexpr int kWidth = 160, kHeight = 120;

class StarFieldRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenSkyWindow(kWidth, kHeight));
  }
  void TearDown() override { plat::Shutdown(); }

  Frame DrawSky() {
    return RenderFrame([] { UpdateStarField(); });
  }
};

struct Pixel {
  int dx, dy;
  uint32_t colour;
};

void ExpectPixels(const Frame& f, int x, int y, const std::vector<Pixel>& expected, const char* what) {
  // Every pixel of the 7 x 7 box around the star is either expected or black.
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      uint32_t want = 0;
      for (const Pixel& p : expected)
        if (p.dx == dx && p.dy == dy) want = p.colour & 0xFFFFFF;
      EXPECT_EQ(f.At(x + dx, y + dy), want) << what << " at offset " << dx << ", " << dy;
    }
}

}  // namespace

TEST_F(StarFieldRenderTest, StarsArePlottedAtTheirProjectedPixelsWithTheOverflowFlare) {
  PlaceStar(10, 40.5, 30.5, 0.5, 200, 100, 50);   // a faint point: one pixel
  PlaceStar(11, 100.5, 60.5, 2.0, 200, 100, 50);  // red overflows: the plus-shaped flare
  int fx, fy, bx, by;
  ProjectedPixel(10, fx, fy);
  ProjectedPixel(11, bx, by);
  ASSERT_EQ(fx, 40);
  ASSERT_EQ(fy, 30);
  ASSERT_EQ(bx, 100);
  ASSERT_EQ(by, 60);

  Frame f = DrawSky();
  // 0.5 x (200, 100, 50).
  ExpectPixels(f, fx, fy, {{0, 0, eng::Rgb(100, 50, 25)}}, "faint star");
  // 2 x (200, 100, 50) = (400, 200, 100): red clamps at 255 and overflows by 145.
  const uint32_t ring1 = eng::Rgb(145, 0, 0), diagonal = eng::Rgb(36, 0, 0), ring2 = eng::Rgb(72, 0, 0);
  ExpectPixels(f, bx, by,
               {{0, 0, eng::Rgb(255, 200, 100)},
                {-1, 0, ring1}, {1, 0, ring1}, {0, -1, ring1}, {0, 1, ring1},
                {-1, -1, diagonal}, {1, 1, diagonal}, {1, -1, diagonal}, {-1, 1, diagonal},
                {-2, 0, ring2}, {2, 0, ring2}, {0, -2, ring2}, {0, 2, ring2}},
               "bright star");
  EXPECT_EQ(MarkerPixels.count, 14);
  int lit = 0;
  for (uint32_t px : f.pixels) lit += (px & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 14);
}

TEST_F(StarFieldRenderTest, AZeroColourChannelStaysZeroHoweverBright) {
  PlaceStar(20, 60.5, 90.5, 3.0, 255, 0, 255);
  int x, y;
  ProjectedPixel(20, x, y);
  Frame f = DrawSky();
  // 3 x 255 overflows red and blue by 510, capped at their colour 255; green has nothing.
  const uint32_t ring1 = eng::Rgb(255, 0, 255), diagonal = eng::Rgb(63, 0, 63), ring2 = eng::Rgb(127, 0, 127);
  ExpectPixels(f, x, y,
               {{0, 0, eng::Rgb(255, 0, 255)},
                {-1, 0, ring1}, {1, 0, ring1}, {0, -1, ring1}, {0, 1, ring1},
                {-1, -1, diagonal}, {1, 1, diagonal}, {1, -1, diagonal}, {-1, 1, diagonal},
                {-2, 0, ring2}, {2, 0, ring2}, {0, -2, ring2}, {0, 2, ring2}},
               "magenta star");
  for (uint32_t px : f.pixels) EXPECT_EQ((px >> 8) & 0xFF, 0u);
}

TEST_F(StarFieldRenderTest, NothingIsPlottedOnTheLeftOrTopEdge) {
  // Bright stars whose points truncate to column 0 or row 0, from inside and just outside.
  PlaceStar(30, 0.5, 50.5, 3.0, 255, 255, 255);
  PlaceStar(31, 80.5, 0.5, 3.0, 255, 255, 255);
  PlaceStar(32, -0.5, 70.5, 3.0, 255, 255, 255);
  PlaceStar(33, 0.5, 0.5, 3.0, 255, 255, 255);
  PlaceStar(34, 1.5, 1.5, 0.5, 255, 255, 255);  // the first pixel that is inside
  Frame f = DrawSky();
  for (int x = 0; x < kWidth; ++x) EXPECT_EQ(f.At(x, 0), 0u) << "row 0 at " << x;
  for (int y = 0; y < kHeight; ++y) EXPECT_EQ(f.At(0, y), 0u) << "column 0 at " << y;
  for (int k = 0; k < MarkerPixels.count; ++k) {
    EXPECT_GT(MarkerPixels.x[k], 0);
    EXPECT_GT(MarkerPixels.y[k], 0);
  }
  // Star 34 is a point; too near the edge for its flare, though bright enough for none.
  EXPECT_EQ(f.At(1, 1), 0x7F7F7Fu);
  EXPECT_EQ(MarkerPixels.count, 1);
}

TEST_F(StarFieldRenderTest, TheNextFrameClearsTheLastFramesPoints) {
  PlaceStar(40, 50.5, 50.5, 2.0, 255, 255, 255);
  Frame first = DrawSky();
  EXPECT_NE(first.At(50, 50), 0u);
  ClearPlottedPixels();
  PlaceStar(40, 120.5, 30.5, 0.5, 255, 255, 255);
  Frame second = DrawSky();
  EXPECT_EQ(second.At(50, 50), 0u);
  EXPECT_EQ(second.At(52, 50), 0u);
  EXPECT_EQ(second.At(120, 30), 0x7F7F7Fu);
  int lit = 0;
  for (uint32_t px : second.pixels) lit += (px & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 1);
}
