/*
 * Builds the pictures that bodies are drawn with: surface, relief, gloss, cloud and night maps,
 * lookup ramps and a moon's shadow, derived from other maps, from formulas or from seeded noise.
 * Each function leaves its input as it was and returns a new picture of four bytes a pixel, row by
 * row. Maps are treated as wrapping in longitude and ending at the poles, so neighbours are looked
 * up modulo the width but clamped in height. Sums are kept in doubles and turned into bytes at the
 * end.
 */
#include "media/lib/body_maps.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "media/lib/media_error.h"
#include "media/lib/random.h"

namespace media {

namespace {

uint8_t Byte(double v) { return uint8_t(std::clamp(int(std::lround(v)), 0, 255)); }

uint8_t* Pixel(Picture& p, int x, int y) { return &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4]; }
const uint8_t* Pixel(const Picture& p, int x, int y) { return &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4]; }

// The second modulo brings negative columns back into range: with width 8, x = -1 gives -1, then
// 7, then 7.
int WrapX(int x, int width) { return ((x % width) + width) % width; }
int ClampY(int y, int height) { return std::clamp(y, 0, height - 1); }

// The share of source cell k (of cells [k, k + 1)) inside the span [start, end).
double Share(int k, double start, double end) { return std::min(end, double(k + 1)) - std::max(start, double(k)); }

}  // namespace

// Averages by exact area, in two passes: each output cell covers a span of source cells, and each
// of those counts by the share of it that lies inside. From 5 columns to 2 the span is 2.5, so
// output 0 takes cells 0 and 1 whole and half of cell 2, divided by 2.5. Enlarging works too, with
// spans shorter than a cell.
Picture AreaResampled(const Picture& picture, int width, int height) {
  Check(picture.width > 0 && picture.height > 0 && width > 0 && height > 0, "an empty picture cannot be resampled");
  const int w = picture.width, h = picture.height;
  // Across each row first, then down each column.
  std::vector<double> across(size_t(width) * size_t(h) * 4);
  const double sx = double(w) / width, sy = double(h) / height;
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < width; ++i) {
      double start = i * sx, end = (i + 1) * sx, sum[4] = {0, 0, 0, 0};
      // The k < w test matters when rounding puts the last span's end just above w, where ceil
      // would reach one cell too far.
      for (int k = int(std::floor(start)); k < int(std::ceil(end)) && k < w; ++k)
        for (int c = 0; c < 4; ++c) sum[c] += Share(k, start, end) * Pixel(picture, k, y)[c];
      for (int c = 0; c < 4; ++c) across[(size_t(y) * width + size_t(i)) * 4 + size_t(c)] = sum[c] / sx;
    }
  std::vector<double> down(size_t(width) * size_t(height) * 4);
  for (int x = 0; x < width; ++x)
    for (int j = 0; j < height; ++j) {
      double start = j * sy, end = (j + 1) * sy, sum[4] = {0, 0, 0, 0};
      for (int k = int(std::floor(start)); k < int(std::ceil(end)) && k < h; ++k)
        for (int c = 0; c < 4; ++c) sum[c] += Share(k, start, end) * across[(size_t(k) * width + size_t(x)) * 4 + size_t(c)];
      for (int c = 0; c < 4; ++c) down[(size_t(j) * width + size_t(x)) * 4 + size_t(c)] = sum[c] / sy;
    }
  Picture out = BlankPicture(width, height);
  for (size_t i = 0; i < out.rgba.size(); ++i) out.rgba[i] = Byte(down[i]);
  return out;
}

// Never enlarges: a source already narrow enough keeps its own size. A shrunk map comes out 2 to 1
// whatever the source's shape.
Picture MapAtWidth(const Picture& source, int width) {
  if (source.width <= width) return source;
  return AreaResampled(source, width, width / 2);
}

// Alpha is left as copied; the colours are rounded and held to 0 to 255.
Picture Scaled(const Picture& picture, double factor) {
  Picture out = picture;
  for (size_t i = 0; i < out.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) out.rgba[i + c] = Byte(picture.rgba[i + c] * factor);
  return out;
}

double Luminance(const Picture& p, int x, int y) {
  const uint8_t* px = Pixel(p, x, y);
  return (0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2]) / 255.0;
}

