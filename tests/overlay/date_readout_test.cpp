// The date and time readout without a window: its lines in both languages (the computer's
// clock pinned by the wall-clock hook), the clock's fields floored, the speed's row, which rows
// each section takes, the frame's rectangle at three widths, and where its texts are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_fixture.h"
#include "overlay/state.h"
#include "platform/os/hooks.h"
#include "support/drawn_texts.h"

namespace {

using Line = std::tuple<int, std::string, std::string>;

constexpr int64_t kDecember20 = 1797760800;  // 2026-12-20 10:00 UTC

class DateReadoutTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    setenv("TZ", "UTC0", 1);
    plat::hooks::wallClock = [] { return kDecember20; };
    CurrentDateShown = SimulationDateShown = UniversalDateShown = TimeSpeedShown = 1;
    DstEnabled = 0;
    // 14 h 7 min 59.9 s on 5 March 2026; universal time an hour behind.
    SimCalendar = {59.9, 7, 14, 5, 3, 2026};
    UniversalTime = {5, 3, 2026, 13};
    TimeSpeed = 0;
    TimeMode = 11;
    OverlayAlpha = 254;
  }
  static std::vector<Line> Lines() {
    DateReadoutLines readout;
    ComposeDateReadout(readout);
    std::vector<Line> lines;
    for (int i = 0; i < readout.count; ++i)
      lines.emplace_back(readout.lines[i].row, readout.lines[i].label, readout.lines[i].value);
    return lines;
  }
  static int Rows() {
    DateReadoutLines readout;
    ComposeDateReadout(readout);
    return readout.rows;
  }
  static std::string SpeedValue() { return std::get<2>(Lines().back()); }
};

}  // namespace

TEST_F(DateReadoutTest, EverySectionInItsRowsInBothLanguages) {
  EXPECT_EQ(Lines(), (std::vector<Line>{{0, "Current Time: ", "10:00:00"},
                                         {1, "Current Date: ", "12/20/26"},
                                         {3, "Simulation Time: ", "14:07:59"},
                                         {4, "Simulation Date: ", "03/05/2026"},
                                         {6, "Universal Time: ", "13:07:59"},
                                         {7, "Universal Date: ", "03/05/2026"},
                                         {9, "Time Speed: ", "Normal"}}));
  EXPECT_EQ(Rows(), 10);
  Language(1);
  EXPECT_EQ(Lines(), (std::vector<Line>{{0, "Hora Actual: ", "10:00:00"},
                                         {1, "Fecha Actual: ", "20/12/26"},
                                         {3, "Hora Simulaci\xF3n: ", "14:07:59"},
                                         {4, "Fecha Simulaci\xF3n: ", "05/03/2026"},
                                         {6, "Hora Universal: ", "13:07:59"},
                                         {7, "Fecha Universal: ", "05/03/2026"},
                                         {9, "Velocidad tiempo: ", "Normal"}}));
}

TEST_F(DateReadoutTest, TheClocksFieldsAreFlooredAsTheSecondIs) {
  // A speed with tenths leaves fractions in the fields: 13 h 59.6 min reads 13:59, not 14:60.
  SimCalendar = {30.5, 59.6, 13.7, 5.5, 3.9, 2026.4};
  UniversalTime = {31.99, 12.5, -44.5, 23.99};
  const std::vector<Line> lines = Lines();
  EXPECT_EQ(std::get<2>(lines[2]), "13:59:30");
  EXPECT_EQ(std::get<2>(lines[3]), "03/05/2026");
  EXPECT_EQ(std::get<2>(lines[4]), "23:59:30");
  EXPECT_EQ(std::get<2>(lines[5]), "12/31/-45") << "the year in full, with its sign";
}

TEST_F(DateReadoutTest, TheSpeedRowReadsTheStepOrNormalAndFrozenTimeAlone) {
  SystemMessagesOff = 1;
  struct {
    float speed;
    const char* value;
  } speeds[] = {{3, "3"}, {3.4f, ">>3"}, {0, "Normal"}, {0.5f, ">>>Normal"}, {-2, "-2"}, {-3.1f, "-3"}, {-0.6f, "<<<Normal"}};
  for (const auto& s : speeds) {
    SetTimeSpeedStep(s.speed);
    EXPECT_EQ(SpeedValue(), s.value) << s.speed;
  }
  // The clock following the computer's (mode 0 at speed 0) reads Normal too.
  TimeMode = 0;
  TimeSpeed = 0;
  EXPECT_EQ(SpeedValue(), "Normal");

  SetTimeSpeedStep(3);
  ClockPaused = 1;
  EXPECT_EQ(Lines().back(), (Line{9, "Time freezed", ""}));
  Language(1);
  EXPECT_EQ(Lines().back(), (Line{9, "Tiempo congelado", ""}));
}

