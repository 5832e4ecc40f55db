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

bool IsWindows1252Text(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
    unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c >= 0xC2 && c <= 0xF4 && next >= 0x80 && next <= 0xBF) return false;
  }
  return true;
}

std::string FixedRecords(const std::vector<std::string>& texts, std::size_t width, Padding padding) {
  std::string out;
  out.reserve(texts.size() * width);
  for (const std::string& t : texts) out += FixedField(t, width, padding);
  return out;
}

}  // namespace media
