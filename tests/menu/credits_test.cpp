// The credits without windows, under a clock the test moves: the roll's rhythm and its unseen
// return to the start, the backdrop's watch and its clicks, the texts of both languages, the
// leave, and the text box's line scrolling the roll is made of.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "menu/credits.h"
#include "menu/menu.h"
#include "menu/pages.h"
#include "menu/state.h"
#include "platform/forms/calls.h"
#include "platform/forms/forms.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

// Runs the credits with recorded window calls in place of real windows, under a clock that moves
// only when a test moves it. Open starts the main menu afresh and clicks through to the credits;
// Advance then moves the clock and lets one round of timers run. Two things scroll the roll: the
// watch, which adds a line when BackdropShown is false, and the roll's own timer every
// kRollIntervalMs. The tests compare CreditsScrollCount with the line really on top, because the
// two keep different offsets before and after the first return. Settings has to be written before
// Open to affect that visit.
class CreditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1);
    setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
    // Any program start asked for through this hook reports success and launches nothing.
    plat::hooks::runProgram = [](const std::string&) { return true; };
    plat::hooks::clock = [this] { return now_; };
    dir_.Write("media/sound.wav", testing_support::WaveFile(20));
    dir_.Write("config/dspmod.sol", "wind\r\n");
    Settings("0   ");
  }
  void TearDown() override {
    // The clock hook holds this fixture's address and an observer may hold a test's locals, so
    // both are dropped before the fixture goes, also after a failed ASSERT.
    plat::hooks::clock = nullptr;
    forms::ObserveCalls({});
  }
  // Records are four characters wide, hence the padding in "0   ". Record 14 selects the language
  // and record 41 the click setting; the Accept test passes "CSOA" and expects the click sound.
  void Settings(const std::string& language, const std::string& click = "CSOD") {
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, click}}));
  }
  // The main menu started and its credits button clicked.
  forms::Form& Open() {
    // The resets come before the definitions, so that each call begins with fresh forms and menu
    // state. One test can therefore open the credits several times under different settings.
    forms::ResetFormsState();
    ResetMenuState();
    forms::SetScreenSize(1024, 768);
    DefineMainMenu();
    DefineCredits();
    forms::test::Start("Form1");
    // Drops the calls of the menu's own start, so that Count sees only what the click on the
    // credits button and later steps cause.
    forms::ClearRecordedCalls();
    forms::test::Click(forms::GetForm("Form1"), "Command4");
    return forms::GetForm("Form4");
  }
  void Advance(int ms) {
    now_ += ms;
    forms::test::Tick();
  }
  static forms::TextBox& Roll() { return forms::GetForm("Form4").Get<forms::TextBox>("Text1"); }
  static int Top() { return Roll().FirstLine() + 1; }  // the line shown at the top, from 1
  // Counts recorded calls that begin with the prefix, so a prefix must be long enough to tell
  // forms apart: "SetWindowPos Form4" alone would also match calls for Form4b.
  int Count(const std::string& prefix) {
    int n = 0;
    for (const auto& c : forms::RecordedCalls()) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  testing_support::TempWorkdir dir_;
  int64_t now_ = 1000;
};

