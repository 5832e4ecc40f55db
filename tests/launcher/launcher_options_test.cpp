// The launcher's two options pages without windows: the resolutions both ways, the window,
// config\dspmod.sol, the level-of-detail rule, Accept's files in their order and put back when
// one cannot be written, the display mode read on its own, and the ordinary windows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "launcher/launcher.h"
#include "menu/configuration.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "support/dialog_program.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;
using Records = std::vector<std::pair<int, std::string>>;

class LauncherOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1);
  }
  // Fresh files (a null display mode or aspect: no such file), the launcher started and its
  // Configuration clicked.
  void Open(const Records& changes, const char* mode = "wind", const char* aspect = "   3") {
    forms::ResetFormsState();
    ResetMenuState();
    Records records{{14, "0   "}, {41, "CSOD"}};
    records.insert(records.end(), changes.begin(), changes.end());
    dir_.Write("config/config.sol", testing_support::InstalledSettings(records));
    WriteOrRemove("config/dspmod.sol", mode);
    WriteOrRemove("config/dspasp.sol", aspect);
    forms::SetScreenSize(1280, 1024);
    DefineLauncherMainWindow();
    DefineLauncherConfigurationPages();
    forms::test::Run(LauncherMain);
    forms::test::Click(Form1(), "Command3");
    ASSERT_TRUE(Page1().Visible());
    ASSERT_FALSE(Form1().Visible());
    settingsBefore_ = dir_.Read("config/config.sol");
  }
  void WriteOrRemove(const std::string& file, const char* line) {
    if (line)
      dir_.Write(file, std::string(line) + "\r\n");
    else
      std::remove((dir_.path() + "/" + file).c_str());
  }
  forms::Form& Form1() { return forms::GetForm("Form1"); }
  forms::Form& Page1() { return forms::GetForm("Form3"); }
  forms::Form& Page2() { return forms::GetForm("Form3b"); }
  void ToPage2() {
    forms::test::Click(Page1(), "Command6");
    ASSERT_TRUE(Page2().Visible());
  }
  void ToPage1() {
    forms::test::Click(Page2(), "Command6");
    ASSERT_TRUE(Page1().Visible());
  }
  void Accept() {
    forms::test::Click(Page1(), "Command2");
    EXPECT_EQ(CallIndex(forms::RecordedCalls(), "MsgBox"), -1);
    EXPECT_TRUE(Form1().Visible());
    EXPECT_FALSE(Page1().Loaded());
  }
  std::string Record(int n) { return dir_.Read("config/config.sol").substr(size_t(n) * 6, 4); }
  std::string Lit(const char* frame) {
    std::string found;
    for (forms::Control* c : Page1().Children(Page1().Find(frame)))
      if (c->Kind() == forms::ControlKind::OptionButton && c->foreColor == kChosenOption &&
          static_cast<forms::OptionButton*>(c)->Value())
        found += c->Name();
    return found;
  }
  int Windowed() { return Page1().Get<forms::CheckBox>("Check1").Value(); }

  testing_support::TempWorkdir dir_;
  std::string settingsBefore_;
};

// Each resolution option writes its width and aspect, and the files it wrote select it again.
TEST_F(LauncherOptionsTest, EachResolutionWritesItsWidthAndAspectAndIsShownFromThemAgain) {
  struct Case {
    const char* option;
    const char* width;
    const char* aspect;
  } cases[] = {{"Option2", "640 ", "   3"},  {"Option1", "800 ", "   3"},  {"Option3", "1024", "   3"},
               {"Option4", "1280", "   4"},  {"Option23", "1280", "  10"}, {"Option25", "1280", "   9"},
               {"Option5", "1600", "   3"},  {"Option22", "1600", "  10"}, {"Option24", "1600", "   9"},
               {"Option26", "XXXX", "   X"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Started from another mode, so that every option is a change.
    bool from640 = std::string(c.option) != "Option2";
    Open({{1, from640 ? "640 " : "1024"}});
    forms::test::Click(Page1(), c.option);
    EXPECT_EQ(Lit("Frame1"), c.option);
    Accept();
    EXPECT_EQ(Record(1), c.width);
    EXPECT_EQ(dir_.Read("config/dspasp.sol"), std::string(c.aspect) + "\r\n");
    // Read back: the width with the file's aspect, as the next visit finds them.
    Open({{1, c.width}}, "wind", c.aspect);
    EXPECT_EQ(Lit("Frame1"), c.option);
  }
}

// config\dspmod.sol: "wind" exactly when the box is ticked, rewritten at every Accept; a file of
// neither token, or none, shows the box ticked.
TEST_F(LauncherOptionsTest, TheWindowBoxWritesTheDisplayModeAtEveryAccept) {
  struct Case {
    const char* mode;  // null: no file
    int shown;
    bool click;
    const char* written;
  } cases[] = {{"wind", 1, false, "wind\r\n"}, {"wind", 1, true, "fscr\r\n"}, {"fscr", 0, false, "fscr\r\n"},
               {"fscr", 0, true, "wind\r\n"},  {nullptr, 1, false, "wind\r\n"}, {"abcd", 1, false, "wind\r\n"},
               {"", 1, true, "fscr\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode ? std::string("\"") + c.mode + "\"" : "no file");
    Open({}, c.mode);
    EXPECT_EQ(Windowed(), c.shown);
    if (c.click) forms::test::Click(Page1(), "Check1");
    ToPage2();
    ToPage1();
    EXPECT_EQ(Windowed(), c.click ? 1 - c.shown : c.shown);
    Accept();
    EXPECT_EQ(dir_.Read("config/dspmod.sol"), c.written);
    EXPECT_GE(CallIndex(forms::RecordedCalls(), "Open config\\dspmod.sol For Output"), 0);
  }
}

