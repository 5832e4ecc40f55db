#include "support/menu_stand_ins.h"

#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/pages.h"
#include "menu/state.h"
#include "selectors/deep_sky_selectors.h"

namespace testing_support {

namespace {

using forms::Event;
using forms::EventKind;

forms::CommandButton& AddTextButton(forms::Form& f, const char* caption, float left, float top) {
  auto& b = f.Add<forms::CommandButton>("Command1");
  Place(b, left, top, 3615, 1110);
  b.caption = caption;
  b.font.size = 14;
  b.DesignVisible(false);
  return b;
}

}  // namespace

void DefineStandInMainMenu() {
  forms::Form& f = forms::DefineForm("Form1", [](forms::Form& form) {
    DesignPage(form, 9000, 9000, "MENU Orvex Solar System");
    AddTextButton(form, "Object selectors", 2693, 2550);
    form.Add<forms::Timer>("Timer1").interval = 1;
  });
  f.On("Form1", EventKind::Load, [](Event& e) {
    e.form->Hide();
    ComputeBasePath();
    ReadConfigLines();
    ShowLayeredTopMost(*e.form);
  });
  f.On("Form1", EventKind::Activate, [](Event& e) {
    e.form->Get<forms::CommandButton>("Command1").SetVisible(true);
    ReadConfigLines();
  });
  f.On("Command1", EventKind::Click, [](Event& e) {
    PlayClickSound();
    OpenDeeperPage(*e.form, "Timer1", forms::GetForm("Form20"));
  });
  f.On("Timer1", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
}

void DefineStandInSelector(const char* name) {
  forms::Form& f = forms::DefineForm(name, [](forms::Form& form) {
    DesignPage(form, 12000, 9000, "Orvex Solar System");
    AddTextButton(form, "Cancel", 4200, 6000);
    form.Add<forms::Timer>("Timer2").interval = 1;
  });
  f.On(name, EventKind::Load, [](Event& e) { ShowLayeredTopMost(*e.form); });
  f.On(name, EventKind::Activate, [](Event& e) { e.form->Get<forms::CommandButton>("Command1").SetVisible(true); });
  f.On("Command1", EventKind::Click, [](Event& e) {
    PlayClickSound();
    ReturnToPage(*e.form, forms::GetForm("Form20"), "Timer1");
  });
  f.On("Timer2", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
}

void DefineSubmenuRound() {
  DefineStandInMainMenu();
  DefineCatalogueSubmenu();
  DefineDeepSkySelectorPages();
  DefineStandInSelector("Form10");
}

}  // namespace testing_support
