// The user's number formats, as the Win32 locale calls give them. The separators come from
// a C library locale object of the environment's numeric locale, never from the global
// locale: setlocale(LC_NUMERIC, "") would change strtod and printf for every file reader.
#pragma once
#include <cstdint>

namespace win {

using LCID = uint32_t;
using LCTYPE = uint32_t;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

inline constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
inline constexpr LCTYPE LOCALE_IDIGITS = 0x0011;
inline constexpr LCTYPE LOCALE_ILZERO = 0x0012;
inline constexpr LCTYPE LOCALE_INEGNUMBER = 0x1010;

struct NUMBERFMTA {
  uint32_t NumDigits = 0;      // digits after the decimal separator
  uint32_t LeadingZero = 0;    // 1: "0.5", 0: ".5"
  uint32_t Grouping = 0;       // 3: 123,456,789; 32: 12,34,56,789; 0: none
  char* lpDecimalSep = nullptr;
  char* lpThousandSep = nullptr;
  uint32_t NegativeOrder = 0;  // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
};

// Formats a number text ("-1234.5": optional minus, digits, optional point and digits),
// rounded half away from zero to the format's digits. A null format takes the user's
// locale. Returns the characters written with the terminating zero, the size needed when
// size is 0, and 0 when the text is not a number or the buffer is too small.
int GetNumberFormatA(LCID locale, uint32_t flags, const char* value, const NUMBERFMTA* format, char* out,
                     int size);

// The separators of the user's locale (Windows-1252); the digit count "2", leading zero "1"
// and negative order "1". Returns the characters written with the
// terminating zero, the size needed when size is 0, 0 for an unknown type or a short buffer.
int GetLocaleInfoA(LCID locale, LCTYPE type, char* out, int size);

}  // namespace win
