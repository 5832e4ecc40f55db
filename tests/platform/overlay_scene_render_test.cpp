// The 2D steps inside the 3D frame: background sprites behind the objects, depth-tested
// lines and particles against camera 0's objects, and sprites in an image camera's picture.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/render_frame.h"

using testing_support::Frame;
using testing_support::RenderFrame;

namespace {

struct WorldVertex {
  float x, y, z;
  uint32_t colour;
};

// An unlit quad of one colour facing the camera, which looks along +z from the origin.
void FlatQuad(int n, float z, float size, uint32_t colour) {
  eng::MakeObjectPlain(n, size, size);
  eng::PositionObject(n, 0, 0, z);
  eng::SetObjectLight(n, 0);
  eng::ColorObject(n, colour);
}

template <class F>
void SolidImage(int number, int w, int h, F f) {
  auto im = plat::CreateImage(number, w, h, 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) im->pixels[size_t(y) * w + x] = f(x, y);
}

int Count(const Frame& f, uint32_t colour) {
  int n = 0;
  for (uint32_t p : f.pixels) n += (p & 0xFFFFFF) == colour;
  return n;
}

}  // namespace

TEST(OverlaySceneRenderTest, LinesAndParticlesAreHiddenBehindObjectsAndDrawnInFront) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(160, 120));
  eng::SetCameraRange(0, 1, 1.0e6f);
  FlatQuad(10, 100, 60, eng::Rgb(0, 0, 255));  // covers the middle of the view
  WorldVertex behind[2] = {{-10, 0, 400, 0xFFFF0000}, {10, 0, 400, 0xFFFF0000}};
  WorldVertex before[2] = {{-5, 5, 50, 0xFF00FF00}, {5, 5, 50, 0xFF00FF00}};
  auto drawLines = [&] {
    d3d::Device* d = eng::GetDirect3DDevice();
    testing_support::UseCamera0Transforms();
    d->SetRenderState(d3d::D3DRS_ZENABLE, 1);
    d->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE);
    d->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, behind, sizeof(WorldVertex));
    d->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, before, sizeof(WorldVertex));
  };
  Frame f = RenderFrame(drawLines);
  EXPECT_EQ(Count(f, 0xFF0000), 0);
  EXPECT_GT(Count(f, 0x00FF00), 0);
  EXPECT_EQ(f.At(80, 60), 0x0000FFu);
  // Without the object the far line shows.
  eng::HideObject(10);
  EXPECT_GT(Count(RenderFrame(drawLines), 0xFF0000), 0);
  eng::ShowObject(10);

  // A white emitter behind the quad is hidden; in front of it, it shows.
  SolidImage(20007, 2, 2, [](int, int) { return 0xFFFFFFFFu; });
  eng::MakeParticles(2, 20007, 1, 0);
  eng::SetParticleLife(2, 100);
  eng::SetParticleSize(2, 40);
  eng::PositionParticles(2, 0, 0, 300);
  Frame hidden = RenderFrame([] {});
  EXPECT_EQ(Count(hidden, 0xFFFFFF), 0);
  eng::DeleteParticles(2);
  eng::MakeParticles(2, 20007, 1, 0);
  eng::SetParticleLife(2, 100);
  eng::SetParticleSize(2, 4);
  eng::PositionParticles(2, 0, 0, 50);
  Frame shown = RenderFrame([] {});
  EXPECT_GT(Count(shown, 0xFFFFFF), 0);
  plat::Shutdown();
}

// The star background: sprite 1 at camera 0's background step lies behind the objects;
// without the flag the sprites are drawn over them.
TEST(OverlaySceneRenderTest, BackgroundSpritesLieBehindTheObjects) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(160, 120));
  FlatQuad(10, 10, 4, eng::Rgb(0, 255, 0));
  SolidImage(1, 160, 120, [](int, int) { return 0xFFFF0000u; });
  eng::Sprite(1, 0, 0, 1);
  eng::SetSpriteOptions(1, 0, 0);
  Frame over = RenderFrame([] {});
  EXPECT_EQ(over.At(80, 60), 0xFF0000u);
  eng::SetSpriteDrawOrderFlag();
  Frame under = RenderFrame([] {});
  EXPECT_EQ(under.At(80, 60), 0x00FF00u);
  EXPECT_EQ(under.At(2, 2), 0xFF0000u);
  plat::Shutdown();
}

// A camera drawing into an image shows the sprites at its background step when the flag
// was set while it was current (the bloom and heat-haze cameras).
TEST(OverlaySceneRenderTest, ImageCameraDrawsSpritesOnlyWithItsOwnFlag) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(64, 64));
  eng::MakeCamera(1);
  eng::SetCameraToImage(1, 500, 64, 64);
  eng::ColorBackdropCam(1, eng::Rgb(0, 0, 255));
  eng::SetCurrentCamera(1);
  eng::SetSpriteDrawOrderFlag();
  eng::SetCurrentCamera(0);
  eng::SetSpriteDrawOrderFlag();
  SolidImage(7, 16, 16, [](int, int) { return 0xFFFF0000u; });
  eng::Sprite(3, 0, 0, 7);
  eng::SetSpriteOptions(3, 0, 0);
  // Camera 0 sees only a quad filling its view, textured with camera 1's picture.
  eng::SetCameraFov(0, 90);
  FlatQuad(11, 2, 4, eng::Rgb(255, 255, 255));
  eng::TextureObject(11, 500);
  eng::SetSyncMask(3);
  Frame with = RenderFrame([] {});
  EXPECT_EQ(with.At(4, 4), 0xFF0000u);
  EXPECT_EQ(with.At(40, 40), 0x0000FFu);
  plat::Camera(1)->spritesAtBackground = false;
  Frame without = RenderFrame([] {});
  EXPECT_EQ(without.At(4, 4), 0x0000FFu);
  plat::Shutdown();
}
