// credits.bin: without windows under a clock the test moves (Accept hidden until the form is
// active, the roll's rhythm, clicks through the key colour, Accept before the backdrop), and
// as its own process in script mode (the start's steps, the task bar, the leave by Accept or a
// close request, the start's failures, nothing written).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/credits/credits.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/calls.h"
#include "platform/forms/forms.h"
#include "platform/forms/input.h"
#include "platform/forms/picture.h"
#include "platform/forms/program.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

// Runs the credits forms inside the test process, where time stands still until Advance moves it.
// The forms and the menu keep global state, so Start resets it before each use and TearDown takes
// back the hooks.
class CreditsFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
    // The hook captures this fixture, so it must be cleared in TearDown; left in place it would
    // read now_ from a destroyed object in the next test.
    plat::hooks::clock = [this] { return now_; };
    dir_.Write("media/sound.wav", testing_support::WaveFile(20));
    dir_.Write("config/dspmod.sol", "wind\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, "0   "}, {41, "CSOD"}}));
  }
  // The observer is dropped here too, since a test may have installed one that refers to its own
  // local variables.
  void TearDown() override {
    plat::hooks::clock = nullptr;
    forms::ObserveCalls({});
  }
  // The order matters: both states are reset and the screen size set before the forms are defined,
  // and the forms must be defined before Form4 can be started by name.
  forms::Form& Start() {
    forms::ResetFormsState();
    ResetMenuState();
    forms::SetScreenSize(1024, 768);
    DefineCreditsForms();
    forms::test::Start("Form4");
    return forms::GetForm("Form4");
  }
  // Moves the clock and then lets the toolkit tick once, so the tests pass the roll's 750 ms steps
  // one by one instead of in a single long jump.
  void Advance(int ms) {
    now_ += ms;
    forms::test::Tick();
  }
  // FirstLine counts from zero; adding one gives the number of the top visible line, so an
  // untouched roll reads 1.
  static int Top() { return forms::GetForm("Form4").Get<forms::TextBox>("Text1").FirstLine() + 1; }

  testing_support::TempWorkdir dir_;
  int64_t now_ = 1000;
};

TEST_F(CreditsFormsTest, AcceptIsHiddenThroughTheLoadAndShownOnceTheFormIsActive) {
  // Starts at -1 so that a placement call that never came is told apart from a hidden button (0)
  // and a visible one (1).
  int seenAtPlacement = -1;
  // The observer looks at the button at the moment the placement call is made, in the middle of
  // Start. After Start returns the button is already visible, so a later look could not show that
  // it was hidden.
  forms::ObserveCalls([&](const std::string& call) {
    if (call.rfind("SetWindowPos Form4 -1 ", 0) == 0)
      seenAtPlacement = forms::GetForm("Form4").Get<forms::CommandButton>("Command2").Visible();
  });
  forms::Form& credits = Start();
  EXPECT_EQ(seenAtPlacement, 0);
  EXPECT_TRUE(credits.Get<forms::CommandButton>("Command2").Visible());
  EXPECT_TRUE(credits.Visible());
  EXPECT_EQ(credits.caption, "");
  EXPECT_EQ(CreditsScrollCount, 0);
  EXPECT_EQ(Top(), 1);
  // The frame's lines as this program has them, the bottom one wider.
  EXPECT_EQ(credits.Get<forms::Line>("Line3").borderWidth, 9);
  EXPECT_FLOAT_EQ(credits.Get<forms::Line>("Line1").x1, 11800);

  // The first tick does two things: it brings up the backdrop and moves the roll by one line, so
  // the count goes from 0 to 1 and the top line from 1 to 2.
  Advance(1);
  forms::Form& backdrop = forms::GetForm("Form4b");
  EXPECT_TRUE(backdrop.Visible());
  EXPECT_EQ(backdrop.caption, "");
  EXPECT_FLOAT_EQ(backdrop.height, 8670);
  EXPECT_FLOAT_EQ(backdrop.Get<forms::PictureBox>("Picture14").height, 8665);
  EXPECT_EQ(CreditsScrollCount, 1);
  EXPECT_EQ(Top(), 2);
  // The backdrop's Activate leads nowhere here: both stay.
  EXPECT_TRUE(credits.Loaded());
  EXPECT_FALSE(forms::test::Ended());
}