// A missing display-mode file does not keep the aspect from being read: 1280 x 720 stays lit and
// is written back, with the window.
TEST_F(LauncherOptionsTest, AMissingDisplayModeFileStillLetsTheAspectBeRead) {
  Open({{1, "1280"}}, nullptr, "   9");
  EXPECT_EQ(Lit("Frame1"), "Option25");
  EXPECT_EQ(Windowed(), 1);
  Accept();
  EXPECT_EQ(Record(1), "1280");
  EXPECT_EQ(dir_.Read("config/dspasp.sol"), "   9\r\n");
  EXPECT_EQ(dir_.Read("config/dspmod.sol"), "wind\r\n");
}

// Accept: the click, then the aspect, the settings and the display mode, then Form1 again.
TEST_F(LauncherOptionsTest, AcceptWritesTheThreeFilesInOrderThenShowsForm1) {
  dir_.Write("media/sound.wav", testing_support::WaveFile(20));
  Open({{41, "CSOA"}});
  forms::test::Click(Page1(), "Option25");
  size_t from = forms::RecordedCalls().size();
  forms::test::Click(Page1(), "Command2");
  std::vector<std::string> calls(forms::RecordedCalls().begin() + long(from), forms::RecordedCalls().end());
  int previous = -1;
  for (const char* step : {"PlaySoundA media\\sound.wav", "Open config\\dspasp.sol For Output",
                           "Open config\\config.sol For Output", "Open config\\dspmod.sol For Output", "Unload Form3",
                           "Show Form1", "Open config\\config.sol For Input"}) {
    int at = -1;
    for (int i = previous + 1; i < int(calls.size()) && at < 0; ++i)
      if (calls[size_t(i)].rfind(step, 0) == 0) at = i;
    EXPECT_GT(at, previous) << step;
    previous = at;
  }
  EXPECT_EQ(dir_.Read("config/dspmod.sol").size(), 6u);
}

// With the extra object quality the automatic level of detail becomes the fixed one, its model
// level automatic; every other pair is written as it stood.
TEST_F(LauncherOptionsTest, ExtraObjectsTurnTheAutomaticLevelOfDetailFixed) {
  struct Case {
    const char* quality;
    const char* lod;
    const char* click;  // an object quality chosen, or null
    const char *stored49, *stored50;
  } cases[] = {{"exob", "LODA", nullptr, "LODD", "MLOA"},
               {"exob", "LODD", nullptr, "LODD", "MLOD"},
               {"meob", "LODA", nullptr, "LODA", "MLOD"},
               {"exob", "LODA", "Option28", "LODA", "MLOD"},
               {"abcd", "LODA", nullptr, "LODD", "MLOA"}};  // no token: the design's Extra
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.quality) + " " + c.lod);
    Open({{3, c.quality}, {49, c.lod}, {50, "MLOD"}});
    if (c.click) forms::test::Click(Page1(), c.click);
    Accept();
    EXPECT_EQ(Record(49), c.stored49);
    EXPECT_EQ(Record(50), c.stored50);
  }
}

// The desktop's size and the sliders as they were left, when page 2 returns.
TEST_F(LauncherOptionsTest, ThePageArrowKeepsTheDesktopSizeAndTheSliders) {
  Open({{1, "1600"}, {17, "neon"}, {18, "clon"}}, "wind", "   9");
  forms::test::Click(Page1(), "Option26");
  forms::test::Run([&] {
    Page1().Get<forms::Slider>("Slider3").SetValue(3);
    Page1().Get<forms::Slider>("Slider4").SetValue(7);
  });
  ToPage2();
  EXPECT_EQ(ConfigLines[1], "XXXX");
  EXPECT_EQ(AspectToken, "   X");
  ToPage1();
  EXPECT_EQ(Lit("Frame1"), "Option26");
  EXPECT_EQ(Page1().Get<forms::Slider>("Slider3").Value(), 3);
  EXPECT_EQ(Page1().Get<forms::Slider>("Slider4").Value(), 7);
  Accept();
  EXPECT_EQ(Record(1), "XXXX");
  EXPECT_EQ(dir_.Read("config/dspasp.sol"), "   X\r\n");
  EXPECT_EQ(Record(22), "8   ");
  EXPECT_EQ(Record(23), "14  ");
}

