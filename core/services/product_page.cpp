// The maker's product page, opened in the browser at the end of the display set-up. Its two
// addresses (English, then Spanish) are the lines of config\prodpage.sol; the system ships
// none, so by default nothing is opened.
#include <cctype>
#include <cstdio>
#include <string>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/files.h"
#include "platform/os/shell.h"

namespace {

constexpr const char* kProductPagePath = "config\\prodpage.sol";
constexpr size_t kLongestAddress = 2048;

// Line n (0 = the first) of the file, without its line end and trailing blanks; empty when
// the file or the line is missing.
std::string AddressLine(int n) {
  FILE* f = plat::fopen_text(DataPath(kProductPagePath), "r");
  if (!f) return {};
  std::string line;
  int at = 0;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
    if (c == '\n') {
      if (at++ == n) break;
      line.clear();
      continue;
    }
    line += char(c);
  }
  std::fclose(f);
  if (at < n) return {};
  while (!line.empty() && std::isspace((unsigned char)line.back())) line.pop_back();
  return line;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || std::tolower((unsigned char)text[i]) != prefix[i]) return false;
  return text.size() > i;  // something after the scheme
}

// Only a web address goes to the opener: no other scheme, no file, and nothing (blanks,
// control characters) that would make it more than one plain address.
bool IsWebAddress(const std::string& address) {
  if (!StartsWithNoCase(address, "https://") && !StartsWithNoCase(address, "http://")) return false;
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

void OpenProductPage() {
  std::string address = AddressLine(LanguageFlag == 0 ? 0 : 1);
  if (address.empty()) return;
  // A longer address is refused whole: a cut one would open some other page.
  if (address.size() > kLongestAddress) {
    ReportDataFault(std::string(kProductPagePath) + ": the product page address is longer than " +
                        std::to_string(kLongestAddress) + " characters; it is not opened.",
                    std::string(kProductPagePath) + ": la direcci\xF3n de la p\xE1gina del producto tiene m\xE1s de " +
                        std::to_string(kLongestAddress) + " caracteres; no se abre.");
    return;
  }
  if (!IsWebAddress(address)) {
    ReportDataFault(std::string(kProductPagePath) + ": the product page is not an http:// or https:// address; it is not opened.",
                    std::string(kProductPagePath) + ": la p\xE1gina del producto no es una direcci\xF3n http:// o https://; no se abre.");
    return;
  }
  // Lower-case scheme, as the opener expects.
  size_t colon = address.find(':');
  for (size_t i = 0; i < colon; ++i) address[i] = char(std::tolower((unsigned char)address[i]));
  win::ShellOpen(address);
}
