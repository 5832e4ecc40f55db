/*
 * Gives the fuzz targets their process setup, file helpers and report counters. Setup either
 * writes seeds and exits, or moves the process into a fresh temporary folder, starts the platform
 * layer there and installs hooks that record message boxes and shell opens. Relative paths used
 * afterwards, the boot log's included, therefore resolve inside that folder. The recorded reports
 * are process-wide and pile up across inputs until they are cleared.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"

namespace fs = std::filesystem;

namespace {

std::string g_workFolder;
int g_messageBoxes = 0;
std::vector<std::string> g_shellOpens;

// Runs at normal exit only: the abort in ContractBroken skips atexit handlers, so the folder of a
// failed run stays on disk.
void RemoveWorkFolder() {
  std::error_code ec;
  if (!g_workFolder.empty()) fs::remove_all(g_workFolder, ec);
}

void WriteSeedsAndEnd(const char* name, const fuzzing::Seeds& seeds, const std::string& folder) {
  fs::create_directories(folder);
  std::string run = fuzzing::RunFolder();
  int written = 0;
  for (const std::string& file : seeds.runFolderFiles) {
    fs::path from = fs::path(run) / file;
    std::error_code ec;
    // With no run folder set, the joined path would be relative and could match a file under the
    // current directory, hence the test for empty.
    if (run.empty() || !fs::is_regular_file(from, ec)) {
      std::fprintf(stderr, "%s: no seed %s in the run folder\n", name, file.c_str());
      continue;
    }
    // Seeds land in one flat folder, so config/config.sol is stored as config_config.sol.
    std::string flat = file;
    for (char& c : flat)
      if (c == '/') c = '_';
    fs::copy_file(from, fs::path(folder) / flat, fs::copy_options::overwrite_existing, ec);
    written += ec ? 0 : 1;
  }
  for (const auto& [file, bytes] : seeds.generated) {
    std::ofstream(fs::path(folder) / file, std::ios::binary) << bytes;
    ++written;
  }
  std::fprintf(stderr, "%s: %d seeds\n", name, written);
  std::exit(0);
}

}  // namespace

namespace fuzzing {

std::string RunFolder() {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  return run ? run : "";
}

void StartFuzzTarget(const char* name, const Seeds& seeds) {
  // Must come before the change of directory below, so that relative seed and run folders still
  // resolve from where the program was started.
  if (const char* folder = std::getenv("ORVEX_FUZZ_SEEDS")) WriteSeedsAndEnd(name, seeds, folder);
  // Recorded, never shown: the layer's test mode.
  setenv("ORVEX_TEST_MODE", "1", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::string pattern = (fs::temp_directory_path() / (std::string("orvex-fuzz-") + name + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  // mkdtemp has replaced the X characters in place, so pattern now holds the real folder name.
  g_workFolder = pattern;
  fs::current_path(g_workFolder);
  std::atexit(RemoveWorkFolder);
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  plat::hooks::messageBox = [](const std::string&, const std::string&) {
    ++g_messageBoxes;
    return 1;
  };
  plat::hooks::shellOpen = [](const std::string& target) {
    g_shellOpens.push_back(target);
    return true;
  };
}

void ContractBroken(const std::string& what) {
  std::fprintf(stderr, "\n==== contract broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out) ContractBroken("cannot write the input to " + path);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  WriteFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A file that cannot be opened reads as empty, so BootLog gives an empty string when there is no
// log.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool FileThere(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as there.
  return fs::exists(fs::symlink_status(path, ec));
}

int MessageBoxCount() { return g_messageBoxes; }
std::string BootLog() { return ReadFile("bootlog.txt"); }
bool BootLogHolds(const std::string& text) { return BootLog().find(text) != std::string::npos; }
const std::vector<std::string>& ShellOpens() { return g_shellOpens; }

void ClearReports() {
  g_messageBoxes = 0;
  g_shellOpens.clear();
  // The next report starts the boot log again.
  BootLogOpened = 0;
  std::error_code ec;
  fs::remove("bootlog.txt", ec);
}

std::string TextModeOf(const std::string& raw) {
  std::string text;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\x1A') break;
    // Drops only the CR directly before an LF: "a\r\r\nb" becomes "a\r\nb", and a lone CR stays.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text += raw[i];
  }
  return text;
}

}  // namespace fuzzing
