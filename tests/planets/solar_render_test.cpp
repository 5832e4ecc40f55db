// The Sun's system drawn offscreen on llvmpipe after its frame, on the built run folder's
// packs (skipped while the media build has not written them): with the orbital camera at
// Saturn, the planet and its lit ring stand in the middle of the view at every turn of the
// planet, and from either face of the ring at any date, the Sun high over the ring or in its
// plane; the ring's shadow darkens a band of the planet's disc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 480, kHeight = 270;
constexpr double kDeg = 180 / std::numbers::pi;

struct Direction {
  double x, y, z;
};
Direction Scaled(Direction a, double k) { return {a.x * k, a.y * k, a.z * k}; }
Direction Sum(Direction a, Direction b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double Dot(Direction a, Direction b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Direction Unit(Direction a) { return Scaled(a, 1 / std::sqrt(Dot(a, a))); }
Direction Cross(Direction a, Direction b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Direction PositionOf(int object) {
  return {eng::ObjectPositionX(object), eng::ObjectPositionY(object), eng::ObjectPositionZ(object)};
}

// The orbital camera arrived at Saturn, `distance` units out in that direction from it.
void OrbitSaturn(Direction d, double distance) {
  SelectedObject = TargetState{};
  SelectedObject.hostStar = 0;
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.planetOrdinal = 126 - StarCatalog.firstPlanet[0] + 1;
  SelectedObject.index = ArrivedTarget = BodyObjects.Number(126);
  CameraMode = 2;
  OrbitCentre = {};
  OrbitDistance = distance;
  OrbitElevation = PreviousOrbitElevation = 180 - std::asin(d.y) * kDeg;
  OrbitAzimuth = PreviousOrbitAzimuth = NormalizeAngle(std::atan2(d.x, d.z) * kDeg + 180);
}

// One frame looking at Saturn from the orbital camera.
testing_support::Frame DrawSaturn() {
  UpdatePlanetarySystem();
  eng::PositionCamera(0, 0, 0, 0);
  eng::PointCamera(0, float(PlanetPosX[126]), float(PlanetPosY[126]), float(PlanetPosZ[126]));
  eng::SetCameraFov(0, 55);
  eng::SetCameraRange(0, 1, float(100 * OrbitDistance));
  return testing_support::RenderFrame([] {});
}

// Saturn's ring's sunlit face (its normal towards the Sun), the way to the Sun, and the
// direction in the ring's plane towards the Sun.
struct RingFace {
  Direction face, toSun, along;
};
RingFace SunlitFace() {
  const int ring = SaturnRingObject;
  const Direction at = PositionOf(ring);
  eng::MoveObjectUp(ring, 1000);
  Direction face = Unit(Sum(PositionOf(ring), Scaled(at, -1)));
  eng::MoveObjectDown(ring, 1000);
  const Direction toSun = Unit({StarCatalog.x[0] - at.x, StarCatalog.y[0] - at.y, StarCatalog.z[0] - at.z});
  if (Dot(face, toSun) < 0) face = Scaled(face, -1);
  return {face, toSun, Unit(Sum(toSun, Scaled(face, -Dot(toSun, face))))};
}

int Brightness(uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); }

TEST(SolarRenderTest, SaturnsRingShowsLitAroundThePlanetAtEveryTurn) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  testing_support::LoadSunsSystem(false);
  DayNumber = 6483;  // 2017 October 1: the Sun 27 degrees above the ring's plane
  UpdatePlanetarySystem();

  // The orbital camera at Saturn, on its sunlit side and 20 degrees above it.
  const double dx = StarCatalog.x[0] - PlanetPosX[126], dy = StarCatalog.y[0] - PlanetPosY[126],
               dz = StarCatalog.z[0] - PlanetPosZ[126];
  const double above = std::asin(dy / std::sqrt(dx * dx + dy * dy + dz * dz)) + 20 / kDeg, around = std::atan2(dx, dz);
  OrbitSaturn({std::cos(above) * std::sin(around), std::sin(above), std::cos(above) * std::cos(around)},
              6 * BodyObjectRadius[126]);

  const double focal = (kHeight / 2.0) / std::tan(55.0 / 2 / kDeg);
  const double planetPx = BodyObjectRadius[126] / OrbitDistance * focal;
  // Saturn turns once in 0.44 days: a quarter day in steps covers both halves of its turn.
  for (double step : {0.0, 0.06, 0.12, 0.18, 0.24}) {
    SCOPED_TRACE(step);
    DayNumber = 6483 + step;
    testing_support::Frame f = DrawSaturn();
    int disc = 0, ring = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (Brightness(f.At(x, y)) < 30) continue;
        double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
        if (r < planetPx * 0.9)
          ++disc;
        else if (r > planetPx * 1.3 && r < planetPx * 2.4)
          ++ring;
        else if (r > planetPx * 2.6)
          ++outside;
      }
    // The lit half of the disc, a lit ring band at least a tenth of its area, nothing beyond.
    EXPECT_GT(disc, 0.3 * 3.14159 * planetPx * planetPx);
    EXPECT_GT(ring, 0.1 * 3.14159 * planetPx * planetPx * (2.4 * 2.4 - 1.3 * 1.3));
    EXPECT_LT(outside, 50);
  }
  plat::Shutdown();
}

