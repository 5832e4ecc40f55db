// Measures shared by the painter and the input model, so a row or a thumb is hit where it
// is drawn.
#pragma once
#include "platform/forms/controls.h"

namespace forms::layout {

// Font size in pixels at 96 dots per inch.
inline float FontPixels(const Font& font) { return font.size * 96.0f / 72.0f; }
// Height of one text line or list row, twips.
inline float RowTwips(const Font& font) { return float(int(FontPixels(font) * 1.25f + 0.999f)) * 15.0f; }
// A simple combo box: its text line on top, the list below.
inline float ComboListTop(const ComboBox& c) { return RowTwips(c.font) + 30.0f; }
// The row at a height inside the combo box, -1 above the list or past its rows.
inline int ComboRowAt(const ComboBox& c, float y) {
  float top = ComboListTop(c);
  if (y < top) return -1;
  int row = c.topIndex + int((y - top) / RowTwips(c.font));
  return row < c.ListCount() ? row : -1;
}
// The slider's track runs between these insets, twips.
inline constexpr float kSliderInset = 180.0f;
inline int SliderValueAt(const Slider& s, float x) {
  float span = s.width - 2 * kSliderInset;
  if (span <= 0 || s.max <= s.min) return s.min;
  float t = (x - kSliderInset) / span;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  return s.min + int(t * float(s.max - s.min) + 0.5f);
}

}  // namespace forms::layout
