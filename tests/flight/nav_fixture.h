// What the navigation display tests share: a sky whose stars all stand far from the camera and
// the Sun, display centres apart from each other, the flight step due, and the queued points
// and segments read back from the navigation batches.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace testing_support {

struct NavPoint {
  uint32_t colour;
  float x, y, z, size;
};
struct NavSegment {
  uint32_t colour;
  float x1, y1, z1, x2, y2, z2;
};

inline std::vector<NavPoint> NavPoints(float size = 0) {
  std::vector<NavPoint> out;
  for (int i = 0; i < NavPointBatch.count; ++i) {
    const PointVertex& v = NavPointBatch.vertices[i];
    if (size == 0 || v.size == size) out.push_back({v.colour, v.x, v.y, v.z, v.size});
  }
  return out;
}

// The segments of one colour (trails are red, so the red ones are left out unless asked for).
inline std::vector<NavSegment> NavSegments(uint32_t colour) {
  std::vector<NavSegment> out;
  for (int i = 0; i + 1 < NavLineBatch.count; i += 2) {
    const LineVertex& a = NavLineBatch.vertices[i];
    const LineVertex& b = NavLineBatch.vertices[i + 1];
    if (a.colour == colour) out.push_back({a.colour, a.x, a.y, a.z, b.x, b.y, b.z});
  }
  return out;
}

inline uint32_t Argb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

class NavDisplayTest : public ::testing::Test {
 protected:
  static constexpr double kLy = 63240;  // AU
  static constexpr float kMain[3] = {10, 0, 0}, kSmall[3] = {-10, 0, 0};

  void SetUp() override {
    SceneScale = 1;
    FrameTime = 1000;
    ShipNextStepTime = 900;
    for (int s = 0; s < kStarCount; ++s) {
      StarCatalog.distance[s] = 1e6;
      StarDistanceSq[s] = 1e30;
      StarCatalog.brightness[s] = 0;
    }
    for (int32_t& s : ConstellationFigures.labelStar) s = -1;
    for (int i = 0; i < 3; ++i) OverlayAnchorA[i] = kMain[i], OverlayAnchorB[i] = kSmall[i];
    EnteredSystemStar = -1;
    NavLineBatch.count = NavPointBatch.count = 0;
  }
  // Star s at scene position (x, y, z) from the camera.
  static void PlaceStar(int s, double x, double y, double z) {
    StarCatalog.x[s] = x, StarCatalog.y[s] = y, StarCatalog.z[s] = z;
    StarDistanceSq[s] = x * x + y * y + z * z;
  }
  static void ExpectAt(const NavPoint& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-4) << "point of colour " << std::hex << p.colour;
    EXPECT_NEAR(p.y, y, 1e-4);
    EXPECT_NEAR(p.z, z, 1e-4);
  }
};

}  // namespace testing_support
