// The launcher's start and its main window without windows: the common controls and the
// files before the window shows, an ordinary window, the hover rule, Start, the pages not
// built yet, the close box and the failures of its settings and of the simulator's start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "platform/forms/input.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1);
    plat::hooks::wallClock = [] { return int64_t(1721044800); };  // 2024-07-15 12:00 UTC
    plat::hooks::runProgram = [this](const std::string& path) {
      started_.push_back(path);
      return startWorks_;
    };
    dir_.Write("media/sound.wav", testing_support::WaveFile(20));
    Settings("0   ", "CSOD");
  }
  void Settings(const std::string& language, const std::string& click) {
    dir_.Write("config/config.sol",
               testing_support::SettingsFile({{12, "XXXX"}, {13, "XXXX"}, {14, language}, {41, click}}));
  }
  void Start() {
    DefineLauncherMainWindow();
    forms::test::Run(LauncherMain);
    window_ = &forms::GetForm("Form1");
  }
  // The store index each button shows, Command1 ... Command4.
  std::vector<int> Faces() {
    std::vector<int> faces;
    for (const char* b : {"Command1", "Command2", "Command3", "Command4"}) {
      int found = -1;
      for (int i = 0; i <= 15; ++i)
        if (window_->Get<forms::CommandButton>(b).GetPicture() == window_->Get<forms::PictureBox>("Picture1", i).GetPicture())
          found = i;
      faces.push_back(found);
    }
    return faces;
  }
  const std::vector<std::string>& Calls() { return forms::RecordedCalls(); }

  testing_support::TempWorkdir dir_;
  forms::Form* window_ = nullptr;
  std::vector<std::string> started_;
  bool startWorks_ = true;
};

TEST_F(LauncherTest, CommonControlsAndTheTimeZoneFilesComeBeforeAnOrdinaryWindowShows) {
  Start();
  ASSERT_FALSE(forms::test::Ended());
  const char* steps[] = {"LoadLibraryA shell32.dll", "InitCommonControlsEx 8 16384", "Load Form1",
                         "Open config\\config.sol For Input", "Open config\\config.sol For Output",
                         "Open config\\fecDST.sol For Output", "Show Form1", "Open config\\config.sol For Input",
                         "FreeLibrary 1"};
  int previous = -1;
  for (const char* step : steps) {
    int at = -1;
    for (int i = previous + 1; i < int(Calls().size()) && at < 0; ++i)
      if (Calls()[size_t(i)].rfind(step, 0) == 0) at = i;
    EXPECT_GT(at, previous) << step;
    previous = at;
  }
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "InitCommonControls"), 0);  // no fallback needed
  // Not translucent, not top-most, no pointer trap, the task bar untouched.
  for (const char* call : {"SetWindowLongA", "SetLayeredWindowAttributes", "SetWindowPos", "ConfinePointer", "FindWindowA"})
    EXPECT_EQ(CallIndex(Calls(), call), -1) << call;
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(window_->bordered);
  EXPECT_FALSE(window_->window.topMost);
  EXPECT_EQ(window_->caption, "Orvex Solar System (Glide) v1.5");
  EXPECT_EQ(window_->width, 9000);
  EXPECT_EQ(window_->height, 8160);
  EXPECT_EQ(Faces(), (std::vector<int>{9, 15, 13, 11}));
  // Summer in New York: 240 in force, 300 standard.
  std::string settings = dir_.Read("config/config.sol");
  EXPECT_EQ(settings.substr(12 * 6, 12), "240 \r\n300 \r\n");
  EXPECT_EQ(dir_.Read("config/fecDST.sol").substr(0, 3), "1\r\n");
  EXPECT_TRUE(started_.empty());
}

TEST_F(LauncherTest, HoveredButtonLightsAloneInTheLanguageOfTheRecord) {
  Settings("1   ", "CSOD");
  Start();
  EXPECT_EQ(Faces(), (std::vector<int>{0, 2, 4, 6}));
  forms::test::MoveOver(*window_, "Command3");
  EXPECT_EQ(Faces(), (std::vector<int>{0, 2, 5, 6}));  // Configuración alone
  forms::test::MoveOver(*window_, "Command1");
  EXPECT_EQ(Faces(), (std::vector<int>{1, 2, 4, 6}));
  forms::test::MoveTo(*window_, 500, 4000);
  EXPECT_EQ(Faces(), (std::vector<int>{0, 2, 4, 6}));
}

TEST_F(LauncherTest, StartStartsTheSimulatorBesideTheLauncherAndEnds) {
  struct Case {
    const char* click;
    bool sound;
  } cases[] = {{"CSOD", false}, {"CSOA", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    forms::ResetFormsState();
    started_.clear();
    Settings("0   ", c.click);
    Start();
    forms::test::Click(*window_, "Command1");
    EXPECT_TRUE(forms::test::Ended());
    EXPECT_EQ(forms::test::ExitCode(), 0);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0], plat::ProgramFolder() + "/Main.exe");
    int sound = CallIndex(Calls(), "PlaySoundA media\\sound.wav");
    int start = CallIndex(Calls(), "RunProgram " + plat::ProgramFolder() + "/Main.exe started");
    ASSERT_GE(start, 0);
    if (c.sound)
      EXPECT_LT(sound, start);
    else
      EXPECT_EQ(sound, -1);
    EXPECT_EQ(CallIndex(Calls(), "MsgBox"), -1);
  }
}

