// What a test needs from the machine (kstars-data, the built packs, the fonts and locales the
// setup installs, an X display): without it the test is skipped, or, when the run asks for
// everything (ORVEX_REQUIRE_DATA=1, as CI does), it fails.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

inline bool EverythingRequired() {
  const char* v = std::getenv("ORVEX_REQUIRE_DATA");
  return v && std::strcmp(v, "1") == 0;
}

}  // namespace testing_support

// Skips (or fails, under ORVEX_REQUIRE_DATA=1) the current test when `have` is false; `what`
// names what is missing. Returns from the calling function, as GTEST_SKIP does.
#define ORVEX_SKIP_UNLESS(have, what)                                      \
  do {                                                                     \
    if (!(have)) {                                                         \
      if (testing_support::EverythingRequired())                           \
        GTEST_FAIL() << what << ", and ORVEX_REQUIRE_DATA=1 requires it";  \
      GTEST_SKIP() << what;                                                \
    }                                                                      \
  } while (0)
