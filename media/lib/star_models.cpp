#include "media/lib/star_models.h"

#include <cmath>

namespace media {

ModelMesh DrawnOutStarMesh(float radius, int segments, float stretch) {
  ModelMesh m = SphereMesh(radius, segments, segments);
  for (ModelVertex& v : m.vertices) {
    double t = v.x / radius;  // -1 .. 1 along the axis to the companion
    if (t <= 0) continue;
    double k = 1 + stretch * std::pow(t, 4);
    v.x = float(v.x * k);
    // The tip narrows: the point where the star pours onto its companion.
    double pinch = 1 - 0.35 * stretch * std::pow(t, 6);
    v.y = float(v.y * pinch);
    v.z = float(v.z * pinch);
  }
  return m;
}

ModelMesh Reversed(const ModelMesh& mesh) {
  ModelMesh m = mesh;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
  for (ModelVertex& v : m.vertices) {
    v.nx = -v.nx;
    v.ny = -v.ny;
    v.nz = -v.nz;
  }
  return m;
}

ModelMesh TwoSidedSquareMesh(float side) {
  ModelMesh m;
  const float h = side / 2;
  for (int face = 0; face < 2; ++face) {
    float ny = face == 0 ? 1.0f : -1.0f;
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({-h, 0, h, 0, ny, 0, 0, 0});
    m.vertices.push_back({h, 0, h, 0, ny, 0, 1, 0});
    m.vertices.push_back({-h, 0, -h, 0, ny, 0, 0, 1});
    m.vertices.push_back({h, 0, -h, 0, ny, 0, 1, 1});
    if (face == 0)
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    else
      m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
  }
  return m;
}

}  // namespace media
