// The star catalogue as LoadStartupData leaves it, loaded from a synthetic sky of 9133 stars
// written by each test: positions in ecliptic AU, system scales, tilts, variability,
// neighbour ranges, magnitudes, light factors, companions and the built-in corrections.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "catalogue_load_fixture.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "stars/state.h"

using testing_support::Absolute;
using testing_support::kCosE;
using testing_support::kSinE;
using testing_support::ScaleOf;

namespace {
using StarCatalogueTest = testing_support::CatalogueLoadTest;
}  // namespace

// The stars on the three axes each isolate one column of the rotation, and star 400 mixes two of
// them. The pole direction (0, 0, 1), for instance, must become (0, -kSinE, kCosE).
TEST_F(StarCatalogueTest, PositionsTurnIntoEclipticAxesInAstronomicalUnits) {
  struct Case {
    int star;
    double x, y, z;  // equatorial unit direction in the pack
  };
  const Case cases[] = {{100, 1, 0, 0}, {200, 0, 1, 0}, {300, 0, 0, 1}, {400, 0.6, 0.0, -0.8}};
  // Rows of sky_ have to be set before Load(), which takes the tables from them.
  for (const Case& c : cases) {
    sky_.SetDirection(c.star, c.x, c.y, c.z);
    sky_.distance[size_t(c.star)] = 10;
  }
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    double ex = c.x, ey = c.y * kCosE - c.z * kSinE, ez = c.y * kSinE + c.z * kCosE;
    EXPECT_NEAR(StarDirection[c.star][0], ex, 1e-12);
    EXPECT_NEAR(StarDirection[c.star][1], ey, 1e-12);
    EXPECT_NEAR(StarDirection[c.star][2], ez, 1e-12);
    // 10 light-years at 63240 AU each are 632400 AU.
    EXPECT_NEAR(StarCatalog.x[c.star], ex * 632400, 1e-6);
    EXPECT_NEAR(StarCatalog.y[c.star], ey * 632400, 1e-6);
    EXPECT_NEAR(StarCatalog.z[c.star], ez * 632400, 1e-6);
    // The value expected after a load is the plain distance in AU, not its square.
    EXPECT_DOUBLE_EQ(StarDistanceSq[c.star], 632400);
    // The system frame looks back towards the Sun; its up axis is square to both others.
    const float* f = SystemFrameForward[c.star];
    const float* r = SystemFrameRight[c.star];
    const float* u = SystemFrameUp[c.star];
    EXPECT_NEAR(f[0], -ex, 1e-6);
    EXPECT_NEAR(f[1], -ey, 1e-6);
    EXPECT_NEAR(f[2], -ez, 1e-6);
    // The right axis has no y component, so it stays parallel to the x-z plane whatever the star's
    // direction.
    EXPECT_NEAR(r[1], 0, 1e-7);
    EXPECT_NEAR(f[0] * u[0] + f[1] * u[1] + f[2] * u[2], 0, 1e-6);
    EXPECT_NEAR(r[0] * u[0] + r[1] * u[1] + r[2] * u[2], 0, 1e-6);
    EXPECT_NEAR(std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]), 1, 1e-6);
  }
  // The load walks the stars with the shared ItemCursor and leaves it one past the last row; code
  // that runs afterwards has to set it before using it as an index.
  EXPECT_EQ(ItemCursor, kStarCount);
}

// Rows 10 to 12 are adjacent and carry a code, which makes them one system. Rows 9 and 13 carry
// none and show that the mean does not leak to the neighbours on either side.
TEST_F(StarCatalogueTest, MembersOfAMultipleSystemShareTheMeanScale) {
  const float radii[] = {1, 2, 4};
  for (int k = 0; k < 3; ++k) {
    sky_.multipleCode[size_t(10 + k)] = 1;
    sky_.radius[size_t(10 + k)] = radii[k];
  }
  sky_.radius[13] = 8;
  Load();
  // The mean is taken over the scales, not over the radii before scaling.
  double mean = (ScaleOf(1) + ScaleOf(2) + ScaleOf(4)) / 3;
  for (int i = 10; i <= 12; ++i) EXPECT_DOUBLE_EQ(SystemScale[i], mean) << i;
  EXPECT_DOUBLE_EQ(SystemScale[9], ScaleOf(1));
  EXPECT_DOUBLE_EQ(SystemScale[13], ScaleOf(8));
  EXPECT_EQ(SystemScale[6039], 30000);
  // The object radius follows the system's scale.
  double bodyScale = mean * 71492 / 149597870.691 / 1120.89099884033;
  // Star 11 has radius 2, but the scale used is the mean of its system instead of ScaleOf(2).
  EXPECT_FLOAT_EQ(StarObjectRadius[11], float(2 * bodyScale * 100 * 109.122718811035));
}

