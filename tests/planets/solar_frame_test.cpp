// The Solar System's frame on the built run folder's packs (skipped while the media build has
// not written them): where the planets and moons stand against VSOP87 and the lunar theory,
// with the camera free and orbiting, the day-0 spins, the ring turned to its light, the
// entry pass run again, enlargement and its floor, and the belt with its marker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "core/settings_steps.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "platform/engine/objects.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/ephemeris_reference.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AngleDifference;

constexpr double kDeg = 180 / std::numbers::pi;

using testing_support::LinkRunPacks;

struct Vec {
  double x, y, z;
};
Vec Minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec ObjectAt(int object) { return {eng::ObjectPositionX(object), eng::ObjectPositionY(object), eng::ObjectPositionZ(object)}; }
Vec SunAt() { return {StarCatalog.x[0], StarCatalog.y[0], StarCatalog.z[0]}; }
Vec PlanetAt(int row) { return {PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]}; }
Vec MoonAt(int row) { return {MoonPosX[row], MoonPosY[row], MoonPosZ[row]}; }
double Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Scene (x, y, z) is ecliptic (x, z, y): longitude and latitude in degrees.
double Longitude(Vec v) {
  double l = std::atan2(v.z, v.x) * kDeg;
  return l < 0 ? l + 360 : l;
}
double Latitude(Vec v) { return std::asin(v.y / Length(v)) * kDeg; }

class SolarFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(LinkRunPacks(), "no built Solar System packs");
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    testing_support::LoadSunsSystem(true);
    AtmosphereShaderOn = ReliefShaderOn = RingShaderOn = 0;
    DataLabelMode = 0;
    DayNumber = 0;
  }
  void TearDown() override { plat::Shutdown(); }

  // One frame as the current-system task runs it for the Sun.
  static void Frame() { UpdatePlanetarySystem(); }

  // The orbital camera arrived at a planet row or, with an ordinal, at one of its moons.
  static void OrbitAt(int row, int moonOrdinal = 0) {
    TargetState t;
    t.hostStar = 0;
    t.planetOrdinal = row - StarCatalog.firstPlanet[0] + 1;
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
    OrbitCentre = {};
    OrbitDistance = 300;  // far enough that nothing is shown enlarged
    OrbitElevation = PreviousOrbitElevation = 200;
    OrbitAzimuth = PreviousOrbitAzimuth = 70;
  }

  testing_support::TempWorkdir dir_;
};

// ---- Placement against the references ----

struct PlanetCase {
  const char* planet;
  int row;
  double longitude, latitude, distance;  // worst errors allowed: degrees, degrees, AU
};

// Mean elements at J2000.0 drift from the true orbits over four centuries; the tolerances
// are those of the element rows themselves (Jupiter and Saturn's great inequality above all),
// with room for the float32 engine positions.
const PlanetCase kPlanets[] = {
    {"mars", 124, 1.0, 0.025, 0.006},
    {"jupiter", 125, 3.5, 0.06, 0.025},
    {"saturn", 126, 1.6, 0.1, 0.12},
};

// The worst errors of the placed planets and of the Moon over dates 1800 to 2200, read back
// from the engine objects relative to the Sun (and the Moon's relative to the Earth's object).
struct Worst {
  double longitude[3] = {}, latitude[3] = {}, distance[3] = {}, moon = 0;
};
Worst CompareWithReferences(const std::function<void()>& frame) {
  testing_support::Vsop87Series series[3];
  std::string error;
  for (int p = 0; p < 3; ++p) EXPECT_TRUE(series[p].Load(kPlanets[p].planet, error)) << error;
  testing_support::LunarLongitudeSeries lunar;
  EXPECT_TRUE(lunar.Load(error)) << error;
  Worst w;
  int dates = 0;
  for (double d = -73048; d <= 73049; d += 365.25 * 400 / 420, ++dates) {
    DayNumber = d;
    frame();
    const Vec sun = SunAt();
    for (int p = 0; p < 3; ++p) {
      const Vec v = Minus(ObjectAt(BodyObjects.Number(kPlanets[p].row)), sun);
      const double jd = 2451545.0 + d;
      w.longitude[p] = std::max(w.longitude[p], std::fabs(AngleDifference(Longitude(v), series[p].Longitude(jd) * kDeg)));
      w.latitude[p] = std::max(w.latitude[p], std::fabs(Latitude(v) - series[p].Latitude(jd) * kDeg));
      w.distance[p] = std::max(w.distance[p], std::fabs(Length(v) / OrbitScale - series[p].Radius(jd)));
    }
    const Vec moon = Minus(ObjectAt(MoonObjects.Number(0)), ObjectAt(BodyObjects.Number(kEarthRow)));
    w.moon = std::max(w.moon, std::fabs(AngleDifference(Longitude(moon), lunar.Longitude(2451545.0 + d))));
  }
  EXPECT_GE(dates, 400);
  return w;
}

