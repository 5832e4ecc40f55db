// Form20, the catalogue submenu, between a stand-in main menu and stand-in selectors,
// without windows: the switched-off catalogues, the round of pages with their trap timers,
// the hover faces kept across a selector, and the click before the page goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/testing.h"
#include "support/dialog_program.h"
#include "support/menu_stand_ins.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

// Each test writes its settings first, then calls Start, which sets form_. Button, StoreIndex and
// Faces go through form_, so they must not be called before it.
class SubmenuTest : public ::testing::Test {
 protected:
  // Changes the file alone. A running program sees the new values once it reads the file again,
  // through ReadConfigLines or the main menu's Activate.
  void Settings(const std::string& language, const std::string& nebulae, const std::string& clusters,
                const std::string& galaxies, const std::string& click = "CSOD") {
    dir_.Write("config/config.sol", testing_support::SettingsFile(
                                        {{14, language}, {17, nebulae}, {18, clusters}, {19, galaxies}, {41, click}}));
  }
  void Start() {
    forms::SetScreenSize(1024, 768);
    testing_support::DefineSubmenuRound();
    forms::test::Start("Form1");
    form_ = &forms::GetForm("Form20");
  }
  void OpenSubmenu() { forms::test::Click(forms::GetForm("Form1"), "Command1"); }

  forms::CommandButton& Button(const char* name) { return form_->Get<forms::CommandButton>(name); }
  // The store index of a picture, -1 for none.
  int StoreIndex(const forms::Picture& p) {
    // Compares with each Picture1 element in turn and returns the first match, so a picture that
    // is set but not in the store also gives -1.
    for (int i = 0; i <= 27; ++i)
      if (p && form_->Get<forms::PictureBox>("Picture1", i).GetPicture() == p) return i;
    return -1;
  }
  std::vector<int> Faces() {
    std::vector<int> faces;
    // This order fixes the positions in every expected list: the fourth number is Command4's and
    // the fifth is Command6's.
    for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command6"})
      faces.push_back(StoreIndex(Button(b).GetPicture()));
    return faces;
  }
  // The loaded pages whose trap timer is on.
  std::vector<std::string> RunningTraps() {
    // A page is listed once per enabled timer, so comparing with a one-name list proves both which
    // trap runs and that no other does. Hidden pages count as long as they are loaded.
    std::vector<std::string> running;
    for (auto& f : forms::AllForms()) {
      if (!f->Loaded()) continue;
      for (auto& c : f->Controls())
        if (c->Kind() == forms::ControlKind::Timer && c->Enabled()) running.push_back(f->Name());
    }
    return running;
  }
  int Count(const std::string& call) {
    int n = 0;
    for (auto& c : forms::RecordedCalls()) n += c == call;
    return n;
  }

  testing_support::TempWorkdir dir_;
  // Null until Start. The tests go on using the same pointer after the form is unloaded and loaded
  // again.
  forms::Form* form_ = nullptr;
};

struct SwitchCase {
  const char* nebulae;
  const char* clusters;
  const char* galaxies;
  bool enabled[3];  // Command2 to Command4
};

