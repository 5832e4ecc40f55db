// The star selector's two pages without windows: the box rules of both, the criteria the
// first page loads, the second page's slots and its saving, and what the first page's
// choices do to the second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/page_design.h"
#include "menu/pages.h"
#include "selectors/selector_fixture.h"
#include "selectors/star_selector.h"

namespace {

using testing_support::Do;
using testing_support::Pad;

class StarSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigLines[14] = "0   ";
    ConfigLines[41] = "CSOD";
    testing_support::WriteNameLists(dir_);
    Criteria(std::string(48, '1'));
    DefineStarSelectorPages();
    DefineCatalogueSubmenu();
    forms::DefineForm("Form1", [](forms::Form& f) { f.Add<forms::Timer>("Timer1"); });
  }
  // config\star_selec.sol from one character a line.
  void Criteria(const std::string& lines) {
    std::string text;
    for (char c : lines) text += std::string(1, c) + "\r\n";
    dir_.Write("config/star_selec.sol", text);
  }
  forms::Form& Page1() { return forms::GetForm("Form10"); }
  forms::Form& Page2() { return forms::GetForm("Form11"); }
  void Open() { Do([&] { Page1().Show(); }); }
  void NextPage() { forms::test::Click(Page1(), "Command1"); }
  // The second page's back without saving: a button no step shows, so it is run directly.
  void BackWithoutSaving() {
    Do([&] { Page2().Get<forms::CommandButton>("Command2").RaiseEvent(forms::EventKind::Click); });
  }
  forms::CheckBox& Box(forms::Form& f, int i) { return f.Get<forms::CheckBox>("Check1", i); }
  uint32_t Label(forms::Form& f, int i) { return f.Get<forms::Label>("Label1", i).foreColor; }
  void Set(forms::Form& f, int i, int value) { Do([&] { Box(f, i).SetValue(value); }); }
  // The values of a group's boxes, ALL box last.
  std::string Values(forms::Form& f, std::vector<int> boxes) {
    std::string v;
    for (int b : boxes) v += char('0' + Box(f, b).Value());
    return v;
  }

  testing_support::TempWorkdir dir_;
};

TEST_F(StarSelectorTest, GroupsKeepOneMemberAndTheirAllBoxInStepOnBothPages) {
  Open();
  struct Group {
    forms::Form* page;
    std::vector<int> members;
    int all;
  };
  NextPage();
  std::vector<Group> groups = {{&Page2(), {15, 16, 17}, 18}, {&Page2(), {53, 54}, 55}, {&Page2(), {80, 81, 82}, 83}};
  for (const Group& g : groups) {
    forms::Form& f = *g.page;
    int first = g.members.front(), last = g.members.back();
    // Unticking one member unticks the ALL box and greys it and the member's label.
    Set(f, first, 0);
    EXPECT_EQ(Box(f, g.all).Value(), 0);
    EXPECT_EQ(Box(f, g.all).foreColor, kGrey);
    EXPECT_EQ(Label(f, first), kGrey);
    // The only ticked member stays ticked, its label light blue.
    for (int m : g.members) Set(f, m, 0);
    EXPECT_EQ(Box(f, last).Value(), 1);
    EXPECT_EQ(Label(f, last), kLightBlue);
    // Ticking the last unticked member ticks the ALL box.
    for (int m : g.members) Set(f, m, 1);
    EXPECT_EQ(Box(f, g.all).Value(), 1);
    EXPECT_EQ(Box(f, g.all).foreColor, kLightBlue);
    // A click on a ticked ALL box leaves everything ticked.
    forms::test::Click(f, "Check1", g.all);
    for (int m : g.members) EXPECT_EQ(Box(f, m).Value(), 1);
    EXPECT_EQ(Box(f, g.all).Value(), 1);
  }
  BackWithoutSaving();
  std::vector<Group> first = {{&Page1(), {0, 1, 2, 3, 4, 5, 6, 7}, 8}, {&Page1(), {29, 30, 31, 32, 33, 34}, 35},
                              {&Page1(), {9, 10, 11, 12, 13, 14}, 15}};
  for (const Group& g : first) {
    forms::Form& f = *g.page;
    for (int m : g.members) Set(f, m, 0);
    EXPECT_EQ(Box(f, g.members.back()).Value(), 1);
    EXPECT_EQ(Box(f, g.all).Value(), 0);
    // Ticking the ALL box ticks every member and lights every label.
    Set(f, g.all, 1);
    for (int m : g.members) {
      EXPECT_EQ(Box(f, m).Value(), 1);
      EXPECT_EQ(Label(f, m), kLightBlue);
    }
  }
}

