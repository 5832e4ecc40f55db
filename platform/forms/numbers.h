// The runtime's number conversions, as the programs' handlers use them on settings records.
#pragma once
#include <cstdint>
#include <string_view>

namespace forms {

// Nearest integer, halves to the even neighbour (the runtime's rounding everywhere).
double RoundHalfEven(double value);
// The leading number of a text: blanks, tabs and line feeds are skipped anywhere, "&H" and
// "&O" prefixes are read; 0 when the text starts with no number.
double Val(std::string_view text);
// A text that is a number as a whole, blanks around it allowed: CInt of the runtime.
// Error 13 when it is not a number (an empty text included), 6 outside -32768 ... 32767.
int16_t CIntStrict(std::string_view text);
// True when the text, blanks around it allowed, is a number (an empty text is not).
bool IsNumericBlank(std::string_view text);
// A number rounded half to even into 16 bits; error 6 when it does not fit.
int16_t CInt16(double value);

}  // namespace forms
