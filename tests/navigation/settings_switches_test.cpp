// The menu's settings switches: the tokens each writes into config.sol, one settings pass that
// takes the applied record, the check and grey states, and the coupled switches.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/services/default_settings.h"
#include "core/services/state.h"
#include "navigation/command_frame.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/menu.h"
#include "stars/state.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::InstalledSettings;

class SwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 1024, 768, 32});
    CreateEngineRegisters();
    CreateKeyListener();
    InitKeyPoller();
    testing_support::WriteConfigFolder(dir_);
    StartupPhase = 1;
    ApplySettings();
    StartupPhase = 0;
    plat::hooks::memoryMb = [this] {
      ++passes_;
      return 4000;
    };
  }
  void TearDown() override {
    plat::hooks::memoryMb = nullptr;
    plat::Shutdown();
  }
  // Chooses the item and runs the request pass with the frame's check marks.
  void Choose(int id) {
    passes_ = 0;
    CommandRequest(id) = 1;
    HandleMenuRequests();
    EXPECT_EQ(CommandRequest(id), 0) << id;
    SyncMenuChecks();
  }
  bool Checked(int id) const { return win::MenuItemChecked(MainMenu, unsigned(id)); }
  bool Grey(int id) const { return win::MenuItemGrayed(MainMenu, unsigned(id)); }
  std::string Record(int r) const { return std::string(SettingsRecords[r], 4); }
  testing_support::TempWorkdir dir_;
  int passes_ = 0;
};

struct SwitchCase {
  int id;
  std::vector<std::pair<int, std::string>> records;  // written by the first choice
  bool checkedAfter;
};

// Each switch both ways: the installed file with the switched records, one settings pass, the
// mark; the second choice gives the installed file back.
TEST_F(SwitchTest, EachSimpleSwitchWritesItsTokenAndIsAppliedOnce) {
  const SwitchCase cases[] = {
      {40084, {{26, "nlof"}}, false}, {40073, {{15, "S   "}}, true},  {40107, {{7, "asde"}}, false},
      {40108, {{17, "neof"}}, false}, {40109, {{18, "clof"}}, false}, {40110, {{19, "gaof"}}, false},
      {40111, {{20, "gfof"}}, false}, {40186, {{47, "SHAD"}}, false}, {40187, {{48, "SHND"}}, false},
      {40194, {{51, "RSCD"}}, false}, {40199, {{54, "SPRD"}}, false}, {40173, {{36, "CFLD"}}, false},
      {40164, {{25, "psof"}}, true},  {40160, {{28, "CPOA"}}, true},  {40161, {{29, "APCA"}}, true},
  };
  const std::string installed = InstalledSettings();
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.id);
    Choose(c.id);
    EXPECT_EQ(dir_.Read("config/config.sol"), InstalledSettings(c.records));
    EXPECT_EQ(dir_.Read("config/config.sol").size(), 336u);
    EXPECT_EQ(passes_, 1);
    for (int r = 0; r < kSettingsRecordCount; ++r) EXPECT_STREQ(PreviousSettingsRecords[r], SettingsRecords[r]) << r;
    EXPECT_EQ(Checked(c.id), c.checkedAfter);
    Choose(c.id);
    EXPECT_EQ(dir_.Read("config/config.sol"), installed);
  }
}

// The record applied is the one the table names, even when another record changed: the
// particle options have the solar particles' record 25 applied, which sets its flag again.
TEST_F(SwitchTest, TheAppliedRecordIsTakenEvenWhenUnchanged) {
  SolarParticlesOn = 0;
  Choose(40160);
  EXPECT_EQ(SolarParticlesOn, 1);
  EXPECT_EQ(ComplexParticleObjects, 1);
  EXPECT_TRUE(Checked(40160));
}

