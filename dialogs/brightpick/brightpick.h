// brightpick.bin: the star selector's two pages on their own, over the running simulator.
#pragma once

// Defines Form10 (the start form), Form11 and their holders, as the program runs them.
void DefineBrightpickForms();
