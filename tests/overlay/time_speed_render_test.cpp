// The time-speed slider drawn offscreen at 1280 x 720 over black, with the on-screen controls
// at 96 (alpha 192): its three base lines, 21 ticks and two end stops, the marker at rest, lit
// under the pointer, and the texts centred on their marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "support/render_frame.h"

using testing_support::Frame;

namespace {

constexpr int kCx = 640, kRow = 682;

struct Rgb {
  int r, g, b;
};

// The colour a line of that colour leaves on black at that alpha.
Rgb Over(Rgb c, int alpha) { return {c.r * alpha / 255, c.g * alpha / 255, c.b * alpha / 255}; }

bool Near(uint32_t pixel, Rgb c) {
  const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
  return std::abs(r - c.r) <= 2 && std::abs(g - c.g) <= 2 && std::abs(b - c.b) <= 2;
}

// The columns lit on one row within x0 ... x1 - 1.
std::vector<int> LitColumns(const Frame& f, int row, int x0, int x1) {
  std::vector<int> lit;
  for (int x = x0; x < x1; ++x)
    if (f.At(x, row)) lit.push_back(x);
  return lit;
}

class TimeSpeedRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(1280, 720));
    CreateEngineRegisters();
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(9, 10, 1);
    LanguageFlag = 0;
    ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
    GuiSpriteAlpha = 96;
    OverlayAlpha = 255;
    FrameTime = 100000;
    SystemMessagesOff = 1;
    SetTimeSpeedStep(3.4f);  // the marker at 674, clear of the ticks
  }
  void TearDown() override { plat::Shutdown(); }
  static Frame Draw(int pointerX, int pointerY) {
    return testing_support::RenderFrame([=] {
      MousePosition = {pointerX, pointerY};
      ClickTransition = 0;
      DrawTimeSpeedPanel();
    });
  }
};

}  // namespace

TEST_F(TimeSpeedRenderTest, TheScaleItsTicksAndTheMarkerAtRest) {
  const Frame f = Draw(100, 100);
  const int a = 192;
  // Three base lines from 531 to 748 between the ticks.
  for (int x : {533, 599, 747}) {
    EXPECT_TRUE(Near(f.At(x, kRow), Over({100, 100, 255}, a))) << x << std::hex << " " << f.At(x, kRow);
    EXPECT_TRUE(Near(f.At(x, kRow + 1), Over({75, 75, 255}, a))) << x;
    EXPECT_TRUE(Near(f.At(x, kRow + 2), Over({50, 50, 255}, a))) << x;
  }
  EXPECT_EQ(f.At(530, kRow), 0u);
  EXPECT_EQ(f.At(749, kRow), 0u);
  EXPECT_EQ(f.At(605, kRow + 3), 0u);

  // Row by row above the base: 21 ticks, the stops at 531 and 748 and the marker's five lines.
  struct {
    int up;
    size_t columns;
  } rows[] = {{4, 21 + 2 + 5}, {6, 5 + 2 + 5}, {7, 5 + 2 + 5}, {8, 3 + 2 + 5}, {9, 2 + 5}, {10, 2 + 5}, {11, 0}};
  for (const auto& r : rows) EXPECT_EQ(LitColumns(f, kRow - r.up, 500, 780).size(), r.columns) << r.up << " up";
  const std::vector<int> ends = LitColumns(f, kRow - 9, 500, 780);
  ASSERT_EQ(ends.size(), 7u);
  EXPECT_EQ(ends.front(), 531);
  EXPECT_EQ(ends.back(), 748);
  const std::vector<int> ticks = LitColumns(f, kRow - 4, 535, 745);
  for (int i = 0; i <= 20; ++i)
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), kCx - 100 + 10 * i), ticks.end()) << "tick " << i;
  for (int x : {540, 640, 740}) EXPECT_TRUE(f.At(x, kRow - 8)) << "tick " << x << " reaches 8";
  for (int x : {590, 690}) {
    EXPECT_TRUE(f.At(x, kRow - 7)) << x;
    EXPECT_EQ(f.At(x, kRow - 8), 0u) << "tick " << x << " reaches 7";
  }
  EXPECT_EQ(f.At(600, kRow - 6), 0u) << "a plain tick reaches 5";
  EXPECT_TRUE(Near(f.At(600, kRow - 5), Over({75, 75, 255}, a)));

  // The marker at 674: the left line lighter, the right one darker.
  EXPECT_TRUE(Near(f.At(672, kRow - 9), Over({100, 100, 255}, a)));
  for (int x : {673, 674, 675}) EXPECT_TRUE(Near(f.At(x, kRow - 9), Over({75, 75, 255}, a))) << x;
  EXPECT_TRUE(Near(f.At(676, kRow - 9), Over({50, 50, 255}, a)));
  EXPECT_TRUE(f.At(674, kRow - 10));
  EXPECT_EQ(f.At(674, kRow - 11), 0u);
}

TEST_F(TimeSpeedRenderTest, UnderThePointerTheMarkerLightsAtTheReadoutsFade) {
  const Frame f = Draw(700, kRow);
  EXPECT_TRUE(Near(f.At(672, kRow - 9), {125, 125, 255}));
  for (int x : {673, 674, 675}) EXPECT_TRUE(Near(f.At(x, kRow - 9), {100, 100, 255})) << x;
  EXPECT_TRUE(Near(f.At(676, kRow - 9), {75, 75, 255}));
}

TEST_F(TimeSpeedRenderTest, TheTitleAndTheLabelsStandCentredOnTheirMarks) {
  const Frame f = Draw(100, 100);
  // The ink of each text: between its row and the next, within 60 pixels of its mark.
  auto centre = [&](int mark, int top, int bottom) {
    int left = 1 << 30, right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = mark - 60; x < mark + 60; ++x)
        if (Near(f.At(x, y), Over({75, 75, 255}, 192))) left = std::min(left, x), right = std::max(right, x);
    return right < 0 ? -1000 : (left + right) / 2;
  };
  EXPECT_LE(std::abs(centre(kCx, 720 - 64, 720 - 46) - kCx), 2) << "Time speed";
  EXPECT_LE(std::abs(centre(kCx - 100, 720 - 23, 720) - (kCx - 100)), 2) << "-10";
  EXPECT_LE(std::abs(centre(kCx + 100, 720 - 23, 720) - (kCx + 100)), 2) << "10";
  EXPECT_LE(std::abs(centre(kCx, 720 - 23, 720) - kCx), 2) << "Normal";
}
