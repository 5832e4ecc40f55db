// The controls help: the submenu Form2 and its pages Form5 ... Form9, one page design with five
// picture sets, hosted by the menu program, the controls program and the launcher.
#pragma once
#include <array>

#include "platform/forms/forms.h"

// The pages in the order of the submenu's buttons Command1 ... Command5: mouse, camera, data,
// time, special.
inline constexpr std::array<const char*, 5> kControlsHelpPages = {"Form5", "Form6", "Form7", "Form8", "Form9"};

// Form2's Load and Activate as the menu program runs them; the controls program runs its start's
// steps before the Load and shows the form after the Activate.
void Form2_Load(forms::Event& e);
void Form2_Activate(forms::Event& e);
