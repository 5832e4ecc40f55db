// The small programs' line reader (Line Input over Open ... For Input): whatever a file holds,
// its lines are those of its text-mode bytes, each without its line end (a CR before the LF
// dropped too); asking for more lines than it has raises error 62, never more; lines written
// with Print read back the same; reading leaves the file as it was.
#include <string>
#include <vector>

#include "platform/forms/calls.h"
#include "platform/forms/errors.h"
#include "platform/forms/files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("form_lines", {{"config/config.sol", "config/cluster_selec.sol", "config/ConfigV13.sol"}, {}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  forms::ClearRecordedCalls();
  fuzzing::WriteFile("config/lines.sol", input);
  const std::vector<std::string> expected = LinesOf(fuzzing::TextModeOf(input));
  int have = int(expected.size());

  for (int count : {1, have, have + 1, 56}) {
    try {
      std::vector<std::string> lines = forms::ReadLines("config\\lines.sol", count);
      FUZZ_CHECK(count <= have, "no more lines than the file holds");
      FUZZ_CHECK(lines == std::vector<std::string>(expected.begin(), expected.begin() + count), "the file's lines");
    } catch (const forms::FormError& e) {
      FUZZ_CHECK(e.number == forms::err::kInputPastEnd && count > have, "error 62 past the last line");
    }
  }
  try {
    std::string first = forms::ReadFirstLine("config\\lines.sol");
    FUZZ_CHECK(have > 0 && first == expected[0], "the first line");
  } catch (const forms::FormError& e) {
    FUZZ_CHECK(e.number == forms::err::kInputPastEnd && have == 0, "error 62 for an empty file");
  }
  FUZZ_CHECK(fuzzing::ReadFile("config/lines.sol") == input, "reading leaves the file as it was");

  // Lines without line ends, as a program prints them, read back the same. A CR at the end
  // of a line is a line end to the reader, so it is left out.
  std::vector<std::string> printed;
  for (const std::string& line : expected) {
    std::string plain;
    for (char c : line)
      if (c != '\n' && c != '\x1A') plain += c;
    while (!plain.empty() && plain.back() == '\r') plain.pop_back();
    printed.push_back(plain);
  }
  forms::WriteLines("config\\printed.sol", printed);
  FUZZ_CHECK(printed.empty() || forms::ReadLines("config\\printed.sol", int(printed.size())) == printed,
             "printed lines read back");
  return 0;
}
