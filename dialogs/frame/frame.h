// The start shared by the dialog programs: the first steps of the start form's Load. The
// settings step that follows it is ReadConfigLines, and every program leaves through
// DialogLeaveSequence (menu/menu.h).
#pragma once
#include "menu/menu.h"

// Hides the start form, empties BasePath, reads DisplayModeToken from config\dspmod.sol
// and hides the task bar when it is exactly "fscr". A missing or empty file raises the
// runtime's error (53 or 62) before anything else is done.
void DialogStartPrologue(forms::Form& startForm);