// Ordinary windows: no translucency, no top-most placement, no pointer held inside; page 2
// shows page 1's sky and the flags beside the languages.
TEST_F(LauncherOptionsTest, ThePagesAreOrdinaryWindowsAndPageTwoShowsPageOnesSky) {
  Open({});
  forms::test::MoveOver(Page1(), "Command2");
  ToPage2();
  forms::test::MoveOver(Page2(), "Command6");
  forms::test::Tick();
  const forms::Picture& sky = Page1().Get<forms::PictureBox>("Picture14").GetPicture();
  ASSERT_TRUE(sky);
  EXPECT_EQ(Page2().Get<forms::PictureBox>("Picture14").GetPicture(), sky);
  for (const char* flag : {"Picture3", "Picture4"}) {
    auto& picture = Page2().Get<forms::PictureBox>(flag);
    EXPECT_EQ(picture.Container(), Page2().Find("Frame11")) << flag;
    EXPECT_TRUE(picture.GetPicture()) << flag;
  }
  for (const char* frame : {"Frame5", "Frame6"}) EXPECT_EQ(Page2().Find(frame)->Container(), nullptr) << frame;
  ToPage1();
  Accept();
  for (const char* call : {"SetLayeredWindowAttributes", "SetWindowLongA", "SetWindowPos", "SetCursorPos"})
    EXPECT_EQ(CallIndex(forms::RecordedCalls(), call), -1) << call;
  EXPECT_FALSE(Form1().window.topMost);
}

// Back drops what the pages held; Accept keeps it, and Form1's faces take the saved language at
// the next move.
TEST_F(LauncherOptionsTest, Form1FollowsTheLanguageTheFileHoldsAfterBackOrAccept) {
  auto startFace = [&] { return Form1().Get<forms::CommandButton>("Command1").GetPicture(); };
  auto store = [&](int i) { return Form1().Get<forms::PictureBox>("Picture1", i).GetPicture(); };
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "Accept" : "Back");
    Open({});
    ToPage2();
    forms::test::Click(Page2(), "Option24");
    ToPage1();
    forms::test::Click(Page1(), accept ? "Command2" : "Command1");
    ASSERT_TRUE(Form1().Visible());
    forms::test::MoveTo(Form1(), 500, 4000);
    EXPECT_EQ(ConfigLines[14], accept ? "1   " : "0   ");
    EXPECT_EQ(startFace(), store(accept ? 0 : 9));  // Iniciar, or Start
  }
}

// A file that cannot be written: the box names it, the files this Accept replaced are put back
// (an aspect file that was not there is gone again), and the page stays.
TEST_F(LauncherOptionsTest, AFileThatCannotBeWrittenPutsBackWhatThisAcceptReplaced) {
  struct Case {
    const char* blocked;  // a folder stands where this file goes
    const char* aspect;   // null: none before
  } cases[] = {{"dspmod.sol", "  10"}, {"dspmod.sol", nullptr}, {"config.sol", "  10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.blocked) + (c.aspect ? "" : ", no aspect file"));
    Open({{1, "1600"}}, "fscr", c.aspect);
    std::string blocked = dir_.path() + "/config/" + c.blocked;
    std::string modeBefore = dir_.Read("config/dspmod.sol");
    std::remove(blocked.c_str());
    ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);
    forms::test::Click(Page1(), "Option25");
    forms::test::Click(Page1(), "Option16");
    forms::test::Click(Page1(), "Command2");
    EXPECT_GE(CallIndex(forms::RecordedCalls(),
                        std::string("MsgBox Run-time error '75':  Path/File access error: config\\") + c.blocked),
              0);
    EXPECT_FALSE(forms::test::Ended());
    EXPECT_TRUE(Page1().Visible());
    EXPECT_FALSE(Form1().Visible());
    EXPECT_EQ(dir_.Exists("config/dspasp.sol"), c.aspect != nullptr);
    if (c.aspect) {
      EXPECT_EQ(dir_.Read("config/dspasp.sol"), std::string(c.aspect) + "\r\n");
    }
    if (std::string(c.blocked) == "dspmod.sol") {
      EXPECT_EQ(dir_.Read("config/config.sol"), settingsBefore_);
    } else {
      EXPECT_EQ(dir_.Read("config/dspmod.sol"), modeBefore);
    }
    ::rmdir(blocked.c_str());
  }
}

}  // namespace
