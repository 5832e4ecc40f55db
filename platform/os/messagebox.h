// Modal message boxes without an owner window. The run always goes on after OK.
#pragma once
#include <string>
#include <vector>

namespace win {

inline constexpr int IDOK = 1;

// Title and text in Windows-1252. In test mode, or without a display, the box is recorded
// (and appended to the file named by ORVEX_MESSAGEBOX_LOG) instead of shown.
int MessageBox(const std::string& title, const std::string& text);
// The Win32 spelling the callers use: no owner, text, title, MB_OK.
int MessageBoxA(void* owner, const char* text, const char* title, unsigned type);

}  // namespace win

namespace plat::test {
struct RecordedBox {
  std::string title, text;
};
const std::vector<RecordedBox>& MessageBoxes();
void ClearMessageBoxes();
}  // namespace plat::test
