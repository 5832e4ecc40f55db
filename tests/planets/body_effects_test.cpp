// The body effects of another star's planets on the scene model (null renderer), after the
// system's first frame has built it: the shade by the body's place on its orbit and the shell's
// transparency from it, the near plane as the camera comes down to a surface, the halo's
// threshold, the ring following the shade, the eclipse shadows through the casters' record and
// the centre-of-mass marker fading out with the orbit lines.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/state.h"
#include "planets/body_effects.h"
#include "planets/other_system_fixture.h"

namespace {

class BodyEffectsTest : public testing_support::OtherSystemFixture {
 protected:
  void SetUp() override {
    OtherSystemFixture::SetUp();
    ShadowsOn = 0;
    DetailedShadowsOn = 0;
    BrightnessCompensationOn = 0;
    OrbitSizeMode = 0;
    UpdatePlanetarySystem();  // builds both rows
    ItemCursor = kStar;
  }
  void TearDown() override {
    ShadowsOn = 0;
    OtherSystemFixture::TearDown();
  }
  static int Shell(int r) { return CloudShellObjects.Number(kStar + r); }
  static int Halo(int r) { return HaloBodyObjects.Number(kStar + r); }
  static int Ring(int r) { return RingObjects.Number(kStar + r); }
  // The camera at height h above the inner planet's surface (radius 10, shell 12), 400 px across.
  static void CameraAbove(float h) {
    BodyObjectRadius[kInner] = 10;
    AtmosphereShellRadius[kInner] = 12;
    PlanetDistanceSq[kInner] = double(10 + h) * double(10 + h);
    PlanetApparentSize[kInner] = 400;
  }
};

TEST_F(BodyEffectsTest, TheShadeFollowsThePlaceOnTheOrbit) {
  struct Case {
    int kind;
    float e;
    double distance, periapsis, apoapsis;
    float base, shade;
  } cases[] = {
      {5, 0, 150, 100, 100, 40, 40},           // circular: the size term, q - p never divided by
      {6, 0, 150, 0, 0, 40, 75},               // the dark kinds count down, 15 more when circular
      {7, 0, 150, 0, 0, 40, 75},   {8, 0, 150, 0, 0, 40, 75}, {14, 0, 150, 0, 0, 40, 75},
      {5, 0.5f, 100, 100, 300, 40, 100.0f / 6},  // at periapsis: a 0, b 100 p / q, their mean
      // a 50, b 66.7: above 0.2 their mean; at exactly 0.2 that averaged with the size term.
      {5, 0.21f, 200, 100, 300, 40, 175.0f / 3},
      {5, 0.2f, 200, 100, 300, 40, (175.0f / 3 + 40) / 3},
      {6, 0.1f, 300, 100, 300, 40, 100 - (100 + 40) / 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " e " << c.e << " at " << c.distance);
    EXPECT_NEAR(body_effects::Shade(c.kind, c.e, c.distance, c.periapsis, c.apoapsis, c.base), c.shade, 1e-4);
  }
  // The frame writes it and the shell's alpha from it.
  PlanetCatalog.eccentricity[kInner] = 0;
  BodyBaseShade[kInner] = 80;
  PlanetCatalog.kind[kInner] = 12;
  PlaceBodyEffects(kInner);
  EXPECT_EQ(BodyShadeValue[kInner], 80);
  EXPECT_FLOAT_EQ(Obj(Shell(kInner)).material.alpha, 45);
}

TEST_F(BodyEffectsTest, TheShellsAlphaComesFromTheShade) {
  struct Case {
    int kind;
    float shade, alpha;
  } cases[] = {{12, 80, 45}, {13, 80, 45}, {12, 5, 5},   {6, 80, 80}, {7, 80, 80}, {8, 80, 80},
               {14, 80, 80}, {5, 80, 75},  {1, 80, 75}, {6, 95, 90}, {5, 60, 60}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(body_effects::ShellAlpha(c.kind, c.shade), c.alpha) << c.kind << " " << c.shade;
}

TEST_F(BodyEffectsTest, TheNearPlaneFollowsTheCameraDownToTheSurface) {
  struct Case {
    const char* name;
    float height, nearBefore;
    bool insideEarlier;
    float nearAfter;
    bool inside;
    float normal = 5;
  } cases[] = {
      {"half a unit above", 0.5f, 5, false, 2.5f, true},
      {"below the surface", -0.25f, 5, false, 1.5f, true},
      {"exactly 1 only restores", 1, 2, false, 5, true},
      {"restores only up to 5", 1, 7, false, 7, true},
      {"exactly at the shell counts inside", 2, 5, false, 5, true},
      {"above the shell", 2.5f, 2, false, 5, false},
      {"a shell entered earlier keeps the range", 3, 2, true, 2, true},
      // The bloom's lower normal range stays: the frame's two cameras then see alike.
      {"the normal range is lowered", 2.5f, 3.5f, false, 3.5f, false, 3.5f},
      {"restores only up to the normal range", 2.5f, 2, false, 3.5f, false, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NormalNearRange = c.normal;
    CameraAbove(c.height);
    CameraNearRange = c.nearBefore;
    InsideAtmosphere = c.insideEarlier;
    eng::SetObjectCull(Shell(kInner), 1);
    PlaceBodyEffects(kInner);
    EXPECT_FLOAT_EQ(CameraNearRange, c.nearAfter);
    EXPECT_EQ(InsideAtmosphere != 0, c.inside);
    EXPECT_EQ(Obj(Shell(kInner)).cull, c.inside && !c.insideEarlier ? 0 : 1);
  }
  // Inside, on the star's side and halfway down, the star field is told the shell's depth.
  BrightnessCompensationOn = 1;
  InsideAtmosphere = 0;
  CameraAbove(1);
  StarDistanceSq[EnteredSystemStar] = 1000.0 * 1000.0;
  StarDistanceOfBody[kInner] = 1000 + 5;
  PlaceBodyEffects(kInner);
  EXPECT_FLOAT_EQ(InsideAtmosphereFactor, 0.5f);  // (1 - 1 / 2) x 2 x 5 / 10
  NormalNearRange = 5;
  // With the atmosphere shader the shader does it: the near plane is left.
  AtmosphereShaderOn = 1;
  CameraNearRange = 5;
  CameraAbove(0.5f);
  PlaceBodyEffects(kInner);
  EXPECT_FLOAT_EQ(CameraNearRange, 5);
}

TEST_F(BodyEffectsTest, AHaloOfTwentyPixelsIsHiddenButInTheSmallestOrbits) {
  struct Case {
    int mode;
    float size;
    bool shown;
  } cases[] = {{0, 20, false}, {1, 20, false}, {0, 20.5f, true}, {2, 20, true}, {2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.size << " px");
    OrbitSizeMode = int16_t(c.mode);
    PlanetApparentSize[kInner] = c.size;
    eng::ShowObject(Halo(kInner));
    eng::HideObject(Halo(kInner));
    if (c.shown) eng::ExcludeObject(Halo(kInner));
    PlaceBodyEffects(kInner);
    EXPECT_EQ(Obj(Halo(kInner)).shown, c.shown);
    EXPECT_TRUE(Obj(Halo(kInner)).included);
  }
  // Shown, it stands between the body and its star by 0.15 of the body's scaled radius.
  const double d = PlanetCatalog.radius[kInner] * 0.15 * BodyScale * 100 * F;
  const double px = PlanetPosX[kInner], py = PlanetPosY[kInner], pz = PlanetPosZ[kInner];
  const double sx = StarCatalog.x[kStar] - px, sy = -py, sz = -pz, l = std::sqrt(sx * sx + sy * sy + sz * sz);
  EXPECT_NEAR(Obj(Halo(kInner)).x, px + sx / l * d, 1e-3);
  EXPECT_NEAR(Obj(Halo(kInner)).z, pz + sz / l * d, 1e-3);
  // A brown dwarf's halo stays on it.
  PlanetCatalog.kind[kInner] = 3;
  PlaceBodyEffects(kInner);
  EXPECT_FLOAT_EQ(Obj(Halo(kInner)).x, float(px));
}

TEST_F(BodyEffectsTest, AClarifiedJoviansRingFollowsTheShade) {
  PlanetCatalog.ringType[kInner] = 1;
  PlanetCatalog.kind[kInner] = 1;
  PlanetCatalog.eccentricity[kInner] = 0;
  BuildPlanetRing(kStar, kInner);
  struct Case {
    int shader;
    float base, alpha;
  } cases[] = {{0, 90, 80}, {0, 10, 20}, {0, 50, 50}, {1, 50, 65}, {1, 70, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shader " << c.shader << ", shade " << c.base);
    RingShaderOn = uint8_t(c.shader);
    BodyBaseShade[kInner] = c.base;
    PlaceBodyEffects(kInner);
    EXPECT_FLOAT_EQ(Obj(Ring(kInner)).material.alpha, c.alpha);
    EXPECT_FLOAT_EQ(BodyShadeValue[kInner], c.alpha);
  }
  // It stays with its body.
  EXPECT_FLOAT_EQ(Obj(Ring(kInner)).x, float(PlanetPosX[kInner]));
  // Another kind's ring keeps its alpha.
  PlanetCatalog.kind[kInner] = 5;
  eng::SetObjectAlpha(Ring(kInner), 60);
  PlaceBodyEffects(kInner);
  EXPECT_FLOAT_EQ(Obj(Ring(kInner)).material.alpha, 60);
}

// What the casters were last asked: the record is cleared to 9 (not asked) first.
void ClearCasterRecord() {
  for (int8_t& s : ShadowCasterShown) s = 9;
  for (int8_t& s : RingShadowSetsShown) s = 9;
}
int Slot(int slot) { return ShadowCasterShown[slot + 2]; }

TEST_F(BodyEffectsTest, EclipseShadowsGoToTheBodyAndItsMoonsAndHideTheOtherRingType) {
  ShadowsOn = 1;
  DetailedShadowsOn = 1;
  PlanetCatalog.moonCount[kInner] = 2;  // moons 40 and 41
  PlanetApparentSize[kInner] = 50;
  struct Case {
    int ringType;
    int saturnSlot, uranusSlot;  // slots -1 and -2
    int saturnSets, uranusSets;
  } cases[] = {{0, 0, 0, 0, 0}, {1, 9, 0, 9, 0}, {4, 9, 0, 9, 0}, {5, 0, 9, 0, 9}, {9, 0, 9, 0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ringType);
    PlanetCatalog.ringType[kInner] = c.ringType;
    ClearCasterRecord();
    SystemShadowsDrawn = 0;
    PlaceBodyEffects(kInner);
    EXPECT_EQ(Slot(0), 1);
    EXPECT_EQ(Slot(1), 1);
    EXPECT_EQ(Slot(2), 1);
    EXPECT_EQ(Slot(3), 0);
    EXPECT_EQ(Slot(4), 0);
    EXPECT_EQ(Slot(-1), c.saturnSlot);
    EXPECT_EQ(Slot(-2), c.uranusSlot);
    EXPECT_EQ(RingShadowSetsShown[kSaturnRingShadows], c.saturnSets);
    EXPECT_EQ(RingShadowSetsShown[kSaturnRingShadowLayers], c.saturnSets);
    EXPECT_EQ(RingShadowSetsShown[kUranusRingShadows], c.uranusSets);
    EXPECT_EQ(RingShadowSetsShown[kUranusRingShadowLayers], c.uranusSets);
    EXPECT_EQ(SystemShadowsDrawn, 1);
  }
  EXPECT_FLOAT_EQ(ShadowCasterPositions.x[2 + 2], float(MoonPosX[41]));
  // Too small: every shadow hidden, unless a body of this frame has placed its shadows.
  PlanetApparentSize[kInner] = 20;
  for (int drawn : {0, 1}) {
    ClearCasterRecord();
    SystemShadowsDrawn = drawn;
    PlaceBodyEffects(kInner);
    for (int slot = -2; slot <= 4; ++slot) EXPECT_EQ(Slot(slot), drawn ? 9 : 0) << slot;
    for (int8_t set : RingShadowSetsShown) EXPECT_EQ(set, drawn ? 9 : 0);
  }
  // Without the detailed shadows the layer sets are never asked.
  DetailedShadowsOn = 0;
  ClearCasterRecord();
  SystemShadowsDrawn = 0;
  PlaceBodyEffects(kInner);
  EXPECT_EQ(RingShadowSetsShown[kSaturnRingShadowLayers], 9);
  PlanetCatalog.moonCount[kInner] = 1;
}

TEST_F(BodyEffectsTest, ACompanionStarPlacesOnlyItsMoonsShadowsByTheirOwnSize) {
  ShadowsOn = 1;
  PlanetCatalog.kind[kOuter] = kSystemStarKind;
  PlanetCatalog.firstMoon[kOuter] = 42;
  PlanetCatalog.moonCount[kOuter] = 2;
  MoonCatalog.kind[42] = 15, MoonCatalog.kind[43] = 15;
  MoonCatalog.ringType[42] = 6, MoonCatalog.ringType[43] = 0;
  MoonApparentSize[42] = 30, MoonApparentSize[43] = 30;
  ClearCasterRecord();
  SystemShadowsDrawn = 0;
  eng::SetObjectAlpha(Shell(kOuter), 33);
  PlaceBodyEffects(kOuter);
  EXPECT_EQ(Slot(0), 9);  // the star itself casts nothing
  EXPECT_EQ(Slot(1), 1);
  EXPECT_EQ(Slot(2), 1);
  EXPECT_EQ(Slot(3), 0);
  EXPECT_EQ(SystemShadowsDrawn, 1);
  EXPECT_FLOAT_EQ(Obj(Shell(kOuter)).material.alpha, 33);  // no shell step for it
  // A moon too small hides every shadow while none of this frame is placed.
  MoonApparentSize[42] = 20, MoonApparentSize[43] = 20;
  ClearCasterRecord();
  SystemShadowsDrawn = 0;
  PlaceBodyEffects(kOuter);
  for (int slot = -2; slot <= 4; ++slot) EXPECT_EQ(Slot(slot), 0) << slot;
  PlanetCatalog.firstMoon[kOuter] = PlanetCatalog.moonCount[kOuter] = 0;
}

TEST_F(BodyEffectsTest, TheCentreOfMassMarkerFadesOutWithTheOrbitLines) {
  PlanetCatalog.kind[kOuter] = kCentreOfMassKind;
  eng::DeleteObject(BodyOf(kOuter));
  UpdatePlanetarySystem();  // the marker and its light
  const int light = BodyLights.Number(kStar + kOuter);
  ASSERT_TRUE(eng::LightExists(light));
  OrbitLinesMode = 1;
  OrbitLineAlpha = 3;
  ItemCursor = kStar;
  PlaceCentreOfMassMarker(kOuter);
  EXPECT_EQ(MarkerFade, 3);
  EXPECT_TRUE(plat::Light(light)->shown);
  EXPECT_FLOAT_EQ(plat::Light(light)->position.x, float(PlanetPosX[kOuter]));
  OrbitLinesMode = 0;
  for (int fade : {2, 1, 0, 0}) {
    PlaceCentreOfMassMarker(kOuter);
    EXPECT_EQ(MarkerFade, fade);
    EXPECT_EQ(plat::Light(light)->shown, fade > 0) << fade;
    EXPECT_FLOAT_EQ(Obj(BodyOf(kOuter)).material.fade, float(fade));
  }
  eng::DeleteLight(light);
}

}  // namespace
