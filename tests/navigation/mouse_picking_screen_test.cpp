// Mouse picking as a person does it: Main.exe at 1280 x 720 on an X server of its own, the
// right button pressed with xdotool, the pointer moved onto a planet where the program's pick
// log says it is drawn, a left click, and the camera then turning and travelling to it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace {

namespace fs = std::filesystem;

struct Pickable {
  int code, x, y;
};

// The lines of plat.log from `from` on.
std::vector<std::string> LogLines(size_t from) {
  std::vector<std::string> lines = testing_support::ReadLogLines("plat.log");
  if (from >= lines.size()) return {};
  return std::vector<std::string>(lines.begin() + long(from), lines.end());
}

// The "pickable <code> at <x> <y>" lines of one picking loop, from line `from` of the log.
std::vector<Pickable> PickableBodies(size_t from) {
  std::vector<Pickable> bodies;
  for (const std::string& line : LogLines(from)) {
    std::istringstream in(line);
    std::string word, at;
    Pickable p{};
    if (in >> word >> p.code >> at >> p.x >> p.y && word == "pickable" && p.code >= 100000) bodies.push_back(p);
  }
  return bodies;
}

// Waits until a log line from `from` on starts with the text; the line, or empty.
std::string WaitForLog(size_t from, const std::string& start, int limitMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  do {
    for (const std::string& line : LogLines(from))
      if (line.rfind(start, 0) == 0) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

class MousePickingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    run_ = std::getenv("ORVEX_RUN_DIR");
    ORVEX_SKIP_UNLESS(fs::exists(run_ / "dat0001/dat00701.orv"), "the build wrote no star packs (kstars-data)");
    ORVEX_SKIP_UNLESS(fs::exists(run_ / "dat0001/dat00933.orv"), "the build wrote no planet catalogue");
    fs::copy(run_ / "config", dir_.path() + "/config", fs::copy_options::recursive);
    for (const char* folder : {"dat0001", "media", "Media", "Multimedia", "User", "forms"})
      if (fs::exists(run_ / folder)) fs::create_directory_symlink(run_ / folder, dir_.path() + "/" + folder);
    fs::create_directory(dir_.path() + "/Screenshots");
    // 1280 x 720: the 16:9 aspect and the 1280 row of the first settings record.
    dir_.Write("config/dspasp.sol", "   9\r\n");
    std::string settings = dir_.Read("config/config.sol");
    settings.replace(6, 4, "1280");
    dir_.Write("config/config.sol", settings);
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      if (testing_support::WaitProcess(pid_, 10000) < 0) ::kill(pid_, SIGKILL);
    }
  }

  // A person's press: held long enough for a frame of the software renderer to see it.
  void Press(int button) const {
    x_.Xdotool({"mousedown", std::to_string(button)});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    x_.Xdotool({"mouseup", std::to_string(button)});
  }
  void MoveTo(int x, int y) const {
    x_.MovePointer(x0_ + x, y0_ + y);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }

  testing_support::XSession x_;
  testing_support::TempWorkdir dir_;
  fs::path run_;
  pid_t pid_ = -1;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
};

}  // namespace

TEST_F(MousePickingScreenTest, APlanetClickedWithTheRealPointerBecomesTheTargetAndTheCameraGoesToIt) {
  pid_ = testing_support::StartProcess((run_ / "Main.exe").string(),
                                       {x_.DisplaySetting(), "SDL_VIDEODRIVER=x11", "ORVEX_TEST_MODE=0",
                                        "ORVEX_PICK_LOG=1", "ORVEX_MESSAGEBOX_LOG=" + dir_.path() + "/boxes.log",
                                        "LIBGL_ALWAYS_SOFTWARE=1"});
  ASSERT_GT(pid_, 0);
  ASSERT_TRUE(x_.WaitForWindow("Orvex Solar System", x0_, y0_, w_, h_, 60000, 1280, 720));
  // Start-up is over when the boot log has its last tag.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (dir_.Read("bootlog.txt").find("START") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_NE(dir_.Read("bootlog.txt").find("START"), std::string::npos) << dir_.Read("bootlog.txt");
  std::this_thread::sleep_for(std::chrono::seconds(2));

  // The right button opens the picking loop; its first pass names where the bodies are.
  MoveTo(900, 200);
  size_t before = LogLines(0).size();
  Press(3);
  ASSERT_NE(WaitForLog(before, "pickable", 20000), "") << dir_.Read("plat.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::vector<Pickable> bodies = PickableBodies(before);
  ASSERT_FALSE(bodies.empty()) << "no planet of the Sun's system on the screen";

  // A planet well inside the view, away from the others and from the view's centre (where the
  // current target stands).
  const Pickable* chosen = nullptr;
  double best = 0;
  for (const Pickable& p : bodies) {
    if (p.x < 40 || p.x > 1240 || p.y < 60 || p.y > 680) continue;
    bool alone = true;
    for (const Pickable& q : bodies)
      if (&q != &p && std::hypot(q.x - p.x, q.y - p.y) < 40) alone = false;
    double fromCentre = std::hypot(p.x - 640, p.y - 369);
    if (alone && fromCentre > best) best = fromCentre, chosen = &p;
  }
  ASSERT_NE(chosen, nullptr);
  ASSERT_GT(best, 100);
  const Pickable target = *chosen;

  MoveTo(target.x, target.y);
  x_.Screenshot(x0_, y0_, 1280, 720, "mouse_picking_boxes.png");
  size_t beforeClick = LogLines(0).size();
  Press(1);
  std::string picked = WaitForLog(beforeClick, "picked", 10000);
  EXPECT_EQ(picked.rfind("picked " + std::to_string(target.code) + " at ", 0), 0u) << picked;

  // The camera turns to the planet and sets off: in a new picking loop a while later the
  // planet stands at the view's centre (the back buffer's 640, 360 below the menu bar).
  std::this_thread::sleep_for(std::chrono::seconds(10));
  MoveTo(1100, 150);
  size_t later = LogLines(0).size();
  Press(3);
  ASSERT_NE(WaitForLog(later, "pickable", 20000), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  x_.Screenshot(x0_, y0_, 1280, 720, "mouse_picking_arrival.png");
  bool centred = false;
  for (const Pickable& p : PickableBodies(later))
    if (p.code == target.code) centred = std::hypot(p.x - 640, p.y - 369) < 40;
  EXPECT_TRUE(centred) << dir_.Read("plat.log");
  Press(3);
}
