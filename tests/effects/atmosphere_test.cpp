// Atmosphere effects on the null renderer: which planet effect a body takes and what its
// stages hold, the radii it is loaded with, the inner planets' ground effect and maps, the
// per-frame near range, immersion and moon-shadow matrices, and what bad input leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/atmosphere_common.h"
#include "effects/body_fixture.h"
#include "effects/body_maps.h"
#include "media/lib/atmosphere_effects.h"
#include "media/lib/body_maps.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/vecmat.h"

namespace {

using namespace body_fixture;
using media::PlanetSpaceKind;

constexpr int kOtherStar = 40;
constexpr int kVenus = 122;

// The effect packs of the atmospheres, the moon shadow and the ramps of the rows used here.
void WriteAtmospherePacks() {
  WritePack(60000, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kPlain, 0)});
  WritePack(60021, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kRinged, 0)});
  for (int m = 1; m <= 4; ++m) {
    WritePack(60119 + m, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kPlain, m)});
    WritePack(60000 + m, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kRinged, m)});
    WritePack(60030 + m, {"", media::InnerGroundEffectText(m)});
  }
  WritePack(60022, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kBrownDwarf, 0)});
  WritePack(60023, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kHotPlanet, 0)});
  WritePack(60024, {"", Png(media::MoonShadowPicture(16))});
  WritePack(60025, {"", media::EarthCloudEffectText(false)});
  WritePack(60026, {"", media::EarthCloudEffectText(true)});
  WritePack(60030, {"", media::InnerGroundEffectText(0)});
  WritePack(13020, {"", media::SkyFromSpaceEffectText(), media::GroundHazeEffectText(),
                    media::SkyFromInsideEffectText()});
  for (int pack : {13022, 13024, 13025, 13026, 13027, 13028}) WritePack(pack, {Png(Flat(8, 2, 90, 120, 250))});
  for (int row : {2, 66, 91, 122, 123, 124, 125, 126, 127, 128, 140}) WritePack(13100 + row, {Png(Flat(8, 2, 200, 200, 200))});
}

class Atmosphere : public SolarBodies {
 protected:
  void SetUp() override {
    SolarBodies::SetUp();
    LoadFixtureImage(BlackDotImage, 0, 0, 0);
    WriteAtmospherePacks();
    AtmosphereShaderOn = 1;
    AmbientLight = 51;
    CameraFarRange = 1e6f;
    for (int r = 121; r <= 131; ++r) DetailedBody[r] = 1;  // the bodies keep the objects made here
    for (int r = 121; r <= 129; ++r) eng::MakeObjectSphere(100000 + r, 4, 8, 8);
    for (int r = 122; r <= 124; ++r) eng::MakeObjectSphere(AtmosphereShellObjects.Number(r), 4.2f, 8, 8);
    for (int image = 150018; image <= 150028; ++image) LoadFixtureImage(image);  // the ring pictures
  }
  static std::vector<float> Constant(int effect, const char* name) {
    const plat::EffectState* e = plat::Effect(effect);
    if (!e || !e->values.count(name)) return {};
    const plat::EffectValue& v = e->values.at(name);
    return std::vector<float>(v.v, v.v + v.count);
  }
  static bool Declares(int effect, const char* name) {
    const plat::EffectState* e = plat::Effect(effect);
    if (!e) return false;
    for (const plat::EffectParamSpec& p : e->source.params)
      if (p.name == name) return true;
    return false;
  }
  // A planet row of another star: body number n, kind, rings and moons.
  static void OtherStarRow(int row, int kind, int rings, int moons, int n = 1) {
    EnteredSystemStar = kOtherStar;
    PlanetCatalog.kind[row] = kind;
    PlanetCatalog.ringType[row] = rings;
    PlanetCatalog.moonCount[row] = moons;
    PlanetCatalog.firstMoon[row] = 100;
    PlanetCatalog.polarScale[row] = 100;
    PlanetStellarBodyOrdinal[row] = n;
    PlanetHostStar[row] = kOtherStar;
    BodyObjectRadius[row] = 2;
    AtmosphereShellRadius[row] = 2.1f;
    DetailedBody[row] = 1;
    eng::MakeObjectSphere(100000 + kOtherStar + row, 4, 8, 8);
  }
  static int Body(int row) { return 100000 + EnteredSystemStar + row; }
};

// ---- The planet effect's variant ----