// 25 coded rows in a run become two systems: 100 to 119 share a mean over 20 and 120 to 124 a mean
// over 5. The radii cycle through 1 to 7, so a wrong split shows up in the means.
TEST_F(StarCatalogueTest, AMultipleSystemStopsAtTheTwentiethMember) {
  for (int i = 100; i < 125; ++i) {
    sky_.multipleCode[size_t(i)] = 1;
    sky_.radius[size_t(i)] = float(1 + i % 7);
  }
  Load();
  double first = 0, rest = 0;
  for (int i = 100; i < 120; ++i) first += ScaleOf(1 + i % 7);
  for (int i = 120; i < 125; ++i) rest += ScaleOf(1 + i % 7);
  for (int i = 100; i < 120; ++i) EXPECT_DOUBLE_EQ(SystemScale[i], first / 20) << i;
  for (int i = 120; i < 125; ++i) EXPECT_DOUBLE_EQ(SystemScale[i], rest / 5) << i;
}

// Below an oblateness of 75, angles between 45 and 135 and between 225 and 315 lose 90 degrees.
// The bounds themselves stay, and so does every angle at 75 or above. The result may be negative:
// 46 becomes -44.
TEST(QuarterRuleTest, AnglesStrictlyInsideTheQuartersTurnBack) {
  struct Case {
    float angle, oblateness, expected;
  };
  const Case cases[] = {{46, 74, -44}, {45, 74, 45},   {135, 74, 135}, {134, 74, 44},  {226, 74, 136},
                        {225, 74, 225}, {315, 74, 315}, {314, 74, 224}, {200, 74, 200}, {46, 75, 46}};
  for (const Case& c : cases)
    EXPECT_EQ(ApplyQuarterRule(c.angle, c.oblateness), c.expected) << c.angle << " at " << c.oblateness;
}

TEST_F(StarCatalogueTest, TiltTakesTheAxisByVariabilityAndShape) {
  struct Case {
    int star;
    int type;
    float factor, oblateness, radius;
    double distance;
    bool z;           // StarTiltZ set, else StarTiltX
    // Degrees of tilt for one unit of the variability factor. Star 500 has 1.25 - 1 = 0.25, and
    // 0.25 x 117.5 = 29.375 degrees.
    double multiplier;
    // Whether the quarter rule is applied to the angle. It changes only star 506 here, since the
    // other stars marked true have an oblateness of at least 75.
    bool quarter;
  };
  // factor is the value in the pack; a variable star's is lowered by 1 first.
  const Case cases[] = {
      {500, 3, 1.25f, 100, 1, 500, true, 117.5, true},   // rotatory
      {501, 1, 1.25f, 80, 1, 500, true, 117.5, true},    // oblate variable
      {502, 1, 1.25f, 100, 1, 500, false, 117.5, false}, // round variable, factor above 0
      {503, 1, 0.5f, 100, 1, 500, true, 112.5, false},   // round variable, factor below 0
      {504, 0, 0.375f, 100, 10, 500, false, 109.5, false},  // near and large: distance / radius 50
      {505, 0, 0.375f, 100, 1, 500, true, 123.5, true},  // far: distance / radius 500
      {506, 0, 0.375f, 60, 10, 500, true, 123.5, true},  // oblate
  };
  for (const Case& c : cases) {
    size_t i = size_t(c.star);
    sky_.variableType[i] = c.type;
    sky_.variableFactor[i] = c.factor;
    sky_.oblateness[i] = c.oblateness;
    sky_.radius[i] = c.radius;
    sky_.distance[i] = c.distance;
  }
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    double f = c.type > 0 ? double(c.factor - 1) : double(c.factor);
    // The angle is reduced to a fraction of a turn. Truncation keeps the sign, so a negative
    // result gets 360 added: star 503 has -0.5 x 112.5 = -56.25, which becomes 303.75.
    double v = f * c.multiplier / 360;
    float angle = float((v - std::trunc(v)) * 360 + (v < 0 ? 360 : 0));
    if (c.quarter) angle = ApplyQuarterRule(angle, c.oblateness);
    EXPECT_EQ(c.z ? StarTiltZ[c.star] : StarTiltX[c.star], angle);
    // One axis alone carries the tilt; the other must be exactly 0.
    EXPECT_EQ(c.z ? StarTiltX[c.star] : StarTiltZ[c.star], 0);
  }
  // 0.375 x 123.5 = 46.3125 on a star flatter than 75: a quarter turn back.
  EXPECT_EQ(StarTiltZ[506], 46.3125f - 90);
}

