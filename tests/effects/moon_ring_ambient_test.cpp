// Moon atmospheres, ring effects and the ambient pass on the null renderer: which variant a moon
// or a ring takes, which lights feed them each frame, what stays while a body is shown
// enlarged, and which effects an ambient level reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/body_fixture.h"
#include "flight/state.h"
#include "media/lib/atmosphere_effects.h"
#include "media/lib/ring_effects.h"
#include "platform/engine/effects.h"
#include "platform/engine/lights.h"
#include "spaceship/state.h"

namespace {

using namespace body_fixture;
using media::PlanetSpaceKind;
using media::RingShaderKind;

constexpr int kOtherStar = 40;
constexpr int kHost = 140, kNext = 141;  // the other star's first two rows
constexpr int kSaturn = 126, kUranus = 127;

void WritePacks() {
  WritePack(60022, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kBrownDwarf, 0)});
  WritePack(60051, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kRinged, 0, true)});
  WritePack(60052, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kPlain, 0, true)});
  WritePack(60053, {"", media::PlanetSpaceEffectText(PlanetSpaceKind::kHotPlanet, 0, true)});
  WritePack(13020, {"", media::SkyFromSpaceEffectText(), media::GroundHazeEffectText(),
                    media::SkyFromInsideEffectText()});
  for (int mr : {8, 67, 68, 69, 70}) WritePack(51000 + mr, {Png(Flat(8, 2, 200, 150, 80))});
  WritePack(13035, {"", media::RingEffectText(RingShaderKind::kBlackHole)});
  WritePack(13036, {"", media::RingEffectText(RingShaderKind::kDisc)});
  WritePack(13037, {"", media::RingEffectText(RingShaderKind::kPlain)});
  WritePack(60054, {"", media::RingEffectText(RingShaderKind::kSolar)});
  WritePack(60055, {"", media::RingEffectText(RingShaderKind::kOther)});
  WritePack(60056, {"", media::RingEffectText(RingShaderKind::kMoonTwoLights)});
  for (int pack : {13038, 13039, 13041, 13042}) WritePack(pack, {"", Png(Flat(4, 4, 128, 128, 128))});
}

class MoonsRingsAmbient : public SolarBodies {
 protected:
  void SetUp() override {
    SolarBodies::SetUp();
    LoadFixtureImage(BlackDotImage, 0, 0, 0);
    WritePacks();
    AtmosphereShaderOn = RingShaderOn = 1;
    AmbientLight = 51;
    CameraFarRange = 1e6f;
    CameraNearRange = NormalNearRange = 5;
    for (int image = 150018; image <= 150028; ++image) LoadFixtureImage(image);
    for (int m = 0; m < 13; ++m) DetailedMoon[m] = 1;
    eng::MakeObjectSphere(MoonObjects.Number(8), 1, 8, 8);
    eng::MakeObjectSphere(MoonAtmosphereObject, 1.2f, 8, 8);
  }
  static std::vector<float> Constant(int effect, const char* name) {
    const plat::EffectState* e = plat::Effect(effect);
    if (!e || !e->values.count(name)) return {};
    const plat::EffectValue& v = e->values.at(name);
    return std::vector<float>(v.v, v.v + v.count);
  }
  // The first value, NaN when the effect holds no such constant.
  static float First(int effect, const char* name) {
    const std::vector<float> v = Constant(effect, name);
    return v.empty() ? NAN : v[0];
  }
  static std::map<std::string, std::vector<float>> Values(int effect) {
    std::map<std::string, std::vector<float>> out;
    if (const plat::EffectState* e = plat::Effect(effect))
      for (const auto& [name, v] : e->values) out[name] = std::vector<float>(v.v, v.v + v.count);
    return out;
  }
  static bool Declares(int effect, const char* name) {
    const plat::EffectState* e = plat::Effect(effect);
    if (!e) return false;
    for (const plat::EffectParamSpec& p : e->source.params)
      if (p.name == name) return true;
    return false;
  }
  static std::vector<float> Unit4(double x, double y, double z) {
    const double l = std::sqrt(x * x + y * y + z * z);
    return {float(x / l), float(y / l), float(z / l), 0};
  }
  static void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5 * (1 + std::fabs(want[i]))) << i;
  }
  // Another star of two rows (the host and the next), a moon of the host of that row and kind.
  static void OtherStarMoon(int mr, int kind, int rings, int n = 1) {
    EnteredSystemStar = kOtherStar;
    StarCatalog.firstPlanet[kOtherStar] = kHost;
    StarCatalog.planetCount[kOtherStar] = 2;
    for (int r : {kHost, kNext}) {
      PlanetCatalog.kind[r] = 50;
      PlanetCatalog.moonCount[r] = 0;
      PlanetHostStar[r] = kOtherStar;
    }
    PlanetCatalog.firstMoon[kHost] = mr;
    PlanetCatalog.moonCount[kHost] = 1;
    PlanetPosX[kHost] = 100, PlanetPosY[kHost] = 0, PlanetPosZ[kHost] = 0;
    PlanetPosX[kNext] = 0, PlanetPosY[kNext] = 300, PlanetPosZ[kNext] = 0;
    MoonCatalog.planetRow[mr] = kHost;
    MoonCatalog.kind[mr] = kind;
    MoonCatalog.ringType[mr] = rings;
    MoonCatalog.radius[mr] = 0.27f;
    MoonStellarBodyOrdinal[mr] = n;
    MoonObjectRadius[mr] = 2;
    MoonShellRadius[mr] = 2.1f;
    DetailedMoon[mr] = 1;
    MoonPosX[mr] = 110, MoonPosY[mr] = 0, MoonPosZ[mr] = 0;
    MoonDistanceSq[mr] = 110.0 * 110.0;
    if (!eng::ObjectExists(MoonObjects.Number(mr))) eng::MakeObjectSphere(MoonObjects.Number(mr), 4, 8, 8);
    if (!eng::ImageExists(MoonObjects.Number(mr) - 50000)) LoadFixtureImage(MoonObjects.Number(mr) - 50000);
  }
};

