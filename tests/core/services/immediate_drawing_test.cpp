// Lines, circles and ellipses drawn at once; ellipses are closed strips in the plane of their normal.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"

namespace {

class ImmediateDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::SetDisplayMode(400, 400, 32);
    Direct3DDevice = eng::GetDirect3DDevice();
    MainCameraRecord = plat::Camera(0);
    // Camera 0 at (0, 0, -10) looking along +z at the ellipse's centre.
    eng::PositionCamera(0, 0, 0, -10);
    eng::RotateCamera(0, 0, 0, 0);
    eng::SetCameraRange(0, 1, 1000);
    plat::immediate::Clear();
  }
  void TearDown() override { plat::Shutdown(); }

  // The last draw's vertices on the screen plane (clip x / w, y / w, and w), relative to
  // the centre of the strip's points (the closing repeat left out).
  static std::vector<plat::Vec3> Strip() {
    const plat::immediate::Draw& d = plat::immediate::Draws().back();
    std::vector<plat::Vec3> points;
    plat::Vec3 centre;
    for (uint32_t i = 0; i < d.count; ++i) {
      const plat::immediate::Vertex& v = plat::immediate::Vertices()[d.first + i];
      points.push_back({v.x / v.w, v.y / v.w, v.w});
      if (i + 1 < d.count) {
        centre.x += points.back().x / float(d.count - 1);
        centre.y += points.back().y / float(d.count - 1);
      }
    }
    for (plat::Vec3& p : points) {
      p.x -= centre.x;
      p.y -= centre.y;
    }
    return points;
  }
};

}  // namespace

TEST_F(ImmediateDrawingTest, CircleHasSixtyFourPointsAndCloses) {
  DrawCircle(0xFFFF0000, 2, 0, 0, 0, 0, 0, 1);
  ASSERT_EQ(plat::immediate::Draws().size(), 1u);
  EXPECT_EQ(plat::immediate::Draws()[0].primitive, plat::immediate::Primitive::LineStrip);
  std::vector<plat::Vec3> s = Strip();
  ASSERT_EQ(s.size(), 65u);
  EXPECT_EQ(s.front().x, s.back().x);
  EXPECT_EQ(s.front().y, s.back().y);
  EXPECT_FALSE(plat::immediate::Draws()[0].state.depthTest);
}

TEST_F(ImmediateDrawingTest, ThreePointsDrawAClosedTriangle) {
  DrawEllipse(1, 1, 0, 0, 0, 0, 0, 1, 3, 0xFFFFFFFF);
  std::vector<plat::Vec3> s = Strip();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].x, s[3].x);
  EXPECT_EQ(s[0].y, s[3].y);
}

// A normal along z has no rotation axis (vy, -vx, 0): +z keeps the ellipse in its own plane,
// -z turns it half about x; neither gives NaN.
TEST_F(ImmediateDrawingTest, NormalAlongZKeepsOrFlipsThePlane) {
  DrawEllipse(1, 3, 0, 0, 0, 0, 0, 1, 16, 0xFFFFFFFF);
  std::vector<plat::Vec3> plus = Strip();
  DrawEllipse(1, 3, 0, 0, 0, 0, 0, -1, 16, 0xFFFFFFFF);
  std::vector<plat::Vec3> minus = Strip();
  ASSERT_EQ(plus.size(), minus.size());
  for (size_t i = 0; i < plus.size(); ++i) {
    ASSERT_TRUE(std::isfinite(plus[i].x) && std::isfinite(plus[i].y)) << i;
    ASSERT_TRUE(std::isfinite(minus[i].x) && std::isfinite(minus[i].y)) << i;
    EXPECT_NEAR(minus[i].x, plus[i].x, 1e-5f) << i;
    EXPECT_NEAR(minus[i].y, -plus[i].y, 1e-5f) << i;
    EXPECT_NEAR(minus[i].z, plus[i].z, 1e-4f) << i;  // both in the plane z = 0, facing the camera
  }
  EXPECT_GT(plus[0].y, 0.0f);  // vertex 0 is (0, b, 0)
  EXPECT_NEAR(plus[0].x, 0.0f, 1e-6f);
}

TEST_F(ImmediateDrawingTest, NormalAlongXTurnsTheEllipseEdgeOn) {
  DrawEllipse(2, 2, 0, 0, 0, 1, 0, 0, 32, 0xFFFFFFFF);
  for (const plat::Vec3& p : Strip()) {
    ASSERT_TRUE(std::isfinite(p.y));
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  }
}

TEST_F(ImmediateDrawingTest, WithoutTheCameraRecordNothingIsDrawn) {
  MainCameraRecord = nullptr;
  eng::ClearErrorNumber();
  DrawCircle(0xFFFFFFFF, 1, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(eng::ErrorNumber(), 7203);
  EXPECT_TRUE(plat::immediate::Draws().empty());
  LineColour = 0x12345678;
  MainCameraRecord = plat::Camera(0);
  DrawCircle(0xFFFFFFFF, 1, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(LineColour, 0x12345678u) << "the line colour is restored";
}

TEST_F(ImmediateDrawingTest, WorldLineUsesTheDrawingViewportWithDepthAndRestoresTheAmbient) {
  SetDrawViewport(400, 400, 19);  // below the menu bar
  Direct3DDevice->SetRenderState(d3d::D3DRS_AMBIENT, 0x00102030);
  DrawLine3D(128, -1, 0, 0, 1, 0, 0, 255, 0, 0);
  ASSERT_EQ(plat::immediate::Draws().size(), 1u);
  const plat::immediate::Draw& d = plat::immediate::Draws()[0];
  EXPECT_EQ(d.primitive, plat::immediate::Primitive::Lines);
  EXPECT_TRUE(d.state.depthTest);
  EXPECT_TRUE(d.state.blend);
  EXPECT_EQ(d.state.viewport.y, 19);
  EXPECT_EQ(d.state.viewport.height, 381);
  EXPECT_EQ(plat::immediate::Vertices()[d.first].colour, 0x80FF0000u);
  EXPECT_EQ(Direct3DDevice->GetRenderState(d3d::D3DRS_AMBIENT), 0x00102030u);
}

TEST_F(ImmediateDrawingTest, ScreenLineIsDrawnWithoutDepthInItsColour) {
  DrawLine2D(300, 1, 2, 30, 2, 10, 20, 30);  // components are taken as their low byte
  ASSERT_EQ(plat::immediate::Draws().size(), 1u);
  EXPECT_FALSE(plat::immediate::Draws()[0].state.depthTest);
  EXPECT_EQ(plat::immediate::Vertices()[0].colour, 0x2C0A141Eu);
}
