// The star selector program: the menu program's star pages, started by their own first
// page, ended by its accept and cancel through the leave sequence.
#include "dialogs/brightpick/brightpick.h"

#include "dialogs/frame/frame.h"
#include "selectors/star_selector.h"
#include "selectors/state.h"

void DefineBrightpickForms() {
  forms::SetProgramTitle("brightpick");
  SelectorRunsIn = SelectorHost::SelectorProgram;
  DefineStarSelectorPages();
  forms::Form& f = forms::GetForm("Form10");
  f.On("Form10", forms::EventKind::Load, [](forms::Event& e) {
    DialogStartPrologue(*e.form);
    ReadConfigLines();
    Form10_Load(e);
  });
}
