// The Win32 rectangle the D3DX text calls measure into, and GetDeviceCaps for the screen's
// vertical resolution.
#pragma once

namespace win {

struct RECT {
  long left = 0, top = 0, right = 0, bottom = 0;
};

inline void SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return;
  rect->left = left;
  rect->top = top;
  rect->right = right;
  rect->bottom = bottom;
}

inline constexpr int LOGPIXELSY = 90;
// LOGPIXELSY is fixed at 96 so that font heights computed from it match the original's;
// other indices give 0. The device context is not used.
inline int GetDeviceCaps(void*, int index) { return index == LOGPIXELSY ? 96 : 0; }

}  // namespace win
