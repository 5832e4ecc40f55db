// Fixed-width text fields. Programs read these files by record width, so a text that does not
// fit its field is an error, never cut silently.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace media {

enum class Padding {
  kZeros,         // text, then zero bytes: a zero-terminated text within its width
  kBlanks,        // text, then blanks to the full width (no terminator)
  kZeroThenBlanks // text, one zero byte, then blanks: a C string for the simulator that the
                  // selectors' blank-padded lists still show as a padded record
};

// One field of exactly `width` bytes. The text may not hold control characters; with a
// terminator it must leave room for it. Throws MediaError otherwise.
std::string FixedField(std::string_view text, std::size_t width, Padding padding);

// Printable Windows-1252 text: no control byte, none of the five codes 1252 leaves undefined,
// and no run that reads as UTF-8 (a name converted twice, or not at all).
bool IsWindows1252Text(std::string_view text);

// Fields one after another.
std::string FixedRecords(const std::vector<std::string>& texts, std::size_t width, Padding padding);

}  // namespace media