// Takes brightness as height and finds the slopes with a 3 by 3 Sobel filter. Its weights add up
// to 4 a side over a distance of two pixels, hence the division by 8: a steady rise of 0.1 a pixel
// gives 4 * 0.2 / 8 = 0.1.
Picture NormalMapFromHeight(const Picture& map, double strength) {
  const int w = map.width, h = map.height;
  std::vector<double> height(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) height[size_t(y) * w + size_t(x)] = Luminance(map, x, y);
  auto at = [&](int x, int y) { return height[size_t(ClampY(y, h)) * w + size_t(WrapX(x, w))]; };
  Picture out = BlankPicture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Slopes per pixel towards the right (east) and downwards (south).
      double east = (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) - 2 * at(x - 1, y) -
                     at(x - 1, y + 1)) / 8;
      double south = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) - 2 * at(x, y - 1) -
                      at(x + 1, y - 1)) / 8;
      // A surface rising eastwards faces west (-x); rising southwards faces north (+y).
      double nx = -strength * east, ny = strength * south, nz = 1;
      // Scaling to length 1 keeps each part in -1 to 1, which then maps to 0 to 255. With strength
      // 1, east 0.75 and south 0 the length is 1.25, so x is -0.6, stored as 51, and z is 0.8,
      // stored as 229.5 before rounding.
      double length = std::sqrt(nx * nx + ny * ny + nz * nz);
      PutPixel(out, x, y, (nx / length + 1) / 2 * 255, (ny / length + 1) / 2 * 255, (nz / length + 1) / 2 * 255);
    }
  return out;
}

// The same relief on a map twice as wide has half the slope per pixel, so the strength grows with
// the width: 8 at 1024, 16 at 2048.
double NormalStrengthFor(int width) { return width / 128.0; }

Picture SpecularFromDayMap(const Picture& day) {
  Picture out = BlankPicture(day.width, day.height);
  for (int y = 0; y < day.height; ++y)
    for (int x = 0; x < day.width; ++x) {
      const uint8_t* px = Pixel(day, x, y);
      // Blue must lead both other channels by more than its margin. (20, 40, 90) counts as water;
      // (100, 110, 130) does not, as 130 is not above 100 + 30.
      bool water = px[2] > px[0] + 30 && px[2] > px[1] + 20;
      double v = water ? 255 : 0;
      PutPixel(out, x, y, v, v, v);
    }
  return out;
}

// Cloud is what the clouded map has in brightness beyond the clear one, past the threshold,
// written to the colours and alpha alike. With threshold 0.2 full cover needs an excess of 0.2 to
// 0.6, a range of 0.4, so a difference of 0.4 gives half cover. The threshold must stay below 1,
// or the divisor is no longer positive.
Picture CloudLayer(const Picture& clouded, const Picture& clear, double threshold) {
  Check(clouded.width == clear.width && clouded.height == clear.height, "cloud maps of two sizes");
  Picture out = BlankPicture(clouded.width, clouded.height);
  // An excess of half the way from the threshold to white is already a full cloud.
  const double fullAt = (1 - threshold) / 2;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      double excess = Luminance(clouded, x, y) - Luminance(clear, x, y) - threshold;
      double v = std::clamp(excess / fullAt, 0.0, 1.0) * 255;
      PutPixel(out, x, y, v, v, v, v);
    }
  return out;
}

// A box blur split into rows and then columns, so a pixel costs 2 * (2 * radius + 1) reads instead
// of the square of that width. The row sums stay unrounded, so rounding happens once.
Picture Blurred(const Picture& picture, int radius) {
  const int w = picture.width, h = picture.height, n = 2 * radius + 1;
  std::vector<double> rows(picture.rgba.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += Pixel(picture, WrapX(x + k, w), y)[c];
        rows[(size_t(y) * w + size_t(x)) * 4 + size_t(c)] = sum / n;
      }
  Picture out = BlankPicture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += rows[(size_t(ClampY(y + k, h)) * w + size_t(x)) * 4 + size_t(c)];
        Pixel(out, x, y)[c] = Byte(sum / n);
      }
  return out;
}

// The night map may have any size, as it is first brought to the clouds' size; the blur radius
// therefore counts cloud pixels. Where there is no cloud the result is black.
Picture CloudNightMap(const Picture& clouds, const Picture& night) {
  Picture glow = Blurred(AreaResampled(night, clouds.width, clouds.height), 2);
  Picture out = BlankPicture(clouds.width, clouds.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      double amount = Luminance(clouds, x, y);
      const uint8_t* g = Pixel(glow, x, y);
      PutPixel(out, x, y, g[0] * amount, g[1] * amount, g[2] * amount);
    }
  return out;
}

