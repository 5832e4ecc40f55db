// Measures shared by the painter and the input model, so a row or a thumb is hit where it
// is drawn.
#pragma once
#include <functional>
#include <optional>
#include <string_view>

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

// Width of a Windows-1252 text in a font, pixels. The host measures with the fonts it paints
// with; without them (no window) an average glyph width stands in.
float TextPixels(const Font& font, std::string_view cp1252);
float EstimatedTextPixels(const Font& font, std::string_view cp1252);
// The host's measure, or none to go back to the estimate.
void SetTextMeasure(std::function<float(const Font&, std::string_view)> measure);

// Pixels between a text box's edge and its text.
inline constexpr float kTextBoxPad = 2.0f;
// A multi-line box's line step, pixels (the font's own line height, tighter than a list's
// row), and the whole lines it shows from its top edge, at least one.
inline float EditLinePixels(const Font& font) { return float(int(FontPixels(font) * 1.15f + 0.999f)); }
inline int EditShownLines(const TextBox& box) {
  int lines = int((box.height / 15) / EditLinePixels(box.font));
  return lines < 1 ? 1 : lines;
}
// Where a text box's text starts, pixels from the box's left edge, by its alignment.
float TextBoxTextLeft(const TextBox& box);
// The caret position (0 ... the text's length) nearest to a point x twips from the box's
// left edge.
int TextBoxCaretAt(const TextBox& box, float x);

// The month calendar, pixels inside it: the title strip (month, year and scroll arrows), the
// weekday row, six weeks of seven days, and the today line at the bottom.
struct CalendarGrid {
  float titleHeight, weekdayTop, daysTop, rowHeight, left, columnWidth, todayTop;
};
inline CalendarGrid MonthViewGrid(const MonthView& m) {
  float w = m.width / 15, h = m.height / 15;
  float title = 46, today = h - 25, daysTop = title + 22;
  return {title, title, daysTop, (today - 2 - daysTop) / 6, 8, (w - 16) / 7, today};
}
// The day drawn at a point, twips inside the calendar; none off the six weeks.
std::optional<CalendarDate> MonthViewDateAt(const MonthView& m, float x, float y);

}  // namespace forms::layout
