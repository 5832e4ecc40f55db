// The celestial grid's lines: every vertex a whole grid step of right ascension and
// declination on the 5000 light-year sphere around the Sun, the front test, and the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"

#include "grid_point.h"
#include "null_device.h"

namespace {

constexpr double kLightYear = 63240;
constexpr int kGridSegments = 17 * 24 + 24 * 18;

class CelestialGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartNullDevice();
    eng::SetVector3(8, 0, 0, -1);  // looking along +z
    GridLineAlpha = GridLabelAlpha = LineAlphaMax = 255;
    EnteredSystemStar = -1;
  }
  void TearDown() override { plat::Shutdown(); }
  static void Sun(double x, double y, double z) {
    StarCatalog.x[0] = x, StarCatalog.y[0] = y, StarCatalog.z[0] = z;
  }
};

// With the Sun far ahead the whole sphere is in front: all 840 segments, each vertex at the
// right ascension and declination of a grid step, read back through the readout's own turn.
TEST_F(CelestialGridTest, EveryVertexIsAGridStepOnTheSphere) {
  SceneScale = 2;
  double R = 5000 * kLightYear * 2;
  Sun(1e3, -2e3, 1e10);
  DrawCelestialGrid();
  ASSERT_EQ(SkyLineBatch.count, 2 * kGridSegments);
  EXPECT_EQ(SkyLineBatch.vertices[0].colour, eng::Rgb(130, 30, 160));
  std::set<std::pair<int, int>> points;
  for (int i = 0; i < SkyLineBatch.count; ++i) {
    const LineVertex& v = SkyLineBatch.vertices[i];
    double x = v.x - StarCatalog.x[0], y = v.y - StarCatalog.y[0], z = v.z - StarCatalog.z[0];
    ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), R, R * 1e-5) << i;
    StarDirection[1][0] = x, StarDirection[1][1] = y, StarDirection[1][2] = z;
    ItemCursor = 1;
    ComputeStarRaDec();
    double ra = RightAscensionHours * 15, dec = DeclinationDegrees;
    // The float positions hold the angles to about 1e-5 degrees; z lies 1e10 away.
    ASSERT_NEAR(dec, 10 * std::round(dec / 10), 0.05) << i;
    if (std::fabs(dec) < 89) {
      double step = 15 * std::round(ra / 15);
      ASSERT_NEAR(ra, step, 0.05) << i;
      points.insert({int(step) % 360, int(std::round(dec))});
    } else {
      points.insert({0, int(std::round(dec))});
    }
  }
  EXPECT_EQ(points.size(), 17u * 24 + 2);  // every grid point, the poles once
  // The first circle starts at 0 h on -80 degrees and runs eastward.
  plat::Vec3 first = testing_support::GridPoint(0, -80), second = testing_support::GridPoint(15, -80);
  EXPECT_EQ(SkyLineBatch.vertices[0].x, first.x);
  EXPECT_EQ(SkyLineBatch.vertices[1].z, second.z);
}

TEST_F(CelestialGridTest, SegmentsWithBothEndsBehindTheCameraAreDropped) {
  SceneScale = 1;
  Sun(0, 0, 0);
  DrawCelestialGrid();
  // Count the segments with an end in front from the grid's own points.
  auto front = [](plat::Vec3 p) { return p.z > 0; };
  int expected = 0;
  for (int d = -80; d <= 80; d += 10)
    for (int a = 0; a < 360; a += 15)
      expected += front(testing_support::GridPoint(a, d)) || front(testing_support::GridPoint((a + 15) % 360, d));
  for (int a = 0; a < 360; a += 15)
    for (int d = -90; d < 90; d += 10)
      expected += front(testing_support::GridPoint(a, d)) || front(testing_support::GridPoint(a, d + 10));
  EXPECT_GT(expected, kGridSegments / 3);
  EXPECT_LT(expected, kGridSegments);
  EXPECT_EQ(SkyLineBatch.count / 2, expected);
  for (int i = 0; i + 1 < SkyLineBatch.count; i += 2)
    ASSERT_TRUE(SkyLineBatch.vertices[i].z > 0 || SkyLineBatch.vertices[i + 1].z > 0) << i;
}

TEST_F(CelestialGridTest, WhileFadingInLinesAreDrawnAtOnceWithTheLabelAlpha) {
  Sun(0, 0, 1e10);
  GridLineAlpha = 100;
  GridLabelAlpha = 180;
  DrawCelestialGrid();
  EXPECT_EQ(SkyLineBatch.count, 0);
  int lines = 0;
  for (const auto& draw : plat::immediate::Draws()) {
    if (draw.primitive != plat::immediate::Primitive::Lines) continue;
    ++lines;
    ASSERT_EQ(plat::immediate::Vertices()[draw.first].colour, 180u << 24 | 130u << 16 | 30u << 8 | 160u);
  }
  EXPECT_EQ(lines, kGridSegments);
}

}  // namespace
