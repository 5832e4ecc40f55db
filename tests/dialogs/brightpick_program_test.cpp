// brightpick.bin run as its own process in a fixture working folder, driven by the toolkit's
// script mode: the files of OK, nothing for Cancel, the click, the task bar, and the start's
// failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "selectors/selector_fixture.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

class BrightpickProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing_support::CopyProgram("brightpick.bin", dir_.path());
    for (const char* folder : {"Form10", "Form11", "selectors"}) testing_support::CopyProgramPictures(folder, dir_.path());
    dir_.Write("media/sound.wav", testing_support::WaveFile(30));
    testing_support::WriteNameLists(dir_);
    std::string ones;
    for (int i = 0; i < 48; ++i) ones += "1\r\n";
    dir_.Write("config/star_selec.sol", ones);
  }
  void Fixture(const std::string& mode, const std::string& language, const std::string& click) {
    dir_.Write("config/dspmod.sol", mode + "\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, click}}));
  }
  int Run(const std::string& script) {
    dir_.Write("script.txt", script);
    int code = testing_support::RunProcess(program_, {"ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt",
                                                      "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log",
                                                      "ORVEX_SIMULATOR_PID=" + std::to_string(getpid())});
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }
  std::vector<std::string> Outputs() {
    std::vector<std::string> opens;
    for (const auto& c : calls_)
      if (c.rfind("Open ", 0) == 0 && c.find("For Output") != std::string::npos) opens.push_back(c);
    return opens;
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
};

TEST_F(BrightpickProgramTest, OkWritesTheSelectionTheMarkerLastAndEnds) {
  Fixture("wind", "0   ", "CSOA");
  EXPECT_EQ(Run("click Text1\ntype HD106027\nclick Command3\nclick Command2\n"), 0);
  EXPECT_EQ(dir_.Read("config/star_selec.sol").size(), 144u);
  EXPECT_EQ(dir_.Read("config/star_selec.sol").substr(23 * 3, 3), "0\r\n");  // line 24: a star by name
  EXPECT_EQ(dir_.Read("config/selec_star_name.sol"), testing_support::StarRecord(6027) + '\0' + "\r\n");
  EXPECT_EQ(dir_.Read("config/ssel.tmp"), "OK\r\n");
  EXPECT_EQ(Outputs(), (std::vector<std::string>{"Open config\\star_selec.sol For Output",
                                                 "Open config\\selec_star_name.sol For Output",
                                                 "Open config\\ssel.tmp For Output"}));
  // One click, heard before anything is written; the simulator's window, then the end.
  int sound = CallIndex(calls_, "PlaySoundA ended");
  EXPECT_LT(sound, CallIndex(calls_, "Open config\\star_selec.sol For Output"));
  int activate = CallIndex(calls_, "AppActivate Orvex Solar System found");
  EXPECT_GT(activate, CallIndex(calls_, "Open config\\ssel.tmp For Output"));
  EXPECT_GT(CallIndex(calls_, "End 0"), activate);
  int clicks = 0;
  for (const auto& c : calls_) clicks += c.rfind("PlaySoundA media", 0) == 0;
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
}

TEST_F(BrightpickProgramTest, CancelWritesNothingAndClicksOnlyWithCsoa) {
  for (const char* click : {"CSOA", "CSOD"}) {
    Fixture("wind", "0   ", click);
    EXPECT_EQ(Run("click Command6\nclick Command4\n"), 0);
    EXPECT_TRUE(Outputs().empty());
    EXPECT_FALSE(dir_.Exists("config/ssel.tmp"));
    EXPECT_EQ(CallIndex(calls_, "PlaySoundA") >= 0, std::string(click) == "CSOA");
    EXPECT_GE(CallIndex(calls_, "AppActivate Orvex Solar System found"), 0);
    std::remove((dir_.path() + "/calls.log").c_str());
  }
}

TEST_F(BrightpickProgramTest, FullScreenHidesTheTaskBarAndTheLeaveShowsItAgain) {
  Fixture("fscr", "1   ", "CSOD");
  EXPECT_EQ(Run("click Command2\n"), 0);
  int hide = CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x80");
  int placed = CallIndex(calls_, "SetWindowPos Form10 -1");
  int show = CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x40");
  ASSERT_GE(hide, 0);
  EXPECT_LT(hide, placed);
  EXPECT_GT(show, CallIndex(calls_, "Open config\\ssel.tmp For Output"));
  EXPECT_LT(show, CallIndex(calls_, "AppActivate"));
  EXPECT_EQ(CallIndex(calls_, "RestoreTaskBar"), -1);
  EXPECT_EQ(dir_.Read("config/star_selec.sol").size(), 144u);
}

TEST_F(BrightpickProgramTest, StartFailuresShowTheRuntimesBoxAndWriteNothing) {
  struct Case {
    const char* name;
    bool displayMode, settings;
    const char* language;
    const char* box;
    bool taskBarHidden;
  } cases[] = {{"NoDisplayMode", false, true, "0   ", "MsgBox Run-time error '53':", false},
               {"NoSettings", true, false, "0   ", "MsgBox Run-time error '53':", true},
               {"LanguageNoNumber", true, true, "x   ", "MsgBox Run-time error '13':", true}};
  for (const Case& c : cases) {
    std::remove((dir_.path() + "/config/dspmod.sol").c_str());
    std::remove((dir_.path() + "/config/config.sol").c_str());
    std::remove((dir_.path() + "/calls.log").c_str());
    if (c.displayMode) dir_.Write("config/dspmod.sol", "fscr\r\n");
    if (c.settings) dir_.Write("config/config.sol", testing_support::SettingsFile({{14, c.language}, {41, "CSOD"}}));
    EXPECT_EQ(Run("click Command2\n"), 0) << c.name;
    EXPECT_GE(CallIndex(calls_, c.box), 0) << c.name;
    EXPECT_TRUE(Outputs().empty()) << c.name;
    EXPECT_EQ(CallIndex(calls_, "RestoreTaskBar") >= 0, c.taskBarHidden) << c.name;
    EXPECT_EQ(CallIndex(calls_, "Script"), -1) << c.name;
  }
}

TEST_F(BrightpickProgramTest, MissingListIsReportedAndMissingCriteriaReadAsDefaults) {
  Fixture("wind", "0   ", "CSOD");
  std::remove((dir_.path() + "/dat0001/lists/dat00700.orv").c_str());
  std::remove((dir_.path() + "/config/star_selec.sol").c_str());
  EXPECT_EQ(Run("click Command2\n"), 0);
  EXPECT_GE(CallIndex(calls_, "MsgBox Cannot read the name list dat0001\\lists\\dat00700.orv."), 0);
  std::string ones;
  for (int i = 0; i < 48; ++i) ones += "1\r\n";
  EXPECT_EQ(dir_.Read("config/star_selec.sol"), ones);
  EXPECT_EQ(dir_.Read("config/ssel.tmp"), "OK\r\n");
}

TEST_F(BrightpickProgramTest, SecondPageSavesItsConstellationAtOnceAndCancelWritesNothingElse) {
  Fixture("wind", "0   ", "CSOD");
  EXPECT_EQ(Run("click Command1\nclick Check1(15)\nclick Text1\ntype Star sky 4\nclick Command3\n"
                "click Command6\nclick Command4\n"),
            0);
  // Page 2's save writes its file at once; the cancel on page 1 writes nothing else.
  EXPECT_EQ(dir_.Read("config/selec_constel.sol"), std::string("Star sky 4") + '\0' + "\r\n");
  EXPECT_EQ(Outputs(), std::vector<std::string>{"Open config\\selec_constel.sol For Output"});
  EXPECT_GE(CallIndex(calls_, "Unload Form11"), 0);
  EXPECT_EQ(dir_.Read("config/star_selec.sol").substr(24 * 3, 3), "1\r\n");  // the file is as it was
}

}  // namespace
