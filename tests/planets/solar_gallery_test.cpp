// The System gallery of the Sun's system on the built run folder's packs (skipped while the
// media build has not written them), null renderer: the size chart along +x and +y, the camera
// holding a planet or a moon, the gallery's own spins, the moon halos' distance band, and G
// switching it on and off with the planet count, the comet, the belt, the marker and the
// smallest orbit size put back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "core/settings_steps.h"
#include "effects/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/objects.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

constexpr double kG = 2.5, kJ = double(11.2089099884f), kS = double(109.122718811f);
constexpr int kKeyG = 71, kScanG = 0x22;

double PlanetRadius(int row) { return PlanetCatalog.radius[row] * kJ * 100 * BodyScale; }
double MoonRadius(int m) { return MoonCatalog.radius[m] * 100 * BodyScale; }
double SunRadius() { return StarCatalog.radius[0] * kS * 100 * BodyScale; }

class SolarGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    testing_support::LoadSunsSystem(true);
    AtmosphereShaderOn = ReliefShaderOn = RingShaderOn = 0;
    DataLabelMode = 0;
    DayNumber = 0;
    SpaceshipModeActive = 0;
    GalleryKeyLatch = {};
    UpdatePlanetarySystem();  // the entry pass
  }
  void TearDown() override {
    ReleaseG();
    CommandPending = 0;
    SystemGalleryOn = 0;
    plat::Shutdown();
  }

  static void Frame() {
    NearestObject = {};
    NearestObject.distanceSq = 1e300;
    UpdatePlanetarySystem();
  }
  static void HoldG() {
    Key.KeyStates[kKeyG] = 0x80;
    plat::test::MutableInput().diKeys[kScanG] = true;
  }
  static void ReleaseG() {
    Key.KeyStates[kKeyG] = 0;
    plat::test::MutableInput().diKeys[kScanG] = false;
  }
  // A press of G over one frame, then a frame with no key.
  static void PressG() {
    HoldG();
    Frame();
    ReleaseG();
    Frame();
  }
  static void OrbitAt(int row, int moonOrdinal, double distance) {
    TargetState t;
    t.hostStar = 0;
    t.planetOrdinal = row - 121 + 1;
    t.kind = kTargetPlanet;
    t.index = BodyObjects.Number(row);
    if (moonOrdinal > 0) {
      t.kind = kTargetMoon;
      t.moonOrdinal = moonOrdinal;
      t.index = MoonObjects.Number(PlanetCatalog.firstMoon[row] + moonOrdinal - 1);
    }
    SelectedObject = t;
    ArrivedTarget = t.index;
    CameraMode = 2;
    OrbitDistance = distance;
    OrbitElevation = 20;
    OrbitAzimuth = 70;
  }
  // The object stands on the line from the camera through minus the offset (a body shown at a
  // percent is moved along it).
  static void ExpectAlongTheView(int object, double ox, double oy, double oz) {
    const double x = eng::ObjectPositionX(object), y = eng::ObjectPositionY(object), z = eng::ObjectPositionZ(object);
    const double l = std::sqrt(x * x + y * y + z * z), d = std::sqrt(ox * ox + oy * oy + oz * oz);
    ASSERT_GT(l, 0);
    EXPECT_NEAR(x / l, -ox / d, 1e-5);
    EXPECT_NEAR(y / l, -oy / d, 1e-5);
    EXPECT_NEAR(z / l, -oz / d, 1e-5);
  }
  static int ShownSegments() {
    int n = 0;
    for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i)
      n += eng::ObjectVisible(AsteroidObjectBase + i) && plat::Object(AsteroidObjectBase + i)->included;
    return n;
  }
  static void SwitchAsteroids(const char* record) {
    std::snprintf(SettingsRecords[7], 6, "%s\n", record);
    ApplyAsteroidBelt();
  }

  testing_support::TempWorkdir dir_;
};

