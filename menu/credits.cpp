// Form4, the credits, and Form4b, their backdrop. Form4 is top-most and colour-keyed on black,
// so its black pixels show the dimmed star field of Form4b behind and pass the pointer to it; a
// click on the credits' empty parts thus lands on the backdrop, which moves the roll on.
#include <string>
#include <vector>

#include "menu/credits.h"
#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/pages.h"
#include "menu/state.h"

namespace {

using forms::Event;
using forms::EventKind;

constexpr uint32_t kRollColour = forms::Rgb(128, 128, 255);

// Faces in the store Picture1(i); Accept lights only itself.
const std::vector<HoverButton> kButtons = {{"Command2", 6, 7, 0, 1, false}};

bool InCreditsProgram();

// A record 14 that is no number leaves the credits in English, as the main menu does; the
// credits program, like the other dialog programs, ends on it at its start.
bool CreditsInSpanish() {
  if (InCreditsProgram()) return SpanishLanguage();
  try {
    return SpanishLanguage();
  } catch (const forms::FormError&) {
    return false;
  }
}

bool InLauncher() { return CreditsRunIn == CreditsHost::Launcher; }
bool InCreditsProgram() { return CreditsRunIn == CreditsHost::CreditsProgram; }

// The launcher keeps the text in the window in front; the other hosts in the credits form.
forms::Form& TextForm() { return forms::GetForm(InLauncher() ? "Form4b" : "Form4"); }
forms::TextBox& Roll() { return TextForm().Get<forms::TextBox>("Text1"); }

void ScrollRoll(uintptr_t how) {
  int32_t unused = 0;
  win::SendMessageA(Roll().hWnd(), win::EM_SCROLL, how, reinterpret_cast<intptr_t>(&unused));
}

void MoveRollOneLine() {
  ScrollRoll(win::SB_LINEDOWN);
  ++CreditsScrollCount;
}

forms::TextBox& AddCreditsBox(forms::Form& f, const char* name, int index, float left, float top, float width,
                              float height, forms::Align alignment) {
  auto& t = f.Add<forms::TextBox>(name, index);
  Place(t, left, top, width, height);
  t.multiLine = true;
  t.locked = true;
  t.bordered = false;
  t.alignment = alignment;
  t.font.name = "Arial";
  t.font.size = 14.25f;
  t.foreColor = kRollColour;
  t.backColor = forms::kBlack;
  return t;
}

// ---- Form4 ----

// The three boxes, at their places on the form that holds them.
void AddCreditsBoxes(forms::Form& f, float left, float top) {
  AddCreditsBox(f, "Text2", 0, left + 937, top, 4065, 2000, forms::Align::Right);
  AddCreditsBox(f, "Text2", 1, left + 5002, top, 4065, 2000, forms::Align::Left);
  AddCreditsBox(f, "Text1", -1, left, top + 2140, 10000, 4830, forms::Align::Centre);
}

void AddBorderLines(forms::Form& f, forms::Control& frame) {
  if (InCreditsProgram()) {
    AddFrameLine(f, "Line1", 11800, 60, 11800, 8780, &frame);
    AddFrameLine(f, "Line2", 60, 60, 60, 8780, &frame);
    AddFrameLine(f, "Line3", 90, 8768, 11780, 8768, &frame).borderWidth = 9;
    AddFrameLine(f, "Line4", 60, 60, 11790, 60, &frame);
  } else if (InLauncher()) {
    AddFrameLine(f, "Line1", 11820, 60, 11820, 8820, &frame);
    AddFrameLine(f, "Line2", 45, 60, 45, 8820, &frame);
    AddFrameLine(f, "Line3", 45, 8820, 11820, 8820, &frame);
    AddFrameLine(f, "Line4", 45, 60, 11820, 60, &frame);
  } else {
    AddFrameLine(f, "Line1", 45, 60, 45, 8820, &frame);
    AddFrameLine(f, "Line2", 11820, 60, 11820, 8820, &frame);
    AddFrameLine(f, "Line3", 45, 60, 11820, 60, &frame);
    AddFrameLine(f, "Line4", 45, 8820, 11820, 8820, &frame);
  }
}

void DesignForm4(forms::Form& f) {
  DesignPage(f, 12000, 9000, InCreditsProgram() ? "" : "Orvex Solar System");
  auto& frame = f.Add<forms::Frame>("Frame1");
  Place(frame, 60, 60, 11895, 8895);
  frame.bordered = false;
  frame.backColor = forms::kBlack;
  f.Add<forms::Timer>("Timer1", -1, &frame).interval = kRollIntervalMs;
  auto& field = f.Add<forms::PictureBox>("Picture14", -1, &frame);
  Place(field, 105, 120, 11670, 8655);
  field.bordered = false;
  field.backColor = forms::kBlack;
  // The watch that brings the other window up: the backdrop behind, or the launcher's text in front.
  f.Add<forms::Timer>(InLauncher() ? "Timer2" : "Timer3", -1, &field).interval = 1;
  Place(AddPicture(f, "Form4", "Picture2", 2, false, &field), 4830, 45, 2010, 495);
  Place(AddPicture(f, "Form4", "Picture2", 3, false, &field), 4665, 30, 2340, 525);
  AddBorderLines(f, frame);
  if (!InLauncher()) AddCreditsBoxes(f, 1000, 900);
  AddPictureButton(f, "Command2", 4650, 7830, 2700, 615).DesignVisible(true);
  for (int i : {0, 1, 6, 7}) AddStorePicture(f, "Form4", i);
  if (!InLauncher()) f.Add<forms::Timer>("Timer2").interval = 1;
}

// Each line at the end of the box's text, after a line break unless it is the columns' first.
void Append(forms::TextBox& box, const std::string& line, bool breakFirst) {
  box.SetSelStart(int(box.Text().size()));
  box.SetSelText((breakFirst ? "\r\n" : "") + line);
}

void FillCreditsText(forms::Form& f, bool spanish) {
  auto& roles = f.Get<forms::TextBox>("Text2", 1);
  auto& names = f.Get<forms::TextBox>("Text2", 0);
  for (int i = 0; i < kCreditsRows; ++i) Append(roles, CreditsRoles(spanish)[size_t(i)], i > 0);
  for (int i = 0; i < kCreditsRows; ++i) Append(names, CreditsNames()[size_t(i)], i > 0);
  auto& roll = f.Get<forms::TextBox>("Text1");
  // Each line after a line break, so the first, empty, comes of itself.
  for (size_t i = 1; i < CreditsRoll(spanish).size(); ++i) Append(roll, CreditsRoll(spanish)[i], true);
  roll.SetSelStart(0);
}

void ShowLanguageFaces(forms::Form& f, bool spanish) {
  f.Get<forms::PictureBox>("Picture2", 3).SetVisible(spanish);
  f.Get<forms::PictureBox>("Picture2", 2).SetVisible(!spanish);
  const auto& button = kButtons[0];
  f.Get<forms::CommandButton>("Command2")
      .SetPicture(f.Get<forms::PictureBox>("Picture1", spanish ? button.spanishNormal : button.englishNormal).GetPicture());
}

// From the language on: faces, text, and the keyed top-most window.
}  // namespace

