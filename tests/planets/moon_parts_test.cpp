// PlaceMoonParts on the scene model (null renderer): a moon of another star's system with its
// shell, ring and halo made as the moon builder makes them. The shell's shade by the moon's
// place on its orbit, the near range returning to NormalNearRange, kinds 3 and 4 without a
// shell step, the ring's second light on a borrowed orbit put back afterwards, and the halo
// moved towards the moon's light.
#include <gtest/gtest.h>

#include <cmath>

#include "planets/other_system_fixture.h"

namespace {

class MoonPartsTest : public testing_support::OtherSystemFixture {
 protected:
  void SetUp() override {
    OtherSystemFixture::SetUp();
    UpdatePlanetarySystem();  // builds the planets and places the moon
    ItemCursor = kStar;
    for (int n : {Moon(), Shell(), Ring(), Halo()}) eng::MakeObjectSphere(n, 2, 8, 8);
    MoonColumns& mc = MoonCatalog;
    mc.kind[kMoon] = 12;
    mc.eccentricity[kMoon] = 0;
    mc.mass[kMoon] = 0.01f;
    mc.ringType[kMoon] = 0;
    mc.mapNumber[kMoon] = 0;
    MoonOrbitShade[kMoon] = 40;
    MoonObjectRadius[kMoon] = 10;
    MoonShellRadius[kMoon] = 12;
  }
  void TearDown() override {
    for (int n : {Moon(), Shell(), Ring(), Halo()}) eng::DeleteObject(n);
    OtherSystemFixture::TearDown();
  }
  static int Moon() { return MoonObjects.Number(kMoon); }
  static int Shell() { return MoonShellObjects.Number(kMoon); }
  static int Ring() { return MoonRingObjects.Number(kMoon); }
  static int Halo() { return MoonHaloObjects.Number(kMoon); }
  static void Place() { PlaceMoonParts(Moon(), kInner); }
};

TEST_F(MoonPartsTest, TheShellIsShadedByTheMoonsPlaceOnItsOrbit) {
  struct Case {
    int kind;
    float e;
    double distance;
    float shade, alpha;
  } cases[] = {
      {12, 0, 150, 40, 25},       // circular: the size term; kinds 12 and 13 halve above 10
      {5, 0, 150, 40, 40},        {6, 0, 150, 75, 75},  // the dark kinds: 115 - the size term
      {14, 0, 150, 75, 75},
      {5, 0.2f, 200, (175.0f / 3 + 40) / 3, (175.0f / 3 + 40) / 3},  // exactly 0.2: averaged
      {5, 0.5f, 200, 175.0f / 3, 175.0f / 3},
  };
  MoonOrbitPeriapsis[kMoon] = 100;
  MoonOrbitApoapsis[kMoon] = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " e " << c.e);
    MoonCatalog.kind[kMoon] = c.kind;
    MoonCatalog.eccentricity[kMoon] = c.e;
    MoonDistanceOfBody[kMoon] = c.distance;
    Place();
    EXPECT_NEAR(MoonShadeValue[kMoon], c.shade, 1e-4);
    EXPECT_NEAR(Obj(Shell()).material.alpha, c.alpha, 1e-4);
    EXPECT_FLOAT_EQ(Obj(Shell()).x, float(MoonPosX[kMoon]));
  }
}