// The planets follow the Sun along +x at 2.5 x the sum of neighbours' radii, and each planet's
// moons stack above it along +y; the comet and the belt are not in the chart.
TEST_F(SolarGalleryTest, TheSunsBodiesStandSideBySideAtTheirTrueSizes) {
  PressG();
  ASSERT_EQ(SystemGalleryOn, 1);
  EXPECT_EQ(StarCatalog.planetCount[0], 9);
  CameraMode = 0;
  Frame();
  double x = StarCatalog.x[0], previous = SunRadius();
  for (int r = 121; r <= 129; ++r) {
    x += kG * (previous + PlanetRadius(r));
    previous = PlanetRadius(r);
    EXPECT_NEAR(PlanetPosX[r], x, 1e-9 * std::fabs(x)) << "row " << r;
    EXPECT_EQ(PlanetPosY[r], StarCatalog.y[0]);
    EXPECT_EQ(PlanetPosZ[r], StarCatalog.z[0]);
    EXPECT_NEAR(eng::ObjectPositionX(BodyObjects.Number(r)), x, 1e-6 * std::fabs(x) + 1e-3);
    const RowRange moons = MoonRowsOf(r);
    double y = PlanetPosY[r], below = PlanetRadius(r);
    for (int m = moons.first; m < moons.end; ++m) {
      y += kG * (below + MoonRadius(m));
      below = MoonRadius(m);
      EXPECT_NEAR(MoonPosY[m], y, 1e-8 * std::fabs(y) + 1e-9) << "moon " << m;
      EXPECT_EQ(MoonPosX[m], PlanetPosX[r]);
      EXPECT_NEAR(eng::ObjectPositionY(MoonObjects.Number(m)), y, 1e-5 * std::fabs(y) + 1e-3);
    }
  }
}

// Holding Jupiter, then Io: the held body stays at minus the camera offset while the Sun moves.
TEST_F(SolarGalleryTest, TheHeldPlanetOrMoonStaysAtMinusTheCameraOffset) {
  PressG();
  struct Case {
    int row, moonOrdinal;
  };
  for (Case c : {Case{125, 0}, Case{125, 1}, Case{123, 1}}) {
    for (double azimuth : {70.0, 160.0}) {
      const int m = PlanetCatalog.firstMoon[c.row] + c.moonOrdinal - 1;
      const double D = 300 * (c.moonOrdinal > 0 ? MoonObjectRadius[m] : BodyObjectRadius[c.row]);
      OrbitAt(c.row, c.moonOrdinal, D);
      OrbitAzimuth = azimuth;
      Frame();
      const float e = float(OrbitElevation), a = float(OrbitAzimuth);
      const double ox = double(eng::CosDeg(e) * eng::SinDeg(a)) * D, oy = double(eng::SinDeg(e)) * D,
                   oz = double(eng::CosDeg(e) * eng::CosDeg(a)) * D;
      EXPECT_NEAR(CameraStep.x, ox, 1e-9 * D);
      EXPECT_NEAR(CameraStep.y, oy, 1e-9 * D);
      double px, py, pz;
      if (c.moonOrdinal > 0) {
        px = MoonPosX[m], py = MoonPosY[m], pz = MoonPosZ[m];
        ExpectAlongTheView(MoonObjects.Number(m), ox, oy, oz);
      } else {
        px = PlanetPosX[c.row], py = PlanetPosY[c.row], pz = PlanetPosZ[c.row];
        ExpectAlongTheView(BodyObjects.Number(c.row), ox, oy, oz);
      }
      EXPECT_NEAR(px, -ox, 1e-9 * D) << c.row << "/" << c.moonOrdinal;
      EXPECT_NEAR(py, -oy, 1e-9 * D);
      EXPECT_NEAR(pz, -oz, 1e-9 * D);
      // The chain from the Sun still holds around the held body.
      EXPECT_NEAR(PlanetPosX[121] - StarCatalog.x[0], kG * (SunRadius() + PlanetRadius(121)), 1e-6 * SunRadius());
    }
  }
}

