// config\prodpage.sol: whatever it holds, the opener gets at most one address per start, and
// only the whole line of the user's language when it is a plain http:// or https:// address
// of at most 2048 characters (scheme in lower case); a line that is not opened is reported.
#include <cctype>
#include <string>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/text1252.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Line n of the text without its trailing blanks; empty when there is no such line.
std::string Line(const std::string& text, int n) {
  size_t at = 0;
  for (int k = 0; k < n; ++k) {
    at = text.find('\n', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  std::string line = text.substr(at, text.find('\n', at) - at);
  while (!line.empty() && std::isspace((unsigned char)line.back())) line.pop_back();
  return line;
}

bool PlainWebAddress(const std::string& a) {
  auto starts = [&](const std::string& scheme) {
    if (a.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower((unsigned char)a[i]) != scheme[i]) return false;
    return true;
  };
  if (!starts("https://") && !starts("http://")) return false;
  for (unsigned char c : a)
    if (c <= 0x20 || c == 0x7F) return false;
  return a.size() <= 2048;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget(
      "product_page",
      {{}, {{"both", "https://example.org/en\r\nhttps://example.org/es\r\n"}, {"plain_http", "HTTP://Example.org/a?b=1\n"}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::WriteFile("config/prodpage.sol", input);
  const std::string text = fuzzing::TextModeOf(input);
  for (int language : {0, 1}) {
    fuzzing::ClearReports();
    LanguageFlag = language;
    OpenProductPage();
    std::string line = Line(text, language);
    const auto& opened = fuzzing::ShellOpens();
    if (!line.empty() && PlainWebAddress(line)) {
      size_t colon = line.find(':');
      for (size_t i = 0; i < colon; ++i) line[i] = char(std::tolower((unsigned char)line[i]));
      FUZZ_CHECK(opened.size() == 1 && opened[0] == plat::ToUtf8(line), "the whole address is opened");
    } else {
      FUZZ_CHECK(opened.empty(), "nothing else is opened");
      FUZZ_CHECK(line.empty() || fuzzing::BootLogHolds("prodpage.sol"), "a line not opened is reported");
    }
  }
  FUZZ_CHECK(fuzzing::ReadFile("config/prodpage.sol") == input, "the file is left as it was");
  return 0;
}