TEST_F(LauncherTest, SimulatorThatCannotStartEndsWithABoxNamingIt) {
  startWorks_ = false;
  Start();
  forms::test::Click(*window_, "Command1");
  EXPECT_TRUE(forms::test::Ended());
  int box = CallIndex(Calls(), "MsgBox Run-time error '53':");
  ASSERT_GE(box, 0);
  EXPECT_NE(Calls()[size_t(box)].find("Main.exe"), std::string::npos);
}

TEST_F(LauncherTest, CloseBoxEndsWithoutAClickOrAStart) {
  Settings("0   ", "CSOA");
  Start();
  forms::test::Run([&] { forms::CloseRequested(*window_); });
  EXPECT_TRUE(forms::test::Ended());
  EXPECT_EQ(forms::test::ExitCode(), 0);
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(CallIndex(Calls(), "PlaySoundA"), -1);
}

TEST_F(LauncherTest, PagesNotBuiltYetKeepTheWindowAfterTheClick) {
  Settings("0   ", "CSOA");
  Start();
  for (const char* page : {"Form2", "Form3", "Form4"}) {
    forms::ClearRecordedCalls();
    forms::test::Click(*window_, std::string("Command") + page[4]);
    EXPECT_GE(CallIndex(Calls(), "PlaySoundA media\\sound.wav"), 0) << page;
    EXPECT_GE(CallIndex(Calls(), std::string("Page ") + page + " is not built: Form1 stays"), 0) << page;
    EXPECT_TRUE(window_->Visible()) << page;
  }
  EXPECT_FALSE(forms::test::Ended());
  EXPECT_TRUE(started_.empty());
}

TEST_F(LauncherTest, ActivateReadsTheSettingsTheOptionsPagesSaved) {
  Start();
  Settings("1   ", "CSOA");
  forms::test::Run([&] {
    window_->Hide();
    window_->Show();
  });
  EXPECT_EQ(ConfigLines[14], "1   ");
  EXPECT_EQ(ConfigLines[41], "CSOA");
}

struct FailureCase {
  const char* name;
  void (*arrange)(const testing_support::TempWorkdir&);
  bool ended;            // the program ends with a box
  const char* box;       // the start of its text
  bool settingsWritten;  // records 12 and 13 refreshed in the file
  bool tableWritten;
  bool shown;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LauncherFailureTest : public LauncherTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LauncherFailureTest, SettingsFaultsFollowTheFailureTable) {
  const FailureCase& c = GetParam();
  c.arrange(dir_);
  const std::string before = dir_.Exists("config/config.sol") ? dir_.Read("config/config.sol") : "";
  Start();
  EXPECT_EQ(forms::test::Ended(), c.ended);
  int box = CallIndex(Calls(), "MsgBox");
  if (c.box) {
    ASSERT_GE(box, 0);
    EXPECT_EQ(Calls()[size_t(box)].rfind(std::string("MsgBox ") + c.box, 0), 0u) << Calls()[size_t(box)];
    EXPECT_NE(Calls()[size_t(box)].find("config\\config.sol"), std::string::npos) << Calls()[size_t(box)];
  } else {
    EXPECT_EQ(box, -1);
  }
  if (!before.empty()) {
    EXPECT_EQ(dir_.Read("config/config.sol") != before, c.settingsWritten);
  }
  EXPECT_EQ(dir_.Read("config/fecDST.sol").rfind("1\r\n", 0) == 0, c.tableWritten);
  EXPECT_EQ(CallIndex(Calls(), "Show Form1") >= 0, c.shown);
  EXPECT_TRUE(started_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LauncherFailureTest,
    ::testing::Values(
        // No settings: the language record is empty, no number: a box, nothing shown.
        FailureCase{"MissingSettings", [](const testing_support::TempWorkdir& d) { ::unlink((d.path() + "/config/config.sol").c_str()); },
                    true, "Run-time error '13':", false, false, false},
        // Fewer than 56 lines: nothing refreshed, the window shown in the language read, then
        // Activate's own reading ends the program.
        FailureCase{"ShortSettings",
                    [](const testing_support::TempWorkdir& d) {
                      std::string text;
                      for (int i = 0; i < 20; ++i) text += i == 14 ? "1   \r\n" : "    \r\n";
                      d.Write("config/config.sol", text);
                    },
                    true, "Run-time error '62':", false, false, true},
        // A table that cannot be written: the settings are written already; the window shows.
        FailureCase{"TableCannotBeWritten",
                    [](const testing_support::TempWorkdir& d) { ::mkdir((d.path() + "/config/fecDST.sol").c_str(), 0755); },
                    false, nullptr, true, false, true},
        FailureCase{"SettingsCannotBeReplaced",
                    [](const testing_support::TempWorkdir& d) {
                      d.Write("config/fecDST.sol", "old\r\n");
                      d.Write("config/config.sol.tmp/kept", "x");  // a folder where the writer's file goes
                    },
                    false, nullptr, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, ShortSettingsShowTheWindowInTheLanguageRead) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += i == 14 ? "1   \r\n" : "    \r\n";
  dir_.Write("config/config.sol", text);
  Start();
  EXPECT_EQ(Faces(), (std::vector<int>{0, 2, 4, 6}));
}

}  // namespace
