#include "platform/engine/sprites.h"

#include <algorithm>

#include "platform/engine/error.h"
#include "platform/engine/registry.h"

namespace {

plat::Registry<plat::SpriteState>& Sprites() {
  static plat::Registry<plat::SpriteState> r;
  return r;
}

plat::SpriteState* Find(int n) {
  plat::SpriteState* s = Sprites().Find(n);
  if (!s) plat::SetFamilyError(plat::kFamilySprite);
  return s;
}

}  // namespace

namespace plat {
SpriteState* Sprite(int n) { return Sprites().Find(n); }
void ResetSprites() { Sprites().Clear(); }
}  // namespace plat

namespace eng {

void Sprite(int n, int x, int y, int image) {
  plat::SpriteState* s = Sprites().Find(n);
  if (!s) s = &Sprites().Create(n);
  s->x = x;
  s->y = y;
  s->image = image;
}
void ShowSprite(int n) {
  if (auto* s = Find(n)) s->shown = true;
}
void HideSprite(int n) {
  if (auto* s = Find(n)) s->shown = false;
}
void DeleteSprite(int n) { Sprites().Erase(n); }
int SpriteExists(int n) { return Sprites().Exists(n) ? 1 : 0; }
int SpriteX(int n) {
  auto* s = Find(n);
  return s ? s->x : 0;
}
int SpriteY(int n) {
  auto* s = Find(n);
  return s ? s->y : 0;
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

}  // namespace eng
