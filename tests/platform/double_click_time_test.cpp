// The double-click time: the user's setting (ORVEX_DOUBLE_CLICK_MS) within 1 ... 5000 ms, or
// 500 ms with one report for anything else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/os/double_click.h"
#include "platform/os/hooks.h"

namespace {

struct SettingCase {
  const char* text;  // nullptr: unset
  uint32_t ms;
};

// Counts the reports by their fixed phrase, so a change to the message's wording in the platform
// code must be made here too.
int Reports(const std::string& log) {
  int count = 0;
  for (size_t at = log.find("double-click time"); at != std::string::npos; at = log.find("double-click time", at + 1))
    ++count;
  return count;
}

}  // namespace

// Both ends of the range are valid, 1 and 5000, and their neighbours 0 and 5001 fall back. The
// whole text must be a number, so "300ms" is refused and not read as 300, and twenty nines
// overflow even 64 bits.
TEST(DoubleClickTimeTest, TheSettingWithinItsRangeElse500) {
  const SettingCase cases[] = {{nullptr, 500}, {"", 500},     {"800", 800},   {"1", 1},        {"5000", 5000},
                               {"0", 500},     {"5001", 500}, {"-30", 500},   {"fast", 500},   {"300ms", 500},
                               {"99999999999999999999", 500}};
  for (const SettingCase& c : cases) {
    if (c.text)
      setenv("ORVEX_DOUBLE_CLICK_MS", c.text, 1);
    else
      unsetenv("ORVEX_DOUBLE_CLICK_MS");
    // The variable changes between calls in one process, so the setting must be read on every call
    // and not cached.
    EXPECT_EQ(win::GetDoubleClickTime(), c.ms) << (c.text ? c.text : "(unset)");
  }
}

TEST(DoubleClickTimeTest, ABadSettingIsReportedOnceAndTheHookStandsForTheSetting) {
  setenv("ORVEX_DOUBLE_CLICK_MS", "0", 1);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(win::GetDoubleClickTime(), 500u);
  setenv("ORVEX_DOUBLE_CLICK_MS", "7000", 1);
  // A second, different bad value still adds no report: the four calls together give one.
  EXPECT_EQ(win::GetDoubleClickTime(), 500u);
  EXPECT_EQ(Reports(testing::internal::GetCapturedStderr()), 1);

  // The environment still holds the bad 7000 here, so 250 can only come from the hook.
  plat::hooks::doubleClickTime = [] { return int64_t(250); };
  EXPECT_EQ(win::GetDoubleClickTime(), 250u) << "the hook, not the environment";
  // The hook's value passes the same range check: 2 to the power 40 is far above 5000 and gives
  // 500.
  plat::hooks::doubleClickTime = [] { return int64_t(1) << 40; };
  EXPECT_EQ(win::GetDoubleClickTime(), 500u);
}
