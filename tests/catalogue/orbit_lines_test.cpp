// Orbit lines: the sampling days, the positions placed around their centre (checked against
// the body placement of the planet tables, VSOP87 and the lunar theory), the culling of
// segments and the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"
#include "support/ephemeris_reference.h"

#include "null_device.h"

namespace {

constexpr int kStar = 7;  // a star of the catalogue with a system of its own
constexpr int kRow = 200;
constexpr int kMoonRow = 300;

class OrbitLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartNullDevice();
    eng::SetCameraRange(0, 1, 1e9f);
    plat::Viewport v = plat::CurrentCameraViewport();
    ViewWidth = v.width;
    ViewHeight = v.height;
    ViewCentreX = v.width / 2;
    ViewCentreY = v.height / 2;
    // Camera 0 at the origin looking along +z.
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    OrbitLineAlpha = LineAlphaMax = 255;
    SceneScale = 1;
    ItemCursor = kStar;
    // The system's up axis along y: the orbit frame's (x, y, z) lands on scene (y, z, x).
    SystemFrameUp[kStar][0] = 0, SystemFrameUp[kStar][1] = -1, SystemFrameUp[kStar][2] = 0;
    SetCentre(SystemCentre[kStar], 0, 0, 1000);
    Circle(kRow, 365, 1);
  }
  void TearDown() override { plat::Shutdown(); }

  static void SetCentre(double* c, double x, double y, double z) { c[0] = x, c[1] = y, c[2] = z; }
  // A circular orbit in the frame's plane, perihelion at day 0.
  static void Circle(int row, float period, float radius) {
    PlanetCatalog.period[row] = period;
    PlanetCatalog.orbitRadius[row] = radius;
    PlanetCatalog.eccentricity[row] = 0;
    PlanetCatalog.inclination[row] = 0;
    PlanetCatalog.ascendingNode[row] = 0;
    PlanetCatalog.perihelionArg[row] = 0;
    PlanetCatalog.perihelionDate[row] = 0;
  }
  static int Segments() { return OrbitLineBatch.count / 2; }
  static plat::Vec3 Vertex(int i) {
    const LineVertex& v = OrbitLineBatch.vertices[i];
    return {v.x, v.y, v.z};
  }
};

// ---- Sampling ----

struct SamplingCase {
  const char* name;
  float period;
  int32_t factor;
  int samples;  // every sample in view: as many segments with the closing one
};
void PrintTo(const SamplingCase& c, std::ostream* os) { *os << c.name; }

class OrbitSamplingTest : public OrbitLinesTest, public ::testing::WithParamInterface<SamplingCase> {};

