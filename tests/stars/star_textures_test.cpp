// The star textures: which pack or loose folder fills each image number by texture quality,
// solar filter and flare settings (each stand-in picture's colour names its source), missing
// loose files reported once, and the two re-texturing passes of the entered system.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/messagebox.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

class StarTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null});
    LanguageFlag = 0;
    StartupPhase = 0;
    TextureQualityLow = TextureQualityMedium = TextureQualityHigh = 0;
    StarFlaresOn = ComplexFlaresOn = LensFlareOn = 1;
    FlareEffectsOff = 0;
    RealStarColours = 0;
  }
  void TearDown() override { plat::Shutdown(); }
  void Records(const char* quality, const char* filter) {
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "%s\n", quality);
    std::snprintf(SettingsRecords[5], sizeof SettingsRecords[5], "%s\n", filter);
  }
  TempWorkdir dir_;
};

// The source code (red) and member (green) of an image's pixel.
struct Source {
  int code, member;
};
Source SourceOf(int image) {
  uint32_t p = eng::ImagePixel(image, 0, 0);
  return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}
void ExpectSource(int image, int code, int member, const char* what) {
  Source s = SourceOf(image);
  EXPECT_EQ(s.code, code) << what << " image " << image;
  EXPECT_EQ(s.member, member) << what << " image " << image;
}

struct SourceCase {
  const char* name;
  const char* quality;
  const char* filter;
  uint8_t starFlares, lensFlare;
  int surfaceCode, surfaceFirst;  // class 1's member
  int flareCode, flareFirst;
  int plainCode, plainFirst;
};

}  // namespace

TEST_F(StarTexturesTest, EachSettingReadsItsPacksAndFolders) {
  const SourceCase cases[] = {
      // The low-intensity combination: both disc sets from dat13002.
      {"low quality", "lotx", "xxxx", 1, 1, kSurfaceBrightPack, 1, kLowIntensityPack, 1, kLowIntensityPack, 8},
      {"medium quality reads the same", "metx", "xxxx", 1, 1, kSurfaceBrightPack, 1, kLowIntensityPack, 1,
       kLowIntensityPack, 8},
      // With the solar filter the low-intensity pack is never used.
      {"solar filter", "lotx", "artx", 1, 1, kSurfaceFilterPack, 1, kFlarePack, 1, kPlainPack, 1},
      // No filter and no lens flare: the plain set from the bright source.
      {"no flares", "lotx", "xxxx", 0, 0, kSurfaceBrightPack, 1, kFlarePack, 1, kBrightPlainPack, 1},
      {"lens flare alone", "lotx", "xxxx", 0, 1, kSurfaceBrightPack, 1, kFlarePack, 1, kPlainPack, 1},
      // An unknown record 2 reads the loose folders.
      {"high quality, low intensity", "hhhh", "xxxx", 1, 1, kLooseFiles, 11, kLooseFiles, 61, kLooseFiles, 71},
      {"high quality, filter", "hhhh", "artx", 1, 1, kLooseFiles, 1, kLooseFiles, 21, kLooseFiles, 31},
      {"high quality, no flares", "hhhh", "xxxx", 0, 0, kLooseFiles, 11, kLooseFiles, 21, kLooseFiles, 41},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Shutdown();
    plat::Init({plat::Renderer::Null});
    Records(c.quality, c.filter);
    // One start-up each: the flags are set once a run.
    TextureQualityLow = TextureQualityMedium = TextureQualityHigh = 0;
    StarFlaresOn = c.starFlares;
    LensFlareOn = c.lensFlare;
    LoadStarTextures();
    EXPECT_EQ(SolarFilterOn, std::string(c.filter) == "artx");
    for (int k = 1; k <= 7; ++k) {
      ExpectSource(SurfaceMapImages.Number(k), c.surfaceCode, c.surfaceFirst + k - 1, "surface map");
      ExpectSource(StarDiscFlareImages.Number(k), c.flareCode, c.flareFirst + k - 1, "flare disc");
      ExpectSource(StarDiscPlainImages.Number(k), c.plainCode, c.plainFirst + k - 1, "plain disc");
    }
  }
}