// A factor of exactly 1 on a variable star would drop to 0 and is replaced by 0.0001. Negative
// results are kept, as 0.5 becoming -0.5 shows, and a star of type 0 keeps its value unchanged.
TEST_F(StarCatalogueTest, VariabilityFactorLosesOneAndNeverBecomesZero) {
  struct Case {
    int star, type;
    float factor, expected;
  };
  const Case cases[] = {{600, 1, 1.0f, 0.0001f}, {601, 4, 1.5f, 0.5f}, {602, 0, 1.0f, 1.0f}, {603, 2, 0.5f, -0.5f}};
  for (const Case& c : cases) {
    sky_.variableType[size_t(c.star)] = c.type;
    sky_.variableFactor[size_t(c.star)] = c.factor;
  }
  Load();
  for (const Case& c : cases) {
    EXPECT_EQ(StarCatalog.variableFactor[c.star], c.expected) << c.star;
    // Only the range of the period is fixed for a variable star. Its target starts equal to it,
    // and a star that does not vary has a period of 0.
    float period = IrregularPeriod[c.star];
    if (c.type > 0) {
      EXPECT_GE(period, 50) << c.star;
      EXPECT_LE(period, 100) << c.star;
      EXPECT_EQ(IrregularPeriodTarget[c.star], period);
    } else {
      EXPECT_EQ(period, 0);
    }
  }
}

TEST_F(StarCatalogueTest, NeighboursCloserThanAThousandAuDoNotCount) {
  PlaceAlone(700);
  sky_.PlaceBehind(701, 700, 900);
  sky_.PlaceBehind(702, 700, 5000);
  PlaceAlone(703, 4000);
  Load();
  // 700: 701 is too close, 702 counts; 701 sees 702 at 4100 AU; 703 has nobody within 10 ly.
  EXPECT_NEAR(StarNeighbourRangeSq[700], 5000.0 * 5000 / 4, 1e-2);
  EXPECT_NEAR(StarNeighbourRangeSq[701], 4100.0 * 4100 / 4, 1e-2);
  // With nobody near, the search limit of 10 light-years, 632400 AU, stands in for the neighbour's
  // distance.
  EXPECT_EQ(StarNeighbourRangeSq[703], 632400.0 * 632400 / 4);
  // The neighbour scan alone gives the same ranges.
  std::vector<double> loaded(StarNeighbourRangeSq, StarNeighbourRangeSq + kStarCount);
  ComputeNeighbourRanges();
  // ASSERT stops at the first difference instead of printing one failure for each of the thousands
  // of stars.
  for (int i = 0; i < kStarCount; ++i) ASSERT_EQ(StarNeighbourRangeSq[i], loaded[size_t(i)]) << i;
}

