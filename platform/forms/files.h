// The programs' text files, read and written whole in one step: Open ... For Input with
// Line Input, Open ... For Output with Print. Lines are read up to LF or CR LF and written
// with CR LF. Failures raise the runtime's errors: 53 file not found, 62 input past end of
// file, 75 path/file access error, 76 path not found.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace forms {

std::string ReadFirstLine(std::string_view path);
// Exactly `count` lines; error 62 when the file has fewer.
std::vector<std::string> ReadLines(std::string_view path, int count);
// At most `count` lines: as many as the file holds (53 and 75 as above).
std::vector<std::string> ReadUpToLines(std::string_view path, int count);
// Replaces the file whole (written beside it, then renamed over it, so a failed write never
// leaves half a file); a file that may not be written keeps what it held.
void WriteLines(std::string_view path, const std::vector<std::string>& lines);

}  // namespace forms
