// Ship folders the tests write under User\Spaceships\: the current ship's name and the files
// of a ship's Data folder, with CR LF or LF line ends.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/temp_workdir.h"

namespace ship_fixture {

using Lines = std::vector<std::string>;

inline std::string Join(const Lines& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// `count` lines of `filler`, with the given lines (1-based) replaced.
inline Lines FileOf(int count, const std::map<int, std::string>& set, const std::string& filler = "0") {
  Lines lines(size_t(count), filler);
  for (const auto& [n, text] : set) lines[size_t(n - 1)] = text;
  return lines;
}

inline void NameShip(const testing_support::TempWorkdir& dir, const std::string& name, const std::string& end = "\r\n") {
  dir.Write("User/Spaceships/Current_Spaceship.txt", name + end);
}

inline void WriteShipFile(const testing_support::TempWorkdir& dir, const std::string& ship, const std::string& file,
                          const Lines& lines, const std::string& end = "\r\n") {
  dir.Write("User/Spaceships/" + ship + "/Data/" + file, Join(lines, end));
}

}  // namespace ship_fixture
