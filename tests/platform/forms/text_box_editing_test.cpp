// A text box edited as a person edits it: the caret put by a press, a drag or Shift moving the
// selection's free end, a double press selecting a word, then keys and typing acting there.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/layout.h"
#include "platform/forms/testing.h"

namespace {

using forms::EventKind;

struct EditCase {
  const char* name;
  const char* start;  // the box's text; the focus is on Command1 first
  const char* steps;  // one a line: press/release/click/dblclick N (at the Nth character
                      // boundary), drag N (pointer moved with the button held), key NAME
                      // ([Shift+]Back, Delete, Left, Right, Home, End), type TEXT
  const char* text;
  int selStart, selLength;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

const EditCase kCases[] = {
    // The press after the focus handler selected the whole: the caret goes where it fell.
    {"PressPutsTheCaretWhereItFalls", "2024", "click 2", "2024", 2, 0},
    {"BackSpacesAtTheClickedEndThenDigits", "2024", "click 4\nkey Back\nkey Back\ntype 99", "2099", 4, 0},
    {"DeleteAtTheClickedStart", "2024", "click 0\nkey Delete\ntype 3", "3024", 1, 0},
    {"ShiftHomeFromTheEndSelectsAllAndTypingReplacesIt", "2024", "click 4\nkey Shift+Home\ntype 1999", "1999", 4, 0},
    {"ShiftLeftTwiceThenDelete", "2024", "click 4\nkey Shift+Left\nkey Shift+Left\nkey Delete", "20", 2, 0},
    {"ShiftRightFromTheMiddle", "2024", "click 1\nkey Shift+Right\nkey Shift+Right", "2024", 1, 2},
    {"DragSelectsWhatThePointerCrossedEitherWay", "2024", "press 3\ndrag 1\nrelease 1", "2024", 1, 2},
    {"DraggedSelectionIsTypedOver", "2024", "press 1\ndrag 3\nrelease 3\ntype 77", "2774", 3, 0},
    {"DoublePressSelectsTheWordUnderIt", "12 345", "click 4\ndblclick 4", "12 345", 3, 3},
    {"EndAfterASelectionEmptiesIt", "2024", "click 4\nkey Shift+Home\nkey End", "2024", 4, 0},
};

class TextBoxEditingTest : public ::testing::TestWithParam<EditCase> {
 protected:
  void SetUp() override {
    form_ = &forms::DefineForm("Form1", [](forms::Form& f) {
      f.width = 6000;
      f.height = 3000;
      auto& b = f.Add<forms::CommandButton>("Command1");
      b.left = 150, b.top = 150, b.width = 1200, b.height = 450;
      auto& t = f.Add<forms::TextBox>("Text1");
      t.left = 1500, t.top = 1500, t.width = 1800, t.height = 420;
      t.alignment = forms::Align::Centre;
      t.font = forms::Font{"MS Sans Serif", 12, true};
    });
    // The date dialog's handler: the focus selects the whole text.
    form_->On("Text1", EventKind::GotFocus, [this](forms::Event&) {
      box().SetSelStart(0);
      box().SetSelLength(int(box().Text().size()));
    });
    forms::test::Start("Form1");
  }
  forms::TextBox& box() { return form_->Get<forms::TextBox>("Text1"); }
  // Twips inside the form at the Nth character boundary of the text as it stands.
  float BoundaryX(int n) {
    forms::TextBox& t = box();
    float pixels = forms::layout::TextBoxTextLeft(t) + forms::layout::TextPixels(t.font, t.Text().substr(0, size_t(n)));
    return t.left + pixels * 15;
  }
  void Step(const std::string& line) {
    std::istringstream in(line);
    std::string verb, arg;
    in >> verb >> arg;
    float y = box().top + box().height / 2;
    if (verb == "type") {
      forms::test::Type(*form_, line.substr(5));
      return;
    }
    if (verb == "key") {
      int shift = arg.rfind("Shift+", 0) == 0 ? 1 : 0;
      if (shift) arg.erase(0, 6);
      const std::pair<const char*, int> keys[] = {{"Back", forms::vk::kBack}, {"Delete", forms::vk::kDelete},
                                                  {"Left", forms::vk::kLeft}, {"Right", forms::vk::kRight},
                                                  {"Home", forms::vk::kHome}, {"End", forms::vk::kEnd}};
      for (auto& [name, code] : keys)
        if (arg == name) forms::test::PressKey(*form_, code, shift);
      return;
    }
    float x = BoundaryX(std::stoi(arg));
    forms::test::Run([&] {
      if (verb == "press" || verb == "click" || verb == "dblclick") forms::PointerDown(*form_, x, y, 1, 0);
      if (verb == "drag") forms::PointerMove(*form_, x, y, 1, 0);
      if (verb == "release" || verb == "click" || verb == "dblclick") forms::PointerUp(*form_, x, y, 1, 0);
    });
  }
  forms::Form* form_ = nullptr;
};

TEST_P(TextBoxEditingTest, EditsWhereThePointerAndTheKeysPutTheCaret) {
  const EditCase& c = GetParam();
  box().SetText(c.start);
  box().maxLength = 4;
  ASSERT_EQ(form_->ActiveControl()->Name(), "Command1");
  std::istringstream steps(c.steps);
  for (std::string line; std::getline(steps, line);) Step(line);
  EXPECT_EQ(box().Text(), c.text);
  EXPECT_EQ(box().SelStart(), c.selStart);
  EXPECT_EQ(box().SelLength(), c.selLength);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBoxEditingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
