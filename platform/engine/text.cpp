#include "platform/engine/text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/display.h"
#include "platform/engine/fonts.h"
#include "platform/engine/immediate.h"
#include "platform/engine/module_resets.h"
#include "platform/os/state_snapshot.h"

namespace {

std::string g_face = "Arial";
int g_points = 12;
bool g_bold = false;
uint32_t g_ink = 0xFFFFFFFF;
int g_cursorX = 0, g_cursorY = 0;
std::vector<plat::immediate::Vertex> g_quads;  // reused, so drawing allocates nothing
const plat::StateSnapshot kFirstValues(g_face, g_points, g_bold, g_ink, g_cursorX, g_cursorY);

void Place(int x, int y, bool centred, const char* text) {
  plat::FontFace* font = plat::EngineFont();
  if (!font || !text) return;
  if (centred) x -= font->Width(text) / 2;
  plat::DrawTextLine(font, x, y, text, g_ink);
}

}  // namespace

namespace plat {

FontFace* EngineFont() { return OpenFont(g_face, PointsToPixels(g_points), g_bold); }

void DrawTextLine(FontFace* font, int x, int y, std::string_view text, uint32_t colour, const ClipRect* clip) {
  if (!font || text.empty()) return;
  int bw = eng::ScreenWidth(), bh = eng::ScreenHeight();
  if (bw <= 0 || bh <= 0) return;
  // The corners as EdgeVertex makes them, each coordinate worked out once.
  const float fw = float(bw), fh = float(bh);
  // Grown only: every vertex written below is set in full.
  if (g_quads.size() < text.size() * 6) g_quads.resize(text.size() * 6);
  immediate::Vertex* const first = g_quads.data();
  immediate::Vertex* out = first;
  int pen = x;
  for (unsigned char c : text) {
    const Glyph& g = font->GlyphOf(c);
    if (g.width > 0) {
      // The quad covers whole pixels, so glyphs land pixel for pixel.
      const float x0 = float(pen + g.offsetX), y0 = float(y + g.offsetY);
      const float x1 = x0 + float(g.width), y1 = y0 + float(g.height);
      const float cx0 = x0 * 2.0f / fw - 1.0f, cx1 = x1 * 2.0f / fw - 1.0f;
      const float cy0 = 1.0f - y0 * 2.0f / fh, cy1 = 1.0f - y1 * 2.0f / fh;
      auto corner = [&](immediate::Vertex& v, float px, float py, float u, float t) {
        v.x = px, v.y = py, v.z = 1.0f, v.w = 1.0f;
        v.u = u, v.v = t;
        v.colour = colour;
        v.size = 1;
      };
      corner(out[0], cx0, cy0, g.u0, g.v0);
      corner(out[1], cx1, cy0, g.u1, g.v0);
      corner(out[2], cx1, cy1, g.u1, g.v1);
      out[3] = out[0];
      out[4] = out[2];
      corner(out[5], cx0, cy1, g.u0, g.v1);
      out += 6;
    }
    pen += g.advance;
  }
  const uint32_t count = uint32_t(out - first);
  if (count == 0) return;
  immediate::Draw draw;
  draw.primitive = immediate::Primitive::Triangles;
  draw.shading = immediate::Shading::Coverage;
  draw.font = font;
  draw.state.blend = true;
  draw.state.sourceBlend = 0x0302;  // GL_SRC_ALPHA
  draw.state.destBlend = 0x0303;    // GL_ONE_MINUS_SRC_ALPHA
  if (clip) {
    draw.state.scissor = true;
    draw.state.scissorRect = {clip->left, clip->top, std::max(0, clip->right - clip->left),
                              std::max(0, clip->bottom - clip->top)};
  }
  immediate::Add(draw, first, count);
}

}  // namespace plat

namespace eng {

void SetTextFont(const char* face, int) { g_face = face && *face ? face : "Arial"; }
void SetTextSize(int points) { g_points = std::max(1, points); }
void SetTextStyleNormal() { g_bold = false; }
void SetTextStyleBold() { g_bold = true; }
void SetTextToBold() { SetTextStyleBold(); }
void SetTextToNormal() { SetTextStyleNormal(); }
// Ink colours are opaque whatever their top byte says, as Rgb values are.
void Ink(uint32_t foreground, uint32_t) { g_ink = foreground | 0xFF000000u; }
void Text(int x, int y, const char* text) { Place(x, y, false, text); }
void CenterText(int x, int y, const char* text) { Place(x, y, true, text); }
void SetCursor(int x, int y) {
  g_cursorX = x;
  g_cursorY = y;
}
void PrintFloat(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", double(value));
  Place(g_cursorX, g_cursorY, false, buf);
  plat::FontFace* font = plat::EngineFont();
  g_cursorY += font ? font->LineHeight() : plat::PointsToPixels(g_points);
}
int TextWidth(const char* text) {
  plat::FontFace* font = plat::EngineFont();
  return font && text ? font->Width(text) : 0;
}
int TextHeight(const char*) {
  plat::FontFace* font = plat::EngineFont();
  return font ? font->LineHeight() : 0;
}

}  // namespace eng

namespace plat {
void ResetTextState() { kFirstValues.Restore(); }
}  // namespace plat
