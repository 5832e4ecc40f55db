// Internal: textures of images for the renderer and the 2D passes. Called at Sync only,
// with the GL context current.
#pragma once
#include "platform/engine/images.h"

namespace plat::render {

enum class Filter { Point, Linear, Mip };
enum class Address { Wrap, Clamp };

// The GL texture of the image, made on first use and brought up to date with the image's
// dirty rows (or the changed rows of an open surface). 0 without a context.
unsigned ImageTexture(ImageData& image);
// Binds the image's texture to the unit with a sampler of that filter and addressing
// (Mip falls back to Linear on a texture without mipmaps). A null image binds the white
// texture, so shaders sample 1.
void BindImage(int unit, ImageData* image, Filter filter, Address address);
// Starts a render frame: open surfaces are compared with their last upload once per frame.
void BeginTextureFrame();
// The number of the render frame begun last.
uint64_t TextureFrame();
// A 1 x 1 white texture.
unsigned WhiteTexture();
// Frees the samplers and the white texture (context going away).
void ResetTextureState();

}  // namespace plat::render
