// Values set by the program raise their events at once, nested, and only on a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/layout.h"
#include "platform/forms/testing.h"

namespace {

using forms::EventKind;

class ValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = &forms::DefineForm("Form1", [](forms::Form& f) {
      auto& a = f.Add<forms::Frame>("Frame1");
      a.width = 2000, a.height = 2000;
      auto& b = f.Add<forms::Frame>("Frame2");
      b.left = 2000, b.width = 2000, b.height = 2000;
      for (int i = 1; i <= 2; ++i) {
        auto& o = f.Add<forms::OptionButton>("Option" + std::to_string(i), -1, &a);
        o.top = float(i * 400), o.width = 1500, o.height = 300;
      }
      auto& o3 = f.Add<forms::OptionButton>("Option3", -1, &b);
      o3.width = 1500, o3.height = 300;
      o3.DesignValue(true);
      for (int i = 0; i < 2; ++i) {
        auto& c = f.Add<forms::CheckBox>("Check1", i);
        c.top = 2500, c.left = float(i * 1000), c.width = 900, c.height = 300;
      }
      auto& t = f.Add<forms::TextBox>("Text1");
      t.top = 3000, t.width = 1000, t.height = 300;
      t.maxLength = 4;
      auto& combo = f.Add<forms::ComboBox>("Combo1");
      combo.top = 3500, combo.width = 3000, combo.height = 2000;
      auto& s = f.Add<forms::Slider>("Slider3");
      s.min = 1, s.max = 10;
    });
    form_->EnsureLoaded();
  }
  void Log(const char* control, EventKind kind, const std::function<void(forms::Event&)>& extra = {}) {
    form_->On(control, kind, [this, control, extra](forms::Event& e) {
      log_.push_back(std::string(control) + (e.index >= 0 ? "(" + std::to_string(e.index) + ")" : ""));
      if (extra) extra(e);
    });
  }
  forms::Form* form_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(ValuesTest, CheckBoxClickRunsNestedBeforeTheSetterReturns) {
  auto& first = form_->Get<forms::CheckBox>("Check1", 0);
  auto& second = form_->Get<forms::CheckBox>("Check1", 1);
  Log("Check1", EventKind::Click, [&](forms::Event& e) {
    if (e.index == 0) second.SetValue(1);  // one box's rule sets another
  });
  first.SetValue(1);
  log_.push_back("after");
  EXPECT_EQ(log_, (std::vector<std::string>{"Check1(0)", "Check1(1)", "after"}));
  first.SetValue(1);  // unchanged: nothing
  EXPECT_EQ(log_.size(), 3u);
  forms::test::Click(*form_, "Check1", 1);  // the user's click toggles
  EXPECT_EQ(second.Value(), 0);
  EXPECT_EQ(log_.back(), "Check1(1)");
}

TEST_F(ValuesTest, OptionsFormOneGroupPerContainer) {
  Log("Option1", EventKind::Click);
  Log("Option2", EventKind::Click);
  Log("Option3", EventKind::Click);
  auto& o1 = form_->Get<forms::OptionButton>("Option1");
  auto& o2 = form_->Get<forms::OptionButton>("Option2");
  auto& o3 = form_->Get<forms::OptionButton>("Option3");
  o1.SetValue(true);
  o2.SetValue(true);
  EXPECT_FALSE(o1.Value());
  EXPECT_TRUE(o2.Value());
  EXPECT_TRUE(o3.Value());  // another frame, another group
  o2.SetValue(true);        // already selected: no Click
  forms::test::Click(*form_, "Option1");
  EXPECT_EQ(log_, (std::vector<std::string>{"Option1", "Option2", "Option1"}));
}

TEST_F(ValuesTest, ComboIndexRaisesClickAndShowsTheRow) {
  auto& combo = form_->Get<forms::ComboBox>("Combo1");
  Log("Combo1", EventKind::Click);
  combo.AddItem("Sirius");
  combo.AddItem("Vega");
  combo.SetList(2, "Deneb");  // appends at ListCount
  EXPECT_EQ(combo.ListCount(), 3);
  combo.SetListIndex(1);
  combo.SetListIndex(1);
  EXPECT_EQ(combo.text, "Vega");
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_THROW(combo.SetListIndex(3), forms::FormError);
  // A row clicked by the user is chosen.
  float y = forms::layout::ComboListTop(combo) + forms::layout::RowTwips(combo.font) * 2.5f;
  forms::test::Run([&] {
    forms::PointerDown(*form_, 100, 3500 + y, 1, 0);
    forms::PointerUp(*form_, 100, 3500 + y, 1, 0);
  });
  EXPECT_EQ(combo.ListIndex(), 2);
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(ValuesTest, TextChangesAndTypingLimits) {
  auto& text = form_->Get<forms::TextBox>("Text1");
  Log("Text1", EventKind::Change);
  text.SetText("123456");  // the program may set more than the user may type
  text.SetText("123456");
  EXPECT_EQ(log_.size(), 1u);
  text.SetText("");
  EXPECT_EQ(log_.size(), 2u);  // emptying is a change too
  forms::test::Run([&] { forms::SetFocus(text); });
  forms::test::Type(*form_, "20");
  forms::test::Type(*form_, "245");
  EXPECT_EQ(text.Text(), "2024");
  forms::test::PressKey(*form_, forms::vk::kBack);
  EXPECT_EQ(text.Text(), "202");
  text.locked = true;
  forms::test::Type(*form_, "9");
  EXPECT_EQ(text.Text(), "202");
  EXPECT_EQ(log_.size(), 5u);  // two settings, one typing each, the back space
}

TEST_F(ValuesTest, SliderRefusesValuesOutsideItsRange) {
  auto& slider = form_->Get<forms::Slider>("Slider3");
  slider.SetValue(10);
  EXPECT_EQ(slider.Value(), 10);
  try {
    slider.SetValue(11);
    ADD_FAILURE();
  } catch (const forms::FormError& e) {
    EXPECT_EQ(e.number, 380);
  }
  EXPECT_EQ(slider.Value(), 10);
}

TEST_F(ValuesTest, PictureBoxTakesTheSizeOfItsPictureWhenAutoSized) {
  auto& p = form_->Add<forms::PictureBox>("Picture9");
  p.autoSize = true;
  p.SetPicture(forms::PictureFromPixels(20, 10, {}));
  EXPECT_EQ(p.width, 300);
  EXPECT_EQ(p.height, 150);
}

}  // namespace
