// The font cache shared by the engine's text and the D3DX font façade: SDL2_ttf opens a
// TrueType file at a pixel size, the glyphs of the Windows-1252 codes 32 ... 255 are
// rasterised once into an atlas, and text is measured and laid out from that atlas. Texts
// arrive as Windows-1252 bytes; each byte is mapped to its Unicode code point here and
// nowhere else.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/gpu.h"

namespace plat {

// LOGPIXELSY of the screen: fixed, so that font heights match the original's.
inline constexpr int kLogPixelsY = 96;

struct Glyph {
  int advance = 0;
  // The glyph's cell in the atlas and where the cell's top-left corner lies relative to
  // the pen position on the line's top edge.
  int atlasX = 0, atlasY = 0, width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  // The cell's corners as atlas texture coordinates, worked out once with the atlas.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class FontFace {
 public:
  FontFace(std::string file, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Ok() const { return ok_; }
  const std::string& File() const { return file_; }
  int PixelSize() const { return pixelSize_; }
  // Height of one line (ascent + descent) and the baseline's distance from the line top.
  int LineHeight() const { return lineHeight_; }
  int Ascent() const { return ascent_; }
  const Glyph& GlyphOf(unsigned char code) const { return glyphs_[code]; }
  // Width of one line of Windows-1252 text: the sum of the advances (no kerning, as GDI).
  int Width(std::string_view text) const;

  // The atlas: one byte of coverage per pixel, rows top-down.
  int AtlasWidth() const { return atlasW_; }
  int AtlasHeight() const { return atlasH_; }
  const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
  // GL texture of the atlas, uploaded at the first use in each GL context (0 without one).
  unsigned AtlasTexture();

 private:
  void Build(void* ttfFont);

  std::string file_;
  int pixelSize_ = 0;
  bool ok_ = false;
  int lineHeight_ = 0, ascent_ = 0;
  Glyph glyphs_[256];
  int atlasW_ = 0, atlasH_ = 0;
  std::vector<uint8_t> atlas_;
  gpu::TextureHandle texture_;
};

// The font file for a logical face name: "Arial" and "MS Sans Serif" (and any other face)
// are Liberation Sans, else DejaVu Sans; bold picks the bold file. Empty when none exists.
std::string FontFileFor(const std::string& face, bool bold);
// The cached face for a logical face at an em size in pixels; nullptr when no font file can
// be opened (a logged failure, once per file).
FontFace* OpenFont(const std::string& face, int pixelSize, bool bold);
// Em size in pixels of a point size at LOGPIXELSY: the same rounding as the callers' font
// heights, -(points * 96 / 72) truncated.
int PointsToPixels(int points);

}  // namespace plat
