// Pointer events, disabled controls and frames, double clicks, focus, validation and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/testing.h"

namespace {

using forms::EventKind;

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = &forms::DefineForm("Form1", [](forms::Form& f) {
      f.width = 6000;
      f.height = 4000;
      auto& frame = f.Add<forms::Frame>("Frame1");
      frame.left = 3000, frame.top = 0, frame.width = 3000, frame.height = 3000;
      auto& inner = f.Add<forms::CommandButton>("Command2", -1, &frame);
      inner.left = 300, inner.top = 300, inner.width = 1200, inner.height = 450;
      auto& b = f.Add<forms::CommandButton>("Command1");
      b.left = 150, b.top = 150, b.width = 1200, b.height = 450;
      b.tabIndex = 0;  // first in tab order: it has the focus once the form is shown
      auto& t = f.Add<forms::TextBox>("Text1");
      t.left = 150, t.top = 1500, t.width = 1500, t.height = 300;
      auto& p = f.Add<forms::PictureBox>("Picture1", 0);
      p.left = 150, p.top = 2500, p.width = 600, p.height = 600;
    });
    for (const char* c : {"Form1", "Frame1", "Command1", "Command2", "Text1", "Picture1"})
      for (EventKind k : {EventKind::Click, EventKind::DblClick, EventKind::MouseDown, EventKind::MouseUp,
                          EventKind::MouseMove, EventKind::GotFocus, EventKind::LostFocus, EventKind::KeyUp})
        form_->On(c, k, [this, c, k](forms::Event& e) {
          static const char* names[] = {"Load", "Activate", "Unload", "Click", "DblClick", "MouseDown", "MouseUp",
                                        "MouseMove", "GotFocus", "LostFocus", "Validate", "Change", "KeyUp", "Timer"};
          log_.push_back(std::string(c) + "." + names[int(k)] + (k == EventKind::KeyUp ? std::to_string(e.keyCode) : ""));
        });
    forms::test::Start("Form1");
    log_.clear();
  }
  forms::Form* form_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(PointerTest, PressAndReleaseOverTheControlClickIt) {
  forms::test::Click(*form_, "Command1");
  EXPECT_EQ(log_, (std::vector<std::string>{"Command1.MouseDown", "Command1.MouseUp", "Command1.Click"}));
}

TEST_F(PointerTest, ReleaseElsewhereGivesNoClickAndTheMovesFollowThePress) {
  forms::test::Press(*form_, "Command1");
  forms::test::MoveTo(*form_, 5500, 3500);  // outside: the button keeps the pointer
  forms::test::Run([&] { forms::PointerUp(*form_, 5500, 3500, 1, 0); });
  EXPECT_EQ(log_, (std::vector<std::string>{"Command1.MouseDown", "Command1.MouseMove", "Command1.MouseUp"}));
}

TEST_F(PointerTest, MovesGoToTheControlTheFrameOrTheForm) {
  forms::test::MoveOver(*form_, "Command2");
  forms::test::MoveTo(*form_, 5800, 2800);  // inside the frame, over no control
  forms::test::MoveTo(*form_, 2500, 3500);  // the form's background
  EXPECT_EQ(log_, (std::vector<std::string>{"Command2.MouseMove", "Frame1.MouseMove", "Form1.MouseMove"}));
}

TEST_F(PointerTest, DisabledControlsPassThePointerToTheirContainer) {
  form_->Get<forms::CommandButton>("Command1").SetEnabled(false);
  EXPECT_EQ(log_, std::vector<std::string>{"Command1.LostFocus"});
  log_.clear();
  forms::test::Click(*form_, "Command1");
  EXPECT_EQ(log_, (std::vector<std::string>{"Form1.MouseDown", "Form1.MouseUp", "Form1.Click"}));
}

TEST_F(PointerTest, DisabledFrameDisablesWhatItHolds) {
  auto& inner = form_->Get<forms::CommandButton>("Command2");
  form_->Get<forms::Frame>("Frame1").SetEnabled(false);
  EXPECT_TRUE(inner.Enabled());
  EXPECT_FALSE(inner.EffectivelyEnabled());
  EXPECT_FALSE(inner.CanFocus());
  forms::test::Click(*form_, "Command2");
  EXPECT_EQ(log_, (std::vector<std::string>{"Form1.MouseDown", "Form1.MouseUp", "Form1.Click"}));
}

TEST_F(PointerTest, QuickSecondPressIsADoubleClickExceptOnButtons) {
  forms::test::Click(*form_, "Picture1", 0);
  forms::test::Click(*form_, "Picture1", 0);
  forms::test::Click(*form_, "Command1");
  forms::test::Click(*form_, "Command1");
  std::vector<std::string> clicks;
  for (auto& l : log_)
    if (l.find("Click") != std::string::npos) clicks.push_back(l);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Picture1.Click", "Picture1.DblClick", "Command1.Click", "Command1.Click"}));
}

TEST_F(PointerTest, PressMovesTheFocusAndTabFollowsTheTabOrder) {
  forms::test::Press(*form_, "Text1");
  forms::test::Release(*form_, "Text1");
  EXPECT_EQ(log_[0], "Command1.LostFocus");  // the first in tab order had it
  EXPECT_EQ(log_[1], "Text1.GotFocus");
  log_.clear();
  forms::test::PressKey(*form_, forms::vk::kTab);  // past the last: back to the first
  EXPECT_EQ(log_, (std::vector<std::string>{"Text1.LostFocus", "Command1.GotFocus", "Command1.KeyUp9"}));
  log_.clear();
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(log_, (std::vector<std::string>{"Command1.LostFocus", "Command2.GotFocus", "Command2.KeyUp9"}));
}

TEST_F(PointerTest, SpaceOnTheFocusedButtonClicksIt) {
  forms::test::PressKey(*form_, forms::vk::kSpace);
  EXPECT_EQ(log_, (std::vector<std::string>{"Command1.Click", "Command1.KeyUp32"}));
}

TEST_F(PointerTest, CancelledValidationKeepsTheFocusAndSwallowsTheClick) {
  bool cancel = true;
  int validations = 0;
  form_->On("Command1", EventKind::Validate, [&](forms::Event& e) {
    ++validations;
    e.cancel = cancel;
  });
  forms::test::Click(*form_, "Command2");
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(form_->ActiveControl()->Name(), "Command1");
  EXPECT_TRUE(log_.empty());
  // A target that causes no validation takes the focus without asking.
  form_->Get<forms::CommandButton>("Command2").causesValidation = false;
  forms::test::Click(*form_, "Command2");
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(form_->ActiveControl()->Name(), "Command2");
  EXPECT_EQ(log_.back(), "Command2.Click");
}

TEST_F(PointerTest, HidingTheFocusedControlTakesItsFocus) {
  form_->Get<forms::CommandButton>("Command1").SetVisible(false);
  EXPECT_EQ(form_->ActiveControl(), nullptr);
  EXPECT_EQ(log_, std::vector<std::string>{"Command1.LostFocus"});
}

}  // namespace
