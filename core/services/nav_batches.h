// The navigation displays' line and point batches, filled inline: a frame queues thousands
// of their vertices, and a call per vertex cost more than the vertex itself.
#pragma once
#include <cstdint>

#include "core/services/state.h"

// One segment (two vertices of the colour 0xAARRGGBB); dropped when the batch is full.
inline void AddNavLine(uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2) {
  LineBatch& batch = NavLineBatch;
  int32_t n = batch.count;
  if (n > kBatchVertexLimit - 1) return;
  batch.vertices[n] = {x1, y1, z1, colour};
  batch.vertices[n + 1] = {x2, y2, z2, colour};
  batch.count = n + 2;
}

inline void AddNavPoint(uint32_t colour, float x, float y, float z, float size) {
  int32_t n = NavPointBatch.count;
  if (n > kBatchVertexLimit - 1) return;
  NavPointBatch.vertices[n] = {x, y, z, size, colour};
  NavPointBatch.count = n + 1;
}

// Many points in a row straight into the point batch, its count written back once at the
// end; those beyond its room are dropped, as AddNavPoint drops them. Nothing else may add
// to the batch while a run is open.
class NavPointRun {
 public:
  NavPointRun() {
    const int32_t n = NavPointBatch.count;
    start_ = at_ = NavPointBatch.vertices + (n >= 0 && n < kBatchVertexLimit ? n : kBatchVertexLimit);
  }
  NavPointRun(const NavPointRun&) = delete;
  NavPointRun& operator=(const NavPointRun&) = delete;
  ~NavPointRun() {
    if (at_ != start_) NavPointBatch.count = int32_t(at_ - NavPointBatch.vertices);
  }
  void Add(uint32_t colour, float x, float y, float z, float size) {
    if (at_ == end_) return;
    *at_++ = {x, y, z, size, colour};
  }

 private:
  PointVertex* start_;
  PointVertex* at_;
  PointVertex* const end_ = NavPointBatch.vertices + kBatchVertexLimit;
};
