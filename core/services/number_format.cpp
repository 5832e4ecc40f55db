// Numbers in the user's locale: separators read once at start-up, digits per call.
#include <cstdio>
#include <cstdlib>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/locale.h"

namespace {

// A value of the locale as a number; the format keeps its value when the locale has none.
void ReadLocaleNumber(win::LCTYPE type, uint32_t& field) {
  char text[10];
  if (win::GetLocaleInfoA(win::LOCALE_USER_DEFAULT, type, text, sizeof text) > 0) field = uint32_t(std::atoi(text));
}

const char* FormatNumber(int digits, double value) {
  char printed[400];
  std::snprintf(printed, sizeof printed, "%.9f", value);
  NumberFormat.NumDigits = uint32_t(digits < 0 ? 0 : digits);
  // A value the formatter refuses (too long, not finite) gives an empty text rather than
  // the previous call's result.
  if (win::GetNumberFormatA(win::LOCALE_USER_DEFAULT, 0, printed, &NumberFormat, NumberFormatText,
                            sizeof NumberFormatText) == 0)
    NumberFormatText[0] = 0;
  return NumberFormatText;
}

}  // namespace

void ReadLocaleFormat() {
  if (StartupPhase == 1) LogBootTag("Rflc");
  win::GetLocaleInfoA(win::LOCALE_USER_DEFAULT, win::LOCALE_SDECIMAL, NumberDecimalSeparator,
                      sizeof NumberDecimalSeparator);
  win::GetLocaleInfoA(win::LOCALE_USER_DEFAULT, win::LOCALE_STHOUSAND, NumberThousandSeparator,
                      sizeof NumberThousandSeparator);
  ReadLocaleNumber(win::LOCALE_IDIGITS, NumberFormat.NumDigits);
  ReadLocaleNumber(win::LOCALE_ILZERO, NumberFormat.LeadingZero);
  ReadLocaleNumber(win::LOCALE_INEGNUMBER, NumberFormat.NegativeOrder);
  NumberFormat.Grouping = 3;
  if (StartupPhase == 1) LogBootTag("Rflf");
}

const char* FormatDataNumber(int decimals, double value) {
  return FormatNumber(decimals + (ScientificDataShown ? 1 : 0), value);
}

const char* FormatLocaleNumber(int decimals, double value) { return FormatNumber(decimals, value); }
