// Internal: the SDL window, the OpenGL 3.3 core context and the back buffer.
// The back buffer is a framebuffer of the display-mode size (colour RGBA, depth float32 for
// reversed Z); at present it is copied, or scaled, into the window below the top inset.
//
// With the clip origin at the upper left (ARB_clip_control) every target holds its picture
// top row first, as images do: a camera draws straight into its image, the back buffer is
// read back without turning rows over, and the window takes it as a plain copy. Viewports and
// scissors are then given in top-down rows. Without the extension pictures are held GL's way
// up and turned over where they change hands.
#pragma once
#include <cstdint>
#include <vector>

struct SDL_Window;

namespace plat::gl {

// Colour textures and the back buffer are GL_RGBA without a size: a driver may then keep the
// pixels in the order they are given (B, G, R, A), and Mesa uploads and copies such textures
// as plain memory instead of converting every pixel.
inline constexpr unsigned kColourFormat = 0x1908;  // GL_RGBA

bool CreateWindowAndContext(int width, int height, bool hidden);
void DestroyWindowAndContext();
bool Available();
SDL_Window* Window();
// Resizes the back buffer's attachments.
void ResizeBackBuffer(int width, int height);
// Binds the back buffer as the draw target with a viewport over all of it.
void BindBackBuffer();
unsigned BackBufferFramebuffer();
// Its colour texture (effects read it while drawing elsewhere).
unsigned BackBufferTexture();
void BackBufferSize(int& width, int& height);
// Copies (or scales) the back buffer into the window below topInset window pixels, paints
// the menu bar, then swaps. A back buffer unchanged since it was last presented (no write
// counted) is not presented again while the window, the inset and the menu bar's look stay
// as they were: the window still shows it. False when nothing was presented.
bool PresentBackBuffer(int topInset);
// The window was exposed, resized or otherwise changed: the next present happens.
void WindowChanged();
// Every draw, colour clear and copy into a target counts here, so that the renderer can tell
// whether the back buffer still holds the picture it drew last.
void NoteWrite();
uint64_t Writes();
// A write into the back buffer that stays within top-down pixels [x0, x1) x [y0, y1). Since
// ResetWrittenTiles the back buffer's 8 x 8 tiles such writes reached are listed; a write
// noted without its rectangle (NoteWrite, into any target) counts as reaching everywhere.
inline constexpr int kWrittenTile = 8;
void NoteWriteIn(int x0, int y0, int x1, int y1);
void ResetWrittenTiles();
bool WrittenAnywhere();
// Tile indices (row * columns + column), each once, in the order first written.
const std::vector<int>& WrittenTiles();
int WrittenTileColumns();
// Writes pixels (0xAARRGGBB, rows top-down, stride in pixels) straight into the back buffer
// at (x, y), counted top-down: what an opaque sprite drawn one to one would draw there.
void WriteBackBuffer(int x, int y, int w, int h, const uint32_t* pixels, int stride);
// True when targets hold their pictures top row first (see above).
bool TopRowFirst();
// The GL row of the lowest-numbered row of a rectangle given top-down (top, height) in a
// target of that height.
inline int GlRow(int top, int height, int targetHeight) {
  return TopRowFirst() ? top : targetHeight - top - height;
}
// Asks the driver to wait for the display's refresh at each swap (1) or not (0); false when
// it refuses.
bool SetSwapInterval(int interval);
// The refresh rate of the window's display mode in Hz, 0 when unknown.
int DisplayRefreshRate();
// While kept, every present reads the window as it goes to the screen (the menu bar drawn
// over the picture); PresentedWindow gives the last one (0xAARRGGBB, rows top-down).
void KeepPresentedWindow(bool keep);
std::vector<uint32_t> PresentedWindow(int& width, int& height);
// Reads the back buffer: 0xAARRGGBB, rows top-down.
void ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height);
// One pixel of it, from the left and the top, clamped into it; 0 without one.
uint32_t ReadBackPixel(int x, int y);

}  // namespace plat::gl

namespace plat::debug {
// Off, the back buffer's squeeze below the menu bar is the GL's filtered copy on every
// renderer (the reference the software renderers' own squeeze must match).
void SqueezeOnTheCpu(bool allowed);
// Off, every present squeezes the whole back buffer again, not only the rows and columns
// written since the last one (the reference for the squeeze of what changed).
void SqueezeOnlyWhatChanged(bool on);
}  // namespace plat::debug
