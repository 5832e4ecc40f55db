// controls.bin: the controls help on its own, over the running simulator.
#pragma once

// Defines Form2 (the start form) and its pages Form5 ... Form9, as the program runs them.
void DefineControlsForms();
