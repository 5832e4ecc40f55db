// clockset.bin's calendar panel driven in the test process: the calendar button by year field
// and language, the lists' arrows and their wraps, picks in the calendar, OK and Cancel while
// it is open, a start year the lists lack and a date the month lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/clockset/clockset.h"
#include "dialogs/clockset/state.h"
#include "menu/menu.h"
#include "platform/forms/forms.h"
#include "platform/forms/layout.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

std::string DateFile(const char* language, const char* year, const char* month, const char* day) {
  return std::string(language) + "\r\n" + year + "\r\n" + month + "\r\n" + day + "\r\n12\r\n5\r\n9\r\n";
}

class ClocksetCalendarTest : public ::testing::Test {
 protected:
  // A second start in one case begins from the toolkit and the program as they started.
  void Start(const std::string& dateFile) {
    if (form_) {
      forms::ResetFormsState();
      ResetMenuState();
      ResetClocksetState();
    }
    forms::SetScreenSize(1024, 768);
    dir_.Write("config/dspmod.sol", "wind\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, "0   "}, {41, "CSOD"}}));
    dir_.Write("config/fecha.sol", dateFile);
    DefineClocksetForms();
    form_ = &forms::GetForm("Form1");
    forms::test::Start("Form1");
  }
  forms::TextBox& Field(int index) { return form_->Get<forms::TextBox>("Text1", index); }
  forms::MonthView& Calendar() { return form_->Get<forms::MonthView>("MonthView1"); }
  forms::CommandButton& Button(const char* name) { return form_->Get<forms::CommandButton>(name); }
  forms::ComboBox& List(int index) { return form_->Get<forms::ComboBox>("Combo1", index); }
  std::string Focused() {
    forms::Control* c = form_->ActiveControl();
    return c ? c->Name() + "(" + std::to_string(c->Index()) + ")" : "none";
  }
  std::string Shown() {
    return std::to_string(Calendar().Day()) + "/" + std::to_string(Calendar().Month()) + "/" +
           std::to_string(Calendar().Year());
  }
  std::string Lists() {
    auto entry = [](forms::ComboBox& l) { return l.ListIndex() < 0 ? std::string("-") : l.List(l.ListIndex()); };
    return entry(List(0)) + " " + entry(List(1));
  }
  std::string Fields() { return Field(3).Text() + "/" + Field(2).Text() + "/" + Field(1).Text(); }
  void SetYearField(const std::string& text) {
    FormLoading = -1;
    Field(1).SetText(text);
    FormLoading = 0;
  }
  // The button's Click as the program raises it (a real click first checks the field left).
  void RaiseClick(const char* name) {
    forms::test::Run([&] { Button(name).RaiseEvent(forms::EventKind::Click); });
  }
  void ClickCell(int row, int column) {
    forms::layout::CalendarGrid g = forms::layout::MonthViewGrid(Calendar());
    float x = forms::AbsoluteLeft(Calendar()) + (g.left + g.columnWidth * (float(column) + 0.5f)) * 15;
    float y = forms::AbsoluteTop(Calendar()) + (g.daysTop + g.rowHeight * (float(row) + 0.5f)) * 15;
    forms::test::ClickAt(*form_, x, y);
  }
  bool Open() { return Calendar().Visible(); }

  testing_support::TempWorkdir dir_;
  forms::Form* form_ = nullptr;
};

TEST_F(ClocksetCalendarTest, CalendarButtonOpensOnlyForTheListsYears) {
  struct Case {
    const char* year;
    bool opens;
    const char* english;
    const char* spanish;
  } cases[] = {
      {"1900", true, "", ""},
      {"2100", true, "", ""},
      {"1899", false, "Min year: 1900", "A\xF1o m\xEDnimo: 1900"},
      {"2101", false, "Max year: 2100", "A\xF1o m\xE1ximo: 2100"},
      {"abc", false, "Year not available", "A\xF1o no disponible"},
  };
  for (const char* language : {"0", "1"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language) + " " + c.year);
      Start(DateFile(language, "2000", "6", "15"));
      Button("Command3").toolTipText = "left from before";
      SetYearField(c.year);
      RaiseClick("Command3");
      forms::CommandButton& button = Button("Command3");
      EXPECT_EQ(Open(), c.opens);
      EXPECT_EQ(button.Visible(), !c.opens);
      EXPECT_EQ(button.Enabled(), !c.opens);
      EXPECT_EQ(Field(1).Visible(), !c.opens);
      EXPECT_EQ(button.toolTipText, *language == '1' ? c.spanish : c.english);
      const forms::Picture& pressed = c.opens ? button.GetPicture() : form_->Get<forms::Image>("Image1").picture;
      EXPECT_EQ(button.downPicture.get(), pressed.get());
      EXPECT_EQ(Button("Command9").Visible(), !c.opens);
      EXPECT_EQ(Button("Command5").Visible(), c.opens);
      EXPECT_EQ(form_->Get<forms::PictureBox>("Picture8").Visible(), c.opens);
      // "Hoy" over the today line in Spanish only.
      auto& today = form_->Get<forms::PictureBox>("Picture9");
      EXPECT_EQ(today.Visible(), c.opens && *language == '1');
      if (today.Visible()) {
        ASSERT_EQ(today.PrintedTexts().size(), 1u);
        EXPECT_EQ(today.PrintedTexts()[0].text, "Hoy");
      }
    }
}

