// The form toolkit's reset: no form, no active form, no recorded call, the title, screen and
// pointer as at start, and forms of the same names can be defined again.
#include <gtest/gtest.h>

#include "platform/forms/calls.h"
#include "platform/forms/forms.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "platform/forms/winapi.h"

namespace {

forms::Form& DefineForm1(const char* caption) {
  return forms::DefineForm("Form1", [caption](forms::Form& form) {
    form.width = 3000;
    form.height = 1500;
    form.Add<forms::CommandButton>("Command1").caption = caption;
  });
}

}  // namespace

TEST(FormsResetTest, TheToolkitIsAsTheProgramStartedAndTheSameNamesCanBeDefinedAgain) {
  forms::SetProgramTitle("exit");
  forms::SetScreenSize(800, 600);
  forms::test::SetCursor(10, 20);
  DefineForm1("Before");
  forms::test::Start("Form1");
  ASSERT_NE(forms::ActiveForm(), nullptr);
  forms::RecordCall("probe");

  forms::ResetFormsState();

  EXPECT_TRUE(forms::AllForms().empty());
  EXPECT_EQ(forms::ActiveForm(), nullptr);
  EXPECT_TRUE(forms::RecordedCalls().empty());
  EXPECT_EQ(forms::ProgramTitle(), "forms");
  EXPECT_EQ(forms::ScreenWidthPixels(), 1024);
  EXPECT_EQ(forms::test::Cursor().x, 512);
  forms::Form& again = DefineForm1("After");
  forms::test::Start("Form1");
  EXPECT_EQ(forms::ActiveForm(), &again);
  EXPECT_EQ(again.Get<forms::CommandButton>("Command1").caption, "After");
}
