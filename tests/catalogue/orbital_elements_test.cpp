// The orbital element rows in scene units, the catalogue columns built from them, and the
// planets they place compared with the VSOP87 theory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "stars/state.h"
#include "support/ephemeris_reference.h"

namespace {

using testing_support::AngleDifference;
using testing_support::Vsop87Series;


class OrbitalElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MeanMotionFactor = 1.0;
    OrbitScale = 4000;
    BodyScale = 4.26342966683931e-07;
  }
};

TEST_F(OrbitalElementsTest, RowsInSceneUnits) {
  InitOrbitalElements();
  for (double epoch : ElementEpochs) EXPECT_EQ(epoch, 2451545.0);
  const double* mars = OrbitalElements[4];
  EXPECT_EQ(mars[kElInclination], 1.84987626954185);
  EXPECT_EQ(mars[kElNode], 49.562018397514);
  EXPECT_EQ(mars[kElPerihelion], 336.099388010601);
  EXPECT_DOUBLE_EQ(mars[kElSemiMajorAxis], 1.5236789923378 * 4000);
  EXPECT_EQ(mars[kElMeanMotion], 0.524039380202899);
  EXPECT_EQ(mars[kElEccentricity], 0.0933151015237068);
  EXPECT_EQ(mars[kElMeanLongitude], 355.455871515129);
  EXPECT_DOUBLE_EQ(OrbitalElements[22][kElSemiMajorAxis], 17.9215074799363 * 4000);  // the comet
  EXPECT_EQ(OrbitalElements[22][kElEccentricity], 0.967270166679983);

  OrbitScale = 300;
  InitOrbitalElements();
  EXPECT_DOUBLE_EQ(OrbitalElements[9][kElSemiMajorAxis], 39.2642099774606 * 300);  // Pluto
}

TEST_F(OrbitalElementsTest, PeriodsAndEccentricitiesOfTheSunsBodies) {
  InitOrbitalElements();
  EXPECT_FLOAT_EQ(PlanetCatalog.period[124], float(360 / 0.524039380202899));  // Mars, 687 days
  EXPECT_FLOAT_EQ(PlanetCatalog.eccentricity[124], float(0.0933151015237068));
  EXPECT_NEAR(PlanetCatalog.period[126], 10759.22, 0.01);  // Saturn's sidereal period
  EXPECT_FLOAT_EQ(PlanetCatalog.eccentricity[130], float(0.967270166679983));  // the comet
  EXPECT_NEAR(MoonCatalog.period[0], 27.3217, 1e-3);  // the Moon
  EXPECT_FLOAT_EQ(MoonCatalog.period[7], float(360 / 381.994555));  // Mimas at moon row 7
  EXPECT_FLOAT_EQ(MoonCatalog.eccentricity[8], float(0.0285987173069032));  // Titan after it
  EXPECT_FLOAT_EQ(MoonCatalog.period[12], float(360 / 56.3625225));  // Charon last
}

// A moon's orbit stays clear of its planet as drawn: inside k drawn radii the distance is
// moved out by those radii.
TEST_F(OrbitalElementsTest, MoonOrbitsClearTheirPlanetAsDrawn) {
  PlanetCatalog.radius[123] = 0.0892f;  // the Earth in Jupiter radii
  BodyScale = 0.0426;                   // inside the Solar System's own scale
  double earthDrawn = 0.0892f * BodyScale * 100 * 11.20890998840332;
  double moonScaled = 0.00252165704765 * OrbitScale;
  ASSERT_LT(moonScaled, 3 * earthDrawn);
  InitOrbitalElements();
  EXPECT_DOUBLE_EQ(OrbitalElements[10][kElSemiMajorAxis], moonScaled + 3 * earthDrawn);

  OrbitScale = 100000;
  InitOrbitalElements();
  EXPECT_DOUBLE_EQ(OrbitalElements[10][kElSemiMajorAxis], 0.00252165704765 * 100000);
}

// ---- Against VSOP87 ----

