// The list window: paging with wrap-around in both directions, the pick it makes, and the
// reopening at the position the simulator saved, with its bad inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/page_design.h"
#include "selectors/selector_fixture.h"

namespace {

using testing_support::Do;
using testing_support::Entries;
using testing_support::Pad;

// Drives paging and restoring directly on a pane's controls. Positions are one-based offsets into
// the list text: record k of width w begins at k * w + 1, and NameListPosition holds the place
// where the next window would begin.
class NameListWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same record makes LoadGalaxyNames take the Spanish names, on which the "Galaxia 3" of
    // the galaxy test relies.
    ConfigLines[14] = "1   ";  // the star list as stored: record 0 is "Sol"
    testing_support::WriteNameLists(dir_);
    testing_support::DefineStandInSelectorPages();
  }
  // The pane loaded as a selector's Load leaves it.
  void Load(NamePane pane, void (*loader)()) {
    Do(loader);
    // A press leaves this flag at -1, so it is cleared here for the tests that load a pane again.
    ChoiceMade[pane] = 0;
  }
  void Step(NamePane pane, Paging direction) { Do([&] { StepNameListWindow(pane, direction); }); }
  std::string Shown(NamePane pane) { return ListBox(pane).text; }
  // The record of the list text the box shows.
  int ShownRecord(NamePane pane) {
    const std::string& text = ListText(pane).Text();
    int width = PaneInfo(pane).width;
    // Compares whole records, padding included, and gives the first match, so of two equal records
    // the lower number is reported. An empty box equals no record and ends in -1.
    for (int k = 0; k * width < int(text.size()); ++k)
      if (text.compare(size_t(k * width), size_t(width), Shown(pane)) == 0) return k;
    return -1;
  }
  // Value 1 means that no record is picked, 0 that one is. It is read beside ChoiceMade, where -1
  // stands for a pick and 0 for none.
  forms::CheckBox& All(NamePane pane) { return PaneBox(pane, PaneInfo(pane).allBox); }
  bool FrameEnabled(const char* form, const char* frame) { return forms::GetForm(form).Get<forms::Frame>(frame).Enabled(); }

  testing_support::TempWorkdir dir_;
};

// With no row selected, Next takes row 0 of the loaded window, while Previous goes round to the
// end: for the stars 661 - 1320 = -659, plus 547980 gives 547321, so the window holds records 9122
// to 9132 and its last row is shown.
TEST_F(NameListWindowTest, FirstPressesShowTheFirstAndTheLastRecord) {
  Load(kStarNames, LoadStarNames);
  EXPECT_EQ(Shown(kStarNames), "");
  Step(kStarNames, Paging::Next);
  EXPECT_EQ(ShownRecord(kStarNames), 0);
  // Loading again clears the selection left by the press above, so that Previous is tried as a
  // first press too.
  Load(kStarNames, LoadStarNames);
  Step(kStarNames, Paging::Previous);
  EXPECT_EQ(ShownRecord(kStarNames), 9132);
  EXPECT_EQ(Shown(kStarNames), Pad("Saggitarius A*", 60));
  Load(kNebulaConstellations, LoadNebulaConstellations);
  Step(kNebulaConstellations, Paging::Previous);
  EXPECT_EQ(ShownRecord(kNebulaConstellations), 15);
}

// Eleven presses only move the selection down the window, and the position stays at 661. The
// twelfth finds no row left and refills from 661 with records 11 to 21, which leaves 22 * 60 + 1 =
// 1321.
TEST_F(NameListWindowTest, TwelfthPressRefillsTheWindow) {
  Load(kStarNames, LoadStarNames);
  for (int k = 0; k <= 10; ++k) {
    Step(kStarNames, Paging::Next);
    EXPECT_EQ(ShownRecord(kStarNames), k);
  }
  EXPECT_EQ(NameListPosition[kStarNames], 661);
  Step(kStarNames, Paging::Next);
  EXPECT_EQ(ShownRecord(kStarNames), 11);
  EXPECT_EQ(ListBox(kStarNames).ListIndex(), 0);
  EXPECT_EQ(NameListPosition[kStarNames], 1321);
  // And back through the refill, seamlessly.
  for (int k = 10; k >= 0; --k) {
    // The first step back starts on row 0 and needs a refill: 1321 - 1320 = 1 brings back records
    // 0 to 10 with the last row selected. The other ten steps only move up that window.
    Step(kStarNames, Paging::Previous);
    EXPECT_EQ(ShownRecord(kStarNames), k);
  }
}

