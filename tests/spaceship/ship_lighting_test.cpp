// The ship's lighting on the null renderer, read back from the constants its effects were
// given: the main light's direction and colour, the further lights from the list, the ambient
// of clusters, the engine glow, the speed effects, the engine sound and the model's animation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/sound.h"
#include "spaceship/lighting.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/audio_files.h"

namespace {

using Value4 = std::array<float, 4>;
constexpr Value4 kUnset = {7, 7, 7, 7};

std::string EffectText() {
  std::string text = "//@effect\n";
  for (const char* name : {"lightDir", "lightColor", "ambiColor", "colour", "saturation"})
    text += std::string("//@param vec4 ") + name + " 7 7 7 7\n";
  for (int i = 2; i <= 8; ++i)
    text += "//@param vec4 lightDir_" + std::to_string(i) + " 7 7 7 7\n//@param vec4 lightColor_" + std::to_string(i) +
            " 7 7 7 7\n";
  text += "//@param float look_up_coordinate 7\n//@param float Alpha 7\n";
  return text + "//@technique t\n//@pass\n//@fragment\nvoid main() { fx_FragColour = vec4(1.0); }\n";
}

Value4 Get(int effect, const char* name) {
  const auto& values = plat::Effect(effect)->values;
  const auto it = values.find(name);
  if (it == values.end()) return kUnset;
  return {it->second.v[0], it->second.v[1], it->second.v[2], it->second.v[3]};
}

class ShipLightingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    const std::string text = EffectText();
    for (int e : {63000, 63001, 63005, 63230, 63002, 63003, 63004, 63217})
      ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), e));
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    SpaceshipModeActive = 1;
    ShipSize = 1;
    ShipPosition = {0, 0, 0};
    EnteredSystemStar = -1;
    AmbientLight = 20;
    SpaceshipDefinition.MaxEnginePower = 2;
    SpaceshipDefinition.MaxReversePower = 4;
  }
  void TearDown() override { plat::Shutdown(); }
  // The light direction a source at p gives a ship at the origin of size 1: towards -p.
  static void ExpectFrom(const char* name, double x, double y, double z) {
    const double l = std::sqrt(x * x + y * y + z * z);
    const Value4 d = Get(63230, name);
    EXPECT_NEAR(d[0], -x / l, 1e-5) << name;
    EXPECT_NEAR(d[1], -y / l, 1e-5) << name;
    EXPECT_NEAR(d[2], -z / l, 1e-5) << name;
  }
  static void ExpectGrey(const char* name, float v) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(Get(63001, name)[size_t(c)], v, 1e-5) << name << " " << c;
  }
};

}  // namespace

TEST_F(ShipLightingTest, WithoutAdvancedLightingThePlanetKeepsTheLastDirectionAndAClusterRaisesTheAmbient) {
  eng::SetVector3(64, 0, 5, 0);  // the previous frame's light
  NearestObject.kind = kTargetPlanet;
  NearestObject.index = 3;
  UpdateShipLighting();
  ExpectFrom("lightDir", 0, 1, 0);
  ExpectGrey("lightColor", 10.0f / 255);
  // A cluster gives its position and, outside any glow, the bluish ambient.
  NearestObject.kind = kTargetCluster;
  NearestObject.index = 2;
  ClusterCatalog.x[2] = 0, ClusterCatalog.y[2] = 0, ClusterCatalog.z[2] = -40;
  UpdateShipLighting();
  ExpectFrom("lightDir", 0, 0, -40);
  const Value4 a = Get(63000, "ambiColor");
  EXPECT_NEAR(a[0], 36 / 255.0, 1e-5);
  EXPECT_NEAR(a[1], 36 / 255.0, 1e-5);
  EXPECT_NEAR(a[2], 44 / 255.0, 1e-5);
  // Inside a nebula's glow the colour is dimmed by the immersion.
  SceneGlowLevel = 1;
  InsideAtmosphereFactor = 0.5f;
  UpdateShipLighting();
  ExpectGrey("lightColor", 5.0f / 255);
}

TEST_F(ShipLightingTest, TheEnteredStarListedAsABodyLightsFromItsPlanetRowElseItsMoonRow) {
  const int s = 40, planet = 300, moon = 200;
  EnteredSystemStar = s;
  StarCatalog.x[s] = 100, StarCatalog.y[s] = 0, StarCatalog.z[s] = 0;
  StarCatalog.colourR[s] = 255, StarCatalog.colourG[s] = 0, StarCatalog.colourB[s] = 0;
  PlanetPosX[planet] = 0, PlanetPosY[planet] = 0, PlanetPosZ[planet] = 9;
  MoonPosX[moon] = 0, MoonPosY[moon] = -9, MoonPosZ[moon] = 0;
  struct Case {
    int planetRow, moonRow;
    double x, y, z;
  } cases[] = {{0, 0, 100, 0, 0}, {planet, moon, 0, 0, 9}, {0, moon, 0, -9, 0}};
  for (const Case& c : cases) {
    StarPlanetRow[s] = c.planetRow;
    StarMoonRow[s] = c.moonRow;
    UpdateShipLighting();
    ExpectFrom("lightDir", c.x, c.y, c.z);
  }
  const Value4 colour = Get(63000, "lightColor");
  EXPECT_NEAR(colour[0], 1, 1e-6) << "the star's own red";
  EXPECT_EQ(colour[1], 0);
}

