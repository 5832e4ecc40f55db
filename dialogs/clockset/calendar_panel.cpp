// The calendar panel of Form1: the calendar button opens a month calendar with a month list
// and a year list in place of the six fields; OK takes the picked day into the fields, Cancel
// drops it. Only the years the year list holds open it.
#include <optional>
#include <string>

#include "dialogs/clockset/clockset.h"
#include "dialogs/clockset/state.h"
#include "menu/page_design.h"
#include "platform/forms/forms.h"

namespace {

using forms::Event;
using forms::EventKind;

constexpr int kFirstYear = 1900, kLastYear = 2100;

forms::Form& Form1() { return forms::GetForm("Form1"); }
forms::MonthView& MonthView1() { return Form1().Get<forms::MonthView>("MonthView1"); }
forms::ComboBox& Months() { return Form1().Get<forms::ComboBox>("Combo1", 0); }
forms::ComboBox& Years() { return Form1().Get<forms::ComboBox>("Combo1", 1); }
forms::CommandButton& Button(const char* name) { return Form1().Get<forms::CommandButton>(name); }
forms::TextBox& Text1(int index) { return Form1().Get<forms::TextBox>("Text1", index); }
forms::PictureBox& Picture(const char* name, int index = -1) { return Form1().Get<forms::PictureBox>(name, index); }

bool Spanish() { return forms::Val(Text1(0).Text()) != 0; }

constexpr const char* kSpinButtons[] = {"Command9", "Command10", "Command11", "Command12", "Command13", "Command14"};
constexpr const char* kArrows[] = {"Command5", "Command6", "Command7", "Command8"};
constexpr const char* kLabels[6] = {"Picture2", "Picture3", "Picture4", "Picture5", "Picture6", "Picture7"};

// Either state's controls: the fields side shown, or the calendar side.
void ShowFieldsSide(bool shown) {
  for (int index = 1; index <= 6; ++index) Text1(index).SetVisible(shown);
  for (const char* label : kLabels) Picture(label, Spanish() ? 0 : 1).SetVisible(shown);
  for (const char* spin : kSpinButtons) Button(spin).SetVisible(shown);
  Button("Command3").SetVisible(shown);
  Button("Command3").SetEnabled(shown);
}

void ShowCalendarSide(bool shown) {
  MonthView1().SetVisible(shown);
  Months().SetVisible(shown);
  Years().SetVisible(shown);
  for (const char* arrow : kArrows) Button(arrow).SetVisible(shown);
  Picture("Picture8").SetVisible(shown);
  if (!shown) Picture("Picture9").SetVisible(false);
}

// ---- The calendar button ----

struct YearTip {
  const char* english;
  const char* spanish;
};
constexpr YearTip kAboveTip{"Max year: 2100", "A\xF1o m\xE1ximo: 2100"};
constexpr YearTip kBelowTip{"Min year: 1900", "A\xF1o m\xEDnimo: 1900"};
constexpr YearTip kNoNumberTip{"Year not available", "A\xF1o no disponible"};

// The tip that keeps the calendar closed for the year field, none when it opens.
const YearTip* YearFieldTip() {
  std::optional<int> year = DateFieldNumber(Text1(1).Text());
  if (!year) return &kNoNumberTip;
  if (*year > kLastYear) return &kAboveTip;
  if (*year < kFirstYear) return &kBelowTip;
  return nullptr;
}

void OpenCalendar() {
  ShowCalendarSide(true);
  if (Spanish()) {
    forms::PictureBox& today = Picture("Picture9");
    today.Cls();
    today.currentX = 55;
    today.currentY = 30;
    today.SetVisible(true);
    today.Print("Hoy");
  }
  for (const char* spin : kSpinButtons) Button(spin).SetVisible(false);
  // The fields' date; one the calendar lacks (31 April) shows as the nearest it has.
  MonthView1().SetDate({int(forms::Val(Text1(1).Text())), int(forms::Val(Text1(2).Text())),
                        int(forms::Val(Text1(3).Text()))});
  Months().SetListIndex(MonthView1().Month() - 1);
  Years().SetListIndex(MonthView1().Year() - kFirstYear);
  for (int index = 1; index <= 6; ++index) Text1(index).SetVisible(false);
  for (const char* label : kLabels) Picture(label, Spanish() ? 0 : 1).SetVisible(false);
  Button("Command3").SetVisible(false);
  Button("Command3").SetEnabled(false);
}

void Command3_Click(Event&) {
  forms::CommandButton& button = Button("Command3");
  if (const YearTip* tip = YearFieldTip()) {
    button.downPicture = Form1().Get<forms::Image>("Image1").picture;
    button.toolTipText = Spanish() ? tip->spanish : tip->english;
    return;
  }
  button.toolTipText.clear();
  button.downPicture = button.GetPicture();
  OpenCalendar();
}

// ---- The lists and the calendar in step ----

// Either list changed: the calendar follows what they hold; a list without a selection
// (the year list while the start year lies outside it) moves nothing.
void Combo1_Click(Event&) {
  if (Years().ListIndex() >= 0) MonthView1().SetYear(kFirstYear + Years().ListIndex());
  if (Months().ListIndex() >= 0) MonthView1().SetMonth(Months().ListIndex() + 1);
  MonthView1().Refresh();
}

struct ArrowStep {
  const char* button;
  bool years;
  int step;
};
constexpr ArrowStep kArrowSteps[] = {
    {"Command5", false, -1}, {"Command6", false, 1}, {"Command7", true, -1}, {"Command8", true, 1}};

void StepList(const ArrowStep& a) {
  forms::ComboBox& list = a.years ? Years() : Months();
  int count = list.ListCount();
  if (count <= 0) return;
  int from = list.ListIndex() >= 0 ? list.ListIndex() : (a.years ? MonthView1().Year() - kFirstYear : MonthView1().Month() - 1);
  list.SetListIndex(((from + a.step) % count + count) % count);
}

// The user picked a day: the lists follow, year first, and the calendar keeps the pick.
void MonthView1_SelChange(Event&) {
  forms::CalendarDate picked = MonthView1().Value();
  Years().SetListIndex(picked.year - kFirstYear);
  Months().SetListIndex(picked.month - 1);
  MonthView1().SetDate(picked);
}

// ---- Closing ----

void SetField(int index, int value) { Text1(index).SetText(std::to_string(value)); }

}  // namespace

