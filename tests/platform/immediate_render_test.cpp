// Immediate Direct3D drawing replayed at Sync: lines and points in screen pixels and in the
// world, with the viewport, blending and point sizes the callers use.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/immediate.h"
#include "support/render_frame.h"

using testing_support::Frame;
using testing_support::RenderFrame;

namespace {

using testing_support::ScreenVertex;
struct WorldVertex {
  float x, y, z;
  uint32_t colour;
};
struct PointVertex {
  float x, y, z, size;
  uint32_t colour;
};

class ImmediateRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(200, 150));
    device_ = eng::GetDirect3DDevice();
    device_->SetRenderState(d3d::D3DRS_LIGHTING, 0);
  }
  void TearDown() override { plat::Shutdown(); }
  void UseCamera0() {
    testing_support::UseCamera0Transforms();
    d3d::D3DVIEWPORT9 vp{0, 0, 200, 150, 0, 1};
    device_->SetViewport(&vp);
  }
  plat::Vec3 Projected(float x, float y, float z) {
    plat::CameraState& cam = *plat::Camera(0);
    return plat::Project({x, y, z}, plat::CameraViewport(cam), plat::CameraProjectionMatrix(cam),
                         plat::CameraViewMatrix(cam), plat::Mat4{});
  }
  d3d::Device* device_ = nullptr;
};

}  // namespace

TEST_F(ImmediateRenderTest, ScreenLineCoversTheRowFromTheFirstPixelToTheLast) {
  ScreenVertex v[2] = {{10, 20, 0, 1, 0xFF00FF00}, {30, 20, 0, 1, 0xFF00FF00}};
  Frame f = RenderFrame([&] {
    device_->SetRenderState(d3d::D3DRS_ZENABLE, 0);
    device_->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, v, sizeof(ScreenVertex));
  });
  for (int x = 10; x < 30; ++x) EXPECT_EQ(f.At(x, 20), 0x00FF00u) << x;
  EXPECT_EQ(f.At(30, 20), 0u);  // the last pixel is left out, as Direct3D does
  EXPECT_EQ(f.At(20, 19), 0u);
  EXPECT_EQ(f.At(20, 21), 0u);
}

// Direct3D lights the first pixel of a screen line and leaves out the last, whichever way
// the line runs; the GL rasterizer must not lose the first pixel of lines running down or
// left from a pixel centre.
TEST_F(ImmediateRenderTest, ScreenLinesInEveryDirectionKeepTheirFirstPixelAndDropTheLast) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  } cases[] = {
      {"down", 100, 50, 100, 60},  {"up", 100, 60, 100, 50},   {"right", 90, 70, 110, 70},
      {"left", 110, 70, 90, 70},   {"down right", 40, 40, 50, 50}, {"down left", 50, 40, 40, 50},
      {"up right", 40, 50, 50, 40}, {"up left", 50, 50, 40, 40}, {"steep down", 20, 20, 23, 35},
  };
  for (const Case& c : cases) {
    ScreenVertex v[2] = {{float(c.x1), float(c.y1), 0, 1, 0xFFFFFFFF}, {float(c.x2), float(c.y2), 0, 1, 0xFFFFFFFF}};
    Frame f = RenderFrame([&] { testing_support::DrawScreenLines(v, 1); });
    int length = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    int lit = 0;
    for (uint32_t px : f.pixels) lit += (px & 0xFFFFFF) != 0;
    EXPECT_EQ(f.At(c.x1, c.y1), 0xFFFFFFu) << c.name << ": first pixel";
    EXPECT_EQ(f.At(c.x2, c.y2), 0u) << c.name << ": last pixel";
    EXPECT_EQ(lit, length) << c.name;
  }
}

