#include "media/lib/form_backgrounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {

namespace {

constexpr int kSamples = 3;  // per pixel side
constexpr double kPi = std::numbers::pi;

struct Colour {
  double r = 0, g = 0, b = 0;
};

Colour PixelAt(const Picture& p, int x, int y) {
  const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  return {double(px[0]), double(px[1]), double(px[2])};
}

// The map's colour and alpha (0 ... 1) at (u, v), u wrapping round.
Colour Sample(const Picture& map, double u, double v, double* alpha = nullptr) {
  u -= std::floor(u);
  int x = std::clamp(int(u * map.width), 0, map.width - 1);
  int y = std::clamp(int(v * map.height), 0, map.height - 1);
  const uint8_t* px = &map.rgba[(size_t(y) * size_t(map.width) + size_t(x)) * 4];
  if (alpha) *alpha = px[3] / 255.0;
  return {double(px[0]), double(px[1]), double(px[2])};
}

Colour Mix(Colour under, Colour over, double cover) {
  return {under.r + (over.r - under.r) * cover, under.g + (over.g - under.g) * cover,
          under.b + (over.b - under.b) * cover};
}

void Store(Picture& p, int x, int y, Colour c) { PutPixel(p, x, y, c.r, c.g, c.b, 255); }

// One sample of the sphere's view at (sx, sy) in sphere radii (y up): the colour over `under`.
Colour SphereSample(const SphereView& v, double sx, double sy, Colour under) {
  double tilt = v.tilt * kPi / 180, elevation = v.elevation * kPi / 180;
  // Undo the turn on the screen.
  double x = sx * std::cos(tilt) + sy * std::sin(tilt);
  double y = -sx * std::sin(tilt) + sy * std::cos(tilt);
  double ce = std::cos(elevation), se = std::sin(elevation);
  double d2 = x * x + y * y;
  bool onDisc = d2 < 1;
  double z = onDisc ? std::sqrt(1 - d2) : 0;

  // The ring's plane where the line of sight crosses it, and whether the sphere hides it.
  Colour ringColour;
  double ringCover = 0, ringDepth = 0;
  if (v.ring && std::abs(se) > 1e-3) {
    ringDepth = -y * ce / se;
    double across = -y * se + ringDepth * ce;
    double r = std::sqrt(x * x + across * across);
    if (r >= v.inner && r <= v.outer) {
      ringColour = Sample(*v.ring, (r - v.inner) / (v.outer - v.inner), 0.5, &ringCover);
      ringColour = {ringColour.r * 0.85, ringColour.g * 0.85, ringColour.b * 0.85};
    }
  }
  Colour c = under;
  if (ringCover > 0 && !(onDisc && ringDepth > z)) c = Mix(c, ringColour, ringCover);  // behind
  if (onDisc) {
    // The body's axes in the view: east, the pole, and the axis towards the viewer.
    double bx = x, by = y * ce + z * se, bz = -y * se + z * ce;
    double lon = std::atan2(bx, bz) + v.spin * kPi / 180, lat = std::asin(std::clamp(by, -1.0, 1.0));
    Colour surface = Sample(*v.map, lon / (2 * kPi) + 0.5, 0.5 - lat / kPi);
    double shade;
    if (v.selfLit) {
      shade = 1 - 0.55 * (1 - z);  // limb darkening
    } else {
      double n[3] = {sx, sy, z};
      double lit = std::max(0.0, n[0] * v.light[0] + n[1] * v.light[1] + n[2] * v.light[2]);
      shade = v.ambient + (1 - v.ambient) * lit;
    }
    c = {surface.r * shade, surface.g * shade, surface.b * shade};
  }
  if (ringCover > 0 && onDisc && ringDepth > z) c = Mix(c, ringColour, ringCover);  // in front
  return c;
}

}  // namespace

void DrawSphere(Picture& canvas, const SphereView& v) {
  if (!v.map || v.map->width == 0) return;
  double reach = v.radius * (v.ring ? v.outer : 1) + 2;
  int x0 = std::max(0, int(v.centre.x - reach)), x1 = std::min(canvas.width - 1, int(v.centre.x + reach));
  int y0 = std::max(0, int(v.centre.y - reach)), y1 = std::min(canvas.height - 1, int(v.centre.y + reach));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Colour under = PixelAt(canvas, x, y), sum;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
          double px = x + (i + 0.5) / kSamples, py = y + (j + 0.5) / kSamples;
          Colour s = SphereSample(v, (px - v.centre.x) / v.radius, -(py - v.centre.y) / v.radius, under);
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b};
        }
      double n = kSamples * kSamples;
      Store(canvas, x, y, {sum.r / n, sum.g / n, sum.b / n});
    }
}

void DrawGlow(Picture& canvas, Point2 centre, float radius, float reach, Lettering colour) {
  int extent = int(std::ceil(radius * reach)) + 1;
  for (int y = std::max(0, int(centre.y) - extent); y <= std::min(canvas.height - 1, int(centre.y) + extent); ++y)
    for (int x = std::max(0, int(centre.x) - extent); x <= std::min(canvas.width - 1, int(centre.x) + extent); ++x) {
      double r = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) / radius;
      if (r > reach) continue;
      double strength = std::exp(-3.0 * std::max(0.0, r - 1)) * (1 - r / reach);
      Colour c = PixelAt(canvas, x, y);
      Store(canvas, x, y, {c.r + colour.r * strength, c.g + colour.g * strength, c.b + colour.b * strength});
    }
}

void DrawLettering(Picture& canvas, const WordPicture& word, int x, int y) {
  for (int j = 0; j < word.height; ++j)
    for (int i = 0; i < word.width; ++i) {
      int cx = x + i, cy = y + j;
      if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
      const uint8_t* px = &word.rgba[(size_t(j) * size_t(word.width) + size_t(i)) * 4];
      double cover = std::max({px[0], px[1], px[2]}) / 255.0;
      if (cover <= 0) continue;
      // The lettering's own colour at full strength, so its brightest pixels keep it exactly.
      double peak = std::max({px[0], px[1], px[2]});
      Colour full{px[0] * 255.0 / peak, px[1] * 255.0 / peak, px[2] * 255.0 / peak};
      Store(canvas, cx, cy, Mix(PixelAt(canvas, cx, cy), full, cover));
    }
}

void DrawSlots(Picture& canvas, const std::vector<PixelBox>& boxes, float margin) {
  for (const PixelBox& b : boxes) {
    float left = b.left - margin, top = b.top - margin, right = b.left + b.width + margin,
          bottom = b.top + b.height + margin;
    FillPolygon(canvas, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, Lettering{6, 6, 18});
    FillFrame(canvas, left, top, right, bottom, 2, Lettering{58, 58, 140});
  }
}

}  // namespace media
