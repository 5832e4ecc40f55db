// Another star's planetary system on the engine's scene model (null renderer): a synthetic star
// with two planets and a moon, set up in the test with map packs of its own, built in the first
// frame and moved along its orbits; the orbital camera circling a body, a moon and the disc
// marker; the row builder's choices by kind, ring type and row.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/lights.h"
#include "platform/os/messagebox.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kStar = 45, kInner = 60, kOuter = 61, kMoon = 40;
constexpr double F = double(11.2089099884f), G = double(109.122718811f), U = 2;

std::string SolidPng(uint32_t rgb) {
  uint8_t px[16];
  for (int i = 0; i < 4; ++i) {
    px[4 * i] = uint8_t(rgb >> 16), px[4 * i + 1] = uint8_t(rgb >> 8), px[4 * i + 2] = uint8_t(rgb), px[4 * i + 3] = 255;
  }
  std::string out;
  stbi_write_png_to_func([](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), n); },
                         &out, 2, 2, 4, px, 8);
  return out;
}

class OtherSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    CreateEngineRegisters();
    StartupPhase = 0;
    NightLightsOn = AtmosphereShaderOn = RingShaderOn = 0;
    CameraMode = 0;
    TravelActive = 0;
    ArrivedTarget = -1;
    SelectedObject = {};
    SelectedObject.kind = kTargetStar;
    DataLabelMode = 0;
    OrbitLinesMode = 0;
    CameraNearRange = 1;
    NearestObject = {};
    NearestObject.distanceSq = 1e30;
    for (int master : {int(SphereMasterObject), int(VenusShellMasterObject)}) eng::MakeObjectSphere(master, 100, 8, 8);
    for (int master : {int(CoronaLayerMaster), int(SaturnRingMasterObject), int(UranusRingMasterObject),
                       FlareElementObject(0, 0)})
      eng::MakeObjectPlain(master, 100, 100);
    SphereUnitScale = U;
    EnteredSystemStar = ItemCursor = kStar;
    SceneScale = 1000;
    BodyScale = BodyScaleAt(SceneScale);
    SystemScale[kStar] = 1000;
    DayNumber = 0;
    StarCatalog.x[kStar] = 5000, StarCatalog.y[kStar] = 0, StarCatalog.z[kStar] = 0;
    StarCatalog.radius[kStar] = 1;
    StarCatalog.oblateness[kStar] = 100;
    StarCatalog.colourR[kStar] = 250, StarCatalog.colourG[kStar] = 200, StarCatalog.colourB[kStar] = 150;
    StarCatalog.firstPlanet[kStar] = kInner;
    StarCatalog.planetCount[kStar] = 2;
    OrdinaryBodyCount[kStar] = 3;
    eng::MakeObjectSphere(StarObjects.Number(kStar), 100, 8, 8);
    // The star's system frame as the catalogue loader derives it for a star on the +x axis.
    const float toSun[3] = {-1, 0, 0}, horizontal[3] = {0, 0, -1}, axis[3] = {0, 1, 0};
    for (int k = 0; k < 3; ++k)
      SystemFrameForward[kStar][k] = toSun[k], SystemFrameRight[kStar][k] = horizontal[k],
      SystemFrameUp[kStar][k] = axis[k];
    StarDirection[kStar][0] = 1, StarDirection[kStar][1] = StarDirection[kStar][2] = 0;
    std::memset(MapPackFailed, 0, sizeof MapPackFailed);
    for (int r : {kInner, kOuter, 62, 63}) {
      PlanetWhiteDwarfBody[r] = 0;
      PlanetCatalog.ringType[r] = 0;
      BodyShownEnlarged[r] = DetailedBody[r] = 0;
    }
    Body(kInner, 5, 1.0f, 1, 365);
    Body(kOuter, 5, 0.5f, 2, 1000);
    PlanetCatalog.firstMoon[kInner] = kMoon;
    PlanetCatalog.moonCount[kInner] = 1;
    MoonColumns& m = MoonCatalog;
    m.kind[kMoon] = 15;
    m.radius[kMoon] = 0.05f;
    m.orbitRadius[kMoon] = 0.01f;
    m.period[kMoon] = 10;
    m.polarScale[kMoon] = 97;
    m.scalePercent[kMoon] = 100;
    m.planetRow[kMoon] = kInner;
    MoonOrbitPeriapsis[kMoon] = 1e12f;
    for (int r : {kInner, kOuter}) {
      Pack(937 + r, SolidPng(0x2040C0 + 0x100000 * (r - kInner)));
      Pack(2057 + r, SolidPng(0xFFFFFF));
      Pack(3177 + r, SolidPng(0x808080));
    }
  }
  void TearDown() override {
    // The scene model outlives plat::Shutdown: what a case built goes, so the next builds anew.
    for (int r : {kInner, kOuter, 62, 63}) {
      for (int n : {BodyOf(r), CloudShellObjects.Number(kStar + r), RingObjects.Number(kStar + r),
                    HaloBodyObjects.Number(kStar + r), FarBodyObject(r, 0), FarBodyObject(r, 1)}) {
        eng::DeleteObject(n);
        eng::DeleteImage(n);
      }
    }
    eng::DeleteLight(kStar + 1);
    plat::Shutdown();
  }

  static void Body(int r, int kind, float radius, float orbitAu, float period) {
    PlanetColumns& p = PlanetCatalog;
    p.kind[r] = kind;
    p.radius[r] = radius;
    p.radiusRoot[r] = std::sqrt(radius);
    p.polarScale[r] = 97;
    p.atmosphereRadius[r] = radius * 1.02f;
    p.orbitRadius[r] = orbitAu;
    p.period[r] = period;
    p.haloClass[r] = 4;
    p.mass[r] = 2;
    BodyShownSizePercent[r] = 100;
  }
  void Pack(int number, const std::string& map) const {
    char name[32];
    std::snprintf(name, sizeof name, "dat0001/dat%05d.orv", number);
    dir_.Write(name, testing_support::PackOf({"", map}));
  }
  static plat::ObjectState& Obj(int n) { return *plat::Object(n); }
  static int BodyOf(int r) { return BodyObjects.Number(kStar + r); }
  static uint32_t StageColour(int object, int stage) {
    const plat::TextureStage& t = Obj(object).limbs[0].stages[size_t(stage)];
    return t.image ? t.image->pixels[0] & 0xFFFFFF : 0;
  }
  // The row's position from its orbit alone, with the star where it is now.
  static void ExpectOnItsOrbit(int r) {
    double x = PlanetPosX[r], y = PlanetPosY[r], z = PlanetPosZ[r];
    SolvePlanetOrbit(r);
    EXPECT_DOUBLE_EQ(x, PlanetPosX[r] + StarCatalog.x[kStar]) << r;
    EXPECT_DOUBLE_EQ(y, PlanetPosY[r] + StarCatalog.y[kStar]) << r;
    EXPECT_DOUBLE_EQ(z, PlanetPosZ[r] + StarCatalog.z[kStar]) << r;
    PlanetPosX[r] = x, PlanetPosY[r] = y, PlanetPosZ[r] = z;
  }

  testing_support::TempWorkdir dir_;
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
