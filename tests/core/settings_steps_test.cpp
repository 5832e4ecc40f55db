// What single records do in the settings pass: at start-up, and at run time after a dialog
// or a menu command changed them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "platform/os/messagebox.h"
#include "platform/os/window.h"
#include "stars/state.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using Records = std::vector<std::pair<int, std::string>>;
using testing_support::InstalledSettings;

class SettingsStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 1024, 768, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
  }
  void TearDown() override { plat::Shutdown(); }
  void StartUp(const Records& records = {}) {
    testing_support::WriteConfigFolder(dir_, records);
    StartupPhase = 1;
    ApplySettings();
    StartupPhase = 0;
    plat::test::ClearMessageBoxes();
  }
  // A run-time pass over a file with these records.
  void Pass(const Records& records) {
    dir_.Write("config/config.sol", InstalledSettings(records));
    ApplySettings();
  }
  std::string FileRecord(int record) const { return dir_.Read("config/config.sol").substr(size_t(record) * 6, 4); }
  std::vector<std::string> InfoTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : plat::test::MessageBoxes()) {
      EXPECT_EQ(box.title, "Info:");
      texts.push_back(box.text);
    }
    return texts;
  }
  testing_support::TempWorkdir dir_;
};

const std::string kRestart = "Please restart for DX effects to take full effect.";

}  // namespace

// ---- Effect level and shaders ----

// The minimum effect level at start-up forces the shader records off and saves them.
TEST_F(SettingsStepTest, MinimumEffectsAtStartUpSwitchTheShadersOffInTheFile) {
  StartUp({{24, "efof"}, {47, "SHAA"}, {48, "SHNA"}, {51, "RSCA"}, {54, "SPRA"}});
  EXPECT_EQ(EffectsMinimum, 1);
  EXPECT_EQ(AtmosphereShaderOn, 0);
  EXPECT_EQ(ReliefShaderOn, 0);
  EXPECT_EQ(RealStarColours, 0);
  EXPECT_EQ(RingShaderOn, 0);
  EXPECT_EQ(FileRecord(47), "SHAD");
  EXPECT_EQ(FileRecord(48), "SHND");
  EXPECT_EQ(FileRecord(51), "RSCD");
  // The ring shader's flag is not set yet when the level is applied: its record stays, and
  // its own step keeps it off at the minimum level.
  EXPECT_EQ(FileRecord(54), "SPRA");
  EXPECT_EQ(EngineStatistic, 0);
}

// At run time the same change only tells the user.
TEST_F(SettingsStepTest, MinimumEffectsAtRunTimeOnlyShowTheBox) {
  StartUp({{47, "SHAA"}});
  Pass({{24, "efof"}, {47, "SHAA"}});
  EXPECT_EQ(AtmosphereShaderOn, 1);
  EXPECT_EQ(FileRecord(47), "SHAA");
  ASSERT_EQ(InfoTexts().size(), 1u);
  EXPECT_EQ(InfoTexts()[0].substr(0, 26), "DX Effects set to minimum.");
}

TEST_F(SettingsStepTest, RestartBoxOnlyWhenTheLevelRises) {
  struct Step {
    const char* level;
    bool restartBox;
  } steps[] = {{"efon", true}, {"efme", false}, {"efon", true}, {"efof", false}, {"efme", true}};
  StartUp({{24, "efme"}});
  for (const Step& s : steps) {
    plat::test::ClearMessageBoxes();
    Pass({{24, s.level}});
    std::vector<std::string> texts = InfoTexts();
    bool restart = !texts.empty() && texts[0] == kRestart;
    EXPECT_EQ(restart, s.restartBox) << s.level;
  }
}

TEST_F(SettingsStepTest, MediumAndMinimumLevelsDropTheRicherEffects) {
  StartUp({{24, "efon"}});
  const char* text = "//@effect\n//@technique main\n//@pass\n//@fragment\nvoid main() { fx_FragColour = vec4(1); }\n";
  for (int effect : {2, 17, 32, 33, 71})
    ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text), std::strlen(text), effect));
  Pass({{24, "efme"}});
  for (int effect : {2, 17, 32, 71}) EXPECT_EQ(eng::EffectExists(effect), 0) << effect;
  EXPECT_EQ(eng::EffectExists(33), 1);
  EXPECT_EQ(EffectsMedium, 1);
}

