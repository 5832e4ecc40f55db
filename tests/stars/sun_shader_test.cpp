// The star pictures and shaders rebuilt at run time, on the null renderer with stand-in packs
// whose pictures name their source: which pack fills the maps and discs by texture quality,
// solar filter and flare settings; outside a system only the shader, the images and the halos
// change; inside one the sphere, shell, flare master, flames and the multiple system's members
// take the new pictures and shaders; a short or missing pack leaves the old pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/os/messagebox.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

int Code(int image) { return int((eng::ImagePixel(image, 0, 0) >> 16) & 0xFF); }
int Member(int image) { return int((eng::ImagePixel(image, 0, 0) >> 8) & 0xFF); }

const plat::ObjectState& Obj(int o) { return *plat::Object(o); }
int Stage(int object, int stage) { return Obj(object).limbs[0].stages[stage].imageNumber; }

// The lava shader of a single star, by the effect detail level.
int SingleStarLava() { return 14134 + 2 * EffectDetailLevel; }

class SunShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null});
    CreateEngineRegisters();
    StartupPhase = 0;
    LanguageFlag = 0;
    EngineStatistic = 3.0f;
    StarFlaresOn = ComplexFlaresOn = LensFlareOn = 1;
    FlareEffectsOff = 0;
    RealStarColours = 0;
    SolarParticlesOn = 0;
    Records("metx", "brtx");
    TextureQualityMedium = 1;
    LoadStarTextures();
  }
  void TearDown() override { plat::Shutdown(); }
  static void Records(const char* quality, const char* filter) {
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "%s\n", quality);
    std::snprintf(SettingsRecords[5], sizeof SettingsRecords[5], "%s\n", filter);
  }
  // Star s's sphere, shell and the flare master, each in a picture no reload gives.
  static void MakeStarObjects(int s, int colourClass) {
    StarCatalog.colourClass[s] = colourClass;
    StarCatalog.colourR[s] = 255, StarCatalog.colourG[s] = 204, StarCatalog.colourB[s] = 102;
    StarCatalog.oblateness[s] = 100;
    eng::MakeObjectSphere(StarObjects.Number(s), 1, 8, 8);
    eng::MakeObjectPlain(StarShellObject(s), 1, 1);
    for (int o : {StarObjects.Number(s), StarShellObject(s)}) eng::TextureObject(o, StarPointImage);
    if (!eng::ObjectExists(FlareElementObjects.Number(0))) eng::MakeObjectPlain(FlareElementObjects.Number(0), 1, 1);
    eng::TextureObject(FlareElementObjects.Number(0), StarPointImage);
  }
  static void EnterSystemOf(int s) {
    EnteredSystemStar = s;
    SceneScale = 10;
  }
  TempWorkdir dir_;
};

struct ReloadCase {
  const char* name;
  const char* quality;
  const char* filter;
  uint8_t starFlares, lensFlare;
  int mapCode;
  int flareCode, flareFirst;
  int plainCode, plainFirst;
};

}  // namespace

