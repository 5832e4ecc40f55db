// D3DX fonts and the text sprite over the layer's font cache.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/engine/d3d.h"
#include "platform/engine/fonts.h"
#include "platform/engine/text.h"

namespace {

// Splits at '\n' (a CR before it is dropped) and calls f(line, index) for each line.
template <class F>
int ForEachLine(std::string_view text, F f) {
  // Ends up as the line count returned. An empty text still gives one empty line, and "a\nb\n"
  // gives three, the last one empty.
  int index = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line, index++);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return index;
}

}  // namespace

namespace d3d {

HRESULT Sprite::Begin(uint32_t) {
  // A second Begin before End is refused and leaves the texts queued so far untouched.
  if (begun_) return D3DERR_INVALIDCALL;
  begun_ = true;
  pending_.clear();
  text_.clear();
  return D3D_OK;
}

HRESULT Sprite::End() {
  if (!begun_) return D3DERR_INVALIDCALL;
  begun_ = false;
  for (const PendingText& t : pending_) {
    plat::ClipRect clip{int(t.clip.left), int(t.clip.top), int(t.clip.right), int(t.clip.bottom)};
    plat::DrawTextLine(t.font, t.x, t.y, std::string_view(text_).substr(t.start, t.length), t.colour,
                       t.clipped ? &clip : nullptr);
  }
  pending_.clear();
  text_.clear();
  return D3D_OK;
}

// Pairs with the new in D3DXCreateSprite; texts still queued are dropped undrawn.
void Sprite::Release() { delete this; }

HRESULT Font::PreloadCharacters(uint32_t, uint32_t) {
  if (face_) face_->AtlasTexture();
  return D3D_OK;
}

// Deletes only the Font object; face_ came from plat::OpenFont and is left alone.
void Font::Release() { delete this; }

int Font::DrawTextA(Sprite* sprite, const char* text, int count, win::RECT* rect, uint32_t format, uint32_t colour) {
  if (!face_ || !text || !rect) return 0;
  // A count past the terminating zero is cut back to it, so the text must be zero-terminated even
  // when a count is given.
  std::string_view all(text, count < 0 ? std::strlen(text) : std::min(size_t(count), std::strlen(text)));
  int lineHeight = face_->LineHeight();
  // Measuring comes before the sprite check, so it also works outside Begin/End.
  if (format & DT_CALCRECT) {
    int width = 0;
    int lines = ForEachLine(all, [&](std::string_view line, int) { width = std::max(width, face_->Width(line)); });
    rect->right = rect->left + width;
    // Left and top stay as they are: top 10 and two lines of 15 pixels give bottom 40.
    rect->bottom = rect->top + lines * lineHeight;
    return lines * lineHeight;
  }
  // A sprite outside Begin/End draws nothing, as D3DX refuses the call.
  if (sprite && !sprite->Begun()) return 0;
  bool clipped = (format & DT_NOCLIP) == 0;
  int lines = ForEachLine(all, [&](std::string_view line, int i) {
    int width = face_->Width(line);
    int x = int(rect->left);
    // Integer halves truncate like Direct3D's: an odd spare pixel stays on the right.
    if (format & DT_CENTER) x = int(rect->left) + int(rect->right - rect->left - width) / 2;
    else if (format & DT_RIGHT) x = int(rect->right) - width;
    int y = int(rect->top) + i * lineHeight;
    if (sprite) {
      // The start is the size of text_ before the append below, so the push must come first. An
      // offset is kept instead of a pointer because text_ may move as it grows. Text and rectangle
      // are copied, so the caller may reuse both before End.
      sprite->pending_.push_back({face_, x, y, sprite->text_.size(), line.size(), colour, clipped, *rect});
      sprite->text_.append(line);
    } else {
      plat::ClipRect clip{int(rect->left), int(rect->top), int(rect->right), int(rect->bottom)};
      plat::DrawTextLine(face_, x, y, line, colour, clipped ? &clip : nullptr);
    }
  });
  return lines * lineHeight;
}

HRESULT D3DXCreateFontA(Device*, int height, uint32_t, uint32_t weight, uint32_t, int, uint32_t, uint32_t, uint32_t,
                        uint32_t, const char* face, Font** font) {
  if (!font) return D3DERR_INVALIDCALL;
  *font = nullptr;
  // A negative height is the character (em) height in pixels; 0 asks for the default 12 points.
  int pixels = height < 0 ? -height : (height > 0 ? height : plat::PointsToPixels(12));
  bool bold = weight >= 600;
  // With a null face name, height -16 and weight 700 ask for bold Arial at 16 pixels.
  plat::FontFace* f = plat::OpenFont(face ? face : "Arial", pixels, bold);
  if (!f) return E_FAIL;
  *font = new Font(f, height, bold);
  return D3D_OK;
}

HRESULT D3DXCreateSprite(Device*, Sprite** sprite) {
  if (!sprite) return D3DERR_INVALIDCALL;
  *sprite = new Sprite();
  return D3D_OK;
}

}  // namespace d3d
