// The close-range map: the entered star while it is the nearest body, the target's planet and
// moons with their wire spheres, the game's rocks, the ship, the grid, and nothing at all when
// the ship is at the nearest body's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "catalogue/null_device.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/nav_fixture.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"
#include "stars/state.h"

using testing_support::Argb;
using testing_support::NavPoint;
using testing_support::NavPoints;
using testing_support::NavSegment;
using testing_support::NavSegments;

namespace {

constexpr int kStar = 5;
// A target's point takes this colour instead of the body's own: moon 21 as the target shows green,
// not Argb(0, 21, 0).
constexpr uint32_t kGreen = 0xFF00FF00u;

// Sets up a small hand-made system for DrawProximityMap and reads the result back in two ways:
// points and segments from the navigation batches, wire spheres from the draws the null device
// records. Both accumulate, so a test that draws more than once must first empty whichever of them
// it reads.
class NavProximityTest : public testing_support::NavDisplayTest {
 protected:
  void SetUp() override {
    NavDisplayTest::SetUp();
    testing_support::StartNullDevice();
    eng::SetDisplayMode(400, 400, 32);
    // Camera 0 looks along +z at the main display from 10 units before it.
    eng::PositionCamera(0, kMain[0], kMain[1], kMain[2] - 10);
    eng::RotateCamera(0, 0, 0, 0);
    // The largest sphere drawn has a radius of about 4.36 and its centre 10.5 units ahead, so it
    // stays well beyond the near plane at 1 and its vertices can be divided by w.
    eng::SetCameraRange(0, 1, 1000);
    plat::immediate::Clear();
    // F is twice this distance. At F = 1 a body's offset in AU is also its offset from kMain,
    // which ExpectLastRadius and the position checks rely on.
    NearestObjectOriginDistance = 0.5;  // F = 1 AU per display unit
    EnteredSystemStar = kStar;
    // The same 0.5 as the nearest body's distance makes the entered star count as the nearest
    // body, so it adds its three circles wherever a test leaves this alone.
    PlaceStar(kStar, 0, 0, 0.5);
    StarCatalog.radius[kStar] = 2;
    StarCatalog.colourR[kStar] = 200, StarCatalog.colourG[kStar] = 150, StarCatalog.colourB[kStar] = 100;
    // The two factors differ so that a sphere sized with the wrong one fails. With BodyScale a
    // planet of radius 1.5 comes to 1.5 * 2 * 100 * 11.20891 * 1e-4, about 0.336 display units.
    SphereUnitScale = 2, BodyMeshFactor = 3, BodyScale = 1e-4;
    // Rows 10-14: planets of kinds 0, 9, 50, 100 and 3 without moons; rows 15-18: planets of
    // kind 0 with one moon each (20: spectral letter D, 21: kind 50, 22: kind 100, 23 plain).
    StarCatalog.firstPlanet[kStar] = 10, StarCatalog.planetCount[kStar] = 9;
    const int kinds[] = {0, 9, 50, 100, 3, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i) {
      const int r = 10 + i;
      PlanetCatalog.kind[r] = kinds[i];
      PlanetCatalog.radius[r] = 1.5f;
      // Red equals the row number here, and green equals it for the moons below, so a point's
      // colour tells which row it came from: Argb(15, 0, 0) is planet row 15.
      PlanetCatalog.colourR[r] = 10 + i, PlanetCatalog.colourG[r] = 0, PlanetCatalog.colourB[r] = 0;
      PlanetPosX[r] = 0.1 * i, PlanetPosY[r] = 0.05, PlanetPosZ[r] = 0.2;
      PlanetCatalog.moonCount[r] = r >= 15 ? 1 : 0;
      PlanetCatalog.firstMoon[r] = r >= 15 ? 20 + (r - 15) : 0;
    }
    for (int m = 20; m < 24; ++m) {
      MoonCatalog.planetRow[m] = 15 + (m - 20);
      MoonCatalog.radius[m] = 0.25f;
      MoonCatalog.kind[m] = m == 21 ? 50 : m == 22 ? 100 : 1;
      MoonCatalog.spectralLetter[m][0] = m == 20 ? 'D' : 'M';
      MoonCatalog.colourR[m] = 0, MoonCatalog.colourG[m] = m, MoonCatalog.colourB[m] = 0;
      MoonPosX[m] = -0.1 * (m - 19), MoonPosY[m] = 0.1, MoonPosZ[m] = 0.2;
    }
  }
  void TearDown() override { plat::Shutdown(); }

