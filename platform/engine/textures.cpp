#include "platform/engine/textures.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/engine/frame_account.h"
#include "platform/engine/gl_context.h"

namespace {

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

void Upload(plat::ImageData& im, int first, int last) {
  plat::account::Count(plat::account::Pass::Upload, int64_t(im.width) * (last - first + 1));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, im.width, last - first + 1, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, im.pixels.data() + size_t(first) * im.width);
}

}  // namespace

namespace plat::render {

void BeginTextureFrame() { ++g_frame; }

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, wantMips ? 1000 : 0);
    fresh = true;
  } else {
    glBindTexture(GL_TEXTURE_2D, t.id);
  }
  if (im.renderTarget) return t.id;  // drawn by a camera: the texture holds the picture
  account::Scope scope(account::Pass::Upload);
  size_t words = size_t(im.width) * im.height;
  if (fresh) {
    im.dirtyFirst = 0;
    im.dirtyLast = im.height - 1;
  } else if (im.surfaceOpen && im.comparedFrame == g_frame) {
    // Compared already in this frame: only explicit marks remain.
  } else if (im.surfaceOpen && im.uploadedCopy.size() == words) {
    im.comparedFrame = g_frame;
    // Writers of an open surface store through the raw pointer: find the changed rows.
    for (int y = 0; y < im.height; ++y) {
      size_t at = size_t(y) * im.width;
      if (std::memcmp(&im.pixels[at], &im.uploadedCopy[at], size_t(im.width) * 4) != 0) im.MarkDirty(y, y);
    }
  } else if (im.surfaceOpen) {
    im.MarkAllDirty();
  }
  if (im.dirtyFirst <= im.dirtyLast && im.pixels.size() == words) {
    Upload(im, im.dirtyFirst, im.dirtyLast);
    if (wantMips) glGenerateMipmap(GL_TEXTURE_2D);
    if (im.surfaceOpen) {
      if (im.uploadedCopy.size() != words) im.uploadedCopy = im.pixels;
      else
        std::memcpy(&im.uploadedCopy[size_t(im.dirtyFirst) * im.width], &im.pixels[size_t(im.dirtyFirst) * im.width],
                    size_t(im.dirtyLast - im.dirtyFirst + 1) * im.width * 4);
    }
  }
  im.dirtyFirst = 0;
  im.dirtyLast = -1;
  return t.id;
}

void BindImage(int unit, ImageData* image, Filter filter, Address address) {
  if (!gl::Available()) return;
  EnsureSamplers();
  glActiveTexture(GL_TEXTURE0 + unit);
  unsigned id = image ? ImageTexture(*image) : WhiteTexture();
  glBindTexture(GL_TEXTURE_2D, id);
  bool mipped = image && image->texture.mipmapped;
  int f = filter == Filter::Point ? 0 : filter == Filter::Linear ? 1 : (mipped ? 2 : 1);
  glBindSampler(unit, g_samplers[f][address == Address::Clamp ? 1 : 0]);
}

void ResetTextureState() {
  g_samplers[0][0] = 0;
  g_samplerGeneration = 0;
  g_white = {};
}

}  // namespace plat::render
