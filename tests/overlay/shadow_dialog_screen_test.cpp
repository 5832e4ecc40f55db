// The shadow-detail dialog as a person meets it: Main.exe at 1280 x 720 near Saturn on an X
// server of its own. Visual Options > Shadows > Set Shadows Detail... shows the panel over the
// moving scene with its hint, the menu bar hidden meanwhile; dragged to eight layers the hint turns red, and Accept stores
// "8   " in config\config.sol. Unmapped and mapped again, the window's repaint brings the
// readout and the pads back and shows user tip 2.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "support/simulator_screen.h"

namespace {

using testing_support::Find;
using testing_support::Ink;
using testing_support::ScreenPicture;

// The view's back buffer is 720 rows, shown in the 701 window rows under the 19-row menu bar.
int WindowRow(int backBufferRow) { return 19 + backBufferRow * 701 / 720; }

// cx 640, ty 240: the track 540 ... 740, Accept 598 ... 682 by 280 ... 300. While the dialog
// runs the bar is hidden: the back buffer fills the window, row for row.
constexpr int kTrackRow = 240;

class ShadowDialogScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  // The panel's frame in the data colour, around the track.
  static Ink PanelFrame(const ScreenPicture& p) { return Find(p, 505, 150, 775, 330, 100, 100, 255); }
  // The hint under the panel in its colour for the layers: highlight green and blue over
  // 1 + layers / 5.
  static Ink Hint(const ScreenPicture& p, int layers) {
    const double f = 1 + layers / 5.0;
    return Find(p, 500, 315, 780, 345, 255, int(175 / f), int(255 / f));
  }
  // The readout's frame at the top left.
  static Ink Readout(const ScreenPicture& p) { return Find(p, 0, 19, 400, 320, 75, 75, 255); }
  // The green user tip above the target.
  static Ink Tip(const ScreenPicture& p) { return Find(p, 440, 260, 840, 320, 0, 255, 0); }
  // Lit pixels of the move pad at the bottom right.
  static int PadInk(const ScreenPicture& p) {
    int n = 0;
    for (int y = WindowRow(560); y < WindowRow(715); ++y)
      for (int x = 1120; x < 1280; ++x) {
        const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
        n += c[0] > 40 || c[1] > 40 || c[2] > 40;
      }
    return n;
  }
  std::string Record53() { return dir_.Read("config/config.sol").substr(53 * 6, 4); }
};

}  // namespace

TEST_F(ShadowDialogScreenTest, DraggedToEightLayersAndARepaintKeepsTheOverlays) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator({"ORVEX_TEST_ORBIT=126,0,7"}));
  MoveTo(1000, 500);
  auto panelShown = [](const ScreenPicture& p) { return PanelFrame(p).count > 200 && Hint(p, 3).count > 20; };
  // Visual Options > Shadows > Set Shadows Detail..., as a person picks it with the mouse; a
  // loaded machine may lose a click on a menu just shown: then again.
  ScreenPicture shown;
  for (int attempt = 0; attempt < 3 && !panelShown(shown); ++attempt) {
    MoveTo(395, 9, 300);
    x_.Xdotool({"click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    MoveTo(395, 60, 300);
    MoveTo(395, 144, 900);
    MoveTo(560, 147, 500);
    MoveTo(600, 190, 600);
    x_.Xdotool({"click", "1"});
    shown = x_.Screenshot(x0_, y0_, 1280, 720, "shadow_dialog.png", panelShown, 15000);
  }
  ASSERT_TRUE(panelShown(shown)) << "the panel with its short-time hint";

  // The knob of three layers at 600, dragged to p = 170.
  MoveTo(600, kTrackRow, 600);
  x_.Xdotool({"mousedown", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  for (int x = 620; x <= 710; x += 10) MoveTo(x, kTrackRow, 200);
  const ScreenPicture dragged = x_.Screenshot(x0_, y0_, 1280, 720, "shadow_dialog_eight.png",
                                              [](const ScreenPicture& p) { return Hint(p, 8).count > 20; });
  EXPECT_GT(Hint(dragged, 8).count, 20) << "the long-time hint, red";
  x_.Xdotool({"mouseup", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  MoveTo(640, 290, 600);
  x_.Xdotool({"click", "1"});
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Record53() != "8   " && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Record53(), "8   ");
  const ScreenPicture closed = x_.Screenshot(x0_, y0_, 1280, 720, "shadow_dialog_closed.png",
                                             [](const ScreenPicture& p) { return PanelFrame(p).count < 50; });
  EXPECT_LT(PanelFrame(closed).count, 50) << "the panel is gone";

  // Unmapped and mapped again: the repaint draws the readout and the pads again.
  x_.Xdotool({"search", "--name", "Orvex Solar System", "windowunmap"});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  x_.Xdotool({"search", "--name", "Orvex Solar System", "windowmap"});
  const ScreenPicture back = x_.Screenshot(x0_, y0_, 1280, 720, "shadow_dialog_repainted.png",
                                           [](const ScreenPicture& p) {
                                             return Readout(p).count > 250 && PadInk(p) > 300 && Tip(p).count > 100;
                                           });
  EXPECT_GT(Readout(back).count, 250) << "the readout";
  EXPECT_GT(PadInk(back), 300) << "the move pad";
  EXPECT_GT(Tip(back).count, 100) << "the repaint raised user tip 2: TIP: Press 'Space key' to hide menu.";
}
