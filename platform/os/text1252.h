// Program strings are single-byte Windows-1252; text is converted to UTF-8 only where it
// leaves the program (fonts, widgets, window titles, message boxes, logs) and back where it
// comes in (typed text).
#pragma once
#include <string>
#include <string_view>

namespace plat {

std::string ToUtf8(std::string_view cp1252);
// A character with no Windows-1252 code becomes '?'.
std::string FromUtf8(std::string_view utf8);
// Unicode code point of one Windows-1252 byte (undefined bytes map to themselves).
char32_t CodePoint1252(unsigned char byte);
unsigned char ToUpper1252(unsigned char c);
unsigned char ToLower1252(unsigned char c);

}  // namespace plat
