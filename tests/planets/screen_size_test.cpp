// The apparent size of objects, the one occlusion test for screen points, and the size of
// engine objects, over a small system set up in the test: a star, two planets and a moon.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr int kStar = 10;
constexpr int kNear = 50, kFar = 51;  // planet rows
constexpr int kMoon = 60;             // moon of the far planet

class ScreenPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnteredSystemStar = kStar;
    StarCatalog.firstPlanet[kStar] = kNear;
    StarCatalog.planetCount[kStar] = 2;
    StarPlanetRow[kStar] = StarMoonRow[kStar] = 0;
    Place(kStar, 500, 500, 10, 1e6);
    PlanetCatalog.kind[kNear] = PlanetCatalog.kind[kFar] = 4;
    PlanetCatalog.firstMoon[kFar] = kMoon;
    PlanetCatalog.moonCount[kFar] = 1;
    PlaceBody(kNear, 100, 100, 3.1f, 100);
    PlaceBody(kFar, 300, 300, 40, 400);
    PlaceMoon(kMoon, 330, 300, 4, 390);
  }
  static void Place(int s, float x, float y, float size, double distanceSq) {
    StarScreenX[s] = x, StarScreenY[s] = y, StarApparentSize[s] = size, StarDistanceSq[s] = distanceSq;
    StarOnScreen[s] = 1;
  }
  static void PlaceBody(int r, int x, int y, float size, double distanceSq) {
    PlanetScreenX[r] = x, PlanetScreenY[r] = y, PlanetApparentSize[r] = size, PlanetDistanceSq[r] = distanceSq;
    PlanetFacing[r] = 1;
  }
  static void PlaceMoon(int m, int x, int y, float size, double distanceSq) {
    MoonScreenX[m] = x, MoonScreenY[m] = y, MoonApparentSize[m] = size, MoonDistanceSq[m] = distanceSq;
    MoonFacing[m] = 1;
  }
  // A far point (a star of another system) tested at a screen point.
  static bool Clear(int x, int y) { return IsScreenPointClear(0, 7, 1e12f, x, y); }
};

