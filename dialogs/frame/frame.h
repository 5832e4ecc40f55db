// The start shared by the dialog programs: the first steps of the start form's Load. The
// settings step that follows it is ReadConfigLines, and every program leaves through
// DialogLeaveSequence (menu/menu.h).
#pragma once
#include <functional>

#include "menu/menu.h"

// Hides the start form, empties BasePath, reads DisplayModeToken from config\dspmod.sol
// and hides the task bar when it is exactly "fscr". A missing or empty file raises the
// runtime's error (53 or 62) before anything else is done.
void DialogStartPrologue(forms::Form& startForm);

// ---- The picture buttons of the date and exit dialogs ----
// Command1 and Command2 take their normal faces from the picture store (Load's step).
void GiveNormalFaces(forms::Form& form, bool spanish);
// The focus and pointer handlers of Command1, Command2, the form and Frame1: the button under
// the pointer or with the focus lit, the other normal, both normal over the background. A face
// is assigned only when the button shows another one; `spanish` is asked at each event.
void DefineButtonFaceRule(forms::Form& form, std::function<bool()> spanish);
