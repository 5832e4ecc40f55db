// Kepler positions turned into a star's system frame, and the orbit planes of its bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

constexpr int kStar = 77;
constexpr int kRow = 10;
constexpr int kMoon = 20;

// Each test starts from one star with a planet on a flat circular orbit of radius 2 and a single
// moon. A test alters those rows or the star's place, calls ComputeOrbitPlanes, and only then
// solves positions, since the planes depend on the star's frame.
class OrbitPlanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateEngineRegisters();
    // At scale 1 solved positions come out in the units of orbitRadius, so the planet lies 2 from
    // its star.
    SceneScale = 1;
    // Differs from both perihelion dates below, so a date left behind by a solve shows up in the
    // checks.
    DayNumber = 1234.5;
    PlaceStar(0.3, -0.5, 0.8);
    StarCatalog.firstPlanet[kStar] = kRow;
    StarCatalog.planetCount[kStar] = 1;
    PlanetHostStar[kRow] = kStar;
    PlanetCatalog.period[kRow] = 365;
    PlanetCatalog.orbitRadius[kRow] = 2;
    PlanetCatalog.eccentricity[kRow] = 0;
    PlanetCatalog.inclination[kRow] = 0;
    PlanetCatalog.perihelionDate[kRow] = 100;
    PlanetCatalog.firstMoon[kRow] = kMoon;
    PlanetCatalog.moonCount[kRow] = 1;
    MoonCatalog.period[kMoon] = 10;
    MoonCatalog.orbitRadius[kMoon] = 0.01f;
    MoonCatalog.eccentricity[kMoon] = 0.1f;
    MoonCatalog.inclination[kMoon] = 20;
    MoonCatalog.perihelionDate[kMoon] = 50;
    // ComputeOrbitPlanes takes no argument; the cursor tells it which star to work on.
    ItemCursor = kStar;
  }
  // The star's direction and frame as the catalogue loader leaves them.
  void PlaceStar(double x, double y, double z) {
    double n = std::sqrt(x * x + y * y + z * z);
    x /= n, y /= n, z /= n;
    StarDirection[kStar][0] = x, StarDirection[kStar][1] = y, StarDirection[kStar][2] = z;
    // Length of the direction's part in the xz plane. It is 0 for a star straight along y, and the
    // divisions by it then give NaN.
    double h = std::sqrt(z * z + x * x);
    // f points from the star back to the Sun; r has no y part and is perpendicular to f, as -xz/h
    // + zx/h = 0.
    double f[3] = {-x, -y, -z}, r[3] = {z / h, 0, -x / h};
    double c[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
    double cn = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    for (int k = 0; k < 3; ++k) {
      SystemFrameForward[kStar][k] = float(f[k]);
      SystemFrameRight[kStar][k] = float(r[k]);
      // The cross product f x r has y = -h, so the sign is turned to make up point to +y. For the
      // direction (0, 0, 1), c is (0, -1, 0) and up is (0, 1, 0).
      SystemFrameUp[kStar][k] = float(-c[k] / cn);
    }
  }
  // Cosine of the angle between the body's offset from its star and the line of sight; 0 means the
  // body is neither nearer nor farther than its star. It needs a SolvePlanetOrbit of the row
  // first, while the position is still relative to the star.
  double DotWithDirection(int row) const {
    return (PlanetPosX[row] * StarDirection[kStar][0] + PlanetPosY[row] * StarDirection[kStar][1] +
            PlanetPosZ[row] * StarDirection[kStar][2]) /
           StarDistanceOfBody[row];
  }
};

}  // namespace

TEST_F(OrbitPlanesTest, CircularOrbitKeepsItsRadius) {
  ComputeOrbitPlanes();
  // The three points the plane was taken from lie on the orbit, a third of a turn apart.
  for (const auto& p : PlanetOrbitPoints[kRow]) EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 2, 1e-6);
  const auto& q = PlanetOrbitPoints[kRow];
  double chord = std::sqrt((q[1][0] - q[0][0]) * (q[1][0] - q[0][0]) + (q[1][1] - q[0][1]) * (q[1][1] - q[0][1]) +
                           (q[1][2] - q[0][2]) * (q[1][2] - q[0][2]));
  // Points 120 degrees apart on a circle of radius 2 are 2 * 2 * sin 60 = 3.464 from each other.
  EXPECT_NEAR(chord, 2 * std::sqrt(3.0), 1e-3);
  // With a period of 365 and perihelion at day 100, these cover days before perihelion and one
  // more than two turns after it.
  for (double day : {0.0, 91.25, 200.0, 1000.0}) {
    DayNumber = day;
    SolvePlanetOrbit(kRow);
    double length = std::sqrt(PlanetPosX[kRow] * PlanetPosX[kRow] + PlanetPosY[kRow] * PlanetPosY[kRow] +
                              PlanetPosZ[kRow] * PlanetPosZ[kRow]);
    EXPECT_DOUBLE_EQ(StarDistanceOfBody[kRow], 2) << day;
    EXPECT_NEAR(length, 2, 1e-6) << day;
  }
}

