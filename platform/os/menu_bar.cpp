// Contents
//   Look: colours and metrics
//   Font and the bar's own ImGui context
//   Layout of the titles and the menus
//   Opening, closing and choosing
//   Keys
//   Mouse
//   Painting
//   Views for tests
#include "platform/os/menu_bar.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "platform/os/text1252.h"
#include "platform/os/window.h"
#include "platform/os/winproc.h"
#include "platform/os/state_reset.h"
#include "platform/os/state_snapshot.h"

namespace win {

namespace {

// ---- Look: colours and metrics ----

constexpr ImU32 kFace = IM_COL32(212, 208, 200, 255);
constexpr ImU32 kText = IM_COL32(0, 0, 0, 255);
constexpr ImU32 kSelection = IM_COL32(10, 36, 106, 255);
constexpr ImU32 kSelectedText = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kGreyText = IM_COL32(128, 128, 128, 255);
constexpr ImU32 kLight = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kShadow = IM_COL32(128, 128, 128, 255);
constexpr ImU32 kDarkShadow = IM_COL32(64, 64, 64, 255);

constexpr float kFontPixels = 13.0f;
constexpr int kTitlePad = 6;        // each side of a title's text
constexpr int kBorder = 3;          // a menu's raised edge and its inner margin
constexpr int kItemHeight = 17;
constexpr int kSeparatorHeight = 9;
constexpr int kCheckColumn = 18;    // left of the texts: the tick
constexpr int kArrowColumn = 17;    // right of the key hints: a submenu's arrow
constexpr int kHintGap = 20;        // between the longest text and the longest key hint
constexpr int kTextTop = 2;         // from an item's top to its text's top

// ---- Font and the bar's own ImGui context ----

ImGuiContext* g_imgui = nullptr;
ImFont* g_font = nullptr;
bool g_backend = false;

struct ContextScope {
  ImGuiContext* previous;
  ContextScope() : previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(g_imgui); }
  ~ContextScope() {
    if (previous) ImGui::SetCurrentContext(previous);
  }
};

const char* FontFile() {
  static const char* const files[] = {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  for (const char* f : files)
    if (access(f, R_OK) == 0) return f;
  return nullptr;
}

void EnsureContext() {
  if (g_imgui) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  g_imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(g_imgui);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Latin-1 and the ellipsis and dashes of Windows-1252.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC, 0x20AC, 0};
  if (const char* file = FontFile()) {
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    g_font = io.Fonts->AddFontFromFileTTF(file, kFontPixels, &config, ranges);
  }
  if (!g_font) g_font = io.Fonts->AddFontDefault();
  io.Fonts->Build();
  if (previous) ImGui::SetCurrentContext(previous);
}

float TextWidth(const std::string& utf8) {
  return g_font->CalcTextSizeA(kFontPixels, FLT_MAX, 0.0f, utf8.c_str(), utf8.c_str() + utf8.size()).x;
}

// A menu text split for drawing: the label without its "&" marks (UTF-8), where the access
// letter's underline goes, and the key hint.
struct ShownText {
  std::string label, hint;
  char access = 0;  // lower-case Windows-1252 letter, 0 none
  float underlineLeft = 0, underlineRight = 0;
  float labelWidth = 0, hintWidth = 0;
};

ShownText Shown(const std::string& cp1252) {
  ShownText t;
  std::string label;
  size_t tab = cp1252.find('\t');
  std::string head = cp1252.substr(0, tab);
  size_t accessAt = std::string::npos;
  for (size_t i = 0; i < head.size(); ++i) {
    if (head[i] == '&') {
      if (i + 1 < head.size() && head[i + 1] == '&') {
        label += '&';
        ++i;
      } else if (i + 1 < head.size() && accessAt == std::string::npos) {
        accessAt = label.size();
      }
      continue;
    }
    label += head[i];
  }
  t.label = plat::ToUtf8(label);
  if (accessAt != std::string::npos) {
    t.access = char(plat::ToLower1252((unsigned char)label[accessAt]));
    t.underlineLeft = TextWidth(plat::ToUtf8(label.substr(0, accessAt)));
    t.underlineRight = TextWidth(plat::ToUtf8(label.substr(0, accessAt + 1)));
  }
  if (tab != std::string::npos) t.hint = plat::ToUtf8(cp1252.substr(tab + 1));
  t.labelWidth = TextWidth(t.label);
  t.hintWidth = t.hint.empty() ? 0 : TextWidth(t.hint);
  return t;
}

// ---- Layout of the titles and the menus ----

struct Title {
  ShownText text;
  MenuBarBox box;
};

struct OpenMenu {
  HMENU menu = nullptr;
  MenuBarBox box;
  std::vector<ShownText> texts;
  std::vector<int> tops;  // each item's top
  int hintRight = 0;      // key hints end here
  int highlight = -1;
};

struct BarState {
  HMENU menu = nullptr;
  bool keyboard = false;
  int title = -1;
  std::vector<OpenMenu> open;
  bool leftAltDown = false, altAlone = false;
  // The open title was opened by a click on it (a second click closes it), not by the keys
  // or by the pointer moving onto it.
  bool openedByClick = false;
  // The open title was opened by the keys (its first item selected), not by the mouse.
  bool openedByKeys = false;
  uint64_t layoutRevision = 0;
  int layoutWidth = -1;
  std::vector<Title> titles;
  int windowWidth = 640, windowHeight = 480;
};
BarState g_bar;
// The bar's ImGui context and font outlive a reset; its GL side goes with the window.
const plat::StateSnapshot kFirstBar(g_bar);

void WindowSize(int& w, int& h) {
  w = g_bar.windowWidth;
  h = g_bar.windowHeight;
  if (SDL_Window* window = MainWindow()) SDL_GetWindowSize(window, &w, &h);
}

void LayOutTitles() {
  int w, h;
  WindowSize(w, h);
  if (g_bar.layoutRevision == MenuRevision() && g_bar.layoutWidth == w && g_bar.titles.size() == (g_bar.menu ? g_bar.menu->items.size() : 0))
    return;
  EnsureContext();
  ContextScope scope;
  g_bar.titles.clear();
  g_bar.layoutRevision = MenuRevision();
  g_bar.layoutWidth = w;
  if (!g_bar.menu) return;
  int x = 1;
  for (const MenuItemRecord& item : g_bar.menu->items) {
    Title t;
    t.text = Shown(item.text);
    int width = int(t.text.labelWidth + 0.5f) + 2 * kTitlePad;
    t.box = {x, 0, x + width, kMenuBarHeight};
    x += width;
    g_bar.titles.push_back(std::move(t));
  }
}

OpenMenu LayOutMenu(HMENU menu, int x, int y, const MenuBarBox* parent) {
  EnsureContext();
  ContextScope scope;
  OpenMenu m;
  m.menu = menu;
  float textWidth = 0, hintWidth = 0;
  int height = 2 * kBorder;
  for (const MenuItemRecord& item : menu->items) {
    m.texts.push_back(Shown(item.text));
    textWidth = std::max(textWidth, m.texts.back().labelWidth);
    hintWidth = std::max(hintWidth, m.texts.back().hintWidth);
    m.tops.push_back(height - kBorder);
    height += item.separator ? kSeparatorHeight : kItemHeight;
  }
  int width = 2 * kBorder + kCheckColumn + int(textWidth + 0.5f) + (hintWidth > 0 ? kHintGap + int(hintWidth + 0.5f) : 0) +
              kArrowColumn;
  int ww, wh;
  WindowSize(ww, wh);
  // Inside the window: a submenu that does not fit on the right opens on its parent's left.
  if (x + width > ww) x = parent ? parent->left - width + kBorder : ww - width;
  if (x < 0) x = 0;
  if (y + height > wh) y = std::max(0, wh - height);
  m.box = {x, y, x + width, y + height};
  for (int& top : m.tops) top += y + kBorder;
  m.hintRight = m.box.right - kBorder - kArrowColumn;
  return m;
}

MenuBarBox ItemBox(const OpenMenu& m, int item) {
  const MenuItemRecord& record = m.menu->items[size_t(item)];
  int top = m.tops[size_t(item)];
  return {m.box.left + kBorder, top, m.box.right - kBorder, top + (record.separator ? kSeparatorHeight : kItemHeight)};
}

bool Selectable(const MenuItemRecord& item) { return !item.separator && !item.grayed; }

bool Inside(const MenuBarBox& b, int x, int y) { return x >= b.left && x < b.right && y >= b.top && y < b.bottom; }

// ---- Opening, closing and choosing ----

bool Active() { return g_bar.keyboard || g_bar.title >= 0 || !g_bar.open.empty(); }

void CloseAll() {
  g_bar.open.clear();
  g_bar.title = -1;
  g_bar.keyboard = false;
}

// The next selectable item from `from` (-1 none) in that direction, wrapping; -1 when none.
int Step(const OpenMenu& m, int from, int direction) {
  int n = int(m.menu->items.size());
  int start = from >= 0 ? from : direction > 0 ? -1 : n;
  for (int k = 1; k <= n; ++k) {
    int i = ((start + direction * k) % n + n) % n;
    if (Selectable(m.menu->items[size_t(i)])) return i;
  }
  return -1;
}

void OpenTitle(int title, bool selectFirst) {
  LayOutTitles();
  if (title < 0 || size_t(title) >= g_bar.titles.size()) return;
  g_bar.title = title;
  g_bar.openedByClick = false;
  g_bar.openedByKeys = selectFirst;
  g_bar.open.clear();
  HMENU sub = g_bar.menu->items[size_t(title)].submenu.get();
  if (!sub) return;  // a command on the bar itself has no menu
  g_bar.open.push_back(LayOutMenu(sub, g_bar.titles[size_t(title)].box.left, kMenuBarHeight, nullptr));
  if (selectFirst) g_bar.open.back().highlight = Step(g_bar.open.back(), -1, 1);
}

void OpenSubmenu(size_t level, int item, bool selectFirst) {
  g_bar.open.resize(level + 1);
  OpenMenu& parent = g_bar.open[level];
  parent.highlight = item;
  HMENU sub = parent.menu->items[size_t(item)].submenu.get();
  MenuBarBox parentBox = parent.box;
  OpenMenu m = LayOutMenu(sub, parentBox.right - kBorder, parent.tops[size_t(item)] - kBorder, &parentBox);
  if (selectFirst) m.highlight = Step(m, -1, 1);
  g_bar.open.push_back(std::move(m));
}

void Choose(size_t level, int item) {
  const MenuItemRecord& record = g_bar.open[level].menu->items[size_t(item)];
  if (!Selectable(record)) return;
  if (record.submenu) {
    OpenSubmenu(level, item, true);
    return;
  }
  unsigned id = record.id;
  CloseAll();
  PostCommand(int(id));
}

int TitleWithAccess(char letter) {
  LayOutTitles();
  for (size_t i = 0; i < g_bar.titles.size(); ++i)
    if (g_bar.titles[i].text.access == letter) return int(i);
  return -1;
}

// ---- Keys ----

char LetterOf(const SDL_Keysym& key) {
  SDL_Keycode sym = key.sym;
  if (sym > 0 && sym < 256 && sym != ' ') return char(plat::ToLower1252((unsigned char)sym));
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) return char('a' + (key.scancode - SDL_SCANCODE_A));
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) return char('1' + (key.scancode - SDL_SCANCODE_1));
  if (key.scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

void MoveBetweenTitles(int direction) {
  int n = int(g_bar.titles.size());
  if (n == 0) return;
  bool wasOpen = !g_bar.open.empty();
  int title = ((g_bar.title < 0 ? 0 : g_bar.title) + direction + n) % n;
  if (wasOpen)
    OpenTitle(title, true);
  else
    g_bar.title = title;
}

bool KeyDown(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_RALT) return false;  // the slow-speed key
  if (key.scancode == SDL_SCANCODE_LALT) {
    if (!g_bar.leftAltDown) g_bar.altAlone = true;
    g_bar.leftAltDown = true;
    return false;
  }
  g_bar.altAlone = false;
  LayOutTitles();
  if (g_bar.titles.empty()) return false;
  if (key.scancode == SDL_SCANCODE_F10) {
    if (Active()) {
      CloseAll();
    } else {
      g_bar.keyboard = true;
      g_bar.title = 0;
    }
    return true;
  }
  if (!Active()) {
    if (!g_bar.leftAltDown) return false;
    int title = TitleWithAccess(LetterOf(key));
    if (title < 0) return false;
    g_bar.keyboard = true;
    OpenTitle(title, true);
    return true;
  }
  g_bar.keyboard = true;
  // Alt with a title's letter opens that menu wherever the keys were.
  if (g_bar.leftAltDown) {
    int title = TitleWithAccess(LetterOf(key));
    if (title >= 0) OpenTitle(title, true);
    return true;
  }
  bool menuOpen = !g_bar.open.empty();
  switch (key.scancode) {
    case SDL_SCANCODE_ESCAPE:
      // A menu the keys opened leaves its title selected, as on the desktop; one the mouse
      // opened leaves the bar, or the title would take the next Esc, meant for the program.
      if (g_bar.open.size() > 1)
        g_bar.open.pop_back();
      else if (menuOpen && g_bar.openedByKeys)
        g_bar.open.clear();
      else
        CloseAll();
      return true;
    case SDL_SCANCODE_LEFT:
      if (g_bar.open.size() > 1)
        g_bar.open.pop_back();
      else
        MoveBetweenTitles(-1);
      return true;
    case SDL_SCANCODE_RIGHT:
      if (menuOpen) {
        OpenMenu& deepest = g_bar.open.back();
        if (deepest.highlight >= 0 && deepest.menu->items[size_t(deepest.highlight)].submenu &&
            Selectable(deepest.menu->items[size_t(deepest.highlight)])) {
          OpenSubmenu(g_bar.open.size() - 1, deepest.highlight, true);
          return true;
        }
      }
      MoveBetweenTitles(1);
      return true;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN: {
      int direction = key.scancode == SDL_SCANCODE_DOWN ? 1 : -1;
      if (!menuOpen) {
        OpenTitle(g_bar.title < 0 ? 0 : g_bar.title, true);
        return true;
      }
      OpenMenu& deepest = g_bar.open.back();
      int next = Step(deepest, deepest.highlight, direction);
      if (next >= 0) deepest.highlight = next;
      return true;
    }
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (!menuOpen)
        OpenTitle(g_bar.title < 0 ? 0 : g_bar.title, true);
      else if (g_bar.open.back().highlight >= 0)
        Choose(g_bar.open.size() - 1, g_bar.open.back().highlight);
      return true;
    default:
      break;
  }
  char letter = LetterOf(key);
  if (!letter) return true;
  if (!menuOpen) {
    int title = TitleWithAccess(letter);
    if (title >= 0) OpenTitle(title, true);
    return true;
  }
  OpenMenu& deepest = g_bar.open.back();
  for (size_t i = 0; i < deepest.texts.size(); ++i)
    if (deepest.texts[i].access == letter && Selectable(deepest.menu->items[i])) {
      Choose(g_bar.open.size() - 1, int(i));
      break;
    }
  return true;
}

