// Form20, the catalogue submenu: one button per catalogue that a selector narrows, the
// switched-off catalogues' buttons disabled, and the way back to the main menu.
#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/pages.h"
#include "menu/state.h"

namespace {

using forms::Event;
using forms::EventKind;

constexpr const char* kFolder = "Form20";

forms::Form& Form20() { return forms::GetForm("Form20"); }
forms::CommandButton& Button(const char* name) { return Form20().Get<forms::CommandButton>(name); }
const forms::Picture& Store(int index) { return Form20().Get<forms::PictureBox>("Picture1", index).GetPicture(); }

// Faces in the store Picture1(i); every button lights only itself.
const std::vector<HoverButton> kButtons = {{"Command1", 6, 7, 4, 5, false},
                                           {"Command2", 10, 11, 8, 9, false},
                                           {"Command3", 14, 15, 12, 13, false},
                                           {"Command4", 18, 19, 16, 17, false},
                                           {"Command6", 20, 21, 20, 21, false}};

// A catalogue button, the settings record that switches its catalogue off, and its disabled
// faces (Spanish, English).
struct CatalogueButton {
  const char* button;
  int record;
  const char* offToken;
  int spanishDisabled, englishDisabled;
};
const CatalogueButton kCatalogues[] = {{"Command2", 17, "neof", 22, 25},
                                       {"Command3", 18, "clof", 23, 26},
                                       {"Command4", 19, "gaof", 24, 27}};

// ---- Design ----

void DesignForm20(forms::Form& f) {
  DesignPage(f, 9090, 9000, "Orvex Solar System");
  Place(AddPicture(f, kFolder, "Picture14", -1, false), 225, 210, 8655, 8550);
  Place(AddPicture(f, kFolder, "Picture2", 0, true), 3300, 202, 2580, 855);
  Place(AddPicture(f, kFolder, "Picture2", 1, true), 3233, 202, 2895, 855);
  AddPictureButton(f, "Command1", 2738, 1778, 3615, 1110);
  AddPictureButton(f, "Command2", 2738, 3398, 3615, 1110);
  AddPictureButton(f, "Command3", 2738, 4988, 3615, 1110);
  AddPictureButton(f, "Command4", 2738, 6593, 3615, 1110);
  AddPictureButton(f, "Command6", 225, 7695, 1110, 1110);
  for (int i = 0; i <= 3; ++i) AddEmptyStorePicture(f, i);
  for (int i = 4; i <= 27; ++i) AddStorePicture(f, kFolder, i);
  f.Add<forms::Timer>("Timer1").interval = 1;
  AddFrameLine(f, "Line4", 158, 150, 8918, 150);
  AddFrameLine(f, "Line3", 158, 8850, 8918, 8850);
  AddFrameLine(f, "Line2", 165, 150, 165, 8835);
  AddFrameLine(f, "Line1", 8925, 150, 8925, 8835);
}

// ---- Handlers ----

void Form20_Load(Event& e) {
  bool spanish = SpanishLanguage();
  for (const HoverButton& b : kButtons)
    Button(b.button).SetPicture(Store(spanish ? b.spanishNormal : b.englishNormal));
  for (const CatalogueButton& c : kCatalogues)
    Button(c.button).disabledPicture = Store(spanish ? c.spanishDisabled : c.englishDisabled);
  MakeWindowLayered(e.form->hWnd(), forms::kBlack, 200, uint8_t(win::LWA_ALPHA));
  PlaceTopMost(*e.form);
}

void Form20_Activate(Event& e) {
  bool spanish = SpanishLanguage();
  e.form->Get<forms::PictureBox>("Picture2", 0).SetVisible(!spanish);
  e.form->Get<forms::PictureBox>("Picture2", 1).SetVisible(spanish);
  for (const HoverButton& b : kButtons) Button(b.button).SetVisible(true);
  // Only a fresh Load enables them again.
  for (const CatalogueButton& c : kCatalogues)
    if (ConfigLines[size_t(c.record)] == c.offToken) Button(c.button).SetEnabled(false);
}

// A selector the program does not have yet leaves the submenu as it is, after the click.
void OpenSelector(const char* selector) {
  PlayClickSound();
  OpenPageIfBuilt(Form20(), "Timer1", selector);
}

void Command6_Click(Event&) {
  PlayClickSound();
  ReturnToPage(Form20(), forms::GetForm("Form1"), "Timer1");
}

}  // namespace

void DefineCatalogueSubmenu() {
  forms::Form& f = forms::DefineForm("Form20", DesignForm20);
  f.On("Form20", EventKind::Load, Form20_Load);
  f.On("Form20", EventKind::Activate, Form20_Activate);
  f.On("Command1", EventKind::Click, [](Event&) { OpenSelector("Form10"); });
  f.On("Command2", EventKind::Click, [](Event&) { OpenSelector("Form30"); });
  f.On("Command3", EventKind::Click, [](Event&) { OpenSelector("Form40"); });
  f.On("Command4", EventKind::Click, [](Event&) { OpenSelector("Form50"); });
  f.On("Command6", EventKind::Click, Command6_Click);
  DefineHoverRule(f, kButtons, {"Form20", "Picture14"});
  f.On("Timer1", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
}