TEST_F(CreditsTest, OpensKeyedAndTopMostOverItsBackdropWhichTheFirstWatchTickBringsUpWithOneLine) {
  forms::Form& credits = Open();
  ASSERT_FALSE(forms::test::Ended());
  EXPECT_TRUE(credits.Visible());
  EXPECT_FALSE(forms::GetForm("Form1").Visible());
  EXPECT_FALSE(forms::GetForm("Form1").Get<forms::Timer>("Timer1").Enabled());
  // Flag 1 selects the colour key, so black becomes transparent and the 150 has no effect. The
  // backdrop's flag 2 further down selects the alpha value instead, making the whole window
  // 200/255 opaque.
  EXPECT_EQ(Count("SetLayeredWindowAttributes Form4 0x000000 150 1"), 1);
  EXPECT_EQ(Count("SetWindowPos Form4 -1 "), 1);
  EXPECT_FALSE(forms::FindForm("Form4b")->Loaded());
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(CreditsScrollCount, 0);

  Advance(1);
  forms::Form& backdrop = forms::GetForm("Form4b");
  EXPECT_TRUE(backdrop.Visible());
  EXPECT_EQ(Count("SetLayeredWindowAttributes Form4b 0x000000 200 2"), 1);
  EXPECT_EQ(Count("SetWindowPos Form4b"), 0);  // not top-most
  EXPECT_FALSE(backdrop.showInTaskbar);
  EXPECT_EQ(CreditsScrollCount, 1);
  EXPECT_EQ(Top(), 2);
  // The watch has done its part until the next click.
  Advance(1);
  EXPECT_EQ(Top(), 2);
}

// The watch's first tick has already counted one line, so the count reaches 68 after 67 roll ticks
// and the 68th returns it to 0. Later cycles start from 0 and need 68 ticks to reach 68, then a
// 69th to return.
TEST_F(CreditsTest, TheRollReturnsOnThe68thTickThenEvery69thUnseen) {
  Open();
  Advance(1);
  std::vector<uint32_t> colourAtPageUp;
  // Samples the roll's colour at the moment of each page-up message (EM_SCROLL with SB_PAGEUP); a
  // check after the tick would see only the restored colour.
  forms::ObserveCalls([&](const std::string& call) {
    if (call == "SendMessageA Text1 0x00B5 2") colourAtPageUp.push_back(Roll().foreColor);
  });
  for (int tick = 1; tick <= 67; ++tick) {
    Advance(kRollIntervalMs);
    ASSERT_EQ(CreditsScrollCount, tick + 1);
    ASSERT_EQ(Top(), tick + 2);
  }
  EXPECT_TRUE(colourAtPageUp.empty());
  Advance(kRollIntervalMs);
  EXPECT_EQ(CreditsScrollCount, 0);
  EXPECT_EQ(Top(), 2);
  // Every page-up drawn in the key colour, the roll's own colour back afterwards.
  EXPECT_EQ(colourAtPageUp, std::vector<uint32_t>(size_t(kRollPagesUp), forms::kBlack));
  EXPECT_EQ(Roll().foreColor, forms::Rgb(128, 128, 255));
  for (int cycle = 0; cycle < 2; ++cycle) {
    for (int tick = 1; tick <= 68; ++tick) Advance(kRollIntervalMs);
    EXPECT_EQ(CreditsScrollCount, 68);
    EXPECT_EQ(Top(), 70);
    Advance(kRollIntervalMs);
    EXPECT_EQ(CreditsScrollCount, 0);
    EXPECT_EQ(Top(), 2);
  }
}

