/*
 * Reads small framebuffers back to the processor and turns their lit texels into rectangles for
 * drawing. LitTileRuns marks tiles in a grid, optionally widens them and joins neighbours in a row
 * into runs; BindRuns then uploads that list as a buffer texture. All of it needs a current GL
 * context, and the scratch vectors and GL names are shared between calls, so calls must not
 * overlap.
 */
#include "platform/engine/effect_runs.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/gpu.h"

namespace plat::render {

namespace {

struct RunsBuffer {
  unsigned buffer = 0, texture = 0;
  uint64_t generation = 0;
};
RunsBuffer g_runs;
std::vector<uint8_t> g_texels;
std::vector<uint8_t> g_tiles;

}  // namespace

float ReadPassColour(unsigned framebuffer) {
  uint8_t texel[4] = {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  // Red holds the coarse steps and green the fraction between them: red 127 and green 128 give
  // 127.502 / 255, about 0.5, so the result is about 0.5.
  return 1.0f - (float(texel[0]) + float(texel[1]) / 255.0f) / 255.0f;
}

void LitTileRuns(unsigned framebuffer, int w, int h, int dw, int dh, std::vector<float>& runs,
                 std::vector<int>& pixels, int grow) {
  runs.clear();
  pixels.clear();
  if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return;
  g_texels.resize(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, g_texels.data());
  // Rounded up, so a width of 20 gives 3 columns, the last only 4 pixels wide.
  const int columns = (dw + kRunTile - 1) / kRunTile, rows = (dh + kRunTile - 1) / kRunTile;
  g_tiles.assign(size_t(columns) * size_t(rows), 0);
  const double sx = double(dw) / w, sy = double(dh) / h;
  // A linear read reaches the pixels within one texel of the texel's centre; a pixel more
  // on each side for rounding.
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = g_texels.data() + size_t(y) * size_t(w) * 4;
    const int py0 = std::max(0, int(std::floor((y - 0.5) * sy)) - 1);
    const int py1 = std::min(dh, int(std::ceil((y + 1.5) * sy)) + 1);
    for (int x = 0; x < w; ++x) {
      if (!(row[4 * x] | row[4 * x + 1] | row[4 * x + 2])) continue;
      // With w 100 and dw 400, texel 10 spans floor(38) - 1 = 37 to ceil(46) + 1 = 47, the end
      // exclusive, which marks tiles 4 and 5.
      const int px0 = std::max(0, int(std::floor((x - 0.5) * sx)) - 1);
      const int px1 = std::min(dw, int(std::ceil((x + 1.5) * sx)) + 1);
      for (int ty = py0 / kRunTile; ty <= (py1 - 1) / kRunTile; ++ty)
        for (int tx = px0 / kRunTile; tx <= (px1 - 1) / kRunTile; ++tx) g_tiles[size_t(ty) * columns + size_t(tx)] = 1;
    }
  }
  if (grow > 0) {
    // Across, then down: each tile reaches its neighbours within `grow`.
    static std::vector<uint8_t> grown;
    for (int pass = 0; pass < 2; ++pass) {
      // Marks go to a second grid so that a tile added in this pass is not spread again; after
      // both passes a grow of 1 turns one tile into 3 x 3.
      grown.assign(g_tiles.size(), 0);
      for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < columns; ++tx) {
          if (!g_tiles[size_t(ty) * columns + size_t(tx)]) continue;
          for (int d = -grow; d <= grow; ++d) {
            const int x = pass == 0 ? tx + d : tx, y = pass == 0 ? ty : ty + d;
            if (x >= 0 && x < columns && y >= 0 && y < rows) grown[size_t(y) * columns + size_t(x)] = 1;
          }
        }
      g_tiles.swap(grown);
    }
  }
  for (int ty = 0; ty < rows; ++ty)
    for (int tx = 0; tx < columns;) {
      if (!g_tiles[size_t(ty) * columns + size_t(tx)]) {
        ++tx;
        continue;
      }
      int end = tx + 1;
      while (end < columns && g_tiles[size_t(ty) * columns + size_t(end)]) ++end;
      // The last tile is cut to the destination: at dw 20, tiles 1 and 2 give x 8 to 20, or u 0.4
      // to 1.
      const int x0 = tx * kRunTile, x1 = std::min(dw, end * kRunTile);
      const int y0 = ty * kRunTile, y1 = std::min(dh, (ty + 1) * kRunTile);
      runs.insert(runs.end(), {float(x0) / float(dw), float(y0) / float(dh), float(x1) / float(dw), float(y1) / float(dh)});
      pixels.insert(pixels.end(), {x0, y0, x1, y1});
      tx = end;
    }
}

void BindRuns(const std::vector<float>& runs, int unit) {
  // Names made in an earlier context mean nothing in a new one, so a changed generation makes
  // fresh ones.
  if (!g_runs.buffer || g_runs.generation != gpu::ContextGeneration()) {
    glGenBuffers(1, &g_runs.buffer);
    glGenTextures(1, &g_runs.texture);
    g_runs.generation = gpu::ContextGeneration();
  }
  glBindBuffer(GL_TEXTURE_BUFFER, g_runs.buffer);
  glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(runs.size() * sizeof(float)), runs.data(), GL_STREAM_DRAW);
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_BUFFER, g_runs.texture);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, g_runs.buffer);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

}  // namespace plat::render
