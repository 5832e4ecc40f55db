#include "media/lib/star_models.h"

#include <cmath>
#include <numbers>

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

ModelMesh TwoSidedStripMesh(float width, float length) {
  ModelMesh m;
  const float w = width / 2, h = length / 2;
  for (int face = 0; face < 2; ++face) {
    float nz = face == 0 ? 1.0f : -1.0f;
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({-w, h, 0, 0, 0, nz, 0, 0});
    m.vertices.push_back({w, h, 0, 0, 0, nz, 1, 0});
    m.vertices.push_back({-w, -h, 0, 0, 0, nz, 0, 1});
    m.vertices.push_back({w, -h, 0, 0, 0, nz, 1, 1});
    if (face == 0)
      m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    else
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
  return m;
}

ModelMesh TwoSidedDiscMesh(float radius, int segments) {
  ModelMesh m;
  for (int face = 0; face < 2; ++face) {
    const float ny = face == 0 ? 1.0f : -1.0f;
    const uint32_t centre = uint32_t(m.vertices.size());
    m.vertices.push_back({0, 0, 0, 0, ny, 0, 0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      double phi = 2 * std::numbers::pi * s / segments;
      float c = float(std::cos(phi)), sn = float(std::sin(phi));
      m.vertices.push_back({radius * c, 0, radius * sn, 0, ny, 0, 0.5f + 0.5f * c, 0.5f - 0.5f * sn});
    }
    for (int s = 0; s < segments; ++s) {
      uint32_t a = centre + 1 + uint32_t(s), b = a + 1;
      if (face == 0)
        m.indices.insert(m.indices.end(), {centre, b, a});
      else
        m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
  return m;
}

ModelMesh FlameTubeMesh(float radius, float height, int segments, int rings) {
  ModelMesh m;
  for (int r = 0; r <= rings; ++r) {
    const double t = double(r) / rings;
    const double w = radius * (1 - t * t);  // narrowing to the tip
    for (int s = 0; s <= segments; ++s) {
      double phi = 2 * std::numbers::pi * s / segments;
      float c = float(std::cos(phi)), sn = float(std::sin(phi));
      m.vertices.push_back({float(w * c), float(height * t), float(w * sn), c, 0, sn, float(s) / segments, float(1 - t)});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = uint32_t(r * (segments + 1) + s), b = a + 1, c = a + uint32_t(segments + 1), d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  return m;
}

ModelMesh TorusKnotMesh(float radius, float tube, int p, int q, int segments, int sides) {
  ModelMesh m;
  auto curve = [&](double t, double out[3]) {
    double r = radius * (2 + std::cos(q * t)) / 3;
    out[0] = r * std::cos(p * t);
    out[1] = radius * std::sin(q * t) / 3;
    out[2] = r * std::sin(p * t);
  };
  for (int i = 0; i <= segments; ++i) {
    const double t = 2 * std::numbers::pi * i / segments, dt = 1e-3;
    double a[3], b[3];
    curve(t, a);
    curve(t + dt, b);
    double tx = b[0] - a[0], ty = b[1] - a[1], tz = b[2] - a[2];
    double tl = std::sqrt(tx * tx + ty * ty + tz * tz);
    tx /= tl, ty /= tl, tz /= tl;
    // A normal of the curve: the tangent crossed with the up axis (or x near the poles).
    double nx = -tz, ny = 0, nz = tx;
    double nl = std::sqrt(nx * nx + nz * nz);
    if (nl < 1e-6) nx = 1, nz = 0, nl = 1;
    nx /= nl, nz /= nl;
    double bx = ty * nz - tz * ny, by = tz * nx - tx * nz, bz = tx * ny - ty * nx;
    for (int k = 0; k <= sides; ++k) {
      double phi = 2 * std::numbers::pi * k / sides;
      double ox = std::cos(phi) * nx + std::sin(phi) * bx, oy = std::cos(phi) * ny + std::sin(phi) * by,
             oz = std::cos(phi) * nz + std::sin(phi) * bz;
      m.vertices.push_back({float(a[0] + tube * ox), float(a[1] + tube * oy), float(a[2] + tube * oz), float(ox),
                            float(oy), float(oz), float(i) / segments, float(k) / sides});
    }
  }
  for (int i = 0; i < segments; ++i)
    for (int k = 0; k < sides; ++k) {
      uint32_t a = uint32_t(i * (sides + 1) + k), b = a + 1, c = a + uint32_t(sides + 1), d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  return m;
}

ModelMesh VerticalFlameMesh() { return FlameTubeMesh(11, 56, 24, 12); }
ModelMesh KnotFlameMesh() { return TorusKnotMesh(27.5f, 2.25f, 2, 3, 192, 12); }

}  // namespace media
