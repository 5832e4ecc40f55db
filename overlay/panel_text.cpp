// The one panel buffer every information panel, data label and the ship's display fill line by
// line, and its drawing: kept on the screen, labels from the left edge, values up to the right
// edge, each over a black copy one pixel right and down.
//
// Contents
//   Building a panel
//   Keeping it on the screen
//   Drawing it
#include <cstring>

#include "catalogue/state.h"
#include "core/services/device_state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/rect.h"
#include "spaceship/state.h"

namespace {

// ---- Building a panel ----

int Length(const char* text) { return text ? int(strnlen(text, kPanelTextSize - 1)) : 0; }

void CopyText(char (&to)[kPanelTextSize], const char* text) {
  const int n = Length(text);
  if (n > 0) std::memcpy(to, text, size_t(n));
  to[n] = 0;
}

// The line goes in when there is room; its width counts `counted` characters besides the value.
void AddLine(const char* label, const char* value, int counted, int lineHeight) {
  const int n = PanelLineCount;
  if (n < 0 || n >= kPanelLines) return;
  CopyText(PanelLabels[n], label);
  CopyText(PanelValues[n], value);
  const int width = (counted + Length(PanelValues[n])) * lineHeight;
  if (width > PanelWidth) PanelWidth = width;
  PanelLineCount = n + 1;
}

}  // namespace

void StartPanel(int r, int g, int b, int alpha) {
  PanelLineCount = 0;
  PanelWidth = 0;
  SetTextColour(r, g, b, alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}

void AddPanelLine(const char* label, const char* value, int lineHeight) {
  AddLine(label, value, Length(label), lineHeight);
}

void AddPanelContinuation(const char* value, const char* referenceLabel, int lineHeight) {
  AddLine("", value, Length(referenceLabel) / 2, lineHeight);
}

// ---- Keeping it on the screen ----

// The left edge wins over the right one, the top over the bottom.
void ClampPanelPosition(int lineHeight) {
  const int w = PanelWidth;
  int x = ProjectedX, y = ProjectedY;
  if (PanelShiftRight) x += w;
  if (SpaceshipModeActive) {
    if (ShipPanelShiftLeft) x -= w, ShipPanelShiftLeft = 0;
    if (ShipPanelShiftRight) x += w, ShipPanelShiftRight = 0;
  }
  if (x + w > ViewWidth) x = ViewWidth - w;
  if (x - w < 0) x = w;
  const int height = PanelLineCount * lineHeight;
  // The on-screen buttons keep the bottom free while the menu bar is shown.
  const int bottom = ViewHeight - (MenuBarShown ? GuiButtonSize : 0);
  if (y + height > bottom) y = bottom - height;
  if (y - lineHeight < 0) y = lineHeight;
  ProjectedX = x;
  ProjectedY = y;
}

// ---- Drawing it ----

namespace {

// Right-aligned at x: measured first, then drawn from x less its width.
void DrawEndingAt(d3d::Font* font, const char* text, int x, int y, uint32_t colour) {
  win::RECT r;
  win::SetRect(&r, x, y, 0, 0);
  font->DrawTextA(TextSprite, text, -1, &r, d3d::DT_CALCRECT, colour);
  r.left = 2 * x - r.right;
  eng::SetSpriteDrawOrderFlag();
  font->DrawTextA(TextSprite, text, -1, &r, d3d::DT_NOCLIP, colour);
}

void DrawStartingAt(d3d::Font* font, const char* text, int x, int y, uint32_t colour) {
  win::RECT r;
  win::SetRect(&r, x, y, 0, 0);
  eng::SetSpriteDrawOrderFlag();
  font->DrawTextA(TextSprite, text, -1, &r, d3d::DT_NOCLIP, colour);
}

}  // namespace

void DrawInfoPanelText(int fontSlot, int lineHeight) {
  PanelWidth /= 4;
  ClampPanelPosition(lineHeight);
  d3d::Font* font = fontSlot >= 1 && fontSlot <= kScreenFontSlots ? ScreenFonts[fontSlot].font : nullptr;
  const TextColourState c = TextColour;
  const uint32_t colour = PackArgb(c.a, c.r, c.g, c.b), shadow = PackArgb(c.a, 0, 0, 0);
  const int w = PanelWidth, x = ProjectedX;
  const int lines = PanelLineCount < 0 ? 0 : PanelLineCount > kPanelLines ? kPanelLines : PanelLineCount;
  BeginTextSprite();
  for (int i = 0; font && i < lines; ++i) {
    const int y = ProjectedY + i * lineHeight;
    DrawStartingAt(font, PanelLabels[i], x - w + 1, y + 1, shadow);
    DrawStartingAt(font, PanelLabels[i], x - w, y, colour);
    DrawEndingAt(font, PanelValues[i], x + w + 1, y + 1, shadow);
    DrawEndingAt(font, PanelValues[i], x + w, y, colour);
  }
  EndTextSprite();
}

void DrawPanelName(const char* name, const char* second, int fontSlot, int lineHeight) {
  BeginTextSprite();
  DrawScreenText(name, ProjectedX, fontSlot, ProjectedY + lineHeight, 1);
  if (second) DrawScreenText(second, ProjectedX, fontSlot, ProjectedY + 2 * lineHeight, 1);
  EndTextSprite();
}