TEST_P(OrbitSamplingTest, OneSegmentPerSampleWithTheClosingOne) {
  const SamplingCase& c = GetParam();
  Circle(kRow, c.period, 1);
  PlanetOrbitSampleFactor[kRow] = c.factor;
  DrawPlanetOrbit(kRow);
  EXPECT_EQ(Segments(), c.samples < 2 ? 0 : c.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, OrbitSamplingTest,
    ::testing::Values(SamplingCase{"Year", 365, 0, 92},                  // step 4: days 1, 5 ... 365
                      SamplingCase{"Jupiter", 4332, 0, 99},              // step 44
                      SamplingCase{"FifteenDays", 15, 7, 15},            // long enough: no factor
                      SamplingCase{"ShortWithoutFactor", 3, 0, 0},       // no line at all
                      SamplingCase{"ShortStretched", 3, 10, 15},         // 30 days, step 2
                      SamplingCase{"ShortStretchedFar", 14.5f, 2, 15},   // 29 days, step 2
                      SamplingCase{"OneSampleOnly", 1, 1, 1},            // nothing to close
                      SamplingCase{"NoPeriod", 0, 5, 0},
                      SamplingCase{"DamagedPeriod", std::numeric_limits<float>::quiet_NaN(), 5, 0},
                      SamplingCase{"EndlessPeriod", 1e30f, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitLinesTest, SamplesLieOnTheOrbitAtTheirDaysAndTheLineCloses) {
  DrawPlanetOrbit(kRow);
  ASSERT_EQ(Segments(), 92);
  for (int i = 0; i < 91; ++i) {
    int day = 1 + 4 * i;
    double a = 360.0 / 365 * day * std::numbers::pi / 180;
    plat::Vec3 p = Vertex(2 * i);
    EXPECT_NEAR(p.x, 0, 1e-4) << day;
    EXPECT_NEAR(p.y, std::cos(a), 1e-4) << day;
    EXPECT_NEAR(p.z, 1000 + std::sin(a), 1e-4) << day;
  }
  // The closing segment runs from day 365 back to day 1.
  plat::Vec3 last = Vertex(2 * 91), first = Vertex(0), closing = Vertex(2 * 91 + 1);
  EXPECT_EQ(last.x, Vertex(2 * 90 + 1).x);
  EXPECT_EQ(closing.y, first.y);
  EXPECT_EQ(closing.z, first.z);
  EXPECT_EQ(OrbitLineBatch.vertices[0].colour, eng::Rgb(125, 125, 255));
}

// The line passes through the positions the planet tables give the body on those days,
// turned into the star's frame and its spin.
TEST_F(OrbitLinesTest, CatalogueOrbitFollowsTheBodyPlacement) {
  float up[3] = {0.3f, -0.8f, 0.52f};
  float n = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
  for (int i = 0; i < 3; ++i) SystemFrameUp[kStar][i] = up[i] / n;
  SystemSpin[kStar] = {1 - std::cos(1.1f), std::sin(1.1f)};
  PlanetCatalog.period[kRow] = 500;
  PlanetCatalog.orbitRadius[kRow] = 5;
  PlanetCatalog.eccentricity[kRow] = 0.3f;
  PlanetCatalog.inclination[kRow] = 40;
  PlanetCatalog.ascendingNode[kRow] = 70;
  PlanetCatalog.perihelionArg[kRow] = 110;
  PlanetCatalog.perihelionDate[kRow] = 12.5f;
  SceneScale = 2;
  DrawPlanetOrbit(kRow);
  ASSERT_EQ(Segments(), 84);  // step 6: days 1, 7 ... 499
  for (int i = 0; i < 83; ++i) {
    DayNumber = 1 + 6 * (i + 1);
    SolvePlanetOrbit(kRow);
    plat::Vec3 p = Vertex(2 * i + 1);
    EXPECT_NEAR(p.x, PlanetPosX[kRow], 2e-3) << DayNumber;
    EXPECT_NEAR(p.y, PlanetPosY[kRow], 2e-3) << DayNumber;
    EXPECT_NEAR(p.z, 1000 + PlanetPosZ[kRow], 2e-3) << DayNumber;
  }
}

TEST_F(OrbitLinesTest, MoonsCircleTheirPlanetsPlace) {
  MoonCatalog.planetRow[kMoonRow] = kRow;
  MoonCatalog.period[kMoonRow] = 3;
  MoonCatalog.orbitRadius[kMoonRow] = 0.01f;
  MoonOrbitSampleFactor[kMoonRow] = 10;
  SetCentre(PlanetWorldPos[kRow], 5, -3, 800);
  DrawMoonOrbit(kMoonRow);
  ASSERT_EQ(Segments(), 15);
  for (int i = 0; i < 30; ++i) {
    plat::Vec3 p = Vertex(i);
    EXPECT_NEAR(std::hypot(p.x - 5, p.y + 3, p.z - 800), 0.01, 1e-4);
  }
  MoonOrbitSampleFactor[kMoonRow] = 0;
  OrbitLineBatch.count = 0;
  DrawMoonOrbit(kMoonRow);
  EXPECT_EQ(Segments(), 0);
}

// ---- Culling and output ----

TEST_F(OrbitLinesTest, BehindTheCameraOnlyTheClosingSegmentIsOutput) {
  SetCentre(SystemCentre[kStar], 0, 0, -1000);
  DrawPlanetOrbit(kRow);
  ASSERT_EQ(Segments(), 1);
  EXPECT_NEAR(Vertex(1).y, std::cos(360.0 / 365 * std::numbers::pi / 180), 1e-4);  // back to day 1
}

TEST_F(OrbitLinesTest, OffTheScreenOnlyAroundAnOrbitedMoonIsTheViewWidened) {
  // A point in front whose screen x lies between the view's right edge and a margin of half
  // the view beyond it.
  double x = 0;
  for (;; x += 10) {
    eng::SetVector3(2, float(x), 0, 1000);
    eng::ProjectVector3(1, 2, 3, 4, 5);
    if (eng::GetXVector3(1) > ViewWidth + ViewCentreX / 2) break;
  }
  SetCentre(SystemCentre[kStar], x, 0, 1000);
  DrawPlanetOrbit(kRow);
  EXPECT_EQ(Segments(), 1);

  OrbitLineBatch.count = 0;
  SelectedObject.kind = kTargetMoon;
  CameraMode = 2;
  DrawPlanetOrbit(kRow);
  EXPECT_EQ(Segments(), 92);

  OrbitLineBatch.count = 0;
  CameraMode = 0;
  DrawPlanetOrbit(kRow);
  EXPECT_EQ(Segments(), 1);
}

TEST_F(OrbitLinesTest, WhileFadingSegmentsAreDrawnAtOnceWithTheFadeAlpha) {
  OrbitLineAlpha = 100;
  DrawPlanetOrbit(kRow);
  EXPECT_EQ(Segments(), 0);
  const auto& draws = plat::immediate::Draws();
  ASSERT_EQ(draws.size(), 92u);
  uint32_t colour = plat::immediate::Vertices()[draws[0].first].colour;
  EXPECT_EQ(colour, 100u << 24 | 125u << 16 | 125u << 8 | 255u);
}

TEST_F(OrbitLinesTest, EnlargedBodiesWidenTheLineByATenth) {
  OrbitLineScale = 2;
  ShownSizeOn = 1;
  DrawPlanetOrbit(kRow);
  double a = 360.0 / 365 * std::numbers::pi / 180;
  EXPECT_NEAR(Vertex(0).y, 2.2 * std::cos(a), 1e-4);
  EXPECT_NEAR(Vertex(0).z, 2.2 * (1000 + std::sin(a)), 1e-2);
  EXPECT_FLOAT_EQ(OrbitLineScale, 2);

  OrbitLineBatch.count = 0;
  ShownSizeOn = 0;
  DrawPlanetOrbit(kRow);
  EXPECT_NEAR(Vertex(0).y, 2 * std::cos(a), 1e-4);
}

// ---- The Sun's bodies ----

class SolarOrbitLinesTest : public OrbitLinesTest {
 protected:
  void SetUp() override {
    OrbitLinesTest::SetUp();
    OrbitScale = 4000;
    BodyScale = 4.26342966683931e-07;
    InitOrbitalElements();
    ItemCursor = 0;
    SetCentre(SystemCentre[0], 0, 0, 1e6);
  }
  // Heliocentric ecliptic longitude and latitude (degrees) of a vertex around the centre.
  static double Longitude(plat::Vec3 p, const double* c) {
    return ReduceAngle(std::atan2(p.z - c[2], p.x - c[0]) * 180 / std::numbers::pi);
  }
  static double Latitude(plat::Vec3 p, const double* c) {
    return std::atan2(p.y - c[1], std::hypot(p.x - c[0], p.z - c[2])) * 180 / std::numbers::pi;
  }
};

struct SolarPlanetCase {
  const char* planet;
  int row;
  int step;
  int samples;
  double tolerance;  // degrees of longitude against VSOP87 within a few years of 2000
};
void PrintTo(const SolarPlanetCase& c, std::ostream* os) { *os << c.planet; }

class SolarPlanetOrbitTest : public SolarOrbitLinesTest, public ::testing::WithParamInterface<SolarPlanetCase> {};

// Sample day k is day number k: the line passes where the planet stands on that day.
TEST_P(SolarPlanetOrbitTest, SamplesFollowVsop87OnTheirDays) {
  const SolarPlanetCase& c = GetParam();
  testing_support::Vsop87Series series;
  std::string error;
  ASSERT_TRUE(series.Load(c.planet, error)) << error;
  DrawSolarPlanetOrbit(c.row);
  ASSERT_EQ(Segments(), c.samples);
  for (int i = 0; i + 1 < c.samples; ++i) {
    double day = 1 + c.step * (i + 1);
    plat::Vec3 p = Vertex(2 * i + 1);
    double reference = series.Longitude(2451545.0 + day) * 180 / std::numbers::pi;
    EXPECT_LT(std::fabs(testing_support::AngleDifference(Longitude(p, SystemCentre[0]), reference)), c.tolerance)
        << c.planet << " day " << day;
    EXPECT_NEAR(Latitude(p, SystemCentre[0]), series.Latitude(2451545.0 + day) * 180 / std::numbers::pi, 0.1) << day;
  }
}

INSTANTIATE_TEST_SUITE_P(Planets, SolarPlanetOrbitTest,
                         ::testing::Values(SolarPlanetCase{"earth", 123, 4, 92, 0.05},
                                           SolarPlanetCase{"mars", 124, 7, 98, 0.15},
                                           SolarPlanetCase{"jupiter", 125, 44, 99, 0.65}),
                         [](const auto& info) { return std::string(info.param.planet); });

TEST_F(SolarOrbitLinesTest, TheEarthsLineLiesInTheEcliptic) {
  DrawSolarPlanetOrbit(123);
  ASSERT_EQ(Segments(), 92);
  for (int i = 0; i < OrbitLineBatch.count; ++i) ASSERT_EQ(OrbitLineBatch.vertices[i].y, 0.0f) << i;
}

// Heliocentric longitude of the comet on a day number, from its element row.
double CometLongitude(double day) {
  const double* el = OrbitalElements[22];
  double M = ReduceAngle(el[kElMeanLongitude] + el[kElMeanMotion] * day - el[kElPerihelion]);
  double v = SolveKepler(M, el[kElEccentricity], 12);
  double u = (v + el[kElPerihelion] - el[kElNode]) * std::numbers::pi / 180;
  double N = el[kElNode] * std::numbers::pi / 180, i = el[kElInclination] * std::numbers::pi / 180;
  return ReduceAngle(std::atan2(std::sin(N) * std::cos(u) + std::cos(N) * std::sin(u) * std::cos(i),
                                std::cos(N) * std::cos(u) - std::sin(N) * std::sin(u) * std::cos(i)) * 180 / std::numbers::pi);
}

TEST_F(SolarOrbitLinesTest, TheCometIsSampledEveryTenDaysAroundItsPerihelion) {
  double period = PlanetCatalog.period[130];
  ASSERT_EQ(1 + int(period / 100), 278);
  std::vector<int> days;
  for (int k = 1; k <= 21963; k += 278) days.push_back(k);
  for (int k = 22241; k <= 23001; k += 10) days.push_back(k);
  for (int k = 23279; k <= int(period); k += 278) days.push_back(k);
  DrawSolarPlanetOrbit(130);
  ASSERT_EQ(Segments(), int(days.size()));
  for (size_t i = 0; i < days.size(); ++i) {
    double longitude = Longitude(Vertex(int(2 * i)), SystemCentre[0]);
    EXPECT_NEAR(testing_support::AngleDifference(longitude, CometLongitude(days[i])), 0, 0.01) << days[i];
  }
}

TEST_F(SolarOrbitLinesTest, TheMoonTakesFourWeeksFromTheCurrentDayAroundTheEarth) {
  testing_support::LunarLongitudeSeries series;
  std::string error;
  ASSERT_TRUE(series.Load(error)) << error;
  MoonCatalog.planetRow[0] = 123;
  SetCentre(PlanetWorldPos[123], 100, 20, 5e5);
  MoonCatalog.period[0] = 9999;  // not read
  DayNumber = 8000.7;
  DrawSolarMoonOrbit(0);
  ASSERT_EQ(Segments(), 28);
  for (int i = 0; i < 28; ++i) {
    int day = 8000 + i;
    // The lunar model counts from 1.5 days before day number 0.
    double reference = series.Longitude(2451543.5 + day);
    plat::Vec3 p = Vertex(2 * i);
    EXPECT_LT(std::fabs(testing_support::AngleDifference(Longitude(p, PlanetWorldPos[123]), reference)), 0.15) << day;
    EXPECT_LT(std::fabs(Latitude(p, PlanetWorldPos[123])), 5.5);
  }
  EXPECT_EQ(DayNumber, 8000.7);
}

struct SolarMoonCase {
  const char* name;
  int row;
  int32_t factor;
  int divisor;  // of the factor-stretched span, for the step
  int elementRow;
};
void PrintTo(const SolarMoonCase& c, std::ostream* os) { *os << c.name; }

class SolarMoonOrbitTest : public SolarOrbitLinesTest, public ::testing::WithParamInterface<SolarMoonCase> {};

TEST_P(SolarMoonOrbitTest, SpanAndStepFollowTheFactor) {
  const SolarMoonCase& c = GetParam();
  MoonCatalog.planetRow[c.row] = 125;
  SetCentre(PlanetWorldPos[125], 0, 0, 5e5);
  MoonOrbitSampleFactor[c.row] = c.factor;
  double span = double(c.factor) * MoonCatalog.period[c.row];
  int last = int(span), step = 1 + int(span / c.divisor);
  DrawSolarMoonOrbit(c.row);
  EXPECT_EQ(Segments(), (last - 1) / step + 1);
  for (int i = 0; i < OrbitLineBatch.count; ++i) {
    const LineVertex& v = OrbitLineBatch.vertices[i];
    double r = std::hypot(v.x, v.y, v.z - 5e5);
    ASSERT_NEAR(r, OrbitalElements[c.elementRow][kElSemiMajorAxis], 0.1 * r) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Moons, SolarMoonOrbitTest,
                         ::testing::Values(SolarMoonCase{"Io", 3, 2260, 20, 13}, SolarMoonCase{"Titan", 8, 58, 20, 17},
                                           SolarMoonCase{"Titania", 9, 40, 21, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
