// The System gallery of other stars on the engine's scene model (null renderer): a single star's
// planets in a row along +x and the held planet at minus the camera offset; a multiple-star
// system's rows sized in solar radii with a centre of mass spaced by its first moon, its moons
// stacked by their kinds' factors, nothing enlarged, labels only while names are shown; the
// close models' body particles hidden by G and shown again by the gallery's own G.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "effects/state.h"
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
#include "planets/other_system_fixture.h"

namespace {

constexpr double kG = 2.5, kJ = double(11.2089099884f), kS = double(109.122718811f);
constexpr int kKeyG = 71, kScanG = 0x22;

double Scene(double radius, double factor) { return radius * factor * 100 * BodyScale; }

class SystemGalleryTest : public testing_support::OtherSystemFixture {
 protected:
  void SetUp() override {
    OtherSystemFixture::SetUp();
    SystemGalleryOn = 1;
    HasStellarBodies[kStar] = 0;
    StarHasCloseModels[kStar] = 0;
    GalleryKeyLatch = {};
    SpaceshipModeActive = 0;
    for (int r : {kInner, kOuter}) eng::MakeObjectSphere(BodyOf(r), 10, 6, 6);
  }
  void TearDown() override {
    SystemGalleryOn = 0;
    HasStellarBodies[kStar] = 0;
    StarHasCloseModels[kStar] = 0;
    Key.KeyStates[kKeyG] = 0;
    plat::test::MutableInput().diKeys[kScanG] = false;
    for (int m = 40; m < 46; ++m) eng::DeleteObject(MoonObjects.Number(m));
    OtherSystemFixture::TearDown();
  }
  static void Frame() {
    NearestObject = {};
    NearestObject.distanceSq = 1e300;
    UpdatePlanetarySystem();
  }

