// The credits program: the menu program's credits over their backdrop, started by the
// simulator's Help command and ended by Accept (or a close from the window system) through the
// leave sequence; it writes nothing.
#include "dialogs/credits/credits.h"

#include "dialogs/frame/frame.h"
#include "menu/pages.h"
#include "menu/state.h"

void DefineCreditsForms() {
  forms::SetProgramTitle("credits");
  CreditsRunIn = CreditsHost::CreditsProgram;
  DefineCredits();
  forms::Form& f = forms::GetForm("Form4");
  f.On("Form4", forms::EventKind::Load, [](forms::Event& e) {
    DialogStartPrologue(*e.form);
    // Accept stays hidden until the form is first active, so it cannot be pressed unseen.
    e.form->Get<forms::CommandButton>("Command2").SetVisible(false);
    LeavingCredits = false;
    BackdropShown = false;
    CreditsScrollCount = 0;
    ReadConfigLines();
    LoadKeyedCredits(*e.form);
  });
  f.On("Form4", forms::EventKind::Activate, [](forms::Event& e) {
    e.form->Show();
    e.form->Get<forms::CommandButton>("Command2").SetVisible(true);
  });
}
