// A star's panel as a person meets it: Main.exe at 1280 x 720 with names and data on, on an X
// server of its own; the right button starts picking, the pointer on a star the pick log lists
// shows its red panel beside it, a left click sets off to the star, and there its data label
// stands at the view's centre in the data colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "support/simulator_screen.h"

namespace {

using testing_support::Find;
using testing_support::Ink;
using testing_support::Pickable;
using testing_support::WaitForLog;

// The point stars one picking loop logged, from line `from` on.
std::vector<Pickable> PickableStars(size_t from) {
  std::vector<Pickable> stars;
  for (const Pickable& p : testing_support::PickablesFrom(from))
    if (p.code > 0 && p.code < 9132) stars.push_back(p);
  return stars;
}

class StarPanelScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  void SetUp() override {
    SimulatorScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ShowNamesAndData();
  }
};

}  // namespace

TEST_F(StarPanelScreenTest, AHoveredStarShowsItsRedPanelAndOnceReachedItsDataLabelStandsAtTheCentre) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());

  MoveTo(900, 200);
  const size_t before = testing_support::LogLinesFrom(0).size();
  Press(3);
  ASSERT_NE(WaitForLog(before, "pickable", 20000), "") << dir_.Read("plat.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<Pickable> stars = PickableStars(before);
  ASSERT_FALSE(stars.empty());

  // A star with room for its panel below it, away from the others, the view's centre and the
  // red target button.
  const Pickable* chosen = nullptr;
  int best = 0;
  for (const Pickable& p : stars) {
    if (p.x < 250 || p.x > 1030 || p.y < 100 || p.y > 500 || std::hypot(p.x - 640, p.y - 379) < 150) continue;
    int nearest = 1 << 30;
    for (const Pickable& q : stars)
      if (&q != &p) nearest = std::min(nearest, std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)));
    if (nearest > best) best = nearest, chosen = &p;
  }
  ASSERT_NE(chosen, nullptr);
  ASSERT_GE(best, 8) << "no star stands alone";
  const Pickable star = *chosen;

  MoveTo(star.x, star.y, 800);
  // Red lines of text from the star's point down, centred on its column.
  auto panelOf = [&](const testing_support::ScreenPicture& shot) {
    return Find(shot, star.x - 320, star.y - 20, star.x + 320, star.y + 300, 254, 0, 0);
  };
  const testing_support::ScreenPicture hover = x_.Screenshot(
      x0_, y0_, 1280, 720, "star_panel_hover.png", [&](const auto& shot) { return panelOf(shot).count > 500; });
  const Ink panel = panelOf(hover);
  EXPECT_GT(panel.count, 500);
  EXPECT_LE(std::abs((panel.left + panel.right) / 2 - star.x), 4) << panel.left << " .. " << panel.right;
  EXPECT_GE(panel.top, star.y - 2);
  EXPECT_LT(panel.top, star.y + 20);
  EXPECT_GT(panel.bottom - panel.top, 5 * 10) << "several lines";

  const size_t beforeClick = testing_support::LogLinesFrom(0).size();
  Press(1);
  const std::string picked = WaitForLog(beforeClick, "picked", 10000);
  ASSERT_EQ(picked.rfind("picked " + std::to_string(star.code) + " at ", 0), 0u) << picked;

  // Once the orbital camera faces the star its data label stands at the view's centre: the
  // back buffer's (640, 360), which the window shows at (640, 369) below the menu bar.
  // Arrived, the red "Travelling" under the centre fades out.
  MoveTo(1270, 700);
  bool reached = false;
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
       !reached && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    reached = Find(x_.Capture(x0_, y0_, 1280, 720), 440, 560, 840, 700, 250, 0, 0).count == 0;
  }
  EXPECT_TRUE(reached) << "the travel did not end";
  const testing_support::ScreenPicture arrived = x_.Screenshot(x0_, y0_, 1280, 720, "star_panel_arrived.png");
  // Around the centre: the date readout at the top left is in the data colour too.
  const Ink label = Find(arrived, 320, 240, 960, 640, 100, 100, 255);
  EXPECT_GT(label.count, 500);
  EXPECT_LE(std::abs((label.left + label.right) / 2 - 640), 4) << label.left << " .. " << label.right;
  EXPECT_GE(label.top, 369);
  EXPECT_LT(label.top, 369 + 14);
  Press(3);
}