TEST_F(OrbitPlanesTest, AFlatOrbitIsSeenFaceOnFromTheSun) {
  // On either side of the ecliptic, in front of and behind the equinox.
  const double places[][3] = {{0.3, -0.5, 0.8}, {0.3, 0.5, -0.8}, {-0.7, 0.1, 0.2}, {0.1, 0.9, 0.05}};
  for (const auto& p : places) {
    // Moving the star replaces its frame, so the planes have to be computed again before any
    // solve.
    PlaceStar(p[0], p[1], p[2]);
    ComputeOrbitPlanes();
    for (double day : {0.0, 60.0, 150.0, 300.0}) {
      DayNumber = day;
      SolvePlanetOrbit(kRow);
      EXPECT_NEAR(DotWithDirection(kRow), 0, 1e-5) << p[0] << " " << p[1] << " " << p[2] << " day " << day;
    }
  }
}

TEST_F(OrbitPlanesTest, DatesAreLeftAsTheyWere) {
  ComputeOrbitPlanes();
  // Compared exactly: the dates must be put back as saved, not worked out again with rounding.
  EXPECT_EQ(DayNumber, 1234.5);
  EXPECT_EQ(PlanetCatalog.perihelionDate[kRow], 100);
  EXPECT_EQ(MoonCatalog.perihelionDate[kMoon], 50);
  MoonCatalog.closeKind[kMoon] = 2;  // a close-up moon solves at the perihelion dates too
  ComputeOrbitPlanes();
  EXPECT_EQ(DayNumber, 1234.5);
  EXPECT_EQ(PlanetCatalog.perihelionDate[kRow], 100);
  EXPECT_EQ(MoonCatalog.perihelionDate[kMoon], 50);
}

TEST_F(OrbitPlanesTest, AStarWithoutBodiesStillGetsItsTurn) {
  StarCatalog.planetCount[kStar] = 0;
  // Values no real turn can have, so the checks fail if the call skips a star without planets: 9
  // and 9 would give 64 + 81 = 145 below instead of 1.
  SystemSpin[kStar] = {9, 9};
  SystemOrientation[0] = SystemOrientation[1] = SystemOrientation[2] = 999;
  ComputeOrbitPlanes();
  float v = SystemSpin[kStar].turnVersine, t = SystemSpin[kStar].turnSine;
  // The versine is 1 - cos, so 1 - v is the cosine and this is cos² + sin² = 1.
  EXPECT_NEAR((1 - v) * (1 - v) + t * t, 1, 1e-5);
  for (float a : SystemOrientation) {
    EXPECT_TRUE(std::isfinite(a));
    EXPECT_LT(std::fabs(a), 180.001f);
  }
}

TEST_F(OrbitPlanesTest, InsideASystemPositionsScaleButPlanesDoNot) {
  ComputeOrbitPlanes();
  // Copied out because the second ComputeOrbitPlanes writes the same table.
  float tilt[3] = {BodyTiltAngles[kRow][0], BodyTiltAngles[kRow][1], BodyTiltAngles[kRow][2]};
  SolvePlanetOrbit(kRow);
  double x = PlanetPosX[kRow], z = PlanetPosZ[kRow];
  SceneScale = 250;
  ComputeOrbitPlanes();
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(BodyTiltAngles[kRow][k], tilt[k], 1e-3) << k;
  SolvePlanetOrbit(kRow);
  EXPECT_NEAR(PlanetPosX[kRow], 250 * x, 1e-9 * 250);
  EXPECT_NEAR(PlanetPosZ[kRow], 250 * z, 1e-9 * 250);
}

TEST_F(OrbitPlanesTest, AStarAtTheEclipticPoleLeavesItsBodiesUnturned) {
  // Here x and z are both 0, so PlaceStar leaves NaN in the right and up vectors. The position
  // must come out finite and at the right distance all the same.
  PlaceStar(0, 1, 0);
  ComputeOrbitPlanes();
  SolvePlanetOrbit(kRow);
  EXPECT_TRUE(std::isfinite(PlanetPosX[kRow]));
  EXPECT_NEAR(StarDistanceOfBody[kRow], 2, 1e-9);
}

