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

#include "support/simulator_screen.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Pickable;
using testing_support::WaitForLog;

std::vector<std::string> LogLines(size_t from) { return testing_support::LogLinesFrom(from); }

// The entered system's bodies one picking loop logged, from line `from` on.
std::vector<Pickable> PickableBodies(size_t from) {
  std::vector<Pickable> bodies;
  for (const Pickable& p : testing_support::PickablesFrom(from))
    if (p.code >= 100000) bodies.push_back(p);
  return bodies;
}

class MousePickingScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  void SetUp() override {
    SimulatorScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ORVEX_SKIP_UNLESS(fs::exists(run_ / "dat0001/dat00933.orv"), "the build wrote no planet catalogue");
  }
};

}  // namespace

TEST_F(MousePickingScreenTest, APlanetClickedWithTheRealPointerBecomesTheTargetAndTheCameraGoesToIt) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());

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
