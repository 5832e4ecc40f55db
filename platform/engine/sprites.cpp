#include "platform/engine/sprites.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/error.h"
#include "platform/engine/images.h"
#include "platform/engine/registry.h"
#include "platform/engine/render2d.h"

namespace {

plat::Registry<plat::SpriteState>& Sprites() {
  static plat::Registry<plat::SpriteState> r;
  return r;
}

// Sorted, for the background step's order by number.
std::vector<int> g_numbers;

plat::SpriteState* Find(int n) {
  plat::SpriteState* s = Sprites().Find(n);
  if (!s) plat::SetFamilyError(plat::kFamilySprite);
  return s;
}

}  // namespace

namespace plat {
SpriteState* Sprite(int n) { return Sprites().Find(n); }
int SpriteCount() { return int(Sprites().Size()); }
const std::vector<int>& SpriteNumbers() { return g_numbers; }
void ResetSprites() {
  Sprites().Clear();
  g_numbers.clear();
}
}  // namespace plat

namespace eng {

void Sprite(int n, int x, int y, int image) {
  plat::SpriteState* s = Sprites().Find(n);
  if (!s) {
    s = &Sprites().Create(n);
    g_numbers.insert(std::lower_bound(g_numbers.begin(), g_numbers.end(), n), n);
  }
  s->x = x;
  s->y = y;
  s->image = image;
  const plat::ImageState* im = plat::Image(image);
  s->pixels = im ? im->data : nullptr;
  if (!im) plat::SetFamilyError(plat::kFamilyImage);
}
void PlaceSprite(int n, int x, int y, int image) { Sprite(n, x, y, image); }
void PasteSprite(int n, int x, int y) {
  if (auto* s = Find(n)) plat::PasteSpriteIntoFrame(*s, x, y);
}
void ShowSprite(int n) {
  if (auto* s = Find(n)) s->shown = true;
}
void HideSprite(int n) {
  if (auto* s = Find(n)) s->shown = false;
}
void SetSpritePasteOnly(int n, int on) {
  if (auto* s = Find(n)) s->pasteOnly = on != 0;
}
int SpriteVisible(int n) {
  auto* s = Find(n);
  return s && s->shown ? 1 : 0;
}
void DeleteSprite(int n) {
  if (!Sprites().Erase(n)) return;
  auto it = std::lower_bound(g_numbers.begin(), g_numbers.end(), n);
  if (it != g_numbers.end() && *it == n) g_numbers.erase(it);
}
int SpriteExists(int n) { return Sprites().Exists(n) ? 1 : 0; }
int SpriteX(int n) {
  auto* s = Find(n);
  return s ? s->x : 0;
}
int SpriteY(int n) {
  auto* s = Find(n);
  return s ? s->y : 0;
}
int SpriteImage(int n) {
  auto* s = Find(n);
  return s ? s->image : 0;
}
void SizeSprite(int n, int w, int h) {
  if (auto* s = Find(n)) {
    s->width = w;
    s->height = h;
  }
}
void OffsetSprite(int n, int x, int y) {
  if (auto* s = Find(n)) {
    s->offsetX = x;
    s->offsetY = y;
  }
}
void RotateSprite(int n, float a) {
  if (auto* s = Find(n)) s->angle = a;
}
void SetSpriteAlpha(int n, int a) {
  if (auto* s = Find(n)) s->alpha = std::clamp(a, 0, 255);
}
void SetSpriteOptions(int n, int, int transparency) {
  if (auto* s = Find(n)) s->transparent = transparency != 0;
}
void SetSpriteDrawOrderFlag() { plat::CurrentCamera().spritesAtBackground = true; }

}  // namespace eng