TEST_F(SwitchTest, EachRadioItemWritesItsTokenAndChecksItselfAlone) {
  const std::pair<int, std::pair<int, const char*>> items[] = {
      {40070, {24, "efon"}}, {40072, {24, "efof"}}, {40071, {24, "efme"}},
      {40076, {14, "1   "}}, {40075, {14, "0   "}},
      {40103, {6, "ashd"}},  {40105, {6, "asnn"}},  {40104, {6, "assf"}},
  };
  for (auto& [id, record] : items) {
    SCOPED_TRACE(id);
    Choose(id);
    EXPECT_EQ(Record(record.first), record.second);
    EXPECT_EQ(passes_, 1);
  }
  EXPECT_EQ(LanguageFlag, 0);
  Choose(40191);  // the detail: maximum, minimum, dynamic
  EXPECT_EQ(Record(50), "MLOA");
  EXPECT_EQ(Record(49), "LODD");
  EXPECT_TRUE(Checked(40191));
  EXPECT_FALSE(Checked(40189));
  Choose(40192);
  EXPECT_EQ(Record(50), "MLOD");
  EXPECT_TRUE(Checked(40192));
  Choose(40192);  // already minimum: nothing to do
  EXPECT_EQ(passes_, 0);
  Choose(40189);
  EXPECT_EQ(Record(49), "LODA");
  EXPECT_EQ(DynamicLodOn, 1);
  EXPECT_EQ(DynamicMapDetail, 1);
  EXPECT_TRUE(Checked(40189));
}

TEST_F(SwitchTest, GravityOptionsSwitchTheParticlesAndEachOther) {
  Choose(40164);  // solar particles off
  ASSERT_EQ(Record(25), "psof");
  Choose(40165);  // companion stars gravity on: the particles come on with the gravitatory ones
  EXPECT_EQ(Record(25), "pson");
  EXPECT_EQ(Record(31), "GCSA");
  EXPECT_EQ(Record(33), "GPAA");
  EXPECT_FALSE(Checked(40164));
  EXPECT_FALSE(Checked(40167));
  Choose(40165);  // off again while the emitter gravity is off: all gravity off
  EXPECT_EQ(Record(31), "GCSD");
  EXPECT_EQ(Record(32), "GESD");
  EXPECT_EQ(Record(33), "GPAD");
  EXPECT_TRUE(Checked(40167));
  Choose(40167);  // Off of the gravitatory particles: both options on
  EXPECT_EQ(Record(31), "GCSA");
  EXPECT_EQ(Record(32), "GESA");
  EXPECT_EQ(Record(33), "GPAA");
  EXPECT_TRUE(Checked(40165));
  EXPECT_TRUE(Checked(40166));
}

TEST_F(SwitchTest, SoundsOffOneAfterAnotherSwitchTheSoundOffAndOffRestoresThem) {
  // Installed: music and the confirmation sound on, the star sound off.
  Choose(40177);
  Choose(40178);
  EXPECT_EQ(Record(11), "muof");
  EXPECT_TRUE(Checked(40179));
  Choose(40179);
  EXPECT_EQ(Record(11), "muon");
  EXPECT_EQ(Record(42), "MUSA");
  EXPECT_EQ(Record(41), "CSOA");
  EXPECT_EQ(Record(43), "3DSA");
  EXPECT_FALSE(Checked(40179));
  EXPECT_TRUE(Checked(40177) && Checked(40178) && Checked(40181));
  Choose(40179);
  EXPECT_EQ(Record(11), "muof");
  Choose(40181);  // the star sound off, then on again: one sound on switches the sound on
  EXPECT_EQ(Record(11), "muof");
  Choose(40181);
  EXPECT_EQ(Record(11), "muon");
  EXPECT_EQ(Record(43), "3DSA");
  EXPECT_FALSE(Checked(40179));
}

TEST_F(SwitchTest, TheSolarFilterGreysComplexFlaresAndGivesThemBack) {
  ASSERT_EQ(ComplexFlaresOn, 1);
  Choose(40016);
  EXPECT_EQ(Record(5), "artx");
  EXPECT_EQ(Record(36), "CFLD");
  EXPECT_TRUE(Grey(40173));
  EXPECT_FALSE(Checked(40173));
  Choose(40016);
  EXPECT_EQ(Record(5), "brtx");
  EXPECT_EQ(Record(36), "CFLA");
  EXPECT_FALSE(Grey(40173));
  EXPECT_TRUE(Checked(40173));
}