void SetCalendarButtonLook() {
  forms::CommandButton& button = Button("Command3");
  if (YearFieldTip()) {
    button.downPicture = Form1().Get<forms::Image>("Image1").picture;
    return;
  }
  button.toolTipText.clear();
  button.downPicture = button.GetPicture();
}

bool CalendarOpen() { return MonthView1().Visible(); }

void CloseCalendar(bool takeDate) {
  ShowFieldsSide(true);
  Picture("Picture8").SetVisible(false);
  Picture("Picture9").SetVisible(false);
  if (takeDate) {
    // Year and month before the day, so the day's check judges it against its own month.
    SetField(1, Years().ListIndex() >= 0 ? Years().ListIndex() + kFirstYear : MonthView1().Year());
    SetField(2, Months().ListIndex() >= 0 ? Months().ListIndex() + 1 : MonthView1().Month());
    SetField(3, MonthView1().Day());
  }
  ShowCalendarSide(false);
  forms::SetFocus(takeDate ? static_cast<forms::Control&>(Text1(4)) : Button("Command1"));
}

forms::Image& DesignCalendarPanel(forms::Form& f, forms::Frame& frame) {
  auto& calendar = f.Add<forms::MonthView>("MonthView1", -1, &frame);
  Place(calendar, 210, 420, 3900, 3360);
  calendar.DesignVisible(false);
  auto& strip = f.Add<forms::PictureBox>("Picture8", -1, &frame);
  Place(strip, 105, 375, 4125, 735);
  auto& today = f.Add<forms::PictureBox>("Picture9", -1, &frame);
  Place(today, 810, 3405, 750, 360);
  today.font = forms::Font{"MS Sans Serif", 12, true};
  today.foreColor = forms::Rgb(0x80, 0x80, 0xFF);
  for (forms::PictureBox* p : {&strip, &today}) {
    p->backColor = forms::kBlack;
    p->bordered = false;
    p->DesignVisible(false);
  }
  auto& red = f.Add<forms::Image>("Image1");
  red.picture = forms::ResourcePicture("clockset", "Image1.png");
  red.DesignVisible(false);
  return red;
}

// The arrows lie over Picture8, so they are made after it and after the lists.
void DesignCalendarArrows(forms::Form& f, forms::Frame& frame, forms::CommandButton& calendarButton,
                          const forms::Image& red) {
  struct Place_ {
    const char* name;
    float left, top;
    const char* face;
  } places[] = {{"Command5", 510, 450, "Previous"},
                {"Command6", 510, 675, "Next"},
                {"Command7", 3360, 450, "Previous"},
                {"Command8", 3360, 675, "Next"}};
  for (const Place_& p : places)
    AddPictureButton(f, p.name, p.left, p.top, 435, 210, &frame)
        .SetPicture(forms::ResourcePicture("selectors", std::string(p.face) + ".png"));
  calendarButton.disabledPicture = red.picture;
}

void DefineCalendarPanel(forms::Form& f) {
  f.On("Command3", EventKind::Click, Command3_Click);
  f.On("Combo1", EventKind::Click, Combo1_Click);
  for (const ArrowStep& a : kArrowSteps) f.On(a.button, EventKind::Click, [&a](Event&) { StepList(a); });
  f.On("MonthView1", EventKind::SelChange, MonthView1_SelChange);
  f.On("MonthView1", EventKind::GotFocus, [](Event&) { CalendarHadFocus = -1; });
  // The toolkit hands a button its click even after the calendar had the focus, so the
  // release only clears the flag: the click runs the action, once.
  for (const char* name : {"Command1", "Command2", "Command5", "Command6", "Command7", "Command8"})
    f.On(name, EventKind::MouseUp, [](Event&) { CalendarHadFocus = 0; });
}