bool KeyUp(const SDL_Keysym& key) {
  if (key.scancode != SDL_SCANCODE_LALT) return false;
  bool alone = g_bar.altAlone && g_bar.leftAltDown;
  g_bar.leftAltDown = false;
  g_bar.altAlone = false;
  if (!alone) return false;
  LayOutTitles();
  if (g_bar.titles.empty()) return false;
  if (Active()) {
    CloseAll();
  } else {
    g_bar.keyboard = true;
    g_bar.title = 0;
  }
  return false;
}

// ---- Mouse ----

// The deepest open menu under the point and its item there (-1 on an edge or none).
bool HitMenu(int x, int y, size_t& level, int& item) {
  for (size_t k = g_bar.open.size(); k-- > 0;) {
    const OpenMenu& m = g_bar.open[k];
    if (!Inside(m.box, x, y)) continue;
    level = k;
    item = -1;
    for (size_t i = 0; i < m.tops.size(); ++i)
      if (Inside(ItemBox(m, int(i)), x, y)) item = int(i);
    return true;
  }
  return false;
}

int HitTitle(int x, int y) {
  LayOutTitles();
  for (size_t i = 0; i < g_bar.titles.size(); ++i)
    if (Inside(g_bar.titles[i].box, x, y)) return int(i);
  return -1;
}