TEST_F(OrbitPlanesTest, RowsWithoutAPeriodOrWithAnOpenOrbitStayFinite) {
  // A period of 0, a negative one, one that is not finite; eccentricities of 1 and more.
  struct Case {
    float period, eccentricity;
    // False where the period cannot drive any motion; an unusable eccentricity alone still lets
    // the body move.
    bool moves;
  };
  const Case cases[] = {{0, 0.1f, false},   {-5, 0.1f, false}, {std::numeric_limits<float>::infinity(), 0, false},
                        {std::numeric_limits<float>::quiet_NaN(), 0, false}, {365, 1.0f, true}, {365, 7.0f, true},
                        {365, -0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    SCOPED_TRACE(c.eccentricity);
    PlanetCatalog.period[kRow] = c.period;
    PlanetCatalog.eccentricity[kRow] = c.eccentricity;
    MoonCatalog.period[kMoon] = c.period;
    MoonCatalog.eccentricity[kMoon] = c.eccentricity;
    ComputeOrbitPlanes();
    EXPECT_EQ(DayNumber, 1234.5);
    EXPECT_EQ(PlanetCatalog.perihelionDate[kRow], 100);
    EXPECT_EQ(MoonCatalog.perihelionDate[kMoon], 50);
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(std::isfinite(BodyTiltAngles[kRow][k]));
      EXPECT_TRUE(std::isfinite(MoonTiltAngles[kMoon][k]));
      if (!c.moves) {
        // Without motion there are no three separate points to take a plane from, so the tilt must
        // be exactly 0 and not merely finite.
        EXPECT_EQ(BodyTiltAngles[kRow][k], 0);
      }
    }
    for (double day : {0.0, 100.0, 300.0}) {
      DayNumber = day;
      SolvePlanetOrbit(kRow);
      SolveMoonOrbit(kMoon);
      EXPECT_TRUE(std::isfinite(PlanetPosX[kRow]) && std::isfinite(PlanetPosY[kRow]) && std::isfinite(PlanetPosZ[kRow]));
      EXPECT_TRUE(std::isfinite(MoonPosX[kMoon]) && std::isfinite(MoonPosZ[kMoon]));
      EXPECT_TRUE(std::isfinite(StarDistanceOfBody[kRow]));
      // Without a period the body stays at its perihelion: (1 - e) a from its star.
      if (!c.moves) {
        // The expected distance goes through UsableEccentricity as well, so the test does not fix
        // its limits; an eccentricity of 0.1 kept as it is gives 2 * 0.9 = 1.8.
        EXPECT_NEAR(StarDistanceOfBody[kRow], 2 * (1 - UsableEccentricity(c.eccentricity)), 1e-9);
      }
    }
    // The day loop moved the date, and the next case again expects 1234.5 after its
    // ComputeOrbitPlanes.
    DayNumber = 1234.5;
  }
}

TEST_F(OrbitPlanesTest, ACloseModelMoonInTheLastRowHasNoNextRow) {
  // The planet's moonCount is still 1, so its moons end exactly at the end of the table and a read
  // of the following row would leave it.
  constexpr int kLast = kMoonRows - 1;
  PlanetCatalog.firstMoon[kRow] = kLast;
  MoonCatalog.period[kLast] = 10;
  MoonCatalog.orbitRadius[kLast] = 0.01f;
  MoonCatalog.perihelionDate[kLast] = 3;
  MoonCatalog.closeKind[kLast] = 1;
  ComputeOrbitPlanes();
  for (float a : MoonTiltAngles[kLast]) EXPECT_TRUE(std::isfinite(a));
  EXPECT_EQ(DayNumber, 1234.5);
  EXPECT_EQ(MoonCatalog.perihelionDate[kLast], 3);
}

// Rows another star owns are that star's to turn; rows and moons outside their tables, in
// whatever numbers the counts claim, are never reached.
TEST_F(OrbitPlanesTest, OnlyTheStarsOwnRowsInsideTheTablesAreTurned) {
  StarCatalog.planetCount[kStar] = 2;
  PlanetHostStar[kRow + 1] = kStar + 1;  // named by this star too, but owned by the next
  // Added to the first moon, 20, this no longer fits in 32 bits, so an end computed as a plain
  // int32 sum would overflow.
  PlanetCatalog.moonCount[kRow] = INT32_MAX;
  // A mark that must survive: the row lies inside the star's count of 2, but its host is another
  // star.
  BodyTiltAngles[kRow + 1][0] = 123;
  ComputeOrbitPlanes();
  EXPECT_EQ(BodyTiltAngles[kRow + 1][0], 123);
  EXPECT_TRUE(std::isfinite(MoonTiltAngles[kMoon][0]));

  // Ranges whose sums leave the tables or overflow: [first, first + count) cut to the table.
  struct Range {
    int32_t first, count;
    int turnedFrom, turnedTo;
  };
  // A start past the table turns nothing. From -5, a count of 3 ends at row -3, while a count of 7
  // covers -5 to 1 and so turns rows 0 and 1. The last range keeps only the final two rows.
  const Range ranges[] = {{INT32_MAX, INT32_MAX, 0, 0},
                          {-5, 3, 0, 0},
                          {-5, 7, 0, 2},
                          {kPlanetRows - 2, INT32_MAX, kPlanetRows - 2, kPlanetRows}};
  // With every row owned by this star, the range alone decides which rows are turned.
  for (int r = 0; r < kPlanetRows; ++r) PlanetHostStar[r] = kStar;
  for (const Range& range : ranges) {
    // Marked afresh for each range, so a row still at 999 afterwards was not reached.
    for (auto& tilt : BodyTiltAngles) tilt[0] = 999;
    StarCatalog.firstPlanet[kStar] = range.first;
    StarCatalog.planetCount[kStar] = range.count;
    ComputeOrbitPlanes();
    for (int r = 0; r < kPlanetRows; ++r) {
      bool turned = r >= range.turnedFrom && r < range.turnedTo;
      EXPECT_EQ(BodyTiltAngles[r][0] != 999, turned) << range.first << " + " << range.count << ", row " << r;
    }
  }
}
