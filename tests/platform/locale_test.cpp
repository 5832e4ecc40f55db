// The Win32 number-format calls over the C library's locale objects.
#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <string>

#include "platform/os/hooks.h"
#include "platform/os/locale.h"
#include "support/required.h"

namespace {

// Returns the formatted text, or "<fail>" when the call returns 0, so one string comparison covers
// both outcomes. The casts are there because the format struct takes non-const char pointers.
std::string Format(const char* value, uint32_t digits, uint32_t leadingZero, uint32_t grouping, const char* decimal,
                   const char* thousands, uint32_t negativeOrder) {
  win::NUMBERFMTA format{digits, leadingZero, grouping, const_cast<char*>(decimal), const_cast<char*>(thousands),
                         negativeOrder};
  char out[128];
  int n = win::GetNumberFormatA(win::LOCALE_USER_DEFAULT, 0, value, &format, out, sizeof out);
  if (n == 0) return "<fail>";
  // The returned count includes the terminating zero.
  EXPECT_EQ(size_t(n), std::string(out).size() + 1);
  return out;
}

struct FormatCase {
  const char* value;
  uint32_t digits, leadingZero, grouping, negativeOrder;
  const char* expected;
};

TEST(GetNumberFormatTest, RoundsGroupsAndSigns) {
  // Grouping 32 means three digits next to the point and then pairs, so 1234567890 becomes
  // 1,23,45,67,890, while 0 turns grouping off. With no decimals and no leading zero, 0.4 still
  // gives "0" and not an empty string.
  const FormatCase cases[] = {
      {"1234.500000000", 2, 1, 3, 1, "1,234.50"},
      {"1234.567000000", 2, 1, 3, 1, "1,234.57"},
      {"1234.565000000", 2, 1, 3, 1, "1,234.57"},   // half away from zero on the digits
      {"999.995000000", 2, 1, 3, 1, "1,000.00"},    // the carry reaches a new group
      {"-1234.500000000", 2, 1, 3, 1, "-1,234.50"},
      {"-1234.500000000", 2, 1, 3, 0, "(1,234.50)"},
      {"-1234.500000000", 2, 1, 3, 2, "- 1,234.50"},
      {"-1234.500000000", 2, 1, 3, 3, "1,234.50-"},
      {"-1234.500000000", 2, 1, 3, 4, "1,234.50 -"},
      {"-0.001000000", 2, 1, 3, 1, "0.00"},         // rounds to zero: no sign
      {"0.500000000", 1, 0, 3, 1, ".5"},
      {"0.500000000", 1, 1, 3, 1, "0.5"},
      {"0.400000000", 0, 0, 3, 1, "0"},
      {"2.500000000", 0, 1, 3, 1, "3"},
      {"1234567890.000000000", 0, 1, 3, 1, "1,234,567,890"},
      {"1234567890.000000000", 0, 1, 0, 1, "1234567890"},
      {"1234567890.000000000", 0, 1, 32, 1, "1,23,45,67,890"},
      {"12.5", 4, 1, 3, 1, "12.5000"},
      {"007.25", 1, 1, 3, 1, "7.3"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(Format(c.value, c.digits, c.leadingZero, c.grouping, ".", ",", c.negativeOrder), c.expected)
        << c.value << " digits " << c.digits;
  // The literal is split after \xA0 because a hex escape would otherwise swallow the digits 234
  // that follow it.
  EXPECT_EQ(Format("1234.5", 1, 1, 3, ",", "\xA0", 1), "1\xA0" "234,5");
}

TEST(GetNumberFormatTest, RefusesWhatIsNotANumberAndShortBuffers) {
  for (const char* bad : {"", "-", "nan", "inf", "12a", " 12", "1.2.3", "1e5"})
    EXPECT_EQ(Format(bad, 2, 1, 3, ".", ",", 1), "<fail>") << bad;
  win::NUMBERFMTA format{2, 1, 3, const_cast<char*>("."), const_cast<char*>(","), 1};
  char out[8];
  // A size of 0 asks for the needed length, with or without a buffer. The eight characters need
  // nine bytes, so the 8-byte buffer below is refused.
  EXPECT_EQ(win::GetNumberFormatA(0, 0, "1234.5", &format, nullptr, 0), 9);  // "1,234.50" + zero
  EXPECT_EQ(win::GetNumberFormatA(0, 0, "1234.5", &format, out, 8), 0);
  EXPECT_EQ(win::GetNumberFormatA(0, 0, "1234.5", &format, out, 0), 9);
}

// Switches the environment's locale for this process, or skips when it is not installed.
bool UseLocale(const char* name) {
  // setenv accepts any name, so a trial newlocale is what tells whether the locale exists. The
  // probe object is freed at once, as only the answer matters.
  locale_t probe = newlocale(LC_ALL_MASK, name, locale_t(0));
  if (!probe) return false;
  freelocale(probe);
  // LC_ALL overrides LANG and the other LC_ variables, so this one setting decides the separators.
  setenv("LC_ALL", name, 1);
  return true;
}

std::string LocaleInfo(win::LCTYPE type) {
  char out[10];
  return win::GetLocaleInfoA(win::LOCALE_USER_DEFAULT, type, out, sizeof out) > 0 ? out : "<fail>";
}

struct LocaleCase {
  const char* name;
  const char* decimal;
  const char* thousands;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase. Failures then show the locale's name instead of raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }


class LocaleInfoTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleInfoTest, SeparatorsComeFromTheEnvironmentsLocale) {
  const LocaleCase& c = GetParam();
  ORVEX_SKIP_UNLESS(UseLocale(c.name), "locale " << c.name << " is not installed (scripts/setup generates it)");
  EXPECT_EQ(LocaleInfo(win::LOCALE_SDECIMAL), c.decimal);
  EXPECT_EQ(LocaleInfo(win::LOCALE_STHOUSAND), c.thousands);
  EXPECT_EQ(LocaleInfo(win::LOCALE_IDIGITS), "2");
  EXPECT_EQ(LocaleInfo(win::LOCALE_ILZERO), "1");
  EXPECT_EQ(LocaleInfo(win::LOCALE_INEGNUMBER), "1");
  // The global locale is left alone: printf keeps the point.
  char printed[16];
  // Had the lookup called setlocale, the German case would print "1,5" here.
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  EXPECT_STREQ(printed, "1.5");
  // Without a format the user's locale formats.
  char out[32];
  // The null format takes digits, grouping and sign from the locale: -1234.567 gives "-1.234,57"
  // in German and "-1234.57" in C, whose thousands separator is empty.
  ASSERT_GT(win::GetNumberFormatA(win::LOCALE_USER_DEFAULT, 0, "-1234.567", nullptr, out, sizeof out), 0);
  EXPECT_EQ(std::string(out), std::string("-1") + c.thousands + "234" + c.decimal + "57");
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleInfoTest,
                         ::testing::Values(LocaleCase{"en_US.UTF-8", ".", ","}, LocaleCase{"de_DE.UTF-8", ",", "."},
                                           LocaleCase{"C", ".", ""}),
                         [](const auto& info) {
                           // Test names may not hold a dot or a dash, so en_US.UTF-8 is cut to
                           // en_US. "C" has no dot; find then returns npos and substr keeps the
                           // whole name.
                           std::string n = info.param.name;
                           return n.substr(0, n.find('.'));
                         });

TEST(LocaleHookTest, PinsTheSeparatorsAndUnknownTypesFail) {
  // While the hook is set it supplies both separators in place of the environment's locale. It is
  // cleared below so that later tests read the locale again.
  plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{"#", "'"}; };
  EXPECT_EQ(LocaleInfo(win::LOCALE_SDECIMAL), "#");
  EXPECT_EQ(LocaleInfo(win::LOCALE_STHOUSAND), "'");
  plat::hooks::numberSeparators = nullptr;
  EXPECT_EQ(LocaleInfo(0x7777), "<fail>");
  char one[1];
  // The answer "2" needs two bytes with its terminating zero, so a one-byte buffer fails.
  EXPECT_EQ(win::GetLocaleInfoA(win::LOCALE_USER_DEFAULT, win::LOCALE_IDIGITS, one, 1), 0);
}

}  // namespace
