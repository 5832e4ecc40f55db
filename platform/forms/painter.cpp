// Contents
//   Textures and colours
//   Text
//   Controls, one drawer each
//   The tool tip
//   PaintForm
#include "platform/forms/painter.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/forms/compose.h"
#include "platform/forms/input.h"
#include "platform/forms/layout.h"
#include "platform/forms/program.h"
#include "platform/os/text1252.h"

namespace forms::painter {

namespace {

// ---- Textures and colours ----

ImU32 Col(uint32_t colorref, int alpha = 255) {
  return IM_COL32(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF, alpha);
}

uint32_t Dimmed(uint32_t c) {
  auto mix = [](uint32_t v) { return (v + 128) / 2; };
  return mix(c & 0xFF) | mix((c >> 8) & 0xFF) << 8 | mix((c >> 16) & 0xFF) << 16;
}

unsigned MakeTexture(const PictureData& p, bool keyed, uint32_t key) {
  std::vector<uint8_t> pixels = p.rgba;
  if (keyed)
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
      uint32_t c = uint32_t(pixels[i]) | uint32_t(pixels[i + 1]) << 8 | uint32_t(pixels[i + 2]) << 16;
      if (c == key) pixels[i + 3] = 0;
    }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return tex;
}

ImTextureID TextureOf(PictureData& p, bool keyed, uint32_t key) {
  if (keyed) {
    if (p.keyedTexture && p.keyedColour != key) {
      RetiredTextures().push_back(p.keyedTexture);
      p.keyedTexture = 0;
    }
    if (!p.keyedTexture) {
      p.keyedTexture = MakeTexture(p, true, key);
      p.keyedColour = key;
    }
    return reinterpret_cast<ImTextureID>(intptr_t(p.keyedTexture));
  }
  if (!p.texture) p.texture = MakeTexture(p, false, 0);
  return reinterpret_cast<ImTextureID>(intptr_t(p.texture));
}

struct Canvas {
  ImDrawList* list;
  float ox, oy;
  bool keyed;
  uint32_t key;
  const FontLookup* fonts;

