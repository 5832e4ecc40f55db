// The line and point batches: filled during the frame's passes, drawn with one call each.
#include "core/core.h"
#include "core/state.h"

namespace {

void AddSegment(LineBatch& batch, uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2) {
  if (batch.count > kBatchVertexLimit - 1) return;
  batch.vertices[batch.count++] = {x1, y1, z1, colour};
  batch.vertices[batch.count++] = {x2, y2, z2, colour};
}

}  // namespace

void AddOrbitLine(uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddSegment(OrbitLineBatch, colour, x1, y1, z1, x2, y2, z2);
}

void AddSkyLine(uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddSegment(SkyLineBatch, colour, x1, y1, z1, x2, y2, z2);
}

void AddNavLine(uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddSegment(NavLineBatch, colour, x1, y1, z1, x2, y2, z2);
}

void AddNavPoint(uint32_t colour, float x, float y, float z, float size) {
  if (NavPointBatch.count > kBatchVertexLimit - 1) return;
  NavPointBatch.vertices[NavPointBatch.count++] = {x, y, z, size, colour};
}
