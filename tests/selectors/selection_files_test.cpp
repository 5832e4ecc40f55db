// The selection files, byte for byte, in a temporary working folder: the criteria lines, the
// chosen name and constellation, the marker last; cancel and failed writes; the Load's reading
// of damaged criteria; and the round trip through a stand-in of the simulator's import.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "menu/pages.h"
#include "selectors/selector_fixture.h"
#include "support/unprivileged.h"

namespace {

using testing_support::CallIndex;
using testing_support::Do;
using testing_support::Pad;

class SelectionFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigLines[14] = "0   ";
    ConfigLines[41] = "CSOD";
    testing_support::WriteNameLists(dir_);
    // Passing true wires the shared Load, Activate, paging and search sequences to the pages;
    // without it, Open would show a page that never reads its criteria file.
    testing_support::DefineStandInSelectorPages(true);
    DefineCatalogueSubmenu();
    forms::DefineForm("Form1", [](forms::Form& f) { f.Add<forms::Timer>("Timer1"); });
    // The path prefix "config/" is seven characters, so file[7] is the first letter of the file
    // name and selects the line count: 48 for stars, 16 for nebulae, 17 for clusters, 13 for
    // galaxies.
    for (const char* file : {"config/star_selec.sol", "config/nebula_selec.sol", "config/cluster_selec.sol",
                             "config/galaxia_selec.sol"})
      dir_.Write(file, Ones(file[7] == 's' ? 48 : file[7] == 'n' ? 16 : file[7] == 'c' ? 17 : 13));
  }
  // Each line takes three bytes, so zero-based line n starts at byte 3n; the substr offsets in the
  // tests below rely on this.
  static std::string Ones(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "1\r\n";
    return text;
  }
  forms::Form& Open(const char* form) {
    forms::Form& f = forms::GetForm(form);
    Do([&] { f.Show(); });
    return f;
  }
  void Accept(forms::Form& f, Catalogue c) { Do([&] { SelectorAcceptSequence(f, c); }); }
  // Puts the wanted record at the top of the window, marks the pane as chosen and selects entry 0.
  // Positions in the list text count from 1, so star record 6027 of width 60 starts at 6027 * 60 +
  // 1 = 361621.
  void Pick(NamePane pane, int record) {
    Do([&] {
      const NameListPaneInfo& info = PaneInfo(pane);
      FillNameListWindow(pane, ListText(pane).Text(), record * info.width + 1);
      MarkPaneChoice(pane);
      SelectWindowEntry(ListBox(pane), 0);
    });
  }
  // Keeps only opens for writing, in the order they happened, so a test can check both which files
  // were written and that the marker came last.
  std::vector<std::string> Outputs() {
    std::vector<std::string> opens;
    for (const auto& c : forms::RecordedCalls())
      if (c.rfind("Open ", 0) == 0 && c.find("For Output") != std::string::npos) opens.push_back(c);
    return opens;
  }

  testing_support::TempWorkdir dir_;
};

TEST_F(SelectionFilesTest, AllTickedWritesOnlyOnesAndTheMarker) {
  dir_.Write("config/selec_star_name.sol", "kept");
  forms::Form& f = Open("Form10");
  Accept(f, kStars);
  EXPECT_EQ(dir_.Read("config/star_selec.sol"), Ones(48));
  EXPECT_EQ(dir_.Read("config/star_selec.sol").size(), 144u);
  EXPECT_EQ(dir_.Read("config/selec_star_name.sol"), "kept");
  EXPECT_EQ(dir_.Read("config/ssel.tmp"), "OK\r\n");
  // Recorded calls keep the program's backslash paths, while dir_ takes forward slashes.
  EXPECT_EQ(Outputs(), (std::vector<std::string>{"Open config\\star_selec.sol For Output",
                                                 "Open config\\ssel.tmp For Output"}));
  EXPECT_FALSE(f.Loaded());
  EXPECT_TRUE(forms::GetForm("Form20").Visible());
  EXPECT_TRUE(forms::GetForm("Form20").Get<forms::Timer>("Timer1").Enabled());
}

struct NameCase {
  const char* name;
  Catalogue catalogue;
  const char* form;
  int record;
  const char* file;
  // The full expected file content, including the NUL and the closing CR LF.
  std::string bytes;
};

