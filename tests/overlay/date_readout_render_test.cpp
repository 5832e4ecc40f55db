// The date and time readout drawn offscreen over black: the frame in the frame colour over its
// black copy at the margin of the view's width, the texts' rows inside it with the empty rows
// between the sections, and nothing but the stored rectangle with every section off.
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
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "support/render_frame.h"

using testing_support::Frame;

namespace {

constexpr int kLine = 14;

bool Red(uint32_t c) { return (c >> 16 & 0xFF) > 0xC0 && (c >> 8 & 0xFF) < 0x20 && (c & 0xFF) < 0x20; }
bool Green(uint32_t c) { return (c >> 8 & 0xFF) > 0x40 && (c >> 16 & 0xFF) < 0x20 && (c & 0xFF) < 0x20; }

class DateReadoutRenderTest : public ::testing::Test {
 protected:
  void Open(int width) {
    ASSERT_TRUE(testing_support::OpenRenderWindow(width, 240));
    CreateEngineRegisters();
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(4, 9, 1);
    LanguageFlag = 0;
    BuildMessageTexts();
    ViewWidth = width, ViewHeight = 240;
    LabelLineHeight = kLine;
    setenv("TZ", "UTC0", 1);
    plat::hooks::wallClock = [] { return int64_t(1797760800); };
    CurrentDateShown = SimulationDateShown = UniversalDateShown = TimeSpeedShown = 1;
    SimCalendar = {59.9, 7, 14, 5, 3, 2026};
    UniversalTime = {5, 3, 2026, 13};
    TimeMode = 11;
    OverlayAlpha = 255;
    // Texts in green, the frame in red, apart on the read-back.
    DataTextColour = {0, 255, 0};
    FrameColour = {255, 0, 0};
  }
  void TearDown() override { plat::Shutdown(); }
};

// The rows of the view holding green ink between x0 and x1.
std::vector<int> InkRows(const Frame& f, int x0, int x1) {
  std::vector<int> rows;
  for (int y = 0; y < f.height; ++y)
    for (int x = x0; x < x1; ++x)
      if (Green(f.At(x, y))) {
        rows.push_back(y);
        break;
      }
  return rows;
}

}  // namespace

TEST_F(DateReadoutRenderTest, TheFrameAtTheMarginOfEachWidthWithTheSectionsRowsInside) {
  struct {
    int width, m, g;
  } widths[] = {{1680, 30, 10}, {1280, 22, 7}, {800, 14, 4}};
  for (const auto& w : widths) {
    Open(w.width);
    ASSERT_EQ(DateReadoutWidth, 14);
    const Frame f = testing_support::RenderFrame([] { DrawDateTime(); });
    const int left = w.m - w.g, top = w.m - w.g, right = w.m + 14 * kLine + w.g, bottom = w.m + 10 * kLine + w.g;
    EXPECT_TRUE(Red(f.At(left, top))) << w.width;
    EXPECT_TRUE(Red(f.At(right, top))) << w.width;
    EXPECT_TRUE(Red(f.At(left, bottom))) << w.width;
    EXPECT_TRUE(Red(f.At(right, bottom))) << w.width;
    EXPECT_TRUE(Red(f.At((left + right) / 2, bottom))) << w.width;
    EXPECT_FALSE(Red(f.At(left - 1, top))) << w.width;
    EXPECT_FALSE(Red(f.At(left, bottom + 1))) << w.width;
    EXPECT_EQ(f.At((left + right) / 2, bottom + 1), 0u) << "the black copy";
    EXPECT_TRUE(Red(f.At(left, top)));

    // Green ink only inside the frame, in rows 0-1, 3-4, 6-7 and 9 from the margin.
    const std::vector<int> ink = InkRows(f, 0, f.width);
    ASSERT_FALSE(ink.empty()) << w.width;
    for (int y : ink) {
      const int row = (y - w.m) / kLine;
      EXPECT_GE(y, w.m) << w.width;
      EXPECT_TRUE(row == 0 || row == 1 || row == 3 || row == 4 || row == 6 || row == 7 || row == 9)
          << w.width << ": ink on row " << row << " (y " << y << ")";
    }
    for (int row : {0, 1, 3, 4, 6, 7, 9}) {
      bool any = false;
      for (int y : ink) any = any || (y - w.m) / kLine == row;
      EXPECT_TRUE(any) << w.width << ": row " << row << " empty";
    }
    // Labels start at the margin, values end at the column.
    int inkLeft = f.width, inkRight = -1;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (Green(f.At(x, y))) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
    EXPECT_GE(inkLeft, w.m) << w.width;
    EXPECT_LE(inkLeft, w.m + 2) << w.width;
    EXPECT_LE(inkRight, w.m + 14 * kLine) << w.width;
    EXPECT_GE(inkRight, w.m + 14 * kLine - 3) << w.width;
    plat::Shutdown();
  }
}

TEST_F(DateReadoutRenderTest, EverySectionOffDrawsNothingAndAZeroFadeShowsNothing) {
  Open(800);
  CurrentDateShown = SimulationDateShown = UniversalDateShown = TimeSpeedShown = 0;
  int l, t, r, b;
  Frame f = testing_support::RenderFrame([] { DrawDateTime(); });
  EXPECT_FALSE(f.Ink(l, t, r, b));
  EXPECT_EQ(DateReadoutRect.bottom, 14 - kLine + 4);

  TimeSpeedShown = 1;
  OverlayAlpha = 0;  // fading in
  f = testing_support::RenderFrame([] { DrawDateTime(); });
  EXPECT_FALSE(f.Ink(l, t, r, b));
  EXPECT_EQ(DateReadoutRect.bottom, 14 + kLine + 4);
}