void Hover(size_t level, int item) {
  OpenMenu& m = g_bar.open[level];
  if (item < 0) {
    if (g_bar.open.size() == level + 1) m.highlight = -1;
    return;
  }
  if (m.highlight == item && g_bar.open.size() > level + 1) return;  // its submenu stays open
  const MenuItemRecord& record = m.menu->items[size_t(item)];
  if (record.separator) return;
  g_bar.open.resize(level + 1);
  m.highlight = item;
  if (record.submenu && !record.grayed) OpenSubmenu(level, item, false);
}

bool MouseMove(int x, int y) {
  if (g_bar.open.empty()) return false;
  size_t level;
  int item;
  if (HitMenu(x, y, level, item)) {
    Hover(level, item);
    return false;
  }
  int title = HitTitle(x, y);
  if (title >= 0 && title != g_bar.title) OpenTitle(title, false);
  return false;
}

bool MouseDown(int x, int y) {
  g_bar.altAlone = false;
  LayOutTitles();
  if (g_bar.titles.empty()) return false;
  size_t level;
  int item;
  if (HitMenu(x, y, level, item)) {
    Hover(level, item);
    return true;
  }
  int title = HitTitle(x, y);
  if (title >= 0) {
    if (title == g_bar.title && !g_bar.open.empty() && g_bar.openedByClick) {
      CloseAll();
    } else {
      if (title != g_bar.title || g_bar.open.empty()) OpenTitle(title, false);
      g_bar.keyboard = false;
      g_bar.openedByClick = true;
    }
    return true;
  }
  if (y >= 0 && y < kMenuBarHeight) {
    CloseAll();
    return true;
  }
  if (!Active()) return false;
  CloseAll();  // the click that closes the menus goes no further
  return true;
}