TEST_F(NameListWindowTest, EveryPaneWrapsAtBothEnds) {
  // The steps below cross the seam between the last and the first record in both directions, for
  // lists from 6 records, which fit in one window, up to 9133.
  struct Case {
    NamePane pane;
    void (*load)();
    int records;
  } cases[] = {{kStarNames, LoadStarNames, 9133},
               {kStarConstellations, LoadStarConstellations, 88},
               {kNebulaNames, LoadNebulaNames, 31},
               {kNebulaConstellations, LoadNebulaConstellations, 16},
               {kClusterNames, LoadClusterNames, 201},
               {kClusterConstellations, LoadClusterConstellations, 45},
               {kGalaxyNames, LoadGalaxyNames, 6},
               {kGalaxyConstellations, LoadGalaxyConstellations, 6}};
  for (const Case& c : cases) {
    Load(c.pane, c.load);
    Step(c.pane, Paging::Previous);
    // Asserted, since the two steps below start from the last record and tell nothing if it was
    // not reached.
    ASSERT_EQ(ShownRecord(c.pane), c.records - 1) << c.pane;
    Step(c.pane, Paging::Next);
    EXPECT_EQ(ShownRecord(c.pane), 0) << c.pane;
    Step(c.pane, Paging::Previous);
    EXPECT_EQ(ShownRecord(c.pane), c.records - 1) << c.pane;
  }
}

// Paging back moves the position by 22 records, more than the 16 of this list, so adding the
// length once can still leave it negative.
TEST_F(NameListWindowTest, NebulaConstellationsPageBackAddsTheLimitTwice) {
  Load(kNebulaConstellations, LoadNebulaConstellations);
  // 121 is record 6 (6 * 20 + 1). Eleven rows run past record 15 and take in record 0, so the
  // position ends at record 1.
  Do([] { FillNameListWindow(kNebulaConstellations, ListText(kNebulaConstellations).Text(), 121); });
  ASSERT_EQ(NameListPosition[kNebulaConstellations], 21);  // records 6 to 15 and 0
  Do([] { SelectWindowEntry(ListBox(kNebulaConstellations), 0); });
  Step(kNebulaConstellations, Paging::Previous);  // 21 - 440 = -419, + 320 = -99, + 320 = 221
  std::vector<std::string> want;
  for (int k : {11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5}) want.push_back(Pad("Neb sky " + std::to_string(k), 20));
  EXPECT_EQ(Entries(kNebulaConstellations), want);
  // The last row is selected: record 5, the one just before the record 6 that was shown until now.
  EXPECT_EQ(ListBox(kNebulaConstellations).ListIndex(), 10);
  EXPECT_EQ(ShownRecord(kNebulaConstellations), 5);
}

TEST_F(NameListWindowTest, PagingPicksTheRecordAndANamePickFreezesTheCriteria) {
  Load(kNebulaNames, LoadNebulaNames);
  // Both panes are loaded so that a pick in one can be seen to leave the flag of the other at 0.
  Load(kNebulaConstellations, LoadNebulaConstellations);
  Step(kNebulaConstellations, Paging::Next);  // a constellation pick disables nothing
  EXPECT_EQ(ChoiceMade[kNebulaConstellations], -1);
  EXPECT_EQ(All(kNebulaConstellations).Value(), 0);
  EXPECT_EQ(All(kNebulaConstellations).foreColor, kGrey);
  EXPECT_TRUE(FrameEnabled("Form30", "Frame12"));
  EXPECT_EQ(ChoiceMade[kNebulaNames], 0);

  // Unlike the constellation pick, a name pick disables Frame12 too.
  Step(kNebulaNames, Paging::Next);
  EXPECT_EQ(All(kNebulaNames).Value(), 0);
  for (const char* frame : {"Frame2", "Frame5", "Frame6", "Frame11", "Frame12"})
    EXPECT_FALSE(FrameEnabled("Form30", frame)) << frame;

  // Ticking the ALL box again drops the pick; clicking it with no pick leaves it ticked.
  Do([&] { All(kNebulaNames).SetValue(1); });
  EXPECT_EQ(ChoiceMade[kNebulaNames], 0);
  EXPECT_EQ(Shown(kNebulaNames), "");
  EXPECT_EQ(All(kNebulaNames).foreColor, kLightBlue);
  for (const char* frame : {"Frame2", "Frame5", "Frame6", "Frame11", "Frame12"})
    EXPECT_TRUE(FrameEnabled("Form30", frame)) << frame;
  Do([&] { All(kNebulaNames).SetValue(0); });
  EXPECT_EQ(All(kNebulaNames).Value(), 1);
}

