// The statistics panel drawn offscreen against the texts it must show, each placed where
// the panel places it: the title centred, the labels ending and the values starting half a
// line from the centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "support/render_frame.h"

using testing_support::RenderFrame;

namespace {

// A case must give thirteen texts, the title and six label and value pairs, since Expected() reads
// texts[0] to texts[12]. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct PanelCase {
  const char* name;
  int language;
  std::vector<std::pair<int, int>> explored;  // [first, first + count) set to 1
  std::vector<std::string> texts;             // title, then label and value of each row
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages in
// place of the struct's raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class ExplorationPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here skips the test body, but TearDown still runs.
    ASSERT_TRUE(testing_support::OpenRenderWindow(640, 480));
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(8, 11, 1);
    ASSERT_NE(ScreenFonts[8].font, nullptr);
    StartupPhase = 0;
    // The hook reads LanguageFlag when it is called, not when it is installed, so a test can
    // choose its language after SetUp.
    plat::hooks::numberSeparators = [] {
      return LanguageFlag == 0 ? plat::hooks::NumberSeparators{".", ","} : plat::hooks::NumberSeparators{",", "."};
    };
    LabelLineHeight = 17;  // an odd height: the half is truncated
    ViewCentreX = 320;
    ViewCentreY = 242;
    StatsPanelAlpha = 254;
  }
  void TearDown() override {
    // The hook is global, so it is taken out before another test in the same process can meet it.
    plat::hooks::numberSeparators = nullptr;
    plat::Shutdown();
  }
};

class ExplorationPanelRenderTest : public ExplorationPanelTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  // The texts drawn by hand in red at alpha 254 where the panel puts them.
  static testing_support::Frame Expected(const std::vector<std::string>& texts) {
    // With ViewCentreX 320 and a line height of 17, half a line is 17 / 2 = 8, which puts the
    // labels' end at 312 and the values' start at 328.
    return RenderFrame([&] {
      SetTextColour(255, 0, 0, 254);
      BeginTextSprite();
      DrawScreenText(texts[0].c_str(), 320, 8, 60, 1);
      const int lines[] = {2, 3, 4, 5, 6, 8};
      for (int row = 0; row < 6; ++row) {
        DrawScreenText(texts[size_t(1 + 2 * row)].c_str(), 312, 8, 60 + 17 * lines[row], 2);
        DrawScreenText(texts[size_t(2 + 2 * row)].c_str(), 328, 8, 60 + 17 * lines[row], 0);
      }
      EndTextSprite();
    });
  }
};

TEST_P(ExplorationPanelRenderTest, ShowsEachShareAsItsRowReads) {
  const PanelCase& c = GetParam();
  // The language has to be set before the calls that follow, as the separators hook answers from
  // it.
  LanguageFlag = c.language;
  BuildMessageTexts();
  ReadLocaleFormat();
  for (auto [first, count] : c.explored)
    for (int i = first; i < first + count; ++i) ExploredFlags[i] = 1;
  testing_support::Frame panel = RenderFrame([] { DrawExplorationStats(); });
  int l, t, r, b;
  // Two blank frames would compare equal, so the panel must first be seen to draw something.
  ASSERT_TRUE(panel.Ink(l, t, r, b));
  EXPECT_EQ(panel.pixels, Expected(c.texts).pixels);
}

// In the mixed case the stars are 1000 / 9133 = 10.9 %, the nebulae 16 / 31 = 51.6, shown as 52,
// and the clusters 100 / 201 = 49.7, shown as 50. Overall, 1253 of 9503 flags give 13.18, cut to
// 13.1. The star and overall rows read "less than 0.1 %" even with no flag set, where the other
// rows read "0 %".
INSTANTIATE_TEST_SUITE_P(
    Shares, ExplorationPanelRenderTest,
    ::testing::Values(
        PanelCase{"NoFile", 0, {},
                  {"Exploration statistics", "Stars : ", "less than 0.1 %", "Planets : ", "0 %", "Nebulae : ", "0 %",
                   "Star clusters : ", "0 %", "Galaxies : ", "0 %", "Overall explored : ", "less than 0.1 %"}},
        PanelCase{"OneStar", 0, {{0, 1}},
                  {"Exploration statistics", "Stars : ", "less than 0.1 %", "Planets : ", "0 %", "Nebulae : ", "0 %",
                   "Star clusters : ", "0 %", "Galaxies : ", "0 %", "Overall explored : ", "less than 0.1 %"}},
        PanelCase{"AllPlanetSlotsAndSomeOfTheRest", 0, {{0, 1000}, {9133, 132}, {9265, 16}, {9296, 100}, {9497, 5}},
                  {"Exploration statistics", "Stars : ", "10.9 %", "Planets : ", "100 %", "Nebulae : ", "52 %",
                   "Star clusters : ", "50 %", "Galaxies : ", "83 %", "Overall explored : ", "13.1 %"}},
        PanelCase{"Spanish", 1, {{9133, 132}},
                  {"Estad\xEDsticas de exploraci\xF3n", "Estrellas : ", "menos de 0,1 %", "Planetas : ", "100 %",
                   "Nebulosas : ", "0 %", "C\xFAmulos estelares : ", "0 %", "Galaxias : ", "0 %",
                   "Total explorado : ", "1,3 %"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The dim exceeds the panel's alpha by 200, so the difference is negative; the frame must then
// hold no ink at all, not a wrapped or clamped colour.
TEST_F(ExplorationPanelTest, DimDeeperThanThePanelHidesIt) {
  BuildMessageTexts();
  StatsPanelAlpha = 100;
  PanelDim = 300;
  testing_support::Frame panel = RenderFrame([] { DrawExplorationStats(); });
  int l, t, r, b;
  EXPECT_FALSE(panel.Ink(l, t, r, b));
}

}  // namespace
