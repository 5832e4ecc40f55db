// Main.exe driven as a person does it, on an X server of its own: a working folder of the
// test's own at 1280 x 720 over the built packs, the program started and waited for, the
// pointer moved and pressed with xdotool, and the pick log (ORVEX_PICK_LOG) read back.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace testing_support {

// "pickable <code> at <x> <y>": an object of the picking loop's first pass, in window pixels.
struct Pickable {
  int code, x, y;
};

// The lines of the working folder's plat.log from line `from` on.
inline std::vector<std::string> LogLinesFrom(size_t from) {
  std::vector<std::string> lines = ReadLogLines("plat.log");
  if (from >= lines.size()) return {};
  return std::vector<std::string>(lines.begin() + long(from), lines.end());
}

// The pickable objects one picking loop logged, from line `from` on.
inline std::vector<Pickable> PickablesFrom(size_t from) {
  std::vector<Pickable> found;
  for (const std::string& line : LogLinesFrom(from)) {
    std::istringstream in(line);
    std::string word, at;
    Pickable p{};
    if (in >> word >> p.code >> at >> p.x >> p.y && word == "pickable") found.push_back(p);
  }
  return found;
}

// Waits until a log line from `from` on starts with the text; the line, or empty.
inline std::string WaitForLog(size_t from, const std::string& start, int limitMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  do {
    for (const std::string& line : LogLinesFrom(from))
      if (line.rfind(start, 0) == 0) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

// The pixels near a colour inside a rectangle, and their bounding box.
struct Ink {
  int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
inline Ink Find(const ScreenPicture& p, int x0, int y0, int x1, int y1, int r, int g, int b) {
  Ink ink;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
      const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
      if (std::abs(c[0] - r) > 5 || std::abs(c[1] - g) > 3 || std::abs(c[2] - b) > 3) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

class SimulatorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    run_ = std::getenv("ORVEX_RUN_DIR");
    ORVEX_SKIP_UNLESS(fs::exists(run_ / "dat0001/dat00701.orv"), "the build wrote no star packs (kstars-data)");
    fs::copy(run_ / "config", dir_.path() + "/config", fs::copy_options::recursive);
    // A pack folder of its own, a link per pack: the simulator writes the members it takes out
    // beside the packs, and screen tests run side by side.
    fs::create_directory(dir_.path() + "/dat0001");
    for (const fs::directory_entry& e : fs::directory_iterator(run_ / "dat0001"))
      if (e.is_regular_file()) fs::create_symlink(e.path(), dir_.path() + "/dat0001/" + e.path().filename().string());
    for (const char* folder : {"media", "Media", "Multimedia", "User", "forms"})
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
      if (WaitProcess(pid_, 10000) < 0) ::kill(pid_, SIGKILL);
    }
  }

  // Main.exe with the pick log and any further settings, its window found and its start-up
  // over (the boot log's last tag, and two seconds of frames).
  void StartSimulator(const std::vector<std::string>& settings = {}) {
    std::vector<std::string> environment{x_.DisplaySetting(),     "SDL_VIDEODRIVER=x11",
                                         "ORVEX_TEST_MODE=0",     "ORVEX_PICK_LOG=1",
                                         "ORVEX_MESSAGEBOX_LOG=" + dir_.path() + "/boxes.log",
                                         "LIBGL_ALWAYS_SOFTWARE=1"};
    environment.insert(environment.end(), settings.begin(), settings.end());
    pid_ = StartProcess((run_ / "Main.exe").string(), environment);
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(x_.WaitForWindow("Orvex Solar System", x0_, y0_, w_, h_, 60000, 1280, 720));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dir_.Read("bootlog.txt").find("START") == std::string::npos && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_NE(dir_.Read("bootlog.txt").find("START"), std::string::npos) << dir_.Read("bootlog.txt");
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  // Labels with names and data (the first line of ConfigV13.sol).
  void ShowNamesAndData() {
    std::string extra = dir_.Read("config/ConfigV13.sol");
    ASSERT_FALSE(extra.empty());
    extra[0] = '2';
    dir_.Write("config/ConfigV13.sol", extra);
  }
  // A person's press: held long enough for a frame of the software renderer to see it.
  void Press(int button) const {
    x_.Xdotool({"mousedown", std::to_string(button)});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    x_.Xdotool({"mouseup", std::to_string(button)});
  }
  // In window pixels.
  void MoveTo(int x, int y, int settleMs = 600) const {
    x_.MovePointer(x0_ + x, y0_ + y);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  }

  XSession x_;
  TempWorkdir dir_;
  std::filesystem::path run_;
  pid_t pid_ = -1;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
};

}  // namespace testing_support
