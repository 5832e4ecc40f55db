// Another star's planetary system on the engine's scene model (null renderer): a synthetic star
// with two planets and a moon, set up in the test with map packs of its own, built in the first
// frame and moved along its orbits; the orbital camera circling a body, a moon and the disc
// marker; the row builder's choices by kind, ring type and row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "overlay/state.h"
#include "planets/other_system_fixture.h"
#include "platform/os/messagebox.h"

namespace {

using testing_support::SolidPng;

class OtherSystemTest : public testing_support::OtherSystemFixture {
 protected:
  // The row's position from its orbit alone, with the star where it is now.
  static void ExpectOnItsOrbit(int r) {
    double x = PlanetPosX[r], y = PlanetPosY[r], z = PlanetPosZ[r];
    SolvePlanetOrbit(r);
    EXPECT_DOUBLE_EQ(x, PlanetPosX[r] + StarCatalog.x[kStar]) << r;
    EXPECT_DOUBLE_EQ(y, PlanetPosY[r] + StarCatalog.y[kStar]) << r;
    EXPECT_DOUBLE_EQ(z, PlanetPosZ[r] + StarCatalog.z[kStar]) << r;
    PlanetPosX[r] = x, PlanetPosY[r] = y, PlanetPosZ[r] = z;
  }
};

TEST_F(OtherSystemTest, TheFirstFrameBuildsEveryRowAndPutsItOnItsOrbit) {
  UpdatePlanetarySystem();
  const double K = BodyScale;
  for (int r : {kInner, kOuter}) {
    SCOPED_TRACE(r);
    const double x = PlanetCatalog.radius[r];
    ASSERT_TRUE(eng::ObjectExists(BodyOf(r)));
    EXPECT_FLOAT_EQ(Obj(BodyOf(r)).sy, float(U * 97 * F * x * K));
    EXPECT_TRUE(eng::ObjectExists(CloudShellObjects.Number(kStar + r)));
    EXPECT_FLOAT_EQ(Obj(HaloBodyObjects.Number(kStar + r)).sx, float(81 * x * 14 * U * F * K));
    ASSERT_TRUE(eng::ObjectExists(FarBodyObject(r, 0)));
    EXPECT_FLOAT_EQ(Obj(FarBodyObject(r, 0)).sx, 0.5f);
    EXPECT_FALSE(Obj(FarBodyObject(r, 0)).shown);
    ExpectOnItsOrbit(r);
    EXPECT_FLOAT_EQ(Obj(BodyOf(r)).x, float(PlanetPosX[r]));
    EXPECT_EQ(StageColour(BodyOf(r), 0), 0x2040C0u + 0x100000u * uint32_t(r - kInner));
    EXPECT_GT(BodyObjectRadius[r], 0);
  }
  EXPECT_TRUE(eng::ObjectExists(FarBodyObject(kInner, 1)));  // the moon's billboard
  EXPECT_FALSE(eng::ObjectExists(FarBodyObject(kOuter, 1)));
  // The moon: its planet's position plus its own orbit.
  double mx = MoonPosX[kMoon];
  SolveMoonOrbit(kMoon);
  EXPECT_DOUBLE_EQ(mx, MoonPosX[kMoon] + PlanetPosX[kInner]);
  // The system's light at the star, in its colour.
  const plat::LightState* light = plat::Light(kStar + 1);
  ASSERT_NE(light, nullptr);
  EXPECT_FLOAT_EQ(light->position.x, 5000);
  EXPECT_EQ(light->red, 250);
  EXPECT_FLOAT_EQ(light->range, 1000 * 500);
  // A second frame builds nothing again: an object changed in between stays as it is.
  eng::ScaleObject(CloudShellObjects.Number(kStar + kInner), 1, 1, 1);
  UpdatePlanetarySystem();
  EXPECT_FLOAT_EQ(Obj(CloudShellObjects.Number(kStar + kInner)).sx, 1);
}

TEST_F(OtherSystemTest, OrbitingAMoonKeepsItAtMinusTheCameraOffset) {
  UpdatePlanetarySystem();
  CameraMode = 2;
  SelectedObject = {MoonObjects.Number(kMoon), kTargetMoon, kStar, 1, 1};
  ArrivedTarget = SelectedObject.index;
  OrbitDistance = 0.05;
  OrbitElevation = PreviousOrbitElevation = 30;
  OrbitAzimuth = PreviousOrbitAzimuth = 40;
  for (double day : {0.0, 3.5}) {
    DayNumber = day;
    UpdatePlanetarySystem();
    const double e = 30 * std::numbers::pi / 180, a = 40 * std::numbers::pi / 180;
    EXPECT_NEAR(CameraStep.x, std::cos(e) * std::sin(a) * 0.05, 1e-15);
    EXPECT_NEAR(CameraStep.y, std::sin(e) * 0.05, 1e-15);
    EXPECT_DOUBLE_EQ(MoonPosX[kMoon], -CameraStep.x);
    EXPECT_DOUBLE_EQ(MoonPosY[kMoon], -CameraStep.y);
    EXPECT_DOUBLE_EQ(MoonPosZ[kMoon], -CameraStep.z);
    ExpectOnItsOrbit(kOuter);  // the other planet moves with the star
  }
}

TEST_F(OtherSystemTest, WithTheDiscMarkerOrbitedThePlanetsKeepTheirComputedPlaces) {
  PlanetCatalog.kind[kOuter] = kBeltKind;
  eng::MakeObjectCone(HelperConeObject, 10);
  UpdatePlanetarySystem();
  CameraMode = 2;
  SelectedObject = {HelperConeObject, kTargetPlanet, kStar, 2, 0};
  ArrivedTarget = HelperConeObject;
  OrbitDistance = 3;
  const double before = StarCatalog.x[kStar];
  UpdatePlanetarySystem();
  EXPECT_NE(StarCatalog.x[kStar], before);  // the star moved round the marker
  EXPECT_NEAR(SystemShift.x, before - StarCatalog.x[kStar], 1e-9);
  ExpectOnItsOrbit(kInner);
}

TEST_F(OtherSystemTest, BodiesTakeTheirDetailedMeshAboveFiveHundredPixelsOnly) {
  struct Case {
    float size;
    bool detailed, ownModel, noShaders, relief;
    MeshSwap swap;
  } cases[] = {
      {501, false, false, false, false, MeshSwap::Detailed}, {500, false, false, false, false, MeshSwap::Keep},
      {501, true, false, false, false, MeshSwap::Keep},      {501, false, true, false, false, MeshSwap::Keep},
      {500, true, false, false, false, MeshSwap::Normal},    {499, true, false, true, false, MeshSwap::Keep},
      {499, true, false, true, true, MeshSwap::Normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseBodyMesh(c.size, c.detailed, c.ownModel, c.noShaders, c.relief), c.swap) << c.size;
}

TEST_F(OtherSystemTest, AWhiteDwarfIsEnlargedByTheStellarFactorWithinTwoHundredRadii) {
  PlanetWhiteDwarfBody[kOuter] = 1;
  PlanetCatalog.kind[kOuter] = 4;
  const double r = 0.5, unit = r * BodyScale * G;
  UpdatePlanetarySystem();
  // The body at d along x from the camera at the origin: the star moved off its orbit offset.
  SolvePlanetOrbit(kOuter);
  const double px = PlanetPosX[kOuter], py = PlanetPosY[kOuter], pz = PlanetPosZ[kOuter];
  ASSERT_GT(std::sqrt(px * px + py * py + pz * pz), 1000);
  auto placeAt = [&](double d) {
    StarCatalog.x[kStar] = d - px, StarCatalog.y[kStar] = -py, StarCatalog.z[kStar] = -pz;
    UpdatePlanetarySystem();
    ASSERT_NEAR(PlanetPosX[kOuter], d, 1e-6);
  };
  placeAt(225 * unit);  // inside 250 but not 200 radius units
  EXPECT_EQ(BodyShownEnlarged[kOuter], 0);
  EXPECT_EQ(BodyShownSizePercent[kOuter], 100);
  placeAt(150 * unit);
  EXPECT_EQ(BodyShownEnlarged[kOuter], 1);
  EXPECT_FLOAT_EQ(BodyShownSizePercent[kOuter], float(1e8 * unit / (150 * unit)));
  placeAt(190 * unit * 10);  // far again: back to true size
  EXPECT_EQ(BodyShownEnlarged[kOuter], 0);
}

TEST_F(OtherSystemTest, WithNightLightsOffEveryKindTakesItsPlainMap) {
  for (int kind : {3, 7, 6}) {
    SCOPED_TRACE(kind);
    PlanetCatalog.kind[kInner] = kind;
    eng::DeleteObject(BodyOf(kInner));
    UpdatePlanetarySystem();
    EXPECT_EQ(StageColour(BodyOf(kInner), 0), 0x2040C0u);
    EXPECT_EQ(StageColour(BodyOf(kInner), 1), 0u);
  }
}

TEST_F(OtherSystemTest, RingTypesChooseTheirMasterImageAndWidth) {
  const int image5 = RingImages.Number(0), image4 = RingImages.Number(4);
  ASSERT_EQ(image5, 150018);
  ASSERT_EQ(image4, 150022);
  plat::CreateImage(image5, 1, 1)->pixels[0] = 0xFF112233;
  plat::CreateImage(image4, 1, 1)->pixels[0] = 0xFF445566;
  PlanetCatalog.ringType[kInner] = 5;
  PlanetCatalog.ringType[kOuter] = 4;
  UpdatePlanetarySystem();
  const double K = BodyScale;
  const int ring5 = RingObjects.Number(kStar + kInner), ring4 = RingObjects.Number(kStar + kOuter);
  EXPECT_EQ(Obj(ring5).model, Obj(UranusRingMasterObject).model);
  EXPECT_EQ(StageColour(ring5, 0), 0x112233u);
  EXPECT_FLOAT_EQ(Obj(ring5).sx, float(U * 110 * F * 1.0 * K));
  EXPECT_EQ(Obj(ring4).model, Obj(SaturnRingMasterObject).model);
  EXPECT_EQ(StageColour(ring4, 0), 0x445566u);
  EXPECT_FLOAT_EQ(Obj(ring4).sx, float(U * 100 * F * 0.5 * K));
  EXPECT_FLOAT_EQ(Obj(ring4).sy, float(U * 95 * F * 0.5 * K));
}

TEST_F(OtherSystemTest, MapPacksAreNumberedByRowInFiveDigits) {
  StarCatalog.firstPlanet[kStar] = 62;
  Body(62, 15, 1, 1, 100);
  Body(63, 15, 1, 2, 200);
  Pack(999, SolidPng(0x111111));
  Pack(1000, SolidPng(0x222222));
  UpdatePlanetarySystem();
  EXPECT_EQ(StageColour(BodyOf(62), 0), 0x111111u);
  EXPECT_EQ(StageColour(BodyOf(63), 0), 0x222222u);
}

TEST_F(OtherSystemTest, EachLavaWorldKeepsItsOwnLavaMap) {
  NightLightsOn = 1;
  PlanetCatalog.kind[kInner] = PlanetCatalog.kind[kOuter] = 7;
  Pack(4297 + kInner, SolidPng(0xAA0000));
  Pack(4297 + kOuter, SolidPng(0x00AA00));
  UpdatePlanetarySystem();
  EXPECT_EQ(StageColour(BodyOf(kInner), 1), 0xAA0000u);
  EXPECT_EQ(StageColour(BodyOf(kOuter), 1), 0x00AA00u);
  EXPECT_EQ(StageColour(BodyOf(kInner), 0), 0x2040C0u);
  EXPECT_EQ(Obj(BodyOf(kInner)).limbs[0].stages[1].imageNumber, LavaImages.Number(0));
}

TEST_F(OtherSystemTest, AMissingMapIsReportedOnceAndLeavesTheBodyUntextured) {
  WarningMessagesOn = 1;
  plat::test::ClearMessageBoxes();
  std::remove((dir_.path() + "/dat0001/dat00997.orv").c_str());
  UpdatePlanetarySystem();
  eng::DeleteObject(BodyOf(kInner));
  UpdatePlanetarySystem();  // built again: the pack is not reported again
  EXPECT_EQ(StageColour(BodyOf(kInner), 0), 0u);
  int reports = 0;
  for (const plat::test::RecordedBox& box : plat::test::MessageBoxes())
    reports += box.text.find("dat00997") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(StageColour(BodyOf(kOuter), 0), 0x3040C0u);
  WarningMessagesOn = 0;
}

// The key section runs while a menu command is pending and leaves the latches of keys it does
// not read (G, the function keys past the planets); a frame with neither key nor command
// releases all thirteen.
TEST_F(OtherSystemTest, AFrameWithoutKeysOrCommandsReleasesEveryKeyLatch) {
  std::memset(SystemKeyLatch, 1, sizeof SystemKeyLatch);
  CommandPending = 1;
  UpdatePlanetarySystem();
  EXPECT_EQ(SystemKeyLatch[0], 0);  // S is up
  EXPECT_EQ(SystemKeyLatch[1], 1);
  EXPECT_EQ(SystemKeyLatch[2], 0);  // F2 and F3 stand for the two planets
  EXPECT_EQ(SystemKeyLatch[4], 1);
  CommandPending = 0;
  UpdatePlanetarySystem();
  for (int k = 0; k < 13; ++k) EXPECT_EQ(SystemKeyLatch[k], 0) << k;
}

TEST_F(OtherSystemTest, TheSunOnlyHandsOver) {
  EnteredSystemStar = ItemCursor = 0;
  StarCatalog.firstPlanet[0] = kInner;
  StarCatalog.planetCount[0] = 2;
  UpdatePlanetarySystem();
  EXPECT_FALSE(eng::ObjectExists(BodyObjects.Number(kInner)));  // no other star's objects
  EXPECT_FALSE(eng::LightExists(kStar + 1));
  EXPECT_EQ(HaloNumberFactor, 10);
}

}  // namespace
