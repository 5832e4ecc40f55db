// The launcher's credits without windows, under a clock the test moves: the options page's sky
// taken (loading that page hidden), the text window keyed in front of the ordinary picture
// window, the roll's rhythm, a click on the picture and the text back in front, Accept and the
// close requests, and a second opening from the top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "launcher/launcher.h"
#include "menu/configuration.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/calls.h"
#include "platform/forms/input.h"
#include "platform/forms/program.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"
#include "support/dialog_program.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

class LauncherCreditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1);
    plat::hooks::clock = [this] { return now_; };
    dir_.Write("media/sound.wav", testing_support::WaveFile(20));
    dir_.Write("config/dspmod.sol", "wind\r\n");
    dir_.Write("config/dspasp.sol", "   3\r\n");
  }
  void TearDown() override { plat::hooks::clock = nullptr; }
  // The launcher started and its Credits clicked.
  void Open(const char* language = "0   ", const char* click = "CSOD") {
    forms::ResetFormsState();
    ResetMenuState();
    dir_.Write("config/config.sol", testing_support::InstalledSettings({{14, language}, {41, click}}));
    forms::SetScreenSize(1280, 1024);
    DefineLauncherMainWindow();
    DefineLauncherControlsHelp();
    DefineLauncherConfigurationPages();
    DefineLauncherCredits();
    forms::test::Run(LauncherMain);
    forms::ClearRecordedCalls();
    forms::test::Click(Form1(), "Command4");
  }
  void Advance(int ms) {
    now_ += ms;
    forms::test::Tick();
  }
  static forms::Form& Form1() { return forms::GetForm("Form1"); }
  static forms::Form& Credits() { return forms::GetForm("Form4"); }
  static forms::Form& Text() { return forms::GetForm("Form4b"); }
  static int Top() { return Text().Get<forms::TextBox>("Text1").FirstLine() + 1; }  // from 1
  static int Count(const std::string& prefix) {
    int n = 0;
    for (const auto& c : forms::RecordedCalls()) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  testing_support::TempWorkdir dir_;
  int64_t now_ = 1000;
};

TEST_F(LauncherCreditsTest, OpeningTakesTheOptionsSkyLoadingThatPageHiddenAndKeysOnlyTheTextInFront) {
  Open();
  ASSERT_FALSE(forms::test::Ended());
  EXPECT_TRUE(Credits().Visible());
  EXPECT_FALSE(Form1().Visible());
  // The options page loaded hidden for its sky: its Load read both display files once.
  forms::Form& options = forms::GetForm("Form3");
  EXPECT_TRUE(options.Loaded());
  EXPECT_FALSE(options.Visible());
  EXPECT_EQ(Count("Open config\\dspmod.sol For Input"), 1);
  EXPECT_EQ(Count("Open config\\dspasp.sol For Input"), 1);
  EXPECT_EQ(Credits().Get<forms::PictureBox>("Picture14").GetPicture(),
            options.Get<forms::PictureBox>("Picture14").GetPicture());
  EXPECT_FALSE(forms::FindForm("Form4b")->Loaded());
  EXPECT_EQ(CreditsScrollCount, 0);

  Advance(1);
  EXPECT_TRUE(Text().Visible());
  EXPECT_EQ(forms::ActiveForm(), &Text());
  EXPECT_FALSE(Text().showInTaskbar);
  EXPECT_EQ(Count("SetLayeredWindowAttributes Form4b 0x000000 255 1"), 1);
  EXPECT_EQ(Count("SetLayeredWindowAttributes Form4 "), 0);
  EXPECT_EQ(Count("SetWindowPos"), 0);  // nothing top-most, no pointer trap
  EXPECT_EQ(Count("SetCursorPos"), 0);
  EXPECT_EQ(CreditsScrollCount, 1);
  EXPECT_EQ(Top(), 2);
  Advance(1);  // the watch does nothing while the text is in front
  EXPECT_EQ(CreditsScrollCount, 1);

  // Configuration now finds the page loaded: only its Activate runs.
  forms::test::Click(Credits(), "Command2");
  forms::ClearRecordedCalls();
  forms::test::Click(Form1(), "Command3");
  EXPECT_TRUE(options.Visible());
  EXPECT_EQ(Count("Load Form3"), 0);
  EXPECT_EQ(Count("Open config\\dspmod.sol For Input"), 0);
}

TEST_F(LauncherCreditsTest, TheRollReturnsUnseenWithItsSixtyEighthTickAndThenEverySixtyNinth) {
  Open();
  Advance(1);
  for (int tick = 1; tick <= 67; ++tick) {
    Advance(750);
    ASSERT_EQ(CreditsScrollCount, tick + 1);
    ASSERT_EQ(Top(), tick + 2);
  }
  Advance(750);
  EXPECT_EQ(CreditsScrollCount, 0);
  EXPECT_EQ(Top(), 2);
  for (int round = 0; round < 2; ++round) {
    for (int tick = 1; tick <= 68; ++tick) Advance(750);
    EXPECT_EQ(CreditsScrollCount, 68);
    EXPECT_EQ(Top(), 70);
    Advance(750);
    EXPECT_EQ(CreditsScrollCount, 0);
    EXPECT_EQ(Top(), 2);
  }
}

