/*
 * Runs the opening steps in order: the mode file's path needs BasePath computed first.
 */
#include "dialogs/frame/frame.h"
#include "menu/state.h"

void DialogStartPrologue(forms::Form& startForm) {
  startForm.Hide();
  ComputeBasePath();
  DisplayModeToken = forms::ReadFirstLine(BasePath + "config\\dspmod.sol");
  if (DisplayModeToken == "fscr") HideTaskBar();
}
