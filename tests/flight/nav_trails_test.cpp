// The ship's trails: their resets, recording on flight steps, the advance tests and the red
// segments queued from the stored points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "stars/stars.h"

namespace {

struct Segment {
  float x1, y1, z1, x2, y2, z2;
};

std::vector<Segment> Queued() {
  std::vector<Segment> out;
  for (int i = 0; i + 1 < NavLineBatch.count; i += 2) {
    const LineVertex& a = NavLineBatch.vertices[i];
    const LineVertex& b = NavLineBatch.vertices[i + 1];
    EXPECT_EQ(a.colour, 0xFFFF0000u);
    out.push_back({a.x, a.y, a.z, b.x, b.y, b.z});
  }
  return out;
}

void PlaceStar(int s, double x, double y, double z) {
  StarCatalog.x[s] = x, StarCatalog.y[s] = y, StarCatalog.z[s] = z;
  StarDistanceSq[s] = x * x + y * y + z * z;
}

class NavTrailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameTime = 1000;
    ShipNextStepTime = 900;  // the flight step is due
    SceneScale = 1;
    EnteredSystemStar = -1;
    NavLineBatch.count = 0;
  }
};

TEST_F(NavTrailsTest, EachResetRefillsAndSetsTheCursorsItsEventGives) {
  constexpr int kStar = 42;
  struct Case {
    TrailReset event;
    int entered;
    float interstellarX, systemX;  // the x every point holds afterwards (99 left as it was)
    int cursors[3];
    bool bodyCleared;
  } cases[] = {
      {TrailReset::kShipLoaded, kStar, -10, -200, {1, 1, 0}, true},
      {TrailReset::kShipLoaded, -1, -10, -10, {1, 1, 0}, true},  // outside systems: the Sun
      {TrailReset::kSystemEntered, kStar, 99, -200, {1, 1, 0}, true},
      {TrailReset::kSystemLeft, -1, -10, 99, {1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    PlaceStar(0, 10, 0, 0);
    PlaceStar(kStar, 200, 0, 0);
    for (TrailPoint& p : InterstellarTrail) p = {99, 0, 0};
    for (TrailPoint& p : SystemTrail) p = {99, 0, 0};
    for (BodyTrailPoint& p : BodyTrail) p = {7, 7, 7, 3, 1};
    InterstellarTrailCursor = SystemTrailCursor = BodyTrailCursor = 17;
    EnteredSystemStar = c.entered;
    ResetShipTrails(c.event);
    for (int i : {0, 250, kTrailPoints - 1}) {
      EXPECT_EQ(InterstellarTrail[i].x, c.interstellarX) << int(c.event) << " " << i;
      EXPECT_EQ(SystemTrail[i].x, c.systemX) << int(c.event) << " " << i;
      EXPECT_EQ(BodyTrail[i].kind, c.bodyCleared ? 0 : 1) << int(c.event);
      EXPECT_EQ(BodyTrail[i].x, c.bodyCleared ? 0.0f : 7.0f) << int(c.event);
    }
    EXPECT_EQ(InterstellarTrailCursor, c.cursors[0]) << int(c.event);
    EXPECT_EQ(SystemTrailCursor, c.cursors[1]) << int(c.event);
    EXPECT_EQ(BodyTrailCursor, c.cursors[2]) << int(c.event);
  }
}

TEST_F(NavTrailsTest, RightAfterAResetTheTrailIsOneSegmentFromTheResetPlaceToTheShip) {
  PlaceStar(0, 10, 0, 0);
  ResetShipTrails(TrailReset::kShipLoaded);
  PlaceStar(0, 10, 4, 0);  // the ship has moved
  DrawShipTrail(2, 1, 100, 0, 0, false);
  const std::vector<Segment> segments = Queued();
  // The slots after the cursor still hold the reset place: they join in nothing and are left out.
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_FLOAT_EQ(segments[0].x1, 100 - 5);
  EXPECT_FLOAT_EQ(segments[0].y1, 0);
  EXPECT_FLOAT_EQ(segments[0].x2, 100 - 5);
  EXPECT_FLOAT_EQ(segments[0].y2, -2);
}

TEST_F(NavTrailsTest, AWrappedTrailNeverJoinsItsLastSlotToItsFirstNorItsNewestToItsOldest) {
  EnteredSystemStar = 3;
  PlaceStar(3, 0, 0, -1000);
  for (int i = 0; i < kTrailPoints; ++i) SystemTrail[i] = {float(i), 0, 0};
  SystemTrailCursor = 5;
  DrawShipTrail(1, 1, 0, 0, 0, false);
  const std::vector<Segment> segments = Queued();
  ASSERT_EQ(segments.size(), size_t(kTrailPoints - 2));
  for (const Segment& s : segments) {
    EXPECT_FALSE(s.x1 == 499 && s.x2 == 0 && s.z2 == 0);
    EXPECT_FALSE(s.x1 == 0 && s.z1 == 1000) << "the newest point is joined to the oldest";
    if (s.z1 == 0 && s.z2 == 0) {
      EXPECT_EQ(s.x2, s.x1 + 1);
    }
  }
}

TEST_F(NavTrailsTest, TheCursorMovesOnOnlyWhenTheRadialDistanceChangesByTheThreshold) {
  // Circling the entered star at a constant distance never adds a point; a radial step does.
  EnteredSystemStar = 8;
  SceneScale = 2;
  PlaceStar(8, 3, 0, 0);
  ResetShipTrails(TrailReset::kSystemEntered);
  for (double angle : {0.5, 1.0, 2.0, 3.0}) {
    PlaceStar(8, 3 * std::cos(angle), 0, 3 * std::sin(angle));
    DrawShipTrail(1, 1, 0, 0, 0, false);
    EXPECT_EQ(SystemTrailCursor, 1) << angle;
  }
  EXPECT_NEAR(SystemTrail[1].x, -3 * std::cos(3.0), 1e-6) << "the newest point follows the ship";
  PlaceStar(8, 3.019, 0, 0);  // under 0.01 SceneScale further out
  DrawShipTrail(1, 1, 0, 0, 0, true);
  EXPECT_EQ(SystemTrailCursor, 1);
  PlaceStar(8, 3.021, 0, 0);
  DrawShipTrail(1, 1, 0, 0, 0, true);
  EXPECT_EQ(SystemTrailCursor, 2);

  // Between stars the threshold is 6432 SceneScale against the Sun's trail.
  EnteredSystemStar = -1;
  SceneScale = 1;
  struct Case {
    double step;
    int cursor;
  } cases[] = {{6431.5, 1}, {6432.5, 2}};
  for (const Case& c : cases) {
    PlaceStar(0, 1000, 0, 0);
    ResetShipTrails(TrailReset::kSystemLeft);
    PlaceStar(0, 1000 + c.step, 0, 0);
    DrawShipTrail(1, 1, 0, 0, 0, false);
    EXPECT_EQ(InterstellarTrailCursor, c.cursor) << c.step;
  }
}

TEST_F(NavTrailsTest, RecordingWaitsForTheFlightStepAndGoesOnWhileTheMapsAreHidden) {
  PlaceStar(0, 1000, 0, 0);
  ResetShipTrails(TrailReset::kShipLoaded);
  PlaceStar(0, 90000, 0, 0);
  ShipNextStepTime = 1000;  // due only once FrameTime passes it
  DrawShipTrail(1, 1, 0, 0, 0, false);
  EXPECT_EQ(InterstellarTrail[1].x, -1000);
  EXPECT_EQ(NavLineBatch.count, 0);
  FrameTime = 1001;
  DrawShipTrail(1, 1, 0, 0, 0, true);  // hidden: recorded and advanced, nothing queued
  EXPECT_EQ(InterstellarTrail[1].x, -90000);
  EXPECT_EQ(InterstellarTrailCursor, 2);
  EXPECT_EQ(NavLineBatch.count, 0);
  DrawShipTrail(1, 0.5f, 0, 0, 0, false);  // a small display outside systems has no trail
  EXPECT_EQ(InterstellarTrail[2].x, -1000);
  EXPECT_EQ(NavLineBatch.count, 0);
}

TEST_F(NavTrailsTest, ABodyTrailPointIsDrawnWhereItsOwnBodyIsNow) {
  EnteredSystemStar = 0;
  PlaceStar(0, 50, 0, 0);
  ResetShipTrails(TrailReset::kSystemEntered);
  constexpr int kMoon = 12, kPlanet = 4;
  MoonPosX[kMoon] = 1, MoonPosY[kMoon] = 2, MoonPosZ[kMoon] = 3;
  NearestObject.kind = 5, NearestObject.index = kMoon;
  DrawBodyTrail(1, 1, 0, 0, 0);
  EXPECT_EQ(BodyTrail[0].kind, 5);
  EXPECT_EQ(BodyTrail[0].index, kMoon);
  EXPECT_EQ(BodyTrail[0].x, -1);
  ASSERT_EQ(BodyTrailCursor, 1) << "the entered star's distance differs from the moon's";

  // The nearest body changes to a planet and the moon moves on: slot 0 moves with the moon.
  PlanetPosX[kPlanet] = 20, PlanetPosY[kPlanet] = 0, PlanetPosZ[kPlanet] = 0;
  MoonPosX[kMoon] = 11, MoonPosY[kMoon] = 2, MoonPosZ[kMoon] = 3;
  NearestObject.kind = 1, NearestObject.index = kPlanet;
  NavLineBatch.count = 0;
  DrawBodyTrail(2, 1, 5, 5, 5);
  EXPECT_EQ(BodyTrail[1].kind, 1);
  EXPECT_EQ(BodyTrail[1].x, -20);
  const std::vector<Segment> segments = Queued();
  ASSERT_EQ(segments.size(), size_t(kTrailPoints - 2));
  EXPECT_FLOAT_EQ(segments[0].x1, 5 + (-1 + 11) / 2.0f);
  EXPECT_FLOAT_EQ(segments[0].y1, 5);
  EXPECT_FLOAT_EQ(segments[0].x2, 5);  // the ship is at the scene origin
  EXPECT_FLOAT_EQ(segments[0].y2, 5);

  // Kinds other than star, planet and moon, and rows outside their tables, record nothing
  // and are never drawn.
  for (auto [kind, index] : {std::pair{2, 0}, {1, kPlanetRows}, {5, -1}, {0, kStarCount}}) {
    NearestObject.kind = kind, NearestObject.index = index;
    const int slot = BodyTrailCursor;
    const BodyTrailPoint before = BodyTrail[slot];
    DrawBodyTrail(1, 1, 0, 0, 0);
    EXPECT_EQ(BodyTrail[slot].kind, before.kind) << kind << " " << index;
    EXPECT_EQ(BodyTrail[slot].x, before.x) << kind << " " << index;
  }
  for (BodyTrailPoint& p : BodyTrail) p = {1, 1, 1, kMoonRows, 5};
  BodyTrail[7].kind = 3, BodyTrail[7].index = 0;
  NavLineBatch.count = 0;
  DrawBodyTrail(1, 1, 0, 0, 0);
  EXPECT_EQ(NavLineBatch.count, 0);
}

}  // namespace
