// Sprites by number: images placed in back-buffer pixels.
//
// Draw order: a camera whose sprite draw-order flag is set (SetSpriteDrawOrderFlag while it
// was current) draws the shown sprites, sorted by number, at its background step, after the
// backdrop and before the 3D objects; camera 0 without the flag draws them over the scene.
// PasteSprite draws a sprite once, in the frame's immediate list, over the scene and in call
// order among lines and texts.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

struct ImageData;

struct SpriteState {
  int image = 0;
  std::shared_ptr<ImageData> pixels;  // the image's pixels when the sprite was placed
  int x = 0, y = 0;
  int width = 0, height = 0;  // 0 = the image's size
  int offsetX = 0, offsetY = 0;  // the pivot, in screen pixels from the top-left corner
  float angle = 0;               // degrees, clockwise on the screen
  int alpha = 255;
  bool transparent = true;  // black texels are see-through and the image alpha applies
  bool shown = true;
  bool pasteOnly = false;  // drawn only where pasted: never by a camera's sprite step
};

SpriteState* Sprite(int number);
int SpriteCount();
void ResetSprites();
// The numbers of the sprites in ascending order (kept sorted as sprites come and go).
const std::vector<int>& SpriteNumbers();

}  // namespace plat

namespace eng {

// Creates or moves the sprite and sets its image.
void Sprite(int sprite, int x, int y, int image);
void PlaceSprite(int sprite, int x, int y, int image);
// Draws the sprite once at (x, y) in this frame, over the scene; the sprite stays where it is.
void PasteSprite(int sprite, int x, int y);
void ShowSprite(int sprite);
void HideSprite(int sprite);
void DeleteSprite(int sprite);
int SpriteExists(int sprite);
int SpriteX(int sprite);
int SpriteY(int sprite);
int SpriteImage(int sprite);
void SizeSprite(int sprite, int width, int height);
void OffsetSprite(int sprite, int x, int y);
void RotateSprite(int sprite, float angle);
// 0 ... 255, multiplies the texel alpha.
void SetSpriteAlpha(int sprite, int alpha);
// 1: the sprite is drawn only by PasteSprite, even while shown (a control pasted each frame
// over the scene, drawn once, and no cause to draw the background anew).
void SetSpritePasteOnly(int sprite, int on);
int SpriteVisible(int sprite);
// Back-save is accepted and ignored; transparency 1 = black colour key and image alpha,
// 0 = opaque.
void SetSpriteOptions(int sprite, int backSave, int transparency);
// The current camera draws the shown sprites at its background step from now on.
void SetSpriteDrawOrderFlag();

}  // namespace eng
