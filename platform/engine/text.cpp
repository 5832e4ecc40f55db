#include "platform/engine/text.h"

#include <cstdint>
#include <cstdio>

namespace {

std::vector<plat::QueuedText> g_texts;
std::string g_face = "Arial";
int g_size = 12;
bool g_bold = false;
uint32_t g_ink = 0xFFFFFFFF;
int g_cursorX = 0, g_cursorY = 0;

void Queue(int x, int y, bool centred, const char* text) {
  plat::QueuedText t;
  t.x = x;
  t.y = y;
  t.centred = centred;
  t.text = text ? text : "";
  t.face = g_face;
  t.size = g_size;
  t.bold = g_bold;
  t.colour = g_ink;
  g_texts.push_back(std::move(t));
}

}  // namespace

namespace plat {
const std::vector<QueuedText>& FrameTexts() { return g_texts; }
void ClearFrameTexts() { g_texts.clear(); }
}  // namespace plat

namespace eng {

void SetTextFont(const char* face, int) { g_face = face ? face : "Arial"; }
void SetTextSize(int points) { g_size = points; }
void SetTextStyleNormal() { g_bold = false; }
void SetTextStyleBold() { g_bold = true; }
void Ink(uint32_t foreground, uint32_t) { g_ink = foreground; }
void Text(int x, int y, const char* text) { Queue(x, y, false, text); }
void CenterText(int x, int y, const char* text) { Queue(x, y, true, text); }
void SetCursor(int x, int y) {
  g_cursorX = x;
  g_cursorY = y;
}
void PrintFloat(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", double(value));
  Queue(g_cursorX, g_cursorY, false, buf);
  g_cursorY += g_size + g_size / 3;
}

}  // namespace eng
