// Right ascension and declination: the texts of the panels (seconds cut to tenths), the turn
// from ecliptic scene axes to equatorial axes, and the object each kind is seen from.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

struct RaCase {
  double degrees;
  const char* text;
};

TEST(RightAscensionTextTest, HoursMinutesAndTruncatedTenthsOfSeconds) {
  const RaCase cases[] = {
      {97.5, " 6h 30m  0.0s"},
      {12.3456, " 0h 49m 22.9s"},  // 22.944 seconds
      {0, " 0h  0m  0.0s"},
      {359.9999, "23h 59m 59.9s"},  // 59.976 seconds
      {-15, "23h  0m  0.0s"},
      {360, " 0h  0m  0.0s"},
      {270, "18h  0m  0.0s"},
  };
  for (const RaCase& c : cases) {
    FormatRightAscension(c.degrees);
    EXPECT_STREQ(RightAscensionText, c.text) << c.degrees;
  }
}

TEST(DeclinationTextTest, DegreesMinutesAndTruncatedTenthsOfSeconds) {
  const RaCase cases[] = {
      {-0.5, "- 0\xBA 30'  0.0''"},
      {0, " 0\xBA  0'  0.0''"},
      {double(23.439291f), "23\xBA 26' 21.4''"},
      {-89.99999, "-89\xBA 59' 59.9''"},
      {90, "90\xBA  0'  0.0''"},
      {7.4069, " 7\xBA 24' 24.8''"},  // 24.84 seconds
  };
  for (const RaCase& c : cases) {
    DeclinationDegrees = c.degrees;
    FormatDeclination();
    EXPECT_STREQ(DeclinationText, c.text) << c.degrees;
  }
}

TEST(Atan2RadiansTest, RangeIsOneTurnFromZero) {
  EXPECT_EQ(Atan2Radians(0, 0), 0);
  EXPECT_EQ(Atan2Radians(0, 1), 0);
  EXPECT_DOUBLE_EQ(Atan2Radians(1, 0), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(Atan2Radians(0, -1), std::numbers::pi);
  EXPECT_DOUBLE_EQ(Atan2Radians(-1, 0), 3 * std::numbers::pi / 2);
  double tiny = Atan2Radians(-1e-300, 1);
  EXPECT_GE(tiny, 0);
  EXPECT_LT(tiny, 2 * std::numbers::pi);
}

class RaDecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    CreateEngineRegisters();
  }
  void TearDown() override { plat::Shutdown(); }
  static void ExpectTexts(const char* ra, const char* dec) {
    EXPECT_STREQ(RightAscensionText, ra);
    EXPECT_STREQ(DeclinationText, dec);
  }
  static void SetStarDirection(int i, double x, double y, double z) {
    StarDirection[i][0] = x, StarDirection[i][1] = y, StarDirection[i][2] = z;
  }
};

struct DirectionCase {
  const char* name;
  double x, y, z;  // scene axes: y toward the north ecliptic pole
  const char* ra;
  const char* dec;
};

TEST_F(RaDecTest, StarDirectionsTurnIntoEquatorialAxes) {
  const double e = double(23.439291f) * std::numbers::pi / 180;
  const DirectionCase cases[] = {
      {"north ecliptic pole", 0, 1, 0, "18h  0m  0.0s", "66\xBA 33' 38.5''"},
      {"south ecliptic pole", 0, -1, 0, " 6h  0m  0.0s", "-66\xBA 33' 38.5''"},
      {"vernal equinox", 1, 0, 0, " 0h  0m  0.0s", " 0\xBA  0'  0.0''"},
      {"autumn equinox", -2, 0, 0, "12h  0m  0.0s", " 0\xBA  0'  0.0''"},
      {"summer solstice", 0, 0, 3, " 6h  0m  0.0s", "23\xBA 26' 21.4''"},
      {"north celestial pole", 0, std::cos(e), std::sin(e), " 0h  0m  0.0s", "90\xBA  0'  0.0''"},
      {"south celestial pole", 0, -std::cos(e), -std::sin(e), " 0h  0m  0.0s", "-90\xBA  0'  0.0''"},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetStarDirection(42, c.x, c.y, c.z);
    ItemCursor = 42;
    ComputeStarRaDec();
    // At the celestial poles the right ascension is any angle; its text is not compared.
    if (std::string(c.name).find("celestial") == std::string::npos) {
      EXPECT_STREQ(RightAscensionText, c.ra);
    }
    EXPECT_STREQ(DeclinationText, c.dec);
  }
  SetStarDirection(42, 0, 1, 0);
  ComputeStarRaDec();
  EXPECT_NEAR(RightAscensionHours, 18, 1e-12);
  EXPECT_NEAR(DeclinationDegrees, 90 - double(23.439291f), 1e-12);
}

