// clockset.bin: sets the simulated date and time in config\fecha.sol.
#pragma once
#include <cstdint>

// Defines Form1 with its design and handlers.
void DefineClocksetForms();

// The check of one of the six fields (1 year ... 6 second; any other index does nothing):
// a text that is not digits alone, blanks around allowed, or a value out of range is set back
// to its line of DateFileLines, the field takes the focus and its text is selected. Sets
// `cancel` when the field fails, never clears it, and returns it.
bool ValidateDateField(int16_t index, bool& cancel);
// The Change, KeyUp, GotFocus and Validate handlers of Text1(1 ... 6).
void DefineDateFieldChecks();

// Every global of dialogs/clockset/state.h back to its first value (tests call it between cases).
void ResetClocksetState();
