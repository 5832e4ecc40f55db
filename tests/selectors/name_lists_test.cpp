// The loaders of the nine name lists: corrections in both languages, the first window, the
// positions they leave, the Spanish galaxy file, and missing or short lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selectors/selector_fixture.h"

namespace {

using testing_support::Do;
using testing_support::Entries;
using testing_support::Pad;

// Runs the loaders on the lists written by SetUp and reads the results from the pane's controls:
// ListText holds the whole corrected list, ListBox the first window of it.
class NameListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteNameLists(dir_);
    testing_support::DefineStandInSelectorPages();
  }
  // Takes effect at the next load, so it has to be called before the loader.
  void Language(const char* record) { ConfigLines[14] = record; }
  testing_support::TempWorkdir dir_;
};

TEST_F(NameListsTest, StarNamesGetTheGalacticCentreAndTheSunsEnglishName) {
  for (const char* language : {"0   ", "1   "}) {
    Language(language);
    Do(LoadStarNames);
    const std::string& text = ListText(kStarNames).Text();
    // 9133 records of 60 characters. The length is asserted because the substr below throws if the
    // text ends before offset 547920.
    ASSERT_EQ(text.size(), 547980u) << language;
    EXPECT_EQ(text.substr(547920), Pad("Saggitarius A*", 60));
    std::vector<std::string> entries = Entries(kStarNames);
    ASSERT_EQ(entries.size(), 11u);
    // The corrected name is followed by a NUL and then blanks, so the entry is compared at its
    // full width.
    EXPECT_EQ(entries[0], language[0] == '0' ? Pad(std::string("Sun") + '\0', 60) : Pad(std::string("Sol") + '\0', 60));
    EXPECT_EQ(entries[10], testing_support::StarRecord(10));
    // No row is selected after a load, which lets the first Next press take row 0.
    EXPECT_EQ(ListBox(kStarNames).ListIndex(), -1);
    EXPECT_EQ(ListBox(kStarNames).text, "");
    EXPECT_EQ(NameListPosition[kStarNames], 661);
    EXPECT_EQ(ListText(kStarNames).SelStart(), 0);
    EXPECT_EQ(ListText(kStarNames).SelLength(), 0);
  }
  // Loaded again in the same run: corrected afresh, never twice.
  std::string once = ListText(kStarNames).Text();
  Do(LoadStarNames);
  EXPECT_EQ(ListText(kStarNames).Text(), once);
}

TEST_F(NameListsTest, NebulaRecordsArePatchedInBothLanguages) {
  for (const char* language : {"0   ", "1   "}) {
    Language(language);
    Do(LoadNebulaNames);
    const std::string& text = ListText(kNebulaNames).Text();
    // 31 records of 40 characters: record 25 begins at offset 1000 and record 30 at 1200.
    ASSERT_EQ(text.size(), 1240u);
    EXPECT_EQ(text.substr(1000, 40), Pad("Witch Head Nebula (NGC1909)", 40));
    EXPECT_EQ(text.substr(1200, 40), Pad("Tarantula Nebula (NGC2070)", 40));
  }
  // Stored as something else, record 25 takes the name over its first 27 characters.
  std::string list = testing_support::List(30, testing_support::NebulaRecord);
  list.replace(1000, 40, Pad("IC 2118 reflection nebula by Rigel", 40));
  dir_.Write("dat0001/lists/dat12935.orv", list);
  Do(LoadNebulaNames);
  // Characters 27 to 39 of the stored record must survive behind the new name.
  EXPECT_EQ(ListText(kNebulaNames).Text().substr(1000, 40), "Witch Head Nebula (NGC1909)" + list.substr(1027, 13));
  // Shows that the kept tail is not blank; if it were, a loader that overwrote the whole record
  // with a padded name would pass as well.
  EXPECT_EQ(list.substr(1027, 13), "y Rigel      ");
}