// ---- Night lights and shadows ----

TEST_F(SettingsStepTest, NightLightsWithoutTheAtmosphereShaderTellTheUser) {
  StartUp({{26, "nlof"}, {47, "SHAD"}});
  EnteredSystemStar = 0;
  Pass({{26, "nlon"}, {47, "SHAD"}});
  EXPECT_EQ(NightLightsOn, 1);
  ASSERT_EQ(InfoTexts().size(), 1u);
  EXPECT_EQ(InfoTexts()[0].substr(0, 58), "The Earth needs atmospheric shader for night lights to sho");
  plat::test::ClearMessageBoxes();
  Pass({{26, "nlof"}, {47, "SHAD"}});
  EXPECT_TRUE(InfoTexts().empty()) << "turning them off says nothing";
  Pass({{26, "nlon"}, {47, "SHAA"}});
  EXPECT_TRUE(InfoTexts().empty()) << "with the shader the lights show";
}

TEST_F(SettingsStepTest, SoftShadowLayersAboveTenAreWrittenAsTen) {
  StartUp({{53, "12  "}});
  EXPECT_EQ(SoftShadowLayers, 12);
  EXPECT_EQ(SoftShadowLayersBuilt, 12);
  MarkRecordChanged(53);
  Pass({{53, "12  "}});
  EXPECT_EQ(FileRecord(53), "10  ");
}

// Record 4 is "sode" after every read: the pass takes the shadows-off path and puts the
// Sun's light back as a point light at the Sun.
TEST_F(SettingsStepTest, ShadowsPassRestoresTheSunsLight) {
  StartUp();
  EnteredSystemStar = 0;
  StarCatalog.x[0] = 10;
  StarCatalog.y[0] = 20;
  StarCatalog.z[0] = 30;
  StarCatalog.radius[0] = 1;
  eng::MakeObjectBox(350110, 1, 1, 1);
  MarkRecordChanged(4);
  Pass({});
  ASSERT_EQ(eng::LightExists(1), 1);
  EXPECT_FLOAT_EQ(plat::Light(1)->position.x, 10);
  EXPECT_FLOAT_EQ(plat::Light(1)->range, float(500 * (10 + 236701.099418754)));
  EXPECT_EQ(eng::ObjectExists(350110), 0);
  EXPECT_FALSE(plat::Light(0)->shown);
}

// ---- Particles, field of view, frame rate ----

TEST_F(SettingsStepTest, ParticleAmountAtStartUpTakesFiftyToTwoHundredFifty) {
  for (auto [record, amount] : std::vector<std::pair<std::string, int>>{{"40  ", 100}, {"250 ", 250}, {"50  ", 50}, {"251 ", 100}}) {
    ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = 100;
    std::memset(PreviousSettingsRecords, 0, sizeof PreviousSettingsRecords);
    StartUp({{30, record}});
    for (int pool = 0; pool < 3; ++pool) EXPECT_EQ(ParticleAmount[pool], amount) << record;
  }
}

TEST_F(SettingsStepTest, DialogValuesInMemoryAreWrittenBackToTheirRecords) {
  StartUp();
  ParticleAmount[0] = 75;
  MasterVolume = 0.995f;
  CameraFov = 42;
  for (int r : {30, 44, 45}) MarkRecordChanged(r);
  Pass({{46, "AUFD"}});
  EXPECT_EQ(FileRecord(30), "75  ");
  EXPECT_EQ(FileRecord(44), "100 ");
  EXPECT_EQ(FileRecord(45), "42  ");
  MasterVolume = 0.05f;
  MarkRecordChanged(44);
  Pass({{46, "AUFD"}});
  EXPECT_EQ(FileRecord(44), "5   ");
}

