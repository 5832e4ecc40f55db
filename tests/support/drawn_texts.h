// The text lines of the frame's immediate list, without a window: where each one's pen stood
// (the top-left corner the text was drawn from) and its colour, recovered from its first glyph.
#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/fonts.h"
#include "platform/engine/immediate.h"

namespace testing_support {

struct DrawnText {
  int x = 0, y = 0;  // back-buffer pixels
  uint32_t colour = 0;
  int glyphs = 0;
  plat::FontFace* font = nullptr;
  // Where a text drawn from here ends: its pen plus its width.
  int EndOf(std::string_view text) const { return x + font->Width(text); }
};

// The texts in the order they were drawn; `texts` names each one's characters, in that order
// (empty texts draw nothing and are left out of both lists).
inline std::vector<DrawnText> DrawnTexts(const std::vector<std::string_view>& texts) {
  std::vector<DrawnText> out;
  const auto& draws = plat::immediate::Draws();
  const auto& v = plat::immediate::Vertices();
  const int bw = eng::ScreenWidth(), bh = eng::ScreenHeight();
  size_t next = 0;
  for (const auto& d : draws) {
    if (d.shading != plat::immediate::Shading::Coverage || next >= texts.size()) continue;
    std::string_view text = texts[next++];
    DrawnText t;
    t.font = d.font;
    t.glyphs = int(d.count / 6);
    t.colour = v[d.first].colour;
    // The first quad's top-left corner is the pen moved by the leading blanks' advances and
    // the first visible glyph's offsets.
    int advance = 0;
    const plat::Glyph* first = nullptr;
    for (unsigned char c : text) {
      const plat::Glyph& g = d.font->GlyphOf(c);
      if (g.width > 0) {
        first = &g;
        break;
      }
      advance += g.advance;
    }
    if (!first) continue;
    const double x0 = (double(v[d.first].x) + 1) * bw / 2, y0 = (1 - double(v[d.first].y)) * bh / 2;
    t.x = int(std::lround(x0)) - first->offsetX - advance;
    t.y = int(std::lround(y0)) - first->offsetY;
    out.push_back(t);
  }
  return out;
}

}  // namespace testing_support
