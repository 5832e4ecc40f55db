// The credits as a person meets them, on an X server of its own and driven with xdotool: the
// menu program's Credits, the roll rising over the star field, a click on the black, Accept back
// to the main menu and the arrow out; the screenshots are kept beside the run folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScreenPicture;

struct Window {
  int x = 0, y = 0, w = 0, h = 0;
  int X(float left, float width) const { return x + int((left + width / 2) / 15); }
  int Y(float top, float height) const { return y + int((top + height / 2) / 15); }
};

// The roll's box in the credits window, pixels.
constexpr int kRollLeft = 1000 / 15, kRollTop = 3100 / 15, kRollWidth = 10000 / 15, kRollHeight = 4830 / 15;
constexpr int kLinePixels = 22;

// The first pixel row of the roll's box that shows its lettering, from the box's top; -1 for none.
int FirstLetteredRow(const ScreenPicture& shot) {
  for (int y = 0; y < kRollHeight; ++y)
    if (shot.Count(kRollLeft, kRollTop + y, kRollWidth, 1, 128, 128, 255, 12) > 3) return y;
  return -1;
}

class CreditsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    run_ = std::getenv("ORVEX_RUN_DIR");
    ORVEX_SKIP_UNLESS(fs::exists(run_ / "forms/res/Form4/Picture1_6.png"), "the build wrote no credits pictures");
    fs::copy(run_ / "config", fs::path(dir_.path()) / "config", fs::copy_options::recursive);
    for (const char* folder : {"Form1", "Form4", "Form4b"})
      ASSERT_TRUE(testing_support::CopyProgramPictures(folder, dir_.path())) << folder;
    dir_.Write("config/dspmod.sol", "wind\r\n");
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
    pid_ = testing_support::StartProcess(testing_support::CopyProgram("Main.bin", dir_.path()),
                                         {x_.DisplaySetting(), "SDL_VIDEODRIVER=x11", "TZ=UTC0",
                                          "ORVEX_SIMULATOR_PID=" + std::to_string(getpid()),
                                          "ORVEX_MESSAGEBOX_LOG=" + dir_.path() + "/boxes.log"});
    ASSERT_GT(pid_, 0);
  }
  Window WaitFor(const std::string& title, int w, int h) {
    Window win;
    EXPECT_TRUE(x_.WaitForWindow(title, win.x, win.y, win.w, win.h, 15000, w, h)) << title << " " << w << "x" << h;
    return win;
  }

  testing_support::XSession x_;
  testing_support::TempWorkdir dir_;
  fs::path run_;
  pid_t pid_ = -1;
};

TEST_F(CreditsScreenTest, TheRollRisesOverTheStarFieldAndAcceptLeadsBackToTheMainMenu) {
  for (const char* language : {"0   ", "1   "}) {
    SCOPED_TRACE(language);
    bool spanish = language[0] == '1';
    Start(language);
    Window menu = WaitFor("MENU Orvex Solar System", 600, 600);
    x_.Click(menu.X(2693, 3615), menu.Y(7230, 1095));  // Credits
    Window credits = WaitFor("Orvex Solar System", 800, 600);
    EXPECT_EQ(credits.x, (1280 - 800) / 2);
    // Over the backdrop, whose stars show through the credits' black.
    auto lettered = [](const ScreenPicture& shot) { return FirstLetteredRow(shot) >= 0; };
    ScreenPicture first = x_.Screenshot(credits.x, credits.y, 800, 600,
                                        spanish ? "credits_spanish.png" : "credits_english.png", lettered);
    auto taken = std::chrono::steady_clock::now();
    int before = FirstLetteredRow(first);
    ASSERT_GE(before, 0);
    EXPECT_GT(first.Count(0, 200, 800, 100, 255, 255, 255, 60), 5);  // stars between the texts
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ScreenPicture later = x_.Screenshot(credits.x, credits.y, 800, 600,
                                        spanish ? "credits_spanish_later.png" : "credits_english_later.png");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - taken).count();
    int after = FirstLetteredRow(later);
    // A line every 750 ms; the heading's rows rise, while the next heading may come in below.
    if (after >= 0 && after < before) {
      int lines = (before - after + kLinePixels / 2) / kLinePixels;
      EXPECT_GE(lines, 2);
      EXPECT_LE(lines, int(seconds / 0.75) + 2);
    }
    // A click on the black goes through to the backdrop; the credits stay.
    x_.Click(credits.x + 400, credits.y + 190);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(x_.WaitForWindow("Orvex Solar System", credits.x, credits.y, credits.w, credits.h, 2000, 800, 600));
    // Accept, anywhere on its face.
    x_.Click(credits.X(4650, 2700) - 60, credits.Y(7830, 615) + 12);
    menu = WaitFor("MENU Orvex Solar System", 600, 600);
    EXPECT_TRUE(x_.WaitForNoWindow("Orvex Solar System"));
    x_.Click(menu.X(180, 1110), menu.Y(7680, 1110));  // the arrow ends the program
    EXPECT_TRUE(x_.WaitForNoWindow("MENU Orvex Solar System"));
    EXPECT_EQ(testing_support::WaitProcess(pid_, 10000), 0);
    pid_ = -1;
    EXPECT_EQ(dir_.Read("boxes.log"), "");
  }
}

}  // namespace