bool MouseUp(int x, int y) {
  size_t level;
  int item;
  if (HitMenu(x, y, level, item) && item >= 0) {
    const MenuItemRecord& record = g_bar.open[level].menu->items[size_t(item)];
    if (!record.submenu) Choose(level, item);
  }
  return false;
}

// ---- Painting ----

ImVec2 At(int x, int y) { return ImVec2(float(x), float(y)); }

void DrawText(ImDrawList* d, const ShownText& t, int x, int y, ImU32 colour) {
  d->AddText(g_font, kFontPixels, At(x, y), colour, t.label.c_str(), t.label.c_str() + t.label.size());
  if (t.access) {
    int underline = y + int(g_font->Ascent + 1.5f);
    d->AddRectFilled(ImVec2(float(x) + t.underlineLeft, float(underline)),
                     ImVec2(float(x) + t.underlineRight, float(underline + 1)), colour);
  }
}

void DrawTick(ImDrawList* d, int x, int y, ImU32 colour) {
  // The classic 7 x 7 tick: three pixels down each column.
  static const int starts[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int c = 0; c < 7; ++c) d->AddRectFilled(At(x + c, y + starts[c]), At(x + c + 1, y + starts[c] + 3), colour);
}

void DrawArrow(ImDrawList* d, int x, int y, ImU32 colour) {
  for (int c = 0; c < 4; ++c) d->AddRectFilled(At(x + c, y + c), At(x + c + 1, y + 7 - c), colour);
}

