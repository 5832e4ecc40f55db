// The date and exit dialogs as a person meets them over the simulator, on an X server of
// its own without a window manager or compositor: a plain window stands in for the
// simulator's (its title and process id), the dialog is started as the simulator starts it,
// driven with xdotool, and the screen read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace {

using testing_support::ScreenPicture;

// The simulator's window: smaller than the 1280 x 1024 screen and off its centre.
constexpr int kSimX = 40, kSimY = 30, kSimW = 640, kSimH = 480;
constexpr uint8_t kSimR = 200, kSimG = 60, kSimB = 20;

struct DialogCase {
  const char* program;
  int width, height;  // pixels
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.program; }

class DialogScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    simulator_ = x_.ShowPlainWindow("Orvex Solar System", kSimX, kSimY, kSimW, kSimH,
                                    uint32_t(kSimR) << 16 | uint32_t(kSimG) << 8 | kSimB, getpid());
    dir_.Write("config/dspmod.sol", "wind\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, "0   "}, {41, "CSOD"}}));
    dir_.Write("config/fecha.sol", "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      testing_support::WaitProcess(pid_);
    }
  }
  void Start(const DialogCase& c) {
    std::string name = c.program;
    std::string folder = name.substr(0, name.find('.'));
    ASSERT_TRUE(testing_support::CopyProgramPictures(folder, dir_.path()));
    // The date dialog's list arrows are the selectors' paging faces.
    ASSERT_TRUE(testing_support::CopyProgramPictures("selectors", dir_.path()));
    std::string program = testing_support::CopyProgram(name, dir_.path());
    pid_ = testing_support::StartProcess(program, {x_.DisplaySetting(), "SDL_VIDEODRIVER=x11",
                                                   "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log",
                                                   "ORVEX_SIMULATOR_PID=" + std::to_string(getpid())});
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(x_.WaitForWindow("", x0_, y0_, w_, h_, 10000, c.width, c.height)) << dir_.Read("calls.log");
  }
  void Click(int x, int y) {
    x_.Click(x0_ + x, y0_ + y);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }

  testing_support::XSession x_;
  testing_support::TempWorkdir dir_;
  unsigned long simulator_ = 0;
  pid_t pid_ = -1;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
};

class DialogWindowScreenTest : public DialogScreen, public ::testing::WithParamInterface<DialogCase> {};

// Centred on the simulator's window, not on the screen, and as translucent as the window
// calls ask (alpha 200): the simulator's picture shows through the black at 55/255.
TEST_P(DialogWindowScreenTest, StandsCentredOnTheSimulatorAndLetsItShowThrough) {
  const DialogCase& c = GetParam();
  Start(c);
  EXPECT_NEAR(x0_, kSimX + (kSimW - c.width) / 2.0, 1.0);
  EXPECT_NEAR(y0_, kSimY + (kSimH - c.height) / 2.0, 1.0);
  auto near = [&](const ScreenPicture& shot, int x, int y) {
    const uint8_t* p = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
    auto through = [](uint8_t behind) { return double(behind) * 55 / 255; };
    return std::abs(p[0] - through(kSimR)) <= 2 && std::abs(p[1] - through(kSimG)) <= 2 &&
           std::abs(p[2] - through(kSimB)) <= 2;
  };
  ScreenPicture shot = x_.Screenshot(x0_, y0_, w_, h_, std::string(c.program) + "_over_the_simulator.png",
                                     [&](const ScreenPicture& s) { return near(s, 3, 3) && near(s, w_ / 2, h_ - 4); });
  EXPECT_TRUE(near(shot, 3, 3)) << "the black margin around the frame";
  EXPECT_TRUE(near(shot, w_ / 2, h_ - 4)) << "the margin below the frame";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogWindowScreenTest,
                         ::testing::Values(DialogCase{"clockset.bin", 312, 337}, DialogCase{"exit.bin", 312, 143}),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                           std::string name = info.param.program;
                           return name.substr(0, name.find('.'));
                         });

class DateDialogKeysTest : public DialogScreen {};