TEST_F(ClocksetCalendarTest, LeavingTheYearFieldSetsTheButtonsLookAndARealClickShowsTheTip) {
  Start(DateFile("0", "2000", "6", "15"));
  EXPECT_EQ(Button("Command3").downPicture.get(), Button("Command3").GetPicture().get());
  forms::test::Run([&] { Field(1).SetSelText("2101"); });
  ASSERT_EQ(Field(1).Text(), "2101");
  forms::test::Click(*form_, "Command3");
  EXPECT_FALSE(Open());
  EXPECT_EQ(Button("Command3").toolTipText, "Max year: 2100");
  EXPECT_EQ(Button("Command3").downPicture.get(), form_->Get<forms::Image>("Image1").picture.get());
  // Back to a year it holds: leaving the field clears the tip, the next click opens.
  forms::test::Run([&] { forms::SetFocus(Field(1)); });
  forms::test::Run([&] { Field(1).SetSelText("2100"); });
  forms::test::Run([&] { forms::SetFocus(Field(2)); });
  EXPECT_EQ(Button("Command3").toolTipText, "");
  forms::test::Click(*form_, "Command3");
  EXPECT_TRUE(Open());
}

TEST_F(ClocksetCalendarTest, ArrowsStepTheListsWrapAndMoveTheCalendar) {
  struct Case {
    const char* year;
    const char* month;
    const char* arrow;
    const char* lists;
    const char* shown;
  } cases[] = {
      {"2000", "1", "Command5", "December 2000", "15/12/2000"},
      {"2000", "12", "Command6", "January 2000", "15/1/2000"},
      {"2000", "6", "Command6", "July 2000", "15/7/2000"},
      {"2100", "6", "Command8", "June 1900", "15/6/1900"},
      {"1900", "6", "Command7", "June 2100", "15/6/2100"},
      {"1950", "6", "Command7", "June 1949", "15/6/1949"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arrow) + " " + c.month + "/" + c.year);
    Start(DateFile("0", c.year, c.month, "15"));
    RaiseClick("Command3");
    ASSERT_TRUE(Open());
    int redraws = Calendar().Refreshes();
    forms::test::Click(*form_, c.arrow);
    EXPECT_EQ(Lists(), c.lists);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_GT(Calendar().Refreshes(), redraws);
  }
}

TEST_F(ClocksetCalendarTest, PickingANeighbouringMonthsDayMovesBothListsAndKeepsTheDay) {
  Start(DateFile("0", "2000", "12", "31"));
  RaiseClick("Command3");
  ASSERT_EQ(Shown(), "31/12/2000");
  // December 2000 from Sunday 26 November: the sixth week's Monday is 1 January 2001.
  ClickCell(5, 1);
  EXPECT_EQ(Shown(), "1/1/2001");
  EXPECT_EQ(Lists(), "January 2001");
  EXPECT_EQ(CalendarHadFocus, -1);

  Start(DateFile("0", "2100", "12", "31"));
  RaiseClick("Command3");
  forms::test::Run([&] { forms::SetFocus(Calendar()); });
  forms::test::PressKey(*form_, forms::vk::kRight);
  EXPECT_EQ(Shown(), "31/12/2100");
  forms::test::PressKey(*form_, forms::vk::kPrior);
  EXPECT_EQ(Shown(), "30/11/2100");
  EXPECT_EQ(Lists(), "November 2100");
}

