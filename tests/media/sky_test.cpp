// Directions, constellation regions and the corners of boundary traces.
#include <gtest/gtest.h>

#include <cmath>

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
