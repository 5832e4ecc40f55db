// The configuration pages as a person uses them over the running simulator, on an X server of
// its own with xdotool: Simulation > Configuration Menu... starts config.bin (untitled, the
// simulator's window the only one of its title), Music Off and Accept tick the simulator's
// Sound > Off; Simulation > Classic Menu... > Configuration, Spanish on page 2 and Aceptar
// turn the simulator's menu bar Spanish. The pages are photographed in both languages, with
// the Resolution frame's tool tip.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/simulator_screen.h"

namespace {

using testing_support::ScreenPicture;

// The page's place on the screen; controls are given in twips of the page.
struct Page {
  int x = 0, y = 0, w = 0, h = 0;
  int X(float left, float width) const { return x + int((left + width / 2) / 15); }
  int Y(float top, float height) const { return y + int((top + height / 2) / 15); }
};

// Controls of the pages, twips from the page's corner: left, top, width, height.
struct Box {
  float left, top, width, height;
};
constexpr Box kNextPage{165 + 10440, 180 + 7425, 1215, 1215};  // page 1's arrow in its sky
constexpr Box kBackPage{180, 195 + 7425, 1215, 1215};          // page 2's
constexpr Box kAccept{6195, 7980, 2325, 750};
constexpr Box kMusicOff{8595 + 315, 5850 + 930, 900, 375};
constexpr Box kSpanish{8247 + 240, 6840 + 975, 1100, 375};
constexpr Box kResolutionOption{4000 + 150, 885 + 1152, 1900, 375};  // disabled: its frame's tip
constexpr Box kMenuConfiguration{2693, 5670, 3615, 1095};
constexpr Box kMenuArrow{180, 7680, 1110, 1110};

// The menu bar's highlight and text.
constexpr uint8_t kSelection[3] = {10, 36, 106};

bool IsSelection(const ScreenPicture& p, int x, int y) {
  const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  return c[0] == kSelection[0] && c[1] == kSelection[1] && c[2] == kSelection[2];
}

// The arrow's blue face (drawn translucent over the sky) fills much of its box.
int BluePixels(const ScreenPicture& p, const Box& b) {
  int found = 0;
  for (int y = int(b.top / 15); y < int((b.top + b.height) / 15) && y < p.height; ++y)
    for (int x = int(b.left / 15); x < int((b.left + b.width) / 15) && x < p.width; ++x) {
      const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
      found += c[2] > 110 && c[2] > c[0] + 60;
    }
  return found;
}

class ConfigurationScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  void Keys(const std::vector<const char*>& keys) {
    for (const char* key : keys) {
      x_.Key(key);
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
  }
  int WindowsTitled(const std::string& title) const {
    std::stringstream ids(x_.Xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}));
    int n = 0;
    for (std::string id; ids >> id;) ++n;
    return n;
  }
  std::string Record(int n) { return dir_.Read("config/config.sol").substr(size_t(n) * 6, 4); }
  void Click(const Page& p, const Box& b) const { x_.Click(p.X(b.left, b.width), p.Y(b.top, b.height)); }
  ScreenPicture Window() const { return x_.Capture(x0_, y0_, w_, h_); }
  // Waits until the page with its arrow at that place shows.
  bool ShowsArrowAt(const Page& p, const Box& arrow, const std::string& file) {
    ScreenPicture shot = x_.Screenshot(p.x, p.y, p.w, p.h, file,
                                       [&](const ScreenPicture& s) { return BluePixels(s, arrow) > 600; });
    return BluePixels(shot, arrow) > 600;
  }
  // Special > Sound opened with the keys: whether its last item, Off, bears the tick. The open
  // submenu is the rightmost highlight (its first item); its items are 17 pixels high, its
  // separators 9, inside a 3-pixel edge, and a tick is drawn 5 pixels into its item's box.
  bool MusicOffTicked(const std::string& file) {
    Keys({"F10", "e", "n"});
    ScreenPicture shot = x_.Screenshot(x0_, y0_, w_, h_, file);
    Keys({"Escape", "Escape", "Escape"});
    // The rightmost highlighted column, its first row, and along that row (above the item's
    // text) the highlight's left end.
    int right = -1, top = -1, left = -1;
    for (int y = 20; y < shot.height; ++y)
      for (int x = shot.width - 1; x > right; --x)
        if (IsSelection(shot, x, y)) right = x, top = y;
    if (right >= 0) {
      left = right;
      while (left > 0 && IsSelection(shot, left - 1, top)) --left;
    }
    EXPECT_GE(left, 0) << "no open submenu";
    if (left < 0) return false;
    int offTop = top + 3 * 17 + 9 + 2 * 17 + 9;
    int ink = 0;
    for (int y = offTop + 5; y < offTop + 12 && y < shot.height; ++y)
      for (int x = left + 5; x < left + 12; ++x) {
        const uint8_t* c = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
        ink += c[0] < 40 && c[1] < 40 && c[2] < 40;
      }
    return ink >= 15;  // the tick's 21 pixels
  }
  // The width of the highlight of the menu bar's first title after F10, and of its last.
  std::pair<int, int> TitleWidths() {
    auto width = [&] {
      ScreenPicture shot = Window();
      int n = 0;
      for (int x = 0; x < shot.width; ++x) n += IsSelection(shot, x, 9);
      return n;
    };
    Keys({"F10"});
    int first = width();
    Keys({"Left"});
    int last = width();
    Keys({"Escape"});
    return {first, last};
  }
};

