// The engine's own plain text: printed at a cursor or placed at a point, drawn over the
// frame in call order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct QueuedText {
  int x = 0, y = 0;
  bool centred = false;
  std::string text;  // Windows-1252
  std::string face;
  int size = 12;
  bool bold = false;
  uint32_t colour = 0xFFFFFFFF;
};

// The texts queued for the frame being built (emptied when the frame ends).
const std::vector<QueuedText>& FrameTexts();
void ClearFrameTexts();

}  // namespace plat

namespace eng {

void SetTextFont(const char* face, int characterSet);
void SetTextSize(int points);
void SetTextStyleNormal();
void SetTextStyleBold();
void Ink(uint32_t foreground, uint32_t background);
void Text(int x, int y, const char* text);
void CenterText(int x, int y, const char* text);
// Print position of PrintFloat.
void SetCursor(int x, int y);
// Prints the value at the cursor and moves it down one line.
void PrintFloat(float value);

}  // namespace eng
