// The data labels of the queued stars, without a window: one panel per distinct star beside
// it, the selected star's at the view's centre once the orbital camera faces it and in its own
// alpha, none where a selected planet's label stands or off the left of the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_fixture.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"
#include "support/drawn_texts.h"

using testing_support::DrawnText;

namespace {

class StarDataLabelsTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseScreenFont();
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    LabelDimming = 0;
    DataTextColour = {100, 100, 255};
    SelectedObject.kind = kTargetStar;
    SelectedObject.index = -1;
    for (int s = 1; s <= 30; ++s) Star(s, 40 + 30 * s, 200);
  }
  static void Star(int s, float x, float y) {
    std::snprintf(StarNameMain[s], 60, "Star %d", s);
    std::snprintf(StarCatalog.constellation[s], 20, "Lyra");
    StarCatalog.oblateness[s] = 95;
    StarScreenX[s] = x;
    StarScreenY[s] = y;
  }
  // Draws in the panels' colour with that alpha (any alpha for -1).
  static int ColouredDraws(int alpha = -1) {
    int n = 0;
    const auto& v = plat::immediate::Vertices();
    for (const auto& d : plat::immediate::Draws()) {
      const uint32_t c = v[d.first].colour;
      if (d.shading == plat::immediate::Shading::Coverage && (c & 0xFFFFFF) == 0x6464FF &&
          (alpha < 0 || int(c >> 24) == alpha))
        ++n;
    }
    return n;
  }
  // The fixture's stars all have panels of the same lines: one panel's draws count one label.
  static int Labels() {
    plat::immediate::Clear();
    LabelQueue kept = LabelQueues.starData;
    LabelQueues.starData = {};
    LabelQueues.starData.Add(1);
    DrawQueuedLabels();
    const int one = ColouredDraws();
    EXPECT_GT(one, 5);
    plat::immediate::Clear();
    LabelQueues.starData = kept;
    DrawQueuedLabels();
    return ColouredDraws() / one;
  }
};

}  // namespace

TEST_F(StarDataLabelsTest, OneLabelPerDistinctStarAndNoEntryPastTheTwentyFirst) {
  for (int s : {3, 4, 3, 5, 4}) LabelQueues.starData.Add(s);
  EXPECT_EQ(Labels(), 3);
  EXPECT_EQ(LabelQueues.starData.count, 0) << "the queue is emptied";
  for (int s = 1; s <= 22; ++s) LabelQueues.starData.Add(s);
  EXPECT_EQ(LabelQueues.starData.count, 21);
  EXPECT_EQ(Labels(), 21);
  // A count past the queue's length reads no entry beyond it.
  for (int s = 1; s <= 21; ++s) LabelQueues.starData.Add(s);
  LabelQueues.starData.count = 40;
  EXPECT_EQ(Labels(), 21);
  LabelQueues.starData.Add(-1);
  LabelQueues.starData.Add(kStarCount);
  EXPECT_EQ(Labels(), 0) << "entries outside the catalogue";
}

TEST_F(StarDataLabelsTest, NoLabelWhereTheSelectedPlanetsLabelStandsOrOffTheLeftEdge) {
  const int star = 12, row = 40;
  StarCatalog.planetCount[star] = 3;
  PlanetPosX[row] = 2, PlanetPosY[row] = 1, PlanetPosZ[row] = 30;
  int px = 0, py = 0;
  ProjectBodyToScreen(2, 1, 30, px, py);
  SelectedObject.kind = kTargetPlanet;
  LabelQueues.planetDataRow = row;
  struct Case {
    int dx, dy, labels;
  };
  for (const Case& c : {Case{19, 19, 0}, Case{-19, 19, 0}, Case{20, 0, 1}, Case{0, -20, 1}, Case{19, 25, 1}}) {
    Star(star, float(px + c.dx), float(py + c.dy));
    LabelQueues.starData.Add(star);
    EXPECT_EQ(Labels(), c.labels) << c.dx << ", " << c.dy;
  }
  StarCatalog.planetCount[star] = 0;
  Star(star, float(px), float(py));
  LabelQueues.starData.Add(star);
  EXPECT_EQ(Labels(), 1) << "a star without planets keeps its label";
  for (float x : {0.0f, -3.0f, 0.9f}) {
    Star(star, x, 300);
    LabelQueues.starData.Add(star);
    EXPECT_EQ(Labels(), 0) << x;
  }
}

