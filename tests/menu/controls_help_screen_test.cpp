// The controls help as a person meets it, on an X server of its own and driven with xdotool:
// from the menu program's main menu (translucent over the simulator's place), from the launcher
// (ordinary windows) and from the running simulator's Help menu (controls.bin), a topic's page
// and the way back to where it started; the screenshots are kept beside the run folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "media/lib/controls_drawings.h"
#include "media/lib/word_pictures.h"
#include "support/dialog_program.h"
#include "support/required.h"
#include "support/simulator_screen.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OverBlack;
using testing_support::ScreenPicture;

// The last "frame N account" line's N in plat.log, -1 when there is none.
long long LastAccountedFrame(const std::string& log) {
  long long last = -1;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    long long n = 0;
    if (std::sscanf(line.c_str(), "frame %lld account", &n) == 1) last = n;
  }
  return last;
}

struct Window {
  int x = 0, y = 0, w = 0, h = 0;
  int X(float left, float width) const { return x + int((left + width / 2) / 15); }
  int Y(float top, float height) const { return y + int((top + height / 2) / 15); }
};

// The submenu's topic buttons, twips (the launcher's Camera 15 higher).
constexpr float kTopicLeft = 2743, kTopicWidth = 3615, kTopicHeight = 1110;
constexpr float kTopicTops[5] = {1050, 2670, 4260, 5865, 7470};

class ControlsHelpScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    run_ = std::getenv("ORVEX_RUN_DIR");
    ORVEX_SKIP_UNLESS(fs::exists(run_ / "forms/res/Form2/Picture1_6.png"), "the build wrote no controls-help pictures");
    fs::copy(run_ / "config", fs::path(dir_.path()) / "config", fs::copy_options::recursive);
    for (const char* folder : {"Form1", "launcher", "Form2", "Form5", "Form6", "Form7", "Form8", "Form9"})
      ASSERT_TRUE(testing_support::CopyProgramPictures(folder, dir_.path())) << folder;
    dir_.Write("config/dspmod.sol", "wind\r\n");
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      testing_support::WaitProcess(pid_);
    }
  }
  void Start(const std::string& program, const std::string& language) {
    std::string text = dir_.Read("config/config.sol");
    text.replace(14 * 6, 4, language);
    text.replace(41 * 6, 4, "CSOD");
    dir_.Write("config/config.sol", text);
    pid_ = testing_support::StartProcess(testing_support::CopyProgram(program, dir_.path()),
                                         {x_.DisplaySetting(), "SDL_VIDEODRIVER=x11", "TZ=UTC0",
                                          "ORVEX_SIMULATOR_PID=" + std::to_string(getpid()),
                                          "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log",
                                          "ORVEX_MESSAGEBOX_LOG=" + dir_.path() + "/boxes.log"});
    ASSERT_GT(pid_, 0);
  }
  Window WaitFor(const std::string& title, int w, int h) {
    Window win;
    EXPECT_TRUE(x_.WaitForWindow(title, win.x, win.y, win.w, win.h, 15000, w, h))
        << title << " " << w << "x" << h << "\n" << dir_.Read("calls.log") << dir_.Read("boxes.log");
    return win;
  }
  // A click that shows the next window, the one clicked then hidden. A click that reaches a
  // window just shown again can be lost before it takes the pointer; a person clicks again, and
  // so does the test.
  Window ClickFor(const Window& win, float left, float top, float width, float height, const std::string& title,
                  int w, int h) {
    Window next;
    for (int attempt = 0; attempt < 3; ++attempt) {
      x_.MovePointer(win.X(left, width), win.Y(top, height));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      Click(win, left, top, width, height);
      if (x_.WaitForWindow(title, next.x, next.y, next.w, next.h, 8000, w, h)) return next;
    }
    ADD_FAILURE() << "no " << title << " " << w << "x" << h << " after three clicks\n" << dir_.Read("calls.log");
    return next;
  }
  // Pixels of the colour in a box of the window (twips), as a window of that opacity shows it.
  static int Count(const ScreenPicture& shot, float left, float top, float width, float height, media::Lettering c,
                   int alpha) {
    return shot.CountTwips(left, top, width, height, OverBlack(c.r, alpha), OverBlack(c.g, alpha), OverBlack(c.b, alpha),
                           1);
  }
  // The submenu with the topic under the pointer lit and the others not, as soon as it shows so.
  ScreenPicture HoverTopic(const Window& submenu, int topic, float cameraTop, int alpha, const std::string& file) {
    float tops[5] = {kTopicTops[0], cameraTop, kTopicTops[2], kTopicTops[3], kTopicTops[4]};
    // Over the background first: a topic lit before keeps its light until the pointer crosses it.
    x_.MovePointer(submenu.x + 40, submenu.y + 40);
    for (int i = 0; i < 100; ++i) {
      ScreenPicture shot = x_.Capture(submenu.x, submenu.y, submenu.w, submenu.h);
      bool normal = true;
      for (float top : tops) normal &= Count(shot, kTopicLeft, top, kTopicWidth, kTopicHeight, media::kLitLettering, alpha) == 0;
      if (normal) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    x_.MovePointer(submenu.X(kTopicLeft, kTopicWidth), submenu.Y(tops[topic], kTopicHeight));
    auto shows = [&](const ScreenPicture& shot) {
      for (int i = 0; i < 5; ++i)
        if (Count(shot, kTopicLeft, tops[i], kTopicWidth, kTopicHeight,
                  i == topic ? media::kLitLettering : media::kFaceLettering, alpha) <= 100)
          return false;
      return true;
    };
    ScreenPicture shot = x_.Screenshot(submenu.x, submenu.y, submenu.w, submenu.h, file, shows);
    for (int i = 0; i < 5; ++i) {
      bool lit = i == topic;
      EXPECT_GT(Count(shot, kTopicLeft, tops[i], kTopicWidth, kTopicHeight, lit ? media::kLitLettering : media::kFaceLettering, alpha), 100) << i;
      EXPECT_EQ(Count(shot, kTopicLeft, tops[i], kTopicWidth, kTopicHeight, lit ? media::kFaceLettering : media::kLitLettering, alpha), 0) << i;
    }
    return shot;
  }
  // A keyboard page: its group's colour on its keys, from the window's top left.
  void ExpectKeyboardPage(const Window& page, media::KeyGroup group, int alpha, const std::string& file) {
    auto colourShows = [&](const ScreenPicture& shot) {
      for (const media::KeyPlace& key : media::KeyboardPlaces()) {
        if (key.group != group || key.key == "Esc") continue;
        media::Lettering c = media::KeyColour(key);
        if (shot.Count(int(key.left) + 2, int(key.top) + 2, int(key.width) - 4, int(key.height) - 4, OverBlack(c.r, alpha),
                       OverBlack(c.g, alpha), OverBlack(c.b, alpha), 1) < 40)
          return false;
      }
      return true;
    };
    ScreenPicture shot = x_.Screenshot(page.x, page.y, page.w, page.h, file, colourShows);
    EXPECT_TRUE(colourShows(shot)) << file;
  }
  void Click(const Window& win, float left, float top, float width, float height) {
    x_.Click(win.X(left, width), win.Y(top, height));
  }

  testing_support::XSession x_;
  testing_support::TempWorkdir dir_;
  fs::path run_;
  pid_t pid_ = -1;
};