void LoadKeyedCredits(forms::Form& f) {
  bool spanish = CreditsInSpanish();
  ShowLanguageFaces(f, spanish);
  FillCreditsText(f, spanish);
  // Black is see-through and takes the pointer through; the alpha is not used with the key alone.
  MakeWindowLayered(f.hWnd(), forms::kBlack, 150, uint8_t(win::LWA_COLORKEY));
  PlaceTopMost(f);
}

namespace {

void Form4_Load(Event& e) {
  forms::Form& f = *e.form;
  LeavingCredits = false;
  BackdropShown = false;
  CreditsScrollCount = 0;
  if (InLauncher()) {
    // Taking the options page's sky loads that page hidden, and it stays loaded.
    f.Get<forms::PictureBox>("Picture14").SetPicture(
        forms::GetForm("Form3").Get<forms::PictureBox>("Picture14").GetPicture());
    ShowLanguageFaces(f, CreditsInSpanish());
    return;
  }
  LoadKeyedCredits(f);
  f.Show();
}

// The launcher's text brought in front, once after the load and once after each click.
void Form4_Timer2(Event&) {
  if (BackdropShown || LeavingCredits) return;
  forms::GetForm("Form4b").Show();
  BackdropShown = true;
  MoveRollOneLine();
}

// The backdrop brought up behind the credits, once after the load and once after each click.
void Form4_Timer3(Event&) {
  if (BackdropShown || LeavingCredits) return;
  forms::GetForm("Form4b").Show();
  BackdropShown = true;
  MoveRollOneLine();
}

// Back to the start unseen: drawn in the key colour while it pages up.
void Form4_Timer1(Event&) {
  MoveRollOneLine();
  if (CreditsScrollCount <= kRollReturnAfter) return;
  forms::TextBox& roll = Roll();
  roll.foreColor = forms::kBlack;
  for (int i = 0; i < kRollPagesUp; ++i) ScrollRoll(win::SB_PAGEUP);
  roll.foreColor = kRollColour;
  ScrollRoll(win::SB_LINEDOWN);
  CreditsScrollCount = 0;
}

// Both windows closed and the launcher's window back, by Accept or by a close request.
void CloseLauncherCredits() {
  LeavingCredits = true;
  forms::GetForm("Form4").Unload();
  forms::GetForm("Form4b").Unload();
  forms::GetForm("Form1").Show();
}

void Form4_Command2_Click(Event& e) {
  PlayClickSound();
  LeavingCredits = true;
  if (InCreditsProgram()) DialogLeaveSequence(LeaveStep::TaskBar);
  if (InLauncher()) return CloseLauncherCredits();
  forms::Form& backdrop = forms::GetForm("Form4b");
  backdrop.Hide();
  backdrop.Unload();
  ReturnToPage(*e.form, forms::GetForm("Form1"), "Timer1");
}

// ---- Form4b ----

void DesignForm4b(forms::Form& f) {
  if (InLauncher()) {
    DesignPage(f, 10005, 7035, "Orvex Solar System");
    AddCreditsBoxes(f, 0, 0);
    return;
  }
  float height = InCreditsProgram() ? 8670 : 8655;
  DesignPage(f, 11670, height, InCreditsProgram() ? "" : "Orvex Solar System");
  Place(AddPicture(f, "Form4b", "Picture14", -1, false), 0, 0, 11670, InCreditsProgram() ? 8665 : height);
}

// The launcher's text window: keyed on black at full opacity, so only the letters show and
// take the pointer.
void Form4b_LauncherLoad(Event& e) {
  MakeWindowLayered(e.form->hWnd(), forms::kBlack, 255, uint8_t(win::LWA_COLORKEY));
  FillCreditsText(*e.form, CreditsInSpanish());
}

void Form4b_Activate(Event& e) {
  if (!LeavingCredits) return;
  forms::Form& credits = forms::GetForm("Form4");
  if (credits.Loaded()) credits.Unload();
  e.form->Unload();
  forms::GetForm("Form1").Show();
}

}  // namespace