void DrawRaisedEdge(ImDrawList* d, const MenuBarBox& b) {
  // Outside in: face and dark shadow, white and shadow, then the face again.
  d->AddRectFilled(At(b.left, b.top), At(b.right, b.bottom), kFace);
  d->AddRectFilled(At(b.left + 1, b.top + 1), At(b.right - 2, b.top + 2), kLight);
  d->AddRectFilled(At(b.left + 1, b.top + 1), At(b.left + 2, b.bottom - 2), kLight);
  d->AddRectFilled(At(b.left + 1, b.bottom - 2), At(b.right - 1, b.bottom - 1), kShadow);
  d->AddRectFilled(At(b.right - 2, b.top + 1), At(b.right - 1, b.bottom - 1), kShadow);
  d->AddRectFilled(At(b.left, b.bottom - 1), At(b.right, b.bottom), kDarkShadow);
  d->AddRectFilled(At(b.right - 1, b.top), At(b.right, b.bottom), kDarkShadow);
}

void DrawMenu(ImDrawList* d, const OpenMenu& m) {
  DrawRaisedEdge(d, m.box);
  for (size_t i = 0; i < m.tops.size(); ++i) {
    const MenuItemRecord& item = m.menu->items[i];
    MenuBarBox b = ItemBox(m, int(i));
    if (item.separator) {
      int mid = b.top + kSeparatorHeight / 2;
      d->AddRectFilled(At(b.left + 1, mid - 1), At(b.right - 1, mid), kShadow);
      d->AddRectFilled(At(b.left + 1, mid), At(b.right - 1, mid + 1), kLight);
      continue;
    }
    bool lit = m.highlight == int(i);
    if (lit) d->AddRectFilled(At(b.left, b.top), At(b.right, b.bottom), kSelection);
    ImU32 ink = item.grayed ? kGreyText : lit ? kSelectedText : kText;
    const ShownText& t = m.texts[i];
    int textX = b.left + kCheckColumn, textY = b.top + kTextTop;
    auto drawAll = [&](int dx, int dy, ImU32 colour) {
      if (item.checked) DrawTick(d, b.left + 5 + dx, b.top + 5 + dy, colour);
      DrawText(d, t, textX + dx, textY + dy, colour);
      if (!t.hint.empty()) {
        int hx = m.hintRight - int(t.hintWidth + 0.5f);
        d->AddText(g_font, kFontPixels, At(hx + dx, textY + dy), colour, t.hint.c_str(), t.hint.c_str() + t.hint.size());
      }
      if (item.submenu) DrawArrow(d, b.right - 10 + dx, b.top + 5 + dy, colour);
    };
    if (item.grayed && !lit) drawAll(1, 1, kLight);  // the etched look of a greyed item
    drawAll(0, 0, ink);
  }
}

