// config\dspmod.sol and config\dspasp.sol: whatever they hold, the display mode is windowed
// exactly when the first five characters read "wind" and a line end, and the aspect is one of
// the five the files can name (4:3 for anything else); the readers leave both files as they
// were.
#include <string>

#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/window.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("display_files", {{"config/dspmod.sol", "config/dspasp.sol"},
                                             {{"full_screen", "fscr\r\n"}, {"wide", "  10\r\n"}, {"desktop", "   X\r\n"}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The same bytes stand in both files.
  fuzzing::WriteFile("config/dspmod.sol", input);
  fuzzing::WriteFile("config/dspasp.sol", input);
  WindowedMode = 7;
  DisplayAspect16x9 = DisplayAspect16x10 = 0;
  ReadDisplayFiles();
  ReadDisplayAspect();

  std::string first = fuzzing::TextModeOf(input).substr(0, 5);
  FUZZ_CHECK(WindowedMode == (first == "wind\n" ? 1 : 0), "windowed exactly for \"wind\"");
  int w = win::GetSystemMetrics(win::SM_CXSCREEN), h = win::GetSystemMetrics(win::SM_CYSCREEN);
  float expected = first == "   4\n"   ? 5.0f / 4.0f
                   : first == "   9\n" ? 16.0f / 9.0f
                   : first == "  10\n" ? 16.0f / 10.0f
                   : first == "   X\n" && w > 0 && h > 0 ? float(w) / float(h)
                                                         : 4.0f / 3.0f;
  FUZZ_CHECK(DisplayAspect == expected, "the aspect the file names");
  FUZZ_CHECK(DisplayAspect16x9 == (first == "   9\n" ? 1 : 0) && DisplayAspect16x10 == (first == "  10\n" ? 1 : 0),
             "the wide-screen bytes");
  FUZZ_CHECK(fuzzing::ReadFile("config/dspmod.sol") == input && fuzzing::ReadFile("config/dspasp.sol") == input,
             "the readers leave the files as they were");
  return 0;
}