  // A multiple-star system: row 60 a centre of mass with moons 40 to 43, row 61 a companion
  // star, row 62 a planet-type row without moons, row 63 a companion.
  void MakeMultiple() {
    HasStellarBodies[kStar] = 1;
    StarCatalog.planetCount[kStar] = 4;
    Body(kInner, kCentreOfMassKind, 0.2f, 1, 365);
    Body(kOuter, kStellarBodyKind, 0.8f, 2, 1000);
    Body(62, 5, 0.1f, 3, 2000);
    Body(63, kStellarBodyKind, 0.5f, 4, 3000);
    PlanetCatalog.moonCount[kOuter] = PlanetCatalog.moonCount[62] = PlanetCatalog.moonCount[63] = 0;
    PlanetCatalog.firstMoon[kInner] = 40;
    PlanetCatalog.moonCount[kInner] = 4;
    const int kinds[4] = {kStellarBodyKind, 2, 3, 2};
    const float radii[4] = {0.6f, 0.3f, 0.02f, 0.25f};
    for (int k = 0; k < 4; ++k) {
      const int m = 40 + k;
      MoonCatalog.kind[m] = kinds[k];
      MoonCatalog.radius[m] = radii[k];
      MoonCatalog.planetRow[m] = kInner;
      MoonCatalog.closeKind[m] = 0;
      MoonCatalog.inclination[m] = 0;
      MoonCatalog.mass[m] = 1;
      MoonShownEnlarged[m] = 0;
      eng::MakeObjectSphere(MoonObjects.Number(m), 10, 6, 6);
    }
    for (int r : {62, 63}) eng::MakeObjectSphere(BodyOf(r), 10, 6, 6);
  }
};

// One planet 2.5 x (r star + r planet) beyond the star on +x, the second 2.5 x (r1 + r2) beyond
// it, in solar and Jupiter radii; a radius that is not a positive number spaces as 0.
TEST_F(SystemGalleryTest, APlanetFollowsItsStarAndTheNextPlanetFollowsIt) {
  struct Case {
    float inner;
    double innerScene;
  };
  for (Case c : {Case{1.0f, Scene(1.0, kJ)}, Case{-1.0f, 0}, Case{float(NAN), 0}}) {
    PlanetCatalog.radius[kInner] = c.inner;
    Frame();
    const double star = StarCatalog.x[kStar], rs = Scene(1, kS), r2 = Scene(0.5, kJ);
    const double x1 = star + kG * (rs + c.innerScene);
    EXPECT_NEAR(PlanetPosX[kInner], x1, 1e-9) << c.inner;
    EXPECT_NEAR(PlanetPosX[kOuter], x1 + kG * (c.innerScene + r2), 1e-9);
    EXPECT_EQ(PlanetPosY[kOuter], 0);
    EXPECT_NEAR(eng::ObjectPositionX(BodyOf(kOuter)), float(x1 + kG * (c.innerScene + r2)), 1e-3);
    EXPECT_TRUE(std::isfinite(eng::ObjectPositionX(BodyOf(kInner))));
  }
}

// Holding the outer planet: it stays at minus the camera offset and the star moves instead.
TEST_F(SystemGalleryTest, TheHeldPlanetStaysAtMinusTheCameraOffset) {
  SelectedObject = {BodyOf(kOuter), kTargetPlanet, kStar, 2, 0};
  ArrivedTarget = SelectedObject.index;
  CameraMode = 2;
  OrbitDistance = 3;
  OrbitElevation = 30;
  OrbitAzimuth = 200;
  Frame();
  EXPECT_NEAR(PlanetPosX[kOuter], -CameraStep.x, 1e-9);
  EXPECT_NEAR(PlanetPosY[kOuter], -CameraStep.y, 1e-9);
  EXPECT_NEAR(PlanetPosZ[kOuter], -CameraStep.z, 1e-9);
  EXPECT_NEAR(std::sqrt(CameraStep.x * CameraStep.x + CameraStep.y * CameraStep.y + CameraStep.z * CameraStep.z), 3, 1e-6);
  const double chain = kG * (Scene(1, kS) + Scene(1, kJ)) + kG * (Scene(1, kJ) + Scene(0.5, kJ));
  EXPECT_NEAR(StarCatalog.x[kStar], -CameraStep.x - chain, 1e-9);
  EXPECT_NEAR(PlanetPosX[kInner] - StarCatalog.x[kStar], kG * (Scene(1, kS) + Scene(1, kJ)), 1e-9);
}

// A centre of mass followed by a stellar row is spaced by its first moon; a planet-type row
// without moons by its own radius; moons stack by their kinds' factors.
TEST_F(SystemGalleryTest, AMultipleSystemIsSpacedByFirstMoonsAndStackedByKinds) {
  MakeMultiple();
  Frame();
  const double star = StarCatalog.x[kStar];
  auto row = [](int r) { return Scene(PlanetCatalog.radius[r], kS); };
  const double x60 = star + kG * (Scene(1, kS) + row(60));
  const double x61 = x60 + kG * (Scene(double(0.6f), kS) + row(61));  // the first moon's radius, not row 60's
  const double x62 = x61 + kG * (row(61) + row(62));
  const double x63 = x62 + kG * (row(62) + row(63));  // no moons: its own radius
  EXPECT_NEAR(PlanetPosX[60], x60, 1e-9);
  EXPECT_NEAR(PlanetPosX[61], x61, 1e-9);
  EXPECT_NEAR(PlanetPosX[62], x62, 1e-9);
  EXPECT_NEAR(PlanetPosX[63], x63, 1e-9);
  // Moon 40 (kind 50) solar; 41 (kind 2) after a stellar moon: solar for both; 42 (kind 3)
  // solar for both; 43 (kind 2) after kind 3: solar for both.
  double y = kG * (row(60) + Scene(double(0.6f), kS));
  EXPECT_NEAR(MoonPosY[40], y, 1e-9);
  y += kG * Scene(double(0.6f) + double(0.3f), kS);
  EXPECT_NEAR(MoonPosY[41], y, 1e-9);
  y += kG * Scene(double(0.3f) + double(0.02f), kS);
  EXPECT_NEAR(MoonPosY[42], y, 1e-9);
  y += kG * Scene(double(0.02f) + double(0.25f), kS);
  EXPECT_NEAR(MoonPosY[43], y, 1e-9);
  EXPECT_EQ(MoonPosX[43], PlanetPosX[60]);
  // Two kind-2 moons side by side take the Jupiter factor, and a kind-2 first moon its own.
  MoonCatalog.kind[42] = 2;
  Frame();
  const double first = kG * (row(60) + Scene(double(0.6f), kS));
  const double second = first + kG * Scene(double(0.6f) + double(0.3f), kS);
  EXPECT_NEAR(MoonPosY[42], second + kG * Scene(double(0.3f) + double(0.02f), kJ), 1e-9);
  MoonCatalog.kind[40] = 2;
  Frame();
  EXPECT_NEAR(MoonPosY[40], kG * (row(60) + Scene(double(0.6f), kJ)), 1e-9);
}

// Nothing of a multiple system is shown enlarged, however near the camera.
TEST_F(SystemGalleryTest, AMultipleSystemsBodiesAreNeverEnlarged) {
  MakeMultiple();
  SelectedObject = {BodyOf(62), kTargetPlanet, kStar, 3, 0};
  ArrivedTarget = SelectedObject.index;
  CameraMode = 2;
  OrbitDistance = 1e-6;
  const float scale = plat::Object(BodyOf(62))->sx;
  for (int k = 0; k < 3; ++k) Frame();
  EXPECT_EQ(BodyShownEnlarged[62], 0);
  EXPECT_EQ(plat::Object(BodyOf(62))->sx, scale);
  for (int m = 40; m < 44; ++m) EXPECT_EQ(MoonShownEnlarged[m], 0);
}

// With names off nothing is queued; with names on only centres of mass and stellar rows are,
// never a planet-type row.
TEST_F(SystemGalleryTest, LabelsOnlyWithNamesAndNeverForPlanetTypeRows) {
  MakeMultiple();
  eng::PositionCamera(0, 0, 0, 0);
  for (int mode : {0, 1}) {
    LabelQueues = {};
    DataLabelMode = mode;
    // Seen from the side, far enough for the rows' orbits to show.
    SelectedObject = {kStar, kTargetStar, kStar, 0, 0};
    CameraMode = 0;
    StarCatalog.x[kStar] = -2, StarCatalog.y[kStar] = 0, StarCatalog.z[kStar] = 30;
    StarDistanceSq[kStar] = 904;
    eng::PointCamera(0, 0, 0, 30);
    Frame();
    for (int i = 0; i < LabelQueues.planetNames.count; ++i) {
      const int r = LabelQueues.planetNames.entries[i];
      EXPECT_TRUE(PlanetCatalog.kind[r] == 0 || PlanetCatalog.kind[r] > 49) << r;
    }
    if (mode == 0) {
      EXPECT_EQ(LabelQueues.planetNames.count, 0);
      EXPECT_EQ(LabelQueues.moonNames.count, 0);
      EXPECT_EQ(LabelQueues.starData.count, 0);
    } else {
      EXPECT_EQ(LabelQueues.starData.count, 1);
    }
  }
  DataLabelMode = 0;
}

// G hides the body particles of rows whose moons have close models; the gallery's G shows them
// again and gives the count of star planets back untouched.
TEST_F(SystemGalleryTest, GHidesTheCloseModelsParticlesAndTheGallerysGShowsThem) {
  MakeMultiple();
  SystemGalleryOn = 0;
  StarHasCloseModels[kStar] = 1;
  MoonCatalog.closeKind[41] = 1;
  BodyParticleFirstSlot = 0;
  BodyParticleAmount = 3;
  const int base = 7 * (kStar + kInner);
  const int particles[] = {base + 1, base + 2, base + 8, base + 9, base + 101, base + 102, base + 108, base + 109};
  for (int i : particles) eng::MakeObjectSphere(BodyParticleObjects.Number(i), 1, 4, 4);
  Key.KeyStates[kKeyG] = 0x80;
  plat::test::MutableInput().diKeys[kScanG] = true;
  Frame();
  EXPECT_EQ(SystemGalleryOn, 1);
  EXPECT_EQ(SelectedObject.index, BodyOf(kInner));
  for (int i : particles) EXPECT_FALSE(eng::ObjectVisible(BodyParticleObjects.Number(i))) << i;
  Frame();  // still held: nothing more
  EXPECT_EQ(SystemGalleryOn, 1);
  Key.KeyStates[kKeyG] = 0;
  plat::test::MutableInput().diKeys[kScanG] = false;
  Frame();
  Key.KeyStates[kKeyG] = 0x80;
  plat::test::MutableInput().diKeys[kScanG] = true;
  Frame();
  EXPECT_EQ(SystemGalleryOn, 0);
  for (int i : particles) EXPECT_TRUE(eng::ObjectVisible(BodyParticleObjects.Number(i))) << i;
  EXPECT_EQ(StarCatalog.planetCount[kStar], 4);
  for (int i : particles) eng::DeleteObject(BodyParticleObjects.Number(i));
}

// A stellar moon with a close model turns by its own period, except on the catalogue's last
// moon row, which takes the plain rule (its orbit plane and a turn by its radius).
TEST_F(SystemGalleryTest, AStellarMoonOnTheLastMoonRowTakesThePlainRule) {
  MakeMultiple();
  constexpr int kScratch = 77;
  DayNumber = 10;
  for (int m : {41, kMoonRows - 1}) {
    SCOPED_TRACE(m);
    MoonColumns& mc = MoonCatalog;
    PlanetCatalog.firstMoon[62] = m;
    PlanetCatalog.moonCount[62] = 1;
    mc.kind[m] = kStellarBodyKind, mc.radius[m] = 0.5f, mc.closeKind[m] = 1, mc.inclination[m] = 0;
    mc.period[m] = 3, mc.spinSense[m] = 1, mc.spinPhase[m] = 20, mc.planetRow[m] = 62;
    eng::MakeObjectSphere(MoonObjects.Number(m), 10, 6, 6);
    Frame();
    const bool last = m == kMoonRows - 1;
    const double spin = last ? NormalizeAngle(10 * 360 / 0.5 + 0.5) : NormalizeAngle(360.0 / 3 * 10 + 20);
    eng::MakeObjectSphere(kScratch, 10, 6, 6);
    eng::RotateObject(kScratch, SystemOrientation[0], SystemOrientation[1], SystemOrientation[2]);
    eng::TurnObjectLeft(kScratch, float(spin));
    EXPECT_NEAR(eng::ObjectAngleX(MoonObjects.Number(m)), eng::ObjectAngleX(kScratch), 1e-3);
    EXPECT_NEAR(eng::ObjectAngleY(MoonObjects.Number(m)), eng::ObjectAngleY(kScratch), 1e-3);
    EXPECT_NEAR(eng::ObjectAngleZ(MoonObjects.Number(m)), eng::ObjectAngleZ(kScratch), 1e-3);
    eng::DeleteObject(kScratch);
    eng::DeleteObject(MoonObjects.Number(m));
  }
  PlanetCatalog.moonCount[62] = 0;
}

// A star whose first body is a disc gets no gallery from G.
TEST_F(SystemGalleryTest, GLeavesADiscsSystemAlone) {
  SystemGalleryOn = 0;
  PlanetCatalog.kind[kInner] = kBeltKind;
  Key.KeyStates[kKeyG] = 0x80;
  plat::test::MutableInput().diKeys[kScanG] = true;
  Frame();
  EXPECT_EQ(SystemGalleryOn, 0);
}

}  // namespace
