// The engine's own plain text (printed at a cursor or placed at a point) and the text
// drawing both text paths share: a line of Windows-1252 text laid out from a font's atlas
// into the frame's immediate list, drawn over the scene in call order.
#pragma once
#include <cstdint>
#include <string_view>

namespace plat {

class FontFace;

// Draws one line with its top-left corner at (x, y) in back-buffer pixels. With a clip
// rectangle the glyphs are cut at it. Characters below 32 take no room.
struct ClipRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
void DrawTextLine(FontFace* font, int x, int y, std::string_view text, uint32_t colour,
                  const ClipRect* clip = nullptr);

// The engine text's current font (nullptr when no font file exists).
FontFace* EngineFont();

}  // namespace plat

namespace eng {

// The engine text's face ("Arial"); the character set is accepted and ignored.
void SetTextFont(const char* face, int characterSet);
// Point size at LOGPIXELSY 96.
void SetTextSize(int points);
void SetTextStyleNormal();
void SetTextStyleBold();
void SetTextToBold();
void SetTextToNormal();
// Colours as Rgb values; the background is not drawn (texts are transparent).
void Ink(uint32_t foreground, uint32_t background);
void Text(int x, int y, const char* text);
// Centred on x: the text starts at x - width / 2.
void CenterText(int x, int y, const char* text);
// Print position of PrintFloat.
void SetCursor(int x, int y);
// Prints the value at the cursor and moves it down one line.
void PrintFloat(float value);
// Measurements with the engine font, in pixels.
int TextWidth(const char* text);
int TextHeight(const char* text);

}  // namespace eng
