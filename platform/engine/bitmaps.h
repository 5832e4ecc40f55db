// The screen as a picture: grabs of the last presented frame into images, Windows bitmap
// files of images, and pixel reads of the frame.
#pragma once
#include <cstdint>

namespace eng {

// Copies the rectangle x1 <= x < x2, y1 <= y < y2 of the last presented frame (back-buffer
// pixels, clamped into the frame) into a new or replaced image, opaque. Without a frame (the
// Null renderer, or nothing presented yet) the image is black. An empty rectangle records
// the error and makes no image.
void GetImage(int image, int x1, int y1, int x2, int y2, int textureFlag = 1);
// Writes the image as an uncompressed 24-bit Windows bitmap. False when the image is
// missing or the file cannot be written whole (a missing folder, a full disk).
bool SaveImage(const char* file, int image);
// The Rgb colour of a pixel of the last finished frame, coordinates clamped into the frame;
// 0 with the Null renderer.
uint32_t PointColour(int x, int y);

// The one-time back-buffer lock of the display set-up: its pitch (width x 4) and depth 32.
// No pixels are exposed and nothing is kept.
struct BackBufferLock {
  int pitch = 0;
  int depth = 32;
};
BackBufferLock LockBackBuffer();
void UnlockBackBuffer();

}  // namespace eng

namespace plat::test {
// PointColour answers from the function instead of the frame (nullptr: the frame again).
void ScriptPointColour(uint32_t (*colour)(int x, int y));
}  // namespace plat::test
