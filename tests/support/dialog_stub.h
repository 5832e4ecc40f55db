// The stand-in dialog program of the round-trip tests (support/dialog_stub.cpp), installed
// under a program's name in a folder, and the lines it logged.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "support/dialog_program.h"

namespace testing_support {

// Copies the stub to `folder`/`name` (folders created) with the given permissions; returns
// the copy's path.
inline std::string InstallDialogStub(const std::string& folder, const std::string& name,
                                     std::filesystem::perms perms = std::filesystem::perms::owner_all) {
  std::filesystem::path to = std::filesystem::path(folder) / name;
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(ORVEX_DIALOG_STUB, to, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(to, perms);
  return to.string();
}

// The lines the stub appended to stub.log in the working folder `folder`.
inline std::vector<std::string> StubLog(const std::string& folder) { return ReadLogLines(folder + "/stub.log"); }

}  // namespace testing_support