void ExpectWithinReferences(const Worst& w) {
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(kPlanets[p].planet);
    std::printf("%-8s longitude %.3f deg, latitude %.3f deg, distance %.4f AU\n", kPlanets[p].planet,
                w.longitude[p], w.latitude[p], w.distance[p]);
    EXPECT_LT(w.longitude[p], kPlanets[p].longitude);
    EXPECT_LT(w.latitude[p], kPlanets[p].latitude);
    EXPECT_LT(w.distance[p], kPlanets[p].distance);
  }
  std::printf("Moon longitude %.3f deg\n", w.moon);
  EXPECT_LT(w.moon, 0.15);
}

TEST_F(SolarFrameTest, PlanetsAndTheMoonFollowTheReferencesFrom1800To2200) {
  ExpectWithinReferences(CompareWithReferences(Frame));
}

// With the orbital camera at the Earth or at the Moon, the Sun moves so that the target
// stays at minus the camera offset; the bodies' places about the Sun change only by the
// rounding of the float32 engine positions.
TEST_F(SolarFrameTest, OrbitingTheEarthOrTheMoonKeepsItAtMinusTheCameraOffset) {
  for (int moonOrdinal : {0, 1}) {
    SCOPED_TRACE(moonOrdinal);
    double worstTarget = 0, worstShift = 0;
    auto frame = [&] {
      CameraMode = 0;
      Frame();
      const Vec freeMars = Minus(PlanetAt(124), SunAt()), freeMoon = Minus(MoonAt(0), PlanetAt(kEarthRow));
      OrbitAt(kEarthRow, moonOrdinal);
      Frame();
      const int target = moonOrdinal ? MoonObjects.Number(0) : BodyObjects.Number(kEarthRow);
      const Vec minusOffset{-CameraStep.x, -CameraStep.y, -CameraStep.z};
      worstTarget = std::max(worstTarget, Length(Minus(moonOrdinal ? MoonAt(0) : PlanetAt(kEarthRow), minusOffset)));
      EXPECT_EQ(eng::ObjectPositionX(target), float(minusOffset.x));
      EXPECT_EQ(eng::ObjectPositionZ(target), float(minusOffset.z));
      const Vec mars = Minus(PlanetAt(124), SunAt()), moon = Minus(MoonAt(0), PlanetAt(kEarthRow));
      // The Sun's distance from the camera sets the rounding: a float32 step there.
      const double ulp = Length(SunAt()) * 1.2e-7 + 1e-9;
      worstShift = std::max({worstShift, Length(Minus(mars, freeMars)) / ulp, Length(Minus(moon, freeMoon)) / ulp});
    };
    ExpectWithinReferences(CompareWithReferences(frame));
    EXPECT_EQ(worstTarget, 0);
    EXPECT_LT(worstShift, 4) << "float32 steps";
  }
}

// ---- Spins, the Earth's plane and the ring's turn ----