TEST_F(DateReadoutTest, EachSectionAloneAndNoneFrameTheirRows) {
  struct {
    uint8_t current, simulation, universal, speed;
    std::vector<int> rows;
    int frameRows;
  } cases[] = {
      {0, 0, 0, 1, {0}, 1},
      {1, 0, 0, 0, {0, 1}, 2},
      {0, 1, 0, 0, {0, 1}, 2},
      {0, 0, 1, 1, {0, 1, 3}, 4},
      {1, 0, 1, 0, {0, 1, 3, 4}, 5},
      {0, 0, 0, 0, {}, -1},
  };
  for (const auto& c : cases) {
    CurrentDateShown = c.current, SimulationDateShown = c.simulation, UniversalDateShown = c.universal,
    TimeSpeedShown = c.speed;
    std::vector<int> rows;
    for (const Line& l : Lines()) rows.push_back(std::get<0>(l));
    EXPECT_EQ(rows, c.rows) << int(c.current) << int(c.simulation) << int(c.universal) << int(c.speed);
    EXPECT_EQ(Rows(), c.frameRows);
  }
}

TEST_F(DateReadoutTest, TheFrameFollowsTheWidthAndIsStoredAlsoWithNothingShown) {
  ASSERT_EQ(DateReadoutWidth, 14);
  const int L = LabelLineHeight, K = DateReadoutWidth;
  struct {
    int width, m, g;
  } widths[] = {{1680, 30, 10}, {1280, 22, 7}, {1024, 18, 6}, {800, 14, 4}};
  for (const auto& w : widths) {
    ViewWidth = w.width;
    DrawDateTime();
    const ScreenRect& r = DateReadoutRect;
    EXPECT_EQ(r.left, w.m - w.g) << w.width;
    EXPECT_EQ(r.top, w.m - w.g) << w.width;
    EXPECT_EQ(r.right, w.m + K * L + w.g) << w.width;
    EXPECT_EQ(r.bottom, w.m + 10 * L + w.g) << w.width;
  }
  ViewWidth = 1280;
  TimeSpeedShown = UniversalDateShown = SimulationDateShown = 0;
  DrawDateTime();
  EXPECT_EQ(DateReadoutRect.bottom, 22 + 2 * L + 7) << "the computer's clock alone";
  CurrentDateShown = 0;
  TimeSpeedShown = 1;
  DrawDateTime();
  EXPECT_EQ(DateReadoutRect.top, 22 - 7);
  EXPECT_EQ(DateReadoutRect.bottom, 22 + L + 7) << "the speed alone";
  TimeSpeedShown = 0;
  DateReadoutRect = {};
  DrawDateTime();
  EXPECT_EQ(DateReadoutRect.bottom, 22 - L + 7) << "none";
  EXPECT_EQ(DateReadoutRect.right, 22 + K * L + 7);
}

TEST_F(DateReadoutTest, LabelsFromTheMarginValuesToTheColumnInTheDataColourAtTheFade) {
  UseScreenFont();
  CreateScreenFont(4, 10, 1);
  DataTextColour = {10, 200, 30};
  OverlayAlpha = 200;
  PanelDim = 50;
  ViewWidth = 1680;
  CurrentDateShown = UniversalDateShown = 0;
  DrawDateTime();
  // Each text over its black copy: the simulated time and date, then the speed.
  const std::vector<std::string_view> texts = {"Simulation Time: ", "Simulation Time: ", "14:07:59", "14:07:59",
                                               "Simulation Date: ", "Simulation Date: ", "03/05/2026", "03/05/2026",
                                               "Time Speed: ",      "Time Speed: ",      "Normal",   "Normal"};
  const auto drawn = testing_support::DrawnTexts(texts);
  ASSERT_EQ(drawn.size(), texts.size());
  const int m = 30, right = 30 + 14 * LabelLineHeight;
  const int rows[] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    const int y = m + rows[i] * LabelLineHeight;
    const auto &labelCopy = drawn[4 * i], &label = drawn[4 * i + 1], &value = drawn[4 * i + 3];
    EXPECT_EQ(label.x, m) << i;
    EXPECT_EQ(label.y, y) << i;
    EXPECT_EQ(labelCopy.x, m + 1) << i;
    EXPECT_EQ(labelCopy.y, y + 1) << i;
    EXPECT_EQ(value.EndOf(texts[4 * i + 3]), right) << i;
    EXPECT_EQ(value.y, y) << i;
    EXPECT_EQ(label.colour, 0x960AC81Eu) << "alpha 200 - 50";
    EXPECT_EQ(labelCopy.colour, 0x96000000u);
  }
}