TEST_F(ScreenPointTest, AnOccluderHidesTheInsideOfItsSquare) {
  struct Case {
    float size;
    int dx, dy;
    bool clear;
  };
  const Case cases[] = {
      {3.0f, 0, 0, true},    // exactly the minimum hides nothing
      {3.1f, 0, 0, false},   // 3.1 pixels: half 1.55
      {3.1f, 1, 1, false},   // within 1.55 on both axes
      {3.1f, 2, 0, true},    // outside on x
      {3.1f, 1, -2, true},   // outside on y
      {4.0f, 2, 0, true},    // exactly on the square's edge
      {4.0f, 1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    SCOPED_TRACE(c.dx);
    PlaceBody(kNear, 100, 100, c.size, 100);
    EXPECT_EQ(Clear(100 + c.dx, 100 + c.dy), c.clear) << c.dy;
  }
}

TEST_F(ScreenPointTest, OnlyNearerBodiesAheadOfTheCameraHide) {
  EXPECT_FALSE(Clear(300, 300));
  // Behind the camera, however large.
  PlanetFacing[kFar] = 0;
  PlanetApparentSize[kFar] = 4000;
  EXPECT_TRUE(Clear(300, 300));
  PlanetFacing[kFar] = -1;
  EXPECT_TRUE(Clear(300, 300));
  PlanetFacing[kFar] = 1;
  // The tested point is nearer than the body.
  EXPECT_TRUE(IsScreenPointClear(0, 7, 399.0f, 300, 300));
  EXPECT_TRUE(IsScreenPointClear(0, 7, 400.0f, 300, 300));
  EXPECT_FALSE(IsScreenPointClear(0, 7, 401.0f, 300, 300));
}

TEST_F(ScreenPointTest, CentresOfMassAndDiscsNeverHide) {
  for (int kind : {0, 9}) {
    PlanetCatalog.kind[kFar] = kind;
    // The far planet's own square; its moon still hides its own.
    EXPECT_TRUE(Clear(290, 300)) << kind;
    EXPECT_FALSE(Clear(330, 300)) << kind;
  }
}

TEST_F(ScreenPointTest, AMoonIsNotHiddenByItselfButByItsNearerPlanet) {
  EXPECT_TRUE(IsScreenPointClear(5, kMoon, 390.0f, 330, 300));
  EXPECT_FALSE(Clear(330, 300));
  // The moon's point lies inside its planet's square; the planet is nearer than the moon.
  PlaceMoon(kMoon, 310, 300, 4, 500);
  EXPECT_FALSE(IsScreenPointClear(5, kMoon, 500.0f, 310, 300));
  // Behind the moon, the planet no longer hides it: only the moon itself covers the point.
  PlanetDistanceSq[kFar] = 600;
  EXPECT_TRUE(IsScreenPointClear(5, kMoon, 500.0f, 310, 300));
  // A planet is not hidden by itself.
  EXPECT_TRUE(IsScreenPointClear(1, kFar, 700.0f, 300, 300));
  EXPECT_FALSE(IsScreenPointClear(1, kNear, 700.0f, 300, 300));
}

TEST_F(ScreenPointTest, AStarWithABodyRowIsTestedAsThatRow) {
  // Without a body row the star is a disc of its own, skipped for its own point.
  EXPECT_FALSE(Clear(500, 500));
  EXPECT_TRUE(IsScreenPointClear(0, kStar, 2e6f, 500, 500));
  // With one, the disc is not tested; its row is, and is skipped for the star's own point.
  StarPlanetRow[kStar] = kFar;
  EXPECT_TRUE(Clear(500, 500));
  EXPECT_FALSE(Clear(300, 300));
  EXPECT_TRUE(IsScreenPointClear(0, kStar, 1e12f, 300, 300));
  // A moon row standing for the star is skipped for its point, except in the Sun's system.
  StarPlanetRow[kStar] = 0;
  StarMoonRow[kStar] = kMoon;
  EXPECT_TRUE(IsScreenPointClear(0, kStar, 1e12f, 330, 300));
  EXPECT_FALSE(Clear(330, 300));
  StarPlanetRow[kStar] = StarMoonRow[kStar] = 0;
}

TEST_F(ScreenPointTest, OutsideEverySystemAndOnDamagedRowsNothingIsRead) {
  EnteredSystemStar = -1;
  EXPECT_TRUE(Clear(300, 300));
  EnteredSystemStar = kStar;
  // Indices outside their tables exclude nothing.
  EXPECT_FALSE(IsScreenPointClear(1, 9999, 1e12f, 300, 300));
  EXPECT_FALSE(IsScreenPointClear(0, -4, 1e12f, 300, 300));
  // A system whose rows run past the planet table, and a moon range past the moon table.
  StarCatalog.firstPlanet[kStar] = 721;
  StarCatalog.planetCount[kStar] = 10;
  PlanetCatalog.kind[721] = PlanetCatalog.kind[722] = 4;
  PlanetCatalog.firstMoon[722] = 590;
  PlanetCatalog.moonCount[722] = 50;
  PlaceBody(722, 50, 50, 10, 1);
  PlaceMoon(594, 60, 60, 10, 1);
  EXPECT_FALSE(Clear(50, 50));
  EXPECT_FALSE(Clear(60, 60));
  EXPECT_TRUE(Clear(300, 300));
}

TEST(ScreenSizeTest, SizeAtADistanceInPixels) {
  ViewHeight = 1000;
  CameraFov = 55;
  EXPECT_NEAR(ComputeScreenSize(2, 10000), 20.836, 0.0005);
  // Single-precision steps and 57.3 degrees to the radian.
  EXPECT_EQ(ComputeScreenSize(2, 10000), float(1000 * float(0.02f * 57.3f)) / 55.0f);
  EXPECT_FLOAT_EQ(ComputeScreenSize(4, 40000), ComputeScreenSize(2, 10000));
}

TEST(ObjectSizeTest, MeasuredOnTheMeshWithItsFallbacks) {
  plat::Init({plat::Renderer::Null});
  ASSERT_TRUE(BuildSphereObject(4000, 100, 32, 32));
  eng::ScaleObject(4000, 200, 200, 200);
  // The vertex on the equator at +x.
  eng::LockVertexDataForLimbMode(4000, 0, 1);
  int count = eng::GetVertexDataVertexCount(), equator = -1;
  for (int v = 0; v < count && equator < 0; ++v)
    if (std::fabs(eng::GetVertexDataPositionX(v) - 50) < 0.01f) equator = v;
  eng::UnlockVertexData();
  ASSERT_GE(equator, 0);
  EquatorVertex = equator;
  EXPECT_FLOAT_EQ(MeasureBodyRadius(4000), 50);
  // An index past the vertices: the scaled x extent.
  EquatorVertex = count;
  EXPECT_FLOAT_EQ(MeasureBodyRadius(4000), eng::ObjectSizeX(4000, 1));
  EXPECT_NEAR(MeasureBodyRadius(4000), 200, 0.01);
  EXPECT_FLOAT_EQ(GetObjectSizeX(4000), eng::ObjectSizeX(4000, 1));
  EXPECT_FLOAT_EQ(GetObjectActualSize(4000), eng::ObjectSizeActual(4000, 1));
  // A mesh without x extent: its scaled size.
  eng::LockVertexDataForLimbMode(4000, 0, 1);
  for (int v = 0; v < count; ++v)
    eng::SetVertexDataPosition(v, 0, eng::GetVertexDataPositionY(v), eng::GetVertexDataPositionZ(v));
  eng::UnlockVertexData();
  EquatorVertex = equator;
  EXPECT_FLOAT_EQ(MeasureBodyRadius(4000), eng::ObjectSizeActual(4000, 1));
  EXPECT_GT(MeasureBodyRadius(4000), 0);
  // A missing object gives 0 and the run goes on.
  EXPECT_EQ(MeasureBodyRadius(4001), 0);
  EXPECT_EQ(GetObjectSizeX(4001), 0);
  EXPECT_EQ(GetObjectActualSize(4001), 0);
  EquatorVertex = -1;
  plat::Shutdown();
}

}  // namespace
