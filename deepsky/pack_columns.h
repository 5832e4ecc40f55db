// What the deep-sky catalogue loaders share in reading their packs: a column member into a
// table's column, a text field ended inside its width, and a constellation recased.
#pragma once
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/services/services.h"

// One column member of `records` elements from the pack open as file 1. Returns how many
// whole elements it held (the rest of the column is left as it was); -1 when the pack had
// stopped.
inline int ReadPackColumn(void* column, size_t stride, size_t elementBytes, int records) {
  std::vector<uint8_t> bytes;
  if (!TakePackMember(1, bytes)) return -1;
  size_t whole = bytes.size() / elementBytes;
  if (whole > size_t(records)) whole = size_t(records);
  for (size_t i = 0; i < whole; ++i)
    std::memcpy(static_cast<uint8_t*>(column) + i * stride, bytes.data() + i * elementBytes, elementBytes);
  return int(whole);
}

// A text field of a pack (blank-padded, perhaps without a terminator) made to end inside its
// width, trailing blanks cut.
inline void EndPackText(char* text, size_t width) {
  text[width - 1] = 0;
  for (size_t i = std::strlen(text); i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\0'); --i) text[i - 1] = 0;
}

// The constellation as the panels show it: the first letter upper case, the rest lower.
inline void RecaseConstellation(char* text) {
  for (int i = 0; text[i]; ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    text[i] = char(i == 0 ? std::toupper(ch) : std::tolower(ch));
  }
}