// Venus's clouds turn backwards 1.482 degrees a day, Pluto and Mimas without their fixed turns.
TEST_F(SolarGalleryTest, TheGalleryTurnsVenussCloudsPlutoAndMimasByItsOwnAngles) {
  PressG();
  CameraMode = 0;
  struct Case {
    double day, clouds, pluto, mimas;
  };
  auto wrap = [](double w) { return NormalizeAngle(w); };
  for (double day : {0.0, 10.0, 123.5}) {
    DayNumber = day;
    Frame();
    EXPECT_NEAR(SpinAngles.venusClouds, wrap(160.2 - 1.482 * day), 1e-6) << day;
    EXPECT_NEAR(SpinAngles.planets[8], wrap(237.305 - 56.3625225 * day), 1e-6);
    EXPECT_NEAR(SpinAngles.moons[7], wrap(337.46 + 180 + 381.994555 * day), 1e-6);
    EXPECT_NEAR(SpinAngles.planets[2], wrap(190.147 + 360.9856235 * day), 1e-6);
  }
  SystemGalleryOn = 0;
  SetSolarPlanetCount();
  DayNumber = 10;
  Frame();
  EXPECT_NEAR(SpinAngles.venusClouds, wrap(160.2 - 80 * 10), 1e-6);
}

// A moon's halo lives strictly between 2 and 10000 times its radius x BodyScale from the camera.
TEST_F(SolarGalleryTest, AMoonHaloExistsOnlyStrictlyInsideItsDistanceBand) {
  PressG();
  int host = -1, m = -1;
  for (int r = 121; r <= 129 && m < 0; ++r) {
    const RowRange moons = MoonRowsOf(r);
    for (int k = moons.first; k < moons.end; ++k)
      if (MoonCatalog.mapNumber[k] > 0) {
        host = r, m = k;
        break;
      }
  }
  ASSERT_GE(m, 0) << "no moon of the Sun's with a halo map";
  const int ordinal = m - PlanetCatalog.firstMoon[host] + 1;
  const int halo = MoonOrdinalHaloObject(0, host, ordinal);
  const double unit = MoonCatalog.radius[m] * BodyScale;
  struct Case {
    double distance;
    bool halo;
  };
  for (Case c : {Case{2 * unit * 0.999, false}, Case{2 * unit * 1.01, true}, Case{5000 * unit, true},
                 Case{10000 * unit * 0.999, true}, Case{10000 * unit * 1.001, false}}) {
    OrbitAt(host, ordinal, c.distance);
    Frame();
    EXPECT_EQ(eng::ObjectExists(halo), c.halo) << c.distance / unit;
  }
}

// On, then off: the count, the comet, the belt and the marker come back as they were; a held G
// acts once, and only a frame without keys frees it.
TEST_F(SolarGalleryTest, SwitchingOnAndOffRestoresTheCountTheCometAndTheBelt) {
  Frame();
  const int comet = BodyObjects.Number(130);
  const int segments = ShownSegments();
  ASSERT_GT(segments, 0);
  ASSERT_EQ(StarCatalog.planetCount[0], 11);
  HoldG();
  for (int k = 0; k < 3; ++k) Frame();
  EXPECT_EQ(SystemGalleryOn, 1);
  EXPECT_STREQ(NoticeMessage.text, "System gallery ON");
  EXPECT_EQ(StarCatalog.planetCount[0], 9);
  EXPECT_EQ(ShownSegments(), 0);
  EXPECT_FALSE(eng::ObjectVisible(comet));
  EXPECT_FALSE(eng::ObjectVisible(HelperConeObject));
  EXPECT_EQ(SelectedObject.index, BodyObjects.Number(121));
  EXPECT_EQ(SelectedObject.planetOrdinal, 1);
  EXPECT_EQ(CameraMode, 2);
  ReleaseG();
  Frame();
  EXPECT_EQ(GalleryKeyLatch.g, 0);
  HoldG();
  Frame();
  Frame();
  EXPECT_EQ(SystemGalleryOn, 0);
  EXPECT_STREQ(NoticeMessage.text, "System gallery OFF");
  EXPECT_EQ(StarCatalog.planetCount[0], 11);
  EXPECT_TRUE(eng::ObjectVisible(comet));
  ReleaseG();
  Frame();
  EXPECT_EQ(ShownSegments(), segments);

  // The menu item does the same without a key.
  CommandRequest(40060) = 1;
  CommandPending = 1;
  Frame();
  EXPECT_EQ(SystemGalleryOn, 1);
  EXPECT_EQ(CommandRequest(40060), 0);
}