Picture HotSpotNightMap(int width, int height, uint32_t seed) {
  struct Spot {
    double lon, lat, radius, heat;
  };
  // The order of the draws below fixes the map for a seed; reordering them moves every spot.
  Rng rng(seed);
  std::vector<Spot> spots(48);
  for (Spot& s : spots) {
    s.lon = rng.Range(-std::numbers::pi, std::numbers::pi);
    s.lat = std::asin(rng.Range(-1, 1));  // even over the sphere
    s.radius = rng.Range(0.006, 0.025);   // radians
    s.heat = rng.Range(0.5, 1);
  }
  Picture out = BlankPicture(width, height);
  for (int y = 0; y < height; ++y) {
    double lat = std::numbers::pi / 2 - (y + 0.5) / height * std::numbers::pi;
    for (int x = 0; x < width; ++x) {
      double lon = (x + 0.5) / width * 2 * std::numbers::pi - std::numbers::pi, glow = 0;
      for (const Spot& s : spots) {
        // The cosine of the angle between pixel and spot on the sphere, so spots stay round near
        // the poles and across the longitude seam. Rounding can carry it just past 1, where acos
        // would give NaN, hence the clamp.
        double c = std::sin(lat) * std::sin(s.lat) + std::cos(lat) * std::cos(s.lat) * std::cos(lon - s.lon);
        double d = std::acos(std::clamp(c, -1.0, 1.0)) / s.radius;
        // The strongest spot wins instead of a sum, so overlapping spots never exceed a heat of 1.
        glow = std::max(glow, s.heat * std::exp(-d * d));
      }
      // Orange-red at the rim, yellow-white at the core.
      PutPixel(out, x, y, 255 * std::min(1.0, 2 * glow), 255 * glow * glow * 1.2, 180 * std::pow(glow, 4));
    }
  }
  return out;
}

Picture IlluminationRamp(int width, int height) {
  Picture out = BlankPicture(width, height);
  for (int x = 0; x < width; ++x) {
    // Column centres run across N.L from -1 to 1, matching a lookup at (N.L + 1) / 2. The ramp is
    // 0 on the lit side and full from N.L = -0.2 down; -0.1 gives half.
    double nl = 2 * (x + 0.5) / width - 1;
    double v = std::clamp(-nl / 0.2, 0.0, 1.0) * 255;
    for (int y = 0; y < height; ++y) PutPixel(out, x, y, v, v, v);
  }
  return out;
}

Picture SkyRamp(int width, int height, Rgb day) {
  Picture out = BlankPicture(width, height);
  const double dusk[3] = {255, 110, 50};
  for (int x = 0; x < width; ++x) {
    const double c = 2 * (x + 0.5) / width - 1;
    // Brightness climbs from c = -0.12 to 0.05, and only from there does the dusk colour turn into
    // the day colour, done at 0.34. At c = -0.035 the result is half-bright dusk; at 0.195 it is
    // midway between the two colours.
    const double light = std::clamp((c + 0.12) / 0.17, 0.0, 1.0);  // rises through the terminator
    const double daylight = std::clamp((c - 0.05) / 0.29, 0.0, 1.0);
    const double rgb[3] = {double(day.r), double(day.g), double(day.b)};
    double v[3];
    for (int k = 0; k < 3; ++k) v[k] = light * (dusk[k] + (rgb[k] - dusk[k]) * daylight);
    for (int y = 0; y < height; ++y) PutPixel(out, x, y, v[0], v[1], v[2]);
  }
  return out;
}

Picture MoonShadowPicture(int size) {
  Picture out = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distances are fractions of the picture's size from its centre: 255 out to 0.2, half at
      // 0.25 and 0 from 0.3, so the border is black.
      const double dx = (x + 0.5) / size - 0.5, dy = (y + 0.5) / size - 0.5;
      const double v = 255 * (1 - std::clamp((std::sqrt(dx * dx + dy * dy) - 0.2) / 0.1, 0.0, 1.0));
      PutPixel(out, x, y, v, v, v);
    }
  return out;
}

Picture WrappedRockMap(int width, int height, Rgb tint, uint32_t seed) {
  Picture out = BlankPicture(width, height);
  const int cells = 8;  // lattice cells across the first octave
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The noise repeats across the width; down the map it reaches half a period, so no seam.
      double v = 0, amplitude = 0.5, total = 0;
      // Each octave doubles the lattice (8, 16, 32, 64 cells) and halves the weight. The weights
      // add up to 0.9375, and dividing by that total makes the result a weighted mean.
      for (int octave = 0; octave < 4; ++octave) {
        int period = cells << octave;
        double u = double(x) / width * period, w = double(y) / width * period;
        v += amplitude * ValueNoise(u, w, period, seed + uint32_t(octave));
        total += amplitude;
        amplitude /= 2;
      }
      // A mean of 0.5 gives 0.55 of the tint; 0 would give 0.25 and 1 would give 0.85.
      double k = 0.55 + 0.6 * (v / total - 0.5);
      PutPixel(out, x, y, tint.r * k, tint.g * k, tint.b * k);
    }
  return out;
}

std::string JpegBytes(const Picture& picture, int quality) {
  std::string bytes;
  // The encoder hands over its output in pieces, so each call appends. JPEG has no alpha, so the
  // fourth channel is not stored.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  int ok = stbi_write_jpg_to_func(append, &bytes, picture.width, picture.height, 4, picture.rgba.data(), quality);
  Check(ok != 0, "cannot encode a JPEG picture");
  return bytes;
}

}  // namespace media
