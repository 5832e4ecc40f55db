#include "platform/os/double_click.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/os/hooks.h"
#include "platform/os/log.h"
#include "platform/os/state_reset.h"

namespace {

constexpr int64_t kDefaultMs = 500, kLongestMs = 5000;
bool g_faultReported = false;

// The setting as its source holds it; false when it holds no whole number.
bool SettingMs(int64_t& ms, std::string& text) {
  if (plat::hooks::doubleClickTime) {
    ms = plat::hooks::doubleClickTime();
    text = std::to_string(ms);
    return true;
  }
  const char* value = std::getenv("ORVEX_DOUBLE_CLICK_MS");
  if (!value || !*value) {
    ms = kDefaultMs;
    return true;
  }
  text = value;
  errno = 0;
  char* end = nullptr;
  ms = std::strtoll(value, &end, 10);
  return errno == 0 && end != value && *end == 0;
}

}  // namespace

namespace win {

uint32_t GetDoubleClickTime() {
  int64_t ms = 0;
  std::string text;
  if (SettingMs(ms, text) && ms >= 1 && ms <= kLongestMs) return uint32_t(ms);
  if (!g_faultReported) {
    g_faultReported = true;
    plat::Log("the double-click time \"" + text + "\" is no number of ms within 1 ... 5000: 500 ms taken");
  }
  return uint32_t(kDefaultMs);
}

}  // namespace win

namespace plat {
void ResetDoubleClickState() { g_faultReported = false; }
}  // namespace plat
