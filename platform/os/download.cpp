#include "platform/os/download.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string>

#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/log.h"
#include "platform/os/safe_writer.h"

namespace {

std::string g_testCaFile;

enum DownloadError { kOk = 0, kNotHttps = 1, kTransfer = 2, kWrite = 3, kNoLibrary = 4 };

bool IsHttps(const std::string& url) {
  static const char kScheme[] = "https://";
  if (url.size() <= sizeof kScheme - 1) return false;
  for (size_t i = 0; i < sizeof kScheme - 1; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

struct Answer {
  std::string bytes;
  bool tooLarge = false;
};

size_t Take(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<Answer*>(user);
  size_t n = size * count;
  if (answer->bytes.size() + n > size_t(win::kDownloadLimit)) {
    answer->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  answer->bytes.append(data, n);
  return n;
}

bool LibraryReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

int Transfer(const std::string& url, Answer& answer) {
  CURL* curl = curl_easy_init();
  if (!curl) return kNoLibrary;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE, win::kDownloadLimit);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Take);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  if (plat::TestMode() && !g_testCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, g_testCaFile.c_str());
  CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    plat::Log("download: " + url + ": " + (answer.tooLarge ? "larger than the limit" : curl_easy_strerror(code)));
    return kTransfer;
  }
  return kOk;
}

}  // namespace

namespace win {

int DownloadToFile(const std::string& url, const std::string& file) {
  if (plat::hooks::download) return plat::hooks::download(url, file);
  if (!IsHttps(url)) {
    plat::Log("download: refused, not an https address: " + url);
    return kNotHttps;
  }
  if (!LibraryReady()) return kNoLibrary;
  Answer answer;
  int result = Transfer(url, answer);
  if (result != kOk) return result;
  std::string why;
  if (!plat::ReplaceFile(file, answer.bytes, &why)) {
    plat::Log("download: cannot write " + file + ": " + why);
    return kWrite;
  }
  return kOk;
}

}  // namespace win

namespace plat::test {
void SetDownloadCaFile(const std::string& path) { g_testCaFile = path; }
}  // namespace plat::test