// Two things depend on order here: the magnitude of 801 is computed from its own 10 light-years
// before the owner's 50 replace them, and 802 must wait for the place of 803, which comes later in
// the table.
TEST_F(StarCatalogueTest, CompanionTakesItsOwnersPlaceAfterItsOwnMagnitude) {
  PlaceAlone(800, 50);
  sky_.visualMagnitude[800] = 4;
  sky_.SetDirection(801, 0, 1, 0);  // its own place in the pack: 10 ly towards the pole
  sky_.distance[801] = 10;
  sky_.visualMagnitude[801] = 6;
  sky_.systemOwner[801] = 800;
  // A companion listed before its owner gets the owner's final place as well.
  sky_.SetDirection(802, 0, 0, 1);
  sky_.distance[802] = 20;
  sky_.systemOwner[802] = 803;
  PlaceAlone(803, 70);
  Load();
  EXPECT_EQ(CompanionFlag[801], 1);
  EXPECT_EQ(CompanionFlag[800], 0);
  EXPECT_NEAR(StarAbsoluteMagnitude[801], Absolute(VisualAfterTable(801), 10), 1e-12);
  EXPECT_EQ(StarCatalog.distance[801], 50);
  for (int pair : {801, 802}) {
    // The values are copied from the owner, so they are compared exactly and without a tolerance.
    int owner = pair == 801 ? 800 : 803;
    EXPECT_EQ(StarCatalog.x[pair], StarCatalog.x[owner]) << pair;
    EXPECT_EQ(StarCatalog.y[pair], StarCatalog.y[owner]) << pair;
    EXPECT_EQ(StarCatalog.z[pair], StarCatalog.z[owner]) << pair;
    EXPECT_EQ(StarCatalog.distance[pair], StarCatalog.distance[owner]) << pair;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(StarDirection[pair][k], StarDirection[owner][k]) << pair;
  }
  // Equality alone would also hold if both stars were misplaced; this pins the place itself: 0.6 x
  // 70 x 63240 = 2656080 AU.
  EXPECT_NEAR(StarCatalog.x[802], 0.6 * 70 * 63240, 1e-3);
}

// Unlike the companion that does not vary, a variable one takes its magnitudes from the owner's
// distance. With 40 light-years the term added is about -0.44; its own 10 would give about 2.57.
TEST_F(StarCatalogueTest, AVariableCompanionsRangeUsesItsOwnersDistance) {
  PlaceAlone(1500, 40);
  sky_.distance[1501] = 10;
  sky_.systemOwner[1501] = 1500;
  sky_.variableType[1501] = 4;
  sky_.visualMagnitude[1501] = 6;
  Load();
  // The constant is a float widened to double. Its rounding has to be kept, because the tolerance
  // of 1e-12 is finer than float precision.
  double l = 5 * std::log10(double(3.2616f) / 40) + 5;
  float visual = VisualAfterTable(1501);
  EXPECT_NEAR(StarAbsoluteMagnitude[1501], visual + l, 1e-12);
  EXPECT_FLOAT_EQ(BrightPhaseMagnitude[1501], float(visual + l));
}

// The whole text must be a single known letter: G gives 1.0, while G5 gives 0 even though it
// starts with the same letter.
TEST_F(StarCatalogueTest, LightFactorNeedsTheSpectralLetterAlone) {
  struct Case {
    const char* text;
    float factor;
  };
  const Case cases[] = {{"O", 1.8f}, {"B", 1.6f}, {"A", 1.4f}, {"F", 1.2f}, {"G", 1.0f}, {"K", 0.8f},
                        {"M", 0.6f}, {"N", 0.8f}, {"S", 0.6f}, {"C", 0.6f}, {"W", 1.8f}, {"G5", 0},
                        {"K0III", 0}, {"D", 0},   {"", 0}};
  int star = 900;
  // The cases fill consecutive rows from 900 on, so the counter is set back before the results are
  // read in the same order.
  for (const Case& c : cases) sky_.spectralType[size_t(star++)] = c.text;
  Load();
  star = 900;
  for (const Case& c : cases) EXPECT_EQ(StarLightFactor[star++], c.factor) << '"' << c.text << '"';
}