TEST_F(Atmosphere, EachBodyTakesThePlanetEffectOfItsKindRingsMoonsAndShadows) {
  struct Case {
    const char* what;
    int row, kind, rings, moons;
    bool shadows;
    const char* declares;  // a constant only that variant has
    const char* lacks;
    float night, night2;   // pct_night_lights(2), -1 none
    int stage3, stage4;    // images, 0 none
  } cases[] = {
      {"brown dwarf", 140, 3, 0, 0, true, "pct_night_lights", "pct_night_lights2", 0.5f, -1, 0, 0},
      {"brown dwarf of row 91", 91, 3, 0, 0, false, "pct_night_lights", "ringUp", 0.2f, -1, 0, 0},
      {"brown dwarf of row 2", 2, 3, 0, 0, false, "pct_night_lights", "ringUp", 0.15f, -1, 0, 0},
      {"hot planet of row 66", 66, 6, 0, 0, false, "pct_night_lights2", "ringUp", 1.3f, 1.0f, 0, 0},
      {"ringed with moons", 140, 12, 2, 3, true, "moonInvProjection_3", "moonInvProjection_4", -1, -1, 150024,
       30019},
      {"ringed of type 6", 140, 12, 6, 0, true, "ringUp", "moonInvProjection", -1, -1, 150023, 0},
      {"ringed, shadows off", 140, 12, 2, 3, false, "normalToDepth", "ringUp", -1, -1, 0, 0},
      {"moons, no ring", 140, 12, 0, 2, true, "moonInvProjection_2", "ringUp", -1, -1, 30019, 0},
      {"five moons", 140, 12, 0, 5, true, "moonInvProjection_4", "ringUp", -1, -1, 30019, 0},
      {"brown dwarf with moons", 140, 3, 0, 2, true, "pct_night_lights", "moonInvProjection", 0.5f, -1, 30019, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OtherStarRow(c.row, c.kind, c.rings, c.moons);
    SoftShaderShadowsOn = c.shadows;
    eng::TextureObjectStage(Body(c.row), 3, 0);
    eng::TextureObjectStage(Body(c.row), 4, 0);
    LoadPlanetAtmosphere(c.row, 1);
    const int effect = 42501 + 6;
    ASSERT_EQ(eng::EffectExists(effect), 1);
    EXPECT_TRUE(Declares(effect, c.declares));
    EXPECT_FALSE(Declares(effect, c.lacks));
    EXPECT_EQ(Obj(Body(c.row))->effect, effect);
    if (c.night >= 0) {
      EXPECT_EQ(Constant(effect, "pct_night_lights"), std::vector<float>{c.night});
    }
    if (c.night2 >= 0) {
      EXPECT_EQ(Constant(effect, "pct_night_lights2"), std::vector<float>{c.night2});
    }
    EXPECT_EQ(Stage(Body(c.row), 3), c.stage3);
    EXPECT_EQ(Stage(Body(c.row), 4), c.stage4);
    EXPECT_EQ(PlanetEffectLoaded[c.row], 1);
    RemovePlanetAtmosphere(c.row, 1);
    EXPECT_EQ(PlanetEffectLoaded[c.row], 0);
    EXPECT_EQ(eng::EffectExists(effect), 0);
    EXPECT_EQ(Obj(Body(c.row))->effect, 0);
    EXPECT_EQ(Stage(Body(c.row), 3), BlackDotImage);
  }
  EXPECT_EQ(VideoMemoryLow, 0);
}

// Rows 125 to 128, kinds 3 and 4 and a body without an outer layer get a thin air; only
// other kinds of other stars have their outer layer rebuilt.
TEST_F(Atmosphere, ThinAirRowsGetTheirOuterRadiusFromTheInner) {
  struct Case {
    const char* what;
    bool solar;
    int row, kind;
    float outer;
    bool thin, layerBuilt;
  } cases[] = {
      {"Jupiter", true, kJupiter, 22, 3.0f, true, false},
      {"Neptune", true, 128, 22, 3.0f, true, false},
      {"kind 3", false, 140, 3, 3.0f, true, false},
      {"kind 4", false, 140, 4, 3.0f, true, false},
      {"no layer", false, 140, 12, 0.0f, true, true},
      {"a layer", false, 140, 12, 3.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.solar) {
      EnteredSystemStar = 0;
    } else {
      OtherStarRow(c.row, c.kind, 0, 0);
      DetailedBody[c.row] = 0;
    }
    AtmosphereShellRadius[c.row] = c.outer;
    BodyObjectRadius[c.row] = 2;
    const int layer = c.solar ? 20 * (c.row + 5000) : 100000 + 2 * (kOtherStar + c.row);
    if (eng::ObjectExists(layer)) eng::DeleteObject(layer);
    const int n = PlanetStellarBodyOrdinal[c.row];
    LoadPlanetAtmosphere(c.row, n);
    EXPECT_FLOAT_EQ(AtmosphereRadii.inner[n], 2);
    EXPECT_FLOAT_EQ(AtmosphereRadii.outer[n], c.thin ? 2 * 1.001254284f : c.outer);
    EXPECT_EQ(eng::ObjectExists(layer) != 0, c.layerBuilt);
    // The scattering ratios follow.
    EXPECT_FLOAT_EQ(Constant(42502 + 6 * n, "innerDivOuter")[0], 2 / AtmosphereRadii.outer[n]);
    RemovePlanetAtmosphere(c.row, n);
  }
}

// Re-applied to a body whose layer is gone, the outer radius is not 0 and the ratios stay
// finite.
TEST_F(Atmosphere, ReapplyingWithoutALayerKeepsTheRatiosFinite) {
  OtherStarRow(140, 12, 0, 0);
  LoadPlanetAtmosphere(140, 1);
  ApplyPlanetAtmosphereEffect(1, 140);
  EXPECT_GT(AtmosphereRadii.outer[1], AtmosphereRadii.inner[1]);
  for (const char* name : {"innerDivOuter", "outDivOutSubIn", "normalToDepth"})
    for (float v : Constant(42501 + 6, name)) EXPECT_TRUE(std::isfinite(v)) << name;
  EXPECT_EQ(PlanetEffectLoaded[140], 1);
}

// ---- Venus, the Earth and Mars ----

TEST_F(Atmosphere, TheInnerPlanetsGroundEffectFollowsTheirMoonsAndShadows) {
  SoftShaderShadowsOn = 1;
  struct Case {
    int moons;
    int pack;  // the ground variant's moon count, 0 plain
    int stage5;
  } cases[] = {{0, 0, 0}, {2, 2, 30019}, {6, 4, 30019}};
  const int n = PlanetNumber(kMars);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moons);
    PlanetCatalog.moonCount[kMars] = c.moons;
    eng::DeleteEffect(42505 + 6 * n);  // the ground effect is kept otherwise
    eng::TextureObjectStage(100124, 5, 0);
    LoadInnerPlanetAtmosphere(kMars, n);
    const int ground = 42505 + 6 * n;
    EXPECT_EQ(Obj(100124)->effect, ground);
    EXPECT_EQ(Declares(ground, "moonInvProjection"), c.pack > 0);
    EXPECT_EQ(Declares(ground, "moonInvProjection_4"), c.pack == 4);
    EXPECT_EQ(Declares(ground, "moonInvProjection_3"), c.pack >= 3);
    EXPECT_EQ(Stage(100124, 5), c.stage5);
    EXPECT_EQ(Obj(AtmosphereShellObjects.Number(kMars))->effect, 42501 + 6 * n);
    EXPECT_EQ(Constant(ground, "specLevel"), std::vector<float>{0});
  }
  EXPECT_EQ(VideoMemoryLow, 0);
}