// The line batches draw world segments with camera 0's matrices: the line runs between the
// two points as ProjectVector3 maps them.
TEST_F(ImmediateRenderTest, WorldLineRunsBetweenTheProjectedPoints) {
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::SetCameraRange(0, 1, 1.0e9f);
  WorldVertex v[2] = {{-30, 10, 100, 0xFFFFFFFF}, {40, -20, 100, 0xFFFFFFFF}};
  plat::Vec3 a = Projected(v[0].x, v[0].y, v[0].z), b = Projected(v[1].x, v[1].y, v[1].z);
  Frame f = RenderFrame([&] {
    UseCamera0();
    device_->SetRenderState(d3d::D3DRS_ZENABLE, 1);
    device_->SetRenderState(d3d::D3DRS_ANTIALIASEDLINEENABLE, 1);
    device_->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE);
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, v, sizeof(WorldVertex));
  });
  // Every sample along the projected segment has a lit pixel within one pixel of it.
  for (int i = 1; i < 10; ++i) {
    float t = i / 10.0f;
    int x = int(std::lround(a.x + (b.x - a.x) * t)), y = int(std::lround(a.y + (b.y - a.y) * t));
    bool lit = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) lit = lit || f.At(x + dx, y + dy) != 0;
    EXPECT_TRUE(lit) << "sample " << i << " at " << x << ", " << y;
  }
  int l, t, r, btm;
  ASSERT_TRUE(f.Ink(l, t, r, btm));
  EXPECT_NEAR(l, std::min(a.x, b.x), 1.5);
  EXPECT_NEAR(r, std::max(a.x, b.x), 1.5);
  EXPECT_NEAR(t, std::min(a.y, b.y), 1.5);
  EXPECT_NEAR(btm, std::max(a.y, b.y), 1.5);
}

// Lines behind the camera or beyond its far range are clipped away by the reversed depth.
TEST_F(ImmediateRenderTest, WorldLinesOutsideTheDepthRangeAreClipped) {
  eng::SetCameraRange(0, 1, 1000);
  WorldVertex beyond[2] = {{-10, 0, 2000, 0xFFFFFFFF}, {10, 0, 2000, 0xFFFFFFFF}};
  WorldVertex behind[2] = {{-10, 0, -50, 0xFFFFFFFF}, {10, 0, -50, 0xFFFFFFFF}};
  WorldVertex inside[2] = {{-10, 0, 500, 0xFFFFFFFF}, {10, 0, 500, 0xFFFFFFFF}};
  auto draw = [&](WorldVertex* v) {
    return RenderFrame([&] {
      UseCamera0();
      device_->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE);
      device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, v, sizeof(WorldVertex));
    });
  };
  int l, t, r, b;
  EXPECT_FALSE(draw(beyond).Ink(l, t, r, b));
  EXPECT_FALSE(draw(behind).Ink(l, t, r, b));
  EXPECT_TRUE(draw(inside).Ink(l, t, r, b));
}

TEST_F(ImmediateRenderTest, PointsTakeTheirSizeInPixels) {
  eng::SetCameraRange(0, 1, 1000);
  PointVertex p[2] = {{0, 0, 100, 3, 0xFFFF0000}, {20, 0, 100, 1, 0xFF0000FF}};
  plat::Vec3 a = Projected(0, 0, 100), b = Projected(20, 0, 100);
  Frame f = RenderFrame([&] {
    UseCamera0();
    device_->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_PSIZE | d3d::D3DFVF_DIFFUSE);
    device_->DrawPrimitiveUP(d3d::D3DPT_POINTLIST, 2, p, sizeof(PointVertex));
  });
  int redCount = 0, blueCount = 0;
  for (uint32_t px : f.pixels) {
    redCount += (px & 0xFFFFFF) == 0xFF0000;
    blueCount += (px & 0xFFFFFF) == 0x0000FF;
  }
  EXPECT_EQ(redCount, 9);
  EXPECT_EQ(blueCount, 1);
  // Whole coordinates are pixel centres, as in Direct3D.
  EXPECT_EQ(f.At(int(std::lround(a.x)), int(std::lround(a.y))), 0xFF0000u);
  EXPECT_EQ(f.At(int(std::lround(b.x)), int(std::lround(b.y))), 0x0000FFu);
}

TEST_F(ImmediateRenderTest, AlphaBlendingMixesWithTheFrame) {
  ScreenVertex white[2] = {{0, 50, 0, 1, 0xFFFFFFFF}, {200, 50, 0, 1, 0xFFFFFFFF}};
  ScreenVertex halfRed[2] = {{0, 50, 0, 1, 0x80FF0000}, {200, 50, 0, 1, 0x80FF0000}};
  Frame f = RenderFrame([&] {
    device_->SetRenderState(d3d::D3DRS_ZENABLE, 0);
    device_->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, white, sizeof(ScreenVertex));
    device_->SetRenderState(d3d::D3DRS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(d3d::D3DRS_SRCBLEND, d3d::D3DBLEND_SRCALPHA);
    device_->SetRenderState(d3d::D3DRS_DESTBLEND, d3d::D3DBLEND_INVSRCALPHA);
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, halfRed, sizeof(ScreenVertex));
  });
  uint32_t p = f.At(100, 50);
  EXPECT_EQ(p >> 16, 0xFFu);
  EXPECT_NEAR(int((p >> 8) & 0xFF), 127, 1);
  EXPECT_NEAR(int(p & 0xFF), 127, 1);
}