TEST_F(LauncherCreditsTest, AClickOnThePictureCoversTheTextWhichTheNextWatchTickBringsBackOneLineOn) {
  Open();
  Advance(1);
  forms::test::ClickAt(Credits(), 3000, 3000);  // Picture14, where the text window does not reach
  EXPECT_EQ(forms::ActiveForm(), &Credits());
  EXPECT_FALSE(BackdropShown);
  Advance(1);
  EXPECT_EQ(forms::ActiveForm(), &Text());
  EXPECT_EQ(CreditsScrollCount, 2);
  EXPECT_EQ(Top(), 3);

  // The text window's black lets the click through to the picture behind.
  forms::test::ClickThrough(Text(), 5000, 1500);
  EXPECT_FALSE(BackdropShown);
  Advance(1);
  EXPECT_EQ(CreditsScrollCount, 3);

  // Pressing Accept without letting go on it covers nothing.
  forms::test::Press(Credits(), "Command2");
  EXPECT_TRUE(BackdropShown);
}

TEST_F(LauncherCreditsTest, AcceptAndACloseOfEitherWindowCloseBothAndShowTheLauncher) {
  struct Case {
    const char* how;
    const char* click;
    int sounds;
  } cases[] = {{"accept", "CSOA", 1}, {"accept", "CSOD", 0}, {"Form4", "CSOA", 0}, {"Form4b", "CSOA", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " " + c.click);
    Open("0   ", c.click);
    Advance(1);
    for (int i = 0; i < 5; ++i) Advance(750);
    std::string how = c.how;
    forms::ClearRecordedCalls();
    if (how == "accept")
      forms::test::Click(Credits(), "Command2");
    else
      forms::test::Run([&] { forms::CloseRequested(forms::GetForm(how)); });
    ASSERT_FALSE(forms::test::Ended());
    EXPECT_EQ(Count("PlaySoundA media\\sound.wav"), c.sounds);
    EXPECT_FALSE(Credits().Loaded());
    EXPECT_FALSE(forms::FindForm("Form4b")->Loaded());
    EXPECT_TRUE(Form1().Visible());
    EXPECT_TRUE(LeavingCredits);
    EXPECT_TRUE(forms::GetForm("Form3").Loaded());  // the credits leave the options page loaded
    int lines = Count("SendMessageA");
    Advance(750);
    Advance(1);
    EXPECT_EQ(Count("SendMessageA"), lines);  // no step after the leave
    EXPECT_FALSE(forms::FindForm("Form4b")->Loaded());
  }
  // Opened again from the launcher's window: from the top.
  forms::test::Click(Form1(), "Command4");
  EXPECT_EQ(CreditsScrollCount, 0);
  Advance(1);
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(CreditsScrollCount, 1);
}

TEST_F(LauncherCreditsTest, TheLanguageChoosesTitleAcceptAndTheTextInTheTextWindow) {
  struct Case {
    const char* record;
    bool spanish;
  } cases[] = {{"0   ", false}, {"1   ", true}, {"7   ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Open(c.record);
    Advance(1);
    EXPECT_EQ(Credits().Get<forms::PictureBox>("Picture2", 3).Visible(), c.spanish);
    EXPECT_EQ(Credits().Get<forms::PictureBox>("Picture2", 2).Visible(), !c.spanish);
    EXPECT_EQ(Credits().Get<forms::CommandButton>("Command2").GetPicture(),
              Credits().Get<forms::PictureBox>("Picture1", c.spanish ? 0 : 6).GetPicture());
    forms::test::MoveOver(Credits(), "Command2");
    EXPECT_EQ(Credits().Get<forms::CommandButton>("Command2").GetPicture(),
              Credits().Get<forms::PictureBox>("Picture1", c.spanish ? 1 : 7).GetPicture());
    forms::TextBox& roll = Text().Get<forms::TextBox>("Text1");
    EXPECT_EQ(roll.LineCount(), 86);
    std::string roles = Text().Get<forms::TextBox>("Text2", 1).Text();
    EXPECT_NE(roles.find(c.spanish ? "Autor" : "Author"), std::string::npos);
    EXPECT_EQ(Text().Get<forms::TextBox>("Text2", 0).alignment, forms::Align::Right);
    // The boxes lie on the text window, the columns meeting at its centre line.
    EXPECT_FLOAT_EQ(roll.top, 2140);
    EXPECT_FLOAT_EQ(Text().Get<forms::TextBox>("Text2", 1).left, 5002);
    EXPECT_EQ(Credits().Find("Text1"), nullptr);
  }
}

}  // namespace
