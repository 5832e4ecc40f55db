// Internal: the SDL window, the OpenGL 3.3 core context and the back buffer.
// The back buffer is a framebuffer of the display-mode size (colour RGBA8, depth float32 for
// reversed Z); at present it is scaled into the window below the top inset.
#pragma once
#include <cstdint>
#include <vector>

struct SDL_Window;

namespace plat::gl {

bool CreateWindowAndContext(int width, int height, bool hidden);
void DestroyWindowAndContext();
bool Available();
SDL_Window* Window();
// Resizes the back buffer's attachments.
void ResizeBackBuffer(int width, int height);
// Binds the back buffer as the draw target with a viewport over all of it.
void BindBackBuffer();
unsigned BackBufferFramebuffer();
void BackBufferSize(int& width, int& height);
// Scales the back buffer into the window below topInset window pixels, then swaps.
void PresentBackBuffer(int topInset);
// Reads the back buffer: 0xAARRGGBB, rows top-down.
void ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace plat::gl