TEST_F(Atmosphere, TheSkyShellIsFlattenedOnlyBelow98AndAHalfPercent) {
  const int n = PlanetNumber(kVenus);
  for (float flattening : {99.0f, 98.0f}) {
    PlanetCatalog.polarScale[kVenus] = flattening;
    LoadInnerPlanetAtmosphere(kVenus, n);
    const plat::ObjectState* sky = Obj(85002 + 6 * n);
    ASSERT_TRUE(sky);
    EXPECT_FLOAT_EQ(sky->sx, flattening == 99 ? 100 : 98);
    EXPECT_FLOAT_EQ(sky->sy, flattening == 99 ? 100 : 98);
  }
}

TEST_F(Atmosphere, TheEarthsNightLightsAndTheirToggle) {
  for (int pack : {26123, 27123, 32123, 35123, 38123, 41123}) WriteIdentifiedPack(pack);
  const int n = PlanetNumber(kEarth), layer = AtmosphereShellObjects.Number(kEarth), ground = 85003 + 6 * n;
  LoadInnerPlanetAtmosphere(kEarth, n);
  EXPECT_EQ(Stage(100123, 4), BlackDotImage);
  EXPECT_EQ(Stage(ground, 2), BlackDotImage);
  EXPECT_EQ(Stage(layer, 2), BlackDotImage);
  EXPECT_EQ(Stage(100123, 2), 85006 + 6 * n);  // the specular map
  EXPECT_EQ(Stage(layer, 3), EarthCloudNormalImage);
  EXPECT_EQ(Constant(42505 + 6 * n, "specLevel"), std::vector<float>{0.85f});
  EXPECT_EQ(Constant(42501 + 6 * n, "lightColor"), (std::vector<float>{1, 180 / 255.0f, 100 / 255.0f, 1}));
  const plat::EffectState* kept = plat::Effect(42505 + 6 * n);
  // Night lights on: the Earth reloaded, its ground effect kept.
  NightLightsOn = 1;
  RemoveInnerPlanetAtmosphere(kEarth, n);
  EXPECT_EQ(Obj(100123)->effect, 0);
  LoadInnerPlanetAtmosphere(kEarth, n);
  EXPECT_EQ(plat::Effect(42505 + 6 * n), kept);
  EXPECT_EQ(PackOfImage(85004 + 6 * n), 32123 & 0xFFFF);
  EXPECT_EQ(Stage(100123, 4), 85004 + 6 * n);
  EXPECT_EQ(Stage(ground, 2), 85004 + 6 * n);
  EXPECT_EQ(Stage(layer, 2), EarthCloudNightImage);
  EXPECT_EQ(Obj(100123)->effect, 42505 + 6 * n);
  EXPECT_EQ(Obj(layer)->effect, 42501 + 6 * n);
}