// ---- Moon atmospheres ----

TEST_F(MoonsRingsAmbient, AMoonTakesTheTwoLightFormOfItsKindAndRing) {
  struct Case {
    const char* what;
    int kind, rings;
    bool shadows;
    const char* declares;
    const char* lacks;
    int stage3;
    bool secondLight;  // lightDirection_2 set by the frame
  } cases[] = {
      {"brown dwarf", 3, 0, true, "pct_night_lights", "lightDirection_2", 0, false},
      // The brown dwarf's effect takes no second light, with a ring or without.
      {"ringed brown dwarf", 3, 2, true, "pct_night_lights", "ringUp", 0, false},
      {"hot moon", 8, 0, true, "pct_night_lights2", "ringUp", 0, true},
      {"ringed, shadows off", 12, 2, false, "lightDirection_2", "ringUp", 0, true},
      {"ringed, shadows on", 12, 2, true, "ringUpDotLightDirRecip_2", "pct_night_lights", 150024, true},
      {"ringed of type 6", 12, 6, true, "lightDirectionRing_2", "pct_night_lights", 150023, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OtherStarMoon(70, c.kind, c.rings);
    SoftShaderShadowsOn = c.shadows;
    const int body = MoonObjects.Number(70), effect = 42501 + 6;
    eng::TextureObjectStage(body, 3, 0);
    LoadMoonAtmosphere(70, 1);
    ASSERT_EQ(eng::EffectExists(effect), 1);
    EXPECT_TRUE(Declares(effect, c.declares));
    EXPECT_FALSE(Declares(effect, c.lacks));
    EXPECT_EQ(Obj(body)->effect, effect);
    EXPECT_EQ(Stage(body, 0), body - 50000);
    EXPECT_EQ(Stage(body, 3), c.stage3);
    if (c.kind == 3) {
      EXPECT_EQ(Constant(effect, "pct_night_lights"), std::vector<float>{0.5f});
    }
    EXPECT_EQ(MoonEffectLoaded[70], 1);
    UpdateMoonAtmosphere(70, 1);
    // From the camera towards the next row (0, 300, 0), or never set.
    const std::vector<float> second = Constant(effect, "lightDirection_2");
    if (c.secondLight)
      ExpectNear(second, {0, -1, 0, 0});
    else
      EXPECT_TRUE(second.empty() || second == std::vector<float>(4, 0.0f));
    RemoveMoonAtmosphere(70, 1);
    EXPECT_EQ(MoonEffectLoaded[70], 0);
    EXPECT_EQ(eng::EffectExists(effect), 0);
    EXPECT_EQ(Obj(body)->effect, 0);
  }
  EXPECT_EQ(VideoMemoryLow, 0);
}

TEST_F(MoonsRingsAmbient, Row68AndLowQualityWidenTheInnerSkyShell) {
  for (auto [mr, low, factor] : {std::tuple{68, 0, 1.01}, std::tuple{69, 1, 1.01}, std::tuple{69, 0, 1.0}}) {
    SCOPED_TRACE(mr);
    LowObjectQuality = uint8_t(low);
    OtherStarMoon(mr, 12, 0);
    LoadMoonAtmosphere(mr, 1);
    const double sky = eng::ObjectSize(85002 + 6), inner = eng::ObjectSize(85004 + 6);
    EXPECT_NEAR(inner / sky, factor, 1e-4);
    RemoveMoonAtmosphere(mr, 1);
  }
}

// In the Sun's system Titan is lit by the Sun, its ring light from its planet and its second
// light from the row after it; the near range is left alone close to it.
TEST_F(MoonsRingsAmbient, TitansLightsComeFromTheSunItsPlanetAndTheNextRow) {
  SoftShaderShadowsOn = 1;
  MoonCatalog.ringType[kTitan] = 2;
  StarCatalog.x[0] = -1000, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;
  PlanetPosX[kSaturn] = 30, PlanetPosY[kSaturn] = 0, PlanetPosZ[kSaturn] = 0;
  PlanetPosX[kUranus] = 0, PlanetPosY[kUranus] = 0, PlanetPosZ[kUranus] = 500;
  MoonPosX[kTitan] = 0, MoonPosY[kTitan] = 0.3, MoonPosZ[kTitan] = 0;
  MoonDistanceSq[kTitan] = 0.09;  // the camera 0.3 from Titan's centre, below 1 unit
  MoonObjectRadius[kTitan] = 0.1f;
  CasterAxis.x[MoonNumber(kTitan)] = 0, CasterAxis.y[MoonNumber(kTitan)] = 1, CasterAxis.z[MoonNumber(kTitan)] = 0;
  const int n = MoonNumber(kTitan), effect = 42501 + 6 * n;
  LoadMoonAtmosphere(kTitan, n);
  ASSERT_TRUE(Declares(effect, "ringUpDotLightDirRecip_2"));
  UpdateMoonAtmosphere(kTitan, n);
  ExpectNear(Constant(effect, "lightDirection"), Unit4(1000, 0.3, 0));
  ExpectNear(Constant(effect, "lightDirectionRing"), Unit4(-30, 0, 0));
  ExpectNear(Constant(effect, "lightDirection_2"), Unit4(0, 0, -500));
  ExpectNear(Constant(effect, "lightDirectionRing_2"), Unit4(0, 0, -500));
  // The ring's up axis lies across both lights: the dots are kept at 1e-6, their sign kept.
  EXPECT_FLOAT_EQ(First(effect, "ringUpDotLightDirRecip"), 1e6f);
  EXPECT_EQ(CameraNearRange, 5);
  EXPECT_EQ(Obj(MoonObjects.Number(kTitan))->effect, effect);
}

// Another star's moon shown enlarged beyond the largest percent: its row's factor on scale1.
TEST_F(MoonsRingsAmbient, EnlargedMoonsTakeTheirRowsFactor) {
  struct Case {
    int mr, kind;
    double factor;
  } cases[] = {{68, 12, 2.06}, {67, 8, 1.57}, {70, 12, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mr);
    OtherStarMoon(c.mr, c.kind, 0);
    LoadMoonAtmosphere(c.mr, 1);
    MoonShownSizePercent[c.mr] = 300;
    LargestSizePercent = 400, ShownSizePercent = 200;
    UpdateMoonAtmosphereScaled(c.mr, 1, 300);
    EXPECT_NEAR(First(42501 + 6, "scale1"), (1.1 * 200 / 400 + 1) * c.factor, 1e-5);
    // The second light from the moon, divided by s.
    const std::vector<float> u = Unit4(0 - 110, 300, 0);
    ExpectNear(Constant(42501 + 6, "lightDirection_2"), {-u[0] / 3, -u[1] / 3, -u[2] / 3, 0});
    RemoveMoonAtmosphere(c.mr, 1);
  }
}

// A second light past the star's rows gives none: the first (the host) stands in. A re-apply
// without the outer layer keeps every ratio finite.
TEST_F(MoonsRingsAmbient, BadSecondLightAndAMissingLayerStayFinite) {
  OtherStarMoon(70, 12, 0);
  StarCatalog.planetCount[kOtherStar] = 1;
  LoadMoonAtmosphere(70, 1);
  UpdateMoonAtmosphere(70, 1);
  ExpectNear(Constant(42501 + 6, "lightDirection_2"), Unit4(-100, 0, 0));
  ApplyMoonAtmosphereEffect(1, 70);  // no layer object 100000 + 2 x 70
  for (const char* name : {"innerDivOuter", "outDivOutSubIn", "outerDivInner", "normalToDepth"})
    for (float v : Constant(42501 + 6, name)) EXPECT_TRUE(std::isfinite(v)) << name;
  EXPECT_GT(AtmosphereRadii.outer[1], AtmosphereRadii.inner[1]);
}

// ---- Ring effects ----

TEST_F(MoonsRingsAmbient, TheRingTakesTheFirstVariantThatHolds) {
  eng::MakeObjectSphere(5000, 1, 4, 4);
  LoadFixtureImage(DiskGlowImage);
  struct Case {
    const char* what;
    int star, n, role;
    bool shadows;
    int effect;
    const char* declares;
    const char* lacks;
  } cases[] = {
      {"galactic centre", 9132, 0, 1, true, 3950, "object_size", "ambiColor"},
      {"protoplanetary disc", kOtherStar, -1, 1, true, 3999, "Detail_mix_factor", "lightToPlanet"},
      {"shadows off", 0, 5, 1, false, 4005, "ambiColor", "lightToPlanet"},
      {"a moon's ring", kOtherStar, 2, 5, true, 4002, "atmoColour_2", "lightToPlanet_3"},
      {"the Sun's planet", 0, 5, 1, true, 4005, "lightToPlanet_3", "atmoColour_2"},
      {"another star's planet", kOtherStar, 2, 1, true, 4002, "lightToPlanet", "lightToPlanet_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnteredSystemStar = c.star;
    StarCatalog.firstPlanet[kOtherStar] = kHost;
    StarCatalog.planetCount[kOtherStar] = 1;
    SoftShaderShadowsOn = c.shadows;
    LoadRingEffect(5000, c.n, c.role, c.role >= 5 ? 20 : kSaturn);
    EXPECT_EQ(RingEffectNumber, c.effect);
    ASSERT_EQ(eng::EffectExists(c.effect), 1);
    EXPECT_TRUE(Declares(c.effect, c.declares));
    EXPECT_FALSE(Declares(c.effect, c.lacks));
    EXPECT_EQ(Obj(5000)->effect, c.effect);
    EXPECT_EQ(Stage(5000, 1), RingDetailImage);
    if (c.n < 0) {
      EXPECT_EQ(Stage(5000, 2), DiskGlowImage);
    }
    EXPECT_EQ(Constant(c.effect, "ambiColor").empty(), c.star == 9132);
  }
  EXPECT_TRUE(eng::ImageExists(RingDetailImage));
  EXPECT_TRUE(eng::ImageExists(GalacticRingGlowImage));
}

TEST_F(MoonsRingsAmbient, StaticConstantsOfTheRing) {
  eng::MakeObjectSphere(5000, 1, 4, 4);
  PlanetCatalog.colourR[kSaturn] = 204, PlanetCatalog.colourG[kSaturn] = 102, PlanetCatalog.colourB[kSaturn] = 51;
  for (float omega : {339.0f, 90.0f}) {
    PlanetCatalog.perihelionArg[kSaturn] = omega;
    PlanetCatalog.eccentricity[kSaturn] = 0.05f;
    LoadRingEffect(5000, 5, 1, kSaturn);
    const double sign = omega > 180 ? 1 : -1;
    EXPECT_NEAR(First(4005, "variety"), sign * 0.8 * (omega + 0.0001) * (0.05f + 0.0001) / 4, 1e-4);
  }
  ExpectNear(Constant(4005, "SpecularColor"), {0.8f, 0.4f, 0.2f, 0});
  ExpectNear(Constant(4005, "ambiColor"), {0.2f, 0.2f, 0.2f, 0});
  EXPECT_EQ(Constant(4005, "self_shadow_factor"), std::vector<float>{1.0f});
  // The disc whose first row has orbit radius 0: that term of the detail factor is 0.
  EnteredSystemStar = kOtherStar;
  StarCatalog.firstPlanet[kOtherStar] = kHost;
  StarCatalog.planetCount[kOtherStar] = 1;
  PlanetCatalog.orbitRadius[kHost] = 0;
  PlanetCatalog.ringType[kHost] = 3;
  LoadRingEffect(5000, -1, 1, kHost);
  EXPECT_FLOAT_EQ(First(3999, "Detail_tex_coord_factor"), 1.6f - 0.3f);
  EXPECT_FLOAT_EQ(First(3999, "Detail_mix_factor"), 1.8f);
  PlanetCatalog.orbitRadius[kHost] = 2;
  LoadRingEffect(5000, -1, 1, kHost);
  EXPECT_FLOAT_EQ(First(3999, "Detail_tex_coord_factor"), 1.6f - 0.3f - 1.5f);
}

// Per frame: without shadows only LightDirection and escala; with them the planet and its
// moons as occluders; enlarged, the colours only.
TEST_F(MoonsRingsAmbient, TheRingsFrameFeedsItsLightsAndShadows) {
  eng::MakeObjectSphere(5000, 1, 4, 4);
  StarCatalog.x[0] = 0, StarCatalog.y[0] = 0, StarCatalog.z[0] = 1000;
  PlanetCatalog.moonCount[kSaturn] = 3;
  PlanetCatalog.firstMoon[kSaturn] = 6;
  for (int m = 6; m <= 8; ++m) MoonPosX[m] = m, MoonPosY[m] = 0, MoonPosZ[m] = 0, MoonObjectRadius[m] = 0.1f * m;
  SoftShaderShadowsOn = 0;
  LoadRingEffect(5000, 5, 1, kSaturn);
  std::map<std::string, std::vector<float>> before = Values(4005);
  UpdateRingEffect(kSaturn, 5, 10, 0, 0);
  std::vector<std::string> changed;
  for (const auto& [name, v] : Values(4005))
    if (!before.count(name) || before[name] != v) changed.push_back(name);
  EXPECT_EQ(changed, (std::vector<std::string>{"LightDirection", "escala"}));
  ExpectNear(Constant(4005, "LightDirection"), {-10, 0, 1000, 0});

  SoftShaderShadowsOn = 1;
  LoadRingEffect(5000, 5, 1, kSaturn);
  UpdateRingEffect(kSaturn, 5, 10, 0, 0);
  EXPECT_FLOAT_EQ(First(4005, "innerRadius"), BodyObjectRadius[kSaturn]);
  EXPECT_FLOAT_EQ(First(4005, "outerRadius"), BodyObjectRadius[kSaturn] * 1.03f);
  ExpectNear(Constant(4005, "lightToPlanet"), {10, 0, -1000, 0});
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(First(4005, ("outerRadius_moon" + std::to_string(i)).c_str()), 0.1f * (5 + i) * 1.03f);
    const std::string k = std::to_string(i + 1);
    ExpectNear(Constant(4005, ("lightToPlanet_" + k).c_str()), {float(5 + i), 0, -1000, 0});
    EXPECT_FALSE(Constant(4005, ("lenLightToPlanet_" + k).c_str()).empty());
  }
  ExpectNear(Constant(4005, "lightToPlanet_5"), {0, 0, 0, 0});  // no fourth moon: its default
  // Uranus with its orbits at their true size: its moons' light at a fifth of the Sun's place.
  PlanetCatalog.moonCount[kUranus] = 1;
  PlanetCatalog.firstMoon[kUranus] = 8;
  OrbitSizeMode = 0;
  LoadRingEffect(5000, 6, 1, kUranus);
  UpdateRingEffect(kUranus, 6, 10, 0, 0);
  ExpectNear(Constant(4006, "lightPosition_2"), {0, 0, 200, 0});
  ExpectNear(Constant(4006, "lightToPlanet_2"), {8, 0, -200, 0});

  // Enlarged: radii and paths stay, the colours follow.
  BodyShownEnlarged[kSaturn] = 1;
  StarCatalog.colourR[0] = 51;
  before = Values(4005);
  UpdateRingEffect(kSaturn, 5, 50, 0, 0);
  for (const char* name : {"innerRadius", "lightToPlanet", "lightPosition", "lightToPlanet_2", "escala"})
    EXPECT_EQ(Constant(4005, name), before[name]) << name;
  EXPECT_FLOAT_EQ(First(4005, "lightColour"), 0.2f);
}

TEST_F(MoonsRingsAmbient, AMoonsRingFacesBothLightsOrNeither) {
  SoftShaderShadowsOn = 1;
  eng::MakeObjectSphere(5000, 1, 4, 4);
  struct Case {
    const char* what;
    double nextX, nextY;
    double f;
  } cases[] = {{"both lights on one side", 50, 0, 1.1}, {"lights on opposite sides", 200, 0, 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OtherStarMoon(70, 12, 2, 2);
    PlanetPosX[kHost] = 100, PlanetPosX[kNext] = c.nextX, PlanetPosY[kNext] = c.nextY;
    MoonCatalog.colourR[70] = 100;
    LoadRingEffect(5000, 2, 5, 70);
    UpdateRingEffectForMoon(2, 70, 150, 0, 0);
    EXPECT_EQ(RingEffectNumber, 4002);
    EXPECT_NEAR(First(4002, "innerPenumbraRecip"), std::pow(c.f, 5) / 20, 1e-5);
    EXPECT_NEAR(First(4002, "atmoColour_2"), (100 * 0.25 / c.f + 51) / 255, 1e-5);
    ExpectNear(Constant(4002, "LightDirection"), {-50, 0, 0, 0});
    ExpectNear(Constant(4002, "lightToPlanet_2"), {float(150 - c.nextX), 0, 0, 0});
  }
}

// ---- Ambient light ----

TEST_F(MoonsRingsAmbient, TheAmbientLevelReachesEachEffectThatTakesIt) {
  AtmosphereShaderOn = 1;
  // Stand-in effects for the Earth's ground and atmosphere, Saturn's atmosphere and ring,
  // Titan's atmosphere and a ship material.
  const std::string text = media::PlanetSpaceEffectText(PlanetSpaceKind::kPlain, 0);
  auto make = [&](int effect) {
    eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), effect);
  };
  const int earth = PlanetNumber(kEarth), saturn = PlanetNumber(kSaturn), titan = MoonNumber(kTitan);
  for (int e : {42505 + 6 * earth, 42501 + 6 * earth, 42501 + 6 * saturn, 4000 + saturn, 42501 + 6 * titan, 63000})
    make(e);
  PlanetCatalog.ringType[kSaturn] = 2;
  SpaceshipModeActive = 1;
  RingEffectNumber = 4006;  // Uranus's ring loaded last
  SetPlanetAmbient(102);
  ExpectNear(Constant(42505 + 6 * earth, "ambiColor"), {0.4f, 0.4f, 0.4f, 1});
  for (int e : {42501 + 6 * earth, 42501 + 6 * saturn, 4000 + saturn, 42501 + 6 * titan, 63000})
    ExpectNear(Constant(e, "ambiColor"), {0.4f, 0.4f, 0.4f, 0});
  // The last ring touched: the belt's row (kind 9) comes after Saturn's.
  EXPECT_EQ(RingEffectNumber, 3999);

  // The atmosphere shader off: the atmosphere effects keep their level, the ring and ship follow.
  AtmosphereShaderOn = 0;
  SetPlanetAmbient(51);
  ExpectNear(Constant(42501 + 6 * saturn, "ambiColor"), {0.4f, 0.4f, 0.4f, 0});
  ExpectNear(Constant(4000 + saturn, "ambiColor"), {0.2f, 0.2f, 0.2f, 0});
  ExpectNear(Constant(63000, "ambiColor"), {0.2f, 0.2f, 0.2f, 0});

  // Outside every system neither the engine's light nor the ship changes.
  EnteredSystemStar = -1;
  const float engine = plat::AmbientLevel();
  AmbientLight = 200;
  ApplyAmbientLight();
  SetAmbientLevel(250);
  EXPECT_EQ(plat::AmbientLevel(), engine);
  ExpectNear(Constant(63000, "ambiColor"), {0.2f, 0.2f, 0.2f, 0});
  SpaceshipModeActive = 0;
}

}  // namespace