// Lets a failing case print its short name instead of a dump of its fields, whose bytes include
// NULs.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ChosenNameTest : public SelectionFilesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ChosenNameTest, ChosenRecordIsWrittenWithItsNulAndTheMarkerLast) {
  const NameCase& c = GetParam();
  forms::Form& f = Open(c.form);
  NamePane pane = FilesOf(c.catalogue).names;
  Pick(pane, c.record);
  Accept(f, c.catalogue);
  EXPECT_EQ(dir_.Read(c.file), c.bytes);
  // Dropping the last two bytes removes CR LF: the accepted choice in memory keeps the NUL but not
  // the line end.
  EXPECT_EQ(AcceptedChoice[pane], c.bytes.substr(0, c.bytes.size() - 2));
  EXPECT_EQ(AcceptedChoiceSet[pane], -1);
  EXPECT_EQ(ChoiceMade[pane], -1);
  std::vector<std::string> opens = Outputs();
  ASSERT_EQ(opens.size(), 3u);
  EXPECT_EQ(opens.back(), "Open " + std::string(FilesOf(c.catalogue).marker) + " For Output");
  // The name ALL line is "0".
  std::string criteria = dir_.Read(std::string(FilesOf(c.catalogue).criteriaFile).replace(6, 1, "/"));
  // The order table maps file lines to box numbers, so the line of ALL box 40 has to be searched
  // for. The loop has no bound and relies on 40 being in the table.
  int line = 0;
  while (FilesOf(c.catalogue).order[line] != 40) ++line;
  EXPECT_EQ(criteria.substr(size_t(line) * 3, 3), "0\r\n");
}