// BackdropShown is a flag and not a counter: clicks on the credits only clear it, and the next
// watch tick adds one line however many clicks came before. Clicks that reach the backdrop scroll
// at once and leave the flag set.
TEST_F(CreditsTest, ClicksOnTheSurfacesMoveOneLinePerWatchTickAndTheBackdropOnePerClick) {
  forms::Form& credits = Open();
  Advance(1);
  // Clicks on the form, Frame1 and Picture14 between two ticks of the watch: one line.
  for (auto [x, y] : {std::pair{30.0f, 30.0f}, {100.0f, 8900.0f}, {6000.0f, 2600.0f}}) {
    forms::test::ClickAt(credits, x, y);
    EXPECT_FALSE(BackdropShown);
  }
  Advance(1);
  EXPECT_EQ(CreditsScrollCount, 2);
  EXPECT_EQ(Top(), 3);
  // On the text boxes, and a press on Accept let go elsewhere, nothing moves.
  forms::test::Click(credits, "Text1");
  forms::test::Click(credits, "Text2", 0);
  forms::test::Click(credits, "Text2", 1);
  forms::test::Press(credits, "Command2");
  forms::test::Release(credits, "Text1");
  Advance(1);
  EXPECT_EQ(CreditsScrollCount, 2);
  EXPECT_TRUE(credits.Visible());
  // A mouse move over the form's own surface counts as a click; over the frame it does not.
  forms::test::MoveTo(credits, 20, 20);
  Advance(1);
  EXPECT_EQ(CreditsScrollCount, 3);
  forms::test::MoveOver(credits, "Frame1");
  Advance(1);
  EXPECT_EQ(CreditsScrollCount, 3);

  // Through a black pixel of the key-coloured window to the backdrop: a click moves one line at
  // once, a double click two.
  forms::test::ClickThrough(credits, 6000, 2600);  // Picture14's black, above the roll
  EXPECT_EQ(CreditsScrollCount, 4);
  EXPECT_EQ(Top(), 5);
  EXPECT_TRUE(BackdropShown);
  // Moves the clock without a Tick, so no timer adds a line, and sets the next pair apart from the
  // click before it. The pair then counts as one double click, taking the count from 4 to 6.
  now_ += 1000;
  forms::test::ClickThrough(credits, 6000, 2600);
  forms::test::ClickThrough(credits, 6000, 2600);
  EXPECT_EQ(CreditsScrollCount, 6);
  EXPECT_EQ(Top(), 7);
}

// The return must happen at 68 or above, not only at exactly 68. One watch tick and 66 roll ticks
// give 67, four clicks make it 71, and the next roll tick must still go back to 0.
TEST_F(CreditsTest, ClicksMayPassTheReturnCountWhichTheNextRollTickMends) {
  forms::Form& credits = Open();
  Advance(1);
  for (int tick = 0; tick < 66; ++tick) Advance(kRollIntervalMs);
  ASSERT_EQ(CreditsScrollCount, 67);
  for (int i = 0; i < 4; ++i) {
    now_ += 1000;  // single clicks
    forms::test::ClickThrough(credits, 6000, 2600);
  }
  EXPECT_EQ(CreditsScrollCount, 71);
  EXPECT_EQ(Top(), 72);
  // The clicks moved the clock by 4000 ms without a Tick, so several roll intervals have passed by
  // now, yet the timer fires only once: a second firing would leave the count at 1.
  now_ += kRollIntervalMs;
  forms::test::Tick();
  EXPECT_EQ(CreditsScrollCount, 0);
  EXPECT_EQ(Top(), 2);
}

TEST_F(CreditsTest, AcceptLeavesForTheMainMenuAndEveryVisitStartsAgain) {
  Settings("0   ", "CSOA");
  forms::Form& credits = Open();
  Advance(1);
  for (int tick = 0; tick < 10; ++tick) Advance(kRollIntervalMs);
  forms::ClearRecordedCalls();
  forms::test::Click(credits, "Command2");
  const auto& calls = forms::RecordedCalls();
  int click = testing_support::CallIndex(calls, "PlaySoundA media\\sound.wav");
  int backdrop = testing_support::CallIndex(calls, "Unload Form4b");
  // Compared as a whole string, because "Unload Form4" is also the beginning of "Unload Form4b".
  // If the call is absent the index equals calls.size(), which no later index can exceed, so the
  // order check on the menu fails.
  int self = int(std::find(calls.begin(), calls.end(), "Unload Form4") - calls.begin());
  int menu = testing_support::CallIndex(calls, "Show Form1");
  EXPECT_GE(click, 0);
  EXPECT_GT(backdrop, click);
  EXPECT_GT(self, backdrop);
  EXPECT_GT(menu, self);
  EXPECT_TRUE(LeavingCredits);
  EXPECT_FALSE(forms::GetForm("Form4b").Loaded());
  EXPECT_FALSE(forms::FindForm("Form4")->Loaded());
  EXPECT_TRUE(forms::GetForm("Form1").Visible());
  EXPECT_TRUE(forms::GetForm("Form1").Get<forms::Timer>("Timer1").Enabled());
  forms::ClearRecordedCalls();
  // At opening a single 1 ms tick was enough for the watch to load the backdrop; after the leave,
  // five of them must not bring it back.
  for (int i = 0; i < 5; ++i) Advance(1);
  EXPECT_EQ(Count("Load Form4b"), 0);
  EXPECT_FALSE(forms::FindForm("Form4b")->Loaded());

  // A second visit, from the top with the count at 0.
  forms::test::Click(forms::GetForm("Form1"), "Command4");
  EXPECT_FALSE(LeavingCredits);
  EXPECT_EQ(CreditsScrollCount, 0);
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(Roll().LineCount(), kRollLines);
  Advance(1);
  EXPECT_EQ(Top(), 2);
}

