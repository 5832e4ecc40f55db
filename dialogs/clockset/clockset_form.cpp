// Form1 of clockset.bin: the six fields of the date and time, the spin buttons of the time,
// the calendar button, Cancel and OK.
//
// Contents
//   Controls and language
//   Design
//   Load and Activate
//   OK, Cancel and the spin buttons
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/clockset/clockset.h"
#include "dialogs/clockset/state.h"
#include "dialogs/frame/frame.h"
#include "menu/page_design.h"
#include "menu/state.h"

namespace {

using forms::Event;
using forms::EventKind;

// ---- Controls and language ----

forms::Form& Form1() { return forms::GetForm("Form1"); }
forms::TextBox& Text1(int index) { return Form1().Get<forms::TextBox>("Text1", index); }

// The language line: a number not 0 is Spanish; a line without a leading number is English.
bool Spanish() { return forms::Val(DateFileLines[0]) != 0; }

struct MonthName {
  const char* english;
  const char* spanish;
};
const MonthName kMonthNames[12] = {
    {"January", "Enero"},     {"February", "Febrero"}, {"March", "Marzo"},        {"April", "Abril"},
    {"May", "Mayo"},          {"June", "Junio"},       {"July", "Julio"},         {"August", "Agosto"},
    {"September", "Septiembre"}, {"October", "Octubre"}, {"November", "Noviembre"}, {"December", "Diciembre"},
};

// The label pictures Picture2 ... Picture7 (year ... second), index 0 Spanish, 1 English.
constexpr const char* kLabels[6] = {"Picture2", "Picture3", "Picture4", "Picture5", "Picture6", "Picture7"};
// Tops of Text1(1 ... 6), twips.
constexpr float kFieldTops[6] = {975, 1455, 1935, 2535, 3015, 3495};

// ---- Design ----

constexpr uint32_t kFieldText = forms::Rgb(0x79, 0x79, 0xFF);
constexpr uint32_t kFieldBack = forms::Rgb(0x12, 0x01, 0xA7);

void StyleLikeAField(forms::Control& c) {
  c.font = forms::Font{"MS Sans Serif", 12, true};
  c.foreColor = kFieldText;
  c.backColor = kFieldBack;
}

forms::TextBox& AddField(forms::Form& f, int index) {
  auto& t = f.Add<forms::TextBox>("Text1", index);
  t.DesignVisible(false);
  if (index == 0) {
    t.DesignEnabled(false);
    return t;
  }
  Place(t, 2265, kFieldTops[index - 1], 735, 420);
  t.maxLength = index == 1 ? 4 : 2;
  t.alignment = forms::Align::Centre;
  StyleLikeAField(t);
  return t;
}

void AddSpinButton(forms::Form& f, forms::Frame& frame, const char* name, float left, float top, const char* face) {
  auto& b = AddPictureButton(f, name, left, top, 255, 420, &frame);
  b.SetPicture(forms::ResourcePicture("clockset", std::string(face) + ".png"));
}

void DesignForm1(forms::Form& f) {
  f.width = 4680;
  f.height = 5055;
  f.backColor = forms::kBlack;
  f.centred = true;

  auto& frame = f.Add<forms::Frame>("Frame1");
  Place(frame, 150, 240, 4335, 4575);
  frame.backColor = forms::kBlack;
  auto& timer = f.Add<forms::Timer>("Timer1", -1, &frame);
  timer.interval = 1;
  // Lowest in the frame: the calendar, then the strip over its title and the today box.
  forms::Image& red = DesignCalendarPanel(f, frame);

  Place(AddPicture(f, "clockset", "Picture1", 0, false), 578, 135, 3525, 540);   // "Introducir fecha"
  Place(AddPicture(f, "clockset", "Picture1", 5, false), 1163, 135, 2355, 540);  // "Enter date"
  for (int i = 0; i < 6; ++i)
    for (int language = 0; language < 2; ++language)
      Place(AddPicture(f, "clockset", kLabels[i], language, false), 850, kFieldTops[i], 1350, 420);

  for (int index = 0; index <= 6; ++index) AddField(f, index);

  AddSpinButton(f, frame, "Command9", 3050, 2295, "SpinDown");
  AddSpinButton(f, frame, "Command10", 3305, 2295, "SpinUp");
  AddSpinButton(f, frame, "Command11", 3050, 2790, "SpinDown");
  AddSpinButton(f, frame, "Command12", 3305, 2790, "SpinUp");
  AddSpinButton(f, frame, "Command13", 3050, 3270, "SpinDown");
  AddSpinButton(f, frame, "Command14", 3305, 3270, "SpinUp");
  // The calendar button: a blue calendar, a red one while it cannot open.
  auto& calendar = AddPictureButton(f, "Command3", 3050, 960, 1035, 1035, &frame);
  calendar.SetPicture(forms::ResourcePicture("clockset", "Command3.png"));

  // The calendar's hidden month and year lists, locked, in the fields' look.
  auto& months = f.Add<forms::ComboBox>("Combo1", 0, &frame);
  Place(months, 960, 450, 1485, 420);
  auto& years = f.Add<forms::ComboBox>("Combo1", 1, &frame);
  Place(years, 2610, 450, 720, 420);
  for (forms::ComboBox* list : {&months, &years}) {
    list->locked = true;
    StyleLikeAField(*list);
    list->DesignVisible(false);
  }
  DesignCalendarArrows(f, frame, calendar, red);

  // Cancel always leaves and OK checks every field itself, so neither waits for the field
  // being left to pass its check.
  AddPictureButton(f, "Command1", 270, 4140, 1995, 435).causesValidation = false;
  AddPictureButton(f, "Command2", 2370, 4140, 1995, 435).causesValidation = false;
  for (int index : {1, 2, 3, 4, 6, 7, 8, 9}) AddStorePicture(f, "clockset", index);
}

// ---- Load and Activate ----

forms::ComboBox& Combo1(int index) { return Form1().Get<forms::ComboBox>("Combo1", index); }

// The seven lines, each into its element and its field as it stands; a file of fewer lines
// fills what it has and then stops Load (error 62). The file is read whole and closed first.
// What went wrong is kept to be told once the dialog shows.
void ReadDateLines() {
  std::vector<std::string> lines;
  try {
    lines = forms::ReadUpToLines(BasePath + "config\\fecha.sol", 7);
  } catch (const forms::FormError&) {
    DateFileFault = kDateFileUnreadable;
    throw;
  }
  for (size_t n = 0; n < lines.size(); ++n) {
    DateFileLines[n] = lines[n];
    Text1(int(n)).SetText(lines[n]);
  }
  if (lines.size() < DateFileLines.size()) {
    DateFileFault = kDateFileShort;
    forms::Raise(forms::err::kInputPastEnd);
  }
}

constexpr const char* kDateFileFaults[3][2] = {
    {"", ""},
    {"The date file config\\fecha.sol cannot be read.\nThe fields start empty; Cancel keeps the simulator's date.",
     "No se puede leer el archivo de fecha config\\fecha.sol.\nLos campos empiezan vac\xEDos; Cancelar mantiene la "
     "fecha del simulador."},
    {"The date file config\\fecha.sol is incomplete.\nThe fields it lacks start empty; Cancel keeps the simulator's "
     "date.",
     "El archivo de fecha config\\fecha.sol est\xE1 incompleto.\nLos campos que le faltan empiezan vac\xEDos; "
     "Cancelar mantiene la fecha del simulador."},
};

void TellDateFileFault() {
  int fault = DateFileFault;
  if (fault <= kDateFileRead || fault > kDateFileShort) return;
  DateFileFault = kDateFileRead;
  forms::MsgBox(kDateFileFaults[fault][Spanish() ? 1 : 0]);
}

constexpr const char* kSpanishDays[7] = {"do", "lu", "ma", "mi", "ju", "vi", "s\xE1"};

void ShowLanguage(bool spanish) {
  for (const MonthName& m : kMonthNames) Combo1(0).AddItem(spanish ? m.spanish : m.english);
  auto& calendar = Form1().Get<forms::MonthView>("MonthView1");
  calendar.firstDayOfWeek = spanish ? 1 : 0;
  if (spanish) calendar.dayNames.assign(std::begin(kSpanishDays), std::end(kSpanishDays));
  GiveNormalFaces(Form1(), spanish);
  Form1().Get<forms::PictureBox>("Picture1", 0).SetVisible(spanish);
  Form1().Get<forms::PictureBox>("Picture1", 5).SetVisible(!spanish);
  for (const char* label : kLabels) {
    Form1().Get<forms::PictureBox>(label, 0).SetVisible(spanish);
    Form1().Get<forms::PictureBox>(label, 1).SetVisible(!spanish);
  }
}

void Form1_Load(Event& e) {
  FormLoading = -1;
  DialogStartPrologue(*e.form);
  MakeWindowLayered(e.form->hWnd(), forms::kBlack, 200, uint8_t(win::LWA_ALPHA));
  try {
    ReadDateLines();
    ReadConfigLines();
    PlaceTopMost(*e.form);
    ShowLanguage(Spanish());
    for (int year = 1900; year <= 2100; ++year) Combo1(1).AddItem(std::to_string(year));
    // A month or year the lists do not hold ends Load here (error 380).
    Combo1(0).SetListIndex(int(forms::Val(Text1(2).Text())) - 1);
    Combo1(1).SetListIndex(int(forms::Val(Text1(1).Text())) - 1900);
    Combo1(0).SetVisible(false);
    Combo1(1).SetVisible(false);
  } catch (const forms::FormError&) {
    // A missing or short date or settings file, or a date the lists do not hold: the dialog
    // opens with what Load did so far.
  }
  FormLoading = 0;
}

void Form1_Activate(Event& e) {
  e.form->Show();
  for (int index = 1; index <= 6; ++index) Text1(index).SetVisible(true);
  for (const char* button : {"Command1", "Command2", "Command3", "Command9", "Command10", "Command11", "Command12",
                             "Command13", "Command14"})
    e.form->Get<forms::CommandButton>(button).SetVisible(true);
  forms::SetFocus(Text1(1));
  SetCalendarButtonLook();
  TellDateFileFault();
}

// ---- OK, Cancel and the spin buttons ----

// Seven lines exactly as the fields hold them, the language line as it was read; nothing
// when one of the six is empty, so that the simulator reads back the date it offered. A
// field out of its bounds keeps the dialog open with the field's message; a file that cannot
// be written is told before the dialog ends.
void Command2_Click(Event&) {
  if (CalendarOpen()) {
    CloseCalendar(true);
    return;
  }
  PlayClickSound();
  std::vector<std::string> lines;
  bool complete = true;
  for (int index = 0; index <= 6; ++index) {
    lines.push_back(Text1(index).Text());
    if (index > 0 && lines.back().empty()) complete = false;
  }
  if (complete && !FieldsPassForOk(Spanish())) return;
  if (complete) {
    try {
      forms::WriteLines(BasePath + "config\\fecha.sol", lines);
    } catch (const forms::FormError&) {
      forms::MsgBox(Spanish() ? "No se puede escribir el archivo de fecha config\\fecha.sol.\nEl simulador mantiene su fecha."
                              : "The date file config\\fecha.sol cannot be written.\nThe simulator keeps its date.");
    }
  }
  DialogLeaveSequence(LeaveStep::TaskBar);
}

struct Spin {
  const char* button;
  int field;
  int step;
  int last;  // the field's highest value; past either end it wraps
};
constexpr Spin kSpins[] = {
    {"Command9", 4, -1, 23}, {"Command10", 4, 1, 23}, {"Command11", 5, -1, 59},
    {"Command12", 5, 1, 59}, {"Command13", 6, -1, 59}, {"Command14", 6, 1, 59},
};

void SpinField(const Spin& s) {
  int value = int(forms::Val(Text1(s.field).Text())) + s.step;
  if (value < 0) value = s.last;
  if (value > s.last) value = 0;
  Text1(s.field).SetText(std::to_string(value));
}

}  // namespace

void DefineClocksetForms() {
  forms::SetProgramTitle("clockset");
  forms::Form& f = forms::DefineForm("Form1", DesignForm1);
  f.On("Form1", EventKind::Load, Form1_Load);
  f.On("Form1", EventKind::Activate, Form1_Activate);
  f.On("Form1", EventKind::MouseDown, [](Event&) {});
  f.On("Form1", EventKind::MouseUp, [](Event&) {});
  f.On("Command1", EventKind::Click, [](Event&) {
    if (CalendarOpen())
      CloseCalendar(false);
    else
      DialogLeaveSequence();
  });
  // Closing the window is a Cancel.
  f.On("Form1", EventKind::QueryUnload, [](Event&) { DialogLeaveSequence(LeaveStep::TaskBar); });
  f.On("Command2", EventKind::Click, Command2_Click);
  for (const Spin& s : kSpins) f.On(s.button, EventKind::Click, [&s](Event&) { SpinField(s); });
  DefineButtonFaceRule(f, Spanish);
  DefineDateFieldChecks();
  DefineCalendarPanel(f);
  f.On("Timer1", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
}
