// config\version.txt and config\url.txt as the update server may send them: whatever they
// hold, the check shows one or two boxes and opens at most one address, which is the fixed
// page or the file's own https address on the server's host, read by its length field.
#include <string>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/hooks.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kServer = "https://updates.example.org";
std::string g_input;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("update_files", {{}, {{"address", "0030https://updates.example.org/a1"},
                                                 {"other_host", "0025https://evil.example.org/"},
                                                 {"bad_length", "00x9https://updates.example.org/"}}});
  setenv("ORVEX_UPDATE_SERVER", kServer, 1);
  // Both documents answer with the input: a version that is not ours, then the address file.
  plat::hooks::download = [](const std::string&, const std::string& file) {
    fuzzing::WriteFile(file, g_input);
    return 0;
  };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_input.assign(reinterpret_cast<const char*>(data), size);
  fuzzing::WriteFile("config/keep", "");
  fuzzing::ClearReports();
  LanguageFlag = 0;
  CheckForUpdates();
  const auto& opened = fuzzing::ShellOpens();
  if (g_input.substr(0, 4) == "v1.5") {
    FUZZ_CHECK(fuzzing::MessageBoxCount() == 1 && opened.empty(), "the latest version: one box, nothing opened");
    return 0;
  }
  FUZZ_CHECK(fuzzing::MessageBoxCount() == 1, "an outdated version: the warning alone");
  FUZZ_CHECK(opened.size() == 1, "one address is opened");
  const std::string address = DownloadAddressOf(g_input);
  if (OpensFromServer(address, kServer))
    FUZZ_CHECK(opened[0] == address && g_input.find(address) == 4, "the file's own address, as its length gives it");
  else
    FUZZ_CHECK(opened[0] == std::string(kServer) + "/downloads.htm", "else the fixed page");
  FUZZ_CHECK(OpensFromServer(opened[0], kServer), "only the server's host is opened");
  return 0;
}