// The ring's face towards the Sun, 30 degrees over it on either side and at three turns about
// Saturn: in 2017 (the Sun 27 degrees over the ring), at the equinox of May 2025 (the Sun in
// its plane) and in December 2026 (9 degrees, the north face dark); with the ring-shader switch
// off and on (the switch with no shader built leaves the plain ring).
TEST(SolarRenderTest, SaturnsRingShowsLitFromEitherFaceAtAnyDate) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  testing_support::LoadSunsSystem(false);
  const double focal = (kHeight / 2.0) / std::tan(55.0 / 2 / kDeg);
  for (uint8_t shader : {0, 1})
  for (double day : {6483.0, 9257.0, 9856.5}) {
    RingShaderOn = shader;
    LoadSaturnRings();
    DayNumber = day;
    UpdatePlanetarySystem();
    // The ring's face (its mesh's up, turned to the Sun) and a direction in its plane.
    const int ring = SaturnRingObject;
    const Direction at = PositionOf(ring);
    eng::MoveObjectUp(ring, 1000);
    const Direction face = Unit(Sum(PositionOf(ring), Scaled(at, -1)));
    eng::MoveObjectDown(ring, 1000);
    const Direction toSun = {StarCatalog.x[0] - at.x, StarCatalog.y[0] - at.y, StarCatalog.z[0] - at.z};
    const Direction along = Unit(Sum(toSun, Scaled(face, -Dot(toSun, face)))), across = Cross(face, along);
    for (double side : {1.0, -1.0})
      for (double turn : {0.0, 120.0, 240.0}) {
        SCOPED_TRACE(testing::Message() << "shader switch " << int(shader) << ", day " << day << ", face " << side
                                        << ", turn " << turn);
        const double e = 30 / kDeg, t = turn / kDeg;
        const Direction d = Sum(Scaled(Sum(Scaled(along, std::cos(t)), Scaled(across, std::sin(t))), std::cos(e)),
                                Scaled(face, side * std::sin(e)));
        OrbitSaturn(d, 6 * BodyObjectRadius[126]);
        testing_support::Frame f = DrawSaturn();
        const double planetPx = BodyObjectRadius[126] / OrbitDistance * focal;
        int band = 0, lit = 0;
        long sum = 0;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) {
            const double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
            if (r < planetPx * 1.3 || r > planetPx * 2.2) continue;
            ++band;
            const int b = Brightness(f.At(x, y));
            if (b < 30) continue;
            ++lit;
            sum += b;
          }
        // A tenth of the band lit, at over a fifth of white on average: a ring lit as a
        // surface is near black from its dark face and dim at a low Sun.
        EXPECT_GT(lit, band / 10);
        EXPECT_GT(lit ? double(sum) / lit : 0.0, 160);
      }
  }
  plat::Shutdown();
}

// With the ring shader, in 2017 with the Sun 27 degrees over the ring: seen from 30 degrees
// over its sunlit face the ring band is brighter than from 30 degrees under its far face.
TEST(SolarRenderTest, TheRingShadersSunlitFaceOutshinesItsFarFace) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  testing_support::LoadSunsSystem(false);
  RingShaderOn = 1;
  LoadSaturnRings();
  ASSERT_TRUE(RingDrawnByItsShader(SaturnRingObject));
  DayNumber = 6483;
  UpdatePlanetarySystem();
  const auto [face, toSun, along] = SunlitFace();
  const double focal = (kHeight / 2.0) / std::tan(55.0 / 2 / kDeg);
  double mean[2] = {};
  for (int k = 0; k < 2; ++k) {
    const double side = k == 0 ? 1 : -1, e = 30 / kDeg;
    OrbitSaturn(Sum(Scaled(along, std::cos(e)), Scaled(face, side * std::sin(e))), 6 * BodyObjectRadius[126]);
    testing_support::Frame f = DrawSaturn();
    const double planetPx = BodyObjectRadius[126] / OrbitDistance * focal;
    long sum = 0;
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
        const int b = Brightness(f.At(x, y));
        if (r < planetPx * 1.3 || r > planetPx * 2.2 || b < 30) continue;
        ++lit;
        sum += b;
      }
    ASSERT_GT(lit, 100) << side;
    mean[k] = double(sum) / lit;
  }
  EXPECT_GT(mean[0], mean[1] * 1.1) << mean[0] << " sunlit, " << mean[1] << " far";
  plat::Shutdown();
}

