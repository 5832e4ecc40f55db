#include "platform/os/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

#include "platform/os/hooks.h"
#include "platform/os/text1252.h"

namespace {

// A separator of the locale in Windows-1252. The narrow no-break space that several
// locales group with has no Windows-1252 code: the no-break space stands in for it.
std::string SeparatorText(const char* bytes, bool utf8) {
  std::string text = bytes ? bytes : "";
  if (!utf8) return text;
  for (size_t i = text.find("\xE2\x80\xAF"); i != std::string::npos; i = text.find("\xE2\x80\xAF", i))
    text.replace(i, 3, "\xC2\xA0");
  return plat::FromUtf8(text);
}

plat::hooks::NumberSeparators UserSeparators() {
  if (plat::hooks::numberSeparators) return plat::hooks::numberSeparators();
  plat::hooks::NumberSeparators separators{".", ""};
  // The character set comes with LC_CTYPE; without it the separators are taken as UTF-8,
  // the encoding of every locale Debian generates by default.
  bool utf8 = true;
  locale_t user = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", locale_t(0));
  if (user) {
    const char* codeset = nl_langinfo_l(CODESET, user);
    utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
  } else {
    user = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
  }
  if (!user) return separators;
  separators.decimal = SeparatorText(nl_langinfo_l(RADIXCHAR, user), utf8);
  separators.thousands = SeparatorText(nl_langinfo_l(THOUSEP, user), utf8);
  freelocale(user);
  if (separators.decimal.empty()) separators.decimal = ".";
  return separators;
}

int CopyOut(const std::string& text, char* out, int size) {
  int needed = int(text.size()) + 1;
  if (size == 0) return needed;
  if (!out || size < needed) return 0;
  std::memcpy(out, text.c_str(), size_t(needed));
  return needed;
}

// Digits of the integer part with the thousands separators, by the Win32 grouping code:
// its decimal digits are the group sizes from the decimal separator leftwards; a last size
// other than 0 repeats.
std::string GroupDigits(const std::string& digits, uint32_t grouping, const char* separator) {
  std::string sizes = std::to_string(grouping);
  std::string out;
  size_t end = digits.size();
  size_t k = 0;
  while (end > 0) {
    int size = sizes[k] - '0';
    if (size == 0 || end <= size_t(size)) break;
    out.insert(0, digits.substr(end - size, size_t(size)));
    out.insert(0, separator ? separator : "");
    end -= size_t(size);
    if (k + 1 < sizes.size()) ++k;
  }
  out.insert(0, digits.substr(0, end));
  return out;
}

}  // namespace

namespace win {

int GetNumberFormatA(LCID, uint32_t, const char* value, const NUMBERFMTA* format, char* out, int size) {
  if (!value || size < 0) return 0;
  NUMBERFMTA user;
  plat::hooks::NumberSeparators separators;
  if (!format) {
    separators = UserSeparators();
    user.NumDigits = 2;
    user.LeadingZero = 1;
    user.Grouping = 3;
    user.lpDecimalSep = separators.decimal.data();
    user.lpThousandSep = separators.thousands.data();
    user.NegativeOrder = 1;
    format = &user;
  }
  if (format->NegativeOrder > 4) return 0;

  // Split the text: sign, integer digits, fraction digits.
  const char* p = value;
  bool negative = *p == '-';
  if (negative) ++p;
  std::string whole, fraction;
  while (*p >= '0' && *p <= '9') whole += *p++;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') fraction += *p++;
  }
  if (*p != 0 || (whole.empty() && fraction.empty())) return 0;

  // Round half away from zero at the wanted digit, carrying into the integer part.
  size_t digits = format->NumDigits;
  bool roundUp = fraction.size() > digits && fraction[digits] >= '5';
  fraction.resize(digits, '0');
  if (roundUp) {
    std::string all = whole + fraction;
    int i = int(all.size()) - 1;
    for (; i >= 0; --i) {
      if (all[size_t(i)] == '9') {
        all[size_t(i)] = '0';
      } else {
        ++all[size_t(i)];
        break;
      }
    }
    if (i < 0) all.insert(0, "1");
    whole = all.substr(0, all.size() - digits);
    fraction = all.substr(all.size() - digits);
  }
  size_t firstDigit = whole.find_first_not_of('0');
  whole = firstDigit == std::string::npos ? "" : whole.substr(firstDigit);
  // A value that rounds to zero carries no sign.
  if (whole.empty() && fraction.find_first_not_of('0') == std::string::npos) negative = false;
  if (whole.empty() && (format->LeadingZero || digits == 0)) whole = "0";

  std::string number = GroupDigits(whole, format->Grouping, format->lpThousandSep);
  if (digits > 0) number += (format->lpDecimalSep ? format->lpDecimalSep : "") + fraction;
  if (negative) {
    switch (format->NegativeOrder) {
      case 0: number = "(" + number + ")"; break;
      case 1: number = "-" + number; break;
      case 2: number = "- " + number; break;
      case 3: number += "-"; break;
      case 4: number += " -"; break;
    }
  }
  return CopyOut(number, out, size);
}

int GetLocaleInfoA(LCID, LCTYPE type, char* out, int size) {
  if (size < 0) return 0;
  switch (type) {
    case LOCALE_SDECIMAL: return CopyOut(UserSeparators().decimal, out, size);
    case LOCALE_STHOUSAND: return CopyOut(UserSeparators().thousands, out, size);
    case LOCALE_IDIGITS: return CopyOut("2", out, size);
    case LOCALE_ILZERO: return CopyOut("1", out, size);
    case LOCALE_INEGNUMBER: return CopyOut("1", out, size);
    default: return 0;
  }
}

}  // namespace win