  bool Skip(uint32_t colour) const { return keyed && (colour & 0xFFFFFF) == key; }
  void Fill(float x, float y, float w, float h, uint32_t colour) const {
    if (!Skip(colour)) list->AddRectFilled({ox + x, oy + y}, {ox + x + w, oy + y + h}, Col(colour));
  }
  void Rect(float x, float y, float w, float h, uint32_t colour) const {
    if (!Skip(colour)) list->AddRect({ox + x + 0.5f, oy + y + 0.5f}, {ox + x + w - 0.5f, oy + y + h - 0.5f}, Col(colour));
  }
  void DrawPicture(PictureData& p, float x, float y, float w, float h) const {
    if (p.width <= 0 || p.height <= 0) return;
    list->AddImage(TextureOf(p, keyed, key), {ox + x, oy + y}, {ox + x + w, oy + y + h});
  }
};

// ---- Text ----

struct TextStyle {
  ImFont* font;
  float size;
};

TextStyle StyleOf(const Canvas& canvas, const Font& font) {
  ImFont* f = (*canvas.fonts)(font);
  if (!f) f = ImGui::GetFont();
  return {f, layout::FontPixels(font)};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

float TextWidth(const TextStyle& s, const std::string& utf8) {
  return s.font->CalcTextSizeA(s.size, 1e6f, 0, utf8.c_str()).x;
}

// Draws Windows-1252 text inside a box (pixels), aligned, clipped to the box.
void Text(const Canvas& canvas, const Font& font, const std::string& text, uint32_t colour, float x, float y,
          float w, float h, Align align, bool centreVertically = false, float lineStep = 0) {
  if (text.empty() || canvas.Skip(colour)) return;
  TextStyle s = StyleOf(canvas, font);
  std::vector<std::string> lines = Lines(text);
  float lineHeight = lineStep > 0 ? lineStep : layout::RowTwips(font) / 15;
  float ty = y + (centreVertically ? (h - lineHeight * float(lines.size())) / 2 : 0);
  ImVec4 clip(canvas.ox + x, canvas.oy + y, canvas.ox + x + w, canvas.oy + y + h);
  for (const auto& line : lines) {
    std::string utf8 = plat::ToUtf8(line);
    float tw = TextWidth(s, utf8);
    float tx = align == Align::Left ? x : align == Align::Right ? x + w - tw : x + (w - tw) / 2;
    canvas.list->AddText(s.font, s.size, {canvas.ox + tx, canvas.oy + ty}, Col(colour), utf8.c_str(), nullptr, 0,
                         &clip);
    ty += lineHeight;
  }
}

// ---- Controls, one drawer each ----

struct Box {
  float x, y, w, h;  // pixels inside the form
};

Box BoxOf(const Control& c) {
  return {AbsoluteLeft(c) / 15, AbsoluteTop(c) / 15, c.width / 15, c.height / 15};
}

void Etched(const Canvas& canvas, Box b) {
  canvas.Rect(b.x, b.y, b.w - 1, b.h - 1, 0x808080);
  canvas.Rect(b.x + 1, b.y + 1, b.w - 1, b.h - 1, 0xFFFFFF);
}

void Sunken(const Canvas& canvas, Box b) {
  canvas.list->AddLine({canvas.ox + b.x, canvas.oy + b.y + 0.5f}, {canvas.ox + b.x + b.w, canvas.oy + b.y + 0.5f}, Col(0x808080));
  canvas.list->AddLine({canvas.ox + b.x + 0.5f, canvas.oy + b.y}, {canvas.ox + b.x + 0.5f, canvas.oy + b.y + b.h}, Col(0x808080));
  canvas.list->AddLine({canvas.ox + b.x, canvas.oy + b.y + b.h - 0.5f}, {canvas.ox + b.x + b.w, canvas.oy + b.y + b.h - 0.5f}, Col(0xFFFFFF));
  canvas.list->AddLine({canvas.ox + b.x + b.w - 0.5f, canvas.oy + b.y}, {canvas.ox + b.x + b.w - 0.5f, canvas.oy + b.y + b.h}, Col(0xFFFFFF));
}

uint32_t CaptionColour(const Control& c) { return c.EffectivelyEnabled() ? c.foreColor : Dimmed(c.foreColor); }

void DrawShownPicture(const Canvas& canvas, const Control& c, Box b) {
  int dx = 0, dy = 0;
  const PictureData* p = ShownPicture(c, dx, dy);
  if (!p) return;
  auto* picture = const_cast<PictureData*>(p);
  float w = float(p->width), h = float(p->height);
  if (c.Kind() == ControlKind::Image && static_cast<const Image&>(c).stretch) {
    w = b.w;
    h = b.h;
  }
  canvas.DrawPicture(*picture, b.x + float(dx), b.y + float(dy), w, h);
  if (!c.EffectivelyEnabled() && c.Kind() == ControlKind::CommandButton &&
      !static_cast<const CommandButton&>(c).disabledPicture)
    canvas.list->AddRectFilled({canvas.ox + b.x, canvas.oy + b.y}, {canvas.ox + b.x + b.w, canvas.oy + b.y + b.h},
                               IM_COL32(0, 0, 0, 128));
}

void DrawMark(const Canvas& canvas, const Control& c, Box b, bool round, int value) {
  float size = 13, mx = b.x, my = b.y + (b.h - size) / 2;
  uint32_t face = c.EffectivelyEnabled() ? 0xFFFFFF : 0xC0C0C0;
  ImVec2 centre(canvas.ox + mx + size / 2, canvas.oy + my + size / 2);
  if (round) {
    canvas.list->AddCircleFilled(centre, size / 2, Col(face));
    canvas.list->AddCircle(centre, size / 2, Col(0x808080));
    if (value) canvas.list->AddCircleFilled(centre, 2.5f, Col(0x000000));
  } else {
    canvas.Fill(mx, my, size, size, value == 2 ? 0xC0C0C0 : face);
    canvas.Rect(mx, my, size, size, 0x808080);
    if (value) {
      ImVec2 a(canvas.ox + mx + 3, canvas.oy + my + 6.5f), m(canvas.ox + mx + 5.5f, canvas.oy + my + 9.5f),
          e(canvas.ox + mx + 10, canvas.oy + my + 3.5f);
      canvas.list->AddLine(a, m, Col(0x000000), 2);
      canvas.list->AddLine(m, e, Col(0x000000), 2);
    }
  }
  Text(canvas, c.font, c.caption, CaptionColour(c), b.x + size + 4, b.y, b.w - size - 4, b.h, Align::Left, true);
}

// The selection in inverse colours (the text's colour behind, the box's in front), so that
// it shows whatever the box's own colours are; the caret at the selection's moving end.
void DrawTextBox(const Canvas& canvas, const TextBox& t, Box b) {
  canvas.Fill(b.x, b.y, b.w, b.h, t.backColor);
  if (t.bordered) Sunken(canvas, b);
  float pad = layout::kTextBoxPad;
  TextStyle s = StyleOf(canvas, t.font);
  bool focused = t.Owner().ActiveControl() == &t && ActiveForm() == &t.Owner();
  float tx = b.x + layout::TextBoxTextLeft(t);
  auto offset = [&](int n) { return layout::TextPixels(t.font, std::string_view(t.Text()).substr(0, size_t(n))); };
  if (t.multiLine) {
    // From the first shown line on, from the top edge, each line aligned on its own; no caret
    // or selection drawn.
    std::vector<std::string> lines = Lines(t.Text());
    size_t last = std::min(lines.size(), size_t(t.FirstLine() + layout::EditShownLines(t) + 1));
    std::string shown;
    for (size_t i = size_t(t.FirstLine()); i < last; ++i) shown += (i > size_t(t.FirstLine()) ? "\n" : "") + lines[i];
    Text(canvas, t.font, shown, t.foreColor, b.x + pad, b.y, b.w - 2 * pad, b.h, t.alignment, false,
         layout::EditLinePixels(t.font));
    return;
  }
  Text(canvas, t.font, t.Text(), t.foreColor, b.x + pad, b.y + pad, b.w - 2 * pad, b.h - 2 * pad, t.alignment);
  if (focused && t.SelLength() > 0) {
    float left = std::max(b.x + pad, tx + offset(t.SelStart()));
    float right = std::min(b.x + b.w - pad, tx + offset(t.SelStart() + t.SelLength()));
    float top = b.y + pad, bottom = std::min(b.y + b.h - pad, top + s.size * 1.2f);
    canvas.list->AddRectFilled({canvas.ox + left, canvas.oy + top}, {canvas.ox + right, canvas.oy + bottom},
                               Col(t.foreColor));
    canvas.list->PushClipRect({canvas.ox + left, canvas.oy + top}, {canvas.ox + right, canvas.oy + bottom}, true);
    Text(canvas, t.font, t.Text(), t.backColor, b.x + pad, b.y + pad, b.w - 2 * pad, b.h - 2 * pad, t.alignment);
    canvas.list->PopClipRect();
  }
  if (focused) {
    float cx = canvas.ox + tx + offset(t.Caret());
    canvas.list->AddLine({cx, canvas.oy + b.y + pad}, {cx, canvas.oy + b.y + pad + s.size * 1.15f}, Col(t.foreColor));
  }
}

void DrawComboBox(const Canvas& canvas, const ComboBox& c, Box b) {
  float row = layout::RowTwips(c.font) / 15;
  float listTop = layout::ComboListTop(c) / 15;
  std::string shown = c.text.substr(0, c.text.find('\0'));
  canvas.Fill(b.x, b.y, b.w, row + 2, c.backColor);
  Sunken(canvas, {b.x, b.y, b.w, row + 2});
  Text(canvas, c.font, shown, c.foreColor, b.x + 2, b.y + 1, b.w - 4, row, Align::Left);
  Box list{b.x, b.y + listTop, b.w, b.h - listTop};
  if (list.h < row) return;  // one line high: the text line alone
  canvas.Fill(list.x, list.y, list.w, list.h, c.backColor);
  Sunken(canvas, list);
  float y = list.y + 1;
  for (int i = c.topIndex; i < c.ListCount() && y + row <= list.y + list.h; ++i, y += row) {
    bool selected = i == c.ListIndex();
    if (selected) canvas.list->AddRectFilled({canvas.ox + list.x + 1, canvas.oy + y}, {canvas.ox + list.x + list.w - 1, canvas.oy + y + row}, IM_COL32(0, 0, 128, 255));
    Text(canvas, c.font, c.List(i).substr(0, c.List(i).find('\0')), selected ? 0xFFFFFF : c.foreColor, list.x + 3, y,
         list.w - 6, row, Align::Left);
  }
}

void DrawSlider(const Canvas& canvas, const Slider& s, Box b) {
  float inset = layout::kSliderInset / 15;
  float x0 = b.x + inset, x1 = b.x + b.w - inset, mid = b.y + b.h / 2 - 4;
  canvas.Fill(b.x, b.y, b.w, b.h, s.backColor);
  canvas.Fill(x0, mid - 2, x1 - x0, 4, 0x808080);
  int range = s.max - s.min;
  if (range > 0 && s.tickFrequency > 0)
    for (int v = s.min; v <= s.max; v += s.tickFrequency) {
      float tx = x0 + (x1 - x0) * float(v - s.min) / float(range);
      canvas.list->AddLine({canvas.ox + tx, canvas.oy + mid + 10}, {canvas.ox + tx, canvas.oy + mid + 14}, Col(s.foreColor));
    }
  float vx = range > 0 ? x0 + (x1 - x0) * float(s.Value() - s.min) / float(range) : x0;
  uint32_t thumb = s.EffectivelyEnabled() ? 0xE0E0E0 : 0xA0A0A0;
  canvas.Fill(vx - 5, mid - 9, 10, 18, thumb);
  canvas.Rect(vx - 5, mid - 9, 10, 18, 0x404040);
}

// The user's today, local time.
CalendarDate Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void DrawMonthView(const Canvas& canvas, const MonthView& m, Box b) {
  static const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
  const uint32_t title = Rgb(0, 0, 128), grey = 0x808080, text = m.foreColor;
  layout::CalendarGrid g = layout::MonthViewGrid(m);
  canvas.Fill(b.x, b.y, b.w, b.h, m.backColor);
  canvas.Rect(b.x, b.y, b.w, b.h, grey);
  // Title strip: month and year between the scroll arrows.
  canvas.Fill(b.x + 2, b.y + 2, b.w - 4, g.titleHeight - 4, title);
  Text(canvas, m.font, std::string(kMonths[m.Month() - 1]) + " " + std::to_string(m.Year()), 0xFFFFFF, b.x,
       b.y, b.w, g.titleHeight, Align::Centre, true);
  float mid = b.y + g.titleHeight / 2;
  canvas.list->AddTriangleFilled({canvas.ox + b.x + 10, canvas.oy + mid}, {canvas.ox + b.x + 18, canvas.oy + mid - 6},
                                 {canvas.ox + b.x + 18, canvas.oy + mid + 6}, Col(0xFFFFFF));
  canvas.list->AddTriangleFilled({canvas.ox + b.x + b.w - 10, canvas.oy + mid},
                                 {canvas.ox + b.x + b.w - 18, canvas.oy + mid - 6},
                                 {canvas.ox + b.x + b.w - 18, canvas.oy + mid + 6}, Col(0xFFFFFF));
  // Weekday row from the week's first day, a line below it.
  for (int column = 0; column < 7; ++column) {
    size_t weekday = size_t((m.firstDayOfWeek + column) % 7);
    std::string name = weekday < m.dayNames.size() ? m.dayNames[weekday] : std::string();
    Text(canvas, m.font, name, title, b.x + g.left + g.columnWidth * float(column), b.y + g.weekdayTop, g.columnWidth,
         g.daysTop - g.weekdayTop - 2, Align::Centre, true);
  }
  canvas.Fill(b.x + g.left, b.y + g.daysTop - 2, g.columnWidth * 7, 1, grey);
  // Six weeks: the neighbouring months' days greyed, the chosen day marked.
  CalendarDate day = m.FirstShown();
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 7; ++column, day = MonthView::AddDays(day, 1)) {
      float x = b.x + g.left + g.columnWidth * float(column), y = b.y + g.daysTop + g.rowHeight * float(row);
      bool chosen = day == m.Value();
      if (chosen) canvas.Fill(x + 1, y, g.columnWidth - 2, g.rowHeight, title);
      uint32_t colour = chosen ? 0xFFFFFF : day.month == m.Month() ? text : grey;
      Text(canvas, m.font, std::to_string(day.day), colour, x, y, g.columnWidth, g.rowHeight, Align::Centre, true);
    }
  // The today line: a red ring, the word and the date.
  CalendarDate today = Today();
  float ty = b.y + g.todayTop;
  canvas.list->AddRect({canvas.ox + b.x + 12, canvas.oy + ty + 5}, {canvas.ox + b.x + 32, canvas.oy + ty + 19},
                       Col(0x0000FF), 4.0f, 0, 1.5f);
  char date[32];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", today.day, today.month, today.year);
  Font bold = m.font;
  bold.bold = true;
  // The word and the date apart, so that a word printed over the first leaves the date whole.
  Text(canvas, bold, m.todayWord + ":", text, b.x + 40, ty, 52, b.h - g.todayTop, Align::Left, true);
  Text(canvas, bold, date, text, b.x + 96, ty, b.w - 100, b.h - g.todayTop, Align::Left, true);
}

void DrawControl(const Canvas& canvas, Control& c) {
  Box b = BoxOf(c);
  switch (c.Kind()) {
    case ControlKind::Label: {
      auto& l = static_cast<Label&>(c);
      if (!l.transparentBack) canvas.Fill(b.x, b.y, b.w, b.h, l.backColor);
      Text(canvas, l.font, l.caption, CaptionColour(l), b.x, b.y, b.w, b.h, l.alignment);
      break;
    }
    case ControlKind::Frame: {
      auto& f = static_cast<Frame&>(c);
      canvas.Fill(b.x, b.y, b.w, b.h, f.backColor);
      float captionHeight = f.caption.empty() ? 0 : layout::RowTwips(f.font) / 15;
      if (f.bordered) Etched(canvas, {b.x, b.y + captionHeight / 2, b.w, b.h - captionHeight / 2});
      if (!f.caption.empty()) {
        TextStyle s = StyleOf(canvas, f.font);
        float tw = TextWidth(s, plat::ToUtf8(f.caption));
        canvas.Fill(b.x + 6, b.y, tw + 4, captionHeight, f.backColor);
        Text(canvas, f.font, f.caption, CaptionColour(f), b.x + 8, b.y, b.w - 10, captionHeight, Align::Left);
      }
      break;
    }
    case ControlKind::PictureBox: {
      auto& p = static_cast<PictureBox&>(c);
      canvas.Fill(b.x, b.y, b.w, b.h, p.backColor);
      DrawShownPicture(canvas, p, b);
      for (const PictureBox::Printed& t : p.PrintedTexts())
        Text(canvas, t.font, t.text, t.colour, b.x + t.x / 15, b.y + t.y / 15, b.w - t.x / 15, b.h - t.y / 15,
             Align::Left);
      if (p.bordered) Sunken(canvas, b);
      break;
    }
    case ControlKind::Image:
      DrawShownPicture(canvas, c, b);
      break;
    case ControlKind::CommandButton: {
      auto& btn = static_cast<CommandButton&>(c);
      canvas.Fill(b.x, b.y, b.w, b.h, btn.backColor);
      if (btn.graphical) {
        DrawShownPicture(canvas, btn, b);
      } else {
        canvas.Rect(b.x, b.y, b.w, b.h, btn.pressed ? 0x404040 : 0xFFFFFF);
        Text(canvas, btn.font, btn.caption, CaptionColour(btn), b.x, b.y, b.w, b.h, Align::Centre, true);
      }
      break;
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      bool round = c.Kind() == ControlKind::OptionButton;
      auto* option = round ? static_cast<OptionButton*>(&c) : nullptr;
      auto* box = round ? nullptr : static_cast<CheckBox*>(&c);
      canvas.Fill(b.x, b.y, b.w, b.h, c.backColor);
      if (round ? option->graphical : box->graphical)
        DrawShownPicture(canvas, c, b);
      else
        DrawMark(canvas, c, b, round, round ? (option->Value() ? 1 : 0) : box->Value());
      break;
    }
    case ControlKind::TextBox:
      DrawTextBox(canvas, static_cast<TextBox&>(c), b);
      break;
    case ControlKind::ComboBox:
      DrawComboBox(canvas, static_cast<ComboBox&>(c), b);
      break;
    case ControlKind::Slider:
      DrawSlider(canvas, static_cast<Slider&>(c), b);
      break;
    case ControlKind::MonthView:
      DrawMonthView(canvas, static_cast<MonthView&>(c), b);
      break;
    case ControlKind::Line: {
      auto& line = static_cast<Line&>(c);
      if (canvas.Skip(line.borderColor)) break;
      float bx = c.Container() ? AbsoluteLeft(*c.Container()) / 15 : 0;
      float by = c.Container() ? AbsoluteTop(*c.Container()) / 15 : 0;
      canvas.list->AddLine({canvas.ox + bx + line.x1 / 15, canvas.oy + by + line.y1 / 15},
                           {canvas.ox + bx + line.x2 / 15, canvas.oy + by + line.y2 / 15}, Col(line.borderColor),
                           float(line.borderWidth));
      break;
    }
    case ControlKind::Timer:
    case ControlKind::RichTextBox:
      break;
  }
}

// ---- The tool tip ----

// The tool tip below the pointer, kept inside the window: the system's pale yellow with a black
// edge and black text in the form's default font.
void DrawToolTip(const Canvas& canvas, const ToolTipView& tip, float formWidth, float formHeight) {
  Font font;
  TextStyle s = StyleOf(canvas, font);
  float w = std::ceil(TextWidth(s, plat::ToUtf8(tip.text))) + 8, h = layout::RowTwips(font) / 15 + 4;
  float x = std::clamp(tip.x / 15, 0.0f, std::max(0.0f, formWidth - w));
  float y = tip.y / 15 + 20;
  if (y + h > formHeight) y = std::max(0.0f, tip.y / 15 - h - 2);
  ImDrawList* list = canvas.list;
  list->AddRectFilled({canvas.ox + x, canvas.oy + y}, {canvas.ox + x + w, canvas.oy + y + h}, Col(0xE1FFFF));
  list->AddRect({canvas.ox + x + 0.5f, canvas.oy + y + 0.5f}, {canvas.ox + x + w - 0.5f, canvas.oy + y + h - 0.5f},
                Col(0x000000));
  std::string utf8 = plat::ToUtf8(tip.text);
  list->AddText(s.font, s.size, {canvas.ox + x + 4, canvas.oy + y + 2}, Col(0x000000), utf8.c_str());
}

}  // namespace

