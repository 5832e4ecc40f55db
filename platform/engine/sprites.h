// Sprites by number: images placed in back-buffer pixels.
#pragma once
#include <cstdint>

namespace plat {

struct SpriteState {
  int image = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;  // 0 = the image's size
  int offsetX = 0, offsetY = 0;
  float angle = 0;
  int alpha = 255;
  bool transparent = true;
  bool shown = true;
};

SpriteState* Sprite(int number);
void ResetSprites();

}  // namespace plat

namespace eng {

// Creates or moves the sprite and sets its image.
void Sprite(int sprite, int x, int y, int image);
void ShowSprite(int sprite);
void HideSprite(int sprite);
void DeleteSprite(int sprite);
int SpriteExists(int sprite);
int SpriteX(int sprite);
int SpriteY(int sprite);
void SizeSprite(int sprite, int width, int height);
void OffsetSprite(int sprite, int x, int y);
void RotateSprite(int sprite, float angle);
// 0 ... 255, multiplies the texel alpha.
void SetSpriteAlpha(int sprite, int alpha);
void SetSpriteOptions(int sprite, int backSave, int transparency);

}  // namespace eng
