// The pick boxes as the lines DrawLine2D records: the four lines of a box, the highlight and
// its pulsing box under the pointer, the first-hit rule of point stars and the marked colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"

namespace {

struct Line {
  int x1, y1, x2, y2;
  int alpha, r, g, b;
  bool operator==(const Line&) const = default;
};

// The recorded lines back in back-buffer pixels (the layer keeps them as clip coordinates of
// pixel centres, pulled back by a 64th of a pixel).
std::vector<Line> RecordedLines() {
  const int bw = eng::ScreenWidth(), bh = eng::ScreenHeight();
  std::vector<Line> lines;
  const auto& v = plat::immediate::Vertices();
  for (const plat::immediate::Draw& d : plat::immediate::Draws()) {
    for (uint32_t i = 0; i + 1 < d.count; i += 2) {
      const auto& a = v[d.first + i];
      const auto& b = v[d.first + i + 1];
      auto px = [&](float x) { return int(std::lround((x + 1) * bw / 2 - 0.5)); };
      auto py = [&](float y) { return int(std::lround((1 - y) * bh / 2 - 0.5)); };
      uint32_t c = a.colour;
      lines.push_back({px(a.x), py(a.y), px(b.x), py(b.y), int(c >> 24), int((c >> 16) & 255), int((c >> 8) & 255),
                       int(c & 255)});
    }
  }
  return lines;
}

std::vector<Line> BoxLines(int w, int x, int y, int h, const PaletteColour& c, int alpha) {
  return {{x - w, y - h, x + w, y - h, alpha, c.r, c.g, c.b},
          {x - w, y + h, x + w + 1, y + h, alpha, c.r, c.g, c.b},
          {x - w, y - h, x - w, y + h, alpha, c.r, c.g, c.b},
          {x + w, y - h, x + w, y + h, alpha, c.r, c.g, c.b}};
}

// The half-sizes of the boxes drawn, four lines each, from their top lines.
std::vector<int> HalfSizes(const std::vector<Line>& lines) {
  std::vector<int> sizes;
  for (size_t i = 0; i + 3 < lines.size(); i += 4) sizes.push_back((lines[i].x2 - lines[i].x1) / 2);
  return sizes;
}

class PickBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    eng::SetDisplayMode(640, 480, 32);
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateEngineRegisters();
    ViewWidth = 640;
    ViewHeight = 480;
    PickHighlightColour = {175, 175, 255};
    PickBoxColour = {100, 100, 255};
    MarkedBoxColour = {130, 30, 160};
    plat::immediate::Clear();
  }
  void TearDown() override { plat::Shutdown(); }

  // A point star on the screen at (x, y), as the star field leaves it.
  static void PointStar(int s, int x, int y) {
    StarOnScreen[s] = 1;
    StarScreenX[s] = float(x);
    StarScreenY[s] = float(y);
  }
};

}  // namespace

TEST_F(PickBoxesTest, ABoxIsFourLinesWithTheBottomOnePixelLonger) {
  DrawPickBox(3, 50, 60, 4, 10, 20, 30, 77);
  EXPECT_EQ(RecordedLines(), BoxLines(3, 50, 60, 4, PaletteColour{10, 20, 30}, 77));
}

TEST_F(PickBoxesTest, OfTwoPointStarsUnderThePointerOnlyTheFirstIsHighlighted) {
  PointStar(3, 100, 100);
  PointStar(8, 101, 100);
  PointStar(20, 300, 200);  // far from the pointer
  DrawPickBoxes(100, 101);
  std::vector<Line> want = BoxLines(2, 100, 100, 2, PickHighlightColour, 128);
  // The pulsing box: 10 eased a fifth of the way to 1.
  for (const Line& l : BoxLines(8, 100, 100, 8, PickHighlightColour, 128)) want.push_back(l);
  for (const Line& l : BoxLines(2, 101, 100, 2, PickBoxColour, 128)) want.push_back(l);
  for (const Line& l : BoxLines(2, 300, 200, 2, PickBoxColour, 128)) want.push_back(l);
  EXPECT_EQ(RecordedLines(), want);
}

