// The nebula, star-cluster and galaxy selectors without windows, one table over the pages: the boxes
// the criteria load and the clicks that change nothing, a pick standing alone, the files
// written byte for byte, the panes reopened at the imported records, both languages and the
// accept and cancel faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/page_design.h"
#include "menu/pages.h"
#include "selectors/check_groups.h"
#include "selectors/deep_sky_selectors.h"
#include "selectors/selector_fixture.h"

namespace {

using testing_support::Do;
using testing_support::Pad;

// What differs between the pages.
struct PageCase {
  // The form's name as given to GetForm. Open() passes it on, so a row of this table is enough to
  // drive a whole page.
  const char* form;
  Catalogue catalogue;
  // Spelt with a forward slash for reading and writing through dir_. The recorded Open calls are
  // compared with FilesOf(catalogue).criteriaFile instead.
  const char* criteriaFile;
  // One line for each member and ALL box of the groups, plus two for boxes 40 and 90. The nebula
  // page has (5 + 1) + (3 + 1) + (3 + 1) + 2 = 16.
  int lines;
  // The frames that a pick in the name pane must disable, and that ticking box 40 must enable
  // again.
  std::vector<const char*> pickFrames;
  // Check1 indices: the members of a group first, then its ALL box. A member's label has the same
  // index in Label1, while an ALL box carries its own caption and colour.
  std::vector<CheckGroup> groups;
  const char* allSpanish;
};

const PageCase kNebulaPage{"Form30", kNebulae, "config/nebula_selec.sol", 16,
                           {"Frame2", "Frame5", "Frame6", "Frame11", "Frame12"},
                           {{{1, 2, 3, 4, 5}, 6}, {{20, 21, 22}, 23}, {{30, 31, 32}, 33}}, "TODAS"};
// The cluster page has a fourth group, 70 to 73, and with it Frame7 among the pick frames: 3 + 4 +
// 4 + 4 + 2 = 17 lines.
const PageCase kClusterPage{"Form40", kClusters, "config/cluster_selec.sol", 17,
                            {"Frame2", "Frame5", "Frame6", "Frame7", "Frame11", "Frame12"},
                            {{{1, 2}, 3}, {{20, 21, 22}, 23}, {{30, 31, 32}, 33}, {{70, 71, 72}, 73}}, "TODOS"};
const PageCase kGalaxyPage{"Form50", kGalaxies, "config/galaxia_selec.sol", 13,
                           {"Frame2", "Frame5", "Frame6", "Frame11", "Frame12"},
                           {{{1, 2}, 3}, {{20, 21, 22}, 23}, {{30, 31, 32}, 33}}, "TODAS"};
const PageCase* const kPages[] = {&kNebulaPage, &kClusterPage, &kGalaxyPage};

// Turns a string of box values into a criteria file: "01" becomes "0\r\n1\r\n". A value takes
// three bytes, which is where the size checks of lines * 3 come from.
std::string Lines(const std::string& values) {
  std::string text;
  for (char c : values) text += std::string(1, c) + "\r\n";
  return text;
}

class DeepSkySelectorTest : public ::testing::Test {
 protected:
  // Gives a test an English program, the name lists on disk, the pages defined and criteria files
  // with every box ticked. A test that wants other boxes overwrites the criteria file before it
  // calls Open(), since showing the page is what loads it.
  void SetUp() override {
    ConfigLines[14] = "0   ";
    ConfigLines[41] = "CSOD";
    testing_support::WriteNameLists(dir_);
    DefineDeepSkySelectorPages();
    DefineCatalogueSubmenu();
    forms::DefineForm("Form1", [](forms::Form& f) { f.Add<forms::Timer>("Timer1"); });
    dir_.Write(kNebulaPage.criteriaFile, Lines(std::string(16, '1')));
    dir_.Write(kClusterPage.criteriaFile, Lines(std::string(17, '1')));
    dir_.Write(kGalaxyPage.criteriaFile, Lines(std::string(13, '1')));
  }
  // Shows the page and returns the form. The reference still serves after an accept or cancel has
  // closed the page: tests ask Loaded() on it, and a later Open() of the same page shows through
  // it too.
  forms::Form& Open(const PageCase& p) {
    forms::Form& f = forms::GetForm(p.form);
    Do([&] { f.Show(); });
    return f;
  }
  static forms::CheckBox& Box(forms::Form& f, int i) { return f.Get<forms::CheckBox>("Check1", i); }
  static uint32_t Label(forms::Form& f, int i) { return f.Get<forms::Label>("Label1", i).foreColor; }
  // Every box of the page's criteria file in its line order.
  std::string Values(forms::Form& f, const PageCase& p) {
    // The line order comes from FilesOf, not from the PageCase groups, so the result can be
    // compared character by character with what was put into or read from the criteria file.
    std::string v;
    const CatalogueFiles& files = FilesOf(p.catalogue);
    for (int i = 0; i < files.lines; ++i) v += char('0' + Box(f, files.order[i]).Value());
    return v;
  }
  // Lists the files opened for writing since mark_, in the order they were opened. The five
  // characters of "Open " are cut off, leaving "<path> For Output"; files opened for reading are
  // passed over.
  std::vector<std::string> Outputs() {
    std::vector<std::string> opens;
    const auto& calls = forms::RecordedCalls();
    for (size_t i = mark_; i < calls.size(); ++i)
      if (const std::string& c = calls[i]; c.rfind("Open ", 0) == 0 && c.find("For Output") != std::string::npos) opens.push_back(c.substr(5));
    return opens;
  }
  void Accept(forms::Form& f) { forms::test::Click(f, "Command4"); }
  // The name pane's search for the text, as typed and pressed.
  void Search(forms::Form& f, const char* box, const char* button, const std::string& text) {
    Do([&] { f.Get<forms::TextBox>(box).SetText(text); });
    forms::test::Click(f, button);
  }

