// The panel buffer without a window: the width rule of its lines, bounded copies, the half
// width and the anchor kept on the screen, and where each label and value is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_fixture.h"
#include "overlay/panel_lines.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"
#include "support/drawn_texts.h"

using testing_support::DrawnText;

namespace {

constexpr int kLine = 14;

class PanelTextTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseScreenFont();
    MenuBarShown = 0;
    StartPanel(255, 0, 0, 255);
  }

  // Lines of `chars` characters each: a six-letter label and the rest in the value.
  static void Lines(int count, int chars) {
    for (int i = 0; i < count; ++i) AddPanelLine("Name: ", std::string(size_t(chars - 6), char('a' + i)).c_str(), kLine);
  }
  // The labels and values drawn, four texts a line: label copy, label, value copy, value.
  static std::vector<DrawnText> Drawn() {
    std::vector<std::string_view> texts;
    for (int i = 0; i < PanelLineCount; ++i)
      for (const char* t : {PanelLabels[i], PanelLabels[i], PanelValues[i], PanelValues[i]})
        if (*t) texts.push_back(t);
    return testing_support::DrawnTexts(texts);
  }
};

}  // namespace

TEST_F(PanelTextTest, TheWidestLineSetsTheWidthAndTheLinesStandBetweenTheEdges) {
  Lines(4, 20);
  AddPanelLine("Distance to Sun: ", "13,500,000 ly", kLine);  // 17 + 13 = 30 characters
  ASSERT_EQ(PanelLineCount, 5);
  EXPECT_EQ(PanelWidth, 420);
  ProjectedX = 500, ProjectedY = 300;
  DrawInfoPanelText(1, kLine);
  EXPECT_EQ(PanelWidth, 105);
  const std::vector<DrawnText> d = Drawn();
  ASSERT_EQ(d.size(), 20u);
  const uint32_t red = 0xFFFF0000u, black = 0xFF000000u;
  for (int i = 0; i < 5; ++i) {
    const DrawnText &labelCopy = d[4 * i], &label = d[4 * i + 1], &valueCopy = d[4 * i + 2], &value = d[4 * i + 3];
    const int top = 300 + kLine * i;
    EXPECT_EQ(label.x, 395) << i;
    EXPECT_EQ(label.y, top) << i;
    EXPECT_EQ(value.EndOf(PanelValues[i]), 605) << i;
    EXPECT_EQ(value.y, top) << i;
    // The black copies lie one pixel right and down, and go first.
    EXPECT_EQ(labelCopy.x, 396) << i;
    EXPECT_EQ(labelCopy.y, top + 1) << i;
    EXPECT_EQ(valueCopy.EndOf(PanelValues[i]), 606) << i;
    EXPECT_EQ(valueCopy.y, top + 1) << i;
    EXPECT_EQ(label.colour, red);
    EXPECT_EQ(value.colour, red);
    EXPECT_EQ(labelCopy.colour, black);
    EXPECT_EQ(valueCopy.colour, black);
  }
}

TEST_F(PanelTextTest, TheAnchorIsKeptOnTheScreen) {
  struct Case {
    const char* name;
    int lines, chars;  // the panel: lines of that many characters (14 pixels a character pair)
    int x, y;
    bool menuBar, shiftRight;
    int left, top;  // where its first label is drawn
  };
  const Case cases[] = {
      {"inside", 5, 30, 500, 300, false, false, 395, 300},
      {"past the right edge", 5, 30, 1000, 300, false, false, 1024 - 210, 300},
      {"past the left edge", 5, 30, 50, 300, false, false, 0, 300},
      {"wider than the view", 5, 200, 500, 300, false, false, 0, 300},
      {"over the buttons", 10, 30, 500, 700, true, false, 395, 768 - 64 - 140},
      {"at the bottom", 10, 30, 500, 700, false, false, 395, 768 - 140},
      {"above the top", 1, 30, 500, 5, false, false, 395, 14},
      {"beside the local selector", 5, 30, 400, 300, false, true, 400, 300},
  };
  for (const Case& c : cases) {
    StartPanel(255, 0, 0, 255);
    for (int i = 0; i < c.lines; ++i) AddPanelLine("Name: ", std::string(size_t(c.chars - 6), 'x').c_str(), kLine);
    MenuBarShown = c.menuBar;
    GuiButtonSize = 64;
    PanelShiftRight = c.shiftRight;
    ProjectedX = c.x, ProjectedY = c.y;
    plat::immediate::Clear();
    DrawInfoPanelText(1, kLine);
    const std::vector<DrawnText> d = Drawn();
    ASSERT_FALSE(d.empty()) << c.name;
    EXPECT_EQ(d[1].x, c.left) << c.name;
    EXPECT_EQ(d[1].y, c.top) << c.name;
    EXPECT_EQ(ProjectedX - PanelWidth, c.left) << c.name << ": the clamped anchor stays";
    EXPECT_EQ(ProjectedY, c.top) << c.name;
  }
}