TEST_F(ControlsHelpScreenTest, MenuProgramsControlsLeadToAPageAndBackToTheMainMenu) {
  struct Case {
    const char* language;
    int topic;  // the page opened
    const char* submenuFile;
    const char* pageFile;
    media::KeyGroup group;
  } cases[] = {{"0   ", 2, "controls_submenu_english.png", "controls_data_english.png", media::KeyGroup::Data},
               {"1   ", 3, "controls_submenu_spanish.png", "controls_time_spanish.png", media::KeyGroup::Time}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Start("Main.bin", c.language);
    Window menu = WaitFor("MENU Orvex Solar System", 600, 600);
    Window submenu = ClickFor(menu, 2693, 4125, 3615, 1095, "Orvex Solar System", 606, 600);  // Controls
    EXPECT_EQ(submenu.x, (1280 - 606) / 2);
    HoverTopic(submenu, c.topic, kTopicTops[1], 200, c.submenuFile);
    Window page = ClickFor(submenu, kTopicLeft, kTopicTops[c.topic], kTopicWidth, kTopicHeight, "Orvex Solar System",
                           800, 600);
    ExpectKeyboardPage(page, c.group, 200, c.pageFile);
    submenu = ClickFor(page, 165, 7725, 1110, 1110, "Orvex Solar System", 606, 600);
    menu = ClickFor(submenu, 225, 7695, 1110, 1110, "MENU Orvex Solar System", 600, 600);
    EXPECT_TRUE(x_.WaitForNoWindow("Orvex Solar System"));
    // The arrow ends the menu program.
    Click(menu, 180, 7680, 1110, 1110);
    EXPECT_TRUE(x_.WaitForNoWindow("MENU Orvex Solar System"));
    EXPECT_EQ(testing_support::WaitProcess(pid_, 10000), 0);
    pid_ = -1;
    EXPECT_EQ(dir_.Read("boxes.log"), "");
  }
}

TEST_F(ControlsHelpScreenTest, LaunchersControlsAreOrdinaryWindowsBackToItsMainWindow) {
  constexpr const char* kLauncher = "Orvex Solar System (Glide) v1.5";
  Start("Orvex Solar System", "0   ");
  Window launcher = WaitFor(kLauncher, 600, 544);
  Window submenu = ClickFor(launcher, 2693, 3740, 3615, 1095, "Orvex Solar System", 606, 600);  // Controls
  EXPECT_TRUE(x_.WaitForNoWindow(kLauncher));
  // Ordinary windows: the faces at full strength.
  HoverTopic(submenu, 1, 2655, 255, "controls_launcher_submenu.png");
  Window page = ClickFor(submenu, kTopicLeft, 2655, kTopicWidth, kTopicHeight, "Orvex Solar System", 800, 600);  // Camera
  ExpectKeyboardPage(page, media::KeyGroup::Camera, 255, "controls_camera_english.png");
  submenu = ClickFor(page, 165, 7725, 1110, 1110, "Orvex Solar System", 606, 600);
  // The mouse page on the way.
  page = ClickFor(submenu, kTopicLeft, kTopicTops[0], kTopicWidth, kTopicHeight, "Orvex Solar System", 800, 600);
  auto mice = [&](const ScreenPicture& shot) {
    // The mice's bodies below their headings.
    return shot.Count(175, 340, 60, 40, media::kOtherKey.r, media::kOtherKey.g, media::kOtherKey.b, 1) > 1000 &&
           shot.Count(565, 340, 60, 40, media::kOtherKey.r, media::kOtherKey.g, media::kOtherKey.b, 1) > 1000;
  };
  EXPECT_TRUE(mice(x_.Screenshot(page.x, page.y, page.w, page.h, "controls_mouse_english.png", mice)));
  submenu = ClickFor(page, 165, 7725, 1110, 1110, "Orvex Solar System", 606, 600);
  ClickFor(submenu, 225, 7695, 1110, 1110, kLauncher, 600, 544);
  EXPECT_TRUE(x_.WaitForNoWindow("Orvex Solar System"));
  EXPECT_EQ(dir_.Read("boxes.log"), "");
}


