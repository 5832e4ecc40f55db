// The menu bar as the window shows it, read back offscreen: the 19-pixel bar over the view,
// the highlighted title with its underlined letter, ticks and greyed texts of an open menu.
#include <gtest/gtest.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <vector>

#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/menu.h"
#include "platform/os/menu_bar.h"
#include "platform/os/window.h"
#include "support/render_frame.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;

namespace {

constexpr uint32_t kFace = 0xD4D0C8, kBlue = 0x0A246A, kWhite = 0xFFFFFF, kBlack = 0, kGrey = 0x808080;
constexpr uint32_t kView = 0x0000A0;

struct Window {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x] & 0xFFFFFF; }
  int Count(const win::MenuBarBox& b, uint32_t colour) const {
    int n = 0;
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) n += At(x, y) == colour;
    return n;
  }
  // Text pixels are blended at their edges: ink is what lies near the text's colour.
  bool Dark(int x, int y) const {
    uint32_t c = At(x, y);
    return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 150;
  }
  bool Bright(int x, int y) const {
    uint32_t c = At(x, y);
    return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200;
  }
  int CountDark(const win::MenuBarBox& b) const {
    int n = 0;
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) n += Dark(x, y);
    return n;
  }
};

Window Present() {
  eng::Sync();
  Window w;
  w.pixels = plat::ReadPresentedWindow(w.width, w.height);
  return w;
}

class MenuBarRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(640, 480));
    plat::test::KeepPresentedWindow(true);
    eng::ColorBackdropCam(0, 0xFF000000u | kView);
    StartupPhase = 0;
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    LoadMainMenu();
    ASSERT_NE(MainMenu, nullptr);
    SyncMenuChecks();
    win::EnableMenuItem(MainMenu, 40150, win::MF_GRAYED);  // as while an in-scene dialog runs
    win::SetMenu(nullptr, MainMenu);
  }
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(MenuBarRenderTest, TheBarTakesTheTopNineteenRowsAndTheViewStartsBelow) {
  Window w = Present();
  ASSERT_EQ(w.width, 640);
  ASSERT_EQ(w.height, 480);
  for (int y = 0; y < win::kMenuBarHeight; ++y) EXPECT_EQ(w.At(630, y), kFace) << y;
  EXPECT_EQ(w.At(320, win::kMenuBarHeight), kView);
  EXPECT_EQ(w.At(320, 479), kView);
  // The titles' texts are black on the face.
  win::MenuBarBox first = win::CurrentMenuBar().titles[0];
  EXPECT_GT(w.CountDark(first), 20);
  EXPECT_EQ(w.Count(first, kBlue), 0);
  win::SetMenu(nullptr, nullptr);
  w = Present();
  EXPECT_EQ(w.At(630, 5), kView) << "detached, the view fills the window";
}

TEST_F(MenuBarRenderTest, AltSOpensTheFirstMenuWithTicksAndGreyedTexts) {
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_LALT}, {ScriptEvent::KeyDown, SDL_SCANCODE_S}},
                           {{ScriptEvent::KeyUp, SDL_SCANCODE_S}, {ScriptEvent::KeyUp, SDL_SCANCODE_LALT}},
                           {{ScriptEvent::KeyDown, SDL_SCANCODE_RIGHT}}});
  for (int i = 0; i < 4; ++i) Present();
  win::MenuBarView v = win::CurrentMenuBar();
  ASSERT_EQ(v.open.size(), 2u) << "Simulation and its Objects";
  Window w = Present();

  // The highlighted title: white letters on dark blue, the access letter underlined: the
  // lowest lit row holds only the line under the "S".
  win::MenuBarBox title = v.titles[0];
  EXPECT_GT(w.Count(title, kBlue), (title.right - title.left) * (title.bottom - title.top) / 2);
  int lowest = -1, left = title.right, right = title.left;
  for (int y = title.top; y < title.bottom; ++y)
    for (int x = title.left; x < title.right; ++x)
      if (w.Bright(x, y)) lowest = y;
  ASSERT_GE(lowest, 0);
  for (int x = title.left; x < title.right; ++x)
    if (w.Bright(x, lowest)) left = std::min(left, x), right = std::max(right, x);
  EXPECT_EQ(left, title.left + 6);
  EXPECT_LE(right - left, 9) << "the underline is as wide as the S, not the word";
  int widest = 0;
  for (int y = title.top; y < lowest; ++y) {
    int l = title.right, r = title.left;
    for (int x = title.left; x < title.right; ++x)
      if (w.Bright(x, y)) l = std::min(l, x), r = std::max(r, x);
    widest = std::max(widest, r - l);
  }
  EXPECT_GT(widest, 3 * (right - left)) << "the word above the underline is wider";

  // Ticks on the checked rows of Objects (the first row is highlighted: a white tick).
  for (int item = 1; item < 5; ++item) {
    win::MenuBarBox row = win::MenuBarItemBox(1, item);
    static const int starts[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(w.At(row.left + 5 + c, row.top + 5 + starts[c] + 1), kBlack) << item << c;
    EXPECT_EQ(w.At(row.left + 5, row.top + 5), kFace) << "above the tick's first column";
  }
  win::MenuBarBox lit = win::MenuBarItemBox(1, 0);
  EXPECT_EQ(w.At(lit.left + 5 + 2, lit.top + 5 + 5), kWhite);

  // A greyed row of Simulation (Configuration Menu...) is grey, an enabled one black.
  win::MenuBarBox greyed = win::MenuBarItemBox(0, 3), enabled = win::MenuBarItemBox(0, 2);
  EXPECT_GT(w.Count(greyed, kGrey), 5);
  EXPECT_EQ(w.CountDark(greyed), 0);
  EXPECT_GT(w.CountDark(enabled), 20);
  EXPECT_EQ(w.Count(enabled, kGrey), 0);
  // The menus lie over the view, not in the back buffer.
  int fw, fh;
  std::vector<uint32_t> frame = plat::ReadLastFrame(fw, fh);
  EXPECT_EQ(frame[size_t(60) * fw + 60] & 0xFFFFFF, kView);
}

// The bar's rows are painted again only when its look or the window changes, and are copied
// otherwise: each frame's bar is the one a fresh painting gives, through a highlighted title
// and back, with the view below changing under it.
TEST_F(MenuBarRenderTest, AnUnchangedBarIsTheOneAFreshPaintingGives) {
  auto bar = [](const Window& w) {
    return std::vector<uint32_t>(w.pixels.begin(), w.pixels.begin() + ptrdiff_t(w.width) * win::kMenuBarHeight);
  };
  Window first = Present();
  eng::ColorBackdropCam(0, 0xFF00A000u);  // the view changes, the bar does not
  Window kept = Present();
  EXPECT_EQ(kept.At(320, 300), 0x00A000u);
  EXPECT_EQ(bar(kept), bar(first));
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_F10}}, {{ScriptEvent::KeyUp, SDL_SCANCODE_F10}}});
  for (int i = 0; i < 3; ++i) Present();
  Window lit = Present();
  ASSERT_TRUE(win::MenuBarActive()) << "F10 gives the bar the keyboard";
  EXPECT_NE(bar(lit), bar(first)) << "the first title highlighted";
  eng::ColorBackdropCam(0, 0xFF0000A0u);
  EXPECT_EQ(bar(Present()), bar(lit));
  win::CloseMenuBar();
  EXPECT_EQ(bar(Present()), bar(first));
}
