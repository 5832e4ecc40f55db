// The launcher's options pages reading config\config.sol, config\dspasp.sol and
// config\dspmod.sol: whatever the files hold, the launcher either stops at its start with the
// runtime's box or its Configuration shows the pages with no error at all, the window box ticked
// unless the display mode is "fscr". Accept then writes 56 records (every record the pages set
// four characters of its own table, the level-of-detail pair by its rule, every other as read),
// the aspect file anew only for a resolution the page lit, and the display mode as six bytes;
// Back leaves the three files as the launcher's window left them.
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "launcher/launcher.h"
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
constexpr const char* kMode = "config/dspmod.sol";

// The input: its first two bytes give the lengths of the aspect file's and the display mode's
// bytes that follow; the rest is the settings file.
struct Files {
  std::string settings, aspect, mode;
};
Files Split(const std::string& input) {
  if (input.size() < 2) return {input, "", ""};
  size_t rest = input.size() - 2;
  size_t a = std::min(size_t(uint8_t(input[0]) % 16), rest);
  size_t m = std::min(size_t(uint8_t(input[1]) % 16), rest - a);
  return {input.substr(2 + a + m), input.substr(2, a), input.substr(2 + a, m)};
}

// The launcher started on the files and its Configuration clicked; false when the start stopped.
bool Open(const Files& files) {
  forms::ResetFormsState();
  ResetMenuState();
  fuzzing::ClearReports();
  fuzzing::WriteFile(kSettings, files.settings);
  fuzzing::WriteFile(kAspect, files.aspect);
  fuzzing::WriteFile(kMode, files.mode);
  forms::SetScreenSize(1280, 1024);
  DefineLauncherMainWindow();
  DefineLauncherConfigurationPages();
  forms::test::Run(LauncherMain);
  if (forms::test::Ended()) return false;
  forms::test::Click(forms::GetForm("Form1"), "Command3");
  return true;
}

// The first line as the pages read it; empty when there is none.
std::string FirstLine(const std::string& bytes) {
  std::string line = bytes.substr(0, bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::ifstream in(fuzzing::RunFolder() + "/config/config.sol", std::ios::binary);
  std::string installed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fuzzing::Seeds seeds;
  for (std::string aspect : {"   3", "   9", "  10", "   X"})
    for (std::string mode : {"wind", "fscr"}) {
      std::string name = "aspect_" + aspect.substr(aspect.find_first_not_of(' ')) + "_" + mode;
      seeds.generated.push_back({name, "\x06\x06" + aspect + "\r\n" + mode + "\r\n" + installed});
    }
  seeds.generated.push_back({"no_aspect_no_mode", std::string("\x00\x00", 2) + installed});
  fuzzing::StartFuzzTarget("launcher_options", seeds);
  setenv("TZ", "UTC0", 1);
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
  if (!Open(files)) {
    FUZZ_CHECK(fuzzing::MessageBoxCount() > 0, "a start that stops says why");
    FUZZ_CHECK(fuzzing::ReadFile(kAspect) == files.aspect && fuzzing::ReadFile(kMode) == files.mode,
               "a start that stops leaves the display files");
    return 0;
  }
  FUZZ_CHECK(fuzzing::MessageBoxCount() == 0, "the pages open with no error");
  forms::Form& page1 = forms::GetForm("Form3");
  FUZZ_CHECK(page1.Visible(), "Configuration shows the first page");
  const std::string settingsShown = fuzzing::ReadFile(kSettings);
  const std::array<std::string, 56> read = ConfigLines;
  bool ticked = FirstLine(files.mode) != "fscr";
  FUZZ_CHECK(page1.Get<forms::CheckBox>("Check1").Value() == (ticked ? 1 : 0), "the window box from the display mode");
  forms::test::Click(page1, "Command6");
  forms::test::Click(forms::GetForm("Form3b"), "Command6");
  forms::OptionButton* lit = nullptr;
  for (const ResolutionChoice& r : ResolutionChoices())
    if (page1.Get<forms::OptionButton>(r.option).Value()) lit = &page1.Get<forms::OptionButton>(r.option);
  forms::test::Click(page1, "Command2");
  FUZZ_CHECK(fuzzing::MessageBoxCount() == 0, "the pages raise no error");
  FUZZ_CHECK(!forms::test::Ended() && forms::GetForm("Form1").Visible(), "Accept shows the launcher's window");
  std::vector<std::string> written;
  try {
    written = forms::ReadLines("config\\config.sol", 56);
  } catch (const forms::FormError&) {
    FUZZ_CHECK(false, "Accept writes 56 records");
  }
  bool levelRule = written[3] == "exob" && read[49] == "LODA";
  for (int r = 0; r < 56; ++r) {
    const std::string& w = written[size_t(r)];
    if (r == 49 || r == 50) {
      FUZZ_CHECK(w == (levelRule ? (r == 49 ? "LODD" : "MLOA") : read[size_t(r)]), "the level-of-detail rule");
      continue;
    }
    bool ofThePages = (r >= 2 && r <= 11) || r == 14 || r == 15 || (r >= 17 && r <= 20) ||
                      (r >= 22 && r <= 26) || (r == 1 && lit);
    if (r == 1 && lit) {
      FUZZ_CHECK(w == ResolutionOfOption(lit->Name())->width, "the lit resolution's width");
    } else {
      FUZZ_CHECK(ofThePages ? fuzzing::StoredByThePages(r, w) && w.size() == 4 : w == read[size_t(r)],
                 "record " + std::to_string(r) + " stored by its table or kept as read");
    }
  }
  FUZZ_CHECK(fuzzing::ReadFile(kAspect) ==
                 (lit ? std::string(ResolutionOfOption(lit->Name())->aspect) + "\r\n" : files.aspect),
             "the aspect anew only for a lit resolution");
  FUZZ_CHECK(fuzzing::ReadFile(kMode) == (ticked ? "wind\r\n" : "fscr\r\n"), "the display mode in six bytes");

  // Back after a visit to page 2: the three files as the launcher's window left them.
  FUZZ_CHECK(Open(files), "the same files start the same way");
  forms::test::Click(forms::GetForm("Form3"), "Command6");
  forms::test::Click(forms::GetForm("Form3b"), "Command6");
  forms::test::Click(forms::GetForm("Form3"), "Command1");
  FUZZ_CHECK(fuzzing::MessageBoxCount() == 0 && forms::GetForm("Form1").Visible(), "Back shows the launcher's window");
  FUZZ_CHECK(fuzzing::ReadFile(kSettings) == settingsShown && fuzzing::ReadFile(kAspect) == files.aspect &&
                 fuzzing::ReadFile(kMode) == files.mode,
             "Back writes nothing");
  return 0;
}