// The drawing viewport starts at y = 19 while the menu bar is attached: screen lines are
// clipped to it, and world lines are mapped into it.
TEST_F(ImmediateRenderTest, ViewportClipsScreenLinesAndPlacesWorldLines) {
  ScreenVertex top[2] = {{0, 10, 0, 1, 0xFFFFFFFF}, {200, 10, 0, 1, 0xFFFFFFFF}};
  ScreenVertex inside[2] = {{0, 30, 0, 1, 0xFFFFFFFF}, {200, 30, 0, 1, 0xFFFFFFFF}};
  Frame f = RenderFrame([&] {
    d3d::D3DVIEWPORT9 vp{0, 19, 200, 130, 0, 1};
    device_->SetViewport(&vp);
    device_->SetRenderState(d3d::D3DRS_ZENABLE, 0);
    device_->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, top, sizeof(ScreenVertex));
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, inside, sizeof(ScreenVertex));
  });
  EXPECT_EQ(f.At(100, 10), 0u);
  EXPECT_EQ(f.At(100, 30), 0xFFFFFFu);

  // A world point on the view axis lands on the viewport's centre row.
  PointVertex centre[1] = {{0, 0, 100, 1, 0xFFFFFFFF}};
  eng::SetCameraRange(0, 1, 1000);
  Frame g = RenderFrame([&] {
    testing_support::UseCamera0Transforms();
    device_->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_PSIZE | d3d::D3DFVF_DIFFUSE);
    device_->DrawPrimitiveUP(d3d::D3DPT_POINTLIST, 1, centre, sizeof(PointVertex));
  });
  int l, t, r, b;
  ASSERT_TRUE(g.Ink(l, t, r, b));
  EXPECT_EQ(l, 100);
  EXPECT_EQ(t, 19 + 130 / 2);
}

TEST_F(ImmediateRenderTest, MalformedDrawsAreRefused) {
  ScreenVertex v[2] = {};
  device_->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
  EXPECT_EQ(device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, nullptr, sizeof(ScreenVertex)), d3d::D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, v, 8), d3d::D3DERR_INVALIDCALL);  // stride too short
  EXPECT_EQ(device_->DrawPrimitiveUP(99, 1, v, sizeof(ScreenVertex)), d3d::D3DERR_INVALIDCALL);
  device_->SetFVF(d3d::D3DFVF_DIFFUSE);  // no position
  EXPECT_EQ(device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, v, sizeof(ScreenVertex)), d3d::D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 0, v, sizeof(ScreenVertex)), d3d::D3D_OK);
  EXPECT_TRUE(plat::immediate::Draws().empty());
  // The device is one object, and its viewport defaults to the whole back buffer.
  EXPECT_EQ(eng::GetDirect3DDevice(), device_);
  d3d::D3DVIEWPORT9 vp;
  device_->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 200u);
  EXPECT_EQ(vp.Height, 150u);
}

