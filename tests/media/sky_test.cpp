// Directions, constellation regions and the corners of boundary traces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

#include "media/lib/kstars_star_file.h"
#include "media/lib/sky.h"

namespace {

media::SkyPolygon Polygon(std::initializer_list<std::pair<double, double>> raDec) {
  std::vector<media::Vec3> v;
  for (auto [ra, dec] : raDec) v.push_back(media::EquatorialUnitVector(ra, dec));
  return media::MakeSkyPolygon("test", v);
}

TEST(Sky, EquatorialAxesOfTheStarColumns) {
  media::Vec3 v = media::EquatorialUnitVector(6, 0);  // RA 90 degrees on the equator
  EXPECT_NEAR(v.x, 0, 1e-12);
  EXPECT_NEAR(v.y, 0, 1e-12);
  EXPECT_NEAR(v.z, 1, 1e-12);
  media::Vec3 pole = media::EquatorialUnitVector(3, 90);
  EXPECT_NEAR(pole.y, 1, 1e-12);
  media::Vec3 south = media::EquatorialUnitVector(12, -30);
  EXPECT_NEAR(south.x, -std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(south.y, -0.5, 1e-12);
  EXPECT_NEAR(south.z, 0, 1e-12);
  EXPECT_NEAR(media::SeparationArcsec(media::EquatorialUnitVector(0, 0), media::EquatorialUnitVector(0, 1)), 3600,
              1e-6);
}

// The star files' epoch step of 8.75 years: every star moves its rate times the years along the
// sphere, in the direction of its motion, through the pole and across 0h alike.
TEST(Sky, ProperMotionCarriesAStarItsRateTimesTheYearsAlongTheSphere) {
  constexpr double kYears = media::kKStarsEpochStepYears;  // 8.75
  constexpr double kMicroArcsec = 1e-6;
  struct Case {
    const char* what;
    media::RaDec from;
    double east, north;  // mas a year
    media::RaDec to;     // where it arrives
    double toleranceArcsec;
  };
  const double step = 10.0 * kYears;  // 87.5 arc seconds
  const double ninetyLess = 90 - step / 3600;
  const Case cases[] = {
      {"south from the pole, down its meridian", {6, 90}, 0, -10000, {6, ninetyLess}, kMicroArcsec},
      {"east from the pole, towards 6h more", {0, 90}, 10000, 0, {6, ninetyLess}, kMicroArcsec},
      {"east from 23h59m59s across 0h", {23 + 59 / 60.0 + 59 / 3600.0, 0}, 10000, 0,
       {(step / 15 - 1) / 3600, 0}, kMicroArcsec},
      // Away from the poles the small steps dDec, and dRA over cos Dec, hold to their second
      // order: 7 mas here.
      {"10 arc seconds a year south-west at +19 degrees", {14.26, 19.19}, -6000, -8000,
       {14.26 - 52.5 / 15 / 3600 / std::cos(19.19 * std::numbers::pi / 180), 19.19 - 70.0 / 3600}, 1e-2},
      // 36" from the pole a step in right ascension alone would swing it round by 139 degrees.
      {"east past the pole from 36 arc seconds below it", {3, 89.99}, 10000, 0, {}, -1},
      {"Arcturus to its J2000.0 place", {14.261208, 19.18727}, -1096.7, -1996.5,
       {14 + 15 / 60.0 + 39.672 / 3600, 19 + 10 / 60.0 + 56.67 / 3600}, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    media::RaDec to = media::MoveByProperMotion(c.from, c.east, c.north, kYears);
    media::Vec3 from = media::EquatorialUnitVector(c.from.raHours, c.from.decDegrees);
    media::Vec3 at = media::EquatorialUnitVector(to.raHours, to.decDegrees);
    EXPECT_NEAR(media::SeparationArcsec(from, at), std::hypot(c.east, c.north) / 1000 * kYears, kMicroArcsec);
    EXPECT_GE(to.raHours, 0);
    EXPECT_LT(to.raHours, 24);
    if (c.toleranceArcsec > 0) {
      EXPECT_LT(media::SeparationArcsec(at, media::EquatorialUnitVector(c.to.raHours, c.to.decDegrees)),
                c.toleranceArcsec)
          << to.raHours << "h " << to.decDegrees << " degrees";
    }
  }
  // Without motion, or without time, the place is kept to the bit.
  media::RaDec place{14.749773, 27.07492};  // one that a turn through its unit vector changes
  for (auto [east, north, years] : {std::tuple{0.0, 0.0, kYears}, std::tuple{-1096.7, -1996.5, 0.0}}) {
    media::RaDec kept = media::MoveByProperMotion(place, east, north, years);
    EXPECT_EQ(kept.raHours, place.raHours);
    EXPECT_EQ(kept.decDegrees, place.decDegrees);
  }
}

TEST(Sky, RegionsHoldTheirPointsAndNotTheAntipodes) {
  media::SkyPolygon polar = Polygon({{0, 80}, {6, 80}, {12, 80}, {18, 80}});
  EXPECT_TRUE(media::PolygonContains(polar, media::EquatorialUnitVector(5, 89)));
  EXPECT_FALSE(media::PolygonContains(polar, media::EquatorialUnitVector(5, 60)));
  EXPECT_FALSE(media::PolygonContains(polar, media::EquatorialUnitVector(5, -89)));

  media::SkyPolygon box = Polygon({{5.5, -5}, {6.5, -5}, {6.5, 5}, {5.5, 5}});  // runs either way
  media::SkyPolygon reversed = Polygon({{5.5, 5}, {6.5, 5}, {6.5, -5}, {5.5, -5}});
  for (const media::SkyPolygon& p : {box, reversed}) {
    EXPECT_TRUE(media::PolygonContains(p, media::EquatorialUnitVector(6, 0)));
    EXPECT_FALSE(media::PolygonContains(p, media::EquatorialUnitVector(18, 0)));
    EXPECT_FALSE(media::PolygonContains(p, media::EquatorialUnitVector(7, 0)));
  }
  // A region across 0h.
  media::SkyPolygon wrap = Polygon({{23.5, 10}, {0.5, 10}, {0.5, 20}, {23.5, 20}});
  EXPECT_TRUE(media::PolygonContains(wrap, media::EquatorialUnitVector(0.1, 15)));
  EXPECT_FALSE(media::PolygonContains(wrap, media::EquatorialUnitVector(1.0, 15)));
}

TEST(Sky, CornersOfATraceAlongRightAscensionAndDeclination) {
  // A box from 1h to 2h and +10 to +40 degrees, traced point by point as the data traces it.
  std::vector<std::pair<double, double>> trace;
  for (int i = 0; i < 10; ++i) trace.emplace_back(1 + i * 0.1, 10);
  for (int i = 0; i < 30; ++i) trace.emplace_back(2, 10 + i);
  for (int i = 0; i < 10; ++i) trace.emplace_back(2 - i * 0.1, 40);
  for (int i = 0; i < 30; ++i) trace.emplace_back(1, 40 - i);
  std::vector<int> corners = media::BoundaryCorners(trace);
  EXPECT_EQ(corners, (std::vector<int>{0, 10, 40, 50}));

  // Chords through the corners cut the arcs of constant declination: the worst point is in
  // the middle of the upper arc, where the arc bulges most towards the pole.
  std::vector<media::Vec3> v;
  for (auto [ra, dec] : trace) v.push_back(media::EquatorialUnitVector(ra, dec));
  media::ChordError e = media::LargestChordError(v, corners);
  EXPECT_EQ(e.insertAt, 45);
  EXPECT_GT(e.angle, 0);
  std::vector<int> more = corners;
  more.insert(more.begin() + 3, 45);
  EXPECT_LT(media::LargestChordError(v, more).angle, e.angle);
}

}  // namespace