TEST_F(ShipLightingTest, TheFurtherLightsComeFromListEntriesOneOnAndAnEmptyEntryIsBlack) {
  SpaceshipOptions.advancedLighting = 1;
  for (int i = 0; i < 10; ++i) BrightList[i] = {double(99.9f), 0, kTargetStar};
  const int stars[] = {11, 12, 13};
  const double places[][3] = {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
  for (int k = 0; k < 3; ++k) {
    const int i = stars[k];
    StarCatalog.x[i] = places[k][0], StarCatalog.y[i] = places[k][1], StarCatalog.z[i] = places[k][2];
    StarCatalog.colourR[i] = StarCatalog.colourG[i] = StarCatalog.colourB[i] = 255;
    BrightList[k + 1] = {0.0, i, kTargetStar};
  }
  // One light: no pass of the further lights touches the effects.
  ShipLightCount = 1;
  SetShipLightDirections();
  SetShipLightColors();
  EXPECT_EQ(Get(63000, "lightDir_2"), kUnset);
  ShipLightCount = 4;
  SetShipLightDirections();
  SetShipLightColors();
  for (int effect : {63000, 63001, 63005, 63230})
    for (int i = 2; i <= 4; ++i) {
      EXPECT_NE(Get(effect, ("lightDir_" + std::to_string(i)).c_str()), kUnset) << effect << " " << i;
      EXPECT_NE(Get(effect, ("lightColor_" + std::to_string(i)).c_str()), kUnset) << effect << " " << i;
    }
  ExpectFrom("lightDir_2", 10, 0, 0);
  ExpectFrom("lightDir_3", 0, 10, 0);
  ExpectFrom("lightDir_4", 0, 0, 10);
  EXPECT_EQ(Get(63000, "lightDir_5"), kUnset);
  EXPECT_GT(Get(63000, "lightColor_3")[0], 0);
  // An empty entry, and a nebula that keeps the colour it had.
  BrightList[2].magnitude = 99;
  BrightList[3].kind = kTargetNebula;
  BrightList[3].index = 1;
  const Value4 before = Get(63000, "lightColor_4");
  SetShipLightColors();
  EXPECT_EQ(Get(63000, "lightColor_3"), (Value4{0, 0, 0, 0}));
  EXPECT_EQ(Get(63000, "lightColor_4"), before);
  // A count read from the file above eight lights eight, and reads no entry past 9.
  ShipLightCount = 50;
  SetShipLightDirections();
  EXPECT_NE(Get(63000, "lightDir_8"), kUnset);
}

TEST_F(ShipLightingTest, InsideAClusterTheAmbientRisesByItsLightAndStaysWithinTheLimits) {
  SpaceshipOptions.advancedLighting = 1;
  ShipLightCount = 1;
  ShowClusters = 1;
  ShowGalaxies = 0;
  SceneScale = 1;
  ObjectSteps[0] = 100000;  // star 0 alone, and it is left out
  CompanionFlag[0] = 1;
  // Cluster 0 half its radius away: C = 0.5; every other cluster at the camera is skipped.
  ClusterCatalog.z[0] = 1;
  ClusterWork.fadeBase[0] = 2;
  ClusterWork.sizeScale[0] = 1;
  ClusterDraw.ownTexture[0] = 1;
  ClusterDraw.hostNebula[0] = 999;
  struct Case {
    float absolute;
    bool capped;
  } cases[] = {{2.0f, false}, {-400.0f, true}};
  for (const Case& c : cases) {
    ClusterWork.absoluteMagnitude[0] = c.absolute;
    UpdateShipLighting();
    ASSERT_EQ(BrightRanked.kind, kTargetCluster);
    const double F = ShipLightIntensity;
    ASSERT_GT(F, 0);
    const int expected[] = {int(225 * F * 0.5), int(225 * F * 0.5), int(255 * F * 0.5)};
    for (int k = 0; k < 3; ++k) {
      const int boost = c.capped ? 128 : expected[k];
      EXPECT_EQ(ShipAmbientBoost[k], boost) << k;
      EXPECT_NEAR(Get(63000, "ambiColor")[size_t(k)], (20 + boost) / 255.0, 1e-5) << k;
    }
  }
}

TEST_F(ShipLightingTest, TheEngineLimbsGlowWithTheThrustOfTheirEngines) {
  struct Case {
    double thrust;
    float mainColour, mainLookup, retroColour, retroLookup, eitherLookup;
  } cases[] = {{0, 0, 0, 0, 0, 0}, {2, 1, 1, 0, 0, 1}, {1, 0.75f, 0.5f, 0, 0, 0.5f}, {-4, 0, 0, 1, 1, 1}};
  for (const Case& c : cases) {
    ShipThrust = c.thrust;
    UpdateShipLighting();
    EXPECT_FLOAT_EQ(Get(63002, "colour")[0], c.mainColour) << c.thrust;
    EXPECT_FLOAT_EQ(Get(63002, "look_up_coordinate")[0], c.mainLookup) << c.thrust;
    EXPECT_FLOAT_EQ(Get(63003, "colour")[0], c.retroColour) << c.thrust;
    EXPECT_FLOAT_EQ(Get(63003, "look_up_coordinate")[0], c.retroLookup) << c.thrust;
    EXPECT_FLOAT_EQ(Get(63004, "look_up_coordinate")[0], c.eitherLookup) << c.thrust;
    EXPECT_EQ(Get(63004, "colour"), (Value4{1, 1, 1, 0}));
    EXPECT_FLOAT_EQ(Get(63003, "saturation")[0], 20.0f / 1020);
  }
  // No maximum: no glow, and no division by zero.
  SpaceshipDefinition.MaxEnginePower = 0;
  ShipThrust = 1;
  UpdateShipLighting();
  EXPECT_EQ(Get(63002, "look_up_coordinate")[0], 0);
}

TEST_F(ShipLightingTest, TheSpeedShellsShowAboveTheSpeedAndTheEntryShellsHideWhenTheEntryIsOff) {
  for (int n = 550331; n <= 550337; ++n) eng::MakeObjectBox(n, 1, 1, 1);
  SpaceshipOptions.speedOfLightEffect = 1;
  struct Case {
    double speed;
    bool shown;
  } cases[] = {{100000, false}, {100000.5, true}};
  for (const Case& c : cases) {
    ShipSpeed = c.speed;
    UpdateShipLighting();
    EXPECT_EQ(SpeedOfLightEffectShown, c.shown) << c.speed;
    for (int n : {550331, 550332, 550334, 550335}) EXPECT_EQ(eng::ObjectVisible(n), c.shown) << n;
    // No system entered: the entry is off, its own shells hidden, the shared ones as above.
    EXPECT_EQ(EntryEffectShown, 0);
    for (int n : {550336, 550337}) EXPECT_EQ(eng::ObjectVisible(n), 0) << n;
  }
}

TEST_F(ShipLightingTest, TheEntryStrengthAtExactlyTheLimitCountsAsOff) {
  for (int n = 550331; n <= 550337; ++n) eng::MakeObjectBox(n, 1, 1, 1);
  SpaceshipOptions.atmosphericEffect = 1;
  EnteredSystemStar = 0;
  NearestObject.kind = kTargetPlanet;
  NearestObject.index = 5;
  BodyObjectRadius[5] = 1;
  PlanetCatalog.kind[5] = 1;
  AtmosphereShellRadius[5] = 1.5f;
  SceneScale = 149597870.691;  // one scene unit a kilometre
  ShipSurfaceDistance = 0;
  // k(0) = v / 2, S = k x (1.5 - 1): S = v / 4.
  struct Case {
    double speed;
    bool shown;
  } cases[] = {{0.04, false}, {0.0404, true}};
  for (const Case& c : cases) {
    ShipSpeed = c.speed;
    UpdateShipLighting();
    EXPECT_EQ(EntryEffectShown, c.shown) << c.speed;
    EXPECT_EQ(eng::ObjectVisible(550334), c.shown) << c.speed;
  }
}

TEST_F(ShipLightingTest, TheEntryFlameIsLiftedUntilItsBrightestChannelIs255) {
  struct Case {
    float in[3], out[3];
  } cases[] = {{{200, 100, 100}, {255, 155, 155}},
               {{100, 50, 200}, {155, 105, 255}},
               {{10, 20, 20}, {245, 255, 255}},
               {{40, 40, 40}, {255, 255, 255}}};
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) EntryFlameColour[k] = c.in[k];
    BrightenEntryFlameColour();
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(EntryFlameColour[k], c.out[k]) << c.in[0] << " " << k;
  }
}

