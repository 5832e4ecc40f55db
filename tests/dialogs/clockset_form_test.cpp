// clockset.bin's Form1 driven in the test process: Load from the date file, the field checks
// as a table and as typed, the spin buttons, and Load's failure paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/clockset/clockset.h"
#include "dialogs/clockset/state.h"
#include "menu/menu.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

// 2024-02-29 12:05:09 in Spanish, as the simulator writes it.
const char* kDateFile = "1\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n";

class ClocksetFormTest : public ::testing::Test {
 protected:
  void Start(const std::string& dateFile = kDateFile, bool settings = true) {
    forms::SetScreenSize(1024, 768);
    dir_.Write("config/dspmod.sol", "wind\r\n");
    if (settings) dir_.Write("config/config.sol", testing_support::SettingsFile({{14, "0   "}, {41, "CSOD"}}));
    if (!dateFile.empty()) dir_.Write("config/fecha.sol", dateFile);
    DefineClocksetForms();
    form_ = &forms::GetForm("Form1");
    forms::test::Start("Form1");
  }
  forms::TextBox& Field(int index) { return form_->Get<forms::TextBox>("Text1", index); }
  std::string Text(int index) { return Field(index).Text(); }
  std::string Focused() {
    forms::Control* c = form_->ActiveControl();
    return c ? c->Name() + "(" + std::to_string(c->Index()) + ")" : "none";
  }
  bool WholeSelected(int index) {
    return Field(index).SelStart() == 0 && Field(index).SelLength() == int(Text(index).size());
  }
  // The fields as given, set the way Load sets them: unchecked.
  void SetFields(const std::vector<std::pair<int, std::string>>& texts) {
    FormLoading = -1;
    for (auto& [index, text] : texts) Field(index).SetText(text);
    FormLoading = 0;
  }
  void Focus(int index) {
    forms::test::Run([&] { forms::SetFocus(Field(index)); });
  }
  // Typing into the focused field: its characters, then the key's release.
  void TypeAndRelease(const std::string& text) {
    forms::test::Type(*form_, text);
    forms::test::Run([&] { forms::KeyUp(*form_, text.empty() ? 0 : text.back(), 0); });
  }
  bool PictureShown(const char* name, int index) { return form_->Get<forms::PictureBox>(name, index).Visible(); }

  testing_support::TempWorkdir dir_;
  forms::Form* form_ = nullptr;
};

TEST_F(ClocksetFormTest, LoadFillsTheFieldsListsAndSpanishPictures) {
  Start();
  std::vector<std::string> texts;
  for (int i = 0; i <= 6; ++i) texts.push_back(Text(i));
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2024", "2", "29", "12", "5", "9"}));
  EXPECT_FALSE(Field(0).Visible());
  EXPECT_FALSE(Field(0).Enabled());
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Field(i).Visible()) << i;
  EXPECT_EQ(Field(1).maxLength, 4);
  EXPECT_EQ(Field(6).maxLength, 2);
  EXPECT_EQ(Focused(), "Text1(1)");
  EXPECT_TRUE(WholeSelected(1));
  EXPECT_TRUE(form_->window.topMost);
  EXPECT_EQ(FormLoading, 0);

  auto& months = form_->Get<forms::ComboBox>("Combo1", 0);
  auto& years = form_->Get<forms::ComboBox>("Combo1", 1);
  ASSERT_EQ(months.ListCount(), 12);
  EXPECT_EQ(months.List(0), "Enero");
  EXPECT_EQ(months.List(11), "Diciembre");
  EXPECT_EQ(months.ListIndex(), 1);
  ASSERT_EQ(years.ListCount(), 201);
  EXPECT_EQ(years.List(0), "1900");
  EXPECT_EQ(years.List(200), "2100");
  EXPECT_EQ(years.ListIndex(), 124);
  EXPECT_FALSE(months.Visible());
  EXPECT_FALSE(years.Visible());

  EXPECT_TRUE(PictureShown("Picture1", 0));
  EXPECT_FALSE(PictureShown("Picture1", 5));
  for (const char* label : {"Picture2", "Picture4", "Picture7"}) {
    EXPECT_TRUE(PictureShown(label, 0)) << label;
    EXPECT_FALSE(PictureShown(label, 1)) << label;
  }
  for (const char* button : {"Command1", "Command2", "Command3", "Command9", "Command14"})
    EXPECT_TRUE(form_->Get<forms::CommandButton>(button).Visible()) << button;
  // Spanish normal faces from Load, lit by the pointer as in the exit dialog.
  const auto& store = [&](int i) { return form_->Get<forms::PictureBox>("Picture1", i).GetPicture(); };
  EXPECT_EQ(form_->Get<forms::CommandButton>("Command1").GetPicture(), store(1));
  forms::test::MoveOver(*form_, "Command2");
  EXPECT_EQ(form_->Get<forms::CommandButton>("Command2").GetPicture(), store(4));
  EXPECT_EQ(form_->Get<forms::CommandButton>("Command1").GetPicture(), store(1));
}

