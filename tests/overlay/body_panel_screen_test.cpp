// A body's data as a person meets it: Main.exe at 1280 x 720 with names and data on, on an X
// server of its own. Orbiting the asteroid belt, its data label stands at the view's centre in
// the data colour; orbiting Jupiter, the right button starts picking and the pointer on Jupiter
// shows its red panel from the planet down.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/simulator_screen.h"

namespace {

using testing_support::Find;
using testing_support::Ink;
using testing_support::WaitForLog;

constexpr int kJupiterCode = 100000 + 125;  // the Sun's planet rows are picked as 100000 + row

class BodyPanelScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  void SetUp() override {
    SimulatorScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ShowNamesAndData();
  }
};

}  // namespace

TEST_F(BodyPanelScreenTest, OrbitingTheBeltItsDataLabelStandsAtTheCentre) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator({"ORVEX_TEST_ORBIT=131"}));
  MoveTo(1270, 700);
  // The back buffer's centre (640, 360) is the window's (640, 369) below the menu bar. The date
  // readout at the top left is in the data colour too.
  auto labelOf = [](const testing_support::ScreenPicture& shot) { return Find(shot, 320, 240, 960, 640, 100, 100, 255); };
  const testing_support::ScreenPicture view = x_.Screenshot(
      x0_, y0_, 1280, 720, "belt_data_label.png", [&](const auto& shot) { return labelOf(shot).count > 500; });
  const Ink label = labelOf(view);
  EXPECT_GT(label.count, 500);
  EXPECT_LE(std::abs((label.left + label.right) / 2 - 640), 4) << label.left << " .. " << label.right;
  EXPECT_GE(label.top, 369);
  EXPECT_LT(label.top, 369 + 14);
  EXPECT_GT(label.bottom - label.top, 3 * 10) << "four lines";
}

TEST_F(BodyPanelScreenTest, ThePointerOnJupiterShowsItsRedPanel) {
  // The deep sky off, so that no galaxy behind Jupiter answers the pointer as well: records
  // 17 to 19 of four characters and a line end each.
  std::string settings = dir_.Read("config/config.sol");
  ASSERT_GE(settings.size(), 20u * 6);
  settings.replace(17 * 6, 4, "neof");
  settings.replace(18 * 6, 4, "clof");
  settings.replace(19 * 6, 4, "gaof");
  dir_.Write("config/config.sol", settings);
  ASSERT_NO_FATAL_FAILURE(StartSimulator({"ORVEX_TEST_ORBIT=125,0,40"}));
  MoveTo(1200, 100);
  const size_t before = testing_support::LogLinesFrom(0).size();
  Press(3);
  ASSERT_NE(WaitForLog(before, "pickable", 20000), "") << dir_.Read("plat.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  testing_support::Pickable jupiter{};
  for (const testing_support::Pickable& p : testing_support::PickablesFrom(before))
    if (p.code == kJupiterCode) jupiter = p;
  ASSERT_EQ(jupiter.code, kJupiterCode) << "Jupiter is not on the screen";

  MoveTo(jupiter.x, jupiter.y, 800);
  auto panelOf = [&](const testing_support::ScreenPicture& shot) {
    return Find(shot, jupiter.x - 320, jupiter.y - 20, jupiter.x + 320, jupiter.y + 300, 254, 0, 0);
  };
  const testing_support::ScreenPicture hover = x_.Screenshot(
      x0_, y0_, 1280, 720, "jupiter_panel.png", [&](const auto& shot) { return panelOf(shot).count > 500; });
  const Ink panel = panelOf(hover);
  EXPECT_GT(panel.count, 500);
  EXPECT_LE(std::abs((panel.left + panel.right) / 2 - jupiter.x), 4) << panel.left << " .. " << panel.right;
  EXPECT_GE(panel.top, jupiter.y - 2);
  EXPECT_LT(panel.top, jupiter.y + 20);
  EXPECT_GT(panel.bottom - panel.top, 5 * 10) << "several lines";
  Press(3);
}