TEST_F(StarCatalogueTest, WolfRayetStarsThatDoNotVaryGetTheirFactor) {
  sky_.spectralType[950] = "W";
  sky_.spectralType[951] = "W";
  sky_.variableType[951] = 1;
  sky_.variableFactor[951] = 1.5f;
  sky_.variableEpoch[952] = 2451600.0f;
  Load();
  // A W star that does not vary is given 0.3. The variable one keeps its own value less one, 1.5 -
  // 1 = 0.5.
  EXPECT_EQ(StarCatalog.variableFactor[950], 0.3f);
  EXPECT_EQ(StarCatalog.variableFactor[951], 0.5f);
  // Epochs are stored relative to 2451545, here 55. Row 953 has no epoch set and must stay 0
  // instead of becoming a large negative number.
  EXPECT_EQ(StarCatalog.variableEpoch[952], 2451600.0f - 2451545);
  EXPECT_EQ(StarCatalog.variableEpoch[953], 0);
}

// Intensity is the brightness ratio to star 7853, ten to the power of -0.4 times the difference in
// absolute magnitude. The reference itself is therefore 1, and a star one magnitude brighter gets
// about 2.51.
TEST_F(StarCatalogueTest, PointIntensityIsAgainstStar7853) {
  PlaceAlone(7853, 100);
  sky_.visualMagnitude[7853] = 3;
  sky_.distance[1000] = 200;
  sky_.visualMagnitude[1000] = 4;
  Load();
  double reference = Absolute(VisualAfterTable(7853), 100);
  double own = Absolute(VisualAfterTable(1000), 200);
  EXPECT_NEAR(StarAbsoluteMagnitude[1000], own, 1e-12);
  EXPECT_NEAR(StarPointIntensity[1000], std::pow(10.0, -0.4 * (own - reference)), 1e-12);
  EXPECT_DOUBLE_EQ(StarPointIntensity[7853], 1.0);
  // The Sun's magnitude is a fixed float constant, not one derived from a distance.
  EXPECT_EQ(StarAbsoluteMagnitude[0], double(4.83f));
  EXPECT_NEAR(StarPointIntensity[0], std::pow(10.0, -0.4 * (double(4.83f) - reference)), 1e-12);
}

TEST_F(StarCatalogueTest, BuiltInCorrectionsAndTheGalacticCentre) {
  sky_.distance[892] = 300;
  // The flag selects the Spanish texts expected below, such as "Sol" and "Agujero negro".
  // AsteroidsOn adds one body to the Sun, 11 instead of 10.
  LanguageFlag = 1;
  AsteroidsOn = 1;
  Load();
  const StarColumns& c = StarCatalog;
  EXPECT_EQ(c.rotationPeriod[909], 3.3128f);
  for (int i = 6036; i <= 6039; ++i) EXPECT_EQ(c.distance[i], 1300) << i;
  EXPECT_STREQ(c.name[1354], "Superba (HD110914)");
  // The name is split at the opening bracket, and the space before it stays at the end of the main
  // part.
  EXPECT_STREQ(StarNameMain[1354], "Superba ");
  EXPECT_STREQ(StarNameExtra[1354], "(HD110914)");
  // A small float is added to the distance from the pack, so the expected sum has to widen the
  // same float.
  EXPECT_EQ(c.distance[892], 300 + double(5e-5f));
  EXPECT_STREQ(c.name[0], "Sol");
  EXPECT_STREQ(c.constellation[0], "Ninguna");
  EXPECT_EQ(c.planetCount[0], 11);
  EXPECT_EQ(c.colourR[0], 255);
  EXPECT_EQ(c.colourG[0], 243);
  EXPECT_EQ(c.colourB[0], 234);
  EXPECT_EQ(c.oblateness[0], 100);
  EXPECT_EQ(StarTiltX[4829], 86);
  EXPECT_EQ(StarTiltZ[4829], 0);
  EXPECT_EQ(StarTiltX[909], 0);
  EXPECT_EQ(StarTiltZ[909], 0);

  const int g = kGalacticCentre;
  EXPECT_STREQ(c.name[g], "Saggitarius A*");
  EXPECT_STREQ(c.constellation[g], "Saggitarius");
  EXPECT_STREQ(c.spectralType[g], "Agujero negro");
  EXPECT_EQ(c.distance[g], 26000);
  EXPECT_EQ(c.radius[g], 4000);
  EXPECT_EQ(c.colourClass[g], 2);
  EXPECT_EQ(c.visualMagnitude[g], 20);
  // The same turn into ecliptic axes as for the catalogue's stars; the plus sign comes from the
  // negative z of the direction.
  double ey = -0.4837916260555 * kCosE + 0.87345624240457 * kSinE;
  EXPECT_NEAR(StarDirection[g][0], -0.05495320885151, 1e-12);
  EXPECT_NEAR(StarDirection[g][1], ey, 1e-12);
  EXPECT_NEAR(c.x[g], -0.05495320885151 * 26000 * 63240, 1e-3);
}