TEST_F(CreditsTest, TheBackdropActivatedWhileLeavingClosesBothAndShowsTheMenu) {
  Open();
  Advance(1);
  // Set by hand, so that the backdrop's activation alone has to finish the leave, without a press
  // on Accept.
  LeavingCredits = true;
  forms::test::Run([] {
    forms::ActivateForm(forms::GetForm("Form4"));
    forms::ActivateForm(forms::GetForm("Form4b"));
  });
  EXPECT_FALSE(forms::FindForm("Form4")->Loaded());
  EXPECT_FALSE(forms::FindForm("Form4b")->Loaded());
  EXPECT_TRUE(forms::GetForm("Form1").Visible());
}

// Splits at CR LF pairs and keeps what follows the last one, so n breaks give n + 1 lines:
// "a\r\nb" gives "a" and "b", and an empty text gives one empty line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

TEST_F(CreditsTest, EachLanguageHasItsTitleFacesRolesAndRoll) {
  struct Case {
    // Any number other than zero selects Spanish, as "7" shows, while a record that is no number
    // behaves like "0".
    const char* record;
    bool spanish;
    const char* heading;
  } cases[] = {{"0   ", false, "EXTERNAL COLLABORATORS"}, {"1   ", true, "COLABORADORES EXTERNOS"},
               {"7   ", true, "COLABORADORES EXTERNOS"}, {"abc ", false, "EXTERNAL COLLABORATORS"}};
  std::vector<std::string> rolls;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Settings(c.record);
    forms::Form& credits = Open();
    EXPECT_EQ(credits.Get<forms::PictureBox>("Picture2", 3).Visible(), c.spanish);
    EXPECT_EQ(credits.Get<forms::PictureBox>("Picture2", 2).Visible(), !c.spanish);
    // The button borrows its face from the Picture1 array: 0 for Spanish and 6 for English, and
    // the picture one index higher while the pointer is over it.
    EXPECT_EQ(credits.Get<forms::CommandButton>("Command2").GetPicture(),
              credits.Get<forms::PictureBox>("Picture1", c.spanish ? 0 : 6).GetPicture());
    forms::test::MoveOver(credits, "Command2");
    EXPECT_EQ(credits.Get<forms::CommandButton>("Command2").GetPicture(),
              credits.Get<forms::PictureBox>("Picture1", c.spanish ? 1 : 7).GetPicture());

    std::vector<std::string> roll = LinesOf(Roll().Text());
    ASSERT_EQ(roll.size(), size_t(kRollLines));
    EXPECT_EQ(roll[0], "");
    for (int line = 2; line <= 14; ++line) EXPECT_EQ(roll[size_t(line - 1)], " ") << line;
    EXPECT_EQ(roll[14], c.heading);
    for (int line = 68; line <= 86; ++line) EXPECT_EQ(roll[size_t(line - 1)], " ") << line;
    for (int line : {19, 23, 30, 47, 57, 61, 62, 63, 64}) EXPECT_EQ(roll[size_t(line - 1)], " ") << line;
    for (int line : {16, 17, 18, 21, 22, 25, 29, 32, 46, 49, 56, 59, 60, 65, 66, 67})
      EXPECT_GT(roll[size_t(line - 1)].size(), 2u) << line;
    EXPECT_EQ(roll[21].find(c.spanish ? " y " : " and ") != std::string::npos, true);
    rolls.push_back(Roll().Text());

    std::vector<std::string> names = LinesOf(credits.Get<forms::TextBox>("Text2", 0).Text());
    std::vector<std::string> roles = LinesOf(credits.Get<forms::TextBox>("Text2", 1).Text());
    ASSERT_EQ(names.size(), 6u);
    ASSERT_EQ(roles.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      // Names are aligned right and roles left, so the two blanks at the inner end of each keep
      // the columns apart.
      EXPECT_EQ(names[i].substr(names[i].size() - 2), "  ");
      EXPECT_EQ(roles[i].substr(0, 2), "  ");
      EXPECT_EQ(names[i], CreditsNames()[i]);
    }
    EXPECT_EQ(roles[0], c.spanish ? "  Autor" : "  Author");
    // The texts are single-byte, with \xF3 as the accented o, so a UTF-8 literal would not match.
    EXPECT_EQ(roles[5], c.spanish ? "  Gesti\xF3n de calidad" : "  Quality management");
    EXPECT_EQ(credits.Get<forms::TextBox>("Text2", 0).alignment, forms::Align::Right);
    EXPECT_EQ(credits.Get<forms::TextBox>("Text2", 1).alignment, forms::Align::Left);
    EXPECT_EQ(Roll().alignment, forms::Align::Centre);
  }
  EXPECT_NE(rolls[0], rolls[1]);
  EXPECT_EQ(rolls[1], rolls[2]);
}