TEST_F(PanelTextTest, TheHalfWidthIsAQuarterTruncated) {
  for (int width : {7, 3, 0}) {
    StartPanel(255, 0, 0, 255);
    AddPanelLine("A", "B", kLine);
    PanelWidth = width;
    ProjectedX = 300, ProjectedY = 300;
    plat::immediate::Clear();
    DrawInfoPanelText(1, kLine);
    const int w = width / 4;
    EXPECT_EQ(PanelWidth, w) << width;
    const std::vector<DrawnText> d = Drawn();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[1].x, 300 - w) << width;
    EXPECT_EQ(d[3].EndOf("B"), 300 + w) << width << ": labels and values meet at the anchor";
  }
}

TEST_F(PanelTextTest, TheShipsRequestsMoveOnlyTheNextPanelInSpaceshipMode) {
  auto leftEdge = [](int x) {
    StartPanel(255, 0, 0, 255);
    Lines(5, 30);
    ProjectedX = x, ProjectedY = 300;
    DrawInfoPanelText(21, kLine);
    return ProjectedX - PanelWidth;
  };
  ShipPanelShiftLeft = 1;
  EXPECT_EQ(leftEdge(500), 395) << "outside spaceship mode the request waits";
  EXPECT_EQ(ShipPanelShiftLeft, 1);
  SpaceshipModeActive = 1;
  EXPECT_EQ(leftEdge(500), 395 - 105);
  EXPECT_EQ(ShipPanelShiftLeft, 0);
  EXPECT_EQ(leftEdge(500), 395) << "the panel after it stays";
  ShipPanelShiftRight = 1;
  EXPECT_EQ(leftEdge(500), 395 + 105);
  EXPECT_EQ(ShipPanelShiftRight, 0);
}

TEST_F(PanelTextTest, FontSlotsPastTwentyAndEmptyPanelsDrawNothingButTheAnchorIsClamped) {
  Lines(3, 30);
  ProjectedX = 1000, ProjectedY = 2;
  DrawInfoPanelText(21, kLine);
  EXPECT_TRUE(plat::immediate::Draws().empty());
  EXPECT_EQ(ProjectedX, 1024 - 105);
  EXPECT_EQ(ProjectedY, kLine);
  StartPanel(255, 0, 0, 255);
  DrawInfoPanelText(1, kLine);
  EXPECT_TRUE(plat::immediate::Draws().empty());
  // Taller than the view: the top wins over the bottom.
  Lines(10, 30);
  ViewHeight = 100;
  ProjectedY = 50;
  DrawInfoPanelText(21, kLine);
  EXPECT_EQ(ProjectedY, kLine);
}

TEST_F(PanelTextTest, ContinuationLinesCountHalfTheirReferenceLabel) {
  AddPanelContinuation("abcd", "Scientific Type: ", kLine);  // 17 / 2 = 8, + 4
  EXPECT_EQ(PanelWidth, 12 * kLine);
  EXPECT_STREQ(PanelLabels[0], "");
  EXPECT_STREQ(PanelValues[0], "abcd");
  AddPanelContinuation("(109 times Earth)", "", kLine);  // the value alone
  EXPECT_EQ(PanelWidth, 17 * kLine);
  AddPanelLine("Name: ", "", kLine);
  EXPECT_EQ(PanelWidth, 17 * kLine) << "a narrower line leaves the width";
  EXPECT_EQ(PanelLineCount, 3);
}

TEST_F(PanelTextTest, BadInputIsBoundedDroppedOrEmpty) {
  for (int i = 0; i < kPanelLines + 1; ++i) AddPanelLine("L", std::to_string(i).c_str(), kLine);
  EXPECT_EQ(PanelLineCount, kPanelLines) << "a 26th line is dropped";
  EXPECT_STREQ(PanelValues[kPanelLines - 1], "24");

  StartPanel(255, 0, 0, 255);
  const std::string long300(300, 'x');
  AddPanelLine(long300.c_str(), long300.c_str(), 1);
  EXPECT_EQ(std::strlen(PanelLabels[0]), 255u);
  EXPECT_EQ(std::strlen(PanelValues[0]), 255u);
  EXPECT_EQ(PanelWidth, 510);
  PanelText built;
  for (int i = 0; i < 3; ++i) built.Add(long300.c_str());
  EXPECT_EQ(built.length, 255);
  EXPECT_EQ(std::strlen(built.text), 255u);

  // A full field has no terminating zero: the copy stops at its width.
  char field[12];
  std::memset(field, 'C', sizeof field);
  EXPECT_STREQ(PanelText().Field(field).Add("|").text, "CCCCCCCCCCCC|");
  EXPECT_STREQ(PanelText().Data(2, NAN).text, "");
  EXPECT_STREQ(PanelText().Locale(0, INFINITY).text, "");
  EXPECT_STREQ(PanelText().Message(kMessageCount).Message(-1).text, "");

  // The alpha is held within 0 ... 255.
  StartPanel(1, 2, 3, -40);
  EXPECT_EQ(TextColour.a, 0);
  StartPanel(1, 2, 3, 300);
  EXPECT_EQ(TextColour.a, 255);
  EXPECT_EQ(TextColour.r, 1);
  EXPECT_EQ(PanelLineCount, 0);
  EXPECT_EQ(PanelWidth, 0);
}
