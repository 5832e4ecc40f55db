// The double-click time of the user's mouse settings, as Win32 gives it.
#pragma once
#include <cstdint>

namespace win {

// Milliseconds: plat::hooks::doubleClickTime when set, else ORVEX_DOUBLE_CLICK_MS, else 500.
// Read anew at every call, so a changed setting counts at the next comparison; a setting
// outside 1 ... 5000 (or no number) gives 500 and is reported once.
uint32_t GetDoubleClickTime();

}  // namespace win
