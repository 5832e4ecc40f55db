// config\config.sol: whatever the file holds, every record comes out as four characters no
// writer would refuse, the quality caps hold, a file that is not 56 good records is reported
// and kept aside as it was, the reader never changes the file, and what the writer then
// writes reads back cleanly.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/services/default_settings.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kFile = "config/config.sol";

bool Printable(char c) { return (unsigned char)c >= 0x20 && c != 0x7F; }

// 56 records of four printable characters and a line end; the last may lack its line end.
// What follows them is not read.
bool WellFormed(const std::string& text) {
  for (int r = 0; r < kSettingsRecordCount; ++r) {
    size_t at = size_t(r) * 5;
    if (text.size() < at + 4) return false;
    for (size_t i = 0; i < 4; ++i)
      if (!Printable(text[at + i])) return false;
    bool last = r == kSettingsRecordCount - 1;
    if (text.size() == at + 4 ? !last : text[at + 4] != '\n') return false;
  }
  return true;
}

std::string InstalledFile() {
  std::string text;
  for (const char* record : DefaultSettingsRecords) text += std::string(record) + "\r\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("settings_file", {{"config/config.sol"}, {}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // A clean file first, so this input's fault counts as new and is told.
  fuzzing::WriteFile(kFile, InstalledFile());
  ReadSettingsFile(kSettingsPath);
  fuzzing::ClearReports();
  std::remove("config/config.sol.damaged");

  fuzzing::WriteFile(kFile, input);
  ReadSettingsFile(kSettingsPath);

  for (int r = 0; r < kSettingsRecordCount; ++r) {
    for (int i = 0; i < 4; ++i) FUZZ_CHECK(Printable(SettingsRecords[r][i]), "record " + std::to_string(r));
    FUZZ_CHECK(SettingsRecords[r][4] == '\n' || Printable(SettingsRecords[r][4]), "line end of record " + std::to_string(r));
    FUZZ_CHECK(SettingsRecords[r][5] == 0, "record " + std::to_string(r) + " ends");
  }
  FUZZ_CHECK(std::memcmp(SettingsRecords[4], "sode\n", 5) == 0, "no shadows of the old kind");
  FUZZ_CHECK(!RecordIs(3, "hiob") && !RecordIs(3, "exob") && !RecordIs(2, "hitx"), "quality caps");

  bool clean = size <= plat::kTextFileLimit && WellFormed(fuzzing::TextModeOf(input));
  FUZZ_CHECK(clean == (fuzzing::MessageBoxCount() == 0), "a fault is told, a clean file is not");
  FUZZ_CHECK(clean == !fuzzing::BootLogHolds("config.sol"), "the boot log names the fault");
  FUZZ_CHECK(fuzzing::ReadFile(kFile) == input, "the reader leaves the file as it was");
  if (!clean && size <= plat::kTextFileLimit)
    FUZZ_CHECK(fuzzing::ReadFile("config/config.sol.damaged") == input, "the damaged file is kept aside");

  // The writer's file is 56 records of four characters and CR LF, and reads back cleanly.
  WriteSettingsFile(kSettingsPath);
  std::string written = fuzzing::ReadFile(kFile);
  FUZZ_CHECK(written.size() == 336, "the written file is 336 bytes");
  fuzzing::ClearReports();
  ReadSettingsFile(kSettingsPath);
  FUZZ_CHECK(fuzzing::MessageBoxCount() == 0, "the written file reads cleanly");
  return 0;
}
