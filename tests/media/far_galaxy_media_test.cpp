// The far-galaxy cloud the builder writes: away from the Milky Way's band, nearer points
// first within the distances given, the brightness rising with the distance from 0 to 25.5,
// and the same points from the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "media/lib/far_galaxies.h"

namespace {

using namespace media;

TEST(FarGalaxyMediaTest, PointsLieBeyondTheBandNearerFirstBrighteningWithDistance) {
  const FarGalaxyCloud c = MakeFarGalaxyCloud(3000, 9);
  ASSERT_EQ(c.x.size(), 3000u);
  ASSERT_EQ(c.brightness.size(), 3000u);
  const Vec3 pole = GalacticPole();
  double previous = 0;
  float dimmest = 0;
  int north = 0;
  for (size_t i = 0; i < c.x.size(); ++i) {
    const double d = std::sqrt(c.x[i] * c.x[i] + c.y[i] * c.y[i] + c.z[i] * c.z[i]);
    const double latitude = std::asin((c.x[i] * pole.x + c.y[i] * pole.y + c.z[i] * pole.z) / d) * 180 / std::numbers::pi;
    EXPECT_GE(std::fabs(latitude), kFarGalaxyAvoidedLatitude) << i;
    north += latitude > 0;
    EXPECT_GE(d, previous) << "nearer first";
    EXPECT_GE(d, kFarGalaxyNearest * (1 - 1e-12));
    EXPECT_LE(d, kFarGalaxyFarthest * (1 + 1e-12));
    EXPECT_GE(c.brightness[i], dimmest) << "rising with distance";
    EXPECT_LE(c.brightness[i], 25.5f);
    previous = d;
    dimmest = c.brightness[i];
  }
  EXPECT_GE(c.brightness.front(), 0.0f);
  EXPECT_LT(c.brightness.front(), 1.0f);
  EXPECT_GT(c.brightness.back(), 24.5f);
  EXPECT_NEAR(north, 1500, 150) << "both sides of the band";
  // The pole of the galaxy lies in Coma Berenices.
  EXPECT_NEAR(std::atan2(pole.z, pole.x) * 180 / std::numbers::pi + 360, 192.85948, 1e-9);
  const FarGalaxyCloud again = MakeFarGalaxyCloud(3000, 9);
  EXPECT_EQ(again.x, c.x);
  EXPECT_EQ(again.brightness, c.brightness);
  EXPECT_NE(MakeFarGalaxyCloud(3000, 10).x, c.x);
}

}  // namespace
