// The Moon's position: its distance in scene units at every orbit scale, its latitude, and
// its longitude against the ELP-2000/82 series of Meeus' chapter 47.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "support/ephemeris_reference.h"

namespace {

using testing_support::AngleDifference;
using testing_support::LunarLongitudeSeries;


class MoonPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MeanMotionFactor = 1.0;
    OrbitScale = 4000;
    OrbitSizeMode = 0;
  }
  static double Longitude() { return ReduceAngle(std::atan2(OrbitPoint.y, OrbitPoint.x) * 180 / std::numbers::pi); }
  static double Latitude() { return std::asin(OrbitPoint.z / MoonDistance) * 180 / std::numbers::pi; }
};

TEST_F(MoonPositionTest, LeavesTheDayNumberUntouched) {
  DayNumber = 8765.4321012345;
  double before = DayNumber;
  ComputeMoonPosition();
  EXPECT_EQ(std::memcmp(&before, &DayNumber, sizeof before), 0);
}

// The semi-major axis in scene units for each orbit scale and size mode; the distance then
// stays within the orbit's eccentricity and the two distance terms of it.
TEST_F(MoonPositionTest, DistanceAtEveryScale) {
  struct Case {
    double orbitScale;
    int16_t sizeMode;
    double a;
  };
  const double A4000 = 0.00252165704765 * 4000;
  const Case cases[] = {
      {4000, 0, A4000 + 400},
      {4000, 1, A4000 + 220},
      {4000, 2, A4000 + 40},
      {5000, 0, 410.24},
      {200000, 0, 0.00252165704765 * 200000},
  };
  for (const Case& c : cases) {
    OrbitScale = c.orbitScale;
    OrbitSizeMode = c.sizeMode;
    double nearest = 1e300, farthest = 0;
    for (double d = -3000; d < 3000; d += 0.37) {
      DayNumber = d;
      ComputeMoonPosition();
      double length = std::sqrt(OrbitPoint.x * OrbitPoint.x + OrbitPoint.y * OrbitPoint.y + OrbitPoint.z * OrbitPoint.z);
      ASSERT_NEAR(length, MoonDistance, 1e-9 * MoonDistance);
      nearest = std::min(nearest, MoonDistance);
      farthest = std::max(farthest, MoonDistance);
    }
    EXPECT_GT(nearest, c.a * (1 - 0.0549) - 1.05) << c.orbitScale << "/" << c.sizeMode;
    EXPECT_LT(farthest, c.a * (1 + 0.0549) + 1.05) << c.orbitScale << "/" << c.sizeMode;
    EXPECT_LT(nearest, c.a * (1 - 0.04)) << "the orbit's eccentricity shows";
    EXPECT_GT(farthest, c.a * (1 + 0.04)) << "the orbit's eccentricity shows";
  }
}

TEST_F(MoonPositionTest, LatitudeStaysNearTheEcliptic) {
  double south = 0, north = 0;
  for (double d = -5000; d < 5000; d += 0.53) {
    DayNumber = d;
    ComputeMoonPosition();
    south = std::min(south, Latitude());
    north = std::max(north, Latitude());
  }
  EXPECT_LT(north, 5.5);
  EXPECT_GT(north, 5.0);
  EXPECT_GT(south, -5.5);
  EXPECT_LT(south, -5.0);
}

// The reference evaluator reproduces the worked example of Meeus, "Astronomical
// Algorithms" (2nd ed.), example 47.a: 1992 April 12, 0h TD, longitude 133.162655 degrees.
TEST(LunarReferenceTest, ReproducesMeeusExample47a) {
  LunarLongitudeSeries series;
  std::string error;
  ASSERT_TRUE(series.Load(error)) << error;
  EXPECT_NEAR(series.Longitude(2448724.5), 133.162655, 2e-6);
}

// The model's twelve longitude terms follow the full lunar theory within a fraction of
// a degree over the whole range of the clock's dates.
TEST_F(MoonPositionTest, LongitudeFollowsTheLunarTheoryFrom1800To2200) {
  LunarLongitudeSeries series;
  std::string error;
  ASSERT_TRUE(series.Load(error)) << error;
  double worst = 0, worstDay = 0;
  int dates = 0;
  for (double d = -73048; d <= 73049; d += 7.31) {
    DayNumber = d;
    ComputeMoonPosition();
    double e = std::fabs(AngleDifference(Longitude(), series.Longitude(2451545.0 + d)));
    if (e > worst) {
      worst = e;
      worstDay = d;
    }
    ++dates;
  }
  std::printf("Moon worst %.3f deg (day %.2f), %d dates\n", worst, worstDay, dates);
  EXPECT_LT(worst, 0.15) << "at day number " << worstDay;
}

}  // namespace
