#include "media/lib/cluster_media.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "media/lib/body_maps.h"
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

// A 4 x 4 atlas: each layer quad shows one cell, so each cell holds one star at its centre
// (a little off it, seeded), with a few faint companions. `glow` widens the stars' halos.
Picture Atlas(int size, Rgb colour, uint32_t seed, double glow) {
  Picture p = BlankPicture(size, size);
  Rng rng(seed);
  const double cell = size / 4.0;
  for (int cy = 0; cy < 4; ++cy)
    for (int cx = 0; cx < 4; ++cx) {
      const double x = (cx + 0.5) * cell + rng.Range(-cell / 10, cell / 10);
      const double y = (cy + 0.5) * cell + rng.Range(-cell / 10, cell / 10);
      // Few bright stars, many faint ones.
      const double b = 0.45 + 0.55 * std::pow(rng.Uniform(), 2);
      AddDot(p, x, y, cell * (0.05 + 0.07 * b) * glow, colour, 1.0);
      AddDot(p, x, y, cell * 0.2 * glow, colour, 0.25 * b);
      for (int k = 0; k < 2; ++k)
        AddDot(p, (cx + rng.Range(0.15, 0.85)) * cell, (cy + rng.Range(0.15, 0.85)) * cell, cell * 0.025, colour,
               rng.Range(0.2, 0.5));
    }
  return p;
}

}  // namespace

Picture ClusterSpecklePicture(int size, Rgb colour, uint32_t seed) { return Atlas(size, colour, seed, 1.0); }

Picture ClusterOwnPicture(int size, Rgb colour, uint32_t seed) { return Atlas(size, colour, seed, 1.4); }

constexpr double kGlowTakenOff = 2.0 / 3;

Picture ClusterSkyPicture(Picture sky) {
  // The stars over a third of the core's unresolved glow (the picture less two thirds of its
  // local mean): a quad showing the core shows its crowded stars, not a disc the halo effect
  // burns white, and the core still glows from afar, where its stars blur together.
  const Picture glow = Blurred(sky, std::max(2, sky.width / 40));
  std::vector<int> levels;
  for (size_t i = 0; i < sky.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c)
      sky.rgba[i + c] = uint8_t(std::max(0.0, sky.rgba[i + c] - kGlowTakenOff * glow.rgba[i + c]));
    const int level = std::max({sky.rgba[i], sky.rgba[i + 1], sky.rgba[i + 2]});
    if (level > 0) levels.push_back(level);
  }
  // The brightest stars (the 99.5th percentile) brought to 230, by at most six times.
  if (!levels.empty()) {
    const size_t at = levels.size() * 995 / 1000;
    std::nth_element(levels.begin(), levels.begin() + long(at), levels.end());
    const double gain = std::min(6.0, 230.0 / levels[at]);
    for (size_t i = 0; i < sky.rgba.size(); ++i)
      if (i % 4 != 3) sky.rgba[i] = uint8_t(std::min(255.0, std::round(sky.rgba[i] * gain)));
  }
  const double cellX = sky.width / 4.0, cellY = sky.height / 4.0;
  for (int y = 0; y < sky.height; ++y)
    for (int x = 0; x < sky.width; ++x) {
      // -1 .. 1 across the pixel's cell.
      const double u = std::fmod(x + 0.5, cellX) / cellX * 2 - 1, v = std::fmod(y + 0.5, cellY) / cellY * 2 - 1;
      const double r = std::hypot(u, v);
      double f = std::clamp((1 - r) / 0.4, 0.0, 1.0);
      f = f * f * (3 - 2 * f);
      uint8_t* px = &sky.rgba[(size_t(y) * size_t(sky.width) + size_t(x)) * 4];
      for (int c = 0; c < 3; ++c) px[c] = uint8_t(std::lround(px[c] * f));
      px[3] = std::max({px[0], px[1], px[2]});
    }
  return sky;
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
    // The loader points each layer at the Sun along its z axis: the quads face z, a little
    // tilted each (seeded), so that they face a viewer near the Sun and never show edge on.
    double nx = rng.Range(-0.3, 0.3), ny = rng.Range(-0.3, 0.3), nz = 1, len = std::sqrt(nx * nx + ny * ny + 1);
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