// Heliocentric ecliptic longitude (degrees) of an element row on a day number, by the
// Kepler position every body of the Solar System scene takes.
double ElementLongitude(int row, double dayNumber) {
  const double* el = OrbitalElements[row];
  double M = ReduceAngle(el[kElMeanLongitude] + el[kElMeanMotion] * dayNumber - el[kElPerihelion]);
  double v = SolveKepler(M, el[kElEccentricity], 12);
  double u = (v + el[kElPerihelion] - el[kElNode]) * std::numbers::pi / 180;
  double N = el[kElNode] * std::numbers::pi / 180, i = el[kElInclination] * std::numbers::pi / 180;
  double x = std::cos(N) * std::cos(u) - std::sin(N) * std::sin(u) * std::cos(i);
  double y = std::sin(N) * std::cos(u) + std::cos(N) * std::sin(u) * std::cos(i);
  return ReduceAngle(std::atan2(y, x) * 180 / std::numbers::pi);
}

// The series read from kstars-data reproduce the check values published with VSOP87
// (VSOP87B, heliocentric spherical, J2000 ecliptic), as quoted by docs.rs/vsop87.
TEST(Vsop87ReferenceTest, SeriesMatchThePublishedCheckValues) {
  struct Check {
    const char* planet;
    double julianDay, longitude, latitude;
  };
  const Check checks[] = {
      {"earth", 2378495.0, 1.7750058558, 0.0004381095},
      {"mars", 2341970.0, 2.9897807830, 0.0280781217},
      {"jupiter", 2305445.0, 2.4323346134, 0.0145957282},
      {"saturn", 2268920.0, 0.9812189105, -0.0369435533},
  };
  for (const Check& c : checks) {
    Vsop87Series series;
    std::string error;
    ASSERT_TRUE(series.Load(c.planet, error)) << error;
    double longitude = std::fmod(series.Longitude(c.julianDay), 2 * std::numbers::pi);
    if (longitude < 0) longitude += 2 * std::numbers::pi;
    EXPECT_NEAR(longitude, c.longitude, 2e-10) << c.planet;
    EXPECT_NEAR(series.Latitude(c.julianDay), c.latitude, 2e-10) << c.planet;
  }
}

struct PlanetReference {
  const char* planet;
  int row;
  double nearTolerance;  // degrees, 1975 to 2025
  double fullTolerance;  // degrees, 1800 to 2200
};

// Mean elements at J2000.0 without rates drift from the true orbit as the perihelia and
// nodes move and the planets perturb each other (Jupiter and Saturn's great inequality
// above all); the tolerances allow that, with about a third to spare.
TEST_F(OrbitalElementsTest, LongitudesFollowVsop87From1800To2200) {
  InitOrbitalElements();
  const PlanetReference planets[] = {
      {"mars", 4, 0.15, 1.0},
      {"jupiter", 5, 0.65, 3.5},
      {"saturn", 6, 0.9, 1.6},
  };
  for (const PlanetReference& p : planets) {
    Vsop87Series series;
    std::string error;
    ASSERT_TRUE(series.Load(p.planet, error)) << error;
    double worst = 0, worstNear = 0, worstDay = 0;
    int dates = 0;
    // Every 97.3 days from 1800 January 1 to 2200 January 1 (about 1500 dates).
    for (double d = -73048; d <= 73049; d += 97.3) {
      double reference = series.Longitude(2451545.0 + d) * 180 / std::numbers::pi;
      double error = std::fabs(AngleDifference(ElementLongitude(p.row, d), reference));
      if (error > worst) {
        worst = error;
        worstDay = d;
      }
      if (std::fabs(d) <= 25 * 365.25) worstNear = std::max(worstNear, error);
      ++dates;
    }
    std::printf("%-8s worst %.3f deg (day %.0f), 1975-2025 worst %.3f deg, %d dates\n", p.planet, worst, worstDay,
                worstNear, dates);
    EXPECT_LT(worst, p.fullTolerance) << p.planet << " at day number " << worstDay;
    EXPECT_LT(worstNear, p.nearTolerance) << p.planet;
  }
}

}  // namespace
