// The lines and values of the ship's text files, as every ship-file reader takes them: a line
// runs to its line feed or the end of the file (the file read in text mode, so a CR before the
// line feed is gone), at most `limit` characters, the rest of a longer line being the next
// line; a text ends at a NUL; a number is decimal digits with a sign, a point and an
// exponent, and anything else on the line after it is ignored.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ship_files {

inline constexpr size_t kLongLine = 256;
inline constexpr size_t kShortLine = 64;

// One file's text, read whole; `at` is where the next line starts.
struct ShipTextFile {
  std::string text;
  size_t at = 0;
};

// Reads the file (a regular file, or a link to one, of at most 1 MB). False when it cannot
// be read, with the reason in *why ("missing", "not a regular file", ...).
bool OpenShipFile(const std::string& path, ShipTextFile& file, std::string* why);
// The next line, at most `limit` characters. False at the end of the file.
bool NextLine(ShipTextFile& file, size_t limit, std::string& line);

// The integer at the start of the line (blanks before it skipped); 0 when the line holds
// none or one beyond 32 bits.
int32_t LineInteger(std::string_view line);
// The same for a real; 0 when there is none or its magnitude is beyond a float32's.
double LineReal(std::string_view line);
// 1 when the line's integer is above 0, else 0.
uint8_t LineFlag(std::string_view line);
// The line's characters up to its first NUL into a field of `size` bytes (size - 1 kept).
void CopyLineText(std::string_view line, char* field, size_t size);

// Logs a fault of a ship file once a run for each path and reason.
void LogShipFault(const std::string& path, const std::string& reason);

}  // namespace ship_files