  // The pointers refer to the recorded draws themselves, so read what is needed from them before
  // drawing more or clearing.
  static std::vector<const plat::immediate::Draw*> Circles() {
    std::vector<const plat::immediate::Draw*> out;
    for (const plat::immediate::Draw& d : plat::immediate::Draws())
      if (d.primitive == plat::immediate::Primitive::LineStrip) out.push_back(&d);
    return out;
  }
  // Half the screen width a circle spans.
  static float Extent(const plat::immediate::Draw& d) {
    float low = 1e9f, high = -1e9f;
    for (uint32_t i = 0; i < d.count; ++i) {
      const plat::immediate::Vertex& v = plat::immediate::Vertices()[d.first + i];
      // The recorded vertices are still undivided. Dividing by w applies the perspective, so the
      // extent depends on the circle's depth as well as its radius.
      low = std::min(low, v.x / v.w), high = std::max(high, v.x / v.w);
    }
    return (high - low) / 2;
  }
  // The last circle against one drawn where it is with the radius expected.
  static void ExpectLastRadius(double x, double y, double z, double radius, const char* what) {
    // Measures the last circle first, because the reference circle drawn next becomes the last
    // one. The target's sphere is drawn after the star's, so the last circle is the target's when
    // it has one. The reference stays in the record, so count circles before calling this.
    const std::vector<const plat::immediate::Draw*> circles = Circles();
    ASSERT_FALSE(circles.empty()) << what;
    const float drawn = Extent(*circles.back());
    DrawCircle(0xFFFFFFFF, float(radius), kMain[0] + float(x), kMain[1] + float(y), kMain[2] + float(z), 0, 0, 1);
    // Both circles stand at the same place under the same camera, so the ratio of their extents is
    // the ratio of their radii.
    EXPECT_NEAR(drawn / Extent(*Circles().back()), 1, 1e-3) << what;
  }
};

TEST_F(NavProximityTest, WireSpheresHaveTheRadiusOfTheirBodysKind) {
  struct Case {
    int kind, index, entered;
    double factor;  // 0: no sphere
    const char* what;
  } cases[] = {
      {1, 10, kStar, 0, "centre of mass"},
      {1, 11, kStar, 0, "disc"},
      {1, 12, kStar, 1.5 * 2 * 100 * 109.1227188, "companion star"},
      {1, 13, kStar, 1.5 * 2 * 100 * 109.1227188, "the star itself"},
      {1, 14, kStar, 1.5 * 2 * 100 * 11.20891, "planet"},
      {5, 20, kStar, 0.25 * 2 * 100 * 109.1227188, "moon of spectral letter D"},
      {5, 21, kStar, 0.25 * 2 * 100 * 109.1227188, "moon of kind 50"},
      {5, 22, kStar, 0.25 * 2 * 100 * 109.1227188, "moon of kind 100"},
      {5, 23, kStar, 0.25 * 2 * 100 * 11.20891, "moon"},
      {5, 23, 0, 0.25 * 3 * 100, "moon of the Solar System"},
  };
  StarCatalog.firstPlanet[0] = 10, StarCatalog.planetCount[0] = 9;  // the same rows as the Sun's
  for (const Case& c : cases) {
    EnteredSystemStar = c.entered;
    ShipTargetKind = c.kind, ShipTargetIndex = c.index;
    plat::immediate::Clear();
    NavLineBatch.count = NavPointBatch.count = 0;
    DrawProximityMap(1);
    // With star 0 entered, its distance from the base fixture (a square of 1e30) keeps it from
    // being the nearest body, so only the target's three circles remain.
    const size_t star = c.entered == kStar ? 3 : 0;  // the Sun stands far away
    ASSERT_EQ(Circles().size(), star + (c.factor > 0 ? 3 : 0)) << c.what;
    // Without a sphere of the target's own, the last circle would be the star's and the radius
    // check would measure the wrong body.
    if (c.factor == 0) continue;
    const double x = c.kind == 1 ? PlanetPosX[c.index] : MoonPosX[c.index];
    const double y = c.kind == 1 ? PlanetPosY[c.index] : MoonPosY[c.index];
    const double z = c.kind == 1 ? PlanetPosZ[c.index] : MoonPosZ[c.index];
    ExpectLastRadius(x, y, z, c.factor * BodyScale, c.what);
  }
}

TEST_F(NavProximityTest, ThePlanetTargetShowsItsMoonsAndAMoonTargetItsSiblingsAndPlanet) {
  // Planet 15 with three moons 20-22; moon 23 belongs to planet 18.
  PlanetCatalog.moonCount[15] = 3;
  // Row 15's firstMoon is already 20, so a count of three covers moons 20 to 22. Their links back
  // to the planet must agree with that.
  for (int m = 20; m < 23; ++m) MoonCatalog.planetRow[m] = 15;
  // Rows 16 and 17 would otherwise still list moons 21 and 22, which now belong to row 15.
  PlanetCatalog.moonCount[16] = PlanetCatalog.moonCount[17] = 0;
  struct Case {
    int kind, index;
    std::set<uint32_t> moons;  // size 4 besides the ship
    uint32_t planet;           // size 5, 0 none
  } cases[] = {
      {1, 15, {Argb(0, 20, 0), Argb(0, 21, 0), Argb(0, 22, 0)}, kGreen},
      {5, 21, {Argb(0, 20, 0), kGreen, Argb(0, 22, 0)}, Argb(15, 0, 0)},
      {1, 18, {Argb(0, 23, 0)}, kGreen},
  };
  for (const Case& c : cases) {
    ShipTargetKind = c.kind, ShipTargetIndex = c.index;
    NavLineBatch.count = NavPointBatch.count = 0;
    DrawProximityMap(1);
    std::set<uint32_t> moons;
    for (const NavPoint& p : NavPoints(4))
      if (p.colour != 0xFFFF0000u) moons.insert(p.colour);
    EXPECT_EQ(moons, c.moons) << c.kind << " " << c.index;
    const std::vector<NavPoint> planets = NavPoints(5);
    ASSERT_EQ(planets.size(), 1u);
    EXPECT_EQ(planets[0].colour, c.planet);
  }
  // Destroyed bodies are left out.
  ShipTargetKind = 5, ShipTargetIndex = 21;
  // The target moon 21 and its sibling 22 must still show: losing the planet removes its own
  // point, not those of its remaining moons.
  MoonDestroyed[20] = 1;
  PlanetDestroyed[15] = 1;
  NavLineBatch.count = NavPointBatch.count = 0;
  DrawProximityMap(1);
  EXPECT_EQ(NavPoints(4).size(), 3u);  // moons 21 and 22, the ship
  EXPECT_TRUE(NavPoints(5).empty());
}

TEST_F(NavProximityTest, TheEnteredStarShowsOnlyWhileItIsTheNearestBody) {
  // The nearest body is at 0.5, so 0.509 and 0.511 bracket the tolerance within which the star
  // still counts as nearest. Colour is that of the drop line, which keeps the star's own even when
  // the point turns green as the target.
  struct Case {
    double starAu;
    uint8_t bodies;
    int targetKind;
    size_t points, circles;
    uint32_t colour, pointColour;
  } cases[] = {
      {0.5, 0, 1, 1, 3, Argb(200, 150, 100), Argb(200, 150, 100)},
      {0.509, 0, 0, 1, 3, Argb(200, 150, 100), kGreen},  // the target: a green point
      {0.5, 1, 1, 1, 0, Argb(10, 10, 255), Argb(10, 10, 255)},  // a system of stellar bodies
      {0.511, 0, 1, 0, 0, 0, 0},  // another body is nearer
  };
  for (const Case& c : cases) {
    PlaceStar(kStar, 0, 0, c.starAu);
    HasStellarBodies[kStar] = c.bodies;
    // Index 99 lies outside planet rows 10 to 18, so no planet or moon adds points or circles to
    // the star's.
    ShipTargetKind = c.targetKind, ShipTargetIndex = c.targetKind == 0 ? kStar : 99;
    plat::immediate::Clear();
    NavLineBatch.count = NavPointBatch.count = 0;
    DrawProximityMap(1);
    const std::vector<NavPoint> points = NavPoints(3);
    ASSERT_EQ(points.size(), c.points) << c.starAu;
    EXPECT_EQ(Circles().size(), c.circles) << c.starAu;
    if (c.points == 0) continue;
    EXPECT_EQ(points[0].colour, c.pointColour);
    ExpectAt(points[0], kMain[0], kMain[1], kMain[2] + c.starAu);
    // Its drop line lies in the plane of the centre already.
    ASSERT_FALSE(NavSegments(c.colour).empty());
  }
  // The last case left the star too far away to be drawn. Back at 0.5, its radius of 2 gives 2 * 2
  // * 100 * 109.1227188 * 1e-4, about 4.36.
  PlaceStar(kStar, 0, 0, 0.5);
  HasStellarBodies[kStar] = 0;
  ShipTargetKind = 1, ShipTargetIndex = 99;
  plat::immediate::Clear();
  DrawProximityMap(1);
  ExpectLastRadius(0, 0, 0.5, 2 * 2 * 100 * 109.1227188 * BodyScale, "star");
}

TEST_F(NavProximityTest, TheGamesRocksShowInRedWhenNearAndLeaveOutWhatIsGone) {
  // Outside a system neither a star nor planets are drawn, so the points of sizes 3 and 2 are the
  // rocks and their fragments alone.
  EnteredSystemStar = -1;
  AsteroidsGameActive = 1;
  HighlightColour = {175, 175, 255};
  AsteroidCount = 3, FragmentCount = 2;
  AsteroidTable[0] = {};
  AsteroidTable[0].near = 1;
  AsteroidTable[0].y = 0.2;
  AsteroidTable[1] = {};
  // Rock 1 is neither near nor split, so it shows in the highlight colour. Rock 2 is split and
  // fragment 1 broken, and both are left out.
  AsteroidTable[2] = {};
  AsteroidTable[2].split = 1;
  FragmentTable[0] = {};
  FragmentTable[0].near = 1;
  FragmentTable[1] = {};
  FragmentTable[1].broken = 1;
  DrawProximityMap(1);
  const std::vector<NavPoint> rocks = NavPoints(3), pieces = NavPoints(2);
  ASSERT_EQ(rocks.size(), 2u);
  EXPECT_EQ(rocks[0].colour, Argb(255, 10, 10));
  EXPECT_EQ(rocks[1].colour, Argb(175, 175, 255));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].colour, Argb(255, 10, 10));
  // The near rock's drop line from its place down to the plane of the centre.
  const std::vector<NavSegment> drops = NavSegments(Argb(255, 10, 10));
  // One drop line is the near rock's and the other the near fragment's, which is queued even
  // though it has no height to drop.
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_FLOAT_EQ(drops[0].y1, 0.2f);
  EXPECT_FLOAT_EQ(drops[0].y2, kMain[1]);
  EXPECT_FLOAT_EQ(drops[0].x2, kMain[0]);
}

