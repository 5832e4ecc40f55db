// exit.bin's Form1 driven in the test process: the pictures by language, the picture rule
// of its two buttons, Load's failure path and the cursor trap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/exit/exit.h"
#include "dialogs/exit/state.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

class ExitFormTest : public ::testing::Test {
 protected:
  void Start(const char* language, bool settings = true) {
    forms::SetScreenSize(1024, 768);
    dir_.Write("config/dspmod.sol", "wind\r\n");
    if (settings) dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, "CSOD"}}));
    DefineExitForms();
    form_ = &forms::GetForm("Form1");
    forms::test::Start("Form1");
  }
  // The store index of the picture a button shows, -1 for none.
  int Face(const char* button) {
    const forms::Picture& shown = form_->Get<forms::CommandButton>(button).GetPicture();
    for (int i = 0; i <= 9; ++i)
      if (shown && form_->Get<forms::PictureBox>("Picture1", i).GetPicture() == shown) return i;
    return -1;
  }
  std::vector<int> Faces() { return {Face("Command1"), Face("Command2")}; }
  bool Shown(int picture) { return form_->Get<forms::PictureBox>("Picture1", picture).Visible(); }

  testing_support::TempWorkdir dir_;
  forms::Form* form_ = nullptr;
};

TEST_F(ExitFormTest, EnglishQuestionAndFacesWithTheFocusOnCancel) {
  Start("0   ");
  EXPECT_EQ(LanguageFlag, "0");
  EXPECT_TRUE(Shown(5));
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(form_->Get<forms::CommandButton>("Command1").Visible());
  EXPECT_TRUE(form_->Get<forms::CommandButton>("Command2").Visible());
  // Load gave the normal faces; the first control in tab order took the focus and lit.
  EXPECT_EQ(form_->ActiveControl()->Name(), "Command1");
  EXPECT_EQ(Faces(), (std::vector<int>{7, 8}));
}

TEST_F(ExitFormTest, AnyLanguageNumberButZeroIsSpanish) {
  for (const char* record : {"1   ", "2   "}) {
    SCOPED_TRACE(record);
    Start(record);
    EXPECT_EQ(LanguageFlag, "1");
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(5));
    EXPECT_EQ(Faces(), (std::vector<int>{2, 3}));
    forms::test::Run([&] { form_->Unload(); });
  }
}

TEST_F(ExitFormTest, HoverLightsOneButtonAndTheBackgroundLightsNone) {
  Start("0   ");
  forms::test::MoveOver(*form_, "Command2");
  EXPECT_EQ(Faces(), (std::vector<int>{6, 9}));
  forms::test::MoveOver(*form_, "Command1");  // straight onto the other button
  EXPECT_EQ(Faces(), (std::vector<int>{7, 8}));
  forms::test::MoveOver(*form_, "Picture1", 5);  // the question has no rule
  EXPECT_EQ(Faces(), (std::vector<int>{7, 8}));
  forms::test::MoveTo(*form_, 60, 60);  // the form's own background
  EXPECT_EQ(Faces(), (std::vector<int>{6, 8}));
  forms::test::MoveOver(*form_, "Command2");
  forms::test::MoveTo(*form_, 2300, 1700);  // inside Frame1; the focus stays on Command1
  EXPECT_EQ(Faces(), (std::vector<int>{6, 8}));
  EXPECT_EQ(form_->ActiveControl()->Name(), "Command1");
}

TEST_F(ExitFormTest, RepeatedMovesAssignNoFaceAgain) {
  Start("0   ");
  auto& accept = form_->Get<forms::CommandButton>("Command2");
  forms::test::MoveOver(*form_, "Command2");
  int assigned = accept.PictureAssignments();
  for (int i = 0; i < 5; ++i) forms::test::MoveOver(*form_, "Command2");
  EXPECT_EQ(accept.PictureAssignments(), assigned);
}

TEST_F(ExitFormTest, FocusMovesTheLightWithIt) {
  Start("0   ");
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(form_->ActiveControl()->Name(), "Command2");
  EXPECT_EQ(Faces(), (std::vector<int>{6, 9}));
}

TEST_F(ExitFormTest, WithoutSettingsLoadStopsAndTheFacesComeWithThePointer) {
  Start("", false);
  EXPECT_EQ(LanguageFlag, "");
  EXPECT_TRUE(Shown(0));  // both questions stay
  EXPECT_TRUE(Shown(5));
  EXPECT_FALSE(form_->window.topMost);
  EXPECT_TRUE(form_->window.layered);
  forms::test::MoveOver(*form_, "Command2");
  EXPECT_EQ(Faces(), (std::vector<int>{6, 9}));  // an empty flag reads as English
  EXPECT_TRUE(forms::test::Click(*form_, "Command2"));
  EXPECT_EQ(dir_.Read("config/salir.sol"), "1\r\n");
}

TEST_F(ExitFormTest, LanguageRecordThatIsNoNumberStopsLoadToo) {
  Start("es  ");
  EXPECT_EQ(LanguageFlag, "");
  EXPECT_FALSE(form_->window.topMost);
  // No faces from Load; the focus handler gives the English ones (the flag is empty).
  EXPECT_EQ(Faces(), (std::vector<int>{7, 8}));
}

TEST_F(ExitFormTest, TimerKeepsThePointerOnTheWindow) {
  Start("0   ");
  // Placed at 356, 312 (312 x 143): limits 369 1/3 and 655 2/3 across, 325 1/3 and 441 2/3 down.
  forms::test::SetCursor(0, 1000);
  forms::test::Run([&] { CursorTrap(*form_); });
  win::POINT p = forms::test::Cursor();
  EXPECT_EQ(p.x, 369);
  EXPECT_EQ(p.y, 442);
  EXPECT_TRUE(form_->HasHandler("Timer1", forms::EventKind::Timer));
  EXPECT_EQ(form_->Get<forms::Timer>("Timer1").interval, 1);
}

}  // namespace