// The outermost orbit is the largest radius among a star's rows, not the last one: the rows of
// star 2000 hold 3, 7 and 0.5, and the result is 7. A star without planets gets 0.
TEST_F(StarCatalogueTest, PlanetRowsKnowTheirStarAndTheOutermostOrbit) {
  sky_.firstPlanet[2000] = 10;
  sky_.planetCount[2000] = 3;
  sky_.planetOrbitRadius[10] = 3;
  sky_.planetOrbitRadius[11] = 7;
  sky_.planetOrbitRadius[12] = 0.5f;
  sky_.firstPlanet[2001] = 13;
  sky_.planetCount[2001] = 1;
  sky_.planetOrbitRadius[13] = 2;
  AsteroidsOn = 0;
  Load();
  for (int r = 10; r <= 12; ++r) EXPECT_EQ(PlanetHostStar[r], 2000) << r;
  EXPECT_EQ(PlanetHostStar[13], 2001);
  for (int r = 121; r <= 130; ++r) EXPECT_EQ(PlanetHostStar[r], 0) << r;
  EXPECT_EQ(StarCatalog.planetCount[0], 10);
  EXPECT_EQ(PlanetCatalog.orbitRadius[11], 7);
  EXPECT_EQ(StarOutermostOrbit[2000], 7);
  EXPECT_EQ(StarOutermostOrbit[2001], 2);
  EXPECT_EQ(StarOutermostOrbit[2002], 0);
}

TEST_F(StarCatalogueTest, LinksOutsideTheTablesAreReportedAndSkipped) {
  // Rows 720 to 725 are asked for, but the catalogue's last row is 722, so three of the six
  // remain.
  sky_.firstPlanet[2100] = 720;
  sky_.planetCount[2100] = 6;
  sky_.systemOwner[2101] = 9500;
  Load();
  for (int r = 720; r <= 722; ++r) EXPECT_EQ(PlanetHostStar[r], 2100) << r;
  EXPECT_EQ(PlanetHostStar[723], 0);  // the galactic centre's row is not the catalogue's
  EXPECT_EQ(StarCatalog.planetCount[2100], 3);
  EXPECT_EQ(StarCatalog.systemOwner[2101], 0);  // no companion of a star that is not there
  EXPECT_EQ(CompanionFlag[2101], 0);
  EXPECT_NE(StarCatalog.x[2101], 0);  // keeps its own place
  std::string log = dir_.Read("bootlog.txt");
  EXPECT_NE(log.find("planet rows outside the planet catalogue"), std::string::npos) << log;
  EXPECT_NE(log.find("system owners outside the catalogue"), std::string::npos) << log;
}