TEST_F(ShipLightingTest, TheEngineSoundStopsOutsideAndItsPitchFollowsTheThrust) {
  const std::string tone = testing_support::WavTone(44100, 1, 0.1);
  ASSERT_TRUE(plat::LoadSoundFromMemory(std::vector<uint8_t>(tone.begin(), tone.end()), 32, false));
  EngineSoundOn = 1;
  EngineSoundIsWave = 1;
  SpaceshipDefinition.EngineSoundLoop = 1;
  SpaceshipDefinition.EngineSoundPitch = 1;
  SpaceshipDefinition.MaxEnginePower = 3;
  struct Case {
    int view;
    uint8_t outside;
    double thrust;
    bool looping;
    int hz;
  } cases[] = {{0, 0, 1, true, 44100 * 2 / 4}, {2, 0, -3, true, 44100},  {3, 0, 1, false, -1},
               {6, 0, 1, false, -1},           {6, 1, 0, true, 44100 / 4}};
  for (const Case& c : cases) {
    ShipCameraView = c.view;
    SpaceshipDefinition.EngineSoundOutside = c.outside;
    ShipThrust = c.thrust;
    UpdateEngineSound();
    EXPECT_EQ(eng::SoundLooping(32) != 0, c.looping) << c.view;
    if (c.hz > 0) {
      EXPECT_EQ(plat::Sound(32)->speedHz, c.hz) << c.view << " " << c.thrust;
    }
  }
  // As music it plays but its speed never changes.
  EngineSoundIsWave = 0;
  ShipCameraView = 0;
  ShipThrust = 3;
  plat::Sound(32)->speedHz = 1234;
  UpdateEngineSound();
  EXPECT_EQ(plat::Sound(32)->speedHz, 1234);
}