TEST_F(SunShaderTest, TheReloadReadsTheLargerPacksAboveLowQualityAndTheStartUpOnesAtLow) {
  const ReloadCase cases[] = {
      {"medium, filter on", "metx", "artx", 1, 1, kReloadFilterPack, kReloadFlarePack, 1, kReloadPlainPack, 1},
      // The low-intensity combination: both disc sets from one pack, the flare set first.
      {"medium, low intensity", "metx", "brtx", 1, 1, kReloadBrightPack, kReloadLowIntensityPack, 1,
       kReloadLowIntensityPack, 8},
      {"medium, no flares, no filter", "metx", "brtx", 0, 0, kReloadBrightPack, kReloadFlarePack, 1,
       kReloadBrightPlainPack, 1},
      {"high reads the same packs", "hhhh", "artx", 1, 1, kReloadFilterPack, kReloadFlarePack, 1, kReloadPlainPack, 1},
      {"low, filter on", "lotx", "artx", 1, 1, kSurfaceFilterPack, kFlarePack, 1, kPlainPack, 1},
      {"low, low intensity", "lotx", "brtx", 1, 1, kSurfaceBrightPack, kLowIntensityPack, 1, kLowIntensityPack, 8},
  };
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextureQualityLow = c.quality[0] == 'l';
    TextureQualityMedium = c.quality[0] == 'm';
    TextureQualityHigh = c.quality[0] == 'h';
    StarFlaresOn = c.starFlares;
    LensFlareOn = c.lensFlare;
    Records(c.quality, c.filter);
    LoadSunShader();
    // The reload takes the filter from its record itself.
    EXPECT_EQ(SolarFilterOn, std::string(c.filter) == "artx");
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(Code(SurfaceMapImages.Number(k)), c.mapCode) << k;
      EXPECT_EQ(Member(SurfaceMapImages.Number(k)), k);
      EXPECT_EQ(Code(StarDiscFlareImages.Number(k)), c.flareCode) << k;
      EXPECT_EQ(Member(StarDiscFlareImages.Number(k)), c.flareFirst + k - 1);
      EXPECT_EQ(Code(StarDiscPlainImages.Number(k)), c.plainCode) << k;
      EXPECT_EQ(Member(StarDiscPlainImages.Number(k)), c.plainFirst + k - 1);
    }
    EXPECT_TRUE(eng::EffectExists(SunShaderEffect));
    EXPECT_TRUE(eng::ImageExists(StarShaderMapImage));
  }
}

// Outside a planetary system the star objects keep their pictures; only the shader, the
// images and the halos change.
TEST_F(SunShaderTest, OutsideASystemOnlyTheShaderTheImagesAndTheHalosChange) {
  MakeStarObjects(0, 1);
  constexpr int kHaloStar = 90, kSlot = 4;
  StarCatalog.colourClass[kHaloStar] = 5;
  StarCatalog.colourR[kHaloStar] = 51, StarCatalog.colourG[kHaloStar] = 102, StarCatalog.colourB[kHaloStar] = 255;
  StarHaloSlot[kHaloStar] = kSlot;
  const int halo = HaloObjects.Number(kSlot);
  eng::MakeObjectPlain(halo, 1, 1);
  EnteredSystemStar = 0;
  SceneScale = 4;  // the Sun shown, its system not entered
  eng::DeleteEffect(SunShaderEffect);
  LoadSunShader();
  EXPECT_TRUE(eng::EffectExists(SunShaderEffect));
  for (int o : {StarObjects.Number(0), StarShellObject(0), FlareElementObjects.Number(0)}) {
    EXPECT_EQ(Stage(o, 0), StarPointImage) << o;
    EXPECT_EQ(Obj(o).effect, 0) << o;
  }
  EXPECT_EQ(Stage(halo, 0), LensFlareImages.Number(5));
  EXPECT_EQ(Obj(halo).effect, 0);

  // Real star colours: the white glare under the slot's colour effect in the star's colour.
  RealStarColours = 1;
  Records("metx", "artx");
  LoadSunShader();
  EXPECT_EQ(Stage(halo, 0), 20031);
  EXPECT_EQ(Obj(halo).effect, 4600 - kSlot);
  ASSERT_TRUE(eng::EffectExists(4600 - kSlot));
  const plat::EffectValue& colour = plat::Effect(4600 - kSlot)->values["colour"];
  EXPECT_NEAR(colour.v[0], 0.2f * 0.95f, 1e-5);
  EXPECT_NEAR(colour.v[2], 1.0f * 0.95f, 1e-5);
  // And back: the class's glare with no colour effect over it.
  RealStarColours = 0;
  LoadSunShader();
  EXPECT_EQ(Stage(halo, 0), LensFlareImages.Number(5));
  EXPECT_EQ(Obj(halo).effect, 0);
  StarHaloSlot[kHaloStar] = -1;
}

