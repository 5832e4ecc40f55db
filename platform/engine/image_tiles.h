// Internal: an image cut into tiles of 8 x 8 pixels (the last column and row of tiles may be
// narrower), so that a mostly black picture such as the marker overlay is uploaded and drawn
// only where something changed. Plain CPU work, done at Sync (Update) before the texture is
// uploaded or the image drawn:
//
//   written  marks of an open surface's writers (eng::ImageSurfaceView::Wrote)
//   stale    changed since the texture was last uploaded (the renderer uploads these, and
//            the rows staleFirst ... staleLast whole)
//   lit      the tile holds a pixel that is not black (kept once a sprite draws the image one
//            to one, see Track); filled: it holds a pixel that is not zero, alpha counted
//   redraw   changed since the picture kept in the back buffer last took it (render2d)
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct ImageData;

// A set of tiles: a byte per tile and the list of those set, in the order they were set.
struct TileSet {
  std::vector<uint8_t> in;
  std::vector<int> list;
  void Resize(size_t n) {
    in.assign(n, 0);
    list.clear();
  }
  void Add(int tile) {
    if (!in[size_t(tile)]) {
      in[size_t(tile)] = 1;
      list.push_back(tile);
    }
  }
  void Clear() {
    for (int tile : list) in[size_t(tile)] = 0;
    list.clear();
  }
};

struct ImageTiles {
  static constexpr int kShift = 3;
  static constexpr int kSize = 1 << kShift;
  int columns = 0, rows = 0;
  std::vector<uint8_t> written;
  TileSet stale, redraw;
  int staleFirst = 0, staleLast = -1;  // whole rows, a multiple of kSize apart
  std::vector<uint8_t> lit, filled;
  int litCount = 0;
  bool tracked = false;
  // Every tile counts as changed at the next Update (the tiles were made anew).
  bool wholeNext = true;
  uint64_t updatedFrame = 0;  // the render frame of the last Update
  int Count() const { return columns * rows; }
};

}  // namespace plat

namespace plat::tiles {

// Sizes the tiles for the image; when they are made anew every tile counts as changed.
void Fit(ImageData& image);
// Starts keeping lit and redraw: every tile is examined now and is to be redrawn.
void Track(ImageData& image);
// Once per render frame: finds the tiles changed since the last Update (the rows marked
// dirty, and for an open surface the tiles that differ from what was seen last, only the
// written ones when its writes are marked for this frame) and brings stale, lit, redraw and
// the surface's seen copy up to date. The dirty rows are taken.
void Update(ImageData& image, uint64_t frame);
// Pixel rectangle of a tile, clipped to the image.
void TileRect(const ImageData& image, int tile, int& x, int& y, int& w, int& h);
// The tiles (sorted in place) of an image of that size as pixel rectangles, one per row of
// tiles or part of one: tiles of a row at most kRunGap tiles apart share a rectangle, since
// copying the tiles between costs less than one more upload call (they are as current as
// any other).
inline constexpr int kRunGap = 16;
template <class Visit>
void ForEachRun(const ImageTiles& t, int width, int height, std::vector<int>& tiles, Visit&& visit);

template <class Visit>
void ForEachRun(const ImageTiles& t, int width, int height, std::vector<int>& tiles, Visit&& visit) {
  std::sort(tiles.begin(), tiles.end());
  for (size_t i = 0; i < tiles.size();) {
    size_t j = i + 1;
    while (j < tiles.size() && tiles[j] / t.columns == tiles[i] / t.columns && tiles[j] - tiles[j - 1] <= kRunGap) ++j;
    int x = (tiles[i] % t.columns) << ImageTiles::kShift, y = (tiles[i] / t.columns) << ImageTiles::kShift;
    int right = std::min(width, ((tiles[j - 1] % t.columns) + 1) << ImageTiles::kShift);
    visit(x, y, right - x, std::min(ImageTiles::kSize, height - y));
    i = j;
  }
}

}  // namespace plat::tiles