TEST_F(ShipLightingTest, TheModelsAnimationLoopsEndsOnceAndOverflowsNothing) {
  SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  d.ShipAnimationOn = 1;
  d.ShipAnimationSeconds = 1;
  ShipFrameCount = 20;
  auto frameAt = [](int64_t ms) {
    FrameTime = ms;
    AnimateShipModel();
    return plat::Object(ShipObject)->frame;
  };
  // Looping: t = 500 of 1000 ms gives frame 10; with time factor 2, 30 wraps to 10, while a
  // frame equal to the count stays.
  d.ShipAnimationLoop = 1;
  ShipAnimStart = ShipAnimLastTime = 0;
  EXPECT_EQ(frameAt(500), 10);
  ShipTimeFactor = 2;
  EXPECT_EQ(frameAt(500), 10) << "30 wraps by modulo";
  EXPECT_EQ(frameAt(550), 13) << "11 x 3 = 33 wraps to 13";
  ShipTimeFactor = 1;
  EXPECT_EQ(frameAt(500), 20) << "a frame equal to the count stays";
  ShipTimeFactor = 1e9;
  const int huge = frameAt(600);
  EXPECT_GE(huge, 0);
  EXPECT_LE(huge, 20);
  // Once: only while triggered, ending at the count with the trigger cleared.
  ShipTimeFactor = 0;
  d.ShipAnimationLoop = 0;
  ShipAnimTrigger = 1;
  ShipAnimStart = ShipAnimLastTime = 1000;
  EXPECT_EQ(frameAt(1250), 5);
  EXPECT_EQ(frameAt(1980), 20);
  EXPECT_EQ(ShipAnimTrigger, 0);
  plat::Object(ShipObject)->frame = 3;
  EXPECT_EQ(frameAt(1990), 3) << "not triggered: nothing moves";
}

TEST_F(ShipLightingTest, InsideAGalaxyTheBoostIsAtMost15ForASpiralAnd128ForAnIrregular) {
  SpaceshipOptions.advancedLighting = 1;
  ShipLightCount = 1;
  ShowClusters = 0;
  ShowGalaxies = 1;
  SceneScale = 1;
  ObjectSteps[0] = 100000;
  CompanionFlag[0] = 1;
  GalaxyCatalog.z[0] = 1;
  GalaxyWork.fadeBase[0] = 10;
  GalaxyWork.sizeScale[0] = 1;
  GalaxyWork.absoluteMagnitude[0] = -500;
  for (int c = 0; c < 3; ++c) GalaxyDraw.colour[0][c] = 255;
  struct Case {
    int type, boost;
  } cases[] = {{1, 15}, {2, 128}};
  for (const Case& c : cases) {
    GalaxyWork.typeCode[0] = c.type;
    UpdateShipLighting();
    ASSERT_EQ(BrightRanked.kind, kTargetGalaxy) << c.type;
    ASSERT_LT(GalaxyWork.fadeFactor[0], 1) << "the camera is inside";
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(ShipAmbientBoost[k], c.boost) << c.type << " " << k;
      EXPECT_NEAR(Get(63000, "ambiColor")[size_t(k)], (20 + c.boost) / 255.0, 1e-5) << c.type;
    }
  }
}
