// Screen texts: the twenty font slots, the shared text sprite, texts with a one-pixel black
// shadow in three alignments and the shadowed box outline.
#include "core/services/services.h"
#include "core/services/device_state.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/os/rect.h"

namespace {

d3d::Font* SlotFont(int slot) {
  if (slot < 1 || slot > kScreenFontSlots) return nullptr;
  return ScreenFonts[slot].font;
}

// The text's measured size where alignment needs it (empty otherwise), measured from 0, 0.
win::RECT AlignedSize(d3d::Font* font, const char* text, int alignment) {
  win::RECT size;
  win::SetRect(&size, 0, 0, 0, 0);
  if (alignment == 1 || alignment == 2) font->DrawTextA(TextSprite, text, -1, &size, d3d::DT_CALCRECT, 0);
  return size;
}

// Draws the text of that measured size with its top-left corner where the alignment puts it.
void DrawAligned(d3d::Font* font, const char* text, const win::RECT& size, int x, int y, int alignment,
                 uint32_t colour) {
  win::RECT rect;
  win::SetRect(&rect, x, y, x, y);
  if (alignment == 1 || alignment == 2) {
    rect.right = x + size.right;
    rect.bottom = y + size.bottom;
    if (alignment == 1) {
      // The half width truncates: an odd width leaves its spare pixel on the right.
      int half = int(rect.right - x) / 2;
      rect.left = x - half;
      rect.right = x + half;
    } else {
      rect.left = 2 * x - rect.right;
    }
  }
  eng::SetSpriteDrawOrderFlag();
  font->DrawTextA(TextSprite, text, -1, &rect, d3d::DT_NOCLIP, colour);
}

}  // namespace

void SetTextColour(int r, int g, int b, int alpha) { TextColour = {r, g, b, alpha}; }

void CreateScreenFont(int slot, int points, int bold) {
  if (slot < 1 || slot > kScreenFontSlots) return;
  int dpi = win::GetDeviceCaps(nullptr, win::LOGPIXELSY);
  int height = -(points * dpi / 72);
  d3d::Font* font = nullptr;
  d3d::D3DXCreateFontA(Direct3DDevice, height, 0, bold == 1 ? 700 : 400, 1, 0, 1, 0, 0, 0, "Arial", &font);
  // A slot made again (new screen mode, new text size) gives its old font back.
  if (ScreenFonts[slot].font) ScreenFonts[slot].font->Release();
  ScreenFonts[slot] = {font, height};
  if (font) font->PreloadCharacters(32, 180);
  if (!TextSprite) d3d::D3DXCreateSprite(Direct3DDevice, &TextSprite);
}

void BeginTextSprite() {
  // Alpha blending and sorting by texture.
  if (TextSprite) TextSprite->Begin(0x30);
}

void EndTextSprite() {
  if (TextSprite) TextSprite->End();
}

void DrawScreenText(const char* text, int x, int slot, int y, int alignment) {
  if (ScreenTextRecorder && text) ScreenTextRecorder({text, x, slot, y, alignment, TextColour});
  d3d::Font* font = SlotFont(slot);
  if (!font || !text) return;
  // The shadow and the text share one measure.
  const win::RECT size = AlignedSize(font, text, alignment);
  DrawAligned(font, text, size, x + 1, y + 1, alignment, PackArgb(TextColour.a, 0, 0, 0));
  DrawAligned(font, text, size, x, y, alignment, PackArgb(TextColour.a, TextColour.r, TextColour.g, TextColour.b));
}

void DrawScreenTextShadow(const char* text, int x, int slot, int y, int alignment) {
  d3d::Font* font = SlotFont(slot);
  if (!font || !text) return;
  DrawAligned(font, text, AlignedSize(font, text, alignment), x, y, alignment, PackArgb(TextColour.a, 0, 0, 0));
}

void DrawShadowRect(int l, int t, int r, int b) {
  int alpha = OverlayAlpha - PanelDim;
  if (alpha < 1) alpha = 0;
  DrawLine2D(alpha, l + 1, t + 1, r + 1, t + 1, 0, 0, 0);
  DrawLine2D(alpha, l + 1, b + 1, r + 1, b + 1, 0, 0, 0);
  DrawLine2D(alpha, l + 1, t + 1, l + 1, b + 1, 0, 0, 0);
  // Each right side is one pixel longer, so that its corner closes.
  DrawLine2D(alpha, r + 1, t + 1, r + 1, b + 2, 0, 0, 0);
  DrawLine2D(alpha, l, t, r, t, FrameColour.r, FrameColour.g, FrameColour.b);
  DrawLine2D(alpha, l, b, r, b, FrameColour.r, FrameColour.g, FrameColour.b);
  DrawLine2D(alpha, l, t, l, b, FrameColour.r, FrameColour.g, FrameColour.b);
  DrawLine2D(alpha, r, t, r, b + 1, FrameColour.r, FrameColour.g, FrameColour.b);
}