  testing_support::TempWorkdir dir_;
  size_t mark_ = 0;  // the calls Outputs looks at start here
};

// Each row goes through a full round: write the criteria, open the page, compare boxes and
// colours, accept, compare the file written. Loading can change what the file said, so the
// expected boxes are given apart from the input.
TEST_F(DeepSkySelectorTest, CriteriaLoadIntoGroupsThatKeepAMemberAndTheirAllBoxInStep) {
  // The second cluster row shows three rules at once: "1110" has its members on, so ALL becomes 1;
  // "0100" is a valid partial group and stays; "0001" has ALL on, so the members are ticked and it
  // becomes "1111".
  struct Case {
    const PageCase* page;
    std::string file;     // one character a line
    std::string loaded;   // the boxes in line order after Load
    std::string written;  // the criteria file the next accept writes
  } cases[] = {
      // A whole type group off keeps its last member: "Supernova remnant" alone.
      {&kNebulaPage, "000000" "1111" "1111" "11", "000010" "1111" "1111" "11", "000010" "1111" "1111" "11"},
      // An ALL line "1" read after "0" members ticks the group; members "1" with ALL "0": ALL ticked.
      {&kNebulaPage, "111111" "0001" "1110" "11", "111111" "1111" "1111" "11", "111111" "1111" "1111" "11"},
      {&kClusterPage, "000" "1111" "1111" "1111" "11", "010" "1111" "1111" "1111" "11", "010" "1111" "1111" "1111" "11"},
      {&kClusterPage, "111" "1110" "0100" "0001" "11", "111" "1111" "0100" "1111" "11", "111" "1111" "0100" "1111" "11"},
      // The name and constellation ALL lines "0" without a chosen file stay ticked and write "1".
      {&kClusterPage, "111" "1111" "1111" "1111" "00", "111" "1111" "1111" "1111" "11", "111" "1111" "1111" "1111" "11"},
      // Both galaxy types off: "Spiral" alone.
      {&kGalaxyPage, "000" "1111" "1111" "11", "010" "1111" "1111" "11", "010" "1111" "1111" "11"},
      {&kGalaxyPage, "101" "0100" "1111" "01", "111" "0100" "1111" "11", "111" "0100" "1111" "11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page->form + (" " + c.file));
    dir_.Write(c.page->criteriaFile, Lines(c.file));
    forms::Form& f = Open(*c.page);
    EXPECT_EQ(Values(f, *c.page), c.loaded);
    for (const CheckGroup& g : c.page->groups) {
      // Taken from the ALL box itself, because Values() above has already settled whether that
      // value is right. What is left to check here is that the colours follow the values.
      bool full = Box(f, g.all).Value() == 1;
      EXPECT_EQ(Box(f, g.all).foreColor, full ? kLightBlue : kGrey) << g.all;
      for (int m : g.members) EXPECT_EQ(Label(f, m), Box(f, m).Value() ? kLightBlue : kGrey) << m;
    }
    Accept(f);
    EXPECT_EQ(dir_.Read(c.page->criteriaFile), Lines(c.written));
    // The page must really unload here. The next row may use the same form, and its criteria are
    // read only if the page loads afresh.
    EXPECT_FALSE(f.Loaded());
  }
}

// A group may not become empty by clicking, and an ALL box can't be unticked by hand: it goes off
// only when a member does. The same holds for boxes 40 and 90 while no record is chosen.
TEST_F(DeepSkySelectorTest, ClicksOnATickedAllBoxTheOnlyTickedMemberOrTheNameAllBoxChangeNothing) {
  for (const PageCase* p : kPages) {
    SCOPED_TRACE(p->form);
    forms::Form& f = Open(*p);
    for (const CheckGroup& g : p->groups) {
      forms::test::Click(f, "Check1", g.all);
      for (int m : g.members) EXPECT_EQ(Box(f, m).Value(), 1) << m;
      EXPECT_EQ(Box(f, g.all).Value(), 1);
      // Down to the last member, which a click leaves ticked.
      for (int m : g.members) forms::test::Click(f, "Check1", m);
      // The loop above clicks the members in order, so for {1, 2, 3, 4, 5} boxes 1 to 4 go off and
      // 5 is then the only one ticked. Its click must be refused, with the label still light blue
      // and ALL grey.
      int last = g.members.back();
      EXPECT_EQ(Box(f, last).Value(), 1);
      EXPECT_EQ(Label(f, last), kLightBlue);
      EXPECT_EQ(Box(f, g.all).Value(), 0);
      EXPECT_EQ(Box(f, g.all).foreColor, kGrey);
      // The ALL box ticks the group again.
      forms::test::Click(f, "Check1", g.all);
      for (int m : g.members) EXPECT_EQ(Label(f, m), kLightBlue) << m;
    }
    // These two are the ALL boxes of the name and constellation panes. They stand in no
    // CheckGroup, so the group loop above doesn't reach them.
    for (int all : {40, 90}) {
      forms::test::Click(f, "Check1", all);
      EXPECT_EQ(Box(f, all).Value(), 1) << all;
      EXPECT_EQ(Box(f, all).foreColor, kLightBlue) << all;
    }
    forms::test::Click(f, "Command3");
    // Neither the clicks nor the cancel may open a file for writing.
    EXPECT_TRUE(Outputs().empty());
  }
}

// A record picked by name overrules the other criteria, so their frames are disabled until box 40
// is ticked again. Moving the list by a page counts as a pick just as a search hit does.
TEST_F(DeepSkySelectorTest, PageMoveOrSearchHitStandsAloneUntilTheNameAllBoxIsTicked) {
  for (const PageCase* p : kPages) {
    for (bool search : {false, true}) {
      SCOPED_TRACE(std::string(p->form) + (search ? " search" : " page move"));
      forms::Form& f = Open(*p);
      if (search)
        Search(f, "Text1", "Command1",
               p->catalogue == kNebulae ? "Nebula 7 " : p->catalogue == kClusters ? "Cluster 17" : "Galaxy 4");
      else
        forms::test::Click(f, "Command6");
      NamePane names = FilesOf(p->catalogue).names;
      // -1 is a choice made and 0 is none; the damaged position files further down expect the 0.
      EXPECT_EQ(ChoiceMade[names], -1);
      EXPECT_EQ(Box(f, 40).Value(), 0);
      EXPECT_TRUE(ShowsRecord(ListBox(names).text));
      for (const char* frame : p->pickFrames) EXPECT_FALSE(f.Get<forms::Frame>(frame).Enabled()) << frame;
      // Frame4 is not one of the pick frames and has to stay usable while a record is chosen.
      EXPECT_TRUE(f.Get<forms::Frame>("Frame4").Enabled());
      // Ticking box 40 takes the pick back: the chosen text and the search text are emptied, the
      // list is full again and the frames are enabled.
      forms::test::Click(f, "Check1", 40);
      EXPECT_EQ(Box(f, 40).Value(), 1);
      EXPECT_EQ(ListBox(names).text, "");
      EXPECT_EQ(f.Get<forms::TextBox>("Text1").Text(), "");
      EXPECT_EQ(ListBox(names).ListCount(), PaneInfo(names).rows);
      for (const char* frame : p->pickFrames) EXPECT_TRUE(f.Get<forms::Frame>(frame).Enabled()) << frame;
      forms::test::Click(f, "Command3");
    }
  }
}

TEST_F(DeepSkySelectorTest, AcceptWritesTheFilesByteForByteWithTheMarkerLast) {
  // The expected bytes end in NUL, CR, LF after the name. The Tarantula row has 26 + 1 + 2 = 29
  // bytes, while the Witch Head row, padded to the record's width, has 40 + 1 + 2 = 43.
  struct Case {
    const PageCase* page;
    const char* search;         // the name searched, empty for none
    const char* constellation;  // the constellation searched, empty for none
    std::string nameBytes, constellationBytes;
  } cases[] = {
      {&kNebulaPage, "Tarantula", "", std::string("Tarantula Nebula (NGC2070)") + '\0' + "\r\n", ""},
      {&kNebulaPage, "Witch", "sky 3", Pad("Witch Head Nebula (NGC1909)", 40) + '\0' + "\r\n",
       std::string("Neb sky 3") + '\0' + "\r\n"},
      {&kClusterPage, "Cluster 200", "", Pad("Cluster 200", 40) + '\0' + "\r\n", ""},
      {&kClusterPage, "", "sky 44", "", std::string("Clu sky 44") + '\0' + "\r\n"},
      // Every galaxy record at its 50 characters: 53 bytes.
      {&kGalaxyPage, "Galaxy 5", "sky 2", Pad("Galaxy 5", 50) + '\0' + "\r\n", std::string("Gal sky 2") + '\0' + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page->form) + " " + c.search + c.constellation);
    const CatalogueFiles& files = FilesOf(c.page->catalogue);
    // "config" is six characters long, so index 6 is the separator after it. It is made a forward
    // slash so that dir_ can use the path.
    std::string nameFile = std::string(PaneInfo(files.names).chosenFile).replace(6, 1, "/");
    std::string skyFile = std::string(PaneInfo(files.constellations).chosenFile).replace(6, 1, "/");
    // Old contents in both files tell a file left alone from one written empty: without a pick in
    // a pane, its file must still say "earlier" after the accept.
    dir_.Write(nameFile, "earlier");
    dir_.Write(skyFile, "earlier");
    // Set before the page opens, so that the files written by the previous row's accept are not
    // counted.
    mark_ = forms::RecordedCalls().size();
    forms::Form& f = Open(*c.page);
    // The constellation search lies in a frame a name pick disables: it goes first.
    if (*c.constellation) Search(f, "Text2", "Command2", c.constellation);
    if (*c.search) Search(f, "Text1", "Command1", c.search);
    Accept(f);
    std::string criteria = dir_.Read(c.page->criteriaFile);
    EXPECT_EQ(criteria.size(), size_t(c.page->lines) * 3);
    // The last six bytes are the last two lines, name ALL and then constellation ALL. A pick turns
    // its line to "0": a name alone gives "0\r\n1\r\n", both picks give two zeros.
    EXPECT_EQ(criteria.substr(criteria.size() - 6), std::string(*c.search ? "0" : "1") + "\r\n" +
                                                        (*c.constellation ? "0" : "1") + "\r\n");
    EXPECT_EQ(dir_.Read(nameFile), *c.search ? c.nameBytes : "earlier");
    EXPECT_EQ(dir_.Read(skyFile), *c.constellation ? c.constellationBytes : "earlier");
    std::vector<std::string> opens = Outputs();
    ASSERT_FALSE(opens.empty());
    // The criteria file is opened first and the marker last, with the chosen name and
    // constellation files between them. Two picks therefore make four opens, and one pick three.
    EXPECT_EQ(opens.front(), std::string(files.criteriaFile) + " For Output");
    EXPECT_EQ(opens.back(), std::string(files.marker) + " For Output");
    EXPECT_EQ(opens.size(), 2u + (*c.search ? 1 : 0) + (*c.constellation ? 1 : 0));
    EXPECT_TRUE(forms::GetForm("Form20").Visible());
  }
}

// Disabling a frame blocks its boxes but must not reset them: what was unticked before the pick is
// still written as unticked.
TEST_F(DeepSkySelectorTest, BoxesOfTheFramesAPickDisablesAreStillWritten) {
  forms::Form& f = Open(kClusterPage);
  // The boxes are clicked before the search, because the search disables the frames they lie in.
  forms::test::Click(f, "Check1", 71);  // number of stars: Medium off
  forms::test::Click(f, "Check1", 1);   // type: Open off
  Search(f, "Text1", "Command1", "Cluster 9");
  ASSERT_FALSE(f.Get<forms::Frame>("Frame7").Enabled());
  Accept(f);
  // Box 1 off takes ALL box 3 with it, giving "010"; box 71 off takes 73, giving "1010". The final
  // "01" is the name pick with no constellation chosen.
  EXPECT_EQ(dir_.Read(kClusterPage.criteriaFile), Lines("010" "1111" "1111" "1010" "01"));
}

TEST_F(DeepSkySelectorTest, BothAllBoxesTickedWriteTheCriteriaAndTheMarkerOnlyAndCancelNothing) {
  for (const PageCase* p : kPages) {
    SCOPED_TRACE(p->form);
    mark_ = forms::RecordedCalls().size();
    forms::Form& f = Open(*p);
    forms::test::Click(f, "Command4");
    const CatalogueFiles& files = FilesOf(p->catalogue);
    EXPECT_EQ(Outputs(), (std::vector<std::string>{std::string(files.criteriaFile) + " For Output",
                                                   std::string(files.marker) + " For Output"}));
    EXPECT_EQ(dir_.Read(p->criteriaFile).size(), size_t(p->lines) * 3);  // 48 and 51 bytes
    // Moves the start past the accept's own writes, so that the check below sees the cancelled
    // visit alone.
    mark_ = forms::RecordedCalls().size();
    Open(*p);
    // The page move makes a pick, so the cancel has something to discard; still no file may be
    // written.
    forms::test::Click(f, "Command6");
    forms::test::Click(f, "Command3");
    EXPECT_TRUE(Outputs().empty());
    EXPECT_FALSE(f.Loaded());
    // Leaving by cancel goes back to the submenu, whose timer must be running again.
    EXPECT_TRUE(forms::GetForm("Form20").Get<forms::Timer>("Timer1").Enabled());
  }
}

// A pane reopens at a chosen record when its ALL line is "0" and the position file gives a place
// inside the list. The list then starts at that record and wraps round to record 0 after the last.
TEST_F(DeepSkySelectorTest, PanesReopenAtTheImportedRecords) {
  // The position counts characters from 1 and may point inside a record. With 40-character
  // records, 30 * 40 + 17 is the 17th character of record 30, so first is 30; 301 with
  // 20-character records is the start of record 15.
  struct Case {
    const PageCase* page;
    NamePane pane;
    std::string criteria;
    const char* chosenFile;
    const char* positionFile;
    std::string position;
    int first, width, count;  // the window's first record, then the records after it, wrapping
  } cases[] = {
      {&kNebulaPage, kNebulaNames, std::string(14, '1') + "01", "config/selec_nebula_name.sol", "config/selec_c.sol",
       std::to_string(30 * 40 + 17), 30, 40, 31},
      {&kNebulaPage, kNebulaConstellations, std::string(15, '1') + "0", "config/selec_constel_nebula.sol",
       "config/selec_d.sol", "301", 15, 20, 16},
      {&kClusterPage, kClusterNames, std::string(15, '1') + "01", "config/selec_cluster_name.sol", "config/selec_e.sol",
       "8001", 200, 40, 201},
      // The last galaxy, then records 0 to 4; a constellation window holds all six from the chosen one.
      {&kGalaxyPage, kGalaxyNames, std::string(11, '1') + "01", "config/selec_galaxia_name.sol", "config/selec_g.sol",
       "251", 5, 50, 6},
      {&kGalaxyPage, kGalaxyConstellations, std::string(12, '1') + "0", "config/selec_constel_galaxia.sol",
       "config/selec_h.sol", "45", 2, 20, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PaneInfo(c.pane).listFile);
    dir_.Write(c.page->criteriaFile, Lines(c.criteria));
    // "Chosen" is in none of the expected entries. The text checked below is the record found by
    // position, so the contents of this file don't decide what the pane shows.
    dir_.Write(c.chosenFile, std::string("Chosen") + '\0' + "\r\n");
    dir_.Write(c.positionFile, c.position + "\r\n");
    forms::Form& f = Open(*c.page);
    std::vector<std::string> entries = testing_support::Entries(c.pane);
    ASSERT_EQ(entries.size(), size_t(PaneInfo(c.pane).rows));
    const std::string& list = ListText(c.pane).Text();
    // Also keeps the substr calls below inside the text. In the first row count is 31 and first is
    // 30, so entry 0 is record 30 and entry 1 is record (30 + 1) % 31 = 0.
    ASSERT_EQ(list.size(), size_t(c.count * c.width));
    for (size_t j = 0; j < entries.size(); ++j)
      EXPECT_EQ(entries[j], list.substr(size_t((c.first + int(j)) % c.count * c.width), size_t(c.width))) << j;
    EXPECT_EQ(ListBox(c.pane).text, entries[0]);
    EXPECT_EQ(Box(f, PaneInfo(c.pane).allBox).Value(), 0);
    EXPECT_EQ(Box(f, PaneInfo(c.pane).allBox).foreColor, kGrey);
    bool names = PaneInfo(c.pane).namesPane;
    // Only a choice in a name pane disables the other frames; a chosen constellation leaves the
    // type frame open.
    EXPECT_EQ(f.Get<forms::Frame>("Frame2").Enabled(), !names);
    forms::test::Click(f, "Command3");
  }
  // A missing or damaged position file is "not found": the pane stays as loaded, no choice.
  for (const char* position : {"", "x", "99999"}) {
    // The empty string stands for no file, "x" is not a number, and 99999 lies beyond the 201 * 40
    // = 8040 characters of the cluster list.
    SCOPED_TRACE(position);
    // Needed on each pass, since the accept at the end of the previous one has written the name
    // line back as "1".
    dir_.Write(kClusterPage.criteriaFile, Lines(std::string(15, '1') + "01"));
    if (*position)
      dir_.Write("config/selec_e.sol", std::string(position) + "\r\n");
    else
      std::remove((dir_.path() + "/config/selec_e.sol").c_str());
    forms::Form& f = Open(kClusterPage);
    EXPECT_EQ(Box(f, 40).Value(), 1);
    EXPECT_EQ(ChoiceMade[kClusterNames], 0);
    EXPECT_TRUE(f.Get<forms::Frame>("Frame7").Enabled());
    EXPECT_EQ(ListBox(kClusterNames).List(0), testing_support::ClusterRecord(0));
    forms::test::Click(f, "Command4");
    // The "0" that was loaded must not survive: with no record restored, box 40 is ticked and the
    // accept writes 17 ones.
    EXPECT_EQ(dir_.Read(kClusterPage.criteriaFile), Lines(std::string(17, '1')));
  }
}

// Within one run the page remembers the accepted record itself. The position file still moves the
// list, here to record 12 (12 * 40 + 1 = 481), but the chosen text stays at record 150 and box 40
// stays off.
TEST_F(DeepSkySelectorTest, PageReopenedInTheSameRunShowsTheAcceptedRecord) {
  forms::Form& f = Open(kClusterPage);
  Search(f, "Text1", "Command1", "Cluster 150");
  Accept(f);
  // The simulator's import has not run yet: the position file names an older record.
  dir_.Write("config/selec_e.sol", std::to_string(12 * 40 + 1) + "\r\n");
  Open(kClusterPage);
  EXPECT_EQ(ListBox(kClusterNames).List(0), testing_support::ClusterRecord(12));
  EXPECT_EQ(ListBox(kClusterNames).text, testing_support::ClusterRecord(150) + '\0');
  EXPECT_EQ(Box(f, 40).Value(), 0);
}

TEST_F(DeepSkySelectorTest, CaptionsAndFacesFollowTheLanguage) {
  // The last four numbers index the Picture1 boxes that hold the button faces, plain and lit. The
  // order differs between the buttons: Spanish accept is 0 plain and 1 lit, Spanish cancel 3 plain
  // and 2 lit.
  struct Case {
    const char* language;
    const PageCase* page;
    const char* all;
    std::vector<const char*> classes;
    const char* typeFrame;
    int accept, acceptLit, cancel, cancelLit;
  } cases[] = {
      {"0   ", &kNebulaPage, "ALL", {"Small", "Medium", "Large"}, "Type", 6, 7, 4, 5},
      {"0   ", &kClusterPage, "ALL", {"Small", "Medium", "Large"}, "Type", 6, 7, 4, 5},
      {"1   ", &kNebulaPage, "TODAS", {"Peq", "Med", "Grande"}, "Tipo", 0, 1, 3, 2},
      {"1   ", &kClusterPage, "TODOS", {"Peq", "Med", "Grande"}, "Tipo", 0, 1, 3, 2},
      {"0   ", &kGalaxyPage, "ALL", {"Small", "Medium", "Large"}, "Type", 6, 7, 4, 5},
      {"1   ", &kGalaxyPage, "TODAS", {"Peq", "Med", "Grande"}, "Tipo", 0, 1, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page->form) + " " + c.language);
    // Set before Open(), as the captions are chosen when the page loads; the cancel at the end of
    // the loop unloads it for the next language.
    ConfigLines[14] = c.language;
    forms::Form& f = Open(*c.page);
    bool spanish = c.language[0] == '1';
    EXPECT_EQ(f.Get<forms::PictureBox>("Picture2", 2).Visible(), !spanish);
    EXPECT_EQ(f.Get<forms::PictureBox>("Picture2", 3).Visible(), spanish);
    for (int all : {40, 90, 23, 33}) EXPECT_EQ(Box(f, all).caption, c.all) << all;
    for (const CheckGroup& g : c.page->groups) EXPECT_EQ(Box(f, g.all).caption, c.all);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(f.Get<forms::Label>("Label1", 20 + i).caption, c.classes[size_t(i)]);
      EXPECT_EQ(f.Get<forms::Label>("Label1", 30 + i).caption, c.classes[size_t(i)]);
    }
    EXPECT_EQ(f.Find("Frame2")->caption, c.typeFrame);
    if (c.page == &kGalaxyPage) {
      EXPECT_EQ(f.Get<forms::Label>("Label1", 1).caption, "Irregular");
      EXPECT_EQ(f.Get<forms::Label>("Label1", 2).caption, spanish ? "Espiral" : "Spiral");
      EXPECT_EQ(f.Find("Frame2")->width, 4710);
      EXPECT_EQ(f.Find("Frame11")->width, 4710);
      // The type group's hidden dash.
      EXPECT_EQ(f.Get<forms::Label>("Label1", 6).caption, "-");
      EXPECT_FALSE(f.Get<forms::Label>("Label1", 6).Visible());
    }
    // Compares picture pointers, not pixels: a button must show the very picture object held by
    // the Picture1 box.
    auto face = [&](const char* button) { return f.Get<forms::CommandButton>(button).GetPicture().get(); };
    auto store = [&](int i) { return f.Get<forms::PictureBox>("Picture1", i).GetPicture().get(); };
    EXPECT_EQ(face("Command4"), store(c.accept));
    EXPECT_EQ(face("Command3"), store(c.cancel));
    forms::test::MoveOver(f, "Command4");
    EXPECT_EQ(face("Command4"), store(c.acceptLit));
    EXPECT_EQ(face("Command3"), store(c.cancel));
    // Lighting one button must put the other back to its plain face, so at most one of the two is
    // lit.
    forms::test::MoveOver(f, "Command3");
    EXPECT_EQ(face("Command4"), store(c.accept));
    EXPECT_EQ(face("Command3"), store(c.cancelLit));
    forms::test::MoveOver(f, "Frame2");  // another frame changes no face
    EXPECT_EQ(face("Command3"), store(c.cancelLit));
    // A point on the form outside the buttons puts the lit face out, which moving over Frame2 did
    // not do.
    forms::test::MoveTo(f, 200, 200);
    EXPECT_EQ(face("Command3"), store(c.cancel));
    // The name pane gives its ALL box the focus; Activate gave it to the name search.
    forms::test::MoveTo(f, 105 + 840 + 100, 120 + 810 + 1100);  // Frame3 beside its controls
    EXPECT_EQ(f.ActiveControl(), f.Find("Check1", 40));
    forms::test::Click(f, "Command3");
  }
  // The last row of the table left the language Spanish, and the captions below are the English
  // ones.
  ConfigLines[14] = "0   ";
  forms::Form& f = Open(kNebulaPage);
  EXPECT_EQ(f.Get<forms::Label>("Label1", 5).caption, "Supernova remnant");
  // The frame for the number of stars exists on the cluster page but must be absent here.
  EXPECT_EQ(f.Find("Frame7"), nullptr);
  EXPECT_EQ(f.ActiveControl(), f.Find("Text1"));
}

}  // namespace
