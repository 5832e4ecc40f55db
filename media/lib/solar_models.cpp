#include "media/lib/solar_models.h"

#include <cmath>
#include <numbers>

namespace media {

namespace {


class Uniform {
 public:
  explicit Uniform(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // 0 to 1.
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 4294967296.0;
  }
  double Between(double a, double b) { return a + (b - a) * Next(); }

 private:
  uint32_t state_;
};

}  // namespace

ModelMesh RingMesh(float innerRadius, float outerRadius, int segments) {
  ModelMesh m;
  for (int s = 0; s <= segments; ++s) {
    double phi = 2 * std::numbers::pi * s / segments;
    float c = float(std::cos(phi)), sn = float(std::sin(phi)), v = float(s) / float(segments);
    m.vertices.push_back({innerRadius * c, 0, innerRadius * sn, 0, 1, 0, 0, v});
    m.vertices.push_back({outerRadius * c, 0, outerRadius * sn, 0, 1, 0, 1, v});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = uint32_t(2 * s), b = a + 1, c = a + 2, d = a + 3;
    m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
  }
  return m;
}

ModelMesh ConeMesh(float length, float radius, int segments) {
  ModelMesh m;
  double slope = std::atan2(radius, length);
  for (int s = 0; s <= segments; ++s) {
    double phi = 2 * std::numbers::pi * s / segments;
    float c = float(std::cos(phi)), sn = float(std::sin(phi)), u = float(s) / float(segments);
    float nx = float(std::cos(slope)) * c, ny = float(std::cos(slope)) * sn, nz = float(std::sin(slope));
    m.vertices.push_back({0, 0, 0, nx, ny, nz, u, 0});
    m.vertices.push_back({radius * c, radius * sn, -length, nx, ny, nz, u, 1});
  }
  // The tip's copy of each segment carries that segment's u.
  for (int s = 0; s < segments; ++s) {
    uint32_t tip = uint32_t(2 * s), end = tip + 1, next = tip + 3;
    m.indices.insert(m.indices.end(), {tip, end, next});
  }
  return m;
}

ModelMesh BeltSegmentMesh(const BeltSegmentShape& shape, uint32_t seed) {
  // Each rock an octahedron with its six corners pulled in or out.
  static const float kCorners[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  static const int kFaces[8][3] = {{0, 4, 2}, {4, 1, 2}, {1, 5, 2}, {5, 0, 2},
                                   {4, 0, 3}, {1, 4, 3}, {5, 1, 3}, {0, 5, 3}};
  Uniform random(seed);
  ModelMesh m;
  double half = shape.arcDegrees / 2 * std::numbers::pi / 180;
  for (int k = 0; k < shape.rocks; ++k) {
    double angle = random.Between(-half, half);
    double r = std::sqrt(random.Between(shape.innerRadius * shape.innerRadius, shape.outerRadius * shape.outerRadius));
    float cx = float(r * std::sin(angle)), cz = float(r * std::cos(angle));
    float cy = float(random.Between(-shape.thickness, shape.thickness));
    float size = float(random.Between(shape.rockMin, shape.rockMax)) / 2;
    // Six shared corners with normals along their directions: a rounded rock.
    static const float kUv[6][2] = {{0, 0.5f}, {0.5f, 0.5f}, {0.25f, 0}, {0.25f, 1}, {0.75f, 0.5f}, {1, 0.5f}};
    uint32_t first = uint32_t(m.vertices.size());
    for (int c = 0; c < 6; ++c) {
      float pull = float(random.Between(0.6, 1.3)) * size;
      const float* d = kCorners[c];
      m.vertices.push_back({cx + d[0] * pull, cy + d[1] * pull, cz + d[2] * pull, d[0], d[1], d[2], kUv[c][0], kUv[c][1]});
    }
    // Outward faces, clockwise seen from outside.
    for (const auto& f : kFaces)
      m.indices.insert(m.indices.end(), {first + uint32_t(f[0]), first + uint32_t(f[2]), first + uint32_t(f[1])});
  }
  return m;
}

}  // namespace media
