// The galaxy and nebula selector programs as a person uses them over the running simulator, on
// an X server of its own with xdotool: Object Selection > Galaxy Selector... opens spiralpick.bin,
// "andro" is searched and accepted, and the simulator turns the advance by selection on and
// saves where the list reopens; reopened, the page shows Andromeda, in English and in Spanish;
// Nebula Selector... cancelled changes nothing. The pages are photographed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/selector_screen.h"
#include "support/simulator_screen.h"

namespace {

using testing_support::FaceLettering;
using testing_support::kAccept;
using testing_support::kCancel;
using testing_support::kNameList;
using testing_support::kNameSearchButton;
using testing_support::kNameSearchText;
using testing_support::ListLettering;
using testing_support::Page;
using testing_support::ScreenPicture;

class SelectorProgramsScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  void Record(int n, const std::string& value) {
    std::string text = dir_.Read("config/config.sol");
    text.replace(size_t(n) * 6, 4, value);
    dir_.Write("config/config.sol", text);
  }
  // Object Selection, then the selector's letter: the program's untitled 800 x 600 window over
  // the simulator. Keys the menu bar missed are pressed again, as a person would (never Escape,
  // which outside a menu asks to quit).
  Page Open(const char* letter) {
    Page p;
    // The simulator takes keys again a little after a program it waited for has ended.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (int attempt = 0; attempt < 3; ++attempt) {
      x_.Xdotool({"search", "--name", "^Orvex Solar System$", "windowfocus"});
      for (const char* key : {"F10", "o", letter}) {
        x_.Key(key);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
      }
      if (x_.WaitForWindow("", p.x, p.y, p.w, p.h, 30000, 800, 600)) return p;
    }
    ADD_FAILURE() << "no selector window after three tries of " << letter;
    return p;
  }
  void Click(const Page& p, const testing_support::Box& b) const {
    x_.MovePointer(p.X(b.left, b.width), p.Y(b.top, b.height));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    x_.Click(p.X(b.left, b.width), p.Y(b.top, b.height));
  }
  // The page painted with its faces; the picture when `shows` holds of it.
  ScreenPicture Painted(const Page& p, const std::string& file, const std::function<bool(const ScreenPicture&)>& shows) {
    return x_.Screenshot(p.x, p.y, p.w, p.h, file,
                         [&](const ScreenPicture& s) { return FaceLettering(s) > 100 && shows(s); });
  }
  // A button that ends the program: pressed until its window is gone.
  void Leave(const Page& p, const testing_support::Box& b) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      Click(p, b);
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
      while (x_.ShownWindow("", 800, 600) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (x_.ShownWindow("", 800, 600) == 0) return;
    }
    ADD_FAILURE() << "the selector stayed open";
  }
  bool WaitForLine(const std::string& file, const std::string& line, int limitMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    auto first = [&] {
      std::string text = dir_.Read(file);
      return text.substr(0, text.find_first_of("\r\n"));
    };
    while (first() != line && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return first() == line;
  }
  bool AdvanceMessageShows() {
    auto red = [&](const ScreenPicture& s) {
      testing_support::Ink ink = testing_support::RedLettering(s, w_);
      return ink.count > 40 && ink.right - ink.left > 100;
    };
    return red(x_.Screenshot(x0_, y0_, w_, h_, "simulator_after_galaxy_selector.png", red, 20000));
  }
};

TEST_F(SelectorProgramsScreenTest, GalaxyChosenInSpiralpickIsImportedAndNebulaCancelChangesNothing) {
  StartSimulator();
  Record(41, "CSOD");
  ScreenPicture before = x_.Capture(x0_, y0_, w_, h_);
  ASSERT_EQ(testing_support::RedLettering(before, w_).count, 0);

  Page galaxies = Open("g");
  EXPECT_EQ(galaxies.x, x0_ + (1280 - 800) / 2);
  // Untitled, known by its icon; no window of the program bears the simulator's title.
  int iconW = 0, iconH = 0;
  EXPECT_TRUE(x_.IconSize(x_.ShownWindow("", 800, 600), iconW, iconH));
  EXPECT_EQ(iconW, 32);
  EXPECT_EQ(iconH, 32);
  EXPECT_EQ(x_.ShownWindow("Orvex Solar System", 800, 600), 0u);
  ASSERT_GT(FaceLettering(Painted(galaxies, "galaxy_selector_english_open.png", [](const ScreenPicture&) { return true; })),
            100);
  Click(galaxies, kNameSearchText);
  x_.Type("andro");
  auto hit = [](const ScreenPicture& s) { return ListLettering(s, kNameList) > 40; };
  bool found = false;
  for (int attempt = 0; attempt < 2 && !found; ++attempt) {
    Click(galaxies, kNameSearchButton);
    found = hit(x_.Screenshot(galaxies.x, galaxies.y, 800, 600, "galaxy_selector_english.png", hit, 8000));
  }
  ASSERT_TRUE(found);
  Leave(galaxies, kAccept);
  EXPECT_TRUE(AdvanceMessageShows());
  EXPECT_TRUE(WaitForLine("config/selec_g.sol", "1", 15000)) << dir_.Read("config/selec_g.sol");
  EXPECT_FALSE(dir_.Exists("config/gsel.tmp"));
  EXPECT_EQ(dir_.Read("config/selec_galaxia_name.sol").substr(0, 15), "Andromeda (M31)");
  const std::string criteria = dir_.Read("config/galaxia_selec.sol");

  // Reopened, the page shows the chosen galaxy in its list box; cancelled.
  galaxies = Open("g");
  EXPECT_TRUE(hit(Painted(galaxies, "galaxy_selector_reopened.png", hit)));
  Leave(galaxies, kCancel);

  // The nebula selector cancelled: no marker, the galaxy choice as it was.
  Page nebulae = Open("n");
  Painted(nebulae, "nebula_selector_program.png", [](const ScreenPicture&) { return true; });
  Leave(nebulae, kCancel);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(dir_.Exists("config/nsel.tmp"));
  EXPECT_FALSE(dir_.Exists("config/selec_nebula_name.sol"));
  EXPECT_EQ(dir_.Read("config/galaxia_selec.sol"), criteria);
  EXPECT_EQ(dir_.Read("config/selec_g.sol").substr(0, 1), "1");

  // In Spanish the page shows the Spanish name of the same record.
  Record(14, "1   ");
  galaxies = Open("g");
  EXPECT_TRUE(hit(Painted(galaxies, "galaxy_selector_spanish.png", hit)));
  Leave(galaxies, kCancel);
  EXPECT_EQ(dir_.Read("boxes.log"), "");
}

}  // namespace
