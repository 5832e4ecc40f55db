// The navigation displays' system map: the curves' samples by their plans, the reach, the
// placement about the display centre, the curves equal to the scene's orbit lines, the Moon
// from the current day, the grid, and the bad rows that queue nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/null_device.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// A star row other than 0, since the tests of the Sun's curves use row 0 and its own draw
// functions. The planet and moon rows are plain slots that each test fills itself.
constexpr int kStar = 7;
constexpr int kRow = 200;
constexpr int kMoonRow = 300;
// The three coordinates differ, so a curve or point placed with two axes swapped fails its
// comparison.
constexpr float kCx = 10, kCy = 20, kCz = 30;

struct Segment {
  float x1, y1, z1, x2, y2, z2;
  uint32_t colour;
};

// Copies the line batch out as segments, two vertices to each, so a test can clear the batch, draw
// again and still compare with the earlier curve. The bound i + 1 < count drops an unpaired last
// vertex. The colour is read from the first vertex alone.
std::vector<Segment> Queued() {
  std::vector<Segment> out;
  for (int i = 0; i + 1 < NavLineBatch.count; i += 2) {
    const LineVertex& a = NavLineBatch.vertices[i];
    const LineVertex& b = NavLineBatch.vertices[i + 1];
    out.push_back({a.x, a.y, a.z, b.x, b.y, b.z, a.colour});
  }
  return out;
}

int Segments() { return NavLineBatch.count / 2; }

// Resets the counts and leaves the vertices in place, so a test may read entries below the count
// and must not trust those above it.
void Clear() { NavLineBatch.count = 0, NavPointBatch.count = 0; }

// A circular orbit in the system's plane, perihelion at day 0.
template <class Columns>
void Circle(Columns& c, int row, float period, float radius) {
  // Works on planet and moon columns alike because both name these fields the same. With no
  // eccentricity or angles, the position on day d is simply at 360 / period * d degrees.
  c.period[row] = period;
  c.orbitRadius[row] = radius;
  c.eccentricity[row] = 0;
  c.inclination[row] = 0;
  c.ascendingNode[row] = 0;
  c.perihelionArg[row] = 0;
  c.perihelionDate[row] = 0;
}

// Puts the globals that the map reads into a known one-planet system before each test. The tests
// then change single values, so each expected number can be worked out from this setup.
class SystemMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneScale = 1;
    MeanMotionFactor = 1;
    DegToRad = std::numbers::pi / 180;
    EnteredSystemStar = kStar;
    // Deliberately not kStar: DrawSystemMap has to leave this value as it found it, which the
    // reach test checks. Tests that call a curve function directly set ItemCursor to the star's
    // row first.
    ItemCursor = 3;
    // The camera at the star and a target 10 AU out: the main display's unit is 10 AU.
    StarCatalog.x[kStar] = 100, StarCatalog.y[kStar] = -50, StarCatalog.z[kStar] = 400;
    StarDistanceSq[kStar] = 0;
    ShipTarget.distance = 10;
    StarOutermostOrbit[kStar] = 40;
    // The system's up axis along y: the orbit frame's (x, y, z) lands on scene (y, z, x).
    SystemFrameUp[kStar][0] = 0, SystemFrameUp[kStar][1] = -1, SystemFrameUp[kStar][2] = 0;
    StarCatalog.firstPlanet[kStar] = kRow, StarCatalog.planetCount[kStar] = 1;
    Circle(PlanetCatalog, kRow, 365, 1);
    PlanetCatalog.firstMoon[kRow] = kMoonRow, PlanetCatalog.moonCount[kRow] = 0;
    Clear();
  }
};

// ---- Samples by their plans ----

struct CountCase {
  const char* name;
  float period;
  int32_t factor;
  int segments;  // one per sample with the closing one
};
// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class MapSampleCountTest : public SystemMapTest, public ::testing::WithParamInterface<CountCase> {};

