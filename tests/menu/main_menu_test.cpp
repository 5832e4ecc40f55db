// Form1, the menu program's main menu, without windows: the faces of its start and of the
// language record, the hover rule, the pages it opens or (not built yet) keeps to itself, the
// settings read again when a page returns, the focus taken back, and the way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "menu/menu.h"
#include "menu/pages.h"
#include "menu/state.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "selectors/deep_sky_selectors.h"
#include "support/dialog_program.h"
#include "support/menu_stand_ins.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1);
    dir_.Write("config/dspmod.sol", "wind\r\n");
    Settings("0   ", "CSOD");
  }
  void Settings(const std::string& language, const std::string& click) {
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, click}}));
  }
  void Start() {
    forms::SetScreenSize(1024, 768);
    DefineMainMenu();
    DefineCatalogueSubmenu();
    DefineDeepSkySelectorPages();
    testing_support::DefineStandInSelector("Form10");
    forms::test::Start("Form1");
    menu_ = &forms::GetForm("Form1");
  }
  forms::CommandButton& Button(const char* name) { return menu_->Get<forms::CommandButton>(name); }
  // The store index each button shows: Command1 ... Command4, then Command6; -1 for none.
  std::vector<int> Faces() {
    std::vector<int> faces;
    for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command6"}) {
      int found = -1;
      for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21})
        if (Button(b).GetPicture() == menu_->Get<forms::PictureBox>("Picture1", i).GetPicture()) found = i;
      faces.push_back(found);
    }
    return faces;
  }
  bool TrapOn() { return menu_->Get<forms::Timer>("Timer1").Enabled(); }

  testing_support::TempWorkdir dir_;
  forms::Form* menu_ = nullptr;
};

