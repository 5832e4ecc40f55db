// The clocks and the time speed as a person meets them: Main.exe at 1280 x 720 on an X server of
// its own. The framed readout stands at the top left; Time > Select Time Speed > 3 shows the
// red speed on the status line and the readout's last row reads the step alone; after one
// picking round the slider shows, its marker dragged 50 pixels left of the centre stays there
// (speed -5), and a double click on it brings it back to the centre (normal speed).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/simulator_screen.h"

namespace {

using testing_support::Find;
using testing_support::Ink;
using testing_support::ScreenPicture;

// The view's back buffer is 720 rows, shown in the 701 window rows under the 19-row menu bar.
int WindowRow(int backBufferRow) { return 19 + backBufferRow * 701 / 720; }

constexpr int kCx = 640;
const int kSliderRow = WindowRow(682);

class TimeSpeedScreenTest : public testing_support::SimulatorScreenTest {
 protected:
  // The frame of the readout in the frame colour at the top left.
  static Ink Frame(const ScreenPicture& p) { return Find(p, 0, 19, 400, 320, 75, 75, 255); }
  // The value of the readout's last row: the data colour's ink right of the middle of the
  // frame, in the band of the last text row.
  static Ink LastValue(const ScreenPicture& p, const Ink& frame) {
    Ink text = Find(p, frame.left + 2, frame.top + 2, frame.right - 1, frame.bottom - 1, 100, 100, 255);
    const int lastRowTop = text.bottom - 14;
    return Find(p, (frame.left + frame.right) / 2, lastRowTop, frame.right - 1, frame.bottom - 1, 100, 100, 255);
  }
  // The marker lit under the pointer: the readout's fade, brighter than the scale at 192.
  static Ink Marker(const ScreenPicture& p) { return Find(p, 500, kSliderRow - 12, 780, kSliderRow + 12, 100, 100, 255); }
  // The slider's base line at the strength the pointer can grab it at: the on-screen controls'
  // fade above 90 (alpha above 180), blue 50 pixels left of the centre.
  static bool ScaleGrabbable(const ScreenPicture& p) {
    const int x = kCx - 45;
    for (int y = kSliderRow - 2; y <= kSliderRow + 3; ++y) {
      const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
      if (c[2] > 182 && c[0] < 90) return true;
    }
    return false;
  }
  // The status line's red text, fading out from its first frame on.
  static Ink RedLine(const ScreenPicture& p) {
    Ink ink;
    for (int y = 560; y < 680; ++y)
      for (int x = 440; x < 840; ++x) {
        const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
        if (c[0] < 100 || c[1] > 40 || c[2] > 40) continue;
        ++ink.count;
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
    return ink;
  }
};

}  // namespace

TEST_F(TimeSpeedScreenTest, TheReadoutTheMenusSpeedAndTheSliderDraggedAndDoubleClicked) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  MoveTo(1000, 400);
  const ScreenPicture start = x_.Screenshot(x0_, y0_, 1280, 720, "readout.png",
                                            [&](const ScreenPicture& p) { return Frame(p).count > 250; });
  const Ink frame = Frame(start);
  ASSERT_GT(frame.count, 250);
  // m - g = 15 at 1280 pixels wide.
  EXPECT_EQ(frame.left, 15);
  EXPECT_NEAR(frame.top, WindowRow(15), 1);
  EXPECT_GT(frame.right - frame.left, 150);
  EXPECT_GT(frame.bottom - frame.top, 150) << "four sections";
  const Ink normal = LastValue(start, frame);
  EXPECT_GT(normal.right - normal.left, 30) << "Normal";