TEST_F(SunShaderTest, InTheSunsSystemTheSphereShellAndMasterTakeTheirVariants) {
  MakeStarObjects(0, 1);
  EnterSystemOf(0);
  const int sphere = StarObjects.Number(0), shell = StarShellObject(0), master = FlareElementObjects.Number(0);
  struct Case {
    const char* name;
    uint8_t real, lensFlare, flareEffectsOff;
    int sphere0, sphereEffect, shellImage, shellEffect, masterImage, masterEffect;
  } cases[] = {
      {"class colours, flare", 0, 1, 0, 30001, SunShaderEffect, 20001, 0, 20029, 0},
      {"class colours, lens flare off", 0, 0, 0, 30001, SunShaderEffect, 20008, 0, 20029, 0},
      {"class colours, flare effects off", 0, 1, 1, 30001, SunShaderEffect, 20008, 0, 20029, 0},
      {"real colours, flare", 1, 1, 0, 30003, -1, 20003, 5000, 20031, 5000},
      {"real colours, plain", 1, 0, 0, 30003, -1, 20010, 5000, 20031, 5000},
      {"back to class colours", 0, 1, 0, 30001, SunShaderEffect, 20001, 0, 20029, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RealStarColours = c.real;
    LensFlareOn = c.lensFlare;
    FlareEffectsOff = c.flareEffectsOff;
    LoadSunShader();
    EXPECT_EQ(Stage(sphere, 0), c.sphere0);
    EXPECT_EQ(Stage(sphere, 1), StarShaderMapImage);
    EXPECT_EQ(Obj(sphere).effect, c.sphereEffect < 0 ? SingleStarLava() : c.sphereEffect);
    EXPECT_EQ(Stage(shell, 0), c.shellImage);
    EXPECT_EQ(Obj(shell).effect, c.shellEffect);
    EXPECT_EQ(Stage(master, 0), c.masterImage);
    EXPECT_EQ(Obj(master).effect, c.masterEffect);
  }
  // The lava shader in the star's colours (its "colour" a sixth of them).
  ASSERT_TRUE(eng::EffectExists(SingleStarLava()));
  EXPECT_NEAR(plat::Effect(SingleStarLava())->values["colour"].v[1], 0.8f / 6, 1e-5);
}

TEST_F(SunShaderTest, TheFlamesTakeTheWhitePicturesUnderTheirColourEffects) {
  MakeStarObjects(0, 6);
  for (int f : {FlameObjectA, FlameObjectB}) eng::MakeObjectPlain(f, 1, 1);
  EnterSystemOf(0);
  StarCatalog.radius[0] = 1;
  SolarParticlesOn = 1;
  RealStarColours = 1;
  LoadSunShader();
  EXPECT_EQ(Stage(FlameObjectA, 0), FlameImages.Number(3));
  EXPECT_EQ(Stage(FlameObjectB, 0), FlameMoreImages.Number(3));
  EXPECT_EQ(Obj(FlameObjectA).effect, 14143 + 2 * EffectDetailLevel);
  EXPECT_EQ(Obj(FlameObjectB).effect, 14144 + 2 * EffectDetailLevel);
  EXPECT_EQ(plat::Effect(14144 + 2 * EffectDetailLevel)->values["offset_UV"].v[0], 0.05f);
  // The particle sizes followed the lighting radius and the star keeps its own.
  EXPECT_EQ(StarCatalog.radius[0], 1);
  RealStarColours = 0;
  LoadSunShader();
  EXPECT_EQ(Stage(FlameObjectA, 0), FlameImages.Number(6));
  EXPECT_EQ(Obj(FlameObjectA).effect, 0);
}

// Every listed member is rebuilt, the list's closing -1 taken for no star; a member's lava
// shader is numbered by its place in the list, a star listed as a body by its ordinal.
TEST_F(SunShaderTest, MembersOfAMultipleStarAndAStarListedAsABodyKeepTheirShaderNumbers) {
  constexpr int kFirst = 70, kSecond = 71;
  MakeStarObjects(kFirst, 2);
  MakeStarObjects(kSecond, 6);
  StarCatalog.multipleCode[kFirst] = StarCatalog.multipleCode[kSecond] = 1;
  CompanionList[0] = kFirst, CompanionList[1] = kSecond, CompanionList[2] = -1;
  CompanionCount = 2;
  EnterSystemOf(kFirst);
  LoadSunShader();
  EXPECT_EQ(Stage(StarObjects.Number(kSecond), 0), SurfaceMapImages.Number(6));
  EXPECT_EQ(Stage(StarObjects.Number(kSecond), 1), StarShaderMapImage);
  EXPECT_EQ(Obj(StarObjects.Number(kSecond)).effect, SunShaderEffect);
  EXPECT_EQ(Stage(StarShellObject(kSecond), 0), StarDiscFlareImages.Number(6));
  RealStarColours = 1;
  LoadSunShader();
  EXPECT_EQ(Stage(StarObjects.Number(kSecond), 0), SurfaceMapImages.Number(3));
  EXPECT_EQ(Obj(StarObjects.Number(kFirst)).effect, 14135 + 2 * EffectDetailLevel + 0);
  EXPECT_EQ(Obj(StarObjects.Number(kSecond)).effect, 14135 + 2 * EffectDetailLevel + 1);
  EXPECT_EQ(Obj(StarShellObject(kSecond)).effect, StarColourEffects.Number(kSecond));
  CompanionList[0] = CompanionList[1] = -1;
  CompanionCount = 0;

  constexpr int kBodyStar = 80, kRow = 300;
  MakeStarObjects(kBodyStar, 4);
  StarPlanetRow[kBodyStar] = kRow;
  PlanetStellarBodyOrdinal[kRow] = 2;
  EnterSystemOf(kBodyStar);
  LoadSunShader();
  EXPECT_EQ(Obj(StarObjects.Number(kBodyStar)).effect, SingleStarLava() + 2);
  StarPlanetRow[kBodyStar] = 0;
}

TEST_F(SunShaderTest, AColourClassOutsideOneToSevenLeavesTheSpheresPicturesAlone) {
  MakeStarObjects(0, 9);
  EnterSystemOf(0);
  LoadSunShader();
  EXPECT_EQ(Stage(StarObjects.Number(0), 0), StarPointImage);
  EXPECT_EQ(Obj(StarObjects.Number(0)).effect, 0);
}

// Each image the reload's packs do not give keeps its old picture, and each faulty pack is
// reported once.
TEST_F(SunShaderTest, AShortOrMissingReloadPackLeavesTheOldPictures) {
  const std::filesystem::path packs = std::filesystem::path(dir_.path()) / "dat0001";
  std::vector<std::string> three = CodedPictures(kReloadFilterPack, 3);
  three.insert(three.begin(), "");
  std::ofstream(packs / "dat006.orv", std::ios::binary) << PackOf(three);
  std::filesystem::remove(packs / "dat13009.orv");
  WarningMessagesOn = 1;
  plat::test::ClearMessageBoxes();
  StarFlaresOn = 0;  // not the low-intensity combination
  Records("metx", "artx");
  LoadSunShader();
  EXPECT_EQ(plat::test::MessageBoxes().size(), 2u);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Code(SurfaceMapImages.Number(k)), kReloadFilterPack) << k;
  // The start-up's maps had no filter: the ones the short pack lacks are those.
  for (int k = 4; k <= 7; ++k) EXPECT_EQ(Code(SurfaceMapImages.Number(k)), kSurfaceBrightPack) << k;
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(Code(StarDiscFlareImages.Number(k)), kReloadFlarePack) << k;
    EXPECT_EQ(Code(StarDiscPlainImages.Number(k)), kLowIntensityPack) << k;
  }
  WarningMessagesOn = 0;
}