// ---- PaintForm ----

void PaintForm(ImDrawList* list, Form& form, float ox, float oy, bool keyed, uint32_t key, const FontLookup& fonts) {
  Canvas canvas{list, ox, oy, keyed, key & 0xFFFFFF, &fonts};
  float w = form.width / 15, h = form.height / 15;
  list->PushClipRect({ox, oy}, {ox + w, oy + h}, true);
  canvas.Fill(0, 0, w, h, form.backColor);
  if (form.picture) canvas.DrawPicture(*form.picture, 0, 0, float(form.picture->width), float(form.picture->height));
  for (Control* c : PaintOrder(form)) {
    if (!c->EffectivelyVisible()) continue;
    // Drawn only inside its container.
    int clips = 0;
    for (Control* p = c->Container(); p; p = p->Container()) {
      Box pb = BoxOf(*p);
      list->PushClipRect({ox + pb.x, oy + pb.y}, {ox + pb.x + pb.w, oy + pb.y + pb.h}, true);
      ++clips;
    }
    DrawControl(canvas, *c);
    while (clips--) list->PopClipRect();
  }
  if (auto tip = ShownToolTip(); tip && tip->form == &form) DrawToolTip(canvas, *tip, w, h);
  list->PopClipRect();
}

std::vector<Font> FontsOf(Form& form) {
  std::vector<Font> fonts{form.font};
  for (auto& c : form.Controls()) fonts.push_back(c->font);
  return fonts;
}

std::string FontFile(const Font& font) {
  std::string lower;
  for (char ch : font.name) lower += char(std::tolower(static_cast<unsigned char>(ch)));
  std::string file = lower.find("arial") != std::string::npos
                         ? (font.bold ? "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
                                      : "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")
                         : (font.bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                      : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return ::access(file.c_str(), R_OK) == 0 ? file : std::string();
}

void DeleteRetiredTextures() {
  auto& retired = RetiredTextures();
  if (retired.empty()) return;
  glDeleteTextures(GLsizei(retired.size()), retired.data());
  retired.clear();
}

}  // namespace forms::painter