TEST_F(ConfigurationScreenTest, PagesChangeTheSettingsTheSimulatorApplies) {
  StartSimulator();
  auto [firstEnglish, lastEnglish] = TitleWidths();
  ASSERT_GT(firstEnglish, 0);
  EXPECT_FALSE(MusicOffTicked("simulator_sound_menu_before.png"));

  // Simulation > Configuration Menu...: config.bin's first page, untitled, the simulator's window
  // the only one bearing its title.
  Keys({"F10", "s", "c"});
  Page page;
  ASSERT_TRUE(x_.WaitForWindow("", page.x, page.y, page.w, page.h, 30000, 800, 600));
  EXPECT_EQ(page.x, x0_ + (1280 - 800) / 2);
  EXPECT_EQ(WindowsTitled("Orvex Solar System"), 1);
  EXPECT_TRUE(ShowsArrowAt(page, kNextPage, "configuration_page1_english.png"));
  // The Resolution frame's tool tip once the pointer rests on it: pale yellow below the pointer.
  x_.MovePointer(page.X(kResolutionOption.left, kResolutionOption.width),
                 page.Y(kResolutionOption.top, kResolutionOption.height));
  auto tip = [&](const ScreenPicture& s) {
    int pale = 0;
    for (size_t i = 0; i + 3 < s.rgba.size(); i += 4)
      pale += s.rgba[i] > 190 && s.rgba[i + 1] > 190 && s.rgba[i + 2] > 140 && s.rgba[i + 2] < s.rgba[i] - 15;
    return pale > 1000;
  };
  EXPECT_TRUE(tip(x_.Screenshot(page.x, page.y, page.w, page.h, "configuration_tool_tip.png", tip)));
  Click(page, kNextPage);
  EXPECT_TRUE(ShowsArrowAt(page, kBackPage, "configuration_page2_english.png"));
  Click(page, kBackPage);
  EXPECT_TRUE(ShowsArrowAt(page, kNextPage, "configuration_page1_again.png"));
  Click(page, kMusicOff);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Click(page, kAccept);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Record(11) != "muof" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Record(11), "muof");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_TRUE(MusicOffTicked("simulator_sound_menu_after.png"));

  // Simulation > Classic Menu... > Configuration: the menu program's pages.
  Keys({"F10", "s", "l"});
  Page menu;
  ASSERT_TRUE(x_.WaitForWindow("MENU Orvex Solar System", menu.x, menu.y, menu.w, menu.h, 30000, 600, 600));
  Click(menu, kMenuConfiguration);
  ASSERT_TRUE(x_.WaitForWindow("Orvex Solar System", page.x, page.y, page.w, page.h, 20000, 800, 600));
  EXPECT_TRUE(ShowsArrowAt(page, kNextPage, "configuration_menu_page1_english.png"));
  Click(page, kNextPage);
  ASSERT_TRUE(ShowsArrowAt(page, kBackPage, "configuration_page2_before_spanish.png"));
  Click(page, kSpanish);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  x_.Screenshot(page.x, page.y, page.w, page.h, "configuration_page2_spanish.png");
  Click(page, kBackPage);
  // Page 1 in Spanish; Aceptar's face shows at the next move over the page.
  EXPECT_TRUE(ShowsArrowAt(page, kNextPage, "configuration_page1_spanish_before_move.png"));
  x_.MovePointer(page.X(300, 0), page.Y(8500, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  x_.Screenshot(page.x, page.y, page.w, page.h, "configuration_page1_spanish.png");
  Click(page, kAccept);
  ASSERT_TRUE(x_.WaitForWindow("MENU Orvex Solar System", menu.x, menu.y, menu.w, menu.h, 20000, 600, 600));
  EXPECT_EQ(Record(14), "1   ");
  Click(menu, kMenuArrow);
  EXPECT_TRUE(x_.WaitForNoWindow("MENU Orvex Solar System"));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  x_.Screenshot(x0_, y0_, w_, 40, "simulator_menu_bar_spanish.png");
  // "Simulación" is wider than "Simulation", "Ayuda" than "Help".
  auto [firstSpanish, lastSpanish] = TitleWidths();
  EXPECT_GT(firstSpanish, firstEnglish);
  EXPECT_GE(lastSpanish, lastEnglish + 6);
  EXPECT_EQ(dir_.Read("boxes.log"), "");
}

}  // namespace