// Each position is rows times width plus 1, for example 11 * 40 + 1 = 441. The six galaxy names
// all fit in the window and leave 301, one past their 300 characters: a load does not wrap the
// position to 1.
TEST_F(NameListsTest, EveryLoaderLeavesItsWindowFullAndItsPositionAfterIt) {
  struct Case {
    void (*load)();
    NamePane pane;
    size_t length, rows;
    double position;
  } cases[] = {{LoadStarNames, kStarNames, 547980, 11, 661},
               {LoadStarConstellations, kStarConstellations, 1760, 11, 221},
               {LoadNebulaNames, kNebulaNames, 1240, 11, 441},
               {LoadNebulaConstellations, kNebulaConstellations, 320, 11, 221},
               {LoadClusterNames, kClusterNames, 8040, 11, 441},
               {LoadClusterConstellations, kClusterConstellations, 900, 11, 221},
               {LoadGalaxyNames, kGalaxyNames, 300, 6, 301},
               {LoadGalaxyConstellations, kGalaxyConstellations, 120, 6, 121}};
  Language("0   ");
  for (const Case& c : cases) {
    // A box holding other entries before ends with exactly the window.
    for (int i = 0; i < 15; ++i) ListBox(c.pane).SetList(i, "old");
    Do(c.load);
    EXPECT_EQ(ListText(c.pane).Text().size(), c.length) << c.pane;
    // Fifteen old rows went in, so leftovers would push the count above 11 or 6.
    EXPECT_EQ(ListBox(c.pane).ListCount(), int(c.rows)) << c.pane;
    EXPECT_EQ(Entries(c.pane)[1], ListText(c.pane).Text().substr(size_t(PaneInfo(c.pane).width), size_t(PaneInfo(c.pane).width)));
    EXPECT_EQ(NameListPosition[c.pane], c.position) << c.pane;
  }
}

// A record of 0 selects the English names, even with a blank before the digit, while 1 and 2 both
// give the Spanish ones.
TEST_F(NameListsTest, GalaxyNamesFollowTheLanguageRecord) {
  struct Case {
    const char* record;
    const char* first;
  } cases[] = {{"0   ", "Galaxy 0"}, {"1   ", "Galaxia 0"}, {"2   ", "Galaxia 0"}, {" 0  ", "Galaxy 0"}};
  for (const Case& c : cases) {
    Language(c.record);
    Do(LoadGalaxyNames);
    Do(LoadGalaxyConstellations);
    EXPECT_EQ(Entries(kGalaxyNames)[0], Pad(c.first, 50)) << c.record;
    EXPECT_EQ(Entries(kGalaxyConstellations)[0], Pad("Gal sky 0", 20));  // the same file in both
  }
}

TEST_F(NameListsTest, MissingListIsReportedOnceAndGivesAnEmptyList) {
  Language("0   ");
  std::remove((dir_.path() + "/dat0001/lists/dat12934.orv").c_str());
  Do(LoadStarConstellations);
  // The second load finds the same file missing and must not bring up another box.
  Do(LoadStarConstellations);
  // Counts the recorded calls equal to the message, so a repeated box would make it 2.
  int boxes = 0;
  for (const auto& call : forms::RecordedCalls())
    boxes += call == "MsgBox Cannot read the name list dat0001\\lists\\dat12934.orv.";
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(ListText(kStarConstellations).Text(), "");
  // The window still gets its eleven rows, each an empty string, rather than none.
  EXPECT_EQ(Entries(kStarConstellations), std::vector<std::string>(11, ""));
  EXPECT_FALSE(forms::test::Ended());

  // A list shorter than its count gives a shorter text; the rows past it are empty.
  dir_.Write("dat0001/lists/dat12938.orv", testing_support::List(3, [](int k) {
               return testing_support::ConstellationRecord("Clu sky", k);
             }));
  // Three records make a text of 60 characters, while the window takes eleven rows, so rows 3 to
  // 10 lie past its end.
  Do(LoadClusterConstellations);
  std::vector<std::string> entries = Entries(kClusterConstellations);
  EXPECT_EQ(entries[2], Pad("Clu sky 2", 20));
  EXPECT_EQ(entries[3], "");
  // The position moves on by the eleven rows of the window, 11 * 20 + 1, not by the three records
  // found.
  EXPECT_EQ(NameListPosition[kClusterConstellations], 221);
}

}  // namespace