struct RestoreCase {
  const char* name;
  NamePane pane;
  void (*load)();
  const char* position;  // the ListPositionFile's text, null: no file
  // Record numbers expected in the box, top row first. The first is also the record written to the
  // chosen file.
  std::vector<int> window;
  // NameListPosition once the window is filled: the record following the last row, times the
  // width, plus 1.
  double after;
};

// Google Test finds this by argument-dependent lookup and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is used because the fixture already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class RestoreTest : public NameListWindowTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, OpensTheWindowAtTheSavedRecord) {
  const RestoreCase& c = GetParam();
  const NameListPaneInfo& info = PaneInfo(c.pane);
  // The list has to be loaded before the files are written, since the chosen text is cut out of
  // it.
  Load(c.pane, c.load);
  // The restore acts on a flag of "0"; with "1" or an empty flag the pane would stay as loaded.
  SelectionFlags[info.catalogue][size_t(info.criterion)] = "0";
  int first = c.window[0];
  // Index 6 is the separator after "config", replaced by a slash for the file written here.
  dir_.Write(std::string(info.chosenFile).replace(6, 1, "/"),
             ListText(c.pane).Text().substr(size_t(first * info.width), size_t(info.width)) + std::string(1, '\0') + "\r\n");
  dir_.Write(std::string(info.positionFile).replace(6, 1, "/"), c.position);
  Do([&] { RestoreNameListWindow(c.pane); });
  std::vector<std::string> want;
  for (int k : c.window) want.push_back(ListText(c.pane).Text().substr(size_t(k * info.width), size_t(info.width)));
  EXPECT_EQ(Entries(c.pane), want);
  EXPECT_EQ(NameListPosition[c.pane], c.after);
  EXPECT_EQ(ShownRecord(c.pane), first);
  EXPECT_EQ(ListBox(c.pane).ListIndex(), 0);
  EXPECT_EQ(ChoiceMade[c.pane], -1);
  EXPECT_EQ(All(c.pane).Value(), 0);
  EXPECT_EQ(All(c.pane).foreColor, kGrey);
  EXPECT_EQ(ListText(c.pane).SelLength(), 0);
}

