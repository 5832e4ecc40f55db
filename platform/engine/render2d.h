// Internal: the 2D and particle steps of a camera's render, called by the renderer at Sync
// with the camera's target bound.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

struct CameraState;
struct SpriteState;

// PasteSprite's part: the sprite drawn with its pivot at (x, y) into the frame's immediate list.
void PasteSpriteIntoFrame(const SpriteState& sprite, int x, int y);

}  // namespace plat

namespace plat::render2d {

// What the target holds when a background step begins: Other for image cameras and for
// screen cameras after the first; for camera 0 drawing first into the back buffer, Fresh,
// or Kept when nothing has drawn into it since its last background step (which was one
// covering sprite alone, see BackgroundKeepable).
enum class Picture { Other, Fresh, Kept };
// After the backdrop, before the objects: the shown sprites by number, when the camera's
// sprite draw-order flag is set.
void BackgroundStep(const CameraState& camera, int width, int height, Picture picture);
// True when camera 0's last background step drew one opaque sprite covering the back
// buffer and nothing else: if nothing draws after it, the next frame may keep its picture.
bool BackgroundKeepable();
// True when the camera's background step will begin with an opaque sprite covering the
// width x height target, which then clears it to black whenever it is not kept.
bool BackgroundCovers(const CameraState& camera, int width, int height);
// Camera 0's sky layer as drawn alone over black (see eng::KeepObjectInBackground): the back
// buffer's pixels, top row first, and which of its 8 x 8 tiles it lights. A new serial is a
// new picture.
struct BackgroundLayer {
  uint64_t serial = 0;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> lit;
  int columns = 0;
};
// The layer camera 0's next background step adds to its covering sprite (null: none).
void SetBackgroundLayer(const BackgroundLayer* layer);
// Whether camera 0's last background step put the layer into the back buffer (then the object
// pass leaves it out).
bool BackgroundLayerDrawn();
// After the objects: the particle emitters (depth test, no depth write). Emitters keep the
// default camera mask of objects, so only camera 0 draws them.
void ParticleStep(int cameraNumber, const CameraState& camera, int width, int height);
// Camera 0 after its 3D pass: the shown sprites when its flag is not set, then the frame's
// immediate list (lines, points, texts, pasted sprites) in call order.
void OverlayStep(const CameraState& camera, int width, int height);

}  // namespace plat::render2d

namespace plat::debug {
// Draws every sprite as one whole quad (the reference the tiled drawing must match).
void DrawWholeLayers(bool on);
}  // namespace plat::debug