// The keys reach the field the pointer clicked, even when the simulator's window had them
// (a person who clicked into it, or xdotool's windowfocus), and edit at the caret the click put.
TEST_F(DateDialogKeysTest, DateTypedAtTheClickedPlacesIsWrittenByOk) {
  const std::string start = "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n";
  const std::string typed = "0\r\n2099\r\n2\r\n28\r\n12\r\n5\r\n9\r\n";
  // A loaded server can drop a key that xdotool sent: a run that went astray is run once more.
  std::string written;
  int code = -1;
  for (int attempt = 0; attempt < 2 && written != typed; ++attempt) {
    SCOPED_TRACE(attempt);
    dir_.Write("config/fecha.sol", start);
    Start({"clockset.bin", 312, 337});
    x_.Focus(simulator_);
    Click(151 + 47, 65 + 14);  // the year field's right end
    // Keys pressed before the dialog has handled the click would still go to the simulator.
    ASSERT_TRUE(x_.WaitForFocusOff(simulator_));
    x_.Key("BackSpace");
    x_.Key("BackSpace");
    x_.Type("99");
    Click(151 + 47, 129 + 14);  // the day's
    x_.Key("BackSpace");
    x_.Type("8");
    Click(158 + 66, 276 + 14);  // OK
    code = testing_support::WaitProcess(pid_, 10000);  // stopped when it still runs
    pid_ = -1;
    written = dir_.Read("config/fecha.sol");
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(written, typed) << dir_.Read("calls.log");
}

class DateDialogCalendarTest : public DialogScreen {};

// The calendar from its button, a month back with the list's arrow, a day picked, OK into the
// fields and OK again: the file holds the picked day. Clicks only, each waited for on the
// screen where a loaded machine could still be painting; a run that went astray once is run
// again from the start.
TEST_F(DateDialogCalendarTest, PickedDayIsWrittenByTheSecondOk) {
  const std::string start = "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n";
  auto whiteAt = [](const ScreenPicture& shot, int x, int y) {
    const uint8_t* p = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
    return p[0] > 180 && p[1] > 160 && p[2] > 160;
  };
  std::string written;
  int code = -1;
  for (int attempt = 0; attempt < 2 && written != "0\r\n2024\r\n1\r\n17\r\n12\r\n5\r\n9\r\n"; ++attempt) {
    SCOPED_TRACE(attempt);
    dir_.Write("config/fecha.sol", start);
    Start({"clockset.bin", 312, 337});
    // The button is shown by the dialog's activation, which may come after the window.
    auto buttonShown = [](const ScreenPicture& shot) {
      int blue = 0;
      for (int y = 80; y < 149; ++y)
        for (int x = 213; x < 282; ++x) {
          const uint8_t* p = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
          blue += p[2] > 150 && p[2] > p[0] + 30;
        }
      return blue > 100;
    };
    x_.Screenshot(x0_, y0_, w_, h_, "clockset_calendar_button.png", buttonShown);
    Click(248, 114);  // the calendar button
    auto calendarShown = [&](const ScreenPicture& shot) { return whiteAt(shot, 28, 150); };
    ScreenPicture open = x_.Screenshot(x0_, y0_, w_, h_, "clockset_calendar_open.png", calendarShown, 8000);
    if (!calendarShown(open)) {
      Click(248, 114);
      open = x_.Screenshot(x0_, y0_, w_, h_, "clockset_calendar_open.png", calendarShown, 8000);
    }
    if (!calendarShown(open)) {  // the file then stays as it was and the check below fails
      testing_support::WaitProcess(pid_, 0);
      pid_ = -1;
      continue;
    }
    Click(58, 53);  // the month list's up arrow: January 2024, from Sunday 31 December
    // Clicks reach the window in the order given: the third week's Wednesday, 17 January.
    Click(32 + 122, 112 + 54);
    Click(224, 290);  // OK: the day into the fields
    ScreenPicture closed = x_.Screenshot(x0_, y0_, w_, h_, "clockset_calendar_taken.png",
                                         [&](const ScreenPicture& shot) { return !whiteAt(shot, 28, 150); });
    EXPECT_FALSE(whiteAt(closed, 28, 150)) << "OK did not close the calendar";
    Click(224, 290);  // OK: written
    code = testing_support::WaitProcess(pid_, 10000);  // stopped when it still runs
    pid_ = -1;
    written = dir_.Read("config/fecha.sol");
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(written, "0\r\n2024\r\n1\r\n17\r\n12\r\n5\r\n9\r\n") << dir_.Read("calls.log");
}

// A click into the dialog while the simulator's window has the keys both gives the dialog the
// keys and presses the button, however soon after the focus the program handles it: here the
// program is held while both happen, so it meets the focus and the click in one pass.
class DialogClickTest : public DialogScreen {};

TEST_F(DialogClickTest, TheClickThatGivesTheWindowTheKeysPressesTheButton) {
  Start({"exit.bin", 312, 143});
  x_.Focus(simulator_);
  ASSERT_EQ(::kill(pid_, SIGSTOP), 0);
  x_.MovePointer(x0_ + 86, y0_ + 80);  // Cancel
  std::string under = x_.Xdotool({"getmouselocation", "--shell"});
  unsigned long window = std::stoul(under.substr(under.find("WINDOW=") + 7));
  ASSERT_NE(window, simulator_);
  x_.Focus(window);
  x_.Xdotool({"click", "1"});
  ASSERT_EQ(::kill(pid_, SIGCONT), 0);
  EXPECT_EQ(testing_support::WaitProcess(pid_, 10000), 0) << dir_.Read("calls.log");
  pid_ = -1;
  EXPECT_EQ(dir_.Read("config/salir.sol"), "0\r\n");
}

}  // namespace