TEST_F(SolarFrameTest, DayZeroSpinsAreTheirStartAnglesAndTheEarthLiesInTheSunsPlane) {
  StarCatalog.x[0] = 10, StarCatalog.y[0] = -7, StarCatalog.z[0] = 3;
  Frame();
  EXPECT_NEAR(SpinAngles.moons[3], 20.39, 1e-9);    // Io, 380.39
  EXPECT_NEAR(SpinAngles.planets[8], 57.305, 1e-9);  // Pluto, 417.305
  EXPECT_NEAR(SpinAngles.moons[7], 187.46, 1e-9);   // Mimas, 547.46
  EXPECT_NEAR(SpinAngles.sun, 84.176, 1e-9);
  EXPECT_NEAR(SpinAngles.venusClouds, 160.2, 1e-9);
  EXPECT_EQ(PlanetPosY[kEarthRow], -7);
  // At day 0 Mars stands at its mean anomaly L - w, solved for its true anomaly.
  const double* mars = OrbitalElements[4];
  const double M = ReduceAngle(mars[kElMeanLongitude] - mars[kElPerihelion]);
  const double v = SolveKepler(M, mars[kElEccentricity], 12);
  const double e = mars[kElEccentricity], a = mars[kElSemiMajorAxis];
  EXPECT_NEAR(StarDistanceOfBody[124], a * (1 - e * e) / (1 + e * std::cos(v / kDeg)), 1e-9);

  DayNumber = 1000.5;
  Frame();
  EXPECT_NEAR(SpinAngles.planets[kEarthRow - 121], NormalizeAngle(190.147 + 360.9856235 * 1000.5), 1e-9);
  EXPECT_NEAR(SpinAngles.moons[0], NormalizeAngle(38.3213 + 13.17635815 * 1000.5), 1e-9);
  for (double w : SpinAngles.moons) {
    EXPECT_GE(w, 0);
    EXPECT_LT(w, 360);
  }
}

// The ring keeps its lit face (local y) towards its light: a turn when it faces away, none at
// a right angle, and the face stored (the ring plane's normal) is the one before the turn.
TEST_F(SolarFrameTest, TheRingTurnsItsFaceToItsLightAndKeepsItsAxisBeforeTheTurn) {
  const int ring = SaturnRingObject, slot = 7;
  PlanetPosX[126] = PlanetPosY[126] = PlanetPosZ[126] = 0;
  eng::PositionObject(ring, 0, 0, 0);
  eng::SetObjectRotationXyz(ring);
  struct Case {
    double sunX, sunY;
    bool turned;
  } cases[] = {{0, 100, false}, {0, -100, true}, {100, 0, false}, {-100, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sunY);
    eng::RotateObject(ring, 0, 0, 0);
    StarCatalog.x[0] = c.sunX, StarCatalog.y[0] = c.sunY, StarCatalog.z[0] = 0;
    FaceAwayFromLight(1, ring, 126, slot);
    EXPECT_NEAR(CasterAxis.x[slot], 0, 1e-5);
    EXPECT_NEAR(CasterAxis.y[slot], 1, 1e-5);
    EXPECT_NEAR(CasterAxis.z[slot], 0, 1e-5);
    EXPECT_NEAR(eng::ObjectAngleX(ring), c.turned ? 180 : 0, 1e-3);
    EXPECT_NEAR(Length(ObjectAt(ring)), 0, 1e-3);  // moved out and back
  }
  // In the frame both rings face the Sun whatever their planet's spin, and each ring's slot
  // gets the line of its face (a turn round only reverses it).
  for (double day : {3000.0, 3000.1, 3000.2, 3000.3, 9000.0}) {
    DayNumber = day;
    Frame();
    for (int row : {126, 127}) {
      SCOPED_TRACE(row);
      const int object = row == 126 ? SaturnRingObject : UranusRingObject;
      const Vec before = ObjectAt(object);
      eng::MoveObjectUp(object, 1000);
      const Vec face = Minus(ObjectAt(object), before);
      eng::MoveObjectDown(object, 1000);
      const Vec towardsSun = Minus(SunAt(), PlanetAt(row));
      EXPECT_GT(face.x * towardsSun.x + face.y * towardsSun.y + face.z * towardsSun.z, 0) << day;
      const int k = PlanetStellarBodyOrdinal[row];
      const double along = (CasterAxis.x[k] * face.x + CasterAxis.y[k] * face.y + CasterAxis.z[k] * face.z) / Length(face);
      EXPECT_NEAR(std::fabs(along), 1, 1e-3) << day;
    }
  }
}

