// The runtime's number conversions on settings texts.
#include <gtest/gtest.h>

#include "platform/forms/errors.h"
#include "platform/forms/numbers.h"

namespace {

TEST(FormsNumbersTest, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"", 0},       {"0   ", 0},  {"1   ", 1},       {"  12 34", 1234}, {"1e3", 1000}, {"&H10", 16},
               {"&HFFFF", -1}, {"&O17", 15}, {"12abc", 12},     {"-.5", -0.5},     {"abc", 0},   {"3.25x", 3.25}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(forms::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(FormsNumbersTest, StrictConversionRoundsHalfToEvenOrRaises) {
  struct Case {
    const char* text;
    int value;  // or the error number when `error`
    bool error;
  } cases[] = {{"0   ", 0, false},  {"1   ", 1, false},  {" 2 ", 2, false},   {"-120", -120, false},
               {"2.5", 2, false},   {"3.5", 4, false},   {"1e2", 100, false}, {"", 13, true},
               {"    ", 13, true},  {"abc", 13, true},   {"1 2", 13, true},   {"1x", 13, true},
               {"40000", 6, true},  {"-32769", 6, true}, {"32767", 32767, false}};
  for (const Case& c : cases) {
    if (!c.error) {
      EXPECT_EQ(forms::CIntStrict(c.text), c.value) << '"' << c.text << '"';
      continue;
    }
    try {
      forms::CIntStrict(c.text);
      ADD_FAILURE() << '"' << c.text << "\" converted";
    } catch (const forms::FormError& e) {
      EXPECT_EQ(e.number, c.value) << '"' << c.text << '"';
    }
  }
}

TEST(FormsNumbersTest, NumericBlankAcceptsBlanksAroundANumberOnly) {
  EXPECT_TRUE(forms::IsNumericBlank("1   "));
  EXPECT_TRUE(forms::IsNumericBlank(" -3"));
  EXPECT_FALSE(forms::IsNumericBlank(""));
  EXPECT_FALSE(forms::IsNumericBlank("    "));
  EXPECT_FALSE(forms::IsNumericBlank("neon"));
}

TEST(FormsNumbersTest, RoundingGoesHalfToEven) {
  struct Case {
    double in, out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {13.3333, 13}, {600.3333, 600}, {312.0, 312}};
  for (const Case& c : cases) EXPECT_EQ(forms::RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_EQ(forms::CInt16(-0.5), 0);
  EXPECT_THROW(forms::CInt16(32767.5), forms::FormError);
}

}  // namespace
