// credits.bin: the credits on their own, over the running simulator.
#pragma once

// Defines Form4 (the start form) and its backdrop Form4b, as the program runs them.
void DefineCreditsForms();