// ---- The entry pass ----

TEST_F(SolarFrameTest, TheEntryPassRunsAgainWithoutDuplicatesAndRebuildsTheHalo) {
  Frame();
  EXPECT_TRUE(eng::ObjectVisible(SolarPlanetObject[1]));
  EXPECT_TRUE(eng::LightExists(SystemLights.Number(0)));
  EXPECT_EQ(SolarPlanesDone, 1);
  EXPECT_EQ(PreviousDayNumber, DayNumber);
  // The Earth's orbit is the scene's y plane.
  EXPECT_NEAR(std::fabs(PlanetOrbitNormal[kEarthRow][1]), 1, 1e-6);
  EXPECT_NEAR(std::fabs(MoonOrbitNormal[0][1]), 1, 0.01);  // the Moon, 5 degrees off
  const size_t objects = plat::ObjectCount();
  const int halo = SolarHaloObjects.Number(kEarthRow);
  ASSERT_TRUE(eng::ObjectExists(halo));
  eng::FadeObject(halo, 80);
  const int lights = eng::LightExists(SystemLights.Number(0));

  // Leaving the system hides Mercury; the next frame brings everything back.
  eng::HideObject(SolarPlanetObject[1]);
  eng::HideObject(SolarPlanetObject[6]);
  eng::HideObject(SaturnRingObject);
  eng::HideObject(MoonObjects.Number(8));
  const double normal = PlanetOrbitNormal[126][1];
  PlanetOrbitNormal[126][1] = 7;  // not sampled again
  DayNumber = 5000;
  Frame();
  EXPECT_EQ(plat::ObjectCount(), objects);
  // Shown by the entry; the same frame's visibility pass then leaves out what looks too small.
  // (The first row is never left out.)
  ASSERT_EQ(SolarPlanetObject[1], BodyObjects.Number(121));
  const int saturn = SolarPlanetObject[6] - BodyObjects.Number(0);
  const bool saturnSeen = PlanetApparentSize[saturn] >= MinimumScreenSize;
  for (int o : {SolarPlanetObject[1], SolarPlanetObject[6], SaturnRingObject})
    EXPECT_EQ(eng::ObjectVisible(o) != 0, o == SolarPlanetObject[1] || saturnSeen) << o;
  EXPECT_EQ(eng::ObjectVisible(MoonObjects.Number(8)) != 0, MoonApparentSize[8] >= MinimumScreenSize);
  EXPECT_EQ(plat::Object(halo)->material.fade, 50) << "the halo is made anew";
  EXPECT_EQ(eng::LightExists(SystemLights.Number(0)), lights);
  EXPECT_EQ(PlanetOrbitNormal[126][1], 7);
  PlanetOrbitNormal[126][1] = float(normal);
  EXPECT_EQ(DayNumber, 5000);
}

// ---- Enlargement ----