// ---- Per frame ----

TEST_F(Atmosphere, TheNearRangeFollowsTheAltitudeAndComesBack) {
  const int n = PlanetNumber(kJupiter);
  LoadPlanetAtmosphere(kJupiter, n);
  NormalNearRange = 5;
  struct Case {
    double altitude;
    float near;
  } cases[] = {{0.25, 1.5f}, {-0.5, 2.5f}, {3, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    InsideAtmosphere = 0;
    PlanetDistanceSq[kJupiter] = std::pow(2 + c.altitude, 2);
    UpdatePlanetAtmosphere(n, kJupiter);
    EXPECT_FLOAT_EQ(CameraNearRange, c.near);
  }
}

// Inside the air with brightness compensation: none on the night side (the camera farther
// from the star than the planet) or at the air's top, some on the day side near the ground.
TEST_F(Atmosphere, TheImmersionComesFromTheSunlitSideNearTheGround) {
  BrightnessCompensationOn = 1;
  const int n = PlanetNumber(kEarth);
  AtmosphereShellRadius[kEarth] = 3;
  LoadInnerPlanetAtmosphere(kEarth, n);
  struct Case {
    const char* what;
    double altitude, cameraFromStar;
    float immersion;
  } cases[] = {{"night side", 0.2, 110, 0}, {"top of the air", 1.0, 90, 0}, {"day side", 0.5, 99.5, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StarDistanceOfBody[kEarth] = 100;
    StarDistanceSq[0] = c.cameraFromStar * c.cameraFromStar;
    PlanetDistanceSq[kEarth] = std::pow(2 + c.altitude, 2);
    InsideAtmosphere = 0;
    InsideAtmosphereFactor = 0.7f;
    UpdateInnerPlanetAtmosphere(kEarth, n);
    EXPECT_EQ(InsideAtmosphere, 1);
    EXPECT_NEAR(InsideAtmosphereFactor, c.immersion, 1e-5);
    EXPECT_TRUE(Obj(85004 + 6 * n)->included);
  }
  PlanetDistanceSq[kEarth] = 100;
  InsideAtmosphere = 0;
  UpdateInnerPlanetAtmosphere(kEarth, n);
  EXPECT_EQ(InsideAtmosphere, 0);
  EXPECT_FALSE(Obj(85004 + 6 * n)->included);
}

// The moons' shadow matrices: named by the moon's place, the far translation for a moon
// beyond its planet, of radius 0 or whose shadow passes the planet by, and the Earth's
// sunward Moon on its cloud layer too.
TEST_F(Atmosphere, MoonShadowMatricesAreNamedAndSentFarWhenTheyCannotFall) {
  SoftShaderShadowsOn = 1;
  SceneScale = 2;
  StarCatalog.x[0] = 0, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;
  const int n = PlanetNumber(kJupiter), effect = 42501 + 6 * n;
  LoadPlanetAtmosphere(kJupiter, n);
  const int first = PlanetCatalog.firstMoon[kJupiter];
  for (int row : {kJupiter, kEarth}) PlanetOrbitNormal[row][0] = 0, PlanetOrbitNormal[row][1] = 1, PlanetOrbitNormal[row][2] = 0;
  PlanetPosX[kJupiter] = 100, PlanetPosY[kJupiter] = 0, PlanetPosZ[kJupiter] = 0;
  MoonPosX[first] = 90, MoonPosY[first] = 0, MoonPosZ[first] = 0;        // sunward
  MoonPosX[first + 1] = 110, MoonPosY[first + 1] = 0, MoonPosZ[first + 1] = 0;  // beyond
  MoonPosX[first + 2] = 95, MoonPosY[first + 2] = 0, MoonPosZ[first + 2] = 0;
  MoonObjectRadius[first + 2] = 0;
  PlanetDistanceSq[kJupiter] = 1e4;
  UpdatePlanetAtmosphere(n, kJupiter);
  std::vector<float> near = Constant(effect, "moonInvProjection");
  ASSERT_EQ(near.size(), 16u);
  EXPECT_FLOAT_EQ(near[5], 0.5f / (2 * MoonObjectRadius[first]));  // the moon's disc across half the picture
  EXPECT_FALSE(near[12] == 20000);
  for (const char* far : {"moonInvProjection_2", "moonInvProjection_3"}) {
    std::vector<float> m = Constant(effect, far);
    ASSERT_EQ(m.size(), 16u) << far;
    EXPECT_FLOAT_EQ(m[12], 20000) << far;
    EXPECT_FLOAT_EQ(m[13], 20000) << far;
  }

  // The Earth with its Moon sunward: the matrix on the ground effect and on the clouds.
  const int e = PlanetNumber(kEarth);
  LoadInnerPlanetAtmosphere(kEarth, e);
  PlanetPosX[kEarth] = 100, PlanetPosY[kEarth] = 0, PlanetPosZ[kEarth] = 0;
  MoonPosX[kMoon] = 99, MoonPosY[kMoon] = 0, MoonPosZ[kMoon] = 0;
  PlanetDistanceSq[kEarth] = 1e4;
  UpdateInnerPlanetAtmosphere(kEarth, e);
  EXPECT_EQ(Constant(42505 + 6 * e, "moonInvProjection").size(), 16u);
  EXPECT_FALSE(Constant(42505 + 6 * e, "moonInvProjection")[12] == 20000);
  EXPECT_EQ(Constant(42501 + 6 * e, "moonInvProjection"), Constant(42505 + 6 * e, "moonInvProjection"));
}

// A sunward moon whose shadow passes its planet by gets the far matrix (so the programs leave
// the shadow out); one whose shadow's soft edge still touches the planet keeps its own. The
// picture spans four moon radii and is clear from 0.3 of it off its centre.
TEST_F(Atmosphere, AMoonShadowThatMissesItsPlanetIsSentFar) {
  SoftShaderShadowsOn = 1;
  SceneScale = 2;
  StarCatalog.x[0] = 0, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;
  const int e = PlanetNumber(kEarth);
  LoadInnerPlanetAtmosphere(kEarth, e);
  PlanetOrbitNormal[kEarth][0] = 0, PlanetOrbitNormal[kEarth][1] = 1, PlanetOrbitNormal[kEarth][2] = 0;
  PlanetPosX[kEarth] = 100, PlanetPosY[kEarth] = 0, PlanetPosZ[kEarth] = 0;
  PlanetDistanceSq[kEarth] = 1e4;
  const double r = std::max(eng::ObjectSizeActual(body_maps::PlanetBodyObject(kEarth), 1),
                            eng::ObjectSizeActual(body_maps::PlanetLayerObject(kEarth), 1)),
               moon = MoonObjectRadius[kMoon];
  ASSERT_GT(r, 0);
  ASSERT_GT(moon, 0);
  // Off the star's line by the planet's radius plus this many moon radii (1.2 of them is 0.3
  // of the picture).
  struct Case {
    const char* what;
    double moonRadii;
    bool falls;
  } cases[] = {{"on the line", -100, true}, {"soft edge touching", 1.0, true}, {"just clear", 1.6, false},
               {"far above", 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double off = c.moonRadii < -10 ? 0 : r * 1.05 + c.moonRadii * moon;
    MoonPosX[kMoon] = 90, MoonPosY[kMoon] = off, MoonPosZ[kMoon] = 0;  // sunward in every case
    UpdateInnerPlanetAtmosphere(kEarth, e);
    const std::vector<float> ground = Constant(42505 + 6 * e, "moonInvProjection");
    ASSERT_EQ(ground.size(), 16u);
    EXPECT_EQ(ground[12] == 20000, !c.falls);
    EXPECT_EQ(ground[10] == 0, c.falls);  // what the programs' switch reads
    EXPECT_EQ(Constant(42501 + 6 * e, "moonInvProjection"), ground);
  }
  // A matrix that makes no number keeps the shadow.
  eng::MakeMatrix4(990);
  eng::ScaleMatrix(990, std::nanf(""), 1, 0);
  EXPECT_TRUE(atmosphere::MoonShadowReaches(990, 0, 0, 0, 1));
  eng::TranslateMatrix(990, 10, 10, 0);
  EXPECT_FALSE(atmosphere::MoonShadowReaches(990, 0, 0, 0, 1));
  EXPECT_TRUE(atmosphere::MoonShadowReaches(990, -9.5, -9.5, 0, 0.1));
}

// ---- Bad input ----

TEST_F(Atmosphere, AMissingPackRaisesTheWarningAndBadGeometryStaysFinite) {
  std::filesystem::remove("dat0001/dat13020.orv");
  const int n = PlanetNumber(kJupiter);
  LoadPlanetAtmosphere(kJupiter, n);
  EXPECT_EQ(VideoMemoryLow, 1);
  EXPECT_EQ(VideoMemoryReading, 42504 + 6 * n);
  EXPECT_EQ(eng::EffectExists(42501 + 6 * n), 1);
  // The planet at the star's own place: no light direction; at the camera: finite constants.
  StarCatalog.x[0] = 5, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;
  PlanetPosX[kJupiter] = 5, PlanetPosY[kJupiter] = 0, PlanetPosZ[kJupiter] = 0;
  PlanetDistanceSq[kJupiter] = 0;
  UpdatePlanetAtmosphere(n, kJupiter);
  EXPECT_EQ(Constant(42501 + 6 * n, "lightDirection"), (std::vector<float>{0, 0, 0, 0}));
  for (const char* name : {"planetPosition", "scale1", "normalToDepth"})
    for (float v : Constant(42501 + 6 * n, name)) EXPECT_TRUE(std::isfinite(v)) << name;
  // A ring edge-on to its star: a finite reciprocal, its sign kept.
  SoftShaderShadowsOn = 1;
  PlanetCatalog.ringType[kJupiter] = 1;
  CasterAxis.x[n] = 0, CasterAxis.y[n] = 1, CasterAxis.z[n] = 0;
  LoadPlanetAtmosphere(kJupiter, n);
  UpdatePlanetAtmosphere(n, kJupiter);
  std::vector<float> recip = Constant(42501 + 6 * n, "ringUpDotLightDirRecip");
  ASSERT_EQ(recip.size(), 1u);
  EXPECT_TRUE(std::isfinite(recip[0]));
  EXPECT_FLOAT_EQ(std::fabs(recip[0]), 1e6f);
}

TEST_F(Atmosphere, TheSystemPassesLoadEachBodyOnceAndRemoveThemAll) {
  for (int r = 121; r <= 129; ++r) InstanceBodyObject(100000 + r, r, kRolePlanet);
  LoadSystemAtmospheres();
  EXPECT_STREQ(LoadingMessage, "Loading effects...");
  for (int r = 121; r <= 129; ++r) EXPECT_EQ(PlanetEffectLoaded[r], r >= 122 && r <= 128) << r;
  EXPECT_EQ(Obj(100123)->effect, 42505 + 6 * PlanetNumber(kEarth));
  EXPECT_EQ(Obj(100125)->effect, 42501 + 6 * PlanetNumber(kJupiter));
  RemoveSystemAtmospheres();
  for (int r = 121; r <= 129; ++r) EXPECT_EQ(PlanetEffectLoaded[r], 0) << r;
  EXPECT_EQ(eng::EffectExists(42501 + 6 * PlanetNumber(kJupiter)), 0);
  EXPECT_EQ(eng::EffectExists(42505 + 6 * PlanetNumber(kEarth)), 1);  // the ground effect stays
}

}  // namespace