TEST_F(PickBoxesTest, MarkedStarsTakeTheMarkedColourOnlyWhileAdvancingBySelection) {
  PointStar(4, 200, 200);
  SelectionMasks.stars[4] = 1;
  SelectedObject.kind = kTargetPlanet;  // a star-family target
  struct Case {
    uint8_t advance;
    int targetKind;
    PaletteColour colour;
  } cases[] = {{0, kTargetPlanet, PickBoxColour}, {1, kTargetPlanet, MarkedBoxColour},
               {1, kTargetStar, MarkedBoxColour}, {1, kTargetNebula, PickBoxColour}};
  for (const Case& c : cases) {
    plat::immediate::Clear();
    AdvanceBySelection = c.advance;
    SelectedObject.kind = c.targetKind;
    DrawPickBoxes(10, 10);
    EXPECT_EQ(RecordedLines(), BoxLines(2, 200, 200, 2, c.colour, 128));
  }
}

TEST_F(PickBoxesTest, AStarWithAnObjectShowsABoxOnlyUnderThePointer) {
  PointStar(5, 320, 240);
  eng::MakeObjectBox(StarObjects.Number(5), 1, 1, 1);
  DrawPickBoxes(10, 10);
  for (const Line& l : RecordedLines()) EXPECT_EQ(l.alpha, 0);
  plat::immediate::Clear();
  DrawPickBoxes(325, 240);
  std::vector<Line> lines = RecordedLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(std::vector<Line>(lines.begin(), lines.begin() + 4), BoxLines(10, 320, 240, 10, PickHighlightColour, 128));
}

TEST_F(PickBoxesTest, PulsingBoxShrinksThirteenFramesAndRestarts) {
  for (int i = 0; i < 14; ++i) DrawPulsingPickBox(50, 50);
  EXPECT_EQ(HalfSizes(RecordedLines()), (std::vector<int>{8, 6, 5, 4, 3, 3, 2, 2, 2, 1, 1, 1, 10, 8}));
}

TEST_F(PickBoxesTest, AfterPenInputThePulseStartsAtFifty) {
  ObjectPickRadius = 50;
  DrawPulsingPickBox(50, 50);
  EXPECT_EQ(HalfSizes(RecordedLines()), std::vector<int>{40});
}

// Damaged tables: a family step below 1 counts as 1, and body rows past the planet and moon
// tables are left out rather than read.
TEST_F(PickBoxesTest, AStepBelowOneCountsAsOneAndRowsPastTheTablesAreLeftOut) {
  for (int step : {0, -3}) {
    plat::immediate::Clear();
    ObjectSteps[0] = step;
    PointStar(1, 100, 100);
    PointStar(2, 200, 100);
    DrawPickBoxes(10, 10);
    EXPECT_EQ(RecordedLines().size(), 8u) << "both stars boxed with step " << step;
  }
  ObjectSteps[0] = 1;
  plat::immediate::Clear();
  StarOnScreen[1] = StarOnScreen[2] = 0;
  eng::MakeObjectBox(StarObjects.Number(6), 1, 1, 1);
  StarCatalog.firstPlanet[6] = kPlanetRows - 1;
  StarCatalog.planetCount[6] = 50;
  PlanetCatalog.firstMoon[kPlanetRows - 1] = kMoonRows - 2;
  PlanetCatalog.moonCount[kPlanetRows - 1] = 40;
  PlanetPosZ[kPlanetRows - 1] = 1000;  // straight ahead, at the view centre
  MoonPosZ[kMoonRows - 2] = MoonPosZ[kMoonRows - 1] = 1000;
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::SetVector3(8, 0, 0, -1);
  DrawPickBoxes(10, 10);
  EXPECT_EQ(RecordedLines().size(), 12u) << "the last planet row and the last two moon rows";
}
