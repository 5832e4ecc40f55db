// The main menu as a person meets it: Main.bin in a copy of the run folder on an X server of
// its own, driven with xdotool, in both languages, and the screen read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "media/lib/word_pictures.h"
#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OverBlack;
using testing_support::ScreenPicture;

class MainMenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    fs::path run = std::getenv("ORVEX_RUN_DIR");
    ORVEX_SKIP_UNLESS(fs::exists(run / "forms/res/Form1/Picture1_9.png"), "the build wrote no Form1 pictures");
    fs::copy(run / "config", fs::path(dir_.path()) / "config", fs::copy_options::recursive);
    program_ = testing_support::CopyProgram("Main.bin", dir_.path());
    ASSERT_TRUE(testing_support::CopyProgramPictures("Form1", dir_.path()));
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      testing_support::WaitProcess(pid_);
    }
  }
  void Start(const std::string& language) {
    std::string text = dir_.Read("config/config.sol");
    text.replace(14 * 6, 4, language);
    text.replace(41 * 6, 4, "CSOD");
    dir_.Write("config/config.sol", text);
    dir_.Write("config/dspmod.sol", "wind\r\n");
    pid_ = testing_support::StartProcess(program_, {x_.DisplaySetting(), "SDL_VIDEODRIVER=x11",
                                                    "ORVEX_SIMULATOR_PID=" + std::to_string(getpid()),
                                                    "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log"});
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(x_.WaitForWindow("MENU Orvex Solar System", x0_, y0_, w_, h_, 10000, 600, 600)) << dir_.Read("calls.log");
  }
  // Pixels of a face's colour in a box of the menu (twips), translucent (alpha 200) over black.
  static int Count(const ScreenPicture& shot, float top, float height, media::Lettering c) {
    return shot.CountTwips(2693, top, 3615, height, OverBlack(c.r, 200), OverBlack(c.g, 200), OverBlack(c.b, 200), 1);
  }

  testing_support::XSession x_;
  testing_support::TempWorkdir dir_;
  std::string program_;
  pid_t pid_ = -1;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
};

constexpr float kTops[4] = {2550, 4125, 5670, 7230};
constexpr float kHeights[4] = {1110, 1095, 1095, 1095};

TEST_F(MainMenuScreenTest, SpanishFacesShowAndTheHoveredOneLightsAloneThenTheArrowEnds) {
  Start("1   ");
  EXPECT_EQ(x0_, (1280 - 600) / 2);
  EXPECT_EQ(y0_, (1024 - 600) / 2);
  x_.MovePointer(x0_ + 300, y0_ + 40);  // over the background, above the buttons
  auto facesShow = [](const ScreenPicture& shot) {
    for (int i = 0; i < 4; ++i)
      if (Count(shot, kTops[i], kHeights[i], media::kFaceLettering) <= 100) return false;
    return true;
  };
  ScreenPicture shot = x_.Screenshot(x0_, y0_, w_, h_, "main_menu_spanish.png", facesShow);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(Count(shot, kTops[i], kHeights[i], media::kFaceLettering), 100) << i;
    EXPECT_EQ(Count(shot, kTops[i], kHeights[i], media::kLitLettering), 0) << i;
  }
  // Configuración lit alone, once the move has been handled.
  x_.MovePointer(x0_ + int((2693 + 3615 / 2) / 15), y0_ + int((kTops[2] + 500) / 15));
  bool lit = false;
  for (int i = 0; i < 100 && !lit; ++i) {
    lit = Count(x_.Capture(x0_, y0_, w_, h_), kTops[2], kHeights[2], media::kLitLettering) > 100;
    if (!lit) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(lit);
  shot = x_.Capture(x0_, y0_, w_, h_);
  for (int i : {0, 1, 3}) EXPECT_EQ(Count(shot, kTops[i], kHeights[i], media::kLitLettering), 0) << i;
  x_.Click(x0_ + int((180 + 555) / 15), y0_ + int((7680 + 555) / 15));
  EXPECT_TRUE(x_.WaitForNoWindow("MENU Orvex Solar System"));
  EXPECT_EQ(testing_support::WaitProcess(pid_, 10000), 0);
  pid_ = -1;
}

// Another program takes the keys: the menu takes them back and stays in front.
TEST_F(MainMenuScreenTest, FocusTakenByAnotherProgramComesBackToTheMenu) {
  Start("0   ");
  unsigned long other = x_.ShowPlainWindow("Another program", 0, 0, 300, 200, 0x204060, getpid());
  x_.Focus(other);
  EXPECT_TRUE(x_.WaitForFocusOff(other)) << dir_.Read("calls.log");
  EXPECT_TRUE(testing_support::WaitForCalls(dir_.path() + "/calls.log", "LostFocus Form1 to another program", 1));
  EXPECT_TRUE(testing_support::WaitForCalls(dir_.path() + "/calls.log", "AppActivate Menu Orvex Solar System found", 1));
}

}  // namespace
