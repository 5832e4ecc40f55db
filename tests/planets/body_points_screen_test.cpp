// Planets too small to see as spheres shine as points of light, as a person sees them: Main.exe
// at 1280 x 720 on an X server of its own, a screenshot, then the right button pressed with
// xdotool so the picking loop logs where each planet is drawn; every planet the log puts in the
// view has a lit pixel there. Brightness compensation is off: with it the Earth filling the
// view's centre sets the exposure near magnitude 2, and a planet fainter than that (Uranus at
// 5.8) is rightly drawn at the ambient level only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/simulator_screen.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Pickable;
using testing_support::ScreenPicture;

// The brightest R + G + B within one pixel of (x, y).
int BrightestNear(const ScreenPicture& p, int x, int y) {
  int best = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int u = x + dx, v = y + dy;
      if (u < 0 || v < 0 || u >= p.width || v >= p.height) continue;
      const uint8_t* c = &p.rgba[(size_t(v) * size_t(p.width) + size_t(u)) * 4];
      best = std::max(best, c[0] + c[1] + c[2]);
    }
  return best;
}

class BodyPointsScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  void SetUp() override {
    SimulatorScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ORVEX_SKIP_UNLESS(fs::exists(run_ / "dat0001/dat00933.orv"), "the build wrote no planet catalogue");
    std::string settings = dir_.Read("config/config.sol");
    ASSERT_EQ(settings.substr(37 * 6, 4), "CBRA");
    settings.replace(37 * 6, 4, "CBRD");
    dir_.Write("config/config.sol", settings);
  }

  // The screenshot, then the picking loop's planets (codes of the entered system's bodies) in
  // the view, away from the menu bar and the window's edges.
  std::vector<Pickable> PlanetsAfterScreenshot(const std::string& file, ScreenPicture& picture) {
    MoveTo(1200, 650);
    picture = x_.Screenshot(x0_, y0_, 1280, 720, file);
    const size_t before = testing_support::LogLinesFrom(0).size();
    Press(3);
    EXPECT_NE(testing_support::WaitForLog(before, "pickable", 20000), "") << dir_.Read("plat.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<Pickable> planets;
    for (const Pickable& p : testing_support::PickablesFrom(before))
      if (p.code >= 100000 && p.code < 250000 && p.x > 2 && p.x < 1277 && p.y > 21 && p.y < 717) planets.push_back(p);
    Press(3);
    return planets;
  }

  static std::string Listed(const std::vector<Pickable>& planets) {
    std::ostringstream out;
    for (const Pickable& p : planets) out << p.code << " at " << p.x << "," << p.y << "; ";
    return out.str();
  }
};

}  // namespace

TEST_F(BodyPointsScreenTest, AtTheEarthEveryPlanetInTheViewHasALitPixelWhereItIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator({"ORVEX_TEST_ORBIT=123"}));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ScreenPicture picture;
  const std::vector<Pickable> planets = PlanetsAfterScreenshot("body_points_earth.png", picture);
  ASSERT_GE(planets.size(), 2u) << "the Earth and at least one far planet: " << Listed(planets);
  for (const Pickable& p : planets)
    EXPECT_GT(BrightestNear(picture, p.x, p.y), 60) << "planet " << p.code << " at " << p.x << "," << p.y;
}

TEST_F(BodyPointsScreenTest, AtUpsilonAndromedaeItsPlanetsShowAsLitPoints) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator({"ORVEX_TEST_ORBIT=0,0,3000"}));
  // The scripted start travels to the star first, then orbits its first planet 3000 radii out:
  // picking rounds until that planet is at the view's centre.
  ScreenPicture picture;
  std::vector<Pickable> planets;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  const auto orbited = [&] {
    for (const Pickable& p : planets)
      if (std::abs(p.x - 640) < 4 && std::abs(p.y - 369) < 4) return true;
    return false;
  };
  do {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    planets = PlanetsAfterScreenshot("body_points_upsilon_andromedae.png", picture);
  } while (!orbited() && std::chrono::steady_clock::now() < deadline);
  ASSERT_TRUE(orbited()) << Listed(planets);
  // Far enough out that its outer neighbour is a point beside the star's glare.
  ASSERT_GE(planets.size(), 2u) << Listed(planets);
  for (const Pickable& p : planets)
    EXPECT_GT(BrightestNear(picture, p.x, p.y), 60) << "planet " << p.code << " at " << p.x << "," << p.y;
}
