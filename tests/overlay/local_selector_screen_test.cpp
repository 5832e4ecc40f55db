// The local selector and an in-scene dialog opened from the menu as a person does it: Main.exe
// at 1280 x 720 near Saturn on an X server of its own. Alt+O, L lists the Sun, its planets and
// moons; the pointer on Saturn shows its panel; D says "Scientific data ON"; a press on Mars
// closes the list and the camera travels there and names it. Alt+V, B opens Set Ambient Light,
// dragged to the right end and accepted it stores "50  " in config\config.sol.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "support/simulator_screen.h"

namespace {

using testing_support::Find;
using testing_support::Ink;
using testing_support::ScreenPicture;

struct Point {
  int x = -1, y = -1;
};

class LocalSelectorScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  // A key held as a person holds it, so that a frame's key poll sees it.
  void Key(const std::string& key) const {
    x_.Xdotool({"keydown", key});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    x_.Xdotool({"keyup", key});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  void Menu(const std::string& letter, const std::string& item) const {
    x_.Xdotool({"keydown", "Alt_L"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Key(letter);
    x_.Xdotool({"keyup", "Alt_L"});
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Key(item);
  }
  // The icons the list logged: name -> window point (the bar is hidden while it runs).
  std::map<std::string, Point> Icons() {
    std::map<std::string, Point> icons;
    std::istringstream log(dir_.Read("plat.log"));
    std::string line;
    while (std::getline(log, line)) {
      const size_t at = line.rfind(" at ");
      const std::string head = "local selector item ";
      const size_t start = line.find(head);
      if (start == std::string::npos || at == std::string::npos) continue;
      const std::string rest = line.substr(start + head.size(), at - start - head.size());
      const size_t space = rest.find(' ');
      Point p;
      if (std::sscanf(line.c_str() + at + 4, "%d %d", &p.x, &p.y) == 2 && space != std::string::npos) {
        const std::string name = rest.substr(space + 1);
        icons[name.substr(0, name.find(" ("))] = p;  // "Titan (Saturn VI)" as "Titan"
        icons["#" + rest.substr(0, space)] = p;
      }
    }
    return icons;
  }
  std::string Record9() { return dir_.Read("config/config.sol").substr(9 * 6, 4); }
};

// The list frame's left edge in the data colour (100, 100, 255), below the date readout and
// above the distance pad.
Ink ListFrame(const ScreenPicture& p) { return Find(p, 48, 330, 53, 520, 100, 100, 255); }
// Red text at any fade in a band of rows, right of the list's icons.
int RedIn(const ScreenPicture& p, int top, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 300; x < 640; ++x) {
      const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
      n += c[0] > 120 && c[1] < 50 && c[2] < 50;
    }
  return n;
}

}  // namespace

TEST_F(LocalSelectorScreenTest, ListHoverDataChoiceAndTheAmbientLightDialog) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator({"ORVEX_TEST_ORBIT=126,0,7"}));
  MoveTo(1000, 500);
  std::map<std::string, Point> icons;
  auto listed = [](const ScreenPicture& p) { return ListFrame(p).count > 150; };
  ScreenPicture list;
  for (int attempt = 0; attempt < 3 && !listed(list); ++attempt) {
    Menu("o", "l");
    list = x_.Screenshot(x0_, y0_, 1280, 720, "local_selector.png", listed, 15000);
  }
  ASSERT_TRUE(listed(list)) << "the list's frame";
  icons = Icons();
  ASSERT_TRUE(icons.count("#0") && icons.count("Saturn") && icons.count("Mars") && icons.count("Titan"))
      << dir_.Read("plat.log");
  EXPECT_EQ(icons["#0"].x, 90) << "the star at left + 40";
  EXPECT_EQ(icons["Saturn"].x, 140) << "planets at x0 + 90";
  EXPECT_EQ(icons["Titan"].x, icons["Saturn"].x + 50) << "moons at x0 + 140";

  // Saturn under the pointer: its panel below the list, in the data colour.
  MoveTo(icons["Saturn"].x, icons["Saturn"].y, 1500);
  auto panel = [](const ScreenPicture& p) { return Find(p, 140, 360, 1240, 720, 100, 100, 255).count > 200; };
  const ScreenPicture hovered = x_.Screenshot(x0_, y0_, 1280, 720, "local_selector_saturn.png", panel, 15000);
  EXPECT_TRUE(panel(hovered)) << "Saturn's panel";

  // D typed as text, which is what the list reads; typed again if a loaded X server loses it,
  // as the menu above is opened again.
  auto notice = [](const ScreenPicture& p) { return RedIn(p, 480, 720) > 100; };
  bool noticed = false;
  ScreenPicture data;
  for (int attempt = 0; attempt < 3 && !noticed; ++attempt) {
    x_.Xdotool({"type", "--delay", "200", "d"});
    data = x_.Screenshot(x0_, y0_, 1280, 720, "local_selector_data.png", notice, 10000);
    noticed = notice(data);
  }
  EXPECT_TRUE(notice(data)) << "\"Scientific data ON\" in red";

  // A press on Mars: the list closes and the camera sets off to Mars.
  MoveTo(icons["Mars"].x, icons["Mars"].y, 1200);
  Press(1);
  const ScreenPicture closed = x_.Screenshot(x0_, y0_, 1280, 720, "local_selector_closed.png",
                                             [](const ScreenPicture& p) { return ListFrame(p).count < 20; }, 15000);
  EXPECT_LT(ListFrame(closed).count, 20) << "the list is gone";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string log;
  while (std::chrono::steady_clock::now() < deadline) {
    log = dir_.Read("plat.log");
    if (log.find("local selector chose 100124") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  EXPECT_NE(log.find("local selector chose 100124"), std::string::npos) << "Mars, row 124, is the target";

  // Set Ambient Light, the knob taken to the right end, Accept.
  auto sliderShown = [](const ScreenPicture& p) { return Find(p, 505, 150, 775, 330, 100, 100, 255).count > 200; };
  ScreenPicture slider;
  for (int attempt = 0; attempt < 3 && !sliderShown(slider); ++attempt) {
    MoveTo(1000, 500);
    Menu("v", "b");
    slider = x_.Screenshot(x0_, y0_, 1280, 720, "ambient_dialog.png", sliderShown, 15000);
  }
  ASSERT_TRUE(sliderShown(slider)) << "the ambient light panel";
  MoveTo(640, 240, 600);
  x_.Xdotool({"mousedown", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  for (int x = 660; x <= 760; x += 20) MoveTo(x, 240, 200);
  x_.Xdotool({"mouseup", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  MoveTo(640, 290, 600);
  Press(1);
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Record9() != "50  " && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Record9(), "50  ");
}
