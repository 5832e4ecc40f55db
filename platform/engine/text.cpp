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
  float aw = float(font->AtlasWidth()), ah = float(font->AtlasHeight());
  g_quads.clear();
  int pen = x;
  for (unsigned char c : text) {
    const Glyph& g = font->GlyphOf(c);
    if (g.width > 0) {
      // The quad covers whole pixels, so glyphs land pixel for pixel.
      float x0 = float(pen + g.offsetX), y0 = float(y + g.offsetY);
      float x1 = x0 + float(g.width), y1 = y0 + float(g.height);
      float u0 = float(g.atlasX) / aw, v0 = float(g.atlasY) / ah;
      float u1 = float(g.atlasX + g.width) / aw, v1 = float(g.atlasY + g.height) / ah;
      auto corner = [&](float px, float py, float u, float v) {
        immediate::Vertex vx = immediate::EdgeVertex(px, py, 0.0f, colour, bw, bh);
        vx.u = u;
        vx.v = v;
        return vx;
      };
      immediate::Vertex a = corner(x0, y0, u0, v0), b = corner(x1, y0, u1, v0);
      immediate::Vertex cc = corner(x1, y1, u1, v1), d = corner(x0, y1, u0, v1);
      g_quads.insert(g_quads.end(), {a, b, cc, a, cc, d});
    }
    pen += g.advance;
  }
  if (g_quads.empty()) return;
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
  immediate::Add(draw, g_quads.data(), uint32_t(g_quads.size()));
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