TEST_F(ClocksetCalendarTest, OkWhileOpenTakesThePickedDateWholeAndASecondOkWritesIt) {
  Start(DateFile("0", "2000", "2", "15"));
  RaiseClick("Command3");
  forms::test::Run([&] { forms::SetFocus(Calendar()); });
  // 15 February, a month on, two weeks on, two days on: 31 March.
  for (int key : {forms::vk::kNext, forms::vk::kDown, forms::vk::kDown, forms::vk::kRight, forms::vk::kRight})
    forms::test::PressKey(*form_, key);
  ASSERT_EQ(Shown(), "31/3/2000");
  ASSERT_EQ(Lists(), "March 2000");
  // One click after the calendar had the focus: OK acts once (a second action would end).
  EXPECT_FALSE(forms::test::Click(*form_, "Command2"));
  EXPECT_EQ(CalendarHadFocus, 0);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Fields(), "31/3/2000");
  EXPECT_EQ(Focused(), "Text1(4)");
  EXPECT_TRUE(Field(1).Visible());
  EXPECT_TRUE(Button("Command3").Visible() && Button("Command3").Enabled());
  EXPECT_FALSE(form_->Get<forms::PictureBox>("Picture8").Visible());
  EXPECT_FALSE(List(0).Visible());
  EXPECT_EQ(dir_.Read("config/fecha.sol"), DateFile("0", "2000", "2", "15"));
  EXPECT_TRUE(forms::test::Click(*form_, "Command2"));
  EXPECT_EQ(dir_.Read("config/fecha.sol"), DateFile("0", "2000", "3", "31"));
}

TEST_F(ClocksetCalendarTest, CancelWhileOpenDropsThePickAndASecondCancelLeavesTheFile) {
  const std::string file = DateFile("1", "2000", "2", "15");
  Start(file);
  RaiseClick("Command3");
  ClickCell(2, 3);
  ASSERT_NE(Shown(), "15/2/2000");
  EXPECT_FALSE(forms::test::Click(*form_, "Command1"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(Fields(), "15/2/2000");
  EXPECT_EQ(Focused(), "Command1(-1)");
  EXPECT_FALSE(form_->Get<forms::PictureBox>("Picture9").Visible());
  EXPECT_TRUE(form_->Get<forms::PictureBox>("Picture2", 0).Visible());
  EXPECT_FALSE(form_->Get<forms::PictureBox>("Picture2", 1).Visible());
  EXPECT_TRUE(forms::test::Click(*form_, "Command1"));
  EXPECT_EQ(dir_.Read("config/fecha.sol"), file);
}

TEST_F(ClocksetCalendarTest, AStartYearTheListsLackAndADayTheMonthLacks) {
  Start(DateFile("0", "1850", "5", "10"));
  EXPECT_EQ(List(1).ListIndex(), -1);
  int year = Calendar().Year();
  forms::test::Run([&] { List(0).SetListIndex(2); });
  EXPECT_EQ(Calendar().Year(), year) << "an empty year list moves nothing";
  EXPECT_EQ(Calendar().Month(), 3);
  RaiseClick("Command3");
  EXPECT_FALSE(Open());
  EXPECT_EQ(Button("Command3").toolTipText, "Min year: 1900");

  Start(DateFile("0", "2000", "4", "31"));
  RaiseClick("Command3");
  EXPECT_TRUE(Open());
  EXPECT_EQ(Shown(), "30/4/2000");
  EXPECT_EQ(Lists(), "April 2000");
}

TEST_F(ClocksetCalendarTest, WeeksBeginOnMondayInSpanishAndSundayInEnglish) {
  for (const char* language : {"0", "1"}) {
    Start(DateFile(language, "2000", "6", "15"));
    bool spanish = *language == '1';
    EXPECT_EQ(Calendar().firstDayOfWeek, spanish ? 1 : 0);
    EXPECT_EQ(Calendar().dayNames[size_t(Calendar().firstDayOfWeek)], spanish ? "lu" : "Sun");
  }
}

}  // namespace