  // Time > Select Time Speed > 3, as a person picks it with the mouse.
  MoveTo(281, 9, 300);
  x_.Xdotool({"click", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  MoveTo(330, 265, 800);
  MoveTo(540, 265, 200);
  MoveTo(530, 387, 500);
  x_.Xdotool({"click", "1"});
  const ScreenPicture announced = x_.Screenshot(x0_, y0_, 1280, 720, "time_speed_3.png",
                                                [&](const ScreenPicture& p) { return RedLine(p).count > 60; });
  const Ink red = RedLine(announced);
  EXPECT_GT(red.count, 60) << "the red speed on the status line";
  EXPECT_NEAR((red.left + red.right) / 2, kCx, 4);
  // The readout once the menu no longer covers its right side.
  auto stepShown = [&](const ScreenPicture& p) {
    const Ink value = LastValue(p, Frame(p));
    return value.count > 0 && value.right - value.left < 14;
  };
  const ScreenPicture three = x_.Screenshot(x0_, y0_, 1280, 720, "readout_speed_3.png", stepShown);
  const Ink step = LastValue(three, Frame(three));
  EXPECT_GT(step.count, 0);
  EXPECT_LT(step.right - step.left, 14) << "the step alone: 3";

  // A picking round raises the on-screen controls two steps a frame: in with the right button,
  // out again once the slider's scale is at full strength (a loaded machine takes longer).
  MoveTo(1200, 300);
  const size_t before = testing_support::LogLinesFrom(0).size();
  Press(3);
  ASSERT_NE(testing_support::WaitForLog(before, "pickable", 20000), "") << dir_.Read("plat.log");
  const ScreenPicture raised = x_.Screenshot(x0_, y0_, 1280, 720, "slider_raised.png", ScaleGrabbable, 90000);
  ASSERT_TRUE(ScaleGrabbable(raised)) << "the picking round did not raise the slider";
  Press(3);
  std::this_thread::sleep_for(std::chrono::seconds(1));

  // The marker of speed 3 at cx + 30, dragged to cx - 50.
  MoveTo(kCx + 30, kSliderRow, 800);
  const ScreenPicture lit = x_.Screenshot(x0_, y0_, 1280, 720, "slider_marker_3.png",
                                          [&](const ScreenPicture& p) { return Marker(p).count > 20; });
  EXPECT_NEAR((Marker(lit).left + Marker(lit).right) / 2, kCx + 30, 2);
  x_.Xdotool({"mousedown", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  for (int x = kCx + 20; x >= kCx - 50; x -= 10) MoveTo(x, kSliderRow, 150);
  auto markerAt = [&](int x) {
    return [=](const ScreenPicture& p) {
      const Ink m = Marker(p);
      return m.count > 20 && std::abs((m.left + m.right) / 2 - x) <= 2;
    };
  };
  // Held there, each frame announces the speed again.
  const ScreenPicture dragging = x_.Screenshot(x0_, y0_, 1280, 720, "slider_dragging.png", [&](const ScreenPicture& p) {
    return markerAt(kCx - 50)(p) && RedLine(p).count > 60;
  });
  EXPECT_GT(RedLine(dragging).count, 60) << "Time Speed: -5";
  x_.Xdotool({"mouseup", "1"});
  const ScreenPicture dragged = x_.Screenshot(x0_, y0_, 1280, 720, "slider_dragged.png", markerAt(kCx - 50));
  EXPECT_NEAR((Marker(dragged).left + Marker(dragged).right) / 2, kCx - 50, 2) << "speed -5, let go";
  EXPECT_LT(LastValue(dragged, Frame(dragged)).right - LastValue(dragged, Frame(dragged)).left, 20) << "-5";

  // A double click on it: the normal speed, the marker back at the centre. A loaded machine
  // may take the two clicks for one: then again, past the half second the slider waits.
  bool reset = false;
  for (int attempt = 0; attempt < 3 && !reset; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    x_.Xdotool({"click", "--repeat", "2", "--delay", "150", "1"});
    const ScreenPicture shot = x_.Screenshot(x0_, y0_, 1280, 720, "slider_double_clicked.png", markerAt(kCx), 5000);
    reset = markerAt(kCx)(shot);
  }
  EXPECT_TRUE(reset) << "the marker went back to the centre";
}
