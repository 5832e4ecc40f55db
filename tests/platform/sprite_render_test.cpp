// Sprites drawn offscreen and read back: placement, alpha, colour key, size, rotation,
// draw order, and the marker overlay the star field plots single pixels into.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/engine.h"
#include "support/render_frame.h"

using testing_support::Frame;
using testing_support::RenderFrame;

namespace {

class SpriteRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing_support::OpenRenderWindow(160, 120)); }
  void TearDown() override { plat::Shutdown(); }
  // An image of w x h pixels, each from f(x, y) as 0xAARRGGBB.
  template <class F>
  void MakeImage(int number, int w, int h, F f) {
    auto im = plat::CreateImage(number, w, h, 1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) im->pixels[size_t(y) * w + x] = f(x, y);
  }
  void WhiteRow(int y) {
    testing_support::ScreenVertex v[2] = {{0, float(y), 0, 1, 0xFFFFFFFF}, {160, float(y), 0, 1, 0xFFFFFFFF}};
    testing_support::DrawScreenLines(v, 1);
  }
};

}  // namespace

TEST_F(SpriteRenderTest, SpriteLandsAtItsPixelWithItsAlpha) {
  MakeImage(5, 4, 3, [](int, int) { return 0xFFFF0000u; });
  eng::Sprite(7, 50, 40, 5);
  Frame opaque = RenderFrame([] {});
  EXPECT_EQ(opaque.At(50, 40), 0xFF0000u);
  EXPECT_EQ(opaque.At(53, 42), 0xFF0000u);
  EXPECT_EQ(opaque.At(49, 40), 0u);
  EXPECT_EQ(opaque.At(50, 39), 0u);
  EXPECT_EQ(opaque.At(54, 42), 0u);
  EXPECT_EQ(opaque.At(53, 43), 0u);
  int l, t, r, b;
  ASSERT_TRUE(opaque.Ink(l, t, r, b));
  EXPECT_EQ(r - l + 1, 4);
  EXPECT_EQ(b - t + 1, 3);

  eng::SetSpriteAlpha(7, 96);
  Frame faint = RenderFrame([] {});
  EXPECT_NEAR(int(faint.At(51, 41) >> 16), 96, 1);

  eng::HideSprite(7);
  EXPECT_FALSE(RenderFrame([] {}).Ink(l, t, r, b));
  eng::ShowSprite(7);
  eng::DeleteSprite(7);
  EXPECT_EQ(eng::SpriteExists(7), 0);
  EXPECT_FALSE(RenderFrame([] {}).Ink(l, t, r, b));
}

// Transparency 1 keys out black texels and uses the image alpha; 0 draws every texel opaque.
TEST_F(SpriteRenderTest, ColourKeyAndOpaqueSprites) {
  MakeImage(5, 2, 1, [](int x, int) { return x == 0 ? 0xFF000000u : 0x0000FF00u; });  // black, clear green
  eng::Sprite(2, 10, 30, 5);
  eng::HideSprite(2);
  Frame keyed = RenderFrame([&] {
    WhiteRow(30);
    eng::PasteSprite(2, 10, 30);
  });
  EXPECT_EQ(keyed.At(10, 30), 0xFFFFFFu);  // black is see-through
  EXPECT_EQ(keyed.At(11, 30), 0xFFFFFFu);  // alpha 0 is see-through
  eng::SetSpriteOptions(2, 0, 0);
  Frame opaque = RenderFrame([&] {
    WhiteRow(30);
    eng::PasteSprite(2, 10, 30);
  });
  EXPECT_EQ(opaque.At(10, 30), 0u);
  EXPECT_EQ(opaque.At(11, 30), 0x00FF00u);
  // The paste did not move the sprite.
  EXPECT_EQ(eng::SpriteX(2), 10);
  EXPECT_EQ(eng::SpriteY(2), 30);
}

// The arrow bitmaps point right and are turned about their centre: 90 points down, 270 up.
TEST_F(SpriteRenderTest, SizeOffsetAndRotationAboutTheOffset) {
  // 4 x 4: a red column on the right (the arrow's tip), blue elsewhere.
  MakeImage(9, 4, 4, [](int x, int) { return x == 3 ? 0xFFFF0000u : 0xFF0000FFu; });
  eng::Sprite(3, 80, 60, 9);
  eng::OffsetSprite(3, 2, 2);
  struct Case {
    float angle;
    int redX, redY;  // a pixel of the red edge
    int blueX, blueY;
  } cases[] = {
      {0, 81, 59, 78, 59},
      {90, 79, 61, 79, 58},
      {180, 78, 60, 81, 60},
      {270, 80, 58, 80, 61},
  };
  for (const Case& c : cases) {
    eng::RotateSprite(3, c.angle);
    Frame f = RenderFrame([] {});
    EXPECT_EQ(f.At(c.redX, c.redY), 0xFF0000u) << c.angle;
    EXPECT_EQ(f.At(c.blueX, c.blueY), 0x0000FFu) << c.angle;
    int l, t, r, b;
    ASSERT_TRUE(f.Ink(l, t, r, b));
    EXPECT_EQ(l, 78) << c.angle;
    EXPECT_EQ(t, 58) << c.angle;
    EXPECT_EQ(r, 81) << c.angle;
    EXPECT_EQ(b, 61) << c.angle;
  }
  eng::RotateSprite(3, 0);
  eng::OffsetSprite(3, 0, 0);
  eng::SizeSprite(3, 8, 2);
  Frame stretched = RenderFrame([] {});
  int l, t, r, b;
  ASSERT_TRUE(stretched.Ink(l, t, r, b));
  EXPECT_EQ(l, 80);
  EXPECT_EQ(r, 87);
  EXPECT_EQ(t, 60);
  EXPECT_EQ(b, 61);
  EXPECT_EQ(stretched.At(87, 60), 0xFF0000u);
}

