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
// The Change, KeyUp, GotFocus, LostFocus and Validate handlers of Text1(1 ... 6).
void DefineDateFieldChecks();
// The check of OK: the field the focus last left as leaving it checks (set back when it
// fails), then every field against the simulator's bounds (a day up to 31). The first that
// fails is named in a message in the dialog's language and takes the focus, selected whole;
// false then.
bool FieldsPassForOk(bool spanish);

// Every global of dialogs/clockset/state.h back to its first value (tests call it between cases).
void ResetClocksetState();