// The saved position divided by the width, remainder dropped, gives the top record: 1000, 1001 and
// 1039 by 40 all give 25, and 547801 by 60 gives 9130. A window that reaches the end of the list
// goes on at record 0, so the star window ends with record 7 and leaves 8 * 60 + 1 = 481.
INSTANTIATE_TEST_SUITE_P(
    Panes, RestoreTest,
    ::testing::Values(
        RestoreCase{"NebulaAt1001", kNebulaNames, LoadNebulaNames, "1001", {25, 26, 27, 28, 29, 30, 0, 1, 2, 3, 4}, 201},
        RestoreCase{"NebulaAt1000", kNebulaNames, LoadNebulaNames, "1000", {25, 26, 27, 28, 29, 30, 0, 1, 2, 3, 4}, 201},
        RestoreCase{"NebulaAt1039", kNebulaNames, LoadNebulaNames, "1039", {25, 26, 27, 28, 29, 30, 0, 1, 2, 3, 4}, 201},
        RestoreCase{"StarNear9132", kStarNames, LoadStarNames, "547801", {9130, 9131, 9132, 0, 1, 2, 3, 4, 5, 6, 7}, 481},
        RestoreCase{"GalaxyAt3", kGalaxyNames, LoadGalaxyNames, "151", {3, 4, 5, 0, 1, 2}, 151},
        RestoreCase{"StarConstellation", kStarConstellations, LoadStarConstellations, "1701",
                    {85, 86, 87, 0, 1, 2, 3, 4, 5, 6, 7}, 161}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NameListWindowTest, GalaxyWindowIsTheWholeListAndPagingKeepsItsOrder) {
  Load(kGalaxyNames, LoadGalaxyNames);
  SelectionFlags[kGalaxies][40] = "0";
  dir_.Write("config/selec_galaxia_name.sol", Pad("Galaxia 3", 50) + std::string(1, '\0') + "\r\n");
  dir_.Write("config/selec_g.sol", "151");
  Do([] { RestoreNameListWindow(kGalaxyNames); });
  std::vector<std::string> before = Entries(kGalaxyNames);
  // The window opens on row 0, so five presses reach row 5. The sixth refills from 151, which is
  // record 3 again, and brings the same six records in the same order.
  for (int i = 0; i < 5; ++i) Step(kGalaxyNames, Paging::Next);
  EXPECT_EQ(ListBox(kGalaxyNames).ListIndex(), 5);
  Step(kGalaxyNames, Paging::Next);
  EXPECT_EQ(ListBox(kGalaxyNames).ListIndex(), 0);
  EXPECT_EQ(ShownRecord(kGalaxyNames), 3);
  EXPECT_EQ(Entries(kGalaxyNames), before);
  EXPECT_EQ(NameListPosition[kGalaxyNames], 151);
}

// Each case spoils one of the two files and keeps the other usable, so a failure points to the
// input at fault.
struct BadCase {
  const char* name;
  const char* chosen;    // null: no file
  const char* position;  // null: no file
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadRestoreTest : public NameListWindowTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadRestoreTest, PlacesNothingAndLeavesTheChoiceOff) {
  const BadCase& c = GetParam();
  Load(kStarNames, LoadStarNames);
  std::vector<std::string> before = Entries(kStarNames);
  // The flag asks for a restore, so it is the bad file alone that stops it.
  SelectionFlags[kStars][40] = "0";
  if (c.chosen) dir_.Write("config/selec_star_name.sol", c.chosen);
  if (c.position) dir_.Write("config/selec_a.sol", c.position);
  Do([] { RestoreNameListWindow(kStarNames); });
  // A bad file must be passed over, not end the program.
  EXPECT_FALSE(forms::test::Ended());
  EXPECT_EQ(Entries(kStarNames), before);
  EXPECT_EQ(Shown(kStarNames), "");
  EXPECT_EQ(ListBox(kStarNames).ListIndex(), -1);
  EXPECT_EQ(ChoiceMade[kStarNames], 0);
  EXPECT_EQ(All(kStarNames).Value(), 1);
  EXPECT_TRUE(FrameEnabled("Form10", "Frame2"));
  // A click on the ALL box then changes nothing: no empty choice can be accepted.
  Do([&] { All(kStarNames).SetValue(0); });
  EXPECT_EQ(All(kStarNames).Value(), 1);
}

// Record 6027 as a chosen file: the name, a NUL, blanks up to 60 characters, then a NUL and the
// line end. It stays at namespace scope because the cases below keep pointers into it.
const std::string kBetelgeuse = Pad(std::string("Star 6027 (HD106027)") + '\0', 60) + std::string(1, '\0') + "\r\n";

// 361621 is 6027 * 60 + 1, the right position for the record above, so the last three cases fail
// by the chosen file alone. 547980 is the length of the star list; divided by 60 it gives 9133,
// one past the last record.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRestoreTest,
    ::testing::Values(BadCase{"NoPositionFile", kBetelgeuse.c_str(), nullptr},
                      BadCase{"EmptyPosition", kBetelgeuse.c_str(), ""},
                      BadCase{"PositionNoNumber", kBetelgeuse.c_str(), "abc"},
                      BadCase{"NegativePosition", kBetelgeuse.c_str(), "-5"},
                      BadCase{"PositionAtTheEnd", kBetelgeuse.c_str(), "547980"},
                      BadCase{"PositionPastTheEnd", kBetelgeuse.c_str(), "99999999999"},
                      BadCase{"NoChosenFile", nullptr, "361621"},
                      BadCase{"EmptyChosenFile", "", "361621"},
                      BadCase{"ChosenFileOnlyALineEnd", "\r\n", "361621"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NameListWindowTest, RestoreRunsOnlyWhenTheCriterionIsZero) {
  Load(kStarNames, LoadStarNames);
  dir_.Write("config/selec_star_name.sol", kBetelgeuse);
  dir_.Write("config/selec_a.sol", "361621");
  // Both files are good here, so the flag alone decides; an empty or non-numeric one does not
  // count as zero.
  for (const char* flag : {"1", "", "x"}) {
    SelectionFlags[kStars][40] = flag;
    Do([] { RestoreNameListWindow(kStarNames); });
    EXPECT_EQ(ChoiceMade[kStarNames], 0) << '"' << flag << '"';
  }
  SelectionFlags[kStars][40] = "0";
  Do([] { RestoreNameListWindow(kStarNames); });
  EXPECT_EQ(ShownRecord(kStarNames), 6027);
  // Records 6027 to 6037 fill the eleven rows, so the next window begins at record 6038.
  EXPECT_EQ(NameListPosition[kStarNames], 6038 * 60 + 1);
}

}  // namespace
