#include "platform/engine/image_tiles.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/images.h"

namespace plat::tiles {

namespace {

constexpr int kShift = ImageTiles::kShift;
constexpr int kSize = ImageTiles::kSize;

bool Differs(const ImageData& im, int x, int y, int w, int h) {
  for (int row = y; row < y + h; ++row) {
    size_t at = size_t(row) * im.width + x;
    // A whole tile row is a fixed 32 bytes, which the compiler compares inline.
    bool differs = w == kSize ? std::memcmp(&im.pixels[at], &im.seenCopy[at], kSize * 4) != 0
                              : std::memcmp(&im.pixels[at], &im.seenCopy[at], size_t(w) * 4) != 0;
    if (differs) return true;
  }
  return false;
}

// Black is the colour key of sprites and the backdrop of the overlay: alpha does not count
// for lit (2), only for a tile filled with no pixel lit (1); 0: every pixel zero.
int Lit(const ImageData& im, int x, int y, int w, int h) {
  uint32_t any = 0;
  for (int row = y; row < y + h; ++row) {
    const uint32_t* p = &im.pixels[size_t(row) * im.width + x];
    for (int i = 0; i < w; ++i) {
      if (p[i] & 0x00FFFFFFu) return 2;
      any |= p[i];
    }
  }
  return any ? 1 : 0;
}

// stale: the texture is to take the tile by itself (not in a stale row).
void Changed(ImageData& im, int tile, bool stale) {
  ImageTiles& t = im.tiles;
  int x, y, w, h;
  TileRect(im, tile, x, y, w, h);
  if (im.surfaceOpen)
    for (int row = y; row < y + h; ++row) {
      size_t at = size_t(row) * im.width + x;
      std::memcpy(&im.seenCopy[at], &im.pixels[at], size_t(w) * 4);
    }
  if (stale) t.stale.Add(tile);
  if (!t.tracked) return;
  const int marks = Lit(im, x, y, w, h);
  uint8_t lit = marks == 2 ? 1 : 0;
  t.litCount += int(lit) - int(t.lit[size_t(tile)]);
  t.lit[size_t(tile)] = lit;
  t.filled[size_t(tile)] = marks ? 1 : 0;
  t.redraw.Add(tile);
}

void CompareSurface(ImageData& im, bool marked) {
  ImageTiles& t = im.tiles;
  if (marked) {
    for (int i = 0; i < t.Count(); ++i) {
      if (!t.written[size_t(i)]) continue;
      t.written[size_t(i)] = 0;
      int x, y, w, h;
      TileRect(im, i, x, y, w, h);
      if (Differs(im, x, y, w, h)) Changed(im, i, true);
    }
    return;
  }
  std::fill(t.written.begin(), t.written.end(), 0);
  for (int ty = 0; ty < t.rows; ++ty) {
    // A band of tile rows is one run of memory: most bands of a sparse overlay are unchanged.
    int y = ty << kShift, h = std::min(kSize, im.height - y);
    size_t at = size_t(y) * im.width;
    if (std::memcmp(&im.pixels[at], &im.seenCopy[at], size_t(h) * im.width * 4) == 0) continue;
    for (int tx = 0; tx < t.columns; ++tx) {
      int x = tx << kShift, w = std::min(kSize, im.width - x);
      if (Differs(im, x, y, w, h)) Changed(im, ty * t.columns + tx, true);
    }
  }
}

}  // namespace

void Fit(ImageData& im) {
  ImageTiles& t = im.tiles;
  int columns = (std::max(im.width, 0) + kSize - 1) >> kShift, rows = (std::max(im.height, 0) + kSize - 1) >> kShift;
  if (columns == t.columns && rows == t.rows && t.written.size() == size_t(columns) * rows) return;
  t.columns = columns;
  t.rows = rows;
  size_t n = size_t(columns) * rows;
  t.written.assign(n, 0);
  t.stale.Resize(n);
  t.staleFirst = 0;
  t.staleLast = -1;
  t.redraw.Resize(t.tracked ? n : 0);
  t.lit.assign(t.tracked ? n : 0, 0);
  t.filled.assign(t.tracked ? n : 0, 0);
  t.litCount = 0;
  t.wholeNext = true;
}

void Track(ImageData& im) {
  Fit(im);
  ImageTiles& t = im.tiles;
  if (t.tracked) return;
  t.tracked = true;
  size_t n = size_t(t.Count());
  t.lit.assign(n, 0);
  t.filled.assign(n, 0);
  t.redraw.Resize(n);
  t.litCount = 0;
  if (im.pixels.size() != size_t(im.width) * im.height) return;
  for (int i = 0; i < t.Count(); ++i) {
    int x, y, w, h;
    TileRect(im, i, x, y, w, h);
    const int marks = Lit(im, x, y, w, h);
    t.lit[size_t(i)] = marks == 2 ? 1 : 0;
    t.filled[size_t(i)] = marks ? 1 : 0;
    t.litCount += t.lit[size_t(i)];
    t.redraw.Add(i);
  }
}

void Update(ImageData& im, uint64_t frame) {
  ImageTiles& t = im.tiles;
  if (t.updatedFrame == frame) return;
  t.updatedFrame = frame;
  Fit(im);
  // Pixels given up after their upload stay so: nothing has changed them since.
  if (im.pixels.Raw().size() != size_t(im.width) * im.height || t.Count() == 0) {
    im.dirtyFirst = 0;
    im.dirtyLast = -1;
    return;
  }
  if (im.surfaceOpen && im.seenCopy.size() != im.pixels.size()) {
    im.seenCopy = im.pixels;
    t.wholeNext = true;
  }
  if (t.wholeNext) {
    t.wholeNext = false;
    im.MarkAllDirty();
    std::fill(t.written.begin(), t.written.end(), 0);
  } else if (im.surfaceOpen) {
    // Writers of an open surface store through the raw pointer.
    CompareSurface(im, im.marksFrame == frame);
  }
  if (im.dirtyFirst <= im.dirtyLast) {
    // Whole tile rows, so that a tile is either taken whole or not at all.
    int first = im.dirtyFirst >> kShift, last = std::min(im.dirtyLast >> kShift, t.rows - 1);
    if (im.surfaceOpen || t.tracked)
      for (int ty = first; ty <= last; ++ty)
        for (int tx = 0; tx < t.columns; ++tx) Changed(im, ty * t.columns + tx, false);
    int firstRow = first << kShift, lastRow = std::min(im.height - 1, ((last + 1) << kShift) - 1);
    if (t.staleFirst > t.staleLast) {
      t.staleFirst = firstRow;
      t.staleLast = lastRow;
    } else {
      t.staleFirst = std::min(t.staleFirst, firstRow);
      t.staleLast = std::max(t.staleLast, lastRow);
    }
  }
  im.dirtyFirst = 0;
  im.dirtyLast = -1;
}

void TileRect(const ImageData& im, int tile, int& x, int& y, int& w, int& h) {
  const ImageTiles& t = im.tiles;
  x = (tile % t.columns) << kShift;
  y = (tile / t.columns) << kShift;
  w = std::min(kSize, im.width - x);
  h = std::min(kSize, im.height - y);
}

}  // namespace plat::tiles