TEST_F(SettingsStepTest, FieldOfViewAtStartUp) {
  struct Case {
    int width;
    const char* record;
    float fov;
    const char* written;
  } cases[] = {{1024, "30  ", 55, "55  "}, {1280, "30  ", 40, "40  "}, {1280, "50  ", 50, "50  "},
               {1024, "65  ", 55, "65  "}, {1280, "5   ", 55, "5   "}, {1280, "64  ", 64, "64  "}};
  for (const Case& c : cases) {
    plat::Init({plat::Renderer::Null, c.width, 768, 32});
    std::memset(PreviousSettingsRecords, 0, sizeof PreviousSettingsRecords);
    StartUp({{1, c.width == 1280 ? "1280" : "1024"}, {45, c.record}, {46, "AUFD"}});
    EXPECT_EQ(CameraFov, c.fov) << c.width << " " << c.record;
    EXPECT_EQ(FileRecord(45), c.written) << c.width << " " << c.record;
  }
}

TEST_F(SettingsStepTest, FrameRateLimitIsThirtyOrMoreOrNone) {
  StartUp({{10, "15  "}});
  EXPECT_EQ(plat::SyncRate(), 30);
  Pass({{10, "0   "}});
  EXPECT_EQ(plat::SyncRate(), 0);
  Pass({{10, "75  "}});
  EXPECT_EQ(plat::SyncRate(), 75);
}

TEST_F(SettingsStepTest, AmbientLightReachesTheEngineOnlyInASystemWithBodies) {
  EnteredSystemStar = 0;
  OrdinaryBodyCount[0] = 0;
  StartUp({{9, "20  "}});
  EXPECT_EQ(AmbientLight, 20);
  EXPECT_EQ(plat::AmbientLevel(), 0);
  OrdinaryBodyCount[0] = 9;
  Pass({{9, "30  "}});
  EXPECT_EQ(AmbientLight, 30);
  EXPECT_FLOAT_EQ(plat::AmbientLevel(), 0.3f);
}

// ---- Flares and the solar atmosphere ----

TEST_F(SettingsStepTest, FlareEffectsOffGiveEveryHaloBack) {
  StartUp();
  StarHaloSlot[5] = 3;
  HaloSlotOwner[3] = 5;
  StarHaloSlot[6] = -1;
  Pass({{8, "lede"}});
  EXPECT_EQ(FlareEffectsOff, 1);
  EXPECT_EQ(StarHaloSlot[5], -1);
  EXPECT_EQ(HaloSlotOwner[3], -1);
}

TEST_F(SettingsStepTest, SolarAtmosphereAsksForItsLevelOnlyWhenItDiffers) {
  StartUp({{6, "asnn"}});
  CoronaEffectLevel = 2;
  CoronaLevelRequestPending = 0;
  Pass({{6, "ashd"}});
  EXPECT_EQ(CoronaLevelRequestPending, 0) << "already at level 2";
  EXPECT_FALSE(win::MenuItemGrayed(MainMenu, 40104));
  CoronaEffectLevel = 0;
  Pass({{6, "assf"}});
  EXPECT_EQ(CoronaLevelRequest, 1);
  EXPECT_EQ(CoronaLevelRequestPending, 1);
  EXPECT_EQ(CoronaTransitionActive, 1);
  for (unsigned item : {40103u, 40104u, 40105u}) EXPECT_TRUE(win::MenuItemGrayed(MainMenu, item)) << item;
}

// ---- Families, time, sound and selections ----

TEST_F(SettingsStepTest, StandardTimeZoneBiasGivesTheOffsetWithItsMinutes) {
  StartUp({{13, "-330"}, {12, "-270"}});
  // The half hour is kept (India): universal time = local time - 5.5 hours.
  EXPECT_DOUBLE_EQ(TimeZoneOffset, -5.5);
}

TEST_F(SettingsStepTest, ObjectStepsAreClamped) {
  StartUp({{22, "25  "}, {23, "30  "}, {21, "7   "}});
  EXPECT_EQ(ObjectSteps[0], 1);
  EXPECT_EQ(ObjectSteps[1], 20);
  EXPECT_EQ(ObjectSteps[2], 10);
  Pass({{22, "0   "}, {23, "-3  "}});
  EXPECT_EQ(ObjectSteps[2], 1);
  EXPECT_EQ(ObjectSteps[1], 1);
}

TEST_F(SettingsStepTest, StartUpFlagsOfTheFamilies) {
  StartUp({{16, "mpof"}, {17, "neof"}, {18, "clon"}, {19, "gaof"}, {20, "gfon"}, {7, "asac"}});
  EXPECT_EQ(TextureFlag, 1);
  EXPECT_EQ(ShowNebulae, 0);
  EXPECT_EQ(ShowClusters, 1);
  EXPECT_EQ(ShowGalaxies, 0);
  EXPECT_EQ(ShowFarGalaxies, 1);
  EXPECT_EQ(AsteroidsOn, 1);
}