TEST_F(CreditsFormsTest, TheRollReturnsWithItsSixtyEighthTickAndThenEverySixtyNinth) {
  Start();
  Advance(1);
  // The count is already 1 from the first short tick, so tick 1 gives 2 and tick 67 gives 68. The
  // next tick returns the roll, with the count at 0 but the top line at 2.
  for (int tick = 1; tick <= 67; ++tick) {
    Advance(750);
    ASSERT_EQ(CreditsScrollCount, tick + 1);
  }
  Advance(750);
  EXPECT_EQ(CreditsScrollCount, 0);
  EXPECT_EQ(Top(), 2);
  // From that return the count starts at 0 and not 1, so the round is one tick longer: 68 ticks
  // take the top line from 2 to 70, and the 69th brings it back to 2.
  for (int tick = 1; tick <= 68; ++tick) Advance(750);
  EXPECT_EQ(Top(), 70);
  Advance(750);
  EXPECT_EQ(CreditsScrollCount, 0);
  EXPECT_EQ(Top(), 2);
}

TEST_F(CreditsFormsTest, ABlackPixelPassesTheClickToTheBackdropAndTheTitleKeepsIt) {
  forms::Form& credits = Start();
  Advance(1);
  forms::test::ClickThrough(credits, 6000, 2600);  // Picture14's black, above the roll
  // The count rises from 1 to 2 with no time passing, so the step comes from the click that
  // reached the backdrop and not from the timer.
  EXPECT_EQ(CreditsScrollCount, 2);
  EXPECT_TRUE(BackdropShown);
  EXPECT_EQ(forms::ActiveForm(), &forms::GetForm("Form4b"));
  // A lettered title takes the click for the credits form itself: the roll does not move.
  std::vector<uint8_t> letters(size_t(134) * 33 * 4, 255);  // white, opaque
  // The title gets solid white pixels because black is the key colour, and a black pixel would let
  // the click through again. The 134 by 33 pixels need four bytes each, as the buffer's size
  // shows.
  auto& title = credits.Get<forms::PictureBox>("Picture2", 2);
  title.SetPicture(forms::PictureFromPixels(134, 33, letters));
  forms::test::ClickThrough(credits, 60 + 105 + 4830 + 300, 60 + 120 + 45 + 200);
  EXPECT_EQ(forms::ActiveForm(), &credits);
  EXPECT_EQ(CreditsScrollCount, 2);
}

TEST_F(CreditsFormsTest, AcceptBeforeTheFirstWatchTickEndsWithTheBackdropNeverShown) {
  forms::Form& credits = Start();
  // No Advance comes before the click, so the timer has not ticked and the backdrop has not been
  // loaded. This is the path where leaving must cope without Form4b.
  forms::test::Click(credits, "Command2");
  EXPECT_TRUE(forms::test::Ended());
  EXPECT_TRUE(LeavingCredits);
  EXPECT_EQ(CallIndex(forms::RecordedCalls(), "Load Form4b"), -1);
  EXPECT_GE(CallIndex(forms::RecordedCalls(), "AppActivate Orvex Solar System"), 0);
}

class CreditsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing_support::CopyProgram("credits.bin", dir_.path());
    for (const char* folder : {"Form4", "Form4b"}) testing_support::CopyProgramPictures(folder, dir_.path());
    dir_.Write("media/sound.wav", testing_support::WaveFile(30));
  }
  void Fixture(const std::string& mode, const std::string& click, const std::string& language = "0   ") {
    dir_.Write("config/dspmod.sol", mode + "\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, click}}));
  }
  // With simulator set to false no process id is added to the environment list, which is how the
  // test of the failing activation is set up. The other steps are the same for both: a fresh
  // script, no old log, and calls_ filled after the end.
  int Run(const std::string& script, bool simulator = true) {
    dir_.Write("script.txt", script);
    std::filesystem::remove(dir_.path() + "/calls.log");
    std::vector<std::string> env = {"ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt",
                                    "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log"};
    if (simulator) env.push_back("ORVEX_SIMULATOR_PID=" + std::to_string(getpid()));
    int code = testing_support::RunProcess(program_, env);
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }
  int Count(const std::string& prefix) { return testing_support::CountCalls(calls_, prefix); }
  void ExpectInOrder(const std::vector<std::string>& steps) {
    EXPECT_EQ(testing_support::FirstStepOutOfOrder(calls_, steps), "");
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
};

TEST_F(CreditsProgramTest, StartsKeyedOverItsBackdropAndLeavesByAcceptOrACloseWithTheTaskBarBack) {
  // Accept sounds once when the setting is CSOA, while a close request on either form leaves
  // without a sound. The task bar and activation steps are expected on both ways out.
  struct Case {
    const char* mode;
    const char* click;
    const char* script;
    int sounds;
  } cases[] = {{"fscr", "CSOA", "wait 1000\nclick Form4.Command2\n", 1},
               {"wind", "CSOA", "wait 1000\nclick Form4.Command2\n", 1},
               {"fscr", "CSOD", "wait 1000\nclick Form4.Command2\n", 0},
               {"fscr", "CSOA", "wait 300\nclose Form4\n", 0},
               {"fscr", "CSOA", "wait 300\nclose Form4b\n", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.click + " " + c.script);
    Fixture(c.mode, c.click);
    std::string settings = dir_.Read("config/config.sol");
    ASSERT_EQ(Run(c.script), 0);
    bool full = std::string(c.mode) == "fscr";
    // Flag 1 keys out the colour 0x000000 on the credits form, flag 2 gives the backdrop an alpha
    // of 200. The entry "Script " matches whichever script line is played first, so one list
    // serves the five scripts.
    ExpectInOrder({"Load Form4", "Open config\\dspmod.sol For Input", "Open config\\config.sol For Input",
                   "SetLayeredWindowAttributes Form4 0x000000 150 1", "SetWindowPos Form4 -1 ", "Load Form4b",
                   "SetLayeredWindowAttributes Form4b 0x000000 200 2", "Show Form4b", "Script ",
                   "AppActivate Orvex Solar System found", "End 0"});
    EXPECT_EQ(Count("SetWindowPos Shell_traywnd 0 0 0 0 0 0x80"), full ? 1 : 0);
    EXPECT_EQ(Count("SetWindowPos Shell_traywnd 0 0 0 0 0 0x40"), full ? 1 : 0);
    // This holds in both modes: in windowed mode the hide is missing and its index is -1, which is
    // below the index of the settings file.
    EXPECT_LT(CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x80"),
              CallIndex(calls_, "Open config\\config.sol For Input"));
    EXPECT_EQ(Count("PlaySoundA media\\sound.wav"), c.sounds);
    EXPECT_EQ(Count("Open config\\config.sol For Output"), 0);
    EXPECT_EQ(dir_.Read("config/config.sol"), settings);
    EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
  }
}

TEST_F(CreditsProgramTest, WithoutTheSimulatorsWindowAcceptEndsWithTheActivationError) {
  Fixture("fscr", "CSOD");
  ASSERT_EQ(Run("click Form4.Command2\n", false), 0);
  // The task bar is shown before the activation is tried, so it is back even though the activation
  // then raises error 5. The process still ends with code 0.
  ExpectInOrder({"Script click Form4.Command2", "SetWindowPos Shell_traywnd 0 0 0 0 0 0x40",
                 "AppActivate Orvex Solar System not found", "MsgBox Run-time error '5':", "End"});
}

TEST_F(CreditsProgramTest, StartFailuresShowTheRuntimesBoxAndTheTaskBarComesBack) {
  struct Case {
    const char* name;
    bool displayMode, settings;
    const char* language;
    const char* box;
  } cases[] = {{"NoDisplayMode", false, true, "0   ", "MsgBox Run-time error '53':"},
               {"NoSettings", true, false, "0   ", "MsgBox Run-time error '53':"},
               {"LanguageNoNumber", true, true, "x   ", "MsgBox Run-time error '13':"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture("fscr", "CSOD", c.language);
    if (!c.displayMode) std::remove((dir_.path() + "/config/dspmod.sol").c_str());
    if (!c.settings) std::remove((dir_.path() + "/config/config.sol").c_str());
    EXPECT_EQ(Run("click Form4.Command2\n"), 0);
    EXPECT_GE(CallIndex(calls_, c.box), 0);
    EXPECT_EQ(CallIndex(calls_, "Script"), -1);
    EXPECT_EQ(CallIndex(calls_, "Load Form4b"), -1);
    // Once hidden, the task bar is put back by the toolkit's end.
    if (c.displayMode) {
      // The task bar is hidden before the settings are read, so the two cases that have a display
      // mode fail with it already hidden. Without the mode file the start cannot know that it is
      // full screen, and the check is skipped.
      EXPECT_LT(CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x80"), CallIndex(calls_, "RestoreTaskBar"));
    }
  }
}

}  // namespace