TEST_F(StarTexturesTest, QualityFlagsBlackHoleFlamesAndSingles) {
  Records("lotx", "xxxx");
  LoadStarTextures();
  EXPECT_EQ(TextureQualityLow, 1);
  EXPECT_EQ(TextureQualityMedium + TextureQualityHigh, 0);
  ExpectSource(BlackHoleImage, kBlackHolePack, 1, "black hole");
  for (int k = 1; k <= 7; ++k) {
    ExpectSource(BlackHoleExhaustImages.Number(k), kBlackHolePack, 1 + k, "exhaust");
    ExpectSource(FlameImages.Number(k), kFlamesPack, k, "first flames");
    ExpectSource(FlameMoreImages.Number(k), kFlamesPack, 7 + k, "second flames");
    ExpectSource(LensFlareImages.Number(k), kFlamesPack, 14 + k, "lens flare");
  }
  const int singles[] = {BluePointImage, StarPointImage, WhiteDwarfLightImage, WhiteDwarfHaloImage, BlackDotImage};
  for (int k = 0; k < 5; ++k) ExpectSource(singles[k], kFlamesPack, 22 + k, "single");

  plat::Shutdown();
  plat::Init({plat::Renderer::Null});
  TextureQualityLow = 0;
  Records("hhhh", "xxxx");
  LoadStarTextures();
  EXPECT_EQ(TextureQualityHigh, 1);
  ExpectSource(BlackHoleImage, kLooseFiles, 51, "loose black hole");
  for (int k = 1; k <= 7; ++k) ExpectSource(BlackHoleExhaustImages.Number(k), kLooseFiles, 51 + k, "loose exhaust");
}

TEST_F(StarTexturesTest, MissingLooseFilesAreReportedOnceAndLeftEmpty) {
  std::filesystem::remove(std::filesystem::path(dir_.path()) / "media/NEW IMAGES SUN/HI/sunmap_ROJO_Br.jpg");
  std::filesystem::remove_all(std::filesystem::path(dir_.path()) / "media/BlackHole");
  WarningMessagesOn = 1;
  plat::test::ClearMessageBoxes();
  Records("hhhh", "xxxx");
  LoadStarTextures();
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_FALSE(eng::ImageExists(SurfaceMapImages.Number(7)));
  EXPECT_FALSE(eng::ImageExists(BlackHoleImage));
  ExpectSource(SurfaceMapImages.Number(6), kLooseFiles, 16, "the others load");
  // A missing pack leaves its images empty and the run goes on.
  std::filesystem::remove(std::filesystem::path(dir_.path()) / "dat0001/dat009.orv");
  eng::DeleteImage(FlameImages.Number(1));
  TextureQualityHigh = 0;
  Records("lotx", "xxxx");
  LoadStarTextures();
  EXPECT_FALSE(eng::ImageExists(FlameImages.Number(1)));
  ExpectSource(SurfaceMapImages.Number(1), kSurfaceBrightPack, 1, "the other packs load");
  WarningMessagesOn = 0;
}

// ---- Re-texturing the entered system ----

namespace {

constexpr int kSystemStar = 60, kRow = 300, kStellarMoon = 400, kOrdinaryMoon = 401;

void SetUpStellarSystem() {
  StarCatalog.firstPlanet[kSystemStar] = kRow;
  StarCatalog.planetCount[kSystemStar] = 1;
  StarCatalog.colourClass[kSystemStar] = 6;
  HasStellarBodies[kSystemStar] = 1;
  OrdinaryBodyCount[kSystemStar] = 0;
  PlanetCatalog.kind[kRow] = 50;
  PlanetCatalog.colourClass[kRow] = 5;
  PlanetCatalog.firstMoon[kRow] = kStellarMoon;
  PlanetCatalog.moonCount[kRow] = 2;
  MoonCatalog.planetRow[kStellarMoon] = MoonCatalog.planetRow[kOrdinaryMoon] = kRow;
  MoonCatalog.kind[kStellarMoon] = 50;
  MoonCatalog.kind[kOrdinaryMoon] = 1;
  MoonCatalog.colourClass[kStellarMoon] = 2;
  MoonCatalog.colourClass[kOrdinaryMoon] = 4;
}

int StageImage(int object) { return plat::Object(object) ? plat::Object(object)->limbs[0].stages[0].imageNumber : -1; }

}  // namespace

