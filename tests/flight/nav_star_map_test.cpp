// The interstellar map's stars, the nearest object's constellation figure and its label, and
// the constellation boundaries in miniature.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/nav_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/drawn_texts.h"

using testing_support::NavPoint;
using testing_support::NavPoints;
using testing_support::NavSegment;
using testing_support::NavSegments;

namespace {

class NavStarMapTest : public testing_support::NavDisplayTest {
 protected:
  void SetUp() override {
    NavDisplayTest::SetUp();
    PlaceStar(0, 0, 0, 0);  // the camera at the Sun
    StarCatalog.distance[0] = 0;
    StarCatalog.colourR[0] = 0;
    ShipTarget.distance = 0;
  }
  // Star s, told apart by its red channel.
  static void Star(int s, double ly, double cameraLy, int bright = 0) {
    PlaceStar(s, ly * kLy, 0, 0);
    StarDistanceSq[s] = std::pow(cameraLy * kLy, 2);
    StarCatalog.distance[s] = ly;
    StarCatalog.brightness[s] = bright;
    StarCatalog.colourR[s] = s, StarCatalog.colourG[s] = 0, StarCatalog.colourB[s] = 0;
  }
  static std::multiset<int> DrawnStars() {
    std::multiset<int> out;
    for (const NavPoint& p : NavPoints()) out.insert(int(p.colour >> 16 & 255));
    return out;
  }
};

TEST_F(NavStarMapTest, StarPointsAreLabelStarsAndBrightStarsWithinReachAndStarsNearTheCamera) {
  // Unit 63240 x 100 AU: the reach is 1.2 x 100 ly.
  ConstellationFigures.labelStar[0] = 3;
  ConstellationFigures.labelStar[1] = 4;
  Star(3, 119, 5000);      // a label star within reach
  Star(4, 121, 5000);      // beyond it
  Star(6, 110, 5000, 1);   // a bright star within reach
  Star(7, 130, 5000, 1);   // beyond it
  Star(8, 5000, 100);      // exactly 100 ly from the camera: not near
  Star(9, 5000, 99.9);     // near the camera, far from the Sun
  Star(10, 50, 50, 1);     // bright and near: drawn by both rules
  ItemCursor = 17;
  DrawNavStarPoints(1, 0, 0, 0);
  EXPECT_EQ(DrawnStars(), (std::multiset<int>{0, 3, 6, 9, 10, 10}));  // 0: the Sun at the camera
  EXPECT_EQ(ItemCursor, 17) << "the catalogue cursor is left where it was";
  for (const NavPoint& p : NavPoints()) EXPECT_EQ(p.size, 2);
  // Placed about the Sun at the map's unit.
  ExpectAt(NavPoints()[0], 119.0 / 100, 0, 0);
}

TEST_F(NavStarMapTest, TheSmallDisplaysReachFollowsItsOwnUnit) {
  // Scale 0.5 inside a system 300 ly out: unit 4 x 63240 x 0.5 x 300, reach 1.2 x 0.5 x that.
  EnteredSystemStar = 2;
  StarCatalog.distance[2] = 300;
  ConstellationFigures.labelStar[0] = 3;
  ConstellationFigures.labelStar[1] = 4;
  Star(3, 359, 5000);
  Star(4, 361, 5000);
  DrawNavStarPoints(0.5f, -10, 0, 0);
  ASSERT_EQ(DrawnStars(), (std::multiset<int>{0, 3}));
  ExpectAt(NavPoints()[0], -10 + 359.0 / (4 * 0.5 * 300), 0, 0);
}

class NavFigureTest : public NavStarMapTest {
 protected:
  void SetUp() override {
    NavStarMapTest::SetUp();
    ShipTarget.distance = 200;  // the figure's range R
    // Run 0: stars 1-2-3; run 1: stars 4-5; the rest empty.
    for (int32_t& n : ConstellationFigures.runLength) n = 0;
    ConstellationFigures.runLength[0] = 2;
    ConstellationFigures.runLength[1] = 1;
    const int entries[] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) ConstellationFigures.starIndex[i] = entries[i];
    const struct {
      int s;
      const char* name;
      double ly;
    } stars[] = {{1, "Ori", 100}, {2, "Lyr", 100}, {3, "Ori", 200}, {4, "Ori", 100}, {5, "Ori", 301}};
    for (const auto& st : stars) {
      std::snprintf(StarCatalog.constellation[st.s], 20, "%s", st.name);
      StarCatalog.distance[st.s] = st.ly;
      StarDirection[st.s][0] = 0, StarDirection[st.s][1] = 1, StarDirection[st.s][2] = 0;
    }
    StarDirection[3][0] = 1, StarDirection[3][1] = 0;
    HighlightColour = {175, 175, 255};
  }
};