// With the draw-order flag camera 0 draws placed sprites at its background step, under the
// frame's immediate drawing; pasted sprites keep their place in call order.
TEST_F(SpriteRenderTest, BackgroundSpritesLieUnderLinesAndPastesKeepCallOrder) {
  MakeImage(5, 20, 5, [](int, int) { return 0xFFFF0000u; });
  eng::Sprite(1, 10, 50, 5);
  eng::SetSpriteOptions(1, 0, 0);
  Frame overScene = RenderFrame([&] { WhiteRow(52); });
  EXPECT_EQ(overScene.At(15, 52), 0xFFFFFFu);  // the line is drawn after the sprites
  eng::SetSpriteDrawOrderFlag();
  EXPECT_TRUE(plat::Camera(0)->spritesAtBackground);
  Frame background = RenderFrame([&] { WhiteRow(52); });
  EXPECT_EQ(background.At(15, 52), 0xFFFFFFu);
  EXPECT_EQ(background.At(15, 51), 0xFF0000u);
  eng::HideSprite(1);
  Frame pasted = RenderFrame([&] {
    WhiteRow(52);
    eng::PasteSprite(1, 10, 50);
    WhiteRow(53);
  });
  EXPECT_EQ(pasted.At(15, 52), 0xFF0000u);  // pasted over the first line
  EXPECT_EQ(pasted.At(15, 53), 0xFFFFFFu);  // and under the second
  // A paste lasts one frame.
  Frame next = RenderFrame([] {});
  EXPECT_EQ(next.At(15, 52), 0u);
}

// The display set-up grabs the cleared screen into image 1, shows it as opaque sprite 1 at
// the background step and writes single pixels into its surface at pitch * y + 4 * x.
TEST_F(SpriteRenderTest, PixelPlottedIntoTheMarkerOverlayAppearsAtExactlyThatPixel) {
  eng::Sync();
  eng::GetImage(1, 0, 0, eng::ScreenWidth(), eng::ScreenHeight(), 1);
  eng::SetSpriteDrawOrderFlag();
  eng::Sprite(1, 0, 0, 1);
  eng::SetSpriteOptions(1, 0, 0);
  eng::ImageSurfaceView surface = eng::ImageSurface(1);
  ASSERT_NE(surface.bytes, nullptr);
  ASSERT_EQ(surface.pitch, 160 * 4);
  struct Plot {
    int x, y;
    uint32_t colour;
  } plots[] = {{37, 21, eng::Rgb(255, 200, 100)}, {0, 0, eng::Rgb(10, 20, 30)}, {159, 119, eng::Rgb(0, 0, 255)}};
  for (const Plot& p : plots) std::memcpy(surface.bytes + surface.pitch * p.y + 4 * p.x, &p.colour, 4);
  Frame f = RenderFrame([] {});
  for (const Plot& p : plots) EXPECT_EQ(f.At(p.x, p.y), p.colour & 0xFFFFFF) << p.x << ", " << p.y;
  int lit = 0;
  for (uint32_t px : f.pixels) lit += (px & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 3);
  // The next frame clears the plotted pixels (writes 0) and plots one elsewhere.
  uint32_t zero = 0, white = eng::Rgb(255, 255, 255);
  for (const Plot& p : plots) std::memcpy(surface.bytes + surface.pitch * p.y + 4 * p.x, &zero, 4);
  std::memcpy(surface.bytes + surface.pitch * 90 + 4 * 120, &white, 4);
  Frame g = RenderFrame([] {});
  EXPECT_EQ(g.At(37, 21), 0u);
  EXPECT_EQ(g.At(120, 90), 0xFFFFFFu);
  lit = 0;
  for (uint32_t px : g.pixels) lit += (px & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 1);
}

TEST_F(SpriteRenderTest, MemblockFromAnImageWrittenBackChangesTheImage) {
  MakeImage(40, 8, 8, [](int, int) { return 0xFF0000FFu; });
  eng::Sprite(4, 20, 20, 40);
  Frame before = RenderFrame([] {});
  EXPECT_EQ(before.At(23, 25), 0x0000FFu);
  ASSERT_TRUE(eng::MakeMemblockFromImage(12, 40));
  EXPECT_EQ(eng::MemblockDword(12, 0), 8u);
  EXPECT_EQ(eng::MemblockDword(12, 4), 8u);
  EXPECT_EQ(eng::MemblockDword(12, 8), 32u);
  // Pixel (3, 5) as B, G, R, A bytes.
  int at = int(plat::kImageMemblockHeader) + (5 * 8 + 3) * 4;
  EXPECT_EQ(eng::MemblockDword(12, at), 0xFF0000FFu);
  eng::WriteMemblockByte(12, at + 0, 0x00);
  eng::WriteMemblockByte(12, at + 1, 0xFF);
  ASSERT_TRUE(eng::MakeImageFromMemblock(40, 12));
  EXPECT_EQ(eng::ImagePixel(40, 3, 5), 0xFF00FF00u);
  Frame after = RenderFrame([] {});
  EXPECT_EQ(after.At(23, 25), 0x00FF00u);
  EXPECT_EQ(after.At(24, 25), 0x0000FFu);
}
