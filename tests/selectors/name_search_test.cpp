// The search of a pane's list by name: every record holding the text in turn, then over from
// the top in the same press; misses, the colours, paging and changed texts between presses,
// and the state kept per pane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/page_design.h"
#include "selectors/selector_fixture.h"

namespace {

using testing_support::Do;
using testing_support::Entries;
using testing_support::Pad;

class NameSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigLines[14] = "0   ";
    testing_support::WriteNameLists(dir_);
    testing_support::DefineStandInSelectorPages(true);
  }
  forms::Form& Open(const char* form) {
    forms::Form& f = forms::GetForm(form);
    forms::test::Run([&] { f.Show(); });
    return f;
  }
  forms::TextBox& Box(NamePane pane) {
    return forms::GetForm(PaneInfo(pane).form).Get<forms::TextBox>(PaneInfo(pane).searchBox);
  }
  // Types the text into the pane's search box (replacing it) and presses the search button.
  void Search(NamePane pane, const std::string& text) {
    Do([&] { Box(pane).SetText(text); });
    Press(pane);
  }
  void Press(NamePane pane) {
    forms::Form& f = forms::GetForm(PaneInfo(pane).form);
    forms::test::Click(f, PaneInfo(pane).searchButton);
  }
  void Page(NamePane pane) { forms::test::Click(forms::GetForm(PaneInfo(pane).form), PaneInfo(pane).next); }
  int ShownRecord(NamePane pane) {
    const std::string& text = ListText(pane).Text();
    int width = PaneInfo(pane).width;
    for (int k = 0; k * width < int(text.size()); ++k)
      if (text.compare(size_t(k * width), size_t(width), ListBox(pane).text) == 0) return k;
    return -1;
  }
  forms::CheckBox& All(NamePane pane) { return PaneBox(pane, PaneInfo(pane).allBox); }

  testing_support::TempWorkdir dir_;
};

TEST_F(NameSearchTest, EmptyTextChangesNothingNotEvenTheColour) {
  Open("Form30");
  Box(kNebulaNames).backColor = kSearchRed;
  Search(kNebulaNames, "");
  EXPECT_EQ(Box(kNebulaNames).backColor, kSearchRed);
  EXPECT_EQ(ListBox(kNebulaNames).text, "");
  EXPECT_EQ(ChoiceMade[kNebulaNames], 0);
}

TEST_F(NameSearchTest, MissTurnsTheBoxRedTakesTheFocusAndChangesNothingElse) {
  forms::Form& f = Open("Form30");
  Search(kNebulaNames, "NGC1012");
  ASSERT_EQ(ShownRecord(kNebulaNames), 12);
  std::vector<std::string> window = Entries(kNebulaNames);
  Do([&] { forms::SetFocus(Box(kNebulaConstellations)); });
  Search(kNebulaNames, "Andromeda");
  EXPECT_EQ(Box(kNebulaNames).backColor, kSearchRed);
  EXPECT_EQ(f.ActiveControl(), &Box(kNebulaNames));
  EXPECT_EQ(Entries(kNebulaNames), window);
  EXPECT_EQ(ShownRecord(kNebulaNames), 12);
  EXPECT_EQ(ChoiceMade[kNebulaNames], -1);
  EXPECT_EQ(FindNextState[kNebulaNames], 0);
  EXPECT_EQ(ListText(kNebulaNames).SelLength(), 0);
  // Typing turns it blue again, without searching; the next press starts at the top.
  Do([&] { Box(kNebulaNames).Type("x"); });
  EXPECT_EQ(Box(kNebulaNames).backColor, kSearchBlue);
  EXPECT_EQ(ShownRecord(kNebulaNames), 12);
  Search(kNebulaNames, "NGC101");
  EXPECT_EQ(ShownRecord(kNebulaNames), 10);
}

TEST_F(NameSearchTest, LettersMatchRegardlessOfCase) {
  Open("Form30");
  Search(kNebulaNames, "tarantula nebula (ngc2070)");
  EXPECT_EQ(ShownRecord(kNebulaNames), 30);
  // Accented letters too: a list with "Nébula" found by "NÉBULA".
  std::string list = testing_support::List(30, testing_support::NebulaRecord);
  list.replace(7 * 40, 40, Pad("N\xE9" "bula del Cangrejo", 40));
  dir_.Write("dat0001/lists/dat12935.orv", list);
  Do(LoadNebulaNames);
  Search(kNebulaNames, "N\xC9" "BULA DEL");
  EXPECT_EQ(ShownRecord(kNebulaNames), 7);
}

TEST_F(NameSearchTest, PressesShowEveryHitInOrderThenStartOverInTheSamePress) {
  Open("Form30");
  Do([&] { Box(kNebulaNames).SetText("NGC101"); });
  for (int k = 10; k <= 19; ++k) {
    Press(kNebulaNames);
    EXPECT_EQ(ShownRecord(kNebulaNames), k);
    EXPECT_EQ(ListBox(kNebulaNames).ListIndex(), 0);
    EXPECT_EQ(Entries(kNebulaNames)[1], testing_support::NebulaRecord(k + 1));
  }
  Press(kNebulaNames);  // nothing behind record 19: over from the top
  EXPECT_EQ(ShownRecord(kNebulaNames), 10);
  EXPECT_EQ(Box(kNebulaNames).backColor, kSearchBlue);
  EXPECT_EQ(FindNextState[kNebulaNames], -1);
}

