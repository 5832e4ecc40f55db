/*
 * Keeps a GL texture in step with the pixels of each image being drawn and binds it with a
 * sampler. BindImage makes sure the samplers exist, asks ImageTexture for a current texture and
 * binds both to a unit. ImageTexture makes or replaces the texture, lets the tile code find what
 * went stale, uploads those parts and rebuilds the mipmaps. GL names are kept with the context
 * generation they were made in, so names from an earlier context are replaced rather than used.
 */
#include "platform/engine/textures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/engine/frame_account.h"
#include "platform/engine/gl_context.h"

namespace {

// Indexed [filter][address]: nearest, linear, mipmapped linear, then repeat, clamp. The six lie in
// one block, so a single glGenSamplers call fills them.
unsigned g_samplers[3][2] = {};
uint64_t g_samplerGeneration = 0;
plat::gpu::TextureHandle g_white;
uint64_t g_frame = 1;

void EnsureSamplers() {
  if (g_samplerGeneration == plat::gpu::ContextGeneration() && g_samplers[0][0]) return;
  glGenSamplers(6, &g_samplers[0][0]);
  const GLint mins[3] = {GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
  const GLint mags[3] = {GL_NEAREST, GL_LINEAR, GL_LINEAR};
  const GLint wraps[2] = {GL_REPEAT, GL_CLAMP_TO_EDGE};
  for (int f = 0; f < 3; ++f)
    for (int a = 0; a < 2; ++a) {
      unsigned s = g_samplers[f][a];
      glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, mins[f]);
      glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, mags[f]);
      glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wraps[a]);
      glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wraps[a]);
    }
  g_samplerGeneration = plat::gpu::ContextGeneration();
}

// Writes to whichever texture is bound, so the caller binds first. The row length lets GL step
// over the rest of each image row: in an image 256 wide, a rectangle at (32, 2) starts at pixel 2
// * 256 + 32 = 544. It goes back to 0 because the other uploads expect tightly packed rows.
void UploadRect(plat::ImageData& im, int x, int y, int w, int h) {
  plat::account::Count(plat::account::Pass::Upload, int64_t(w) * h);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, im.width);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                  im.pixels.Raw().data() + size_t(y) * im.width + x);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace

namespace plat::render {

void BeginTextureFrame() { ++g_frame; }
uint64_t TextureFrame() { return g_frame; }

unsigned WhiteTexture() {
  if (!gl::Available()) return 0;
  if (!g_white.Live()) {
    g_white = {};
    glGenTextures(1, &g_white.id);
    g_white.generation = gpu::ContextGeneration();
    glBindTexture(GL_TEXTURE_2D, g_white.id);
    uint32_t white = 0xFFFFFFFF;
    glTexImage2D(GL_TEXTURE_2D, 0, gl::kColourFormat, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
    g_white.width = g_white.height = 1;
  }
  return g_white.id;
}

unsigned ImageTexture(ImageData& im) {
  if (!gl::Available() || im.width <= 0 || im.height <= 0) return WhiteTexture();
  gpu::TextureHandle& t = im.texture;
  bool wantMips = im.textureFlag != 1 && !im.renderTarget;
  bool fresh = false;
  if (!t.Live() || t.width != im.width || t.height != im.height || t.mipmapped != wantMips) {
    gpu::Release(t);
    glGenTextures(1, &t.id);
    t.generation = gpu::ContextGeneration();
    t.width = im.width;
    t.height = im.height;
    t.mipmapped = wantMips;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexImage2D(GL_TEXTURE_2D, 0, gl::kColourFormat, im.width, im.height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
    // Without mipmaps the texture has level 0 alone, and the limit keeps it complete for GL; 1000
    // is GL's default.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, wantMips ? 1000 : 0);
    fresh = true;
  } else {
    glBindTexture(GL_TEXTURE_2D, t.id);
  }
  if (im.renderTarget) return t.id;  // drawn by a camera: the texture holds the picture
  ImageTiles& tl = im.tiles;
  bool compare = im.surfaceOpen && tl.updatedFrame != g_frame;
  // A range whose first row is past its last is empty. With nothing dirty, stale or due for
  // comparison, the bound texture is already current.
  if (!fresh && !compare && im.dirtyFirst > im.dirtyLast && tl.stale.list.empty() && tl.staleFirst > tl.staleLast)
    return t.id;
  account::Scope scope(account::Pass::Upload);
  if (fresh) im.pixels.BackForUpload();
  tiles::Update(im, g_frame);
  // The upload reads width * height pixels straight from the buffer, so a buffer of another size
  // is not touched.
  if (im.pixels.Raw().size() != size_t(im.width) * im.height) return t.id;
  if (fresh) {
    tl.staleFirst = 0;
    tl.staleLast = im.height - 1;
  }
  bool uploaded = false;
  if (tl.staleFirst <= tl.staleLast) {
    UploadRect(im, 0, tl.staleFirst, im.width, tl.staleLast - tl.staleFirst + 1);
    uploaded = true;
  }
  // Stale tiles near each other in a tile row go up together; those in the rows just taken
  // are there already.
  tiles::ForEachRun(tl, im.width, im.height, tl.stale.list, [&](int x, int y, int w, int h) {
    if (y >= tl.staleFirst && y <= tl.staleLast) return;
    UploadRect(im, x, y, w, h);
    uploaded = true;
  });
  tl.stale.Clear();
  tl.staleFirst = 0;
  tl.staleLast = -1;
  // Once, after the last upload, since the smaller levels are computed from the whole of level 0.
  if (uploaded && wantMips) glGenerateMipmap(GL_TEXTURE_2D);
  // A picture no one has read on the CPU lives on in the texture alone.
  if (im.pixels.CanGiveUp() && !im.surfaceOpen && !im.tiles.tracked && im.dirtyFirst > im.dirtyLast) im.pixels.GiveUp();
  return t.id;
}

void BindImage(int unit, ImageData* image, Filter filter, Address address) {
  if (!gl::Available()) return;
  EnsureSamplers();
  // Comes before ImageTexture, which binds textures itself and would otherwise change the binding
  // of another unit.
  glActiveTexture(GL_TEXTURE0 + unit);
  unsigned id = image ? ImageTexture(*image) : WhiteTexture();
  glBindTexture(GL_TEXTURE_2D, id);
  // Read after ImageTexture, which may just have remade the texture with or without mipmaps.
  bool mipped = image && image->texture.mipmapped;
  int f = filter == Filter::Point ? 0 : filter == Filter::Linear ? 1 : (mipped ? 2 : 1);
  glBindSampler(unit, g_samplers[f][address == Address::Clamp ? 1 : 0]);
}

// Drops the remembered names without a GL call; the next use makes new objects. Clearing the first
// sampler is enough, as EnsureSamplers tests that one.
void ResetTextureState() {
  g_samplers[0][0] = 0;
  g_samplerGeneration = 0;
  g_white = {};
}

}  // namespace plat::render
