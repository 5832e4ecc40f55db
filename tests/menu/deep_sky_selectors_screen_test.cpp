// The nebula and star-cluster selectors as a person uses them over the running simulator, on an
// X server of its own with xdotool: Simulation > Classic Menu... > Object selectors, a nebula
// and a cluster searched by name and accepted, the menu left by its arrow; the simulator then
// imports them, reports what matches, has saved where each list reopens, and the
// pages reopened (in Spanish) show both choices. The pages are photographed in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/pack_member.h"
#include "support/selector_screen.h"
#include "support/simulator_screen.h"

namespace {

using testing_support::ScreenPicture;

using testing_support::Box;
using testing_support::FaceLettering;
using testing_support::kAccept;
using testing_support::kCancel;
using testing_support::kNameList;
using testing_support::kNameSearchButton;
using testing_support::kNameSearchText;
using testing_support::ListLettering;
using testing_support::Page;

// Twips from the page's corner.
constexpr Box kMenuSelectors{2693, 2550, 3615, 1110};
constexpr Box kMenuArrow{180, 7680, 1110, 1110};
constexpr Box kSubmenuNebulae{2738, 3398, 3615, 1110};
constexpr Box kSubmenuClusters{2738, 4988, 3615, 1110};
constexpr Box kSubmenuBack{225, 7695, 1110, 1110};

class DeepSkySelectorsScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  void Keys(const std::vector<const char*>& keys) {
    for (const char* key : keys) {
      x_.Key(key);
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
  }
  void Record(int n, const std::string& value) {
    std::string text = dir_.Read("config/config.sol");
    text.replace(size_t(n) * 6, 4, value);
    dir_.Write("config/config.sol", text);
  }
  void Click(const Page& p, const Box& b) const { x_.Click(p.X(b.left, b.width), p.Y(b.top, b.height)); }
  // A click that shows the next window, the one clicked then hidden. A window just shown again
  // can lose a click before it takes the pointer: a person clicks again, and so does the test.
  Page ClickFor(const Page& from, const Box& b, const std::string& title, int w, int h) {
    Page next;
    for (int attempt = 0; attempt < 3; ++attempt) {
      x_.MovePointer(from.X(b.left, b.width), from.Y(b.top, b.height));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      Click(from, b);
      if (x_.WaitForWindow(title, next.x, next.y, next.w, next.h, 8000, w, h)) return next;
    }
    ADD_FAILURE() << "no " << title << " " << w << "x" << h << " after three clicks";
    return next;
  }
  Page OpenMenu() {
    Keys({"F10", "s", "l"});
    Page menu;
    EXPECT_TRUE(x_.WaitForWindow("MENU Orvex Solar System", menu.x, menu.y, menu.w, menu.h, 30000, 600, 600));
    return menu;
  }
  // A selector painted with its faces; the picture when `shows` holds of it.
  ScreenPicture Painted(const Page& p, const std::string& file,
                        const std::function<bool(const ScreenPicture&)>& shows) {
    return x_.Screenshot(p.x, p.y, p.w, p.h, file,
                         [&](const ScreenPicture& s) { return FaceLettering(s) > 100 && shows(s); });
  }
  // The name typed into the search box and searched; the list box then shows the hit. A search
  // the page did not take is pressed once more.
  void SearchName(const Page& p, const std::string& name, const std::string& file) {
    ASSERT_GT(FaceLettering(Painted(p, file + "_open.png", [](const ScreenPicture&) { return true; })), 100);
    Click(p, kNameSearchText);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    x_.Type(name);
    auto hit = [](const ScreenPicture& s) { return ListLettering(s, kNameList) > 40; };
    for (int attempt = 0; attempt < 2; ++attempt) {
      x_.MovePointer(p.X(kNameSearchButton.left, kNameSearchButton.width),
                     p.Y(kNameSearchButton.top, kNameSearchButton.height));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      Click(p, kNameSearchButton);
      if (hit(x_.Screenshot(p.x, p.y, p.w, p.h, file + ".png", hit, 8000))) return;
    }
    ADD_FAILURE() << name << " found nothing";
  }
  // Record index x 40 + 1 of the chosen record in the catalogue pack's name list.
  std::string ListPosition(const char* pack, int member, const char* chosenFile) {
    std::ifstream in(run_ / pack, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string list = testing_support::ReadPackMember(bytes, member);
    std::string chosen = dir_.Read(chosenFile).substr(0, 40);
    for (size_t k = 0; k + 40 <= list.size(); k += 40)
      if (list.compare(k, 40, chosen) == 0) return std::to_string(k + 1);
    return "not in the list";
  }
  bool AdvanceMessageShows() {
    auto red = [&](const ScreenPicture& s) {
      testing_support::Ink ink = testing_support::RedLettering(s, w_);
      return ink.count > 40 && ink.right - ink.left > 100;
    };
    return red(x_.Screenshot(x0_, y0_, w_, h_, "simulator_after_selectors.png", red, 20000));
  }
  bool WaitForFile(const std::string& file, const std::string& bytes, int limitMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // The simulator writes the position alone, with or without a line end.
    auto line = [&] {
      std::string text = dir_.Read(file);
      return text.substr(0, text.find_first_of("\r\n"));
    };
    while (line() != bytes && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return line() == bytes;
  }
};

TEST_F(DeepSkySelectorsScreenTest, ChosenNebulaAndClusterAreImportedAndShownAgain) {
  StartSimulator();
  Record(41, "CSOD");
  ScreenPicture before = x_.Capture(x0_, y0_, w_, h_);
  ASSERT_EQ(testing_support::RedLettering(before, w_).count, 0);
  Page menu = OpenMenu();
  Page submenu = ClickFor(menu, kMenuSelectors, "Orvex Solar System", 606, 600);

  Page nebulae = ClickFor(submenu, kSubmenuNebulae, "Orvex Solar System", 800, 600);
  EXPECT_EQ(nebulae.x, x0_ + (1280 - 800) / 2);
  SearchName(nebulae, "orion", "nebula_selector_english");
  submenu = ClickFor(nebulae, kAccept, "Orvex Solar System", 606, 600);
  Page clusters = ClickFor(submenu, kSubmenuClusters, "Orvex Solar System", 800, 600);
  SearchName(clusters, "pleiades", "cluster_selector_english");
  submenu = ClickFor(clusters, kAccept, "Orvex Solar System", 606, 600);
  EXPECT_EQ(dir_.Read("config/nsel.tmp"), "OK\r\n");
  EXPECT_EQ(dir_.Read("config/csel.tmp"), "OK\r\n");
  EXPECT_EQ(dir_.Read("config/selec_nebula_name.sol").substr(0, 12), "Orion Nebula");
  EXPECT_NE(dir_.Read("config/selec_cluster_name.sol").find("Pleiades"), std::string::npos);

  menu = ClickFor(submenu, kSubmenuBack, "MENU Orvex Solar System", 600, 600);
  for (int attempt = 0; attempt < 3 && !x_.WaitForNoWindow("MENU Orvex Solar System", 5000); ++attempt) {
    x_.MovePointer(menu.X(kMenuArrow.left, kMenuArrow.width), menu.Y(kMenuArrow.top, kMenuArrow.height));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Click(menu, kMenuArrow);
  }
  // The simulator imports the choices as it applies the settings: the markers go, the
  // positions are saved, and "Advance by selected objects ON" shows in red on the line below
  // the status line, which held nothing before.
  EXPECT_TRUE(AdvanceMessageShows());
  EXPECT_TRUE(WaitForFile("config/selec_c.sol", ListPosition("dat0001/dat00723.orv", 8, "config/selec_nebula_name.sol"),
                          15000))
      << dir_.Read("config/selec_c.sol");
  EXPECT_TRUE(WaitForFile("config/selec_e.sol", ListPosition("dat0001/dat0073.orv", 7, "config/selec_cluster_name.sol"),
                          5000))
      << dir_.Read("config/selec_e.sol");
  EXPECT_FALSE(dir_.Exists("config/nsel.tmp"));
  EXPECT_FALSE(dir_.Exists("config/csel.tmp"));

  // Reopened in Spanish, each page shows its choice in its list box.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Record(14, "1   ");
  menu = OpenMenu();
  submenu = ClickFor(menu, kMenuSelectors, "Orvex Solar System", 606, 600);
  auto chosen = [](const ScreenPicture& s) { return ListLettering(s, kNameList) > 40; };
  nebulae = ClickFor(submenu, kSubmenuNebulae, "Orvex Solar System", 800, 600);
  EXPECT_TRUE(chosen(Painted(nebulae, "nebula_selector_spanish.png", chosen)));
  submenu = ClickFor(nebulae, kCancel, "Orvex Solar System", 606, 600);
  clusters = ClickFor(submenu, kSubmenuClusters, "Orvex Solar System", 800, 600);
  EXPECT_TRUE(chosen(Painted(clusters, "cluster_selector_spanish.png", chosen)));
  submenu = ClickFor(clusters, kCancel, "Orvex Solar System", 606, 600);
  ClickFor(submenu, kSubmenuBack, "MENU Orvex Solar System", 600, 600);
  EXPECT_EQ(dir_.Read("boxes.log"), "");
}

}  // namespace