// Rows a damaged pack gives: each field is cut to its table or loaded as a harmless value,
// and each kind of fault is reported once, however many stars have it.
TEST_F(StarCatalogueTest, DamagedRowsAreCutToTheTablesAndReportedOnce) {
  // The link as the pack gives it, then the first row and the count expected after loading. A
  // first row outside the table gives 0 and 0; a valid one is kept even when the count drops to 0.
  struct RowsCase {
    int star, first, count;
    int cutFirst, cutCount;
  };
  const RowsCase rows[] = {
      {0, 121, INT32_MAX, 121, 20},        // the Sun: no sum overflows, and its comet and belt fit in
      {2000, 700, 1610612736, 700, 20},     // one flipped byte: 1.6 billion bodies
      {2001, 715, 10, 715, 8},              // a sum past row 722
      {2002, -5, 3, 0, 0},                  // before the first row
      {2003, INT32_MAX, 1, 0, 0},           // past the last row
      {2004, 10, -3, 10, 0},
      {2005, 30, 20, 30, 20},               // twenty rows fit
  };
  for (const RowsCase& r : rows) {
    sky_.firstPlanet[size_t(r.star)] = r.first;
    sky_.planetCount[size_t(r.star)] = r.count;
  }
  const double nan = std::nan("");
  sky_.SetDirection(3000, nan, 0, 1);
  // The square of 1e200 is beyond the range of a double, so the length of this direction is not
  // finite.
  sky_.SetDirection(3001, 1e200, 0, 0);
  sky_.distance[3002] = -1;
  sky_.distance[3003] = 0;
  // Finite in light-years, but times 63240 it exceeds the largest double.
  sky_.distance[3004] = 1e306;  // a number, but no position in AU
  sky_.systemOwner[3005] = -4;
  sky_.systemOwner[3006] = kStarCount;
  AsteroidsOn = 1;
  Load();

  const StarColumns& c = StarCatalog;
  for (const RowsCase& r : rows) {
    EXPECT_EQ(c.firstPlanet[r.star], r.cutFirst) << r.star;
    EXPECT_EQ(c.planetCount[r.star], r.cutCount) << r.star;
  }
  // Stars 2000 and 2001 both claim rows 715 to 719. The later star wins them, while the count of
  // the earlier one stays 20.
  for (int r = 700; r < 715; ++r) EXPECT_EQ(PlanetHostStar[r], 2000) << r;
  for (int r = 715; r < 723; ++r) EXPECT_EQ(PlanetHostStar[r], 2001) << r;  // the later star's
  EXPECT_EQ(SolarPlanetObject[1], 100121);
  // Loaded in the Sun's direction 1000 light-years away; no companions.
  for (int s : {3000, 3001}) {
    EXPECT_NEAR(StarDirection[s][0], 1, 1e-12) << s;
    EXPECT_NEAR(c.x[s], c.distance[s] * 63240, 1e-3) << s;
  }
  for (int s : {3002, 3003, 3004}) EXPECT_EQ(c.distance[s], 1000) << s;
  for (int s : {3005, 3006}) {
    EXPECT_EQ(c.systemOwner[s], 0) << s;
    EXPECT_EQ(CompanionFlag[s], 0) << s;
  }
  // One value that is not finite could spread into later calculations, so the whole table is
  // checked and not just the damaged rows.
  for (int s = 0; s < kStarCount; ++s) ASSERT_TRUE(std::isfinite(c.x[s]) && std::isfinite(StarObjectRadius[s])) << s;

  std::string log = dir_.Read("bootlog.txt");
  // Six of the seven links in the table are cut; star 2005 with its twenty rows fits and is not
  // counted.
  for (const char* fault : {"planet rows outside the planet catalogue: they are cut to it (6 stars)",
                            "directions that are not directions", "(2 stars)",
                            "distances that are not positive numbers", "(3 stars)", "system owners outside the catalogue"}) {
    EXPECT_NE(log.find(fault), std::string::npos) << fault << "\n" << log;
  }
}

TEST_F(StarCatalogueTest, PerStarSlotsAndFlagsStartEmpty) {
  sky_.radius[3000] = 2.5f;
  Load();
  // The Sun, an ordinary star and the galactic centre, whose row has built-in values, must all
  // start alike.
  for (int i : {0, 3000, kGalacticCentre}) {
    EXPECT_EQ(StarHaloSlot[i], -1);
    EXPECT_EQ(StarGlowSlot[i], -1);
    EXPECT_EQ(StarPlacementScale[i], 100);
    EXPECT_EQ(SelectionMasks.stars[i], 1);
    EXPECT_EQ(StarApparentSize[i], 0);
  }
  EXPECT_EQ(VariableStarRadius[3000], 2.5f);
  EXPECT_EQ(BodyScale, 4.26342966683931e-7);
}