TEST_F(StarTexturesTest, NothingIsRetexturedWhileNoSystemIsEntered) {
  Records("lotx", "xxxx");
  LoadStarTextures();
  SetUpStellarSystem();
  eng::MakeObjectPlain(StarShellObject(kSystemStar), 1, 1);
  eng::TextureObject(StarShellObject(kSystemStar), BluePointImage);
  EnteredSystemStar = -1;
  UseFlareStarTextures();
  UsePlainStarTextures();
  EXPECT_EQ(StageImage(StarShellObject(kSystemStar)), BluePointImage);
}

TEST_F(StarTexturesTest, TheSwitchesTextureTheShellAndStellarBodiesButNoOrdinaryMoon) {
  Records("lotx", "xxxx");
  LoadStarTextures();
  SetUpStellarSystem();
  const int shell = StarShellObject(kSystemStar);
  const int body = HaloBodyObjects.Number(kSystemStar + kRow);
  const int stellarMoon = 100000 + 6 * (kSystemStar + kRow) + 1, ordinaryMoon = stellarMoon + 1;
  for (int o : {shell, body, stellarMoon, ordinaryMoon}) {
    eng::MakeObjectPlain(o, 1, 1);
    eng::TextureObject(o, BluePointImage);
  }
  EnteredSystemStar = kSystemStar;
  UseFlareStarTextures();
  EXPECT_EQ(StageImage(shell), StarDiscFlareImages.Number(6));
  EXPECT_EQ(StageImage(body), StarDiscFlareImages.Number(5));
  EXPECT_EQ(StageImage(stellarMoon), StarDiscFlareImages.Number(2));
  EXPECT_EQ(StageImage(ordinaryMoon), BluePointImage);
  LensFlareOn = 0;
  UsePlainStarTextures();
  EXPECT_EQ(StageImage(shell), StarDiscPlainImages.Number(6));
  EXPECT_EQ(StageImage(body), StarDiscPlainImages.Number(5));
  EXPECT_EQ(StageImage(stellarMoon), StarDiscPlainImages.Number(2));
  // The moon of kind 1 keeps its picture: its number is no star's.
  EXPECT_EQ(StageImage(ordinaryMoon), BluePointImage);
  EnteredSystemStar = -1;
}

TEST_F(StarTexturesTest, OrdinaryBodiesTakeTheirOwnOrTheFlareFreePicture) {
  Records("lotx", "xxxx");
  LoadStarTextures();
  // The Sun's system: planet row 123 as 100000 + 40 r with its image of the same number.
  StarCatalog.firstPlanet[0] = 123;
  StarCatalog.planetCount[0] = 1;
  PlanetCatalog.kind[123] = 1;
  PlanetCatalog.moonCount[123] = 0;
  OrdinaryBodyCount[0] = 1;
  const int halo = 100000 + 40 * 123;
  eng::MakeObjectPlain(halo, 1, 1);
  plat::CreateImage(halo, 1, 1, 1);
  plat::CreateImage(StarGlowImage, 1, 1, 1);
  EnteredSystemStar = 0;
  UseFlareStarTextures();
  EXPECT_EQ(StageImage(halo), halo);
  StarFlaresOn = 0;
  UsePlainStarTextures();
  EXPECT_EQ(StageImage(halo), StarGlowImage);
  EnteredSystemStar = -1;
  StarCatalog.planetCount[0] = 0;
  OrdinaryBodyCount[0] = 0;
}
