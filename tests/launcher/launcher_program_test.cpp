// The launcher run as its own process in a fixture folder beside a stand-in simulator, driven
// by the toolkit's script mode: the files before the window, Start starting the simulator
// once by its absolute path and ending, the close box starting nothing, and read-only settings
// left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/dialog_program.h"
#include "support/dialog_stub.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/unprivileged.h"

namespace {

using testing_support::CallIndex;

class LauncherProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing_support::CopyProgram("Orvex Solar System", dir_.path());
    testing_support::CopyProgramPictures("launcher", dir_.path());
    dir_.Write("media/sound.wav", testing_support::WaveFile(30));
    Settings("CSOD");
  }
  void Settings(const std::string& click) {
    dir_.Write("config/config.sol", testing_support::SettingsFile({{12, "XXXX"}, {13, "XXXX"}, {14, "0   "}, {41, click}}));
  }
  int Run(const std::string& script, std::vector<std::string> settings = {}) {
    dir_.Write("script.txt", script);
    settings.push_back("ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt");
    settings.push_back("ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log");
    settings.push_back("TZ=IST-5:30");
    settings.push_back("TZDIR=" + dir_.path() + "/zoneinfo");
    int code = testing_support::RunProcess(program_, settings, 30000, runAs_);
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }
  // What the stand-in simulator logged, once it has had the time to start.
  std::vector<std::string> SimulatorLog(size_t lines) {
    for (int i = 0; i < 200 && testing_support::StubLog(dir_.path()).size() < lines; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return testing_support::StubLog(dir_.path());
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
  testing_support::RunAs runAs_;
};

TEST_F(LauncherProgramTest, FilesAreWrittenBeforeTheWindowAndStartStartsTheSimulatorOnce) {
  testing_support::InstallDialogStub(dir_.path(), "Main.exe");
  ASSERT_EQ(Run("click Command1\n"), 0);
  int table = CallIndex(calls_, "Open config\\fecDST.sol For Output");
  int shown = CallIndex(calls_, "Show Form1");
  ASSERT_GE(table, 0);
  EXPECT_GT(CallIndex(calls_, "Open config\\config.sol For Output"), CallIndex(calls_, "Open config\\config.sol For Input"));
  EXPECT_LT(CallIndex(calls_, "Open config\\config.sol For Output"), table);
  EXPECT_GT(shown, table);
  EXPECT_EQ(dir_.Read("config/fecDST.sol"), "0\r\n");  // India has no daylight saving
  EXPECT_EQ(dir_.Read("config/config.sol").substr(12 * 6, 12), "-330\r\n-330\r\n");
  // "CSOD": no click; one start by the absolute path, without arguments; then the end.
  EXPECT_EQ(CallIndex(calls_, "PlaySoundA"), -1);
  int start = CallIndex(calls_, "RunProgram " + dir_.path() + "/Main.exe started");
  ASSERT_GE(start, 0);
  EXPECT_GT(CallIndex(calls_, "End 0"), start);
  EXPECT_EQ(SimulatorLog(1), (std::vector<std::string>{"start Main.exe argc 1 absolute 1"}));
}

TEST_F(LauncherProgramTest, CloseBoxStartsNothing) {
  testing_support::InstallDialogStub(dir_.path(), "Main.exe");
  Settings("CSOA");
  ASSERT_EQ(Run("close Form1\n"), 0);
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
  EXPECT_EQ(CallIndex(calls_, "RunProgram"), -1);
  EXPECT_EQ(CallIndex(calls_, "PlaySoundA"), -1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(testing_support::StubLog(dir_.path()).empty());
}

TEST_F(LauncherProgramTest, MissingSimulatorEndsWithABoxAfterTheClick) {
  Settings("CSOA");
  ASSERT_EQ(Run("click Command1\n"), 0);
  int sound = CallIndex(calls_, "PlaySoundA media\\sound.wav");
  int box = CallIndex(calls_, "MsgBox Run-time error '53':");
  ASSERT_GE(sound, 0);
  ASSERT_GT(box, sound);
  EXPECT_NE(calls_[size_t(box)].find("Main.exe"), std::string::npos);
  EXPECT_GE(CallIndex(calls_, "RunProgram " + dir_.path() + "/Main.exe failed"), 0);
}

TEST_F(LauncherProgramTest, ReadOnlySettingsAreNotWrittenNorIsTheTable) {
  const std::string settings = dir_.Read("config/config.sol");
  ASSERT_EQ(::chmod((dir_.path() + "/config/config.sol").c_str(), 0444), 0);
  if (geteuid() == 0) {
    ORVEX_SKIP_UNLESS(testing_support::UnprivilegedAccount(runAs_), "no unprivileged account to run as");
    ASSERT_TRUE(testing_support::HandOver(dir_.path(), runAs_));
  }
  ASSERT_EQ(Run("close Form1\n", {"HOME=" + dir_.path()}), 0);
  EXPECT_EQ(dir_.Read("config/config.sol"), settings);
  EXPECT_FALSE(dir_.Exists("config/fecDST.sol"));
  EXPECT_GE(CallIndex(calls_, "Show Form1"), 0);
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
}

}  // namespace
