// The configuration pages reading config\config.sol and config\dspasp.sol, as config.bin runs
// them: whatever the files hold, the program either stops at its start with the runtime's box
// and nothing written, or shows its pages with no error at all; Accept then writes 56 records,
// every record the pages set four characters of its own table and every other as read, and
// the aspect file anew only for a resolution the page lit; Back leaves both files as they were.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/config/config.h"
#include "menu/configuration.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/files.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"
#include "tests/fuzz/configuration_records.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kSettings = "config/config.sol";
constexpr const char* kAspect = "config/dspasp.sol";

// The input: its first byte gives the length of the aspect file's bytes that follow; the rest
// is the settings file.
struct Files {
  std::string settings, aspect;
};
Files Split(const std::string& input) {
  if (input.empty()) return {};
  size_t n = std::min(size_t(uint8_t(input[0]) % 16), input.size() - 1);
  return {input.substr(1 + n), input.substr(1, n)};
}

// Starts config.bin's pages on the files; false when the start stopped.
bool Start(const Files& files) {
  forms::ResetFormsState();
  ResetMenuState();
  fuzzing::ClearReports();
  fuzzing::WriteFile(kSettings, files.settings);
  fuzzing::WriteFile(kAspect, files.aspect);
  fuzzing::WriteFile("config/dspmod.sol", "wind\r\n");
  forms::SetScreenSize(1024, 768);
  DefineConfigForms();
  forms::test::Start("Form3");
  return !forms::test::Ended();
}


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The settings the system installs with each aspect, and without an aspect file's bytes.
  std::ifstream in(fuzzing::RunFolder() + "/config/config.sol", std::ios::binary);
  std::string installed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fuzzing::Seeds seeds;
  for (std::string aspect : {"   3", "   4", "   9", "  10", "   X"}) {
    std::string name = "aspect_" + aspect.substr(aspect.find_first_not_of(' '));
    seeds.generated.push_back({name, "\x06" + aspect + "\r\n" + installed});
  }
  seeds.generated.push_back({"no_aspect", std::string("\x00", 1) + installed});
  fuzzing::StartFuzzTarget("configuration_pages", seeds);
  setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
  // The clicks must not hold each input for their length: the clock runs half a second a
  // reading, so every wait is over at once.
  plat::hooks::clock = [] {
    static int64_t now = 0;
    return now += 500;
  };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Files files = Split(std::string(reinterpret_cast<const char*>(data), size));

  // Accept after a visit to page 2.
  if (!Start(files)) {
    FUZZ_CHECK(fuzzing::MessageBoxCount() > 0, "a start that stops says why");
    FUZZ_CHECK(fuzzing::ReadFile(kSettings) == files.settings && fuzzing::ReadFile(kAspect) == files.aspect,
               "a start that stops writes nothing");
    return 0;
  }
  const std::array<std::string, 56> read = ConfigLines;
  forms::Form& page1 = forms::GetForm("Form3");
  forms::OptionButton* lit = nullptr;
  for (const ResolutionChoice& r : ResolutionChoices())
    if (page1.Get<forms::OptionButton>(r.option).Value()) lit = &page1.Get<forms::OptionButton>(r.option);
  forms::test::Click(page1, "Command6");
  forms::test::Click(forms::GetForm("Form3b"), "Command6");
  forms::test::Click(page1, "Command2");
  FUZZ_CHECK(fuzzing::MessageBoxCount() == 0, "the pages raise no error");
  FUZZ_CHECK(forms::test::Ended() && forms::test::ExitCode() == 0, "Accept ends the program");
  std::vector<std::string> written;
  try {
    written = forms::ReadLines("config\\config.sol", 56);
  } catch (const forms::FormError&) {
    FUZZ_CHECK(false, "Accept writes 56 records");
  }
  for (int r = 0; r < 56; ++r) {
    bool set = (r == 1 && lit) || fuzzing::StoredByThePages(r, written[size_t(r)]);
    bool ofThePages = r == 1 || r == 2 || r == 3 || r == 4 || r == 5 || r == 6 || r == 7 || r == 8 || r == 9 ||
                      r == 10 || r == 11 || r == 14 || r == 15 || (r >= 17 && r <= 20) || (r >= 22 && r <= 26);
    if (r == 1 && !lit) ofThePages = false;
    FUZZ_CHECK(ofThePages ? set && written[size_t(r)].size() == 4 : written[size_t(r)] == read[size_t(r)],
               "record " + std::to_string(r) + " stored by its table or kept as read");
  }
  if (lit) {
    const ResolutionChoice& r = *ResolutionOfOption(lit->Name());
    FUZZ_CHECK(fuzzing::ReadFile(kAspect) == std::string(r.aspect) + "\r\n", "the lit resolution's aspect");
    FUZZ_CHECK(written[1] == r.width, "the lit resolution's width");
  } else {
    FUZZ_CHECK(fuzzing::ReadFile(kAspect) == files.aspect, "no resolution lit: the aspect file as it was");
  }

  // Back after a visit to page 2: nothing written.
  FUZZ_CHECK(Start(files), "the same files start the same way");
  forms::test::Click(forms::GetForm("Form3"), "Command6");
  forms::test::Click(forms::GetForm("Form3b"), "Command6");
  forms::test::Click(forms::GetForm("Form3"), "Command1");
  FUZZ_CHECK(forms::test::Ended() && fuzzing::MessageBoxCount() == 0, "Back ends the program");
  FUZZ_CHECK(fuzzing::ReadFile(kSettings) == files.settings && fuzzing::ReadFile(kAspect) == files.aspect,
             "Back writes nothing");
  return 0;
}
