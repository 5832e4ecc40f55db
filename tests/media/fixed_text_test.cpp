// Fixed-width text fields: the readers go by record width, so a field is always exactly its
// width and a text that does not fit is refused.
#include <gtest/gtest.h>

#include "media/lib/columns.h"
#include "media/lib/fixed_text.h"
#include "media/lib/media_error.h"

namespace {

using media::Padding;

TEST(FixedText, PaddingKinds) {
  struct Case {
    const char* text;
    std::size_t width;
    Padding padding;
    // A std::string built with its length, since a plain literal would end at its first zero and
    // hide the padding after it.
    std::string expected;
  };
  const Case cases[] = {
      {"Lyra", 8, Padding::kZeros, std::string("Lyra\0\0\0\0", 8)},
      {"Lyra", 8, Padding::kBlanks, "Lyra    "},
      {"Lyra", 8, Padding::kZeroThenBlanks, std::string("Lyra\0   ", 8)},
      {"", 3, Padding::kZeroThenBlanks, std::string("\0  ", 3)},
      {"Ursa major", 10, Padding::kBlanks, "Ursa major"},  // blanks need no terminator
      {"Sol", 4, Padding::kZeros, std::string("Sol\0", 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(media::FixedField(c.text, c.width, c.padding), c.expected) << c.text;
}

// Both kinds with a zero need a byte more than the text, so four letters do not fit a width of 4.
// Blanks may be filled to the last byte, but six characters in 5 are refused, not cut.
TEST(FixedText, RefusesTextsThatDoNotFit) {
  EXPECT_THROW(media::FixedField("Sols", 4, Padding::kZeros), media::MediaError);          // no room for 0
  EXPECT_THROW(media::FixedField("Sols", 4, Padding::kZeroThenBlanks), media::MediaError);
  EXPECT_THROW(media::FixedField("Sol  x", 5, Padding::kBlanks), media::MediaError);
  EXPECT_THROW(media::FixedField("a\nb", 8, Padding::kBlanks), media::MediaError);        // control character
}

// With a width of 6, Vega starts at byte 6, where a reader stepping by the width looks for it.
TEST(FixedText, RecordsFollowEachOtherWithoutSeparators) {
  std::string r = media::FixedRecords({"Sol", "Vega"}, 6, Padding::kZeroThenBlanks);
  EXPECT_EQ(r, std::string("Sol\0  Vega\0 ", 12));
}

// C3 and B1 are each valid Windows-1252 codes, so the UTF-8 text has to be refused for the pair
// they form. The literals are split after a hex escape because it would take in following letters
// such as the e of edar.
TEST(FixedText, Windows1252TextRefusesControlsUndefinedCodesAndUtf8) {
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {{"Sol", true}, {"\xC1" "lpha Cen (HD128620)", true}, {"Se\xF1or", true}, {"\x8A" "edar", true},
               {"Se\xC3\xB1or", false}, {"a\tb", false}, {std::string("a\0b", 3), false}, {"\x81", false},
               {"\x9D", false}, {"\x7F", false}};
  for (const Case& c : cases) EXPECT_EQ(media::IsWindows1252Text(c.text), c.ok) << c.text;
}

TEST(Columns, ExactElementCountLittleEndian) {
  std::string bytes = media::ColumnBytes(std::vector<int32_t>{1, -2}, 2, "test");
  EXPECT_EQ(bytes, std::string("\1\0\0\0\xFE\xFF\xFF\xFF", 8));
  EXPECT_EQ(media::ColumnBytes(std::vector<double>{1.0}, 1, "test"), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
  // The count is what the caller expects, so one value for two rows is refused, not padded.
  EXPECT_THROW(media::ColumnBytes(std::vector<float>{1.0f}, 2, "test"), media::MediaError);
}

}  // namespace