// The simulator's Help > Controls...: controls.bin over the running simulator, its windows
// untitled, round two pages and out, and the simulator drawing again.
class ControlsHelpOverSimulatorTest : public testing_support::SimulatorScreenTest {
 protected:
  void Keys(const std::vector<const char*>& keys) {
    for (const char* key : keys) {
      x_.Key(key);
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
  }
  Window WaitForUntitled(int w, int h) {
    Window win;
    EXPECT_TRUE(x_.WaitForWindow("", win.x, win.y, win.w, win.h, 30000, w, h)) << w << "x" << h;
    return win;
  }
  void Click(const Window& win, float left, float top, float width, float height) {
    x_.Click(win.X(left, width), win.Y(top, height));
  }
  // A click that opens the next untitled window of that size. Under a heavily loaded X server
  // a click can reach a window that has just been shown before it takes the pointer; a person
  // clicks again, and so does the test, as long as the window it clicked is still the one shown.
  Window ClickFor(const Window& win, float left, float top, float width, float height, int w, int h) {
    Window next;
    for (int attempt = 0; attempt < 3; ++attempt) {
      x_.MovePointer(win.X(left, width), win.Y(top, height));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      Click(win, left, top, width, height);
      if (x_.WaitForWindow("", next.x, next.y, next.w, next.h, 12000, w, h)) return next;
    }
    ADD_FAILURE() << "no " << w << "x" << h << " window after three clicks";
    return next;
  }
  int WindowsTitled(const std::string& title) const {
    std::stringstream ids(x_.Xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}));
    int n = 0;
    for (std::string id; ids >> id;) ++n;
    return n;
  }
};

TEST_F(ControlsHelpOverSimulatorTest, HelpControlsGoesRoundTwoPagesAndHandsTheSimulatorItsWindowBack) {
  StartSimulator({"ORVEX_FRAME_ACCOUNT=1"});
  Keys({"F10", "h", "o"});
  Window submenu = WaitForUntitled(606, 600);
  EXPECT_EQ(submenu.x, x0_ + (1280 - 606) / 2);  // over the simulator's window
  EXPECT_EQ(WindowsTitled("Orvex Solar System"), 1);
  // Time, back, Mouse, back.
  Window page = ClickFor(submenu, kTopicLeft, kTopicTops[3], kTopicWidth, kTopicHeight, 800, 600);
  x_.Screenshot(page.x, page.y, page.w, page.h, "controls_time_over_simulator.png");
  submenu = ClickFor(page, 165, 7725, 1110, 1110, 606, 600);
  page = ClickFor(submenu, kTopicLeft, kTopicTops[0], kTopicWidth, kTopicHeight, 800, 600);
  submenu = ClickFor(page, 165, 7725, 1110, 1110, 606, 600);
  long long before = LastAccountedFrame(dir_.Read("plat.log"));
  // The submenu's arrow ends controls.bin; a click the window just shown again did not take is
  // clicked again while the submenu still stands.
  for (int attempt = 0; attempt < 3 && LastAccountedFrame(dir_.Read("plat.log")) <= before; ++attempt) {
    if (attempt > 0 && !x_.WaitForWindow("", submenu.x, submenu.y, submenu.w, submenu.h, 1000, 606, 600)) break;
    x_.MovePointer(submenu.X(225, 1110), submenu.Y(7695, 1110));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Click(submenu, 225, 7695, 1110, 1110);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (LastAccountedFrame(dir_.Read("plat.log")) <= before && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_GT(LastAccountedFrame(dir_.Read("plat.log")), before);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // No trace of the submenu's frame line left on the simulator's window.
  ScreenPicture after = x_.Screenshot(x0_, y0_, w_, h_, "simulator_after_controls.png");
  EXPECT_LT(after.Count(submenu.x - x0_, submenu.y - y0_ + 8, 606, 3, OverBlack(121, 200), OverBlack(121, 200),
                        OverBlack(255, 200), 2),
            50);
  EXPECT_EQ(dir_.Read("boxes.log"), "");
}

}  // namespace