TEST_F(MainMenuTest, StartGivesTheFacesOfTheLanguageAndClearsTheAcceptedChoices) {
  struct Case {
    const char* language;
    std::vector<int> faces;
  } cases[] = {{"0   ", {9, 15, 13, 11, 20}},
               {"1   ", {0, 2, 4, 6, 20}},
               {"2   ", {0, 2, 4, 6, 20}},
               // No number (settings that could not be read): English rather than the end.
               {"    ", {9, 15, 13, 11, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    forms::ResetFormsState();
    AcceptedChoiceSet.fill(-1);
    Settings(c.language, "CSOD");
    Start();
    EXPECT_FALSE(forms::test::Ended());
    EXPECT_TRUE(menu_->Visible());
    EXPECT_EQ(Faces(), c.faces);
    for (int16_t flag : AcceptedChoiceSet) EXPECT_EQ(flag, 0);
    for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command6"}) EXPECT_TRUE(Button(b).Visible());
    EXPECT_TRUE(TrapOn());
  }
}

TEST_F(MainMenuTest, HoveredWordButtonLightsAloneAndTheArrowLightsItself) {
  Start();
  forms::test::MoveOver(*menu_, "Command3");
  EXPECT_EQ(Faces(), (std::vector<int>{9, 15, 12, 11, 20}));
  // Straight onto the arrow: the word button keeps its light until the background.
  forms::test::MoveOver(*menu_, "Command6");
  EXPECT_EQ(Faces(), (std::vector<int>{9, 15, 12, 11, 21}));
  forms::test::MoveTo(*menu_, 8000, 1000);
  EXPECT_EQ(Faces(), (std::vector<int>{9, 15, 13, 11, 20}));
  forms::test::MoveOver(*menu_, "Command1");
  EXPECT_EQ(Faces(), (std::vector<int>{8, 15, 13, 11, 20}));
  // Moving within the lit button assigns nothing again.
  forms::ClearRecordedCalls();
  forms::test::MoveOver(*menu_, "Command1");
  EXPECT_EQ(Faces(), (std::vector<int>{8, 15, 13, 11, 20}));
}

TEST_F(MainMenuTest, ObjectSelectorsOpenTheSubmenuAndItsBackReadsTheSettingsAgain) {
  Settings("0   ", "CSOA");
  dir_.Write("media/sound.wav", testing_support::WaveFile(20));
  Start();
  forms::test::Click(*menu_, "Command1");
  forms::Form& submenu = forms::GetForm("Form20");
  EXPECT_FALSE(menu_->Visible());
  EXPECT_FALSE(TrapOn());
  EXPECT_TRUE(submenu.Visible());
  const auto& calls = forms::RecordedCalls();
  EXPECT_LT(CallIndex(calls, "PlaySoundA media\\sound.wav"), CallIndex(calls, "Hide Form1"));
  // Saved meanwhile (the configuration page would): taken when the menu comes back.
  Settings("1   ", "CSOD");
  forms::test::Click(submenu, "Command6");
  EXPECT_TRUE(menu_->Visible());
  EXPECT_TRUE(TrapOn());
  EXPECT_EQ(ConfigLines[41], "CSOD");
  // The faces follow the new language only at the next move.
  EXPECT_EQ(Faces(), (std::vector<int>{9, 15, 13, 11, 20}));
  forms::test::MoveTo(*menu_, 8000, 1000);
  EXPECT_EQ(Faces(), (std::vector<int>{0, 2, 4, 6, 20}));
}

TEST_F(MainMenuTest, PagesNotBuiltYetKeepTheMenuAfterTheClick) {
  Settings("0   ", "CSOA");
  dir_.Write("media/sound.wav", testing_support::WaveFile(20));
  Start();
  for (const char* page : {"Form2", "Form3", "Form4"}) {
    std::string button = std::string("Command") + page[4];
    forms::ClearRecordedCalls();
    forms::test::Click(*menu_, button);
    const auto& calls = forms::RecordedCalls();
    int sound = CallIndex(calls, "PlaySoundA media\\sound.wav");
    int stays = CallIndex(calls, std::string("Page ") + page + " is not built: Form1 stays");
    EXPECT_GE(sound, 0) << page;
    EXPECT_GT(stays, sound) << page;
    EXPECT_EQ(CallIndex(calls, "Hide Form1"), -1) << page;
    EXPECT_TRUE(menu_->Visible()) << page;
    EXPECT_TRUE(TrapOn()) << page;
  }
}

// As in Main.bin, with its three deep-sky selectors.
TEST_F(MainMenuTest, SubmenusDeepSkyButtonsOpenTheirSelectorsAndCancelReturns) {
  forms::SetScreenSize(1024, 768);
  DefineMainMenu();
  DefineCatalogueSubmenu();
  DefineDeepSkySelectorPages();
  forms::test::Start("Form1");
  menu_ = &forms::GetForm("Form1");
  forms::test::Click(*menu_, "Command1");
  forms::Form& submenu = forms::GetForm("Form20");
  for (const auto& [button, selector] : {std::pair{"Command2", "Form30"}, {"Command3", "Form40"}, {"Command4", "Form50"}}) {
    forms::test::Click(submenu, button);
    forms::Form& page = forms::GetForm(selector);
    EXPECT_TRUE(page.Visible()) << selector;
    EXPECT_FALSE(submenu.Visible()) << selector;
    EXPECT_FALSE(submenu.Get<forms::Timer>("Timer1").Enabled()) << selector;
    forms::test::Click(page, "Command3");
    EXPECT_FALSE(page.Loaded()) << selector;
    EXPECT_TRUE(submenu.Visible()) << selector;
  }
  EXPECT_FALSE(forms::test::Ended());
}

TEST_F(MainMenuTest, SettingsThatCannotBeReadAgainKeepTheRecordsHeld) {
  Settings("1   ", "CSOA");
  Start();
  forms::test::Click(*menu_, "Command1");
  ASSERT_EQ(::unlink((dir_.path() + "/config/config.sol").c_str()), 0);
  forms::test::Click(forms::GetForm("Form20"), "Command6");
  EXPECT_TRUE(menu_->Visible());
  EXPECT_EQ(ConfigLines[14], "1   ");
  EXPECT_EQ(ConfigLines[41], "CSOA");
  EXPECT_FALSE(forms::test::Ended());
  EXPECT_EQ(CallIndex(forms::RecordedCalls(), "MsgBox"), -1);
}

TEST_F(MainMenuTest, WithoutTheDisplayModeTheTaskBarIsLeftAlone) {
  ASSERT_EQ(::unlink((dir_.path() + "/config/dspmod.sol").c_str()), 0);
  Start();
  EXPECT_TRUE(menu_->Visible());
  EXPECT_EQ(DisplayModeToken, "");
  EXPECT_EQ(CallIndex(forms::RecordedCalls(), "FindWindowA Shell_traywnd"), -1);
  EXPECT_EQ(CallIndex(forms::RecordedCalls(), "SetWindowPos Shell_traywnd"), -1);
  EXPECT_EQ(CallIndex(forms::RecordedCalls(), "MsgBox"), -1);
}

TEST_F(MainMenuTest, LostFocusTakesTheMenusOwnWindowBackByItsTitleInAnyCase) {
  Start();
  forms::ClearRecordedCalls();
  ASSERT_FALSE(forms::test::Run([&] { menu_->RaiseEvent(forms::EventKind::LostFocus); }));
  EXPECT_GE(CallIndex(forms::RecordedCalls(), "AppActivate Menu Orvex Solar System found"), 0);
  EXPECT_EQ(forms::ActiveForm(), menu_);
}

TEST_F(MainMenuTest, ArrowHandsTheSimulatorItsWindowAndEnds) {
  setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
  Start();
  forms::test::Click(*menu_, "Command6");
  EXPECT_TRUE(forms::test::Ended());
  EXPECT_EQ(forms::test::ExitCode(), 0);
  EXPECT_GE(CallIndex(forms::RecordedCalls(), "AppActivate Orvex Solar System found"), 0);
  EXPECT_EQ(CallIndex(forms::RecordedCalls(), "MsgBox"), -1);
}

}  // namespace
