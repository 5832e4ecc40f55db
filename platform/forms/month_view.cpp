// The month calendar's dates: the range it keeps, the six weeks it shows, the user's picks.
#include <algorithm>

#include "platform/forms/controls.h"
#include "platform/forms/input.h"
#include "platform/forms/layout.h"

namespace forms {

namespace {

// Days since 1 March of year 0, so that leap days fall at the end of a cycle.
int DayNumber(CalendarDate d) {
  int y = d.month <= 2 ? d.year - 1 : d.year;
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  int doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

CalendarDate FromDayNumber(int z) {
  int era = (z >= 0 ? z : z - 146096) / 146097;
  int doe = z - era * 146097;
  int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int mp = (5 * doy + 2) / 153;
  int day = doy - (153 * mp + 2) / 5 + 1;
  int month = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool Before(CalendarDate a, CalendarDate b) { return DayNumber(a) < DayNumber(b); }

CalendarDate Kept(CalendarDate d) {
  d.month = std::clamp(d.month, 1, 12);
  d.day = std::clamp(d.day, 1, MonthView::MonthLength(d.year, d.month));
  if (Before(d, MonthView::kFirst)) return MonthView::kFirst;
  if (Before(MonthView::kLast, d)) return MonthView::kLast;
  return d;
}

}  // namespace

MonthView::MonthView(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::MonthView, std::move(n), i, c) {
  backColor = kWhite;
  asked_ = date_ = {2000, 1, 1};
}

int MonthView::MonthLength(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

CalendarDate MonthView::AddDays(CalendarDate date, int days) { return FromDayNumber(DayNumber(date) + days); }

void MonthView::Settle() {
  asked_.day = std::clamp(asked_.day, 1, 31);
  asked_.month = std::clamp(asked_.month, 1, 12);
  date_ = Kept(asked_);
  if (Before(asked_, kFirst) || Before(kLast, Kept({asked_.year, asked_.month, 1}))) asked_ = date_;
}

void MonthView::SetDay(int day) {
  asked_.day = day;
  Settle();
}
void MonthView::SetMonth(int month) {
  asked_.month = month;
  Settle();
}
void MonthView::SetYear(int year) {
  asked_.year = year;
  Settle();
}
void MonthView::SetDate(CalendarDate date) {
  asked_ = date;
  Settle();
}

void MonthView::Pick(CalendarDate date) {
  CalendarDate before = date_;
  SetDate(Kept(date));
  if (!(date_ == before)) RaiseEvent(EventKind::SelChange);
}

bool MonthView::PickByKey(int keyCode) {
  CalendarDate d = date_;
  switch (keyCode) {
    case vk::kLeft: Pick(AddDays(d, -1)); return true;
    case vk::kRight: Pick(AddDays(d, 1)); return true;
    case vk::kUp: Pick(AddDays(d, -7)); return true;
    case vk::kDown: Pick(AddDays(d, 7)); return true;
    case vk::kPrior:
    case vk::kNext: {
      int months = d.year * 12 + d.month - 1 + (keyCode == vk::kPrior ? -1 : 1);
      Pick({months / 12, months % 12 + 1, d.day});
      return true;
    }
    default: return false;
  }
}

CalendarDate MonthView::FirstShown() const {
  CalendarDate first{date_.year, date_.month, 1};
  // 1 March of year 0 was a Wednesday.
  int weekday = ((DayNumber(first) + 3) % 7 + 7) % 7;  // 0 Sunday
  int back = (weekday - firstDayOfWeek + 7) % 7;
  // A month starting on the week's first day shows the week before too, as calendars do.
  if (back == 0) back = 7;
  return AddDays(first, -back);
}

namespace layout {

std::optional<CalendarDate> MonthViewDateAt(const MonthView& m, float x, float y) {
  CalendarGrid g = MonthViewGrid(m);
  float px = x / 15 - g.left, py = y / 15 - g.daysTop;
  if (px < 0 || py < 0 || g.columnWidth <= 0 || g.rowHeight <= 0) return std::nullopt;
  int column = int(px / g.columnWidth), row = int(py / g.rowHeight);
  if (column > 6 || row > 5) return std::nullopt;
  return MonthView::AddDays(m.FirstShown(), row * 7 + column);
}

}  // namespace layout

}  // namespace forms