TEST_F(NavFigureTest, ASegmentIsDrawnWhenItsSecondStarIsOfTheNearestObjectsConstellationAndBothAreInRange) {
  NearestObject.kind = 0, NearestObject.index = 3;  // in "Ori"
  DrawNavConstellationFigure();
  const std::vector<NavSegment> lines = NavSegments(testing_support::Argb(175, 175, 255));
  // 1-2 ends in "Lyr"; 2-3 starts there but ends in "Ori"; 4-5 reaches beyond 1.5 R.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].x1, kMain[0]);
  EXPECT_FLOAT_EQ(lines[0].y1, 0.5f);  // star 2: 100 ly of R = 200 along +y
  EXPECT_FLOAT_EQ(lines[0].x2, kMain[0] + 1);
  EXPECT_FLOAT_EQ(lines[0].y2, 0);
  EXPECT_EQ(NavLineBatch.count, 2);
}

TEST_F(NavFigureTest, AnObjectOfNoConstellationDrawsNoFigure) {
  for (int kind : {9, 3}) {  // no kind of object; a row outside its table
    NearestObject.kind = kind, NearestObject.index = kind == 3 ? -1 : 0;
    std::snprintf(StarCatalog.constellation[3], 20, "%s", "");  // would match an empty name
    DrawNavConstellationFigure();
    EXPECT_EQ(NavLineBatch.count, 0) << kind;
  }
}

TEST_F(NavStarMapTest, TheLabelStandsTwoHeadUpLinesAboveTheProjectedPointCentredInTheOrbitColour) {
  plat::Init({plat::Renderer::Null, 1024, 768, 32});
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(12, 10, 0);
  plat::immediate::Clear();
  LightColour = {125, 125, 255};
  HudLineHeight = 15;
  std::snprintf(StarCatalog.constellation[3], 20, "%s", "Ori");
  ProjectedX = 400, ProjectedY = 300;
  DrawNavConstellationLabel(3);
  const std::vector<testing_support::DrawnText> texts = testing_support::DrawnTexts({"Ori", "Ori"});
  ASSERT_EQ(texts.size(), 2u);  // the shadow, then the text
  const testing_support::DrawnText& t = texts[1];
  EXPECT_EQ(t.colour, testing_support::Argb(125, 125, 255));
  EXPECT_EQ(t.y, 300 - 2 * 15);
  EXPECT_NEAR((t.x + t.EndOf("Ori")) / 2.0, 400, 1);
  plat::Shutdown();
}

TEST_F(NavStarMapTest, BoundariesAreScaledDownAndShrinkBeyondAThousandLightYears) {
  for (int32_t& n : ConstellationBounds.runLength) n = 0;
  ConstellationBounds.runLength[0] = 3;  // points 0-1-2
  ConstellationBounds.runLength[1] = 1;  // point 3 alone
  ConstellationBounds.runLength[2] = 2;  // points 4-5
  for (int i = 0; i < 6; ++i) ConstellationBounds.x[i] = 1000 * i, ConstellationBounds.y[i] = 0, ConstellationBounds.z[i] = 0;
  LightColour = {125, 125, 255};
  struct Case {
    double target, f;
  } cases[] = {{500, 1e-4}, {1000, 1e-4}, {4000, 1e-4 * 1000 / 4000}};
  for (const Case& c : cases) {
    ShipTarget.distance = c.target;
    NavLineBatch.count = 0;
    DrawNavConstellationBounds();
    const std::vector<NavSegment> lines = NavSegments(testing_support::Argb(125, 125, 255));
    ASSERT_EQ(lines.size(), 3u) << c.target;
    const int from[] = {0, 1, 4};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(lines[i].x1, kMain[0] + c.f * 1000 * from[i], 1e-5) << c.target << " " << i;
      EXPECT_NEAR(lines[i].x2, kMain[0] + c.f * 1000 * (from[i] + 1), 1e-5) << c.target << " " << i;
    }
  }
}

}  // namespace
