// The navigation displays' driver: when the maps show, which map and which marks go into which
// display, the close approach with its body trail, and the flush; and the marks' frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/null_device.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/nav_fixture.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"
#include "stars/state.h"

using testing_support::NavPoint;
using testing_support::NavPoints;

namespace {

constexpr int kStar = 5, kOtherStar = 7;
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kGrey = 0xFF404040u;

class NavOverlayTest : public testing_support::NavDisplayTest {
 protected:
  void SetUp() override {
    NavDisplayTest::SetUp();
    GaugeFade = 0.4f;
    ShipCameraView = 1;  // the navigator
    HudPanelsStale[1] = 0;
    MainCameraRecord = nullptr;  // the batches stay to be read
    eng::ClearErrorNumber();
    PlaceStar(0, 0, 0, -50 * kLy);  // the Sun 50 ly away
    PlaceStar(kStar, 0, 0, -40);     // the entered star 40 AU away, 10 ly from the Sun
    StarCatalog.distance[kStar] = 10;
    StarOutermostOrbit[kStar] = 30;
    NearestObject.radius = 0.5;
    NearestObjectOriginDistance = 1000;  // far from every body
  }
  void TargetPlanet() {
    EnteredSystemStar = kStar;
    ShipTargetKind = 1, ShipTargetIndex = 2;
    ShipTarget.x = 4, ShipTarget.y = 0, ShipTarget.z = -40;
    ShipTarget.distance = 2;
    ShipTarget.originDistance = std::sqrt(16.0 + 1600);
  }
  void TargetFar(int kind) {
    ShipTargetKind = kind, ShipTargetIndex = kOtherStar;
    ShipTarget.x = 300 * kLy, ShipTarget.y = 0, ShipTarget.z = 0;
    ShipTarget.distance = 300;
    ShipTarget.originDistance = 300 * kLy;
  }
  static std::vector<NavPoint> Marks() { return NavPoints(4); }
  // The close-range map's grey grid about the main display: its lines span 0.002 AU over a
  // unit of about the nearest body's distance, where the system map's grey grid is 10 AU apart.
  static size_t CloseGridSegments() {
    size_t n = 0;
    for (const testing_support::NavSegment& s : testing_support::NavSegments(kGrey))
      n += std::hypot(s.x2 - s.x1, s.y2 - s.y1, s.z2 - s.z1) < 0.1 && std::fabs(s.x1 - kMain[0]) < 0.1;
    return n;
  }
  static const float* M() { return kMain; }
  static const float* S() { return kSmall; }
};

TEST_F(NavOverlayTest, AHiddenHeadUpDisplayDrawsAndRecordsNothing) {
  TargetPlanet();
  GaugeFade = 0;
  for (TrailPoint& p : SystemTrail) p = {99, 0, 0};
  DrawNavigationLines();
  EXPECT_EQ(NavLineBatch.count, 0);
  EXPECT_EQ(NavPointBatch.count, 0);
  EXPECT_EQ(SystemTrail[SystemTrailCursor].x, 99.0f);
  EXPECT_EQ(eng::ErrorNumber(), 0);
}

TEST_F(NavOverlayTest, WhereTheDisplaysCannotBeSeenOnlyTheShipTrailRecords) {
  struct Case {
    int view;
    uint8_t offScreen, fromOutside;
    float shipPixels;
    bool shown;
  } cases[] = {
      {1, 1, 0, 500, false},  // the navigator's display turned off the screen
      {3, 0, 0, 500, false},  // outside, the option off
      {3, 0, 1, 100, false},  // outside, the ship too small
      {2, 0, 1, 500, false},  // another seat
      {0, 0, 0, 500, false},
      {3, 0, 1, 101, true},
      {1, 0, 0, 0, true},
  };
  TargetPlanet();
  for (const Case& c : cases) {
    ShipCameraView = c.view;
    HudPanelsStale[1] = c.offScreen;
    SpaceshipOptions.showHudFromOutside = c.fromOutside;
    ShipApparentSize = c.shipPixels;
    NavLineBatch.count = NavPointBatch.count = 0;
    for (TrailPoint& p : SystemTrail) p = {99, 0, 0};
    SystemTrailCursor = 3;
    eng::ClearErrorNumber();
    DrawNavigationLines();
    EXPECT_EQ(SystemTrail[3].z, 40.0f) << "the trail records, view " << c.view;
    EXPECT_EQ(NavPointBatch.count > 0, c.shown) << c.view << " " << c.shipPixels;
    EXPECT_EQ(NavLineBatch.count > 0, c.shown) << c.view << " " << c.shipPixels;
    EXPECT_EQ(eng::ErrorNumber(), c.shown ? 7203 : 0) << "a flush only when shown";
  }
}

TEST_F(NavOverlayTest, ATargetInTheSystemPutsTheSystemOnTheMainDisplayAndTheSunsFrameOnTheSmallOne) {
  TargetPlanet();
  DrawNavigationLines();
  const std::vector<NavPoint> marks = Marks();
  ASSERT_EQ(marks.size(), 4u);
  const double k = 4 * kLy * 0.5 * 100;  // the small display's interstellar unit
  EXPECT_EQ(marks[0].colour, kGreen);
  ExpectAt(marks[0], S()[0] + 4 / k, 0, (50 * kLy - 40) / k);
  EXPECT_EQ(marks[1].colour, kRed);
  ExpectAt(marks[1], S()[0], 0, 50 * kLy / k);
  EXPECT_EQ(marks[2].colour, kGreen);  // the main display's unit: the ship's 40 AU
  ExpectAt(marks[2], M()[0] + 4.0 / 40, 0, 0);
  EXPECT_EQ(marks[3].colour, kRed);
  ExpectAt(marks[3], M()[0], 0, 1);
}

TEST_F(NavOverlayTest, AFarTargetPutsTheSkyOnTheMainDisplayAndTheSmallOnesMarksInTheFrameItsKindGives) {
  struct Case {
    int entered, kind;
    bool smallMark;
    double smallZ;  // of the small display's red mark
  } cases[] = {
      {kStar, 0, true, 40.0 / 52},                 // another star: the entered star's frame
      {kStar, 2, true, 50 * kLy / (4 * kLy * 0.5 * 100)},  // a nebula: the Sun's frame
      {-1, 0, false, 0},                           // outside systems: the main display only
  };
  for (const Case& c : cases) {
    EnteredSystemStar = c.entered;
    TargetFar(c.kind);
    NavLineBatch.count = NavPointBatch.count = 0;
    DrawNavigationLines();
    const std::vector<NavPoint> marks = Marks();
    ASSERT_EQ(marks.size(), c.smallMark ? 3u : 2u) << c.kind;
    size_t i = 0;
    if (c.smallMark) {
      EXPECT_EQ(marks[0].colour, kRed);
      ExpectAt(marks[0], S()[0], 0, c.smallZ);
      i = 1;
    }
    EXPECT_EQ(marks[i].colour, kGreen);  // unit: the target's 300 ly
    ExpectAt(marks[i], M()[0] + 1, 0, 1.0 / 6);
    EXPECT_EQ(marks[i + 1].colour, kRed);
    ExpectAt(marks[i + 1], M()[0], 0, 1.0 / 6);
  }
}

TEST_F(NavOverlayTest, CloseToTheTargetTheMainDisplayShowsTheProximityMapAndLeavingClearsTheBodyTrail) {
  struct Case {
    double nearestOff, targetOff;  // distance less the nearest body's radius, AU
    uint8_t game;
    bool close;
  } cases[] = {
      {0.009, 0.009, 0, true},  {0.011, 0.009, 0, false}, {0.009, 0.011, 0, false},
      {0.5, 0.009, 1, true},    {0.5, 0.011, 1, false},
  };
  TargetPlanet();
  NearestObject.kind = 1, NearestObject.index = 2;
  SceneScale = 2;  // the tolerance follows the scale
  for (const Case& c : cases) {
    BodyTrailActive = 1;  // a close approach going on
    for (BodyTrailPoint& p : BodyTrail) p = {1, 1, 1, 9, 5};
    NearestObjectOriginDistance = NearestObject.radius + c.nearestOff * SceneScale;
    ShipTarget.originDistance = NearestObject.radius + c.targetOff * SceneScale;
    AsteroidsGameActive = c.game;
    NavLineBatch.count = NavPointBatch.count = 0;
    DrawNavigationLines();
    EXPECT_EQ(CloseGridSegments(), c.close ? 22u : 0u) << c.nearestOff << " " << c.targetOff;
    EXPECT_EQ(BodyTrailActive, c.close ? 1 : 0);
    EXPECT_EQ(BodyTrail[250].kind, c.close ? 5 : 0) << "kept while close, emptied the frame it ends";
    EXPECT_EQ(BodyTrail[250].x, c.close ? 1.0f : 0.0f);
    if (c.close) {
      const std::vector<NavPoint> marks = Marks();
      ASSERT_GE(marks.size(), 2u);
      ExpectAt(marks[0], M()[0], 0, 0);  // the ship at the centre
      // The small display's ship in the entered star's frame: unit 2.6 x 0.5 x the 30 AU orbits.
      ExpectAt(marks.back(), S()[0], 0, 40.0 / (2.6 * 0.5 * 30 * SceneScale));
    }
  }
  // The first close frame seeds the body trail with the nearest body.
  BodyTrailActive = 0;
  NearestObjectOriginDistance = ShipTarget.originDistance = NearestObject.radius;
  AsteroidsGameActive = 0;
  DrawNavigationLines();
  EXPECT_EQ(BodyTrailActive, 1);
  EXPECT_EQ(BodyTrail[499].kind, 1);
  EXPECT_EQ(BodyTrail[499].index, 2);
  EXPECT_EQ(BodyTrail[499].x, 0.0f);
}

TEST_F(NavOverlayTest, TheBatchesAreFlushedWithDepthOnlyOutsideWithoutBloomAndThePointsNeedTheCamera) {
  testing_support::StartNullDevice();
  TargetPlanet();
  for (int i = 0; i < kTrailPoints; ++i) SystemTrail[i] = {float(i), 0, 0};  // a trail to draw
  SpaceshipOptions.showHudFromOutside = 1;
  ShipApparentSize = 500;
  struct Case {
    int view;
    uint8_t bloom;
    bool depth;
  } cases[] = {{1, 0, false}, {3, 0, true}, {3, 1, false}, {6, 0, true}};
  for (const Case& c : cases) {
    ShipCameraView = c.view;
    BloomOn = c.bloom;
    plat::immediate::Clear();
    DrawNavigationLines();
    int lines = 0, points = 0;
    for (const plat::immediate::Draw& d : plat::immediate::Draws()) {
      if (d.primitive == plat::immediate::Primitive::Lines) ++lines;
      if (d.primitive == plat::immediate::Primitive::Points) ++points;
      EXPECT_EQ(d.state.depthTest, c.depth) << c.view << " " << int(c.bloom);
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(points, 1);
    EXPECT_EQ(NavLineBatch.count, 0);
    EXPECT_EQ(NavPointBatch.count, 0);
  }
  MainCameraRecord = nullptr;
  eng::ClearErrorNumber();
  DrawNavigationLines();
  EXPECT_EQ(eng::ErrorNumber(), 7203);
  EXPECT_GT(NavPointBatch.count, 0) << "the points are not flushed without the camera";
}

}  // namespace
