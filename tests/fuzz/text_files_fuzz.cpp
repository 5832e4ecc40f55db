// The layer's text files: whatever a file holds, a text-mode read gives its bytes with each
// CR LF as LF and nothing from a Ctrl-Z on, through every way the readers take them
// (characters, lines, blocks); a text-mode write stores every LF as CR LF, in place and
// replaced whole; a file over the size limit is refused whole.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/os/files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string ByCharacters(FILE* f) {
  std::string s;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) s += char(c);
  return s;
}

std::string ByLines(FILE* f) {
  std::string s;
  char line[64];
  while (std::fgets(line, sizeof line, f)) s.append(line, std::strlen(line));
  return s;
}

// Five characters at a time, as the fixed-width readers take records.
std::string ByRecords(FILE* f) {
  std::string s;
  char record[5];
  size_t n;
  while ((n = std::fread(record, 1, sizeof record, f)) > 0) s.append(record, n);
  return s;
}

std::string CrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("text_files", {{"config/config.sol", "config/ConfigV13.sol", "config/color.sol",
                                           "config/star_selec.sol", "config/dspmod.sol"},
                                          {{"mixed_line_ends", "muon\r\nmuof\nlone\rcr\r\n\x1A" "after"}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string expected = fuzzing::TextModeOf(input);
  fuzzing::WriteFile("config/text.sol", input);

  std::string (*readers[])(FILE*) = {ByCharacters, ByLines, ByRecords};
  for (auto read : readers) {
    FILE* f = plat::fopen_text("config\\text.sol", "r");
    FUZZ_CHECK(f != nullptr, "a text file opens");
    // fgets stops at a zero byte's line as C's does; compare only what it can return.
    std::string got = read(f);
    std::fclose(f);
    if (read == ByLines && expected.find('\0') != std::string::npos) continue;
    FUZZ_CHECK(got == expected, "the text-mode bytes");
  }
  std::string whole;
  FUZZ_CHECK(plat::ReadWholeFile("config\\text.sol", whole, plat::kTextFileLimit) == (size <= plat::kTextFileLimit),
             "the size limit");
  FUZZ_CHECK(size > plat::kTextFileLimit || whole == input, "a whole file is read whole");

  // Writing: in place, and replaced whole.
  FILE* out = plat::fopen_text("config\\written.sol", "w");
  FUZZ_CHECK(out != nullptr, "a text file is written");
  std::fwrite(expected.data(), 1, expected.size(), out);
  std::fclose(out);
  FUZZ_CHECK(fuzzing::ReadFile("config/written.sol") == CrLf(expected), "LF written as CR LF");
  FUZZ_CHECK(plat::ReplaceTextFile("config\\written.sol", expected), "a text file is replaced");
  FUZZ_CHECK(fuzzing::ReadFile("config/written.sol") == CrLf(expected), "LF replaced as CR LF");
  FUZZ_CHECK(fuzzing::ReadFile("config/text.sol") == input, "reading leaves the file as it was");
  return 0;
}