TEST_F(NavProximityTest, TheGridHasElevenLinesEachWayATenThousandthOfAnAuApartWithinReach) {
  // At 0.5 the grid is whole: offsets from -0.001 to 0.001 in steps of 0.0002 give 11 lines each
  // way. At 0.000225 F is 0.00045 and the reach 0.0009 AU, two display units, so the outermost
  // lines at 0.001 drop out, leaving 9 each way from -0.0008 to 0.0008, with their ends cut at
  // 0.0009.
  struct Case {
    double nearest;  // the nearest body's distance: F is twice it
    size_t lines;
    double halfWidth;  // AU
  } cases[] = {{0.5, 22, 0.001}, {0.000225, 18, 0.0009}};
  for (const Case& c : cases) {
    NearestObjectOriginDistance = c.nearest;
    NavLineBatch.count = NavPointBatch.count = 0;
    DrawProximityMap(1);
    const std::vector<NavSegment> grid = NavSegments(Argb(64, 64, 64));
    ASSERT_EQ(grid.size(), c.lines) << c.nearest;
    const double f = 2 * c.nearest, first = c.lines == 22 ? -0.001 : -0.0008;
    EXPECT_NEAR(grid[0].x1, kMain[0] + c.halfWidth / f, 1e-4);
    EXPECT_NEAR(grid[0].x2, kMain[0] - c.halfWidth / f, 1e-4);
    EXPECT_NEAR(grid[0].z1, kMain[2] + first / f, 1e-4);
    // The two directions alternate in the batch, so the next parallel line is two segments on, not
    // one.
    EXPECT_NEAR(grid[2].z1 - grid[0].z1, 0.0002 / f, 1e-4);  // the next line across
    for (const NavSegment& s : grid) EXPECT_EQ(s.y1, kMain[1]);
  }
  const std::vector<NavPoint> ship = NavPoints(4);
  ASSERT_EQ(ship.size(), 1u);
  ExpectAt(ship[0], kMain[0], kMain[1], kMain[2]);
}

TEST_F(NavProximityTest, AtTheNearestBodysCentreNothingIsDrawn) {
  // F becomes zero and no offset could be divided by it, so even the grid and the ship's own point
  // are left out.
  NearestObjectOriginDistance = 0;
  DrawProximityMap(1);
  EXPECT_EQ(NavLineBatch.count, 0);
  EXPECT_EQ(NavPointBatch.count, 0);
  EXPECT_TRUE(plat::immediate::Draws().empty());
}

}  // namespace