TEST_F(SubmenuTest, OnlyTheExactOffTokensDisableTheirButtonsWithTheirOwnFaces) {
  // The three off tokens are tried together, then in upper case and with a trailing blank, which
  // must both leave the buttons enabled. The last three rows switch off one catalogue each, to
  // show that a record acts on its own button and not on its neighbours.
  const SwitchCase cases[] = {
      {"neof", "clof", "gaof", {false, false, false}},
      {"neon", "clon", "gaon", {true, true, true}},
      {"NEOF", "CLOF", "GAOF", {true, true, true}},
      {"neof ", "clof ", "gaof ", {true, true, true}},
      {"neof", "clon", "gaon", {false, true, true}},
      {"neon", "clof", "gaon", {true, false, true}},
      {"neon", "clon", "gaof", {true, true, false}},
  };
  Settings("0   ", "neon", "clon", "gaon");
  Start();
  for (const char* language : {"0   ", "1   "}) {
    bool spanish = language[0] == '1';
    for (const SwitchCase& c : cases) {
      Settings(language, c.nebulae, c.clusters, c.galaxies);
      // The main menu is already showing here and last read the file before this case was written.
      // Without this call the submenu would open with the previous case's records.
      ReadConfigLines();
      OpenSubmenu();
      ASSERT_TRUE(form_->Visible());
      const char* buttons[] = {"Command2", "Command3", "Command4"};
      for (int i = 0; i < 3; ++i) {
        forms::CommandButton& b = Button(buttons[i]);
        EXPECT_EQ(b.Enabled(), c.enabled[i]) << language << ' ' << buttons[i] << ' ' << c.nebulae;
        // The disabled faces lie in button order from 22 in Spanish and from 25 in English, so
        // Command3 (i = 1) has 23 or 26. They are checked for enabled buttons too, since the face
        // is set whatever the record says.
        EXPECT_EQ(StoreIndex(b.disabledPicture), (spanish ? 22 : 25) + i);
        if (!c.enabled[i]) {
          forms::test::Click(*form_, buttons[i]);  // nothing happens
          EXPECT_TRUE(form_->Visible());
        }
      }
      EXPECT_TRUE(Button("Command1").Enabled());
      EXPECT_TRUE(Button("Command6").Enabled());
      EXPECT_TRUE(form_->Get<forms::PictureBox>("Picture2", spanish ? 1 : 0).Visible());
      EXPECT_FALSE(form_->Get<forms::PictureBox>("Picture2", spanish ? 0 : 1).Visible());
      // These are the faces at rest; the lit face is the next index, as 6 and 7 for Command1 in
      // English. Command6 has 20 in both languages.
      EXPECT_EQ(Faces(), spanish ? (std::vector<int>{4, 8, 12, 16, 20}) : (std::vector<int>{6, 10, 14, 18, 20}));
      // Going back unloads the form, so the next case starts from a fresh load. The assertion
      // stops the test if it stays loaded, because later cases would then check a page left over
      // from this one.
      forms::test::Click(*form_, "Command6");
      ASSERT_FALSE(form_->Loaded());
    }
  }
}

TEST_F(SubmenuTest, RoundThroughASelectorKeepsOneTrapRunningAndTheHoverFaces) {
  Settings("0   ", "neon", "clon", "gaon");
  Start();
  EXPECT_EQ(RunningTraps(), std::vector<std::string>{"Form1"});
  OpenSubmenu();
  EXPECT_FALSE(forms::GetForm("Form1").Visible());
  EXPECT_TRUE(form_->Visible());
  EXPECT_EQ(forms::ActiveForm(), form_);
  EXPECT_EQ(RunningTraps(), std::vector<std::string>{"Form20"});
  // Each button lights only itself.
  forms::test::MoveOver(*form_, "Command1");
  // Moving straight from one button to another does not put out the first: Command1 stays at 7
  // while Command2 goes from 10 to 11.
  forms::test::MoveOver(*form_, "Command2");
  EXPECT_EQ(Faces(), (std::vector<int>{7, 11, 14, 18, 20}));

  forms::test::Click(*form_, "Command1");
  forms::Form& selector = forms::GetForm("Form10");
  EXPECT_TRUE(selector.Visible());
  EXPECT_FALSE(form_->Visible());
  // The submenu is hidden but stays loaded, which is what lets its lit faces survive the visit to
  // the selector.
  EXPECT_TRUE(form_->Loaded());
  EXPECT_EQ(RunningTraps(), std::vector<std::string>{"Form10"});

  ConfigLines[17] = "neof";  // read again by the Activate of the return
  forms::test::Click(selector, "Command1");
  EXPECT_FALSE(selector.Loaded());
  EXPECT_TRUE(form_->Visible());
  EXPECT_EQ(forms::ActiveForm(), form_);
  EXPECT_EQ(RunningTraps(), std::vector<std::string>{"Form20"});
  // Still one load after the return, so the faces checked below belong to the same loaded page and
  // were not set up again.
  EXPECT_EQ(Count("Load Form20"), 1);
  EXPECT_FALSE(Button("Command2").Enabled());
  // Command2 is disabled by now, yet its normal picture is still the lit 11, because the disabled
  // face is held separately in disabledPicture.
  EXPECT_EQ(Faces(), (std::vector<int>{7, 11, 14, 18, 20}));
  forms::test::MoveOver(*form_, "Command6");
  EXPECT_EQ(Faces(), (std::vector<int>{7, 11, 14, 18, 21}));
  // Moving over Picture14 puts all five faces back at rest, including the two lit before the
  // selector was opened.
  forms::test::MoveOver(*form_, "Picture14");
  EXPECT_EQ(Faces(), (std::vector<int>{6, 10, 14, 18, 20}));
}