TEST_F(StarSelectorTest, CriteriaThatSwitchAWholeGroupOffKeepItsLastMember) {
  // Types, planets and variability all "0", ALL boxes included; the name ALL line "0" with no
  // chosen name: the box comes up ticked again.
  Criteria(std::string(23, '0') + "0" + std::string(24, '1'));
  Open();
  forms::Form& f = Page1();
  EXPECT_EQ(Values(f, {0, 1, 2, 3, 4, 5, 6, 7, 8}), "000000010");
  EXPECT_EQ(Values(f, {9, 10, 11, 12, 13, 14, 15}), "0000010");
  EXPECT_EQ(Values(f, {29, 30, 31, 32, 33, 34, 35}), "0000010");
  EXPECT_EQ(Label(f, 7), kLightBlue);
  EXPECT_EQ(Label(f, 0), kGrey);
  EXPECT_EQ(Box(f, 8).foreColor, kGrey);
  EXPECT_EQ(Box(f, 40).Value(), 1);
  EXPECT_TRUE(f.Get<forms::Frame>("Frame2").Enabled());
  // The next accept writes the corrected values.
  forms::test::Click(f, "Command2");
  std::string written = dir_.Read("config/star_selec.sol");
  EXPECT_EQ(written.substr(0, 27), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

TEST_F(StarSelectorTest, AnAllLineOfOneTicksItsWholeGroup) {
  Criteria("00000000" "1" + std::string(39, '1'));
  Open();
  EXPECT_EQ(Values(Page1(), {0, 1, 2, 3, 4, 5, 6, 7, 8}), "111111111");
}

TEST_F(StarSelectorTest, SecondPageTakesItsBoxesFromTheSlotsAndSavesThemBack) {
  // Size all "0" (lines 25 to 28): only Large stays; the distance group's ALL "1" with its
  // members "0" ticks the group; the hidden boxes 50 to 52 have no line.
  Criteria(std::string(24, '1') + "0000" + "0001" + std::string(16, '1'));
  SelectionFlags[kStars][50] = "x";
  Open();
  NextPage();
  forms::Form& f = Page2();
  EXPECT_EQ(Values(f, {15, 16, 17, 18}), "0010");
  EXPECT_EQ(Label(f, 15), kGrey);
  EXPECT_EQ(Label(f, 17), kLightBlue);
  EXPECT_EQ(Box(f, 18).foreColor, kGrey);
  EXPECT_EQ(Values(f, {19, 20, 21, 22}), "1111");
  EXPECT_EQ(Values(f, {50, 51, 52}), "001");
  Set(f, 80, 0);
  forms::test::Click(f, "Command6");  // back with saving
  EXPECT_FALSE(f.Loaded());
  const std::string want[][2] = {{"16", "0"}, {"17", "0"}, {"18", "1"}, {"19", "0"}, {"20", "1"}, {"23", "1"},
                                 {"80", "0"}, {"83", "0"}, {"81", "1"}, {"90", "1"}, {"50", "x"}};
  for (const auto& [slot, value] : want) EXPECT_EQ(SelectionFlags[kStars][size_t(std::stoi(slot))], value) << slot;
  EXPECT_TRUE(Page1().Visible());
  EXPECT_TRUE(Page1().Get<forms::Timer>("Timer2").Enabled());
  // The first page's accept writes the saved slots on lines 25 to 48.
  forms::test::Click(Page1(), "Command2");
  std::string written = dir_.Read("config/star_selec.sol");
  EXPECT_EQ(written.substr(24 * 3, 4 * 3), "0\r\n0\r\n1\r\n0\r\n");
  EXPECT_EQ(written.substr(43 * 3, 3), "0\r\n");  // line 44: box 80
}

TEST_F(StarSelectorTest, SavingAConstellationWritesItShortAndAllTickedLeavesTheFile) {
  std::string list = Pad("Andromeda", 20) + Pad("Aries", 20) + Pad("Canis Major", 20);
  for (int k = 3; k < 88; ++k) list += testing_support::ConstellationRecord("Star sky", k);
  dir_.Write("dat0001/lists/dat12934.orv", list);
  dir_.Write("config/selec_constel.sol", "old");
  Open();
  NextPage();
  forms::test::Click(Page2(), "Command6");  // ALL ticked: the file stays
  EXPECT_EQ(dir_.Read("config/selec_constel.sol"), "old");
  NextPage();
  forms::test::Click(Page2(), "Command4");  // next: Andromeda
  forms::test::Click(Page2(), "Command4");  // Aries
  forms::test::Click(Page2(), "Command6");
  EXPECT_EQ(dir_.Read("config/selec_constel.sol"), std::string("Aries") + '\0' + "\r\n");
  EXPECT_EQ(dir_.Read("config/selec_constel.sol").size(), 8u);
  EXPECT_EQ(SelectionFlags[kStars][90], "0");
  EXPECT_EQ(AcceptedChoice[kStarConstellations], std::string("Aries") + '\0');
  EXPECT_EQ(AcceptedChoiceSet[kStarConstellations], -1);
  // Reopened in the same run, the page shows the saved constellation.
  dir_.Write("config/selec_b.sol", "21");
  NextPage();
  EXPECT_EQ(ListBox(kStarConstellations).text, std::string("Aries") + '\0');
  EXPECT_EQ(Box(Page2(), 40).Value(), 0);
}

TEST_F(StarSelectorTest, ChosenStarDisablesEveryFrameOfTheSecondPageButTheSearch) {
  Open();
  forms::test::Click(Page1(), "Command6");  // a star by paging: the Sun
  EXPECT_FALSE(Page1().Get<forms::Frame>("Frame2").Enabled());
  NextPage();
  for (const char* frame : {"Frame2", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9", "Frame10"})
    EXPECT_FALSE(Page2().Get<forms::Frame>(frame).Enabled()) << frame;
  EXPECT_TRUE(Page2().Get<forms::Frame>("Frame3").Enabled());
  EXPECT_EQ(Page2().ActiveControl(), &Page2().Get<forms::TextBox>("Text1"));
}

TEST_F(StarSelectorTest, NoVariableKindDisablesPeriodAndFactorButKeepsTheirBoxes) {
  Open();
  for (int k : {30, 31, 32, 33}) Set(Page1(), k, 0);
  NextPage();  // Cataclysmic still ticked
  EXPECT_TRUE(Page2().Get<forms::Frame>("Frame6").Enabled());
  EXPECT_TRUE(Page2().Get<forms::Frame>("Frame4").Enabled());
  BackWithoutSaving();
  Set(Page1(), 34, 0);  // "Not variable" holds the group
  EXPECT_EQ(Box(Page1(), 34).Value(), 0);
  NextPage();
  EXPECT_FALSE(Page2().Get<forms::Frame>("Frame6").Enabled());
  EXPECT_FALSE(Page2().Get<forms::Frame>("Frame4").Enabled());
  EXPECT_TRUE(Page2().Get<forms::Frame>("Frame10").Enabled());
  Set(Page2(), 60, 0);  // disabled frames keep their boxes, which are stored on saving
  forms::test::Click(Page2(), "Command6");
  EXPECT_EQ(SelectionFlags[kStars][60], "0");
  EXPECT_EQ(SelectionFlags[kStars][63], "0");
}

TEST_F(StarSelectorTest, LabelsAndFacesFollowTheLanguage) {
  for (const char* language : {"0   ", "1   "}) {
    bool spanish = language[0] == '1';
    ConfigLines[14] = language;
    Open();
    forms::Form& f = Page1();
    EXPECT_EQ(f.Get<forms::Frame>("Frame6").caption, spanish ? "N\xFAmero de planetas" : "Number of planets");
    EXPECT_EQ(f.Get<forms::Label>("Label1", 34).caption, spanish ? "Catacl\xEDsmica" : "Cataclysmic");
    EXPECT_EQ(Box(f, 40).caption, spanish ? "TODAS" : "ALL");
    EXPECT_EQ(f.Get<forms::Label>("Label1", 31).left, 7050);
    EXPECT_EQ(f.Get<forms::PictureBox>("Picture2", 3).Visible(), spanish);
    EXPECT_EQ(f.Get<forms::CommandButton>("Command2").GetPicture(),
              f.Get<forms::PictureBox>("Picture1", spanish ? 0 : 6).GetPicture());
    NextPage();
    EXPECT_EQ(Page2().Get<forms::Label>("Label1", 82).caption, spanish ? "Binaria cercana" : "Close binary");
    EXPECT_EQ(Page2().Get<forms::Frame>("Frame5").caption, "Famosa");
    BackWithoutSaving();
    EXPECT_FALSE(Page2().Loaded());
    forms::test::Click(f, "Command4");  // cancel
    EXPECT_FALSE(f.Loaded());
  }
}

TEST_F(StarSelectorTest, HoverFacesFollowEachPagesTable) {
  Open();
  forms::Form& f = Page1();
  auto face = [&](forms::Form& page, const char* button) {
    const forms::Picture& shown = page.Get<forms::CommandButton>(button).GetPicture();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 20, 21})
      if (forms::Control* c = page.Find("Picture1", i); c && static_cast<forms::PictureBox*>(c)->GetPicture() == shown)
        return i;
    return -1;
  };
  auto faces = [&] { return std::vector<int>{face(f, "Command2"), face(f, "Command4"), face(f, "Command1")}; };
  EXPECT_EQ(faces(), (std::vector<int>{6, 4, 20}));
  forms::test::MoveOver(f, "Command1");
  EXPECT_EQ(faces(), (std::vector<int>{6, 4, 21}));
  forms::test::MoveOver(f, "Command2");  // the next-page arrow keeps its light
  EXPECT_EQ(faces(), (std::vector<int>{7, 4, 21}));
  forms::test::MoveOver(f, "Command4");
  EXPECT_EQ(faces(), (std::vector<int>{6, 5, 21}));
  forms::test::MoveTo(f, 1500, 5000);  // over the type group's frame: no face changes
  EXPECT_EQ(faces(), (std::vector<int>{6, 5, 21}));
  forms::test::MoveTo(f, 400, 500);  // the panel
  EXPECT_EQ(faces(), (std::vector<int>{6, 4, 20}));
  forms::test::MoveTo(f, 105 + 840 + 100, 120 + 810 + 1100);  // the name frame, beside its controls
  EXPECT_EQ(f.ActiveControl(), &Box(f, 40));

  NextPage();
  forms::test::MoveOver(Page2(), "Command6");
  EXPECT_EQ(face(Page2(), "Command6"), 21);
  forms::test::MoveOver(Page2(), "Frame1");
  EXPECT_EQ(face(Page2(), "Command6"), 20);
  EXPECT_EQ(face(Page2(), "Command2"), 6);
}

}  // namespace