TEST_F(StarDataLabelsTest, TheSelectedStarsLabelIsCentredOnceFacedAndTheNextKeepsTheFadedAlpha) {
  LabelAlpha = 200;
  LabelDimming = 75;
  PanelDim = 20;
  SelectedObject.index = 6;
  CameraMode = 2;
  for (int faced = 0; faced < 2; ++faced) {
    TravelActive = int16_t(!faced);
    LabelQueues.starData.Add(6);
    LabelQueues.starData.Add(7);
    plat::immediate::Clear();
    DrawQueuedLabels();
    const int perPanel = ColouredDraws() / 2;
    EXPECT_EQ(ColouredDraws(180), perPanel) << "the selected star: the label alpha less the dialogs' dimming";
    EXPECT_EQ(ColouredDraws(125), perPanel) << "the next star: the faded alpha of the data labels";
    // The selected star's panel comes first: its first label's copy, then the label.
    const std::vector<DrawnText> first = testing_support::DrawnTexts({"Name: ", "Name: "});
    ASSERT_EQ(first.size(), 2u);
    const int w = first[1].x;
    if (faced) {
      EXPECT_EQ(first[1].y, 384) << "at the view's centre";
      EXPECT_LT(w, 512);
      EXPECT_GT(w, 300);
    } else {
      EXPECT_EQ(first[1].y, 200) << "beside its star";
      EXPECT_LT(w, 40 + 30 * 6);
    }
  }
}

TEST_F(StarDataLabelsTest, NamesOnlyDrawEachNameCentredUnderItsStar) {
  DataLabelMode = 1;
  for (int s : {3, 4, 3}) LabelQueues.starData.Add(s);
  std::snprintf(StarCatalog.name[3], 60, "Vega");
  std::snprintf(StarCatalog.name[4], 60, "Deneb");
  plat::immediate::Clear();
  PanelLineCount = 7;
  DrawQueuedLabels();
  std::vector<DrawnText> d = testing_support::DrawnTexts({"Vega", "Vega", "Deneb", "Deneb"});
  ASSERT_EQ(d.size(), 4u);
  EXPECT_LE(std::abs((d[1].x + d[1].EndOf("Vega")) / 2 - 130), 1) << "centred on the star";
  EXPECT_EQ(d[1].y, 200 + 14) << "one line below it";
  EXPECT_EQ(d[0].x, d[1].x + 1);
  EXPECT_EQ(PanelLineCount, 7) << "no panel was built";
}

TEST_F(StarDataLabelsTest, DataLabelsNoteReducedSizesAndUncertainOrbits) {
  auto lastLabel = [](int s) {
    PanelLineCount = 0;
    LabelQueues.starData.Add(s);
    DrawQueuedLabels();
    return PanelLineCount > 0 ? std::string(PanelLabels[PanelLineCount - 1]) + "|" + PanelValues[PanelLineCount - 1]
                              : std::string("(none)");
  };
  Star(0, 300, 300);
  std::snprintf(StarNameMain[0], 60, "Sun");
  StarCatalog.oblateness[0] = 0;
  EXPECT_EQ(lastLabel(0), "Planets: |13");
  OrbitSizeMode = 2;
  EXPECT_EQ(lastLabel(0), "(Reduced size)|") << "the smallest orbits";
  OrbitSizeMode = 1;
  EXPECT_EQ(lastLabel(0), "Planets: |13");
  ItemCursor = 0;
  DrawStarInfoPanel(255, 0, 0, 1, 14);
  EXPECT_STREQ(PanelLabels[PanelLineCount - 1], "Planets: ") << "the panel has no such note";

  // A member of a multiple star whose system around it is entered.
  StarCatalog.multipleCode[10] = 1;
  SceneScale = 10;
  CompanionCount = 2;
  struct Case {
    int entered;
    const char* last;
  };
  for (const Case& c : {Case{10, "(Uncertain orbit)|"}, Case{11, "(Uncertain orbit)|"}, Case{9, "(Uncertain orbit)|"},
                        Case{12, "Visual Magnitude: |"}, Case{8, "Visual Magnitude: |"}}) {
    EnteredSystemStar = c.entered;
    const std::string last = lastLabel(10);
    EXPECT_EQ(last.substr(0, std::string(c.last).size()), c.last) << c.entered;
  }
  EnteredSystemStar = 10;
  LanguageFlag = 1;
  EXPECT_EQ(lastLabel(10), "(\xD3rbita incierta)|");
}
