// Form2, the controls-help submenu, and Form5 ... Form9, its pages: a picture of the mouse or the
// keyboard each, in the language of record 14. Over the simulator (menu program, controls
// program) every window is translucent, top-most and holds the pointer with its 1 ms trap, and
// only the shown window's trap runs; in the launcher they are ordinary windows.
#include "menu/controls_help.h"

#include <string>
#include <vector>

#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/pages.h"
#include "menu/state.h"

namespace {

using forms::Event;
using forms::EventKind;

bool OverSimulator() { return ControlsHelpRunsIn != ControlsHelpHost::Launcher; }
// The trap timer the moves switch, none in the launcher.
const char* TrapTimer() { return OverSimulator() ? "Timer1" : nullptr; }

// Record 14: the controls program took it as a number at its start (its box ends the program
// otherwise); elsewhere settings that could not be read again give English.
bool HelpInSpanish() {
  if (ControlsHelpRunsIn == ControlsHelpHost::ControlsProgram) return SpanishLanguage();
  try {
    return SpanishLanguage();
  } catch (const forms::FormError&) {
    return false;
  }
}

// No window of the controls program may carry the simulator's title, which its leave activates.
std::string HelpCaption() { return ControlsHelpRunsIn == ControlsHelpHost::ControlsProgram ? "" : "Orvex Solar System"; }

const forms::Picture& Store(forms::Form& form, int index) {
  return form.Get<forms::PictureBox>("Picture1", index).GetPicture();
}

void ShowTitleOf(forms::Form& form, bool spanish) {
  form.Get<forms::PictureBox>("Picture2", 0).SetVisible(!spanish);
  form.Get<forms::PictureBox>("Picture2", 1).SetVisible(spanish);
}

// ---- Form2 ----

// Faces in the store Picture1(i); every button lights only itself.
const std::vector<HoverButton> kSubmenuButtons = {{"Command1", 6, 7, 4, 5, false},   {"Command2", 10, 11, 8, 9, false},
                                                  {"Command3", 14, 15, 12, 13, false}, {"Command4", 18, 19, 16, 17, false},
                                                  {"Command5", 2, 3, 0, 1, false},     {"Command6", 20, 21, 20, 21, false}};

void DesignForm2(forms::Form& f) {
  DesignPage(f, 9090, 9000, HelpCaption());
  f.picture = forms::ResourcePicture("Form2", "Background.png");
  AddFrameLine(f, "Line1", 165, 150, 165, 8835);
  AddFrameLine(f, "Line2", 8925, 150, 8925, 8835);
  AddFrameLine(f, "Line3", 158, 150, 8918, 150);
  AddFrameLine(f, "Line4", 158, 8850, 8918, 8850);
  Place(AddPicture(f, "Form2", "Picture2", 0, false), 3300, 202, 2490, 510);
  Place(AddPicture(f, "Form2", "Picture2", 1, false), 3188, 225, 2715, 465);
  // The launcher's Camera button sits 15 twips higher.
  float cameraTop = OverSimulator() ? 2670 : 2655;
  AddPictureButton(f, "Command1", 2743, 1050, 3615, 1110);
  AddPictureButton(f, "Command2", 2743, cameraTop, 3615, 1110);
  AddPictureButton(f, "Command3", 2743, 4260, 3615, 1110);
  AddPictureButton(f, "Command4", 2743, 5865, 3615, 1110);
  AddPictureButton(f, "Command5", 2745, 7470, 3610, 1110);
  AddPictureButton(f, "Command6", 225, 7695, 1110, 1110);
  if (!OverSimulator())
    for (const HoverButton& b : kSubmenuButtons) f.Get<forms::CommandButton>(b.button).DesignVisible(true);
  for (int i = 0; i <= 21; ++i) AddStorePicture(f, "Form2", i);
  if (OverSimulator()) f.Add<forms::Timer>("Timer1").interval = 1;
}

void Form2_Command6_Click(Event& e) {
  if (ControlsHelpRunsIn == ControlsHelpHost::ControlsProgram) DialogLeaveSequence();
  PlayClickSound();
  ReturnToPage(*e.form, forms::GetForm("Form1"), TrapTimer());
}

// ---- The pages ----

// Command1 never shows; the background still gives it its face of the language.
const std::vector<HoverButton> kPageButtons = {{"Command1", 2, 2, 0, 0, false}, {"Command6", 20, 21, 20, 21, false}};

void DesignHelpPage(forms::Form& f) {
  DesignPage(f, 12000, 9000, HelpCaption());
  AddFrameLine(f, "Line1", 105, 120, 105, 8880);
  AddFrameLine(f, "Line2", 11880, 120, 11880, 8880);
  AddFrameLine(f, "Line3", 105, 120, 11880, 120);
  AddFrameLine(f, "Line4", 105, 8880, 11880, 8880);
  const std::string folder = f.Name();
  // The lit caption of the submenu's button, centred on the page.
  Place(AddPicture(f, folder, "Picture2", 0, false), 6000 - 3615 / 2.0f, 195, 3615, 1110);
  Place(AddPicture(f, folder, "Picture2", 1, false), 6000 - 3615 / 2.0f, 195, 3615, 1110);
  auto& unused = AddPictureButton(f, "Command1", 4193, 7725, 3615, 1110);
  unused.DesignVisible(false);
  unused.DesignEnabled(false);
  auto& back = AddPictureButton(f, "Command6", 165, 7725, 1110, 1110);
  back.DesignVisible(!OverSimulator());
  for (int i : {0, 2}) AddEmptyStorePicture(f, i);
  for (int i : {4, 5, 20, 21}) AddStorePicture(f, folder, i);
  if (OverSimulator()) f.Add<forms::Timer>("Timer1").interval = 1;
}

void Page_Load(Event& e) {
  forms::Form& f = *e.form;
  f.Get<forms::CommandButton>("Command1").SetPicture(Store(f, 0));
  f.picture = Store(f, HelpInSpanish() ? 5 : 4);
  if (!OverSimulator()) return;
  ShowLayeredTopMost(f);
  if (f.Name() == "Form9") f.Show();
}

void Page_Activate(Event& e) {
  forms::Form& f = *e.form;
  ShowTitleOf(f, HelpInSpanish());
  auto& back = f.Get<forms::CommandButton>("Command6");
  if (OverSimulator()) back.SetVisible(true);
  SetButtonPicture(back, Store(f, 20));
}

// Back to the submenu, with the click only when the user has it on.
void Page_Command6_Click(Event& e) {
  PlayClickSound();
  ReturnToPage(*e.form, forms::GetForm("Form2"), TrapTimer());
}

void DefineHelpPage(const char* name) {
  forms::Form& f = forms::DefineForm(name, DesignHelpPage);
  f.On(name, EventKind::Load, Page_Load);
  f.On(name, EventKind::Activate, Page_Activate);
  f.On("Command6", EventKind::Click, Page_Command6_Click);
  DefineHoverRule(f, kPageButtons, {name}, HelpInSpanish);
  if (OverSimulator()) f.On("Timer1", EventKind::Timer, [](Event& ev) { CursorTrap(*ev.form); });
}

}  // namespace