TEST_F(SettingsStepTest, AsteroidBeltCountsAsOneOfTheSunsBodies) {
  StartUp();
  AsteroidObjectBase = AsteroidBeltObjects.base;
  Pass({{7, "asde"}});
  EXPECT_EQ(AsteroidsOn, 0);
  EXPECT_EQ(StarCatalog.planetCount[0], 10);
  // Off at start-up, its name was not split with the Sun's rows.
  std::snprintf(PlanetCatalog.name[131], 60, "Asteroid belt");
  PlanetCatalog.shortName[131][0] = 0;
  Pass({{7, "asac"}});
  EXPECT_EQ(AsteroidsOn, 1);
  EXPECT_EQ(StarCatalog.planetCount[0], 11);
  EXPECT_STREQ(PlanetCatalog.shortName[131], "Asteroid belt") << "the name its panel shows";
  EXPECT_EQ(eng::ObjectExists(20005), 1) << "the belt's cone";
}

// Inside a disc's system the belt takes the disc's turn and lies in it, through the same turn
// the disc is built with.
TEST_F(SettingsStepTest, AsteroidsSwitchedOnInADiscsSystemLieInTheDisc) {
  StartUp({{7, "asde"}});
  constexpr int kStar = 45, kRow = 60;
  AsteroidObjectBase = AsteroidBeltObjects.base;
  for (int i = 24; i <= AsteroidBeltObjects.last; ++i) eng::MakeObjectPlain(AsteroidObjectBase + i, 1, 1);
  const int disc = BodyObjects.Number(kStar + kRow);
  eng::MakeObjectPlain(disc, 1, 1);
  StarCatalog.firstPlanet[kStar] = kRow;
  StarCatalog.planetCount[kStar] = 1;
  StarCatalog.variableType[kStar] = 0;
  StarCatalog.oblateness[kStar] = 100;
  StarCatalog.radius[kStar] = 1;
  StarCatalog.distance[kStar] = 10;  // near for its radius: turned about x
  StarTiltX[kStar] = 20;
  PlanetCatalog.kind[kRow] = kBeltKind;
  PlanetCatalog.orbitRadius[kRow] = 10;
  EnteredSystemStar = kStar;
  DayNumber = 0;
  Pass({{7, "asac"}});
  EXPECT_EQ(AsteroidsOn, 1);
  EXPECT_FLOAT_EQ(plat::Object(disc)->ax, 20);
  const plat::ObjectState& first = *plat::Object(AsteroidObjectBase + 25);
  EXPECT_EQ(first.order, plat::RotationOrder::Zyx);
  EXPECT_FLOAT_EQ(first.ax, 20);
  EXPECT_FLOAT_EQ(first.ay, 15);
  EXPECT_TRUE(first.shown);
  EXPECT_FLOAT_EQ(BeltInnerRadius, 9);
}

TEST_F(SettingsStepTest, SoundOffStopsTheRotationButKeepsTheOverlayTrack) {
  StartUp();
  MusicActive = 1;
  for (int t = 1; t <= kMusicTrackCount; ++t) MusicTrackStart[t] = 1000 + t;
  Pass({{11, "muof"}});
  EXPECT_EQ(MusicActive, 0);
  for (int t = 1; t <= kMusicTrackCount; ++t) EXPECT_EQ(MusicTrackStart[t], t == kOverlayTrack ? 1000 + t : 0) << t;
}

// A selection marker for galaxies while galaxies are off still runs the star import and is
// deleted with the others.
TEST_F(SettingsStepTest, SelectionMarkersAreDeletedAfterTheImport) {
  StartUp({{19, "gaof"}});
  dir_.Write("config/gsel.tmp", "1\r\n");
  dir_.Write("config/ssel.tmp", "1\r\n");
  Pass({{19, "gaof"}});
  EXPECT_FALSE(dir_.Exists("config/gsel.tmp"));
  EXPECT_FALSE(dir_.Exists("config/ssel.tmp"));
}
