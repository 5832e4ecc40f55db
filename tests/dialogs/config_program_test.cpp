// config.bin run as its own process in a fixture working folder, driven by the toolkit's script
// mode: its start's steps in order, Accept's click, files and leave, Back's leave with nothing
// written, the task bar around a full-screen simulator, and the start's failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/dialog_program.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

// Each test works in its own temporary folder, which holds a copy of the program and its pictures.
// Fixture writes the files the program starts from and Run launches it there, so Fixture has to
// come first. The checks then read calls_, which holds the log of the latest Run alone.
class ConfigProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing_support::CopyProgram("config.bin", dir_.path());
    for (const char* folder : {"Form3", "Form3b"}) testing_support::CopyProgramPictures(folder, dir_.path());
    dir_.Write("media/sound.wav", testing_support::WaveFile(30));
  }
  // The language and click values are four characters wide, padded with blanks, because a line of
  // the settings file is four characters plus CR LF. The number before each value picks its
  // settings entry.
  void Fixture(const std::string& mode, const std::string& click, const std::string& language = "0   ") {
    dir_.Write("config/dspmod.sol", mode + "\r\n");
    dir_.Write("config/dspasp.sol", "  10\r\n");
    dir_.Write("config/config.sol", testing_support::InstalledSettings({{1, "1600"}, {14, language}, {41, click}}));
  }
  // The old log is deleted before the launch, so a second Run in one test cannot pass on calls
  // left by the first. The test's own process id is handed over as the simulator's, which lets the
  // program's AppActivate find a live process when it leaves.
  int Run(const std::string& script) {
    dir_.Write("script.txt", script);
    std::filesystem::remove(dir_.path() + "/calls.log");
    int code = testing_support::RunProcess(program_, {"ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt",
                                                      "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log",
                                                      "ORVEX_SIMULATOR_PID=" + std::to_string(getpid())});
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }
  int Count(const std::string& prefix) { return testing_support::CountCalls(calls_, prefix); }
  // Each call after the one before.
  void ExpectInOrder(const std::vector<std::string>& steps) {
    // The helper returns an empty string when the order holds, so a failure prints the offending
    // step. A step may give just the start of a call: "SetWindowPos Form3 -1" matches the logged
    // call with its position and size behind it.
    EXPECT_EQ(testing_support::FirstStepOutOfOrder(calls_, steps), "");
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
};

TEST_F(ConfigProgramTest, StartReadsItsFilesThenShowsTheFirstPageLayeredAndTopMost) {
  Fixture("wind", "CSOD");
  ASSERT_EQ(Run("click Command1\n"), 0);
  // The placement follows from the sizes: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84. In
  // Win32 terms -20 with 0x00080000 makes the window layered, flag 2 applies the alpha of 200, and
  // -1 puts it top-most.
  ExpectInOrder({"Load Form3", "Open config\\dspmod.sol For Input", "Open config\\config.sol For Input",
                 "SetWindowLongA Form3 -20 0x00080000", "SetLayeredWindowAttributes Form3 0x000000 200 2",
                 // 800 x 600 pixels at the centre of the offscreen screen of 1024 x 768.
                 "SetWindowPos Form3 -1 112 84 800 600 0x40", "Open config\\dspasp.sol For Input",
                 "Script click Command1"});
  // Read once: the pages never read the settings again.
  EXPECT_EQ(Count("Open config\\config.sol For Input"), 1);
  // The second run reuses the folder with the aspect file gone. CallIndex gives -1 for a call that
  // was not logged, so the two checks after it mean that the script got its turn and no error box
  // came up.
  std::remove((dir_.path() + "/config/dspasp.sol").c_str());
  ASSERT_EQ(Run("click Command1\n"), 0);
  EXPECT_GE(CallIndex(calls_, "Script click Command1"), 0);  // shown without the aspect file too
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
}

