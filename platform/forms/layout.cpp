#include "platform/forms/layout.h"

#include <cmath>
#include <string>

namespace forms::layout {

namespace {
std::function<float(const Font&, std::string_view)> g_measure;
}  // namespace

float EstimatedTextPixels(const Font& font, std::string_view cp1252) {
  // About the mean advance of a sans-serif face's letters and digits; bold ones are wider.
  return float(cp1252.size()) * FontPixels(font) * (font.bold ? 0.62f : 0.55f);
}

float TextPixels(const Font& font, std::string_view cp1252) {
  return g_measure ? g_measure(font, cp1252) : EstimatedTextPixels(font, cp1252);
}

void SetTextMeasure(std::function<float(const Font&, std::string_view)> measure) { g_measure = std::move(measure); }

float TextBoxTextLeft(const TextBox& box) {
  float width = box.width / 15, text = TextPixels(box.font, box.Text());
  switch (box.alignment) {
    case Align::Right: return width - kTextBoxPad - text;
    case Align::Centre: return (width - text) / 2;
    case Align::Left: break;
  }
  return kTextBoxPad;
}

int TextBoxCaretAt(const TextBox& box, float x) {
  float pixels = x / 15 - TextBoxTextLeft(box);
  const std::string& text = box.Text();
  int best = 0;
  float bestDistance = INFINITY;
  for (size_t n = 0; n <= text.size(); ++n) {
    float distance = std::fabs(TextPixels(box.font, std::string_view(text).substr(0, n)) - pixels);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = int(n);
    }
  }
  return best;
}

}  // namespace forms::layout
