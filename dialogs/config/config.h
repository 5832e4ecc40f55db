// config.bin: the two configuration pages on their own, over the running simulator.
#pragma once

// Defines Form3 (the start form) and Form3b, as the program runs them.
void DefineConfigForms();