TEST_F(ClocksetFormTest, LanguageLineZeroOrNoNumberIsEnglish) {
  for (const char* line : {"0", "es"}) {
    SCOPED_TRACE(line);
    Start(std::string(line) + "\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
    EXPECT_EQ(form_->Get<forms::ComboBox>("Combo1", 0).List(11), "December");
    EXPECT_TRUE(PictureShown("Picture1", 5));
    EXPECT_FALSE(PictureShown("Picture1", 0));
    EXPECT_TRUE(PictureShown("Picture3", 1));
    EXPECT_FALSE(PictureShown("Picture3", 0));
    forms::test::Run([&] { form_->Unload(); });
  }
}

struct FieldCase {
  int index;
  const char* text;
  bool fails;
  std::vector<std::pair<int, std::string>> others;  // year and month beside a day
};

TEST_F(ClocksetFormTest, ValidateDateFieldTable) {
  const FieldCase cases[] = {
      {1, "1799", true, {}},  {1, "1800", false, {}}, {1, "2200", false, {}}, {1, "2201", true, {}},
      {3, "29", true, {{1, "1900"}, {2, "2"}}},  {3, "29", false, {{1, "2000"}, {2, "2"}}},
      {3, "29", false, {{1, "2004"}, {2, "02"}}}, {3, "29", true, {{1, "2100"}, {2, "2"}}},
      {3, "30", true, {{1, "2000"}, {2, "2"}}},  {3, "31", true, {{2, "4"}}},
      {3, "31", false, {{2, "5"}}},              {3, "30", false, {{2, "4"}}},
      {3, "0", true, {{2, "5"}}},
      // A month field that holds no month: the day need only be a number.
      {3, "31", false, {{2, "13"}}},             {3, "x", true, {{2, "13"}}},
      {2, "0", true, {}},     {2, "12", false, {}},   {2, "13", true, {}},
      {4, "24", true, {}},    {4, "23", false, {}},   {4, "0", false, {}},
      {5, "60", true, {}},    {5, "59", false, {}},   {6, "60", true, {}},    {6, "00", false, {}},
      // Only digits count, with blanks around.
      {1, "9E99", true, {}},  {2, "&H9", true, {}},   {4, "1.5", true, {}},   {4, " 7", false, {}},
      {4, "7 ", false, {}},   {4, "-1", true, {}},    {5, "ab", true, {}},    {6, "", true, {}},
      {1, "+2000", true, {}},
  };
  Start();
  const std::vector<std::string> start = {"1", "2024", "2", "29", "12", "5", "9"};
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " '" + c.text + "'");
    SetFields({{1, "2024"}, {2, "2"}, {3, "29"}});
    SetFields(c.others);
    Focus(c.index == 1 ? 2 : 1);  // the check takes the focus itself
    SetFields({{c.index, c.text}});
    bool cancel = false, result = false;
    forms::test::Run([&] { result = ValidateDateField(int16_t(c.index), cancel); });
    EXPECT_EQ(cancel, c.fails);
    EXPECT_EQ(result, c.fails);
    EXPECT_EQ(Text(c.index), c.fails ? start[size_t(c.index)] : std::string(c.text));
    if (c.fails) {
      EXPECT_EQ(Focused(), "Text1(" + std::to_string(c.index) + ")");
      EXPECT_TRUE(WholeSelected(c.index));
    }
  }
}

TEST_F(ClocksetFormTest, PassingFieldKeepsACancelAlreadySetAndIndexOutsideDoesNothing) {
  Start();
  Focus(4);
  bool cancel = true;
  forms::test::Run([&] { EXPECT_TRUE(ValidateDateField(4, cancel)); });
  EXPECT_TRUE(cancel);
  EXPECT_TRUE(WholeSelected(4));
  cancel = false;
  SetFields({{0, "zz"}});
  forms::test::Run([&] { EXPECT_FALSE(ValidateDateField(0, cancel)); });
  forms::test::Run([&] { EXPECT_FALSE(ValidateDateField(7, cancel)); });
  EXPECT_EQ(Text(0), "zz");
}

TEST_F(ClocksetFormTest, TypingChecksAtFullWidthAndLeavingChecksTheRest) {
  Start();
  TypeAndRelease("2201");  // replaces the selected year: set back at its fourth digit
  EXPECT_EQ(Text(1), "2024");
  EXPECT_TRUE(WholeSelected(1));
  TypeAndRelease("2000");
  EXPECT_EQ(Text(1), "2000");
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Focused(), "Text1(2)");
  EXPECT_TRUE(WholeSelected(2));
  TypeAndRelease("1");
  TypeAndRelease("3");  // month 13 at its second digit
  EXPECT_EQ(Text(2), "2");
  TypeAndRelease("0");  // one character: kept until the field is left
  EXPECT_EQ(Text(2), "0");
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Text(2), "2");
  EXPECT_EQ(Focused(), "Text1(2)");
  EXPECT_TRUE(WholeSelected(2));
  // Hour 7 passes when left; 24 is set back as it is typed.
  forms::test::PressKey(*form_, forms::vk::kTab);
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Focused(), "Text1(4)");
  TypeAndRelease("24");
  EXPECT_EQ(Text(4), "12");
  TypeAndRelease("7");
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Text(4), "7");
  EXPECT_EQ(Focused(), "Text1(5)");
}

