// What every fuzz target shares: a working folder of its own, the engine layer without a
// window, message boxes and the shell opener counted instead of shown, the contract check
// that stops the run on a broken promise, and the seed writer.
//
// A target defines LLVMFuzzerTestOneInput and calls StartFuzzTarget from
// LLVMFuzzerInitialize. Run with ORVEX_FUZZ_SEEDS=<folder> (and ORVEX_RUN_DIR=<run folder>),
// it writes its seeds into the folder and ends: the run folder's files of its kind, and
// generated ones where the run folder holds none.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzing {

struct Seeds {
  std::vector<std::string> runFolderFiles;  // relative to the run folder
  // Generated seeds: file name and bytes.
  std::vector<std::pair<std::string, std::string>> generated;
};

// Sets up the target, or writes its seeds and ends the program when asked to.
void StartFuzzTarget(const char* name, const Seeds& seeds);

// The run folder given to the target (empty without one).
std::string RunFolder();

// Stops the run with the input kept: the reader broke its promise.
[[noreturn]] void ContractBroken(const std::string& what);
#define FUZZ_CHECK(condition, what)                                        \
  do {                                                                     \
    if (!(condition)) ::fuzzing::ContractBroken(std::string(what) + " (" #condition ")"); \
  } while (0)

// Files of the working folder.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileThere(const std::string& path);

// Reports the run has made so far: message boxes, lines the core added to bootlog.txt, and
// the shell opener's calls. ClearReports empties them (and the boot log) for the next input.
int MessageBoxCount();
bool BootLogHolds(const std::string& text);
std::string BootLog();
const std::vector<std::string>& ShellOpens();
void ClearReports();

// The bytes a Windows text-mode read gives: CR LF as LF, nothing from a Ctrl-Z on. Written
// here again, apart from the layer, so the targets check the layer against it.
std::string TextModeOf(const std::string& raw);

}  // namespace fuzzing