TEST_F(NameSearchTest, ARecordHoldingTheTextTwiceShowsOncePerPass) {
  std::string list;
  for (int k = 0; k < 16; ++k) list += Pad(k == 3 ? "Ara Ara" : k == 9 ? "Ara" : "Neb sky " + std::to_string(k), 20);
  dir_.Write("dat0001/lists/dat12936.orv", list);
  Open("Form30");
  Do([&] { Box(kNebulaConstellations).SetText("ara"); });
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    Press(kNebulaConstellations);
    shown.push_back(ShownRecord(kNebulaConstellations));
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 9, 3, 9, 3}));
}

TEST_F(NameSearchTest, HitInTheLastRecordShowsTheFirstRecordsAfterIt) {
  Open("Form30");
  Search(kNebulaNames, "Tarantula");
  std::vector<std::string> want{Pad("Tarantula Nebula (NGC2070)", 40)};
  for (int k = 0; k < 10; ++k) want.push_back(ListText(kNebulaNames).Text().substr(size_t(k * 40), 40));
  EXPECT_EQ(Entries(kNebulaNames), want);
  EXPECT_EQ(RestText(kNebulaNames).Text(), "");
  Press(kNebulaNames);  // the rest is empty: over from the top, the only hit again
  EXPECT_EQ(ShownRecord(kNebulaNames), 30);
  EXPECT_EQ(Box(kNebulaNames).backColor, kSearchBlue);
}

TEST_F(NameSearchTest, MatchAcrossARecordBoundaryOpensAtTheRecordItBeginsIn) {
  Open("Form30");
  Search(kNebulaConstellations, "  Neb sky 6");  // the blanks that end record 5
  EXPECT_EQ(ShownRecord(kNebulaConstellations), 5);
}

TEST_F(NameSearchTest, TextChangedAfterAHitIsSearchedBehindIt) {
  Open("Form30");
  Search(kNebulaNames, "NGC1012");
  Search(kNebulaNames, "NGC101");  // from the top it would be record 10
  EXPECT_EQ(ShownRecord(kNebulaNames), 13);
  Search(kNebulaNames, "NGC1005");  // nothing behind: from the top
  EXPECT_EQ(ShownRecord(kNebulaNames), 5);
}

TEST_F(NameSearchTest, PagingBetweenPressesMovesNothingAndGoesOnFromARestHit) {
  Open("Form30");
  Search(kNebulaNames, "NGC101");
  Page(kNebulaNames);
  Page(kNebulaNames);
  EXPECT_EQ(ShownRecord(kNebulaNames), 12);
  Press(kNebulaNames);
  EXPECT_EQ(ShownRecord(kNebulaNames), 11);  // behind the last hit, not behind the paging
  // A hit in the rest text: paging continues from it in the whole list.
  EXPECT_EQ(NameListPosition[kNebulaNames], (11 + 11) * 40 + 1);
  Page(kNebulaNames);
  EXPECT_EQ(ShownRecord(kNebulaNames), 12);
  for (int i = 0; i < 10; ++i) Page(kNebulaNames);
  EXPECT_EQ(ShownRecord(kNebulaNames), 22);
}

TEST_F(NameSearchTest, GalaxyPanesShowSixRowsAndAHitPicks) {
  Open("Form50");
  Search(kGalaxyNames, "Galaxy 4");
  EXPECT_EQ(Entries(kGalaxyNames).size(), 6u);
  EXPECT_EQ(ShownRecord(kGalaxyNames), 4);
  EXPECT_EQ(Entries(kGalaxyNames)[2], Pad("Galaxy 0", 50));
  EXPECT_EQ(ChoiceMade[kGalaxyNames], -1);
  EXPECT_EQ(All(kGalaxyNames).Value(), 0);
  EXPECT_EQ(All(kGalaxyNames).foreColor, kGrey);
  for (const char* frame : {"Frame2", "Frame5", "Frame6", "Frame11", "Frame12"})
    EXPECT_FALSE(forms::GetForm("Form50").Get<forms::Frame>(frame).Enabled()) << frame;
}

TEST_F(NameSearchTest, ConstellationHitDisablesNothingAndLeavesTheNamePaneAlone) {
  Open("Form40");
  Search(kClusterConstellations, "Clu sky 44");
  EXPECT_EQ(ShownRecord(kClusterConstellations), 44);
  EXPECT_EQ(ChoiceMade[kClusterConstellations], -1);
  EXPECT_EQ(ChoiceMade[kClusterNames], 0);
  EXPECT_EQ(All(kClusterNames).Value(), 1);
  for (const char* frame : {"Frame2", "Frame5", "Frame6", "Frame7", "Frame11", "Frame12"})
    EXPECT_TRUE(forms::GetForm("Form40").Get<forms::Frame>(frame).Enabled()) << frame;
}

TEST_F(NameSearchTest, EachPaneKeepsItsOwnStateAndALoadStartsFromTheTop) {
  Open("Form10");
  Search(kStarNames, "HD106027");
  ASSERT_EQ(ShownRecord(kStarNames), 6027);
  // The second page's search leaves the first page's where it was.
  Open("Form11");
  Search(kStarConstellations, "Star sky 7");
  EXPECT_EQ(FindNextState[kStarNames], -1);
  Search(kStarNames, "HD1060");  // behind the last star hit
  EXPECT_EQ(ShownRecord(kStarNames), 6028);
  // The list keeps the selection of the last whole-list hit; a find from the top ignores it.
  FindNextState[kStarNames] = 0;
  Search(kStarNames, "HD100005)");
  EXPECT_EQ(ShownRecord(kStarNames), 5);
  // A fresh Load starts the search at the top again.
  forms::Form& f = forms::GetForm("Form10");
  Do([&] { f.Unload(); });
  Open("Form10");
  EXPECT_EQ(FindNextState[kStarNames], 0);
}

}  // namespace