// The edit control's scroll message on a small box: a page is the whole lines it shows.
TEST(TextBoxScrollTest, LinesAndPagesStopAtTheFirstAndTheLastLine) {
  forms::ResetFormsState();
  forms::Form& f = forms::DefineForm("Box", [](forms::Form& form) {
    auto& t = form.Add<forms::TextBox>("Text1");
    t.multiLine = true;
    t.font.name = "Arial";
    t.font.size = 14.25f;
    t.height = 4830;
  });
  auto& box = f.Get<forms::TextBox>("Text1");
  std::string text;
  for (int i = 1; i <= 86; ++i) text += (i > 1 ? "\r\n" : "") + std::to_string(i);
  box.SetText(text);
  ASSERT_EQ(box.LineCount(), 86);
  int32_t h = box.hWnd();
  auto send = [h](uintptr_t how) { return win::SendMessageA(h, win::EM_SCROLL, how, 0); };
  // EM_SCROLL answers with success in the high word and the lines moved in the low word: 1 << 16
  // means handled but moved by 0, and (1 << 16) | 1 means moved by one line.
  EXPECT_EQ(send(win::SB_PAGEUP), intptr_t(1 << 16));  // nothing above the first line
  EXPECT_EQ(box.FirstLine(), 0);
  box.ScrollTo(85);
  EXPECT_EQ(send(win::SB_LINEDOWN), intptr_t(1 << 16));  // the last line stays on top
  EXPECT_EQ(box.FirstLine(), 85);
  box.ScrollTo(69);  // line 70 on top
  for (int i = 0; i < kRollPagesUp; ++i) send(win::SB_PAGEUP);
  EXPECT_EQ(box.FirstLine(), 0);
  EXPECT_EQ(send(win::SB_LINEDOWN), intptr_t((1 << 16) | 1));
  EXPECT_EQ(box.FirstLine(), 1);
  // The caret put at the start shows line 1 again; other messages and handles change nothing.
  box.SetSelStart(0);
  EXPECT_EQ(box.FirstLine(), 0);
  EXPECT_EQ(win::SendMessageA(h + 1000, win::EM_SCROLL, win::SB_LINEDOWN, 0), 0);
  EXPECT_EQ(win::SendMessageA(h, 0x000C, win::SB_LINEDOWN, 0), 0);
  EXPECT_EQ(box.FirstLine(), 0);
}

}  // namespace
