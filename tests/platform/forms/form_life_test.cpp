// Loading, showing, activation and unloading of forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/testing.h"

namespace {

using forms::EventKind;

std::vector<std::string> g_log;

void Note(forms::Event& e) {
  static const char* names[] = {"Load", "Activate", "Unload", "Click", "DblClick", "MouseDown", "MouseUp",
                                "MouseMove", "GotFocus", "LostFocus", "Validate", "Change", "KeyUp", "Timer"};
  g_log.push_back((e.control ? e.control->Name() : e.form->Name()) + "." + names[int(e.kind)]);
}

forms::Form& Define(const std::string& name) {
  g_log.clear();
  forms::Form& f = forms::DefineForm(name, [](forms::Form& form) {
    form.width = 3000;
    form.height = 1500;
    auto& b = form.Add<forms::CommandButton>("Command1");
    b.left = 100, b.top = 100, b.width = 1000, b.height = 400;
    b.caption = "Design";
  });
  for (EventKind k : {EventKind::Load, EventKind::Activate, EventKind::Unload}) f.On(name, k, Note);
  f.On("Command1", EventKind::GotFocus, Note);
  return f;
}

TEST(FormLifeTest, ReferenceLoadsHiddenAndShowActivates) {
  forms::Form& f = Define("Form1");
  EXPECT_FALSE(f.Loaded());
  f.Get<forms::CommandButton>("Command1");  // a reference from elsewhere
  EXPECT_TRUE(f.Loaded());
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(g_log, std::vector<std::string>{"Form1.Load"});
  forms::test::Start("Form1");
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(g_log, (std::vector<std::string>{"Form1.Load", "Form1.Activate", "Command1.GotFocus"}));
  EXPECT_EQ(forms::ActiveForm(), &f);
}

TEST(FormLifeTest, LoadCentresTheFormOnTheScreen) {
  forms::SetScreenSize(1024, 768);
  forms::Form& f = Define("Form1");
  f.EnsureLoaded();
  EXPECT_FLOAT_EQ(f.left, (1024 * 15 - 3000) / 2.0f);
  EXPECT_FLOAT_EQ(f.top, (768 * 15 - 1500) / 2.0f);
}

TEST(FormLifeTest, UnloadReturnsToTheDesignAndKeepsTheHandlers) {
  forms::Form& f = Define("Form1");
  forms::test::Start("Form1");
  f.Get<forms::CommandButton>("Command1").caption = "Changed";
  f.backColor = forms::kWhite;
  forms::test::Run([&] { f.Unload(); });
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(forms::ActiveForm(), nullptr);
  EXPECT_EQ(f.Get<forms::CommandButton>("Command1").caption, "Design");
  EXPECT_EQ(f.backColor, forms::kButtonFace);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Form1.Load"), 2);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Form1.Unload"), 1);
}

TEST(FormLifeTest, HidingTheActiveFormActivatesTheOneBehind) {
  forms::Form& first = Define("Form1");
  forms::Form& second = Define("Form2");
  forms::test::Start("Form1");
  forms::test::Start("Form2");
  g_log.clear();
  forms::test::Run([&] { second.Hide(); });
  EXPECT_EQ(forms::ActiveForm(), &first);
  EXPECT_EQ(g_log, std::vector<std::string>{"Form1.Activate"});
  EXPECT_TRUE(second.Loaded());  // hidden forms keep their state
}

TEST(FormLifeTest, UncaughtErrorShowsItsNumberAndEndsTheProgram) {
  forms::SetProgramTitle("probe");
  forms::Form& f = Define("Form1");
  f.On("Command1", EventKind::Click, [](forms::Event&) { forms::Raise(forms::err::kFileNotFound); });
  forms::test::Start("Form1");
  EXPECT_TRUE(forms::test::Click(f, "Command1"));
  EXPECT_TRUE(forms::test::Ended());
  ASSERT_FALSE(forms::RecordedCalls().empty());
  EXPECT_EQ(forms::RecordedCalls().back(), "MsgBox Run-time error '53':  File not found");
}

TEST(FormLifeTest, EndLeavesTheHandlerAtOnce) {
  forms::Form& f = Define("Form1");
  bool after = false;
  f.On("Command1", EventKind::Click, [&](forms::Event&) {
    forms::End();
    after = true;
  });
  forms::test::Start("Form1");
  EXPECT_TRUE(forms::test::Click(f, "Command1"));
  EXPECT_FALSE(after);
}

}  // namespace