TEST_F(ClocksetFormTest, KeyReleaseSetsBackALetterOrAnEmptyField) {
  Start();
  Focus(5);
  TypeAndRelease("a");
  EXPECT_EQ(Text(5), "5");
  EXPECT_EQ(Focused(), "Text1(5)");
  forms::test::Run([&] { Field(5).SetSelStart(1); });
  forms::test::PressKey(*form_, forms::vk::kBack);
  EXPECT_EQ(Text(5), "5");
  EXPECT_EQ(Field(5).SelLength(), 0);  // the selection is left alone
}

TEST_F(ClocksetFormTest, ChangingTheMonthDoesNotCheckTheDayAgain) {
  Start("0\r\n2024\r\n1\r\n31\r\n12\r\n5\r\n9\r\n");
  Focus(2);
  TypeAndRelease("04");
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Text(3), "31");
  EXPECT_EQ(Focused(), "Text1(3)");
  // Typed anew, the day is checked against April; its start value 31 that comes back is not
  // checked again, and leaving keeps failing until a day of April is typed.
  TypeAndRelease("32");
  EXPECT_EQ(Text(3), "31");
  EXPECT_TRUE(WholeSelected(3));
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Focused(), "Text1(3)");
  EXPECT_EQ(Text(3), "31");
  TypeAndRelease("30");
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Focused(), "Text1(4)");
}

TEST_F(ClocksetFormTest, StartYearOutsideTheRangeComesBackOnceAndStops) {
  Start("0\r\n1700\r\n1\r\n31\r\n12\r\n5\r\n9\r\n");
  TypeAndRelease("2500");
  EXPECT_EQ(Text(1), "1700");
  EXPECT_TRUE(WholeSelected(1));
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Focused(), "Text1(1)");
  EXPECT_EQ(Text(1), "1700");
  // The year lies outside the list: Load stopped at its selection, and nothing else failed.
  EXPECT_EQ(form_->Get<forms::ComboBox>("Combo1", 1).ListIndex(), -1);
  EXPECT_EQ(FormLoading, 0);
}

struct SpinCase {
  const char* button;
  int field;
  const char* before;
  const char* after;
};

TEST_F(ClocksetFormTest, SpinButtonsStepTheTimeAndWrap) {
  const SpinCase cases[] = {
      {"Command9", 4, "0", "23"},  {"Command10", 4, "23", "0"}, {"Command9", 4, "12", "11"},
      {"Command11", 5, "0", "59"}, {"Command12", 5, "59", "0"}, {"Command13", 6, "0", "59"},
      {"Command14", 6, "59", "0"}, {"Command14", 6, "09", "10"}, {"Command10", 4, "05", "6"},
  };
  Start();
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.before);
    SetFields({{c.field, c.before}});
    forms::test::Click(*form_, c.button);
    EXPECT_EQ(Text(c.field), c.after);
  }
}

TEST_F(ClocksetFormTest, FailingFieldSwallowsTheClickOnOk) {
  Start();
  Focus(2);
  TypeAndRelease("0");
  EXPECT_FALSE(forms::test::Click(*form_, "Command2"));  // the program goes on
  EXPECT_EQ(Focused(), "Text1(2)");
  EXPECT_EQ(Text(2), "2");
  EXPECT_EQ(dir_.Read("config/fecha.sol"), kDateFile);
  EXPECT_TRUE(forms::test::Click(*form_, "Command2"));
}

TEST_F(ClocksetFormTest, WithoutTheDateFileTheFieldsStartEmptyEnglishAndToldAndOkLeaves) {
  Start("");
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(Text(i), "") << i;
  EXPECT_FALSE(form_->window.topMost);
  EXPECT_TRUE(form_->window.layered);
  EXPECT_EQ(form_->Get<forms::ComboBox>("Combo1", 0).ListCount(), 0);
  EXPECT_EQ(FormLoading, 0);
  EXPECT_GE(testing_support::CallIndex(forms::RecordedCalls(), "MsgBox The date file config\\fecha.sol cannot be read."), 0);
  forms::test::MoveOver(*form_, "Command1");  // the faces come with the pointer, in English
  EXPECT_EQ(form_->Get<forms::CommandButton>("Command1").GetPicture(),
            form_->Get<forms::PictureBox>("Picture1", 7).GetPicture());
  // The empty focused year does not hold OK: with empty fields it ends writing nothing.
  EXPECT_TRUE(forms::test::Click(*form_, "Command2"));
  EXPECT_FALSE(dir_.Exists("config/fecha.sol"));
}

TEST_F(ClocksetFormTest, ShortDateFileFillsWhatItHolds) {
  Start("1\r\n2024\r\n2\r\n");
  EXPECT_EQ(Text(2), "2");
  EXPECT_EQ(Text(3), "");
  EXPECT_FALSE(form_->window.topMost);  // Load stopped before the placement
  EXPECT_TRUE(forms::test::Click(*form_, "Command2"));
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "1\r\n2024\r\n2\r\n");
}

}  // namespace
