#include "media/lib/nebula_models.h"

#include <cmath>
#include <numbers>

namespace media {

namespace {

constexpr int kRimSegments = 48;

// How far apart the slices stand, in slice radii. Round and flat stacks are planar: slices
// at other depths would each show the picture at another scale from near by, smearing it into
// streaks. An elongated stack keeps a little depth.
double SliceSpacing(int shape) { return shape == 3 ? 0.05 : 0.0; }

// The height of a slice against its width: a flat nebula's slices are flattened ellipses.
float SliceHeight(int shape) { return shape == 3 ? 1.0f / 3 : shape == 2 ? 0.6f : 1.0f; }

ModelMesh Slice(int shape, double depth) {
  const float r = kNebulaSliceRadius;
  const float tall = r * SliceHeight(shape);
  const float x = float(-depth * r);
  ModelMesh m;
  // The picture's u runs against z and v down y: after the loader's quarter turn about y the
  // disc faces the viewer with the picture's left on the viewer's left.
  m.vertices.push_back({x, 0, 0, -1, 0, 0, 0.5f, 0.5f});
  for (int s = 0; s <= kRimSegments; ++s) {
    double phi = 2 * std::numbers::pi * s / kRimSegments;
    float z = float(r * std::cos(phi)), y = float(tall * std::sin(phi));
    m.vertices.push_back({x, y, z, -1, 0, 0, 0.5f - 0.5f * z / r, 0.5f - 0.5f * y / r});
  }
  for (uint32_t s = 0; s < kRimSegments; ++s) m.indices.insert(m.indices.end(), {0, s + 1, s + 2});
  return m;
}

}  // namespace

ModelMesh NebulaSliceMesh(int shape, int slice) { return Slice(shape, (slice - 2) * SliceSpacing(shape)); }

ModelMesh NebulaSingleMesh(int shape) { return Slice(shape, 0); }

ModelMesh NebulaFogMesh() {
  constexpr int kSegments = 32, kRings = 8;
  constexpr float kRadius = 10, kLength = 20;
  ModelMesh m;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float y = -kLength / 2 + kLength * float(ring) / kRings;
    for (int s = 0; s <= kSegments; ++s) {
      double phi = 2 * std::numbers::pi * s / kSegments;
      float c = float(std::cos(phi)), sn = float(std::sin(phi));
      // Four turns of the picture along the tube, one round it.
      m.vertices.push_back({kRadius * c, y, kRadius * sn, -c, 0, -sn, float(s) / kSegments, 4.0f * float(ring) / kRings});
    }
  }
  for (int ring = 0; ring < kRings; ++ring)
    for (int s = 0; s < kSegments; ++s) {
      uint32_t a = uint32_t(ring * (kSegments + 1) + s), b = a + 1, c = a + kSegments + 1, d = c + 1;
      // Clockwise seen from the axis: the camera inside the tube sees the front faces.
      m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
    }
  return m;
}

}  // namespace media