// Close to the Earth its percent grows with the nearness, every other body seen larger
// than 3 pixels follows at that percent, and the comet never takes part.
TEST_F(SolarFrameTest, AnEnlargedBodySetsTheFloorOfTheOthersButNeverTheComet) {
  Frame();
  // The camera close beside the Earth: the Sun moved so that the Earth is at 20 units.
  const Vec earth = Minus(PlanetAt(kEarthRow), SunAt());
  StarCatalog.x[0] = -earth.x + 20, StarCatalog.y[0] = -earth.y, StarCatalog.z[0] = -earth.z;
  Frame();
  EXPECT_EQ(BodyShownEnlarged[kEarthRow], 1);
  EXPECT_GT(BodyShownSizePercent[kEarthRow], 100);
  EXPECT_TRUE(std::isfinite(BodyShownSizePercent[kEarthRow]));
  EXPECT_EQ(ShownSizeOn, 1);
  const float v = LargestSizePercent;
  EXPECT_GE(v, BodyShownSizePercent[kEarthRow]);
  int followers = 0;
  for (int r = 121; r <= 129; ++r) {
    if (PlanetApparentSize[r] < MinimumScreenSize) continue;
    ++followers;
    EXPECT_EQ(BodyShownEnlarged[r], 1) << r;
    EXPECT_GE(BodyShownSizePercent[r], v) << r;
  }
  EXPECT_GE(followers, 1);
  for (int m = 0; m <= 12; ++m) {
    if (MoonApparentSize[m] < MinimumScreenSize) continue;
    EXPECT_GE(MoonShownSizePercent[m], v) << m;
  }
  EXPECT_GE(MoonShownSizePercent[0], v);  // the Moon, 60 Earth radii away
  EXPECT_EQ(BodyShownEnlarged[130], 0);

  // The comet itself at the camera: enlarged by its own update only, from the near range, so
  // nothing is infinite.
  const Vec comet = Minus(PlanetAt(130), SunAt());
  StarCatalog.x[0] = -comet.x, StarCatalog.y[0] = -comet.y, StarCatalog.z[0] = -comet.z;
  CameraMode = 0;
  Frame();
  EXPECT_EQ(BodyShownEnlarged[130], 1);
  EXPECT_TRUE(std::isfinite(BodyShownSizePercent[130]));
  EXPECT_FLOAT_EQ(BodyShownSizePercent[130], CurrentShownPercent);
  EXPECT_TRUE(std::isfinite(PlanetApparentSize[130]));
  EXPECT_TRUE(std::isfinite(plat::Object(CometNucleusObject)->sx));
  EXPECT_GT(plat::Object(CometNucleusObject)->sx, 0);
}

// ---- The belt ----

TEST_F(SolarFrameTest, TheBeltTurnsBackAQuarterDegreeADayAndItsRowBecomesTheMarker) {
  Frame();
  EXPECT_FLOAT_EQ(eng::ObjectAngleY(AsteroidObjectBase + 25), 15);
  EXPECT_FLOAT_EQ(eng::ObjectAngleY(AsteroidObjectBase + 49), 18);
  EXPECT_EQ(BeltRingsArranged, 1);
  DayNumber = 40;
  Frame();
  EXPECT_FLOAT_EQ(eng::ObjectAngleY(AsteroidObjectBase + 25), 5);
  // The marker stands 2.5 AU out at the same quarter degree a day.
  const Vec belt = Minus(PlanetAt(131), SunAt());
  EXPECT_NEAR(Length(belt), 2.5 * SceneScale, 1e-3 * SceneScale);
  EXPECT_NEAR(belt.y, 0, 1e-3);

  // Choosing the belt's row gives the marker in the same frame.
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.index = BodyObjects.Number(131);
  Frame();
  EXPECT_EQ(SelectedObject.index, HelperConeObject);

  // With asteroids off no segment is touched.
  AsteroidsOn = 0;
  eng::PositionObject(AsteroidObjectBase + 30, 1, 2, 3);
  eng::RotateObject(AsteroidObjectBase + 30, 0, 45, 0);
  SelectedObject.index = BodyObjects.Number(131);
  DayNumber = 80;
  Frame();
  EXPECT_FLOAT_EQ(eng::ObjectAngleY(AsteroidObjectBase + 30), 45);
  EXPECT_FLOAT_EQ(eng::ObjectPositionX(AsteroidObjectBase + 30), 1);
  EXPECT_EQ(SelectedObject.index, BodyObjects.Number(131));
}

// The start-up's pass at the Sun's scale leaves the scene interstellar with the camera not yet
// in the Sun's system: the belt, whose rings are sized for that scale, stays hidden (switching
// asteroids on again too) until the camera reaches the system, though no entry pass runs then.
TEST_F(SolarFrameTest, TheBeltIsDrawnOnlyInTheSunsSystem) {
  auto shown = [] {
    int n = 0;
    for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i)
      n += eng::ObjectVisible(AsteroidObjectBase + i) && plat::Object(AsteroidObjectBase + i)->included;
    return n;
  };
  const int segments = AsteroidBeltObjects.last - AsteroidBeltObjects.first + 1;
  LeaveStarSystem();
  EnteredSystemStar = 0;  // as the start-up has it
  RunFirstSolarPass();
  EXPECT_EQ(SceneScale, 1);
  EXPECT_TRUE(eng::ObjectVisible(SolarPlanetObject[1]));
  EXPECT_EQ(shown(), 0);
  std::snprintf(SettingsRecords[7], 6, "%s\n", "asac");
  ApplyAsteroidBelt();
  EXPECT_EQ(shown(), 0);

  ItemCursor = 0;
  EnterStarSystem();
  Frame();
  EXPECT_EQ(shown(), segments);
}