// Stars and planets off, then the filter on: Complex Flares is forced off twice and still
// comes back when both are undone.
TEST_F(SwitchTest, ComplexFlaresForcedOffTwiceAreStillRemembered) {
  Choose(40157);
  EXPECT_EQ(Record(34), "FSPD");
  Choose(40016);
  Choose(40016);
  EXPECT_EQ(Record(36), "CFLD");  // no flares on stars and planets yet
  Choose(40157);
  EXPECT_EQ(Record(36), "CFLA");
  EXPECT_EQ(ComplexFlaresOn, 1);
}

TEST_F(SwitchTest, FlareSwitchesAllOffSetOffAndOffGivesThemBack) {
  ExposureMagnitude = 3;
  Choose(40157);
  Choose(40172);
  EXPECT_EQ(Record(8), "leac");
  Choose(40170);  // the last one off: flare effects off and the exposure reset
  EXPECT_EQ(Record(8), "lede");
  EXPECT_TRUE(Checked(40159));
  EXPECT_FLOAT_EQ(ExposureMagnitude, 7.5f);
  EXPECT_FLOAT_EQ(BrightnessCompensation, 1.0f);
  Choose(40159);
  EXPECT_EQ(Record(8), "leac");
  EXPECT_EQ(Record(34), "FSPA");
  EXPECT_EQ(Record(35), "DLEA");
  EXPECT_EQ(Record(37), "CBRA");
  EXPECT_EQ(Record(36), "CFLA");
}

TEST_F(SwitchTest, ShadowSwitches) {
  // The settings file always caps record 4 to "sode" (this build has no shadows of that kind),
  // so Off stays checked; the detail record follows the items.
  Choose(40198);
  EXPECT_EQ(Record(4), "sode");
  EXPECT_TRUE(Checked(40198));
  EXPECT_EQ(passes_, 1);
  Choose(40195);  // detailed
  EXPECT_EQ(Record(52), "SOHA");
  EXPECT_EQ(DetailedShadowsPending, 1);
  EXPECT_TRUE(Checked(40195));
  EXPECT_EQ(ShadowRegeneration, 0);
  Choose(40196);  // simple
  EXPECT_EQ(Record(52), "SOHS");
  EXPECT_EQ(DetailedShadowsPending, 0);
  EXPECT_FALSE(Checked(40195));
  EXPECT_TRUE(Checked(40196));
}

TEST_F(SwitchTest, BloomChoicesAndHeatHazeAreKeptInConfigV13) {
  Choose(40206);
  EXPECT_EQ(BloomOn, 1);
  EXPECT_EQ(AdaptiveBloomOn, 1);
  Choose(40213);
  EXPECT_EQ(AdaptiveBloomTechnique, 2);
  Choose(40203);  // no HDR-bloom: nothing is loaded again
  EXPECT_EQ(BloomOn, 0);
  EXPECT_EQ(AdaptiveBloomOn, 0);
  EXPECT_EQ(AdaptiveExposureOn, 0);
  EXPECT_EQ(passes_, 0);
  EXPECT_TRUE(Checked(40203));
  BloomOn = 1;
  ReadConfigV13(kExtraSettingsPath);
  EXPECT_EQ(BloomOn, 0);
  EXPECT_EQ(AdaptiveBloomTechnique, 2);
  EnteredSystemStar = -1;
  bool before = HeatHazeOn;
  Choose(40201);
  EXPECT_EQ(HeatHazeOn, before ? 0 : 1);
  HeatHazeOn = before;
  ReadConfigV13(kExtraSettingsPath);
  EXPECT_EQ(HeatHazeOn, before ? 0 : 1);
}

}  // namespace
