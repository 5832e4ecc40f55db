// The on-screen buttons drawn offscreen at 1280 x 720 over black from the built pack: after
// the fade-in each group lights only its own box, and each move arrow is lit on the side it
// points to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/gui_layout.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/temp_workdir.h"

using testing_support::Frame;

namespace {

// Edges are half-open, so boxes that share an edge never both hold the same pixel: with left 1136
// and right 1280, x = 1279 is inside and x = 1280 is not.
struct Box {
  const char* what;
  int left, top, right, bottom;  // pixels left <= x < right, top <= y < bottom
  bool Holds(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

// Counts the pixels that are not 0 in a half-open rectangle. It measures what the buttons drew
// only because the frame is otherwise black.
int InkIn(const Frame& f, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (f.At(x, y)) ++n;
  return n;
}

// Loads the built pack into a temporary folder, opens a real render window and draws the four
// button groups into a frame that can be read back. The fade level is global and carries over from
// one Draw to the next, so the number of draws decides how strong the buttons are.
class GuiButtonsRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* run = std::getenv("ORVEX_RUN_DIR");
    std::ifstream in(std::filesystem::path(run ? run : "") / "dat0001" / "dat13044.orv", std::ios::binary);
    std::stringstream pack;
    pack << in.rdbuf();
    ORVEX_SKIP_UNLESS(!pack.str().empty(), "the build wrote no dat13044.orv");
    dir_.Write("dat0001/dat13044.orv", pack.str());
    ASSERT_TRUE(testing_support::OpenRenderWindow(1280, 720));
    CreateEngineRegisters();
    // The view has the window's size, so positions worked out from 1280 x 720 are also pixel
    // positions in the frame.
    ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
    StartupPhase = 0;
    LoadGuiSprites();
    MenuBarShown = 1;
    // Starts the fade at its bottom, with the menu bar shown so that it rises.
    GuiSpriteAlpha = 0;
    // With the orbital camera the next and previous buttons are live; the free camera would show
    // them grey.
    CameraMode = 2;
    FrameTime = 100000;
    // This point lies outside all four boxes, so no button is drawn in its pointed-at state.
    MousePosition = {640, 300};
  }
  // Runs even when SetUp skipped the test before a window was opened.
  void TearDown() override { plat::Shutdown(); }
  static Frame Draw() {
    return testing_support::RenderFrame([] {
      DrawMoveArrows();
      DrawDistanceArrows();
      DrawObjectStepButtons();
      DrawTargetCameraButtons();
    });
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(GuiButtonsRenderTest, AfterTheFadeInEachGroupLightsOnlyItsOwnBox) {
  Frame f;
  // Each frame raises the alpha by 2, so 48 frames take it from 0 to 96. Only the last frame is
  // kept.
  for (int frame = 0; frame < 48; ++frame) f = Draw();
  ASSERT_EQ(GuiSpriteAlpha, 96);
  const int s = 48, w = 1280, h = 720, x = CurrentGuiLayout().distanceX;
  // With s = 48 and x = 204 the distance pad spans 12 to 156 across, three cells like the move
  // pad. Next and previous share 912 to 1008, target and camera 272 to 368.
  const Box boxes[] = {
      {"move pad", w - 3 * s, h - 3 * s, w, h},
      {"distance pad", x - 4 * s, h - 3 * s, x - s, h},
      {"next and previous", w - w / 4 - s, h - s, w - w / 4 + s, h},
      {"target and camera", w - 3 * w / 4 - s, h - s - 8, w - 3 * w / 4 + s, h - 8},
  };
  // Needed beside the stray count, which an entirely black frame would also pass.
  for (const Box& b : boxes) EXPECT_GT(InkIn(f, b.left, b.top, b.right, b.bottom), 100) << b.what;
  int stray = 0;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      if (!f.At(px, py)) continue;
      bool inside = false;
      for (const Box& b : boxes) inside = inside || b.Holds(px, py);
      if (!inside) ++stray;
    }
  EXPECT_EQ(stray, 0);
  // Translucent: no channel near full strength.
  int bright = 0;
  for (int py = h - 3 * s; py < h; ++py)
    for (int px = w - 3 * s; px < w; ++px) {
      const uint32_t c = f.At(px, py);
      if ((c >> 16 & 0xFF) > 200 || (c >> 8 & 0xFF) > 200 || (c & 0xFF) > 200) ++bright;
    }
  EXPECT_EQ(bright, 0);

  // Each move arrow holds more ink in the half it points to; the same for the distance pad.
  const struct {
    const char* what;
    int cellLeft, cellTop;
    bool horizontal, forward;  // forward: right or down
  } arrows[] = {
      {"right", w - s, h - 2 * s, true, true},      {"left", w - 3 * s, h - 2 * s, true, false},
      {"up", w - 2 * s, h - 3 * s, false, false},   {"down", w - 2 * s, h - s, false, true},
      {"distance right", x - 2 * s, h - 2 * s, true, true}, {"distance up", x - 3 * s, h - 3 * s, false, false},
      {"distance down", x - 3 * s, h - s, false, true},
  };
  for (const auto& a : arrows) {
    // For "right" the cell starts at x = 1232, so the halves are 1232 to 1256 and 1256 to 1280,
    // and the second must hold more ink. The left, up and down arrows are turned sprites, so a
    // wrong angle shows up here.
    const int l = a.cellLeft, t = a.cellTop, half = s / 2;
    const int first = a.horizontal ? InkIn(f, l, t, l + half, t + s) : InkIn(f, l, t, l + s, t + half);
    const int second = a.horizontal ? InkIn(f, l + half, t, l + s, t + s) : InkIn(f, l, t + half, l + s, t + s);
    EXPECT_GT(a.forward ? second : first, a.forward ? first : second) << a.what << " " << first << " " << second;
  }
}