// Samples start at day 1 and advance by the step while within the span, and each one starts a
// segment. A period of 3 with factor 47 spans 141 days; step 8 gives days 1, 9 ... 137, so 18
// segments. The year has factor 0 and still gets its 92. A zero, negative or NaN period must queue
// nothing.
TEST_P(MapSampleCountTest, CataloguePlanetCurvesFollowTheScenesPlans) {
  const CountCase& c = GetParam();
  Circle(PlanetCatalog, kRow, c.period, 1);
  PlanetOrbitSampleFactor[kRow] = c.factor;
  ItemCursor = kStar;
  DrawMapPlanetOrbits(kRow, 1, kCx, kCy, kCz);
  EXPECT_EQ(Segments(), c.segments);
  EXPECT_EQ(NavPointBatch.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, MapSampleCountTest,
    ::testing::Values(CountCase{"Year", 365, 0, 92},           // step 4: days 1, 5 ... 365
                      CountCase{"ThreeDaysStretched", 3, 10, 15},  // 30 days, step 2
                      CountCase{"ThreeDaysLonger", 3, 47, 18},     // 141 days, step 8
                      CountCase{"NoPeriod", 0, 5, 0},
                      CountCase{"NegativePeriod", -30, 5, 0},
                      CountCase{"DamagedPeriod", std::numeric_limits<float>::quiet_NaN(), 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemMapTest, TheSunsBodiesTakeTheirPlansAndTheirFactors) {
  OrbitScale = 4000;
  BodyScale = 4.26342966683931e-07;
  InitOrbitalElements();
  WriteFixedBodyData();
  ItemCursor = 0;
  for (int m = 0; m < 13; ++m) MoonCatalog.planetRow[m] = m == 0 ? 123 : 125;
  // The comet: steps of 1 + trunc(P / 100) days, every 10 days from 22001 to 22999.
  const double period = PlanetCatalog.period[130];
  // The step changes inside the window of days, and where the coarse steps first enter it depends
  // on the period. The expected count is therefore walked day by day instead of taken from a
  // closed formula like the moons' below.
  const int step = 1 + int(period / 100);
  int comet = 0;
  for (int k = 1; k <= int(period); k += (k >= 22001 && k <= 22999) ? 10 : step) ++comet;
  DrawMapSolarPlanetOrbits(130, 1, kCx, kCy, kCz);
  EXPECT_EQ(Segments(), comet);

  // The span is factor times period and the step is 1 + trunc(span / divisor). Row 9 is the one
  // here with a divisor of 21.
  struct MoonCase {
    int row, factor, divisor;
  } moons[] = {{7, 19, 20}, {8, 58, 20}, {12, 16, 20}, {9, 40, 21}};
  for (const MoonCase& m : moons) {
    Clear();
    EXPECT_EQ(MoonOrbitSampleFactor[m.row], m.factor) << m.row;
    double span = double(m.factor) * MoonCatalog.period[m.row];
    DrawMapSolarMoonOrbits(m.row, 1, kCx, kCy, kCz);
    // Counts days 1, 1 + step and so on up to the whole days of the span. A span of 33.6 days with
    // divisor 20 would give step 2 and days 1, 3 ... 33, which is 17 segments. The step uses the
    // untruncated span.
    EXPECT_EQ(Segments(), (int(span) - 1) / (1 + int(span / m.divisor)) + 1) << m.row;
  }
  Clear();
  // Row 0 follows no factor: its curve is 28 daily samples from the current whole day, here 4000
  // to 4027.
  DayNumber = 4000.25;
  DrawMapSolarMoonOrbits(0, 1, kCx, kCy, kCz);
  EXPECT_EQ(Segments(), 28);
}

// ---- Reach and placement ----

TEST_F(SystemMapTest, ABodyExactlyAtTheReachIsLeftOut) {
  // Unit 10 AU at the main display: the reach is 20 AU.
  for (float radius : {20.0f, 19.99f}) {
    // The batches add up across draws, so each radius needs an empty start.
    Clear();
    PlanetCatalog.orbitRadius[kRow] = radius;
    DrawSystemMap(1, kCx, kCy, kCz);
    const bool fits = radius < 20;
    int curves = 0;
    // The grid shares the line batch with the curves, and the colour tells them apart.
    for (const Segment& s : Queued()) curves += s.colour == eng::Rgb(125, 125, 255);
    EXPECT_EQ(curves, fits ? 92 : 0) << radius;
    EXPECT_EQ(NavPointBatch.count, fits ? 2 : 1) << radius;  // the star's point always
  }
  // The whole-map call must give the cursor back, whether or not a curve was drawn.
  EXPECT_EQ(ItemCursor, 3);
}

TEST_F(SystemMapTest, CurvesArePlacedAboutTheCentreInMapUnits) {
  PlanetCatalog.orbitRadius[kRow] = 5;
  ItemCursor = kStar;
  DrawMapPlanetOrbits(kRow, 2.5f, kCx, kCy, kCz);
  ASSERT_EQ(Segments(), 92);
  std::vector<Segment> s = Queued();
  for (int i = 0; i < 91; ++i) {
    // Sample i stands for day 1 + 4 * i, so i = 1 is day 5 at about 4.93 degrees. The axis set in
    // SetUp sends the orbit's cosine to scene y and its sine to scene z.
    double a = 360.0 / 365 * (1 + 4 * i) * std::numbers::pi / 180;
    // 5 AU in units of 2.5 AU about C, in the plane x = C.x.
    EXPECT_NEAR(s[i].x1, kCx, 1e-5) << i;
    EXPECT_NEAR(s[i].y1, kCy + 2 * std::cos(a), 1e-4) << i;
    EXPECT_NEAR(s[i].z1, kCz + 2 * std::sin(a), 1e-4) << i;
  }
  // Exact equality holds because the closing segment ends on the first sample itself, not on a
  // newly computed point.
  EXPECT_EQ(s.back().x2, s.front().x1);
  EXPECT_EQ(s.back().z2, s.front().z1);
}

TEST_F(SystemMapTest, TheEarthsCurveLiesInThePlaneOfTheCentre) {
  OrbitScale = 4000;
  InitOrbitalElements();
  ItemCursor = 0;
  DrawMapSolarPlanetOrbits(kEarthRow, 7, kCx, kCy, kCz);
  ASSERT_EQ(Segments(), 92);
  // An exact comparison on purpose: the Earth's curve may add nothing to the centre's height that
  // survives rounding, at any vertex.
  for (int i = 0; i < NavLineBatch.count; ++i) ASSERT_EQ(NavLineBatch.vertices[i].y, kCy) << i;
}

// The planet first stands 3 units from the star along x, then at -2 along y and 4 along z. With a
// map unit of 1 the whole curve must shift by (-3, -2, 4), while its shape stays the same. A
// period of 30 days gives one sample a day.
TEST_F(SystemMapTest, AMoonsCurveMovesWithItsPlanet) {
  MoonCatalog.planetRow[kMoonRow] = kRow;
  Circle(MoonCatalog, kMoonRow, 30, 0.5f);
  ItemCursor = kStar;
  PlanetPosX[kRow] = 100 + 3, PlanetPosY[kRow] = -50, PlanetPosZ[kRow] = 400;
  DrawMapMoonOrbits(kMoonRow, 1, kCx, kCy, kCz);
  std::vector<Segment> before = Queued();
  ASSERT_EQ(before.size(), 30u);
  Clear();
  PlanetPosX[kRow] = 100, PlanetPosY[kRow] = -50 - 2, PlanetPosZ[kRow] = 400 + 4;
  DrawMapMoonOrbits(kMoonRow, 1, kCx, kCy, kCz);
  std::vector<Segment> after = Queued();
  ASSERT_EQ(after.size(), 30u);
  for (size_t i = 0; i < after.size(); ++i) {
    // The tolerance covers the orbit's radius of 0.5 in any direction, so this checks that the
    // curve surrounds the planet and not the star.
    EXPECT_NEAR(before[i].x1 - kCx, 3 + 0, 0.51) << i;
    EXPECT_NEAR(after[i].x1 - before[i].x1, -3, 1e-4) << i;
    EXPECT_NEAR(after[i].y1 - before[i].y1, -2, 1e-4) << i;
    EXPECT_NEAR(after[i].z1 - before[i].z1, 4, 1e-4) << i;
  }
  // A moon whose planet row lies outside the table queues nothing.
  Clear();
  MoonCatalog.planetRow[kMoonRow] = kPlanetRows;
  DrawMapMoonOrbits(kMoonRow, 1, kCx, kCy, kCz);
  EXPECT_EQ(Segments(), 0);
}

TEST_F(SystemMapTest, ASystemAxisAlongXTurnsNothing) {
  SystemFrameUp[kStar][0] = -1, SystemFrameUp[kStar][1] = 0, SystemFrameUp[kStar][2] = 0;
  // A spin that would visibly turn the curve if it were applied. With the up axis along x there is
  // no turn to make, and the finite checks below catch a division by a zero-length rotation axis.
  SystemSpin[kStar] = {0.5f, 0.8f};
  PlanetCatalog.inclination[kRow] = 30;
  ItemCursor = kStar;
  DrawMapPlanetOrbits(kRow, 1, 0, 0, 0);
  ASSERT_EQ(Segments(), 92);
  std::vector<Segment> s = Queued();
  for (int i = 0; i < 91; ++i) {
    double a = 360.0 / 365 * (1 + 4 * i) * std::numbers::pi / 180, inc = 30 * std::numbers::pi / 180;
    ASSERT_TRUE(std::isfinite(s[i].x1) && std::isfinite(s[i].y1) && std::isfinite(s[i].z1)) << i;
    // The expected point is the orbit frame's own, unturned: the inclination of 30 degrees splits
    // the sine into 0.866 along y and 0.5 along z.
    EXPECT_NEAR(s[i].x1, std::cos(a), 1e-5) << i;
    EXPECT_NEAR(s[i].y1, std::sin(a) * std::cos(inc), 1e-5) << i;
    EXPECT_NEAR(s[i].z1, std::sin(a) * std::sin(inc), 1e-5) << i;
  }
}

TEST_F(SystemMapTest, TheGridLinesLieTenAuApartWithinTheReach) {
  // The reach is twice the unit. Lines are cut to it in length, and a line lying exactly at it is
  // left out: with unit 10 the lines stand at -10, 0 and 10 AU and run from -20 to 20. An extent
  // of 1234 halves to 617 and rounds down to 600.
  struct Case {
    float extent;
    float unit;           // the target's distance, the main display's unit
    int lowest, highest;  // AU of the outermost lines
    float halfWidth;      // AU
  } cases[] = {
      {40, 100, -50, 50, 50},       // below 100 AU of extent: -50 to 50
      {40, 10, -10, 10, 20},        // cut to the reach of 20 AU
      {1234, 1000, -600, 600, 600},  // half the extent in whole hundreds
      {1234, 20, -30, 30, 40}
  };
  // Far beyond the largest reach tested, 2000 AU, so every queued segment belongs to the grid.
  PlanetCatalog.orbitRadius[kRow] = 1e6f;  // no curves
  for (const Case& c : cases) {
    Clear();
    StarOutermostOrbit[kStar] = c.extent;
    ShipTarget.distance = c.unit;
    DrawSystemMap(1, kCx, kCy, kCz);
    std::vector<Segment> s = Queued();
    ASSERT_EQ(int(s.size()), 2 * ((c.highest - c.lowest) / 10 + 1)) << c.extent << " " << c.unit;
    for (size_t i = 0; i < s.size(); i += 2) {
      // Segments come in pairs for each K: the even one runs along x at a fixed z, the odd one
      // along z at a fixed x. In the second case i = 2 gives K = 0.
      const double K = c.lowest + 10.0 * double(i / 2);
      EXPECT_EQ(s[i].colour, eng::Rgb(64, 64, 64));
      EXPECT_NEAR(s[i].z1, kCz + K / c.unit, 1e-4) << K;
      EXPECT_NEAR(s[i].x1 - s[i].x2, 2 * c.halfWidth / c.unit, 1e-4) << K;
      EXPECT_NEAR(s[i + 1].x1, kCx + K / c.unit, 1e-4) << K;
      EXPECT_EQ(s[i].y1, kCy);
      EXPECT_EQ(s[i + 1].y2, kCy);
    }
  }
}

TEST_F(SystemMapTest, BodiesStarAndRocksArePointsRelativeToTheStar) {
  StarCatalog.planetCount[kStar] = 1;
  PlanetCatalog.moonCount[kRow] = 1;
  MoonCatalog.planetRow[kMoonRow] = kRow;
  Circle(MoonCatalog, kMoonRow, 0, 0.1f);  // no curve, but its point
  PlanetPosX[kRow] = 110, PlanetPosY[kRow] = -50, PlanetPosZ[kRow] = 400;
  MoonPosX[kMoonRow] = 110, MoonPosY[kMoonRow] = -45, MoonPosZ[kMoonRow] = 400;
  PlanetCatalog.colourR[kRow] = 1, MoonCatalog.colourR[kMoonRow] = 2;
  StarCatalog.colourR[kStar] = 200, StarCatalog.colourG[kStar] = 100, StarCatalog.colourB[kStar] = 50;
  AsteroidsGameActive = 1;
  AsteroidCount = 3, FragmentCount = 2;
  // With a unit of 10 the rocks land 1, 2 and 3 units from the centre along x. The split one in
  // the middle and the broken fragment must leave no point.
  for (int i = 0; i < 3; ++i) AsteroidTable[i].x = 100 + 10 * (i + 1), AsteroidTable[i].y = -50, AsteroidTable[i].z = 400;
  AsteroidTable[1].split = 1;
  FragmentTable[0].x = 100, FragmentTable[0].y = -50, FragmentTable[0].z = 420;
  FragmentTable[1].broken = 1;
  DrawSystemMap(1, kCx, kCy, kCz);
  // The order matters as much as the places: points are compared by index, a moon before its
  // planet, then the star, the asteroids and the fragments.
  struct Expected {
    float x, y, z;
    uint32_t colour;
  } expected[] = {{kCx + 1, kCy + 0.5f, kCz, eng::Rgb(2, 0, 0)},    // the moon first
                  {kCx + 1, kCy, kCz, eng::Rgb(1, 0, 0)},           // its planet
                  {kCx, kCy, kCz, eng::Rgb(200, 100, 50)},          // the star
                  {kCx + 1, kCy, kCz, eng::Rgb(175, 175, 255)},     // asteroids 0 and 2
                  {kCx + 3, kCy, kCz, eng::Rgb(175, 175, 255)},
                  {kCx, kCy, kCz + 2, eng::Rgb(175, 175, 255)}};    // fragment 0
  ASSERT_EQ(NavPointBatch.count, 6);
  for (int i = 0; i < 6; ++i) {
    const auto& p = NavPointBatch.vertices[i];
    EXPECT_NEAR(p.x, expected[i].x, 1e-5) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-5) << i;
    EXPECT_NEAR(p.z, expected[i].z, 1e-5) << i;
    EXPECT_EQ(p.colour, expected[i].colour) << i;
    EXPECT_EQ(p.size, 3) << i;
  }
  // A system laid out as a gallery draws its star blue.
  Clear();
  HasStellarBodies[kStar] = 1;
  // Without the rocks three points remain, and the star is the last of them. Its catalogue colour
  // must give way to the fixed blue.
  AsteroidsGameActive = 0;
  DrawSystemMap(1, kCx, kCy, kCz);
  ASSERT_EQ(NavPointBatch.count, 3);
  EXPECT_EQ(NavPointBatch.vertices[2].colour, eng::Rgb(10, 10, 255));
}

TEST_F(SystemMapTest, NoMapOutsideASystemOrForAZeroUnit) {
  StarCatalog.planetCount[kStar] = 1;
  // At the star with an empty system the second display's unit is 0.
  StarOutermostOrbit[kStar] = 0;
  DrawSystemMap(0.5f, kCx, kCy, kCz);
  EXPECT_EQ(Segments(), 0);
  EXPECT_EQ(NavPointBatch.count, 0);
  for (int star : {-1, kStarCount}) {
    EnteredSystemStar = star;
    DrawSystemMap(1, kCx, kCy, kCz);
    EXPECT_EQ(Segments(), 0);
    EXPECT_EQ(NavPointBatch.count, 0);
  }
  // Rows outside their tables are skipped.
  EnteredSystemStar = kStar;
  // The first row is the last valid one and the count runs far past the table's end. Its moons
  // start at negative rows, and its orbit lies beyond the reach, so the star's point alone is
  // left.
  StarCatalog.firstPlanet[kStar] = kPlanetRows - 1, StarCatalog.planetCount[kStar] = 1000;
  PlanetCatalog.orbitRadius[kPlanetRows - 1] = 1e6f;
  PlanetCatalog.firstMoon[kPlanetRows - 1] = -5, PlanetCatalog.moonCount[kPlanetRows - 1] = 2;
  DrawSystemMap(1, kCx, kCy, kCz);
  EXPECT_EQ(NavPointBatch.count, 1);
  for (int row : {-1, kPlanetRows}) {
    Clear();
    DrawMapPlanetOrbits(row, 1, kCx, kCy, kCz);
    DrawMapMoonOrbits(row < 0 ? row : kMoonRows, 1, kCx, kCy, kCz);
    // Each function gets the rows just outside its own range: 121 to 130 for the Sun's bodies and
    // 0 to 12 for their moons.
    DrawMapSolarPlanetOrbits(row < 0 ? 120 : 131, 1, kCx, kCy, kCz);
    DrawMapSolarMoonOrbits(row < 0 ? row : 13, 1, kCx, kCy, kCz);
    EXPECT_EQ(Segments(), 0) << row;
  }
}

// ---- One sampler with the scene's orbit lines ----

class OneSamplerTest : public SystemMapTest {
 protected:
  // The scene's orbit lines need a device, a viewport and the three matrices, which the map's
  // curves do without. The base setup runs first, and the device started here is shut down in
  // TearDown.
  void SetUp() override {
    SystemMapTest::SetUp();
    testing_support::StartNullDevice();
    eng::SetCameraRange(0, 1, 1e12f);
    plat::Viewport v = plat::CurrentCameraViewport();
    ViewWidth = v.width, ViewHeight = v.height, ViewCentreX = v.width / 2, ViewCentreY = v.height / 2;
    // Camera 0 at the origin looking along +z, every orbit far ahead of it.
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    OrbitLineAlpha = LineAlphaMax = 255;
    OrbitLineBatch.count = 0;
  }
  void TearDown() override { plat::Shutdown(); }

  // The scene's line about its centre against the map's about C with unit u: each vertex the
  // same point of the orbit.
  static void ExpectSameCurve(const double centre[3], double u, double ox, double oy, double oz, const char* what) {
    // Two empty batches would match vertex for vertex, so an empty one fails first.
    ASSERT_GT(NavLineBatch.count, 0) << what;
    ASSERT_EQ(OrbitLineBatch.count, NavLineBatch.count) << what;
    for (int i = 0; i < NavLineBatch.count; ++i) {
      const LineVertex& scene = OrbitLineBatch.vertices[i];
      const LineVertex& map = NavLineBatch.vertices[i];
      // Each side within the rounding of its own single-precision vertex.
      auto within = [&](float sceneV, double c, float mapV) {
        // The slack is about two single-precision roundings of each value involved. For a centre
        // 1e6 away that is nearly half a scene unit, while near the origin the floor of 1e-5 takes
        // over.
        return 1e-5 + 2.4e-7 * (std::fabs(sceneV) + std::fabs(c) + std::fabs(mapV) * u);
      };
      ASSERT_NEAR((map.x - kCx) * u - ox, scene.x - centre[0], within(scene.x, centre[0], map.x)) << what << i;
      ASSERT_NEAR((map.y - kCy) * u - oy, scene.y - centre[1], within(scene.y, centre[1], map.y)) << what << i;
      ASSERT_NEAR((map.z - kCz) * u - oz, scene.z - centre[2], within(scene.z, centre[2], map.z)) << what << i;
    }
  }
};

TEST_F(OneSamplerTest, TheSunsCurvesAreTheScenesOrbitLines) {
  OrbitScale = 4000;
  BodyScale = 4.26342966683931e-07;
  InitOrbitalElements();
  WriteFixedBodyData();
  ItemCursor = 0;
  StarCatalog.x[0] = StarCatalog.y[0] = StarCatalog.z[0] = 0;
  // The scene draws about this point and the map about C, so the curves can agree only after each
  // has its own centre taken off.
  SystemCentre[0][0] = 0, SystemCentre[0][1] = 0, SystemCentre[0][2] = 1e6;
  DayNumber = 3210.5;
  const float k = 3;
  for (int row = 121; row <= 130; ++row) {
    Clear();
    OrbitLineBatch.count = 0;
    DrawSolarPlanetOrbit(row);
    DrawMapSolarPlanetOrbits(row, k, kCx, kCy, kCz);
    ExpectSameCurve(SystemCentre[0], k, 0, 0, 0, ("planet " + std::to_string(row)).c_str());
  }
  PlanetPosX[125] = 200, PlanetPosY[125] = -30, PlanetPosZ[125] = 50;
  PlanetPosX[123] = -100, PlanetPosY[123] = 2, PlanetPosZ[123] = 70;
  for (int m = 0; m < 13; ++m) {
    const int host = m == 0 ? 123 : 125;
    MoonCatalog.planetRow[m] = host;
    // The scene's line is centred on PlanetWorldPos, the map's curve on PlanetPos relative to the
    // star. They are given unrelated values here, so using one for the other fails.
    PlanetWorldPos[host][0] = 0, PlanetWorldPos[host][1] = 0, PlanetWorldPos[host][2] = 1e5;
    Clear();
    OrbitLineBatch.count = 0;
    DrawSolarMoonOrbit(m);
    DrawMapSolarMoonOrbits(m, k, kCx, kCy, kCz);
    ExpectSameCurve(PlanetWorldPos[host], k, PlanetPosX[host], PlanetPosY[host], PlanetPosZ[host],
                    ("moon " + std::to_string(m)).c_str());
  }
}

TEST_F(OneSamplerTest, ATwentyBodySystemsCurvesAreTheScenesOrbitLines) {
  const float up[3] = {0.3f, -0.8f, 0.52f};
  const float n = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
  for (int i = 0; i < 3; ++i) SystemFrameUp[kStar][i] = up[i] / n;
  // The pair holds one minus the cosine and the sine of the same angle, so both have to change
  // together.
  SystemSpin[kStar] = {1 - std::cos(1.1f), std::sin(1.1f)};
  // Not 1 as in the other tests, so the scale shows: a map unit is k * SceneScale = 1.5 scene
  // units, the factor passed to ExpectSameCurve.
  SceneScale = 2;
  ItemCursor = kStar;
  SystemCentre[kStar][0] = 5, SystemCentre[kStar][1] = -3, SystemCentre[kStar][2] = 5000;
  const float k = 0.75f;
  for (int b = 0; b < 20; ++b) {
    // Odd numbers are moons and even ones planets. The elements grow with b, so the pairs run from
    // a circular 3.5-day orbit to one of 1713.5 days, tilted by 76 degrees.
    const bool moon = b % 2 == 1;
    const int row = moon ? kMoonRow + b : kRow + b;
    auto fill = [&](auto& c) {
      c.period[row] = 3.5f + 90.0f * float(b);
      c.orbitRadius[row] = 0.3f + 2 * float(b);
      c.eccentricity[row] = 0.02f * float(b);
      c.inclination[row] = 4.0f * float(b);
      c.ascendingNode[row] = 17.0f * float(b);
      c.perihelionArg[row] = 33.0f * float(b);
      c.perihelionDate[row] = 2.5f * float(b);
    };
    Clear();
    OrbitLineBatch.count = 0;
    if (moon) {
      fill(MoonCatalog);
      MoonOrbitSampleFactor[row] = 12;
      MoonCatalog.planetRow[row] = kRow;
      // Relative to the star at (100, -50, 400) this is (30, 10, 10), the offset taken off the
      // map's curve below.
      PlanetPosX[kRow] = 130, PlanetPosY[kRow] = -40, PlanetPosZ[kRow] = 410;
      PlanetWorldPos[kRow][0] = 1, PlanetWorldPos[kRow][1] = 2, PlanetWorldPos[kRow][2] = 3000;
      DrawMoonOrbit(row);
      DrawMapMoonOrbits(row, k, kCx, kCy, kCz);
      ExpectSameCurve(PlanetWorldPos[kRow], k * SceneScale, 30, 10, 10, ("moon " + std::to_string(row)).c_str());
    } else {
      fill(PlanetCatalog);
      PlanetOrbitSampleFactor[row] = 9;
      DrawPlanetOrbit(row);
      DrawMapPlanetOrbits(row, k, kCx, kCy, kCz);
      ExpectSameCurve(SystemCentre[kStar], k * SceneScale, 0, 0, 0, ("planet " + std::to_string(row)).c_str());
    }
  }
}

// ---- The Moon ----

TEST_F(SystemMapTest, TheScenesMoonIsTheCurvesSampleOfItsDay) {
  OrbitScale = 4000;
  InitOrbitalElements();
  ItemCursor = 0;
  EnteredSystemStar = 0;
  StarCatalog.x[0] = 10, StarCatalog.y[0] = 20, StarCatalog.z[0] = 30;
  MoonCatalog.planetRow[0] = kEarthRow;
  PlanetPosX[kEarthRow] = 5010, PlanetPosY[kEarthRow] = 20, PlanetPosZ[kEarthRow] = -970;
  DayNumber = 100.5;
  ComputeMoonPosition();
  const float k = 0.5f;
  DrawMapSolarMoonOrbits(0, k, kCx, kCy, kCz);
  ASSERT_EQ(Segments(), 28);  // days 100 to 127
  // Sample 2, day 102, relative to the Earth.
  const LineVertex& v = NavLineBatch.vertices[2 * 2];
  const double ex = PlanetPosX[kEarthRow] - 10, ey = PlanetPosY[kEarthRow] - 20, ez = PlanetPosZ[kEarthRow] - 30;
  EXPECT_NEAR((v.x - kCx) * k - ex, OrbitPoint.x, 1e-2);
  // OrbitPoint has its y and z exchanged against the scene's axes, hence the crossed comparison
  // here and in the next line.
  EXPECT_NEAR((v.y - kCy) * k - ey, OrbitPoint.z, 1e-2);
  EXPECT_NEAR((v.z - kCz) * k - ez, OrbitPoint.y, 1e-2);
  // Without this, a Moon and a curve both collapsed onto the Earth would pass the three
  // comparisons above.
  EXPECT_GT(std::hypot(OrbitPoint.x, OrbitPoint.y, OrbitPoint.z), 100);
}

}  // namespace