// Depth-tested world lines compare with what is already in the depth buffer in the reversed
// range: hidden behind a nearer surface, drawn in front of it.
TEST_F(ImmediateRenderTest, DepthTestedLinesHideBehindNearerSurfaces) {
  eng::SetCameraRange(0, 1, 1.0e7f);
  // A wall of +-100 at 1000 covers about 24 pixels; the far line (+-200 at 5000) about 10.
  WorldVertex wall[6] = {{-100, -100, 1000, 0xFF202020}, {100, -100, 1000, 0xFF202020},
                         {100, 100, 1000, 0xFF202020},   {-100, -100, 1000, 0xFF202020},
                         {100, 100, 1000, 0xFF202020},   {-100, 100, 1000, 0xFF202020}};
  WorldVertex behind[2] = {{-200, 0, 5000, 0xFFFF0000}, {200, 0, 5000, 0xFFFF0000}};
  WorldVertex before[2] = {{-20, 10, 500, 0xFF00FF00}, {20, 10, 500, 0xFF00FF00}};
  Frame f = RenderFrame([&] {
    UseCamera0();
    device_->SetRenderState(d3d::D3DRS_ZENABLE, 1);
    device_->SetRenderState(d3d::D3DRS_ZWRITEENABLE, 1);
    device_->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE);
    device_->DrawPrimitiveUP(d3d::D3DPT_TRIANGLELIST, 2, wall, sizeof(WorldVertex));
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, behind, sizeof(WorldVertex));
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, before, sizeof(WorldVertex));
  });
  int red = 0, green = 0;
  for (uint32_t p : f.pixels) {
    red += (p & 0xFFFFFF) == 0xFF0000;
    green += (p & 0xFFFFFF) == 0x00FF00;
  }
  EXPECT_EQ(red, 0);
  EXPECT_GT(green, 0);
  // Without the depth test the far line is drawn over the wall.
  Frame g = RenderFrame([&] {
    UseCamera0();
    device_->SetRenderState(d3d::D3DRS_ZENABLE, 1);
    device_->DrawPrimitiveUP(d3d::D3DPT_TRIANGLELIST, 2, wall, sizeof(WorldVertex));
    device_->SetRenderState(d3d::D3DRS_ZENABLE, 0);
    device_->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, behind, sizeof(WorldVertex));
  });
  red = 0;
  for (uint32_t p : g.pixels) red += (p & 0xFFFFFF) == 0xFF0000;
  EXPECT_GT(red, 0);
}

// Each shading's own program draws, to the bit, what the general program (the shading a
// uniform, every branch in one shader) draws: lines, a blended texture, an opaque one, a keyed
// one with black texels left out, and text's coverage, over one another.
TEST(ImmediateShadingTest, EachShadingsOwnProgramDrawsWhatTheGeneralProgramDraws) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(96, 64));
  std::shared_ptr<plat::ImageData> image = plat::CreateImage(7, 16, 16);
  for (size_t i = 0; i < image->pixels.size(); ++i)
    image->pixels[i] = i % 5 == 0 ? 0x80000000u : uint32_t(i * 2654435761u) | (i % 3 == 0 ? 0x40000000u : 0xFF000000u);
  image->MarkAllDirty();
  auto quad = [&](plat::immediate::Shading shading, float x, float y, uint32_t colour, bool blend) {
    plat::immediate::Draw d;
    d.primitive = plat::immediate::Primitive::Triangles;
    d.shading = shading;
    d.image = image;
    d.state.blend = blend;
    d.state.sourceBlend = GL_SRC_ALPHA;
    d.state.destBlend = GL_ONE_MINUS_SRC_ALPHA;
    const float corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
    plat::immediate::Vertex v[6];
    for (int k = 0; k < 6; ++k) {
      v[k] = plat::immediate::EdgeVertex(x + 32 * corners[k][0], y + 32 * corners[k][1], 0, colour, 96, 64);
      v[k].u = corners[k][0];
      v[k].v = corners[k][1];
    }
    plat::immediate::Add(d, v, 6);
  };
  auto draw = [&] {
    const testing_support::ScreenVertex lines[4] = {
        {2, 2, 0, 1, 0xFF30C060}, {90, 60, 0, 1, 0xFF30C060}, {2, 60, 0, 1, 0x80FF2020}, {90, 3, 0, 1, 0x80FF2020}};
    testing_support::DrawScreenLines(lines, 2);
    quad(plat::immediate::Shading::Texture, 4, 4, 0xFFFFFFFF, true);
    quad(plat::immediate::Shading::TextureOpaque, 30, 20, 0xC0FFC080, false);
    quad(plat::immediate::Shading::TextureKeyed, 56, 10, 0xFFFFFFFF, true);
    eng::SetTextSize(12);
    eng::Ink(eng::Rgb(250, 220, 90), 0);
    eng::Text(8, 40, "Orvex 42");
  };
  plat::debug::UseImmediateVariants(false);
  const Frame general = RenderFrame(draw);
  plat::debug::UseImmediateVariants(true);
  const Frame variants = RenderFrame(draw);
  EXPECT_EQ(general.pixels, variants.pixels);
  int lit = 0, text = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) {
      lit += variants.At(x, y) != 0;
      text += y >= 40 && x < 60 && variants.At(x, y) == 0xFADC5Au;
    }
  EXPECT_GT(lit, 1500);
  EXPECT_GT(text, 10);
  plat::Shutdown();
}