void Form2_Load(Event& e) {
  forms::Form& f = *e.form;
  bool spanish = HelpInSpanish();
  for (const HoverButton& b : kSubmenuButtons)
    f.Get<forms::CommandButton>(b.button).SetPicture(Store(f, spanish ? b.spanishNormal : b.englishNormal));
  if (OverSimulator()) ShowLayeredTopMost(f);
}

void Form2_Activate(Event& e) {
  forms::Form& f = *e.form;
  ShowTitleOf(f, HelpInSpanish());
  if (OverSimulator())
    for (const HoverButton& b : kSubmenuButtons) f.Get<forms::CommandButton>(b.button).SetVisible(true);
}

void DefineControlsHelp() {
  forms::Form& f = forms::DefineForm("Form2", DesignForm2);
  f.On("Form2", EventKind::Load, Form2_Load);
  f.On("Form2", EventKind::Activate, Form2_Activate);
  std::vector<PageButton> pages;
  for (size_t i = 0; i < kControlsHelpPages.size(); ++i)
    pages.push_back({kSubmenuButtons[i].button, kControlsHelpPages[i]});
  DefinePageButtons(f, pages, TrapTimer());
  f.On("Command6", EventKind::Click, Form2_Command6_Click);
  DefineHoverRule(f, kSubmenuButtons, {"Form2"}, HelpInSpanish);
  if (OverSimulator()) f.On("Timer1", EventKind::Timer, [](Event& ev) { CursorTrap(*ev.form); });
  for (const char* page : kControlsHelpPages) DefineHelpPage(page);
}