// The orbital camera on the belt marker circles the point of the belt that turns back a
// quarter of a degree a day.
TEST_F(SolarFrameTest, OrbitingTheBeltMarkerFollowsThePointOfTheBelt) {
  Frame();
  SelectedObject = TargetState{};
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.planetOrdinal = 11;
  SelectedObject.index = ArrivedTarget = HelperConeObject;
  CameraMode = 2;
  OrbitDistance = 50;
  for (double day : {0.0, 40.0}) {
    DayNumber = day;
    Frame();
    const Vec belt = Minus(PlanetAt(131), SunAt());
    EXPECT_NEAR(Longitude(belt), NormalizeAngle(90 + day / 4), 1e-3) << day;
    EXPECT_NEAR(PlanetPosX[131], -CameraStep.x, 1e-9);
    EXPECT_NEAR(PlanetPosZ[131], -CameraStep.z, 1e-9);
  }
}

// The belt's label goes into the bounded planet queue, also from the nested frames of the
// orbit planes.
TEST_F(SolarFrameTest, TheBeltsLabelNeverOverrunsThePlanetQueue) {
  DataLabelMode = 1;
  // The camera at the origin looking along z; the belt marker (at day 0 straight out along z
  // from the Sun) ahead in the middle of the view.
  eng::PositionCameraCur(0, 0, 0);
  eng::RotateCameraCur(0, 0, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, 0, 0, -1);
  StarCatalog.z[0] = -1.25 * SceneScale;
  StarDistanceSq[0] = StarCatalog.z[0] * StarCatalog.z[0];
  Frame();
  LabelQueues = {};
  Frame();  // the label goes where the marker stood in the frame before
  EXPECT_GT(PlanetFacing[131], 0);
  EXPECT_NEAR(PlanetScreenX[131], ViewWidth / 2, 2);
  EXPECT_EQ(LabelQueues.planetNames.count, 1);
  // The 72 nested frames of the orbit planes, each appending: the queue stops at 21.
  ComputeSolarOrbitPlanes();
  EXPECT_EQ(LabelQueues.planetNames.count, 21);
  for (int k = 0; k < 21; ++k) EXPECT_EQ(LabelQueues.planetNames.entries[k], 131);
  LabelQueues = {};
  // As the target the belt gets the data label instead.
  LabelQueues = {};
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.index = HelperConeObject;
  Frame();
  LabelQueues = {};
  Frame();
  EXPECT_EQ(LabelQueues.planetNames.count, 0);
  EXPECT_EQ(LabelQueues.planetData, 1);
  EXPECT_EQ(LabelQueues.planetDataRow, 131);
}

// Outside every atmosphere the frame's tail ends the depth, unless a nebula's core holds the
// camera while the nebulae are on.
TEST_F(SolarFrameTest, OnlyANebulaCoreKeepsTheDepthThroughTheFrame) {
  struct Case {
    int owner;
    int16_t nebulae;
    float after;
  };
  const Case cases[] = {{-1, 1, 0.0f}, {5, 1, 0.5f}, {5, 0, 0.0f}, {-1, 0, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    SceneGlowOwner = c.owner;
    ShowNebulae = c.nebulae;
    CameraInsideNebula = 1;  // within four radii of one: not what the tail asks
    InsideAtmosphereFactor = 0.5f;
    Frame();
    ASSERT_EQ(InsideAtmosphere, 0);
    EXPECT_EQ(InsideAtmosphereFactor, c.after);
  }
}

}  // namespace