// Star 9132 and nebula 30 lie one past the generated lists, which end at records 9131 and 29.
// Their expected names are therefore not padded to the record width, unlike the records that come
// from a list.
INSTANTIATE_TEST_SUITE_P(
    Records, ChosenNameTest,
    ::testing::Values(
        NameCase{"Star", kStars, "Form10", 6027, "config/selec_star_name.sol",
                 testing_support::StarRecord(6027) + std::string(1, '\0') + "\r\n"},
        NameCase{"GalacticCentre", kStars, "Form10", 9132, "config/selec_star_name.sol",
                 std::string("Saggitarius A*") + '\0' + "\r\n"},
        NameCase{"Tarantula", kNebulae, "Form30", 30, "config/selec_nebula_name.sol",
                 std::string("Tarantula Nebula (NGC2070)") + '\0' + "\r\n"},
        NameCase{"Nebula", kNebulae, "Form30", 25, "config/selec_nebula_name.sol",
                 Pad("Witch Head Nebula (NGC1909)", 40) + '\0' + "\r\n"},
        NameCase{"Cluster", kClusters, "Form40", 200, "config/selec_cluster_name.sol",
                 Pad("Cluster 200", 40) + '\0' + "\r\n"},
        NameCase{"Galaxy", kGalaxies, "Form50", 5, "config/selec_galaxia_name.sol", Pad("Galaxy 5", 50) + '\0' + "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// 63 is a 60-byte record plus NUL and CR LF; 17 is the 14 characters of the last name plus the
// same three. Accepting the short name second also shows that nothing of the longer line is left
// behind.
TEST_F(SelectionFilesTest, StarFileSizesAre63And17Bytes) {
  forms::Form& f = Open("Form10");
  Pick(kStarNames, 1);
  Accept(f, kStars);
  EXPECT_EQ(dir_.Read("config/selec_star_name.sol").size(), 63u);
  Open("Form10");  // the same form, loaded again
  Pick(kStarNames, 9132);
  Accept(f, kStars);
  EXPECT_EQ(dir_.Read("config/selec_star_name.sol").size(), 17u);
}

// A NUL follows the name only where trailing blanks were cut and some text remains. Names of 19 or
// 20 characters without trailing blanks get none, and a blank or empty record gives an empty line.
// The blank inside "Canis Major" stays.
TEST_F(SelectionFilesTest, ConstellationLinesLoseOnlyTheirTrailingBlanks) {
  struct Case {
    std::string record, line;
  } cases[] = {{Pad("Lyra", 20), std::string("Lyra") + '\0'},
               {Pad("Canis Major", 20), std::string("Canis Major") + '\0'},
               {"Triangulum Australe", "Triangulum Australe"},  // 19: shorter than the field
               {"Sagittarius Eastwing", "Sagittarius Eastwing"},
               {std::string(20, ' '), ""},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(ConstellationLine(c.record), c.line) << '"' << c.record << '"';

  // Written on the accept of the deep-sky selectors.
  std::string list;
  for (const char* name : {"Lyra", "Canis Major", "Sagittarius Eastwing"}) list += Pad(name, 20);
  // Starts at 3 to fill the list up to its usual 16 records after the three named ones.
  for (int k = 3; k < 16; ++k) list += testing_support::ConstellationRecord("Neb sky", k);
  dir_.Write("dat0001/lists/dat12936.orv", list);
  struct Written {
    int record;
    std::string bytes;
  } written[] = {{0, std::string("Lyra") + '\0' + "\r\n"},
                 {1, std::string("Canis Major") + '\0' + "\r\n"},
                 {2, "Sagittarius Eastwing\r\n"}};
  for (const Written& w : written) {
    forms::Form& f = Open("Form30");
    Pick(kNebulaConstellations, w.record);
    Accept(f, kNebulae);
    EXPECT_EQ(dir_.Read("config/selec_constel_nebula.sol"), w.bytes);
    // Offset 45 is the start of the sixteenth and last line, and the comparison runs to the end of
    // the file, so it also proves that nothing follows.
    EXPECT_EQ(dir_.Read("config/nebula_selec.sol").substr(15 * 3), "0\r\n");
    EXPECT_EQ(AcceptedChoice[kNebulaConstellations], w.bytes.substr(0, w.bytes.size() - 2));
  }
}

// Sets the choice flags and unticks both ALL boxes without any record having been picked. The
// criteria must still come out as ones, with no name file, so that they never announce a choice
// that has no file; the marker is written all the same.
TEST_F(SelectionFilesTest, UntickedBoxWithoutARecordWritesOneAndNoFile) {
  forms::Form& f = Open("Form30");
  Do([&] {
    // The flags are set before the boxes are unticked, because changing a box runs its pane's ALL
    // rule.
    ChoiceMade[kNebulaNames] = -1;
    ChoiceMade[kNebulaConstellations] = -1;
    PaneBox(kNebulaNames, 40).SetValue(0);
    PaneBox(kNebulaConstellations, 90).SetValue(0);
    ListBox(kNebulaConstellations).text = std::string(20, ' ');
  });
  Accept(f, kNebulae);
  EXPECT_EQ(dir_.Read("config/nebula_selec.sol"), Ones(16));
  EXPECT_FALSE(dir_.Exists("config/selec_nebula_name.sol"));
  EXPECT_FALSE(dir_.Exists("config/selec_constel_nebula.sol"));
  EXPECT_TRUE(dir_.Exists("config/nsel.tmp"));
}

TEST_F(SelectionFilesTest, CancelWritesNothing) {
  forms::Form& f = Open("Form40");
  Pick(kClusterNames, 3);
  Do([&] { SelectorCancel(f); });
  EXPECT_TRUE(Outputs().empty());
  EXPECT_FALSE(f.Loaded());
  EXPECT_TRUE(forms::GetForm("Form20").Visible());
}

TEST_F(SelectionFilesTest, FileThatCannotBeWrittenStopsBeforeTheMarkerAndKeepsThePageOpen) {
  // Opening a folder for writing fails for every user, root included, so this case needs no change
  // of privileges.
  dir_.Write("config/selec_star_name.sol/kept", "x");  // a folder where the file should be
  forms::Form& f = Open("Form10");
  Pick(kStarNames, 12);
  Accept(f, kStars);
  EXPECT_GE(CallIndex(forms::RecordedCalls(), "MsgBox Run-time error '75':"), 0);
  EXPECT_FALSE(dir_.Exists("config/ssel.tmp"));
  EXPECT_TRUE(f.Loaded());
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(forms::test::Ended());
  // A failed accept must not leave the choice recorded as accepted.
  EXPECT_EQ(AcceptedChoiceSet[kStarNames], 0);
}

TEST_F(SelectionFilesTest, ReadOnlyChosenFileStopsBeforeTheMarker) {
  dir_.Write("config/selec_nebula_name.sol", "old");
  ASSERT_EQ(chmod((dir_.path() + "/config/selec_nebula_name.sol").c_str(), 0444), 0);
  // Root ignores the read-only mode, so the body runs unprivileged, and the access check confirms
  // that the file really is unwritable. A failed ASSERT in here leaves only this lambda.
  testing_support::RunUnprivileged(dir_.path(), [&] {
    ASSERT_NE(access((dir_.path() + "/config/selec_nebula_name.sol").c_str(), W_OK), 0);
    forms::Form& f = Open("Form30");
    Pick(kNebulaNames, 4);
    Accept(f, kNebulae);
    EXPECT_EQ(dir_.Read("config/selec_nebula_name.sol"), "old");
    EXPECT_FALSE(dir_.Exists("config/nsel.tmp"));
    EXPECT_TRUE(f.Visible());
  });
}

// Covers a missing file, one that ends after two lines and one with an unreadable second line.
// Only the missing or bad lines turn into "1": two zeros alone give "00" and fifteen ones, while
// the "x" gives "01" and fifteen zeros.
TEST_F(SelectionFilesTest, DamagedCriteriaReadAsOnes) {
  struct Case {
    std::string file;  // empty: no file
    bool exists;
  } cases[] = {{"", false}, {"0\r\n0\r\n", true}, {"0\r\nx\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", true}};
  for (const Case& c : cases) {
    // SetUp has already written this file, so the first case has to remove it.
    std::remove((dir_.path() + "/config/cluster_selec.sol").c_str());
    if (c.exists) dir_.Write("config/cluster_selec.sol", c.file);
    forms::Form& f = Open("Form40");
    std::string flags;
    // The flags are indexed by box number; going through the order table puts them back in file
    // order for the comparison.
    for (int i = 0; i < 17; ++i) flags += SelectionFlags[kClusters][size_t(FilesOf(kClusters).order[i])];
    // A size of 6 identifies the case with two three-byte lines.
    std::string want = !c.exists ? std::string(17, '1') : c.file.size() == 6 ? "00" + std::string(15, '1')
                                                                             : "01" + std::string(15, '0');
    EXPECT_EQ(flags, want) << c.file;
    EXPECT_EQ(PaneBox(kClusterNames, 1).Value(), want[0] == '1' ? 1 : 0);
    EXPECT_FALSE(forms::test::Ended());
    // Unloading makes the next Open run the page's Load again with the new file.
    Do([&] { f.Unload(); });
  }
}

TEST_F(SelectionFilesTest, RoundTripReopensAtTheImportedRecordAndShowsTheAcceptedOne) {
  forms::Form& f = Open("Form10");
  Pick(kStarNames, 6027);
  Accept(f, kStars);
  // The simulator's import after the program has ended writes where the list reopens.
  dir_.Write("config/selec_a.sol", std::to_string(6027 * 60 + 1));
  Open("Form10");
  // Activate shows the accepted line, its NUL included (the box shows the text up to it).
  EXPECT_EQ(ListBox(kStarNames).text, testing_support::StarRecord(6027) + '\0');
  EXPECT_EQ(ListBox(kStarNames).List(0), testing_support::StarRecord(6027));
  EXPECT_EQ(PaneBox(kStarNames, 40).Value(), 0);
  // After loading, the position stands eleven records beyond the one at the top of the list: 6027
  // + 11 = 6038, which gives 362281.
  EXPECT_EQ(NameListPosition[kStarNames], 6038 * 60 + 1);

  // In the same run the position file still names the older record: the window opens there,
  // and the box shows the record accepted since.
  Pick(kStarNames, 100);
  Accept(f, kStars);
  Open("Form10");
  EXPECT_EQ(NameListPosition[kStarNames], 6038 * 60 + 1);
  EXPECT_EQ(ListBox(kStarNames).List(0), testing_support::StarRecord(6027));
  EXPECT_EQ(ListBox(kStarNames).text, testing_support::StarRecord(100) + '\0');
}

}  // namespace