// With the planet's air shader and soft shadows, in 2017 with the Sun 27 degrees over the ring,
// seen from 12 degrees under its far face: the points of the disc whose way to the Sun crosses
// the dense middle of the ring are darker, for the Sun's angle on them, than the points nearer
// the equator whose way passes inside the ring; with the ring-shader switch off and on.
TEST(SolarRenderTest, TheRingsShadowDarkensABandOfSaturnsDisc) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  AtmosphereShaderOn = SoftShaderShadowsOn = 1;
  testing_support::LoadSunsSystem(false);
  ASSERT_TRUE(plat::Object(BodyObjects.Number(126)));
  ASSERT_EQ(eng::EffectExists(plat::Object(BodyObjects.Number(126))->effect), 1);
  const double R = BodyObjectRadius[126];
  for (uint8_t shader : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "ring shader switch " << int(shader));
    RingShaderOn = shader;
    LoadSaturnRings();
    DayNumber = 6483;
    UpdatePlanetarySystem();
    const auto [face, toSun, along] = SunlitFace();
    const double e = -12 / kDeg;
    OrbitSaturn(Sum(Scaled(along, std::cos(e)), Scaled(face, std::sin(e))), 6 * R);
    testing_support::Frame f = DrawSaturn();
    const Direction planet = {PlanetPosX[126], PlanetPosY[126], PlanetPosZ[126]};
    const plat::Mat4 toScreen =
        plat::Multiply(plat::CameraViewMatrix(*plat::Camera(0)), plat::CameraProjectionMatrix(*plat::Camera(0)));
    // Where a ray from p along v meets the ring's plane, as a radius in planet radii (0: never).
    auto crossing = [&](Direction p, Direction v) {
      const double h = Dot(Sum(p, Scaled(planet, -1)), face), k = Dot(v, face);
      if (k == 0 || -h / k <= 0) return 0.0;
      const Direction q = Sum(Sum(p, Scaled(v, -h / k)), Scaled(planet, -1));
      return std::sqrt(Dot(q, q)) / R;
    };
    const Direction side = Cross(face, along);
    double sum[2] = {};
    int count[2] = {};
    for (int i = 0; i < 200; ++i)
      for (int j = 0; j < 400; ++j) {
        const double lat = std::asin(2 * (i + 0.5) / 200 - 1), lon = 2 * std::numbers::pi * (j + 0.5) / 400;
        const Direction n = Sum(Scaled(face, std::sin(lat)),
                                Scaled(Sum(Scaled(along, std::cos(lon)), Scaled(side, std::sin(lon))), std::cos(lat)));
        // Within the surface, so that the flattened body's pixel still lies on it.
        const Direction w = Sum(planet, Scaled(n, 0.9 * R));
        const Direction toEye = Scaled(w, -1);
        if (Dot(n, Unit(toEye)) < 0.3 || Dot(n, toSun) < 0.3) continue;
        const double seen = crossing(w, Unit(toEye));
        if (seen > 0.9 && seen < 2.5) continue;  // the ring in front of it
        const double shade = crossing(w, toSun);
        const int kind = shade > 1.6 && shade < 1.9 ? 0 : shade < 1.1 ? 1 : -1;
        if (kind < 0) continue;
        const plat::Vec3 c = plat::TransformCoord({float(w.x), float(w.y), float(w.z)}, toScreen);
        const int x = int((c.x + 1) / 2 * kWidth), y = int((1 - c.y) / 2 * kHeight);
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        sum[kind] += Brightness(f.At(x, y)) / Dot(n, toSun);
        ++count[kind];
      }
    ASSERT_GT(count[0], 50);
    ASSERT_GT(count[1], 50);
    const double band = sum[0] / count[0], lit = sum[1] / count[1];
    EXPECT_LT(band, 0.65 * lit) << band << " in the band, " << lit << " beside it";
  }
  plat::Shutdown();
}

}  // namespace