// Asteroids off and on while the gallery is on: the count stays 9 and afterwards matches the
// switch (it drifted to 11 with asteroids off).
TEST_F(SolarGalleryTest, TheAsteroidSwitchInsideTheGalleryLeavesTheRightCount) {
  PressG();
  SwitchAsteroids("asde");
  EXPECT_EQ(StarCatalog.planetCount[0], 9);
  SwitchAsteroids("asac");
  EXPECT_EQ(StarCatalog.planetCount[0], 9);
  EXPECT_EQ(ShownSegments(), 0);
  SwitchAsteroids("asde");
  PressG();
  EXPECT_EQ(SystemGalleryOn, 0);
  EXPECT_EQ(StarCatalog.planetCount[0], 10);
  PressG();
  SwitchAsteroids("asac");
  PressG();
  EXPECT_EQ(StarCatalog.planetCount[0], 11);
}

// Switched on at the smallest orbit size, the Sun's system is put back to real size first: the
// orbit scale, the Sun's radius and the suspended shadows.
TEST_F(SolarGalleryTest, SwitchingOnAtTheSmallestSizeRestoresRealOrbitsFirst) {
  const float radius = StarCatalog.radius[0];
  OrbitSizeMode = 2;
  SolarRadiusBeforeResize = radius;
  StarCatalog.radius[0] = radius / 4;
  OrbitScale = SceneScale / 100;
  ShadowsSuspended = 1;
  ShadowsOn = 0;
  PressG();
  EXPECT_EQ(SystemGalleryOn, 1);
  EXPECT_EQ(OrbitSizeMode, 0);
  EXPECT_EQ(OrbitScale, SceneScale);
  EXPECT_EQ(StarCatalog.radius[0], radius);
  EXPECT_EQ(ShadowsOn, 1);
  EXPECT_EQ(ShadowsSuspended, 0);
  ShadowsOn = 0;
}

// In spaceship mode G does nothing.
TEST_F(SolarGalleryTest, GDoesNothingInSpaceshipMode) {
  SpaceshipModeActive = 1;
  PressG();
  EXPECT_EQ(SystemGalleryOn, 0);
  EXPECT_EQ(StarCatalog.planetCount[0], 11);
  SpaceshipModeActive = 0;
}

}  // namespace

