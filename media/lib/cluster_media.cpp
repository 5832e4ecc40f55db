#include "media/lib/cluster_media.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/lib/random.h"

namespace media {

namespace {

// Adds a soft dot of the colour, brightness 0..1, radius in pixels.
void AddDot(Picture& p, double cx, double cy, double radius, Rgb colour, double brightness) {
  const int r = int(std::ceil(radius * 2));
  for (int y = int(cy) - r; y <= int(cy) + r; ++y)
    for (int x = int(cx) - r; x <= int(cx) + r; ++x) {
      if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double w = brightness * std::exp(-(dx * dx + dy * dy) / (radius * radius));
      if (w < 1.0 / 512) continue;
      uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
      auto add = [&](int i, double v) { px[i] = uint8_t(std::min(255.0, px[i] + v * w)); };
      add(0, colour.r);
      add(1, colour.g);
      add(2, colour.b);
      px[3] = std::max({px[0], px[1], px[2]});
    }
}

// Star places in units of the picture (0..1): the same for every size.
template <class Place>
Picture Stars(int size, Rgb colour, uint32_t seed, int count, Place place) {
  Picture p = BlankPicture(size, size);
  Rng rng(seed);
  const double scale = size / 256.0;
  for (int i = 0; i < count; ++i) {
    double u = 0, v = 0, fall = 1;
    place(rng, u, v, fall);
    // Few bright stars, many faint ones.
    const double b = std::pow(rng.Uniform(), 3) * 0.8 + 0.2;
    AddDot(p, u * size, v * size, (0.7 + 1.3 * b) * scale, colour, b * fall);
  }
  return p;
}

}  // namespace

Picture ClusterSpecklePicture(int size, Rgb colour, uint32_t seed) {
  return Stars(size, colour, seed, 90, [](Rng& rng, double& u, double& v, double& fall) {
    u = rng.Range(0.05, 0.95);
    v = rng.Range(0.05, 0.95);
    fall = 1;
  });
}

Picture ClusterOwnPicture(int size, Rgb colour, uint32_t seed) {
  return Stars(size, colour, seed, 700, [](Rng& rng, double& u, double& v, double& fall) {
    const double r = 0.45 * std::pow(rng.Uniform(), 1.5), a = rng.Range(0, 2 * std::numbers::pi);
    u = 0.5 + r * std::cos(a);
    v = 0.5 + r * std::sin(a);
    fall = 1 - r / 0.5;
  });
}

ModelMesh ClusterCloudMesh(int stars, uint32_t seed, bool dense) {
  constexpr float kHalf = 0.04f;
  ModelMesh m;
  Rng rng(seed);
  for (int i = 0; i < stars; ++i) {
    // A place within the sphere, the quad's corners inside it too.
    double x, y, z;
    do {
      x = rng.Range(-1, 1);
      y = rng.Range(-1, 1);
      z = rng.Range(-1, 1);
    } while (x * x + y * y + z * z > 1);
    double reach = dense ? std::pow(rng.Uniform(), 1.5) : 1.0;
    reach *= 1 - 1.5 * kHalf;
    x *= reach;
    y *= reach;
    z *= reach;
    // The quad's plane from a seeded normal.
    double nx, ny, nz, len;
    do {
      nx = rng.Range(-1, 1);
      ny = rng.Range(-1, 1);
      nz = rng.Range(-1, 1);
      len = std::sqrt(nx * nx + ny * ny + nz * nz);
    } while (len < 0.1 || len > 1);
    nx /= len;
    ny /= len;
    nz /= len;
    double ax = std::fabs(nx) < 0.9 ? 1 : 0, ay = 1 - ax;  // a vector not along the normal
    double tx = ay * nz, ty = -ax * nz, tz = ax * ny - ay * nx;
    len = std::sqrt(tx * tx + ty * ty + tz * tz);
    tx /= len;
    ty /= len;
    tz /= len;
    const double bx = ny * tz - nz * ty, by = nz * tx - nx * tz, bz = nx * ty - ny * tx;
    const float u0 = float(rng.Below(4)) / 4, v0 = float(rng.Below(4)) / 4;
    const uint32_t base = uint32_t(m.vertices.size());
    const int corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto [cu, cv] : corner)
      m.vertices.push_back({float(x + kHalf * (cu * tx + cv * bx)), float(y + kHalf * (cu * ty + cv * by)),
                            float(z + kHalf * (cu * tz + cv * bz)), float(nx), float(ny), float(nz),
                            u0 + (cu + 1) * 0.125f, v0 + (cv + 1) * 0.125f});
    // Both faces: the star shows from either side.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  return m;
}

std::string ClusterHaloEffectText() {
  return R"(//@effect
//@param float MinLimit 0
//@param float MaxLimit 1
//@param float BrightLimit 1.5
//@param float DimLimit 0.5
//@param float AlphaLowLimit 0.5
//@param float AlphaHiLimit 1
//@stage 0 clamp mip
//@technique halo
//@pass cull=none
//@fragment
in vec2 fx_TexCoord0;
uniform float MinLimit, MaxLimit, BrightLimit, DimLimit, AlphaLowLimit, AlphaHiLimit;
void main() {
  vec4 t = texture(fx_Stage0, fx_TexCoord0);
  // A negative fade draws black, as the fixed pipeline's fade does.
  vec3 c = clamp(t.rgb * fx_Fade * BrightLimit - vec3(DimLimit * 0.1), MinLimit, MaxLimit);
  float a = clamp(max(max(c.r, c.g), c.b), AlphaLowLimit, AlphaHiLimit) * t.a;
  fx_FragColour = vec4(c * a, a);
}
)";
}

}  // namespace media
