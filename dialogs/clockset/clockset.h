// clockset.bin: sets the simulated date and time in config\fecha.sol.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/forms/forms.h"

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

// A field's number: decimal digits alone, blanks around allowed; none for any other text.
std::optional<int> DateFieldNumber(std::string_view text);

// The calendar panel. Its controls lie in Frame1: the calendar, the strip over its title and
// the today word's box (returns the red calendar picture's holder), then, above the lists,
// the four arrows.
forms::Image& DesignCalendarPanel(forms::Form& form, forms::Frame& frame);
void DesignCalendarArrows(forms::Form& form, forms::Frame& frame, forms::CommandButton& calendarButton,
                          const forms::Image& red);
void DefineCalendarPanel(forms::Form& form);
// The calendar button's pressed picture (and tip, cleared for a year the calendar holds)
// from the year field.
void SetCalendarButtonLook();
bool CalendarOpen();
// Back to the fields: with the picked date in them (focus on the hour) or as they were
// (focus on Cancel).
void CloseCalendar(bool takeDate);

// Every global of dialogs/clockset/state.h back to its first value (tests call it between cases).
void ResetClocksetState();
