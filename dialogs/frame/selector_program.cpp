#include "dialogs/frame/selector_program.h"

#include "dialogs/frame/frame.h"
#include "selectors/deep_sky_selectors.h"
#include "selectors/state.h"

void DefineDeepSkySelectorProgram(const char* program, const char* startForm) {
  forms::SetProgramTitle(program);
  // Set before the page is defined: its design leaves the window untitled and gives it the icon.
  SelectorRunsIn = SelectorHost::SelectorProgram;
  DefineDeepSkySelectorPages(startForm);
  forms::GetForm(startForm).On(startForm, forms::EventKind::Load, [](forms::Event& e) {
    DialogStartPrologue(*e.form);
    ReadConfigLines();
    DeepSkyPage_Load(e);
  });
}
