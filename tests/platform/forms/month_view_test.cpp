// The month calendar: its date kept within 1900 ... 2100 and whole whatever order the parts
// are set in, the six weeks it shows from the week's first day, and the user's picks by
// mouse and keys, which alone raise SelChange. Also the text printed into a picture box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/layout.h"
#include "platform/forms/testing.h"

namespace {

using forms::CalendarDate;

class MonthViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = &forms::DefineForm("Form1", [](forms::Form& f) {
      f.width = 4500;
      f.height = 3600;
      auto& m = f.Add<forms::MonthView>("MonthView1");
      m.left = 150, m.top = 150, m.width = 3900, m.height = 3360;
      auto& p = f.Add<forms::PictureBox>("Picture9");
      p.font = forms::Font{"MS Sans Serif", 12, true};
      p.foreColor = forms::Rgb(0x80, 0x80, 0xFF);
    });
    form_->On("MonthView1", forms::EventKind::SelChange, [this](forms::Event&) { ++changes_; });
    forms::test::Start("Form1");
  }
  forms::MonthView& Calendar() { return form_->Get<forms::MonthView>("MonthView1"); }
  std::string Shown() {
    auto& m = Calendar();
    return std::to_string(m.Day()) + "/" + std::to_string(m.Month()) + "/" + std::to_string(m.Year());
  }
  // A press on a cell of the six weeks, twips in the form.
  void ClickCell(int row, int column) {
    forms::layout::CalendarGrid g = forms::layout::MonthViewGrid(Calendar());
    float x = Calendar().left + (g.left + g.columnWidth * (float(column) + 0.5f)) * 15;
    float y = Calendar().top + (g.daysTop + g.rowHeight * (float(row) + 0.5f)) * 15;
    forms::test::ClickAt(*form_, x, y);
  }
  forms::Form* form_ = nullptr;
  int changes_ = 0;
};

TEST_F(MonthViewTest, SettersKeepTheDateWholeAndInRange) {
  struct Case {
    const char* name;
    CalendarDate start;
    std::vector<std::pair<char, int>> sets;  // 'd' day, 'm' month, 'y' year
    const char* shown;
  } cases[] = {
      {"31 April shows as its last day", {2000, 1, 1}, {{'m', 4}, {'d', 31}}, "30/4/2000"},
      {"the day set before the month is kept", {2000, 4, 15}, {{'d', 31}, {'m', 3}}, "31/3/2000"},
      {"29 February only in a leap year", {2000, 2, 29}, {{'y', 1900}}, "28/2/1900"},
      {"and back when the year leaps again", {2000, 2, 29}, {{'y', 1900}, {'y', 2004}}, "29/2/2004"},
      {"a year before the range is its first day", {2000, 6, 15}, {{'y', 1899}}, "1/1/1900"},
      {"a year past the range is its last day", {2000, 6, 15}, {{'y', 2101}}, "31/12/2100"},
      {"a month or day past any is the nearest", {2000, 6, 15}, {{'m', 13}, {'d', 0}}, "1/12/2000"},
  };
  for (const Case& c : cases) {
    Calendar().SetDate(c.start);
    for (auto [part, value] : c.sets) {
      if (part == 'd') Calendar().SetDay(value);
      if (part == 'm') Calendar().SetMonth(value);
      if (part == 'y') Calendar().SetYear(value);
    }
    EXPECT_EQ(Shown(), c.shown) << c.name;
  }
  EXPECT_EQ(changes_, 0) << "the program's setters raise nothing";
}

TEST_F(MonthViewTest, KeysMoveByDayWeekAndMonthAndStopAtTheEnds) {
  struct Case {
    CalendarDate start;
    int key;
    const char* shown;
    bool raised;
  } cases[] = {
      {{2000, 12, 31}, forms::vk::kRight, "1/1/2001", true},
      {{2001, 1, 1}, forms::vk::kLeft, "31/12/2000", true},
      {{2000, 3, 3}, forms::vk::kUp, "25/2/2000", true},
      {{2000, 2, 25}, forms::vk::kDown, "3/3/2000", true},
      {{2000, 1, 31}, forms::vk::kNext, "29/2/2000", true},
      {{2000, 1, 15}, forms::vk::kPrior, "15/12/1999", true},
      {{2100, 12, 31}, forms::vk::kRight, "31/12/2100", false},
      {{2100, 12, 31}, forms::vk::kNext, "31/12/2100", false},
      {{1900, 1, 1}, forms::vk::kUp, "1/1/1900", false},
      {{2000, 5, 5}, forms::vk::kHome, "5/5/2000", false},
  };
  forms::test::Run([&] { forms::SetFocus(Calendar()); });
  for (const Case& c : cases) {
    Calendar().SetDate(c.start);
    changes_ = 0;
    forms::test::PressKey(*form_, c.key);
    EXPECT_EQ(Shown(), c.shown) << c.key;
    EXPECT_EQ(changes_, c.raised ? 1 : 0) << c.key;
  }
}

TEST_F(MonthViewTest, WeeksStartOnTheChosenDayAndAClickPicksANeighbouringMonth) {
  // 1 December 2000 was a Friday.
  Calendar().SetDate({2000, 12, 31});
  EXPECT_EQ(Calendar().FirstShown(), (CalendarDate{2000, 11, 26}));
  Calendar().firstDayOfWeek = 1;
  EXPECT_EQ(Calendar().FirstShown(), (CalendarDate{2000, 11, 27}));
  // A month starting on the week's first day shows the week before it too.
  Calendar().SetDate({2001, 1, 15});
  EXPECT_EQ(Calendar().FirstShown(), (CalendarDate{2000, 12, 25}));

  Calendar().firstDayOfWeek = 0;
  Calendar().SetDate({2000, 12, 31});
  ClickCell(5, 1);  // the sixth week's Monday: 1 January 2001
  EXPECT_EQ(Shown(), "1/1/2001");
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(form_->ActiveControl(), &Calendar()) << "the press gives it the focus";
  ClickCell(0, 0);  // now 31 December 2000
  EXPECT_EQ(Shown(), "31/12/2000");
  ClickCell(5, 0);  // the same day, now in its own month's sixth week: nothing changes
  EXPECT_EQ(Shown(), "31/12/2000");
  EXPECT_EQ(changes_, 2);
}

TEST_F(MonthViewTest, PrintedTextKeepsItsPlaceFontAndColourUntilCleared) {
  auto& p = form_->Get<forms::PictureBox>("Picture9");
  p.currentX = 55;
  p.currentY = 30;
  p.Print("Hoy");
  p.foreColor = forms::kWhite;
  p.Print("2");
  ASSERT_EQ(p.PrintedTexts().size(), 2u);
  EXPECT_EQ(p.PrintedTexts()[0].text, "Hoy");
  EXPECT_EQ(p.PrintedTexts()[0].x, 55);
  EXPECT_EQ(p.PrintedTexts()[0].y, 30);
  EXPECT_EQ(p.PrintedTexts()[0].colour, forms::Rgb(0x80, 0x80, 0xFF));
  EXPECT_TRUE(p.PrintedTexts()[0].font.bold);
  EXPECT_EQ(p.PrintedTexts()[1].x, 0) << "a line starts at the left";
  EXPECT_EQ(p.PrintedTexts()[1].y, 30 + forms::layout::RowTwips(p.font));
  EXPECT_EQ(p.PrintedTexts()[1].colour, forms::kWhite);
  p.Cls();
  EXPECT_TRUE(p.PrintedTexts().empty());
  EXPECT_EQ(p.currentY, 0);
}

}  // namespace