void DrawBar(ImDrawList* d, int width) {
  d->AddRectFilled(At(0, 0), At(width, kMenuBarHeight), kFace);
  for (size_t i = 0; i < g_bar.titles.size(); ++i) {
    const Title& t = g_bar.titles[i];
    bool lit = g_bar.title == int(i);
    if (lit) d->AddRectFilled(At(t.box.left, t.box.top), At(t.box.right, t.box.bottom), kSelection);
    bool grayed = g_bar.menu->items[i].grayed;
    DrawText(d, t.text, t.box.left + kTitlePad, kTextTop + 1, grayed ? kGreyText : lit ? kSelectedText : kText);
  }
}

}  // namespace

void MenuBarAttached(HMENU menu) {
  CloseAll();
  g_bar.menu = menu;
  g_bar.layoutRevision = 0;
  g_bar.leftAltDown = g_bar.altAlone = false;
}

bool MenuBarTakesEvent(const SDL_Event& e) {
  if (!g_bar.menu) return false;
  switch (e.type) {
    case SDL_KEYDOWN: return KeyDown(e.key.keysym);
    case SDL_KEYUP: return KeyUp(e.key.keysym);
    case SDL_TEXTINPUT: return Active();
    case SDL_MOUSEMOTION: return MouseMove(e.motion.x, e.motion.y);
    case SDL_MOUSEBUTTONDOWN: return MouseDown(e.button.x, e.button.y);
    case SDL_MOUSEBUTTONUP: return MouseUp(e.button.x, e.button.y);
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CloseAll();
      return false;
    default: return false;
  }
}

void PaintMenuBar(int width, int height) {
  if (!g_bar.menu || width <= 0 || height <= 0) return;
  g_bar.windowWidth = width;
  g_bar.windowHeight = height;
  LayOutTitles();
  ContextScope scope;
  ImGuiIO& io = ImGui::GetIO();
  if (!g_backend) g_backend = ImGui_ImplOpenGL3_Init("#version 330");
  if (!g_backend) return;
  io.DisplaySize = ImVec2(float(width), float(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList* d = ImGui::GetForegroundDrawList();
  DrawBar(d, width);
  for (const OpenMenu& m : g_bar.open) DrawMenu(d, m);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ReleaseMenuBarGraphics() {
  if (!g_imgui || !g_backend) return;
  ContextScope scope;
  ImGui_ImplOpenGL3_Shutdown();
  g_backend = false;
}

bool MenuBarActive() { return Active(); }

bool MenuBarPaintsOnlyItsRows() { return g_bar.menu && g_bar.open.empty(); }

uint64_t MenuBarLook() {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the values the painting reads
  auto mix = [&](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(uint64_t(reinterpret_cast<uintptr_t>(g_bar.menu)));
  mix(MenuRevision());
  mix(g_bar.keyboard ? 1 : 0);
  mix(uint64_t(int64_t(g_bar.title)));
  for (const OpenMenu& m : g_bar.open) {
    mix(uint64_t(reinterpret_cast<uintptr_t>(m.menu)));
    mix(uint64_t(int64_t(m.highlight)));
  }
  return h;
}
void CloseMenuBar() { CloseAll(); }

// ---- Views for tests ----

MenuBarView CurrentMenuBar() {
  LayOutTitles();
  MenuBarView v;
  v.keyboard = g_bar.keyboard;
  v.title = g_bar.title;
  for (const Title& t : g_bar.titles) v.titles.push_back(t.box);
  for (const OpenMenu& m : g_bar.open) {
    v.open.push_back(m.menu);
    v.highlight.push_back(m.highlight);
    v.menus.push_back(m.box);
  }
  return v;
}

MenuBarBox MenuBarItemBox(int level, int item) {
  if (level < 0 || size_t(level) >= g_bar.open.size()) return {};
  const OpenMenu& m = g_bar.open[size_t(level)];
  if (item < 0 || size_t(item) >= m.tops.size()) return {};
  return ItemBox(m, item);
}

}  // namespace win

namespace plat {
void ResetMenuBarState() { win::kFirstBar.Restore(); }
}  // namespace plat
