#include "media/lib/fixed_text.h"

#include "media/lib/media_error.h"

namespace media {

std::string FixedField(std::string_view text, std::size_t width, Padding padding) {
  for (char c : text)
    Check(static_cast<unsigned char>(c) >= 0x20, "control character in text field \"" + std::string(text) + "\"");
  std::size_t room = padding == Padding::kBlanks ? width : width - 1;
  Check(width > 0 && text.size() <= room, "\"" + std::string(text) + "\" does not fit a field of " +
                                              std::to_string(width) + " bytes");
  std::string field(text);
  switch (padding) {
    case Padding::kZeros: field.resize(width, '\0'); break;
    case Padding::kBlanks: field.resize(width, ' '); break;
    case Padding::kZeroThenBlanks:
      field += '\0';
      field.resize(width, ' ');
      break;
  }
  return field;
}

std::string FixedRecords(const std::vector<std::string>& texts, std::size_t width, Padding padding) {
  std::string out;
  out.reserve(texts.size() * width);
  for (const std::string& t : texts) out += FixedField(t, width, padding);
  return out;
}

}  // namespace media