void DefineCredits() {
  forms::Form& f = forms::DefineForm("Form4", DesignForm4);
  f.On("Form4", EventKind::Load, Form4_Load);
  f.On("Timer1", EventKind::Timer, Form4_Timer1);
  if (InLauncher()) {
    f.On("Timer2", EventKind::Timer, Form4_Timer2);
  } else {
    f.On("Timer2", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
    f.On("Timer3", EventKind::Timer, Form4_Timer3);
  }
  for (const char* surface : {"Form4", "Frame1", "Picture14"})
    for (EventKind kind : {EventKind::Click, EventKind::DblClick, EventKind::MouseDown})
      f.On(surface, kind, [](Event&) { BackdropShown = false; });
  f.On("Command2", EventKind::MouseMove, [](Event& e) { SwapHoverPictures(*e.form, kButtons, "Command2", CreditsInSpanish()); });
  for (const char* surface : {"Frame1", "Picture14"})
    f.On(surface, EventKind::MouseMove,
         [](Event& e) { SwapHoverPictures(*e.form, kButtons, nullptr, CreditsInSpanish()); });
  f.On("Form4", EventKind::MouseMove, [](Event& e) {
    BackdropShown = false;
    SwapHoverPictures(*e.form, kButtons, nullptr, CreditsInSpanish());
  });
  f.On("Command2", EventKind::Click, Form4_Command2_Click);

  forms::Form& b = forms::DefineForm("Form4b", DesignForm4b);
  if (InLauncher()) {
    b.On("Form4b", EventKind::Load, Form4b_LauncherLoad);
  } else {
    b.On("Form4b", EventKind::Load,
         [](Event& e) { MakeWindowLayered(e.form->hWnd(), forms::kBlack, 200, uint8_t(win::LWA_ALPHA)); });
    if (!InCreditsProgram()) b.On("Form4b", EventKind::Activate, Form4b_Activate);
    for (EventKind kind : {EventKind::Click, EventKind::DblClick})
      b.On("Picture14", kind, [](Event&) { MoveRollOneLine(); });
  }
  // A close from the window system leaves as Accept does, without its click.
  for (forms::Form* form : {&f, &b}) {
    if (InCreditsProgram())
      form->On(form->Name(), EventKind::QueryUnload, [](Event&) { DialogLeaveSequence(LeaveStep::TaskBar); });
    else if (InLauncher())
      form->On(form->Name(), EventKind::QueryUnload, [](Event&) { CloseLauncherCredits(); });
  }
}