TEST_F(MoonPartsTest, TheNearRangeReturnsToTheNormalOneAboveTheSurface) {
  NormalNearRange = 3;
  MoonApparentSize[kMoon] = 400;
  struct Case {
    float height, nearBefore, nearAfter;
    bool inside;
  } cases[] = {{0.5f, 3, 2.5f, true}, {1, 2, 3, true}, {1, 4, 4, true}, {2, 1, 3, true}, {2.5f, 1, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    MoonDistanceSq[kMoon] = double(10 + c.height) * double(10 + c.height);
    CameraNearRange = c.nearBefore;
    InsideAtmosphere = 0;
    Place();
    EXPECT_FLOAT_EQ(CameraNearRange, c.nearAfter);
    EXPECT_EQ(InsideAtmosphere != 0, c.inside);
    EXPECT_EQ(Obj(Shell()).cull, c.inside ? 0 : 1);
  }
  // The depth inside is told from the moon's place beyond its planet.
  BrightnessCompensationOn = 1;
  MoonDistanceSq[kMoon] = 11.0 * 11;
  PlanetDistanceSq[kInner] = 1000.0 * 1000;
  MoonDistanceOfBody[kMoon] = 1005;
  Place();
  EXPECT_FLOAT_EQ(InsideAtmosphereFactor, 0.5f);
}

TEST_F(MoonPartsTest, KindsThreeAndFourHaveNoShellStepButTheirRingAndHalo) {
  MoonCatalog.ringType[kMoon] = 6;
  MoonCatalog.mapNumber[kMoon] = 1;
  MoonApparentSize[kMoon] = 400;
  for (int kind : {3, 4}) {
    SCOPED_TRACE(kind);
    MoonCatalog.kind[kMoon] = kind;
    eng::PositionObject(Shell(), 1, 2, 3);
    eng::PositionObject(Ring(), 1, 2, 3);
    eng::HideObject(Halo());
    Place();
    EXPECT_FLOAT_EQ(Obj(Shell()).x, 1);
    EXPECT_FLOAT_EQ(Obj(Ring()).x, float(MoonPosX[kMoon]));
    EXPECT_TRUE(Obj(Halo()).shown);
  }
}

TEST_F(MoonPartsTest, TheRingsSecondLightBorrowsTheNextRowsOrbitAndGivesItBack) {
  RingShaderOn = 1;
  MoonCatalog.ringType[kMoon] = 6;
  const float orbit = PlanetCatalog.orbitRadius[kOuter];
  ComputeOrbitGeometry(kOuter);
  const float apoapsis = OrbitApoapsis[kOuter];
  Place();
  EXPECT_EQ(PlanetCatalog.orbitRadius[kOuter], orbit);
  EXPECT_EQ(OrbitApoapsis[kOuter], apoapsis);
  // Left where its orbit puts it relative to its star, until the system places it again.
  const double x = PlanetPosX[kOuter];
  SolvePlanetOrbit(kOuter);
  EXPECT_EQ(PlanetPosX[kOuter], x);
  // The next row of another system is not touched.
  MoonCatalog.planetRow[kMoon] = kOuter;
  PlanetPosX[kOuter + 1] = 12345;
  PlanetCatalog.orbitRadius[kOuter + 1] = 3;
  PlaceMoonParts(Moon(), kOuter);
  EXPECT_EQ(PlanetPosX[kOuter + 1], 12345);
}

TEST_F(MoonPartsTest, TheRingedMoonTakesItsTurnAndAClarifiedMoonsRingFollowsTheShade) {
  MoonCatalog.ringType[kMoon] = 2;
  MoonCatalog.kind[kMoon] = 1;
  struct Case {
    int shader;
    float shade, alpha;
  } cases[] = {{0, 90, 80}, {0, 10, 20}, {1, 40, 65}, {1, 75, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shader << " " << c.shade);
    RingShaderOn = uint8_t(c.shader);
    MoonOrbitShade[kMoon] = c.shade;
    Place();
    EXPECT_FLOAT_EQ(Obj(Ring()).material.alpha, c.alpha);
    EXPECT_FLOAT_EQ(MoonShadeValue[kMoon], c.alpha);
  }
  // The builder's ringed moon, row 69, is turned by 154 degrees from then on.
  const int m = 69;
  MoonCatalog.ringType[m] = 6;
  MoonCatalog.planetRow[m] = kInner;
  MoonCatalog.startAngle[m] = 200;
  eng::MakeObjectSphere(MoonRingObjects.Number(m), 2, 8, 8);
  PlaceMoonParts(MoonObjects.Number(m), kInner);
  EXPECT_EQ(MoonCatalog.startAngle[m], 1540);
  eng::DeleteObject(MoonRingObjects.Number(m));
}

TEST_F(MoonPartsTest, TheHaloMovesTowardsTheMoonsLight) {
  MoonCatalog.mapNumber[kMoon] = 1;
  MoonCatalog.kind[kMoon] = 5;
  struct Case {
    int mode;
    float size;
    bool shown;
  } cases[] = {{0, 20, false}, {0, 21, true}, {2, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.size);
    OrbitSizeMode = int16_t(c.mode);
    MoonApparentSize[kMoon] = c.size;
    eng::ShowObject(Halo());
    if (c.shown) eng::HideObject(Halo());
    Place();
    EXPECT_EQ(Obj(Halo()).shown, c.shown);
  }
  // 0.1 of the moon's scaled radius towards the star; towards its planet in a system of
  // stellar bodies.
  const double d = MoonCatalog.radius[kMoon] * 0.1 * BodyScale * 100 * 20;
  for (int stellar : {0, 1}) {
    SCOPED_TRACE(stellar);
    HasStellarBodies[kStar] = uint8_t(stellar);
    Place();
    const double lx = stellar ? PlanetPosX[kInner] : StarCatalog.x[kStar];
    const double ly = stellar ? PlanetPosY[kInner] : StarCatalog.y[kStar];
    const double lz = stellar ? PlanetPosZ[kInner] : StarCatalog.z[kStar];
    const double dx = MoonPosX[kMoon] - lx, dy = MoonPosY[kMoon] - ly, dz = MoonPosZ[kMoon] - lz;
    const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_NEAR(Obj(Halo()).x, MoonPosX[kMoon] - dx / l * d, 1e-3 * d + 1e-3);
  }
  MoonCatalog.kind[kMoon] = 3;
  Place();
  EXPECT_FLOAT_EQ(Obj(Halo()).x, float(MoonPosX[kMoon]));
}

}  // namespace
