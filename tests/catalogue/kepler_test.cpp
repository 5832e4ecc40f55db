// Kepler's equation and the angle helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"

namespace {


// The mean anomaly (degrees) that belongs to a true anomaly.
double MeanAnomalyOf(double trueAnomaly, double e) {
  double v = trueAnomaly * std::numbers::pi / 180;
  double E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(v / 2));
  double m = (E - e * std::sin(E)) * 180 / std::numbers::pi;
  return m < 0 ? m + 360 : m;
}

TEST(SolveKeplerTest, KnownAnomalies) {
  EXPECT_NEAR(SolveKepler(0, 0.5, 12), 0, 1e-12);
  EXPECT_NEAR(SolveKepler(180, 0.5, 12), 180, 1e-9);
  EXPECT_NEAR(SolveKepler(90, 0, 12), 90, 1e-9);
  double late = SolveKepler(350, 0.5, 12);
  EXPECT_GT(late, 270);
  EXPECT_LT(late, 360);
}

// The true anomaly returned satisfies Kepler's equation for circular, moderate and the
// comet's eccentricity, on both halves of the orbit.
TEST(SolveKeplerTest, SolvesTheEquationForEveryEccentricityInUse) {
  for (double e : {0.0, 0.5, 0.967270166679983}) {
    for (double m : {5.0, 30.0, 90.0, 150.0, 200.0, 270.0, 330.0, 355.0}) {
      double v = SolveKepler(m, e, 12);
      ASSERT_GE(v, 0) << "e=" << e << " M=" << m;
      ASSERT_LT(v, 360) << "e=" << e << " M=" << m;
      // exp(-12) rad is about 3.5e-4 degrees; the last Newton step makes it far smaller.
      EXPECT_NEAR(MeanAnomalyOf(v, e), m, 1e-4) << "e=" << e << " M=" << m;
      EXPECT_EQ(v > 180, m > 180) << "the body is on the same half of its orbit";
    }
  }
}

// Near perihelion at e = 0.967 Newton's method from E = M needs many updates; the ten
// allowed still give a finite anomaly in range.
TEST(SolveKeplerTest, HighEccentricityStopsAfterTenUpdates) {
  for (double m : {0.01, 0.5, 1.0, 359.5}) {
    double v = SolveKepler(m, 0.967270166679983, 12);
    EXPECT_TRUE(std::isfinite(v)) << m;
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 360);
  }
}

struct AngleCase {
  double in, out, tolerance;
};

TEST(ReduceAngleTest, ReducesIntoOneTurn) {
  const AngleCase cases[] = {
      {-30, 330, 1e-9}, {720, 0, 1e-9},   {359.5, 359.5, 1e-9}, {-360, 0, 1e-9},
      {-720.25, 359.75, 1e-9}, {0, 0, 0}, {360, 0, 1e-9},       {725, 5, 1e-9},
      {-1e-20, 0, 0},   // rounds up to a whole turn, which is 0
      {3.6e12 + 90, 90, 1e-2},  // 1e10 turns: beyond a 32-bit count
  };
  for (const AngleCase& c : cases) {
    double r = ReduceAngle(c.in);
    EXPECT_NEAR(r, c.out, c.tolerance) << c.in;
    EXPECT_GE(r, 0) << c.in;
    EXPECT_LT(r, 360) << c.in;
    EXPECT_EQ(NormalizeAngle(c.in), r) << c.in;
  }
}

TEST(AngleHelpersTest, TruncateTowardZero) {
  EXPECT_EQ(TruncateTowardZero(2.7), 2);
  EXPECT_EQ(TruncateTowardZero(-2.7), -2);
  EXPECT_EQ(TruncateTowardZero(-0.5), 0);
}

TEST(AngleHelpersTest, Atan2DegreesQuadrants) {
  struct Case {
    double y, x, out;
  };
  const Case cases[] = {
      {1, -1, 135}, {-1, 1, 315}, {-1, -1, 225}, {-1, 0, -90}, {1, 0, 90},
      {1, 1, 45},   {0, 1, 0},    {0, -1, 180},  {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(Atan2Degrees(c.y, c.x), c.out, 1e-5) << c.y << "," << c.x;
}

}  // namespace
