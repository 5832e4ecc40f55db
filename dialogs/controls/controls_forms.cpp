// The controls program: the menu program's controls-help submenu and pages, started by the
// submenu and ended by its Back; it writes nothing.
#include "dialogs/controls/controls.h"

#include "dialogs/frame/frame.h"
#include "menu/controls_help.h"
#include "menu/pages.h"
#include "menu/state.h"

void DefineControlsForms() {
  forms::SetProgramTitle("controls");
  ControlsHelpRunsIn = ControlsHelpHost::ControlsProgram;
  DefineControlsHelp();
  forms::Form& f = forms::GetForm("Form2");
  f.On("Form2", forms::EventKind::Load, [](forms::Event& e) {
    DialogStartPrologue(*e.form);
    ReadConfigLines();
    Form2_Load(e);
  });
  f.On("Form2", forms::EventKind::Activate, [](forms::Event& e) {
    Form2_Activate(e);
    e.form->Show();
  });
}