TEST_F(SubmenuTest, BackUnloadsTheSubmenuAndTheNextVisitLoadsItAfresh) {
  Settings("0   ", "neof", "clon", "gaon");
  Start();
  OpenSubmenu();
  EXPECT_FALSE(Button("Command2").Enabled());
  // Lights Command1 (7) so that the 6 expected after the second load proves the face was reset.
  forms::test::MoveOver(*form_, "Command1");
  // This has to be written before the click on Command6, because the main menu's Activate runs
  // within that click.
  Settings("0   ", "neon", "clon", "gaon");  // read by the main menu's Activate
  forms::test::Click(*form_, "Command6");
  forms::Form& menu = forms::GetForm("Form1");
  EXPECT_FALSE(form_->Loaded());
  EXPECT_TRUE(menu.Visible());
  EXPECT_EQ(RunningTraps(), std::vector<std::string>{"Form1"});

  OpenSubmenu();
  EXPECT_EQ(Count("Load Form20"), 2);
  EXPECT_TRUE(Button("Command2").Enabled());
  EXPECT_EQ(Faces(), (std::vector<int>{6, 10, 14, 18, 20}));  // the design state again
}

TEST_F(SubmenuTest, WithTheClickSoundOnThePageGoesOnlyAfterTheSound) {
  // With the click sound on, the sound file has to be in place before the first click.
  dir_.Write("media/sound.wav", testing_support::WaveFile(40));
  Settings("0   ", "neon", "clon", "gaon", "CSOA");
  Start();
  OpenSubmenu();
  forms::test::Click(*form_, "Command3");
  forms::test::Click(forms::GetForm("Form40"), "Command3");
  forms::test::Click(*form_, "Command6");
  const auto& calls = forms::RecordedCalls();
  std::vector<std::string> order;
  // Keeps the end of each sound and the page changes, matched by prefix, and cuts each entry at
  // its first colon. An entry without a colon is kept whole, since find then returns npos.
  for (const auto& c : calls)
    if (c.rfind("PlaySoundA ended", 0) == 0 || c.rfind("Hide ", 0) == 0 || c.rfind("Unload ", 0) == 0 ||
        c.rfind("Show ", 0) == 0)
      order.push_back(c.substr(0, c.find(':')));
  // A page loaded afresh is shown by its own placement inside Load, recorded as SetWindowPos.
  EXPECT_EQ(order, (std::vector<std::string>{"PlaySoundA ended", "Hide Form1", "PlaySoundA ended", "Hide Form20",
                                             "PlaySoundA ended", "Unload Form40", "Show Form20", "PlaySoundA ended",
                                             "Unload Form20", "Show Form1"}));
}

TEST_F(SubmenuTest, LanguageRecordThatIsNoNumberStopsLoadBeforeThePageShows) {
  Settings("x   ", "neon", "clon", "gaon");
  Start();
  OpenSubmenu();
  EXPECT_TRUE(forms::test::Ended());
  EXPECT_GE(CallIndex(forms::RecordedCalls(), "MsgBox Run-time error '13':"), 0);
  // Both calls are checked because a freshly loaded page appears through SetWindowPos and a
  // returning one through Show; either would mean that the page had been seen.
  EXPECT_EQ(CallIndex(forms::RecordedCalls(), "SetWindowPos Form20"), -1);
  EXPECT_EQ(CallIndex(forms::RecordedCalls(), "Show Form20"), -1);
}

TEST_F(SubmenuTest, MissingPictureIsLoggedAndItsButtonDrawnEmpty) {
  Settings("0   ", "neon", "clon", "gaon");
  ::testing::internal::CaptureStderr();
  Start();
  OpenSubmenu();
  std::string log = ::testing::internal::GetCapturedStderr();
  // The test program's folder holds no pictures.
  EXPECT_NE(log.find("forms/res/Form20/Picture1_6.png"), std::string::npos);
  const forms::Picture& face = Button("Command1").GetPicture();
  ASSERT_TRUE(face);
  // A missing file still gives a picture object, of zero width, not a null one. It keeps its place
  // in the store, so the button can be matched to index 6 although nothing is drawn.
  EXPECT_EQ(face->width, 0);
  EXPECT_EQ(StoreIndex(face), 6);
}

}  // namespace
