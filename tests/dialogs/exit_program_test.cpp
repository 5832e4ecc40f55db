// exit.bin run as its own process in a fixture working folder, driven by the toolkit's
// script mode: the answer file, the click sound before or after it, the task bar, the
// failure paths, and a screenshot of the window under X.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/lib/word_pictures.h"
#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace {

using testing_support::CallIndex;

class ExitProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing_support::CopyProgram("exit.bin", dir_.path());
    ASSERT_TRUE(testing_support::CopyProgramPictures("exit", dir_.path()));
    dir_.Write("media/sound.wav", testing_support::WaveFile(40));
  }

  void Fixture(const std::string& mode, const std::string& language, const std::string& click) {
    dir_.Write("config/dspmod.sol", mode + "\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, click}}));
  }

  // Runs the program with the script; the simulator's stand-in is this test process.
  int Run(const std::string& script, std::vector<std::string> settings = {}, bool simulatorWaits = true) {
    dir_.Write("script.txt", script);
    settings.push_back("ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt");
    settings.push_back("ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log");
    settings.push_back(simulatorWaits ? "ORVEX_SIMULATOR_PID=" + std::to_string(getpid()) : "ORVEX_SIMULATOR_PID=");
    int code = testing_support::RunProcess(program_, settings, 30000, runAs_);
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
  testing_support::RunAs runAs_;
};

struct AnswerCase {
  const char* name;
  const char* button;
  const char* answer;
  bool soundFirst;  // the click is heard before the answer is written
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ExitAnswerTest : public ExitProgramTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ExitAnswerTest, ButtonWritesItsAnswerAroundTheClickAndEnds) {
  const AnswerCase& c = GetParam();
  Fixture("wind", "0   ", "CSOA");
  EXPECT_EQ(Run(std::string("click ") + c.button + "\n"), 0);
  EXPECT_EQ(dir_.Read("config/salir.sol"), std::string(c.answer) + "\r\n");
  int sound = CallIndex(calls_, "PlaySoundA media\\sound.wav");
  int ended = CallIndex(calls_, "PlaySoundA ended: file");
  int write = CallIndex(calls_, "Open config\\salir.sol For Output");
  ASSERT_GE(sound, 0);
  ASSERT_GE(ended, 0);
  ASSERT_GE(write, 0);
  if (c.soundFirst)
    EXPECT_LT(ended, write);
  else
    EXPECT_LT(write, sound);
  int activate = CallIndex(calls_, "AppActivate Orvex Solar System found");
  EXPECT_GT(activate, write);
  EXPECT_EQ(calls_.back(), "ReleasePointer");
  EXPECT_GT(CallIndex(calls_, "End 0"), activate);
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
  EXPECT_EQ(CallIndex(calls_, "FindWindowA Shell_traywnd"), -1);  // windowed: no task bar
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExitAnswerTest,
                         ::testing::Values(AnswerCase{"Accept", "Command2", "1", true},
                                           AnswerCase{"Cancel", "Command1", "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitProgramTest, ClickSoundOffWritesWithoutASound) {
  Fixture("wind", "0   ", "CSOD");
  EXPECT_EQ(Run("click Command2\n"), 0);
  EXPECT_EQ(dir_.Read("config/salir.sol"), "1\r\n");
  EXPECT_EQ(CallIndex(calls_, "PlaySoundA"), -1);
}

TEST_F(ExitProgramTest, FullScreenHidesTheTaskBarAtStartAndShowsItAtTheEnd) {
  Fixture("fscr", "0   ", "CSOD");
  EXPECT_EQ(Run("click Command1\n"), 0);
  int hide = CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x80");
  int click = CallIndex(calls_, "Script click Command1");
  int show = CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x40");
  int placed = CallIndex(calls_, "SetWindowPos Form1 -1");
  ASSERT_GE(hide, 0);
  ASSERT_GE(show, 0);
  EXPECT_LT(hide, placed);  // during Load, before the window shows
  EXPECT_GT(show, click);
  EXPECT_GT(show, CallIndex(calls_, "Open config\\salir.sol For Output"));
  EXPECT_LT(show, CallIndex(calls_, "AppActivate"));
  EXPECT_EQ(CallIndex(calls_, "RestoreTaskBar"), -1);  // shown already
}

TEST_F(ExitProgramTest, WindowIsLayeredAndPlacedTopMostAtTheCentre) {
  Fixture("wind", "0   ", "CSOD");
  EXPECT_EQ(Run("click Command1\n"), 0);
  // The offscreen screen is 1024 x 768: (1024 * 15 - 4680) / 2 / 15 = 356, (768 * 15 - 2145) / 2 / 15 = 312.5.
  EXPECT_GE(CallIndex(calls_, "SetWindowLongA Form1 -20 0x00080000"), 0);
  EXPECT_GE(CallIndex(calls_, "SetLayeredWindowAttributes Form1 0x000000 200 2"), 0);
  EXPECT_GE(CallIndex(calls_, "SetWindowPos Form1 -1 356 312 312 143 0x40"), 0);
  // Placed at 356, 312, the trap holds x 369 ... 655 and y 325 ... 442; the window system's
  // rectangle reaches one pixel further right and down.
  EXPECT_GE(CallIndex(calls_, "ConfinePointer Form1 13 13 288 119"), 0);
}

TEST_F(ExitProgramTest, WithoutSettingsBothButtonsStillAnswerSilently) {
  dir_.Write("config/dspmod.sol", "wind\r\n");
  dir_.Write("media/sound.wav", testing_support::WaveFile(40));
  EXPECT_EQ(Run("click Command2\n"), 0);
  EXPECT_EQ(dir_.Read("config/salir.sol"), "1\r\n");
  EXPECT_EQ(CallIndex(calls_, "SetWindowPos Form1"), -1);  // not placed top-most
  EXPECT_GE(CallIndex(calls_, "SetLayeredWindowAttributes Form1"), 0);
  EXPECT_EQ(CallIndex(calls_, "PlaySoundA"), -1);
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
}

TEST_F(ExitProgramTest, MissingDisplayModeEndsWithAnErrorBeforeAnythingElse) {
  dir_.Write("config/config.sol", testing_support::SettingsFile({{14, "0   "}, {41, "CSOA"}}));
  EXPECT_EQ(Run("click Command2\n"), 0);
  EXPECT_GE(CallIndex(calls_, "MsgBox Run-time error '53':"), 0);
  EXPECT_EQ(CallIndex(calls_, "SetWindowLongA"), -1);
  EXPECT_EQ(CallIndex(calls_, "Script"), -1);
  EXPECT_FALSE(dir_.Exists("config/salir.sol"));
}

TEST_F(ExitProgramTest, ReadOnlyAnswerFileEndsWithAnErrorAndKeepsTheOldAnswer) {
  Fixture("fscr", "0   ", "CSOD");
  dir_.Write("config/salir.sol", "0\r\n");
  ASSERT_EQ(chmod((dir_.path() + "/config/salir.sol").c_str(), 0444), 0);
  if (geteuid() == 0) {
    // Root writes read-only files: the program runs as an unprivileged user instead.
    ORVEX_SKIP_UNLESS(testing_support::UnprivilegedAccount(runAs_), "no unprivileged account to run as");
    ASSERT_TRUE(testing_support::HandOver(dir_.path(), runAs_));
  } else {
    ASSERT_NE(access((dir_.path() + "/config/salir.sol").c_str(), W_OK), 0);
  }
  EXPECT_EQ(Run("click Command2\n", {"HOME=" + dir_.path()}), 0);
  EXPECT_EQ(dir_.Read("config/salir.sol"), "0\r\n");
  EXPECT_GE(CallIndex(calls_, "MsgBox Run-time error '75':"), 0);
  EXPECT_EQ(CallIndex(calls_, "AppActivate"), -1);
  // The task bar is not shown by the leave sequence, but put back as the program ends.
  EXPECT_EQ(CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x40"), -1);
  EXPECT_GE(CallIndex(calls_, "RestoreTaskBar"), 0);
}

TEST_F(ExitProgramTest, AnswerFileThatCannotBeReplacedEndsWithAnError) {
  Fixture("wind", "0   ", "CSOD");
  dir_.Write("config/salir.sol/kept", "x");  // a folder where the answer file should be
  EXPECT_EQ(Run("click Command1\n"), 0);
  EXPECT_EQ(dir_.Read("config/salir.sol/kept"), "x");
  EXPECT_GE(CallIndex(calls_, "MsgBox Run-time error '75':"), 0);
  EXPECT_EQ(CallIndex(calls_, "AppActivate"), -1);
}

TEST_F(ExitProgramTest, WithoutTheSimulatorTheAnswerIsWrittenAndTheEndIsAnError) {
  Fixture("wind", "0   ", "CSOD");
  EXPECT_EQ(Run("click Command2\n", {}, false), 0);
  EXPECT_EQ(dir_.Read("config/salir.sol"), "1\r\n");
  int missing = CallIndex(calls_, "AppActivate Orvex Solar System not found");
  ASSERT_GE(missing, 0);
  EXPECT_GT(CallIndex(calls_, "MsgBox Run-time error '5':"), missing);
}

// Under X, on a server of its own (another test's program moving the one pointer would
// take the face's light away): the real window, painted, with the pointer over Accept.
TEST_F(ExitProgramTest, ScreenshotShowsTheQuestionAndTheLitAcceptFace) {
  testing_support::XSession x;
  ORVEX_SKIP_UNLESS(x.Ready(), "Xvfb or xdotool is missing");
  Fixture("wind", "0   ", "CSOD");
  std::string shot = std::string(std::getenv("ORVEX_RUN_DIR")) + "/../exit_dialog.png";
  std::filesystem::remove(shot);
  EXPECT_EQ(Run("move Command2\nscreenshot " + shot + "\nclick Command1\n", {x.DisplaySetting(), "SDL_VIDEODRIVER=x11"}),
            0);
  ASSERT_GE(CallIndex(calls_, "Host x11"), 0);
  EXPECT_GE(CallIndex(calls_, "SetLayeredWindowAttributes Form1 0x000000 200 2 applied"), 0);
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 312);
  EXPECT_EQ(h, 143);
  // Pixels of a colour inside a rectangle of the window.
  auto count = [&](int x0, int y0, int x1, int y1, media::Lettering c) {
    int found = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        stbi_uc* p = pixels + (size_t(y) * w + x) * 4;
        found += p[0] == c.r && p[1] == c.g && p[2] == c.b;
      }
    return found;
  };
  // The title (Quit?) at 1598, 135 twips; Cancel at 293, 990 and Accept at 2393, 990.
  EXPECT_GT(count(106, 9, 206, 45, media::kTitleLettering), 30);
  EXPECT_GT(count(20, 66, 153, 95, media::kFaceLettering), 30);
  EXPECT_EQ(count(20, 66, 153, 95, media::kLitLettering), 0);
  EXPECT_GT(count(160, 66, 293, 95, media::kLitLettering), 30);
  EXPECT_EQ(count(160, 66, 293, 95, media::kFaceLettering), 0);
  stbi_image_free(pixels);
  EXPECT_EQ(dir_.Read("config/salir.sol"), "0\r\n");
}

}  // namespace
