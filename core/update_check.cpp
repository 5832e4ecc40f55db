// Check for Updates: the newest version's four characters from the update server against our
// own, a box with the answer, and for an outdated version the download page in the browser:
// the address the server gives when it is an https address on the server itself, else the
// fixed page of the user's language.
//
// Contents
//   The server and the address file
//   CheckForUpdates
#include <cctype>
#include <cstdlib>
#include <string>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/download.h"
#include "platform/os/files.h"
#include "platform/os/messagebox.h"
#include "platform/os/shell.h"

namespace {

constexpr const char* kOwnVersion = "v1.5";
constexpr const char* kDefaultServer = "https://www.orvex-solarsystem.org";
constexpr const char* kVersionFile = "config/version.txt";
constexpr const char* kUrlFile = "config/url.txt";
constexpr size_t kLongestAddress = 2048;

struct Texts {
  const char* english;
  const char* spanish;
  const char* Get() const { return LanguageFlag == 0 ? english : spanish; }
};

const Texts kErrorTitle{"Error:", "Error:"};
const Texts kNoVersion{"Could not check version. Please ensure you can access the internet.",
                       "No se pudo comprobar la versi\xF3n. Por favor aseg\xFArese de que puede acceder a internet."};
const Texts kLatestTitle{"Message:", "Mensaje:"};
const Texts kLatest{"Comprobation done. This is the latest version.",
                    "Comprobaci\xF3n realizada. Esta es la \xFAltima versi\xF3n."};
const Texts kOutdatedTitle{"Warning:", "Advertencia:"};
const Texts kOutdated{"This version is outdated, please, download the new version.",
                      "Esta versi\xF3n est\xE1 obsoleta, por favor, descargue la nueva versi\xF3n."};
const Texts kNoAddress{"Could not download new version. Please ensure you can access the internet.",
                       "No se pudo descargar la nueva versi\xF3n. Por favor aseg\xFArese de que puede acceder a internet."};
const Texts kFixedPage{"/downloads.htm", "/descargas.htm"};

// The host of an https:// address in lower case; empty for anything else (another scheme,
// the scheme in capitals, which the shell would take for a file name, user details, blanks
// or control characters).
std::string HttpsHost(const std::string& address) {
  const std::string scheme = "https://";
  if (address.size() <= scheme.size() || address.compare(0, scheme.size(), scheme) != 0) return {};
  for (unsigned char c : address)
    if (c <= 0x20 || c >= 0x7F) return {};
  size_t end = address.find_first_of("/?#", scheme.size());
  std::string authority = address.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
  if (authority.empty() || authority.find('@') != std::string::npos) return {};
  std::string host = authority.substr(0, authority.find(':'));
  for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

bool ReadDownloaded(const char* file, std::string& bytes) {
  return plat::ReadWholeFile(DataPath(file), bytes, plat::kTextFileLimit);
}

// Both boxes of the check are plain OK boxes.
void Tell(const Texts& title, const Texts& text) { win::MessageBox(title.Get(), text.Get()); }

}  // namespace

// ---- The server and the address file ----

std::string UpdateServer() {
  const char* set = std::getenv("ORVEX_UPDATE_SERVER");
  std::string server = set && *set ? set : kDefaultServer;
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server;
}

std::string DownloadAddressOf(const std::string& bytes) {
  if (bytes.size() < 4) return {};
  for (int i = 0; i < 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(bytes[i]))) return {};
  size_t length = size_t(std::stoi(bytes.substr(0, 4)));
  if (length == 0 || length > kLongestAddress || length > bytes.size() - 4) return {};
  return bytes.substr(4, length);
}

bool OpensFromServer(const std::string& address, const std::string& server) {
  std::string host = HttpsHost(address);
  return !host.empty() && host == HttpsHost(server + "/");
}

// ---- CheckForUpdates ----

void CheckForUpdates() {
  const std::string server = UpdateServer();
  std::string version;
  if (win::DownloadToFile(server + "/version.txt", DataPath(kVersionFile)) != 0 ||
      !ReadDownloaded(kVersionFile, version)) {
    Tell(kErrorTitle, kNoVersion);
    return;
  }
  // Only the first four characters count; a shorter answer is another version.
  if (version.substr(0, 4) == kOwnVersion) {
    Tell(kLatestTitle, kLatest);
    return;
  }
  Tell(kOutdatedTitle, kOutdated);
  std::string address, bytes;
  if (win::DownloadToFile(server + "/url.txt", DataPath(kUrlFile)) != 0 || !ReadDownloaded(kUrlFile, bytes))
    Tell(kErrorTitle, kNoAddress);
  else
    address = DownloadAddressOf(bytes);
  if (!OpensFromServer(address, server)) address = server + kFixedPage.Get();
  win::ShellOpen(address);
}
