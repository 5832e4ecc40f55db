// The settings pass as a whole: the start-up pass with its boot-log tags, the rule that a
// later pass applies only what changed besides the every-pass records, the language switch,
// and a pass after a whole start-up and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/window.h"
#include "support/catalogue_packs.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::InstalledSettings;
using testing_support::WriteConfigFolder;

// The tags of bootlog.txt in order.
std::vector<std::string> BootTags(const testing_support::TempWorkdir& dir) {
  std::vector<std::string> tags;
  std::string file = dir.Read("bootlog.txt");
  size_t start = 0;
  for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = file.substr(start, end - start);
    std::string suffix = std::to_string(tags.size() + 1) + "...Ok";
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), suffix.size())), suffix) << line;
    tags.push_back(line.substr(0, line.size() - std::min(line.size(), suffix.size())));
  }
  return tags;
}

class ApplySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 1024, 768, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    CreateKeyListener();
    InitKeyPoller();
  }
  void TearDown() override { plat::Shutdown(); }
  // The start-up pass, then the run time.
  void StartUp() {
    StartupPhase = 1;
    ApplySettings();
    StartupPhase = 0;
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

// Every step of the pass writes its tag in the order of the steps; the screen mode of record
// 1 ("1024") and the display set-up (with the menu's loading) come right after the first tag,
// and the loaded menu takes the language.
TEST_F(ApplySettingsTest, StartUpPassWritesItsTagsInOrder) {
  WriteConfigFolder(dir_);
  ApplySettings();
  std::vector<std::string> expected = {
      "Init", "Dspc", "1024", "Inib",
      "Seta", "Wmen", "Wmld", "Wmlg", "Wmlf", "Setb", "Setc", "Setd", "Sete", "Setf", "Setg", "Seth", "Seti",
      "Setj", "Setk", "Setl", "Setm",
      "Setn", "Seto", "Setp", "Setq", "Setr", "Sets", "Sett", "Setu", "Setv", "Setw", "Setx", "Sety", "Setz",
      "Fset", "Dxme", "0", "Dset", "Mset", "Fset", "In2b", "Meni", "Meni", "Ilan", "Ifon", "Itxt", "Igen", "Igeb", "Iamb",
      "Isrt", "Isrb", "Ilen", "Ipsl", "Nlon", "Inlg", "Sohs", "Soof", "Isdh", "Spra", "Ircg", "Icfg"};
  EXPECT_EQ(BootTags(dir_), expected);
  EXPECT_EQ(eng::ScreenWidth(), 1024);
  EXPECT_STREQ(plat::WindowTitle(), "Orvex Solar System");
  for (int r = 0; r < kSettingsRecordCount; ++r) EXPECT_STREQ(PreviousSettingsRecords[r], SettingsRecords[r]) << r;
}

// The maximum effect level writes the pixel-shader version as a tag of its own.
TEST_F(ApplySettingsTest, MaximumEffectLevelLogsTheShaderVersion) {
  WriteConfigFolder(dir_, {{24, "efon"}});
  ApplySettings();
  std::vector<std::string> tags = BootTags(dir_);
  auto dx = std::find(tags.begin(), tags.end(), "Dxmx");
  ASSERT_NE(dx, tags.end());
  EXPECT_EQ(*(dx + 1), std::to_string(int(eng::StatisticValue(eng::kStatisticPixelShaderVersion))));
  EXPECT_EQ(*(dx + 2), "Dset");
}

// Even a pass that applies every record writes no tag at run time (the missing packs of the
// reloads add their fault lines).
TEST_F(ApplySettingsTest, RunTimePassWritesNoTags) {
  WriteConfigFolder(dir_);
  StartUp();
  int lines = BootLogLineCount;
  for (int r = 0; r < kSettingsRecordCount; ++r) MarkRecordChanged(r);
  ApplySettings();
  EXPECT_EQ(BootLogLineCount, lines);
  EXPECT_EQ(dir_.Read("bootlog.txt").find("Init56"), std::string::npos);
}

// With the file unchanged, a second pass reapplies only the every-pass records: values the
// other records gave are left as they are now.
TEST_F(ApplySettingsTest, SecondPassWithAnUnchangedFileAppliesOnlyTheEveryPassSteps) {
  WriteConfigFolder(dir_, {{6, "assf"}});
  StartUp();
  // Change what both kinds of step set.
  AmbientLight = 77;                        // record 9, when changed
  CameraFov = 33;                           // record 45, when changed
  LanguageFlag = 1;                         // record 14, when changed
  TextSizeBoost = 3;                        // record 15, when changed
  EffectsMedium = 0;                        // record 24, when changed
  NightLightsOn = 0;                        // record 26, when changed
  DynamicLodOn = 0;                         // record 49, when changed
  RingShaderOn = 0;                         // record 54, when changed
  ParticleAmount[0] = 123;                  // record 30, when changed
  MasterVolume = 0.25f;                     // record 44, when changed
  AutoTravelToMarked = 0;                   // record 27, every pass
  StarFlaresOn = 0;                         // record 34, every pass
  SystemMessagesOff = 1;                    // record 40, every pass
  MusicOn = 0;                              // record 42, every pass
  ObjectSteps[1] = 7;                       // record 23, every pass
  ShowFarGalaxies = 0;                      // record 20, every pass
  SolarFilterOn = 1;                        // record 5, every pass
  DataLabelMode = 2;                        // the extra settings, every pass
  CoronaLevelRequest = 0;                   // record 6, every pass while the level differs
  // Record 45 as applied last holds 30: unchanged, so only record 46 "AUFA" touches it.
  dir_.Write("config/config.sol", InstalledSettings({{6, "assf"}, {45, "30  "}}));
  std::strcpy(PreviousSettingsRecords[45], "30  \n");

  ApplySettings();

  EXPECT_EQ(AmbientLight, 77);
  EXPECT_EQ(CameraFov, 33);
  EXPECT_EQ(LanguageFlag, 1);
  EXPECT_EQ(TextSizeBoost, 3);
  EXPECT_EQ(EffectsMedium, 0);
  EXPECT_EQ(NightLightsOn, 0);
  EXPECT_EQ(DynamicLodOn, 0);
  EXPECT_EQ(RingShaderOn, 0);
  EXPECT_EQ(ParticleAmount[0], 123);
  EXPECT_EQ(MasterVolume, 0.25f);
  EXPECT_EQ(AutoTravelToMarked, 1);
  EXPECT_EQ(StarFlaresOn, 1);
  EXPECT_EQ(SystemMessagesOff, 0);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(ObjectSteps[1], 1);
  EXPECT_EQ(ShowFarGalaxies, 1);
  EXPECT_EQ(SolarFilterOn, 0);
  EXPECT_EQ(DataLabelMode, 0);
  EXPECT_EQ(CoronaLevelRequest, 1);
  EXPECT_EQ(CoronaLevelRequestPending, 1);
  // Record 46 "AUFA" rewrites record 45 on every pass and saves the file.
  EXPECT_STREQ(SettingsRecords[45], "55  \n");
  EXPECT_EQ(dir_.Read("config/config.sol"), InstalledSettings({{6, "assf"}}));
}

// A dialog program that changed only record 17: only the nebula switch is applied.
TEST_F(ApplySettingsTest, OnlyTheRecordAnotherProgramChangedIsApplied) {
  WriteConfigFolder(dir_);
  StartUp();
  ASSERT_EQ(ShowNebulae, 1);
  AmbientLight = 77;
  dir_.Write("config/config.sol", InstalledSettings({{17, "neof"}}));
  ApplySettings();
  EXPECT_EQ(ShowNebulae, 0);
  EXPECT_EQ(AmbientLight, 77);
}

// The screen width takes effect at the next start.
TEST_F(ApplySettingsTest, ChangedScreenWidthAtRunTimeIsLeftForTheNextStart) {
  WriteConfigFolder(dir_);
  StartUp();
  auto modes = plat::test::DisplayModesSet();
  dir_.Write("config/config.sol", InstalledSettings({{1, "800 "}}));
  ApplySettings();
  EXPECT_EQ(plat::test::DisplayModesSet(), modes);
  EXPECT_EQ(eng::ScreenWidth(), 1024);
  EXPECT_STREQ(PreviousSettingsRecords[1], "800 \n");
}

// Switching the language at run time refills the texts; English then reads "Control mode: "
// in slot 170 where start-up wrote "Control Mode: ".
TEST_F(ApplySettingsTest, LanguageSwitchRefillsTheTexts) {
  WriteConfigFolder(dir_);
  StartUp();
  BuildMessageTexts();  // as the start-up loader fills them
  ASSERT_STREQ(MessageTexts[170], "Control Mode: ");
  dir_.Write("config/config.sol", InstalledSettings({{14, "1   "}}));
  ApplySettings();
  EXPECT_EQ(LanguageFlag, 1);
  EXPECT_EQ(LabelTextMaxLength, 18);
  EXPECT_STREQ(StarCatalog.name[0], "Sol");
  EXPECT_STRNE(MessageTexts[170], "Control Mode: ");
  dir_.Write("config/config.sol", InstalledSettings({{14, "0   "}}));
  ApplySettings();
  EXPECT_EQ(LanguageFlag, 0);
  EXPECT_EQ(LabelTextMaxLength, 15);
  EXPECT_STREQ(StarCatalog.name[0], "Sun");
  EXPECT_STREQ(MessageTexts[170], "Control mode: ");
}

// The shown menu bar is detached and attached again, which redraws it in the new language;
// a hidden bar stays hidden.
TEST_F(ApplySettingsTest, LanguageSwitchRedrawsOnlyAShownMenuBar) {
  WriteConfigFolder(dir_);
  StartUp();
  win::HMENU kMenu = MainMenu;
  ASSERT_NE(kMenu, nullptr) << "the display set-up loads the menu";
  ASSERT_EQ(MenuMissing, 0);
  MenuBarShown = 0;
  dir_.Write("config/config.sol", InstalledSettings({{14, "1   "}}));
  ApplySettings();
  EXPECT_EQ(win::AttachedMenu(), nullptr);
  EXPECT_EQ(plat::TopInset(), 0);
  MenuBarShown = 1;
  dir_.Write("config/config.sol", InstalledSettings({{14, "0   "}}));
  ApplySettings();
  EXPECT_EQ(win::AttachedMenu(), kMenu);
  EXPECT_EQ(plat::TopInset(), win::kMenuBarHeight);
}

// A second settings pass after a whole start-up and some frames, as the menu program's round
// trip makes it: only the record the menu program changed is applied, nothing is logged, and
// the frames go on.
TEST(SettingsAfterARunTest, TheMenuProgramsChangeIsAppliedAfterAStartUpAndFrames) {
  testing_support::TempWorkdir dir;
  testing_support::SyntheticCatalogue().WriteTo(dir.path());
  // Without music and click sound no sound pack is wanted.
  WriteConfigFolder(dir, {{11, "muof"}, {41, "CSOD"}});
  plat::Init({plat::Renderer::Null, 1024, 768, 32});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  RunStartup();
  ASSERT_EQ(StartupPhase, 0);
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(RunFramePass());
  ASSERT_EQ(ShowNebulae, 1);
  ASSERT_EQ(ShowGalaxies, 1);
  int lines = BootLogLineCount;
  AmbientLight = 77;  // record 9 stays as applied: the pass must leave this alone
  int starts = 0;
  plat::hooks::runProgramWait = [&](const std::string&) {
    ++starts;
    dir.Write("config/config.sol", InstalledSettings({{11, "muof"}, {41, "CSOD"}, {17, "neof"}}));
    return 0;
  };
  RunMenuProgram();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ShowNebulae, 0);
  EXPECT_EQ(ShowGalaxies, 1);
  EXPECT_EQ(AmbientLight, 77);
  EXPECT_STREQ(PreviousSettingsRecords[17], "neof\n");
  EXPECT_EQ(BootLogLineCount, lines);
  EXPECT_TRUE(RunFramePass());
}
