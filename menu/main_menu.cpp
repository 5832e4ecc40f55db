// Form1, the menu program's main menu: at its start the time-zone records and the
// daylight-saving table brought up to date, then four picture buttons to the catalogue
// submenu, the controls help, the configuration and the credits, and the arrow that ends the
// program and hands the simulator its window back.
#include <string>
#include <vector>

#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/pages.h"
#include "menu/state.h"
#include "platform/os/log.h"

namespace {

using forms::Event;
using forms::EventKind;

constexpr const char* kFolder = "Form1";

forms::Form& Form1() { return forms::GetForm("Form1"); }
const forms::Picture& Store(int index) { return Form1().Get<forms::PictureBox>("Picture1", index).GetPicture(); }

// Faces in the store Picture1(i): the four word buttons light alone, the arrow lights itself.
const std::vector<HoverButton> kButtons = {{"Command1", 9, 8, 0, 1, true},
                                           {"Command2", 15, 14, 2, 3, true},
                                           {"Command3", 13, 12, 4, 5, true},
                                           {"Command4", 11, 10, 6, 7, true},
                                           {"Command6", 20, 21, 20, 21, false}};

// The page each word button opens.
const std::vector<PageButton> kPages = {
    {"Command1", "Form20"}, {"Command2", "Form2"}, {"Command3", "Form3"}, {"Command4", "Form4"}};

// Record 14 as the main menu reads it: a number other than 0 is Spanish. When the settings
// could not be read the record is no number, and the menu stays in English rather than end.
bool MenuInSpanish() {
  try {
    return SpanishLanguage();
  } catch (const forms::FormError&) {
    return false;
  }
}

// ---- Design ----

void DesignForm1(forms::Form& f) {
  DesignPage(f, 9000, 9000, "MENU Orvex Solar System");
  f.picture = forms::ResourcePicture(kFolder, "Background.png");
  AddFrameLine(f, "Line1", 113, 139, 8873, 139);
  AddFrameLine(f, "Line2", 113, 8835, 8873, 8835);
  AddFrameLine(f, "Line3", 113, 135, 113, 8835);
  AddFrameLine(f, "Line4", 8873, 150, 8873, 8835);
  AddPictureButton(f, "Command1", 2693, 2550, 3615, 1110);
  AddPictureButton(f, "Command2", 2693, 4125, 3615, 1095);
  AddPictureButton(f, "Command3", 2693, 5670, 3615, 1095);
  AddPictureButton(f, "Command4", 2693, 7230, 3615, 1095);
  AddPictureButton(f, "Command6", 180, 7680, 1110, 1110);
  for (int i = 0; i <= 15; ++i) AddStorePicture(f, kFolder, i);
  for (int i : {20, 21}) AddStorePicture(f, kFolder, i);
  f.Add<forms::Timer>("Timer1").interval = 1;
}

// ---- Handlers ----

// The display mode, read once. Without it the simulator is taken as running in a window, so
// the task bar is left alone.
void ReadDisplayMode() {
  try {
    DisplayModeToken = forms::ReadFirstLine(BasePath + "config\\dspmod.sol");
  } catch (const forms::FormError& e) {
    DisplayModeToken.clear();
    plat::Log("menu: config\\dspmod.sol cannot be read (" + e.description + "): not full screen");
  }
}

void Form1_Load(Event& e) {
  forms::Form& f = *e.form;
  f.Hide();
  ComputeBasePath();
  ReadDisplayMode();
  if (DisplayModeToken == "fscr") HideTaskBar();
  ReadTimeZone();
  try {
    RefreshTimeZoneFiles();
  } catch (const forms::FormError& error) {
    // What was not written yet stays as it was; the menu opens all the same.
    plat::Log("menu: time-zone records and daylight-saving table not refreshed: " + error.description);
  }
  ShowLayeredTopMost(f);
  bool spanish = MenuInSpanish();
  for (int b = 0; b < 4; ++b)
    f.Get<forms::CommandButton>(kButtons[size_t(b)].button)
        .SetPicture(Store(spanish ? kButtons[size_t(b)].spanishNormal : kButtons[size_t(b)].englishNormal));
  AcceptedChoiceSet.fill(0);
  f.Show();
}

void Form1_Activate(Event& e) {
  for (const HoverButton& b : kButtons) e.form->Get<forms::CommandButton>(b.button).SetVisible(true);
  e.form->Get<forms::CommandButton>("Command6").SetPicture(Store(20));
  try {
    ReadConfigLines();
  } catch (const forms::FormError& error) {
    // The records of the last reading stay.
    plat::Log("menu: config\\config.sol not read again: " + error.description);
  }
}

// Another program took the focus: the menu takes it back and stays in front.
void Form1_LostFocus(Event& e) {
  forms::ActivateForm(*e.form);
  win::ActivateWindowByTitle("Menu Orvex Solar System", true);
}

}  // namespace

void DefineMainMenu() {
  forms::Form& f = forms::DefineForm("Form1", DesignForm1);
  f.On("Form1", EventKind::Load, Form1_Load);
  f.On("Form1", EventKind::Activate, Form1_Activate);
  f.On("Form1", EventKind::LostFocus, Form1_LostFocus);
  DefinePageButtons(f, kPages, "Timer1");
  f.On("Command6", EventKind::Click, [](Event&) { DialogLeaveSequence(); });
  DefineHoverRule(f, kButtons, {"Form1"}, MenuInSpanish);
  f.On("Timer1", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
}
