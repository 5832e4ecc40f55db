#include "platform/forms/numbers.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/forms/errors.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads a decimal number (sign, digits, fraction, exponent with E or D) or a "&H"/"&O"
// integer from the start of the text; sets `used` to the characters taken.
std::optional<double> ReadNumber(std::string_view s, size_t& used) {
  used = 0;
  size_t i = 0;
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    i = 2;
    long long v = 0;
    size_t start = i;
    for (; i < s.size(); ++i) {
      int d = -1;
      char c = s[i];
      if (c >= '0' && c <= '9') d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0 || d >= base) break;
      v = v * base + d;
      if (v > 0xFFFFFFFFLL) v &= 0xFFFFFFFFLL;
    }
    if (i == start) return std::nullopt;
    used = i;
    // Hex literals of 16 bits or less are signed 16-bit values, longer ones 32-bit.
    if (i - start <= 4 && v > 0x7FFF) v -= 0x10000;
    else if (v > 0x7FFFFFFF) v -= 0x100000000LL;
    return double(v);
  }
  std::string digits;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) digits += s[i++];
  size_t mantissa = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') digits += s[i++], ++mantissa;
  if (i < s.size() && s[i] == '.') {
    digits += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') digits += s[i++], ++mantissa;
  }
  if (mantissa == 0) return std::nullopt;
  used = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    size_t expDigits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++], ++expDigits;
    if (expDigits > 0) {
      digits += exp;
      used = j;
    }
  }
  return std::strtod(digits.c_str(), nullptr);
}

std::optional<double> WholeNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  std::string_view core = text.substr(b, e - b);
  if (core.empty()) return std::nullopt;
  size_t used = 0;
  auto v = ReadNumber(core, used);
  if (!v || used != core.size()) return std::nullopt;
  return v;
}

}  // namespace

namespace forms {

double RoundHalfEven(double value) {
  int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  double r = std::nearbyint(value);
  std::fesetround(previous);
  return r;
}

double Val(std::string_view text) {
  std::string packed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') packed += c;
  size_t used = 0;
  auto v = ReadNumber(packed, used);
  return v ? *v : 0.0;
}

int16_t CInt16(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= -32768.0 && r <= 32767.0)) Raise(err::kOverflow);
  return int16_t(r);
}

int16_t CIntStrict(std::string_view text) {
  auto v = WholeNumber(text);
  if (!v) Raise(err::kTypeMismatch);
  return CInt16(*v);
}

bool IsNumericBlank(std::string_view text) { return WholeNumber(text).has_value(); }

}  // namespace forms