// F2 to F10 from Mercury's place: the orbital camera travels to each planet of the chart and
// comes to rest outside every body of it, neighbours and their moons and the Sun included
// (arriving at three radii or more it landed inside the small inner planets next to Jupiter).
TEST_F(SolarGalleryTest, TheFunctionKeysBringTheCameraToRestOutsideEveryBodyOfTheChart) {
  CreateEngineRegisters();
  FrameTime = 100000;
  PressG();
  const auto travel = [](int object) {
    for (int k = 0; k < 4000 && ArrivedTarget != object; ++k) {
      FrameTime += 16;
      UpdateCamera();
      Frame();
    }
    ASSERT_EQ(ArrivedTarget, object);
    Frame();
  };
  travel(BodyObjects.Number(121));
  for (int row : {125, 124, 123, 126, 129, 122, 127}) {
    const int object = BodyObjects.Number(row), vk = 113 + row - 121, scan = 0x3C + row - 121;
    Key.KeyStates[vk] = 0x80;
    plat::test::MutableInput().diKeys[scan] = true;
    Frame();
    Key.KeyStates[vk] = 0;
    plat::test::MutableInput().diKeys[scan] = false;
    travel(object);
    const auto distance = [](double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); };
    EXPECT_NEAR(distance(PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]), 2.4 * PlanetRadius(row), 0.02 * PlanetRadius(row));
    EXPECT_GT(distance(StarCatalog.x[0], StarCatalog.y[0], StarCatalog.z[0]), SunRadius()) << "at row " << row;
    for (int r = 121; r <= 129; ++r) {
      if (r != row) {
        EXPECT_GT(distance(PlanetPosX[r], PlanetPosY[r], PlanetPosZ[r]), 1.5 * PlanetRadius(r)) << r << " from row " << row;
      }
      const RowRange moons = MoonRowsOf(r);
      for (int m = moons.first; m < moons.end; ++m)
        EXPECT_GT(distance(MoonPosX[m], MoonPosY[m], MoonPosZ[m]), 1.5 * MoonRadius(m)) << "moon " << m << " from row " << row;
    }
  }
}

// Stepping the distance out from a held body along the chart, the camera passes its neighbours
// (and the Sun) but never ends a frame inside one of them or its shells.
TEST_F(SolarGalleryTest, TheDistanceKeysTakeTheCameraPastTheChartsBodiesButNeverIntoThem) {
  PressG();
  const auto distance = [](double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); };
  struct Case {
    int row, moonOrdinal;
    float elevation, azimuth;  // the camera's side of the held body: along -x, or below it
    bool pastTheSun;
    const char* name;
  } cases[] = {
      {125, 0, 0, 270, true, "Jupiter, out past Mars, the Earth, Venus, Mercury and the Sun"},
      {123, 1, -90, 0, false, "the Moon, out past the Earth below it"},
  };
  for (const Case& c : cases) {
    const double r = c.moonOrdinal ? MoonRadius(PlanetCatalog.firstMoon[c.row]) : PlanetRadius(c.row);
    OrbitAt(c.row, c.moonOrdinal, 2.4 * r);
    OrbitElevation = c.elevation;
    OrbitAzimuth = c.azimuth;
    Frame();
    // Out past the last body in the way: the Sun, or the Earth.
    const double end = c.pastTheSun ? PlanetPosX[c.row] - StarCatalog.x[0] + 2 * SunRadius()
                                    : kG * (PlanetRadius(c.row) + r) + 2 * PlanetRadius(c.row);
    int passed = 0;
    for (double d = 2.4 * r; d < end; d += 0.2 * r) {
      const double asked = std::fmax(d, OrbitDistance);
      OrbitDistance = asked;
      Frame();
      EXPECT_GE(OrbitDistance, asked) << c.name << ": the camera goes on outwards";
      bool inside = distance(StarCatalog.x[0], StarCatalog.y[0], StarCatalog.z[0]) <= 1.1 * SunRadius();
      for (int p = 121; p <= 129; ++p) {
        if (p != c.row || c.moonOrdinal)
          inside |= distance(PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p]) <= 1.1 * PlanetRadius(p);
        const RowRange moons = MoonRowsOf(p);
        for (int m = moons.first; m < moons.end; ++m)
          if (!(p == c.row && m - moons.first + 1 == c.moonOrdinal))
            inside |= distance(MoonPosX[m], MoonPosY[m], MoonPosZ[m]) <= 1.1 * MoonRadius(m);
      }
      EXPECT_FALSE(inside) << c.name << " at " << OrbitDistance / r << " radii";
      passed += OrbitDistance > asked;
    }
    EXPECT_GT(passed, 0) << c.name << ": a body stood in the way";
  }
}
