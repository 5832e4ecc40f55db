// clockset.bin's own state.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The seven lines of config\fecha.sol as Load read them: [0] the language line, then year,
// month, day, hour, minute, second. A field that fails its check gets its line back.
inline std::array<std::string, 7> DateFileLines;
// -1 from the start of Load to its end: a field changed meanwhile is not checked.
inline int16_t FormLoading = 0;
// The field whose text a failed check is setting back, 0 none: that change is not checked
// again, so a start value that fails too cannot start the check once more.
inline int16_t FieldBeingRestored = 0;
// The field the focus last left (0 none): OK, which takes the focus without a check, checks
// it as leaving it would have.
inline int16_t FieldLeft = 0;
// What Load met in config\fecha.sol, told once the dialog is shown: kDateFileRead, or the
// file could not be read, or it held fewer than its seven lines.
enum DateFileFaultKind : int16_t { kDateFileRead, kDateFileUnreadable, kDateFileShort };
inline int16_t DateFileFault = kDateFileRead;
// Set when the calendar took the focus; a button's release clears it.
inline int16_t CalendarHadFocus = 0;