TEST_F(StarCatalogueTest, BootLogTagsAndLoadingBoxesInTheirOrder) {
  // The counter of presented frames runs on, so only its difference across the load is compared.
  int64_t frames = plat::SyncCalls();
  Load();
  // A loading box at stars 0, 3000, 6000 and 9000 of both loops, and one with "Initializing...".
  EXPECT_EQ(plat::SyncCalls() - frames, 9);
  std::vector<std::string> expected = {"Vini", "Vstl", "Vstl", "Vcns", "Vcns", "Vppl", "Vpst", "Vpst",
                                       "Vstf", "Vflr", "Vmtx", "Vgen", "Vg2n", "Vnam", "Vnam"};
  // The whole sequence is compared, repeated tags included, so moving, adding or dropping a
  // loading step changes the result.
  EXPECT_EQ(BootTags(), expected);
  EXPECT_STREQ(LoadingMessage, "Initializing...");
}

TEST_F(StarCatalogueTest, NoTagsAfterStartUp) {
  // With the phase at 0 the load writes no tags, and as the sky has no damaged rows the log file
  // is never created.
  StartupPhase = 0;
  Load();
  EXPECT_FALSE(dir_.Exists("bootlog.txt"));
}

TEST_F(StarCatalogueTest, MissingPacksAreReportedAndLeaveTheTablesAsTheyWere) {
  // Marker values that a successful load would replace. They must survive when the packs cannot be
  // opened.
  StarCatalog.radius[50] = 7;
  ConstellationFigures.runLength[3] = 9;
  LoadStartupData();  // nothing written to the folder
  EXPECT_EQ(StarCatalog.radius[50], 7);
  EXPECT_EQ(ConstellationFigures.runLength[3], 9);
  // The built-in values are still applied without any pack, here the run length and the galactic
  // centre's name.
  EXPECT_EQ(ConstellationFigures.runLength[13], 6);
  EXPECT_STREQ(StarCatalog.name[kGalacticCentre], "Saggitarius A*");
  std::string log = dir_.Read("bootlog.txt");
  EXPECT_NE(log.find("dat00701.orv cannot be opened"), std::string::npos) << log;
  // The tag of the last step shows that the load ran to its end despite the missing packs.
  EXPECT_NE(log.find("Vnam"), std::string::npos);
  // The extracted members were all removed again.
  EXPECT_FALSE(dir_.Exists("dat0001/star-x.txt"));
}

// The constellation lists are members named like the packs beside them (dat12934 is the ring
// pictures' pack): they are read straight from their pack, and those packs stay byte for byte.
TEST_F(StarCatalogueTest, TheConstellationListsLeaveThePacksOfTheirNamesAlone) {
  // The length is passed because the text contains zero bytes; without it the string would end
  // after the first byte.
  const std::string ring = std::string("\x04\0\0\0ring", 8) + "pictures";
  dir_.Write("dat0001/dat12934.orv", ring);
  dir_.Write("dat0001/dat12940.orv", "a pack");
  Load();
  EXPECT_EQ(dir_.Read("dat0001/dat12934.orv"), ring);
  EXPECT_EQ(dir_.Read("dat0001/dat12940.orv"), "a pack");
  // Compares only the first five characters, so whatever follows the name in its field does not
  // matter.
  EXPECT_EQ(std::string(ConstellationNameLists.stars[87], 5), "Orion");
  EXPECT_EQ(std::string(ConstellationNameLists.galaxies[5], 5), "Orion");
}

// The names cover members of different kinds, since each must be gone from the folder once it has
// been read.
TEST_F(StarCatalogueTest, ExtractedMembersAreDeleted) {
  Load();
  for (const char* f : {"star-x.txt", "dat00700.orv", "star-scityp.txt", "planet-dist.txt", "constelbound-segmen.txt",
                        "dat12940.orv"})
    EXPECT_FALSE(dir_.Exists(std::string("dat0001/") + f)) << f;
}