TEST_F(RaDecTest, PlanetsAndMoonsAreSeenFromTheEarth) {
  PlanetPosX[kEarthRow] = 10, PlanetPosY[kEarthRow] = -4, PlanetPosZ[kEarthRow] = 7;
  // The Earth itself, and a body exactly at it.
  ItemCursor = kEarthRow;
  ComputePlanetRaDec();
  ExpectTexts(" 0h  0m  0.0s", " 0\xBA  0'  0.0''");
  EXPECT_EQ(RightAscensionHours, 0);
  EXPECT_EQ(DeclinationDegrees, 0);
  // A planet toward the summer solstice from the Earth.
  PlanetPosX[5] = 10, PlanetPosY[5] = -4, PlanetPosZ[5] = 12;
  ItemCursor = 5;
  ComputePlanetRaDec();
  ExpectTexts(" 6h  0m  0.0s", "23\xBA 26' 21.4''");
  // A moon toward the north ecliptic pole from the Earth.
  MoonPosX[3] = 10, MoonPosY[3] = 96, MoonPosZ[3] = 7;
  ItemCursor = 3;
  ComputeMoonRaDec();
  ExpectTexts("18h  0m  0.0s", "66\xBA 33' 38.5''");
}

TEST_F(RaDecTest, TheSunIsSeenFromTheEarthOnlyInsideTheSolarSystem) {
  StarCatalog.x[0] = 50, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;
  PlanetPosX[kEarthRow] = 50, PlanetPosY[kEarthRow] = 0, PlanetPosZ[kEarthRow] = 1;  // the Sun toward -z
  SetStarDirection(0, 1, 0, 0);
  ItemCursor = 0;
  EnteredSystemStar = 0;
  ComputeStarRaDec();
  EXPECT_STREQ(RightAscensionText, "18h  0m  0.0s");
  EXPECT_STREQ(DeclinationText, "-23\xBA 26' 21.4''");
  EnteredSystemStar = -1;
  ComputeStarRaDec();
  ExpectTexts(" 0h  0m  0.0s", " 0\xBA  0'  0.0''");
}

TEST_F(RaDecTest, DeepSkyObjectsUseTheirCataloguePositions) {
  NebulaCatalog.x[30] = 0, NebulaCatalog.y[30] = 1, NebulaCatalog.z[30] = 0;
  ClusterCatalog.x[200] = -1, ClusterCatalog.y[200] = 0, ClusterCatalog.z[200] = 0;
  GalaxyCatalog.x[5] = 0, GalaxyCatalog.y[5] = 0, GalaxyCatalog.z[5] = 2;
  ItemCursor = 30;
  ComputeNebulaRaDec();
  ExpectTexts("18h  0m  0.0s", "66\xBA 33' 38.5''");
  ItemCursor = 200;
  ComputeClusterRaDec();
  EXPECT_STREQ(RightAscensionText, "12h  0m  0.0s");
  ItemCursor = 5;
  ComputeGalaxyRaDec();
  EXPECT_STREQ(RightAscensionText, " 6h  0m  0.0s");
}

TEST_F(RaDecTest, AnIndexOutsideItsCatalogueReadsAsZero) {
  SetStarDirection(1, 0, 1, 0);
  ItemCursor = 1;
  ComputeStarRaDec();
  ASSERT_STREQ(RightAscensionText, "18h  0m  0.0s");
  for (auto compute : {ComputeStarRaDec, ComputePlanetRaDec, ComputeMoonRaDec, ComputeNebulaRaDec,
                       ComputeClusterRaDec, ComputeGalaxyRaDec}) {
    ItemCursor = 100000;
    compute();
    ExpectTexts(" 0h  0m  0.0s", " 0\xBA  0'  0.0''");
    ItemCursor = 1;
    ComputeStarRaDec();
    ItemCursor = -1;
    compute();
    ExpectTexts(" 0h  0m  0.0s", " 0\xBA  0'  0.0''");
  }
}

}  // namespace