TEST_F(ConfigProgramTest, AcceptClicksWritesTheAspectThenTheSettingsAndLeaves) {
  Fixture("fscr", "CSOA");
  ASSERT_EQ(Run("click Option16\nclick Command6\nclick Option24\nclick Form3b.Command6\nclick Command2\n"), 0);
  // 0x80 hides the task bar and 0x40 shows it again. The aspect file is opened before the
  // settings, and the task bar is back before the simulator's window is activated.
  ExpectInOrder({"SetWindowPos Shell_traywnd 0 0 0 0 0 0x80", "SetWindowPos Form3 -1", "Script click Command2",
                 "PlaySoundA media\\sound.wav", "Open config\\dspasp.sol For Output", "Open config\\config.sol For Output",
                 "SetWindowPos Shell_traywnd 0 0 0 0 0 0x40", "AppActivate Orvex Solar System found", "End 0"});
  // The page arrows click too; Accept clicks once, the leave adds none.
  EXPECT_EQ(Count("PlaySoundA media\\sound.wav"), 3);
  EXPECT_EQ(dir_.Read("config/dspasp.sol"), "  10\r\n");
  std::string settings = dir_.Read("config/config.sol");
  // A line takes 6 bytes, so 336 bytes are 56 lines, and the line with zero-based number n starts
  // at n * 6: number 14 at byte 84. A value of the wrong width would shift the lines behind it.
  EXPECT_EQ(settings.size(), 336u);
  EXPECT_EQ(settings.substr(11 * 6, 6), "muof\r\n");
  EXPECT_EQ(settings.substr(14 * 6, 6), "1   \r\n");
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
}

TEST_F(ConfigProgramTest, BackWritesNothingAndLeavesWithItsClickAndTheTaskBar) {
  for (const char* click : {"CSOA", "CSOD"}) {
    SCOPED_TRACE(click);
    Fixture("fscr", click);
    // The bytes are taken after Fixture and before Run, so the later comparison covers the whole
    // file and not just the entries the script's options touch.
    std::string settings = dir_.Read("config/config.sol");
    ASSERT_EQ(Run("click Option16\nclick Command6\nclick Option24\nclick Form3b.Command6\nclick Command1\n"), 0);
    EXPECT_EQ(Count("Open config\\dspasp.sol For Output") + Count("Open config\\config.sol For Output"), 0);
    EXPECT_EQ(dir_.Read("config/config.sol"), settings);
    EXPECT_EQ(dir_.Read("config/dspasp.sol"), "  10\r\n");
    // The three sounds are the two page arrows, Command6 and Form3b.Command6, and then Command1.
    // With CSOD the same clicks stay silent.
    EXPECT_EQ(Count("PlaySoundA media\\sound.wav"), std::string(click) == "CSOA" ? 3 : 0);
    ExpectInOrder({"Script click Command1", "SetWindowPos Shell_traywnd 0 0 0 0 0 0x40",
                   "AppActivate Orvex Solar System found", "End 0"});
  }
}

TEST_F(ConfigProgramTest, WindowedSimulatorLeavesTheTaskBarAlone) {
  Fixture("wind", "CSOD");
  ASSERT_EQ(Run("click Command2\n"), 0);
  EXPECT_EQ(Count("SetWindowPos Shell_traywnd"), 0);
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
}

TEST_F(ConfigProgramTest, StartFailuresShowTheRuntimesBoxAndWriteNothing) {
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
    // Fixture writes a complete set first and the case then takes one file away, so the missing
    // file is the sole difference from a good start.
    if (!c.displayMode) std::remove((dir_.path() + "/config/dspmod.sol").c_str());
    if (!c.settings) std::remove((dir_.path() + "/config/config.sol").c_str());
    // The exit code is 0 even though the start fails, so the failure shows in the log alone: error
    // 53 is a file not found, 13 a type mismatch from "x   ". No "Script" entry means the start
    // stopped before the first script line was played.
    EXPECT_EQ(Run("click Command2\n"), 0);
    EXPECT_GE(CallIndex(calls_, c.box), 0);
    EXPECT_EQ(Count("Open config\\dspasp.sol For Output") + Count("Open config\\config.sol For Output"), 0);
    EXPECT_EQ(CallIndex(calls_, "Script"), -1);
  }
}

}  // namespace
