#include "media/lib/nebula_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <zlib.h>

#include "media/lib/body_maps.h"
#include "media/lib/files.h"
#include "media/lib/media_error.h"

namespace media {

namespace {

// ---- textures.json ----

// The numbers of the bracketed list that starts at `at` (stellarium writes ".5" and "-.5",
// which no JSON reader takes, so the list is read by strtod).
std::vector<double> NumbersOfList(const std::string& text, size_t at) {
  std::vector<double> numbers;
  int depth = 0;
  for (size_t i = at; i < text.size(); ++i) {
    char c = text[i];
    if (c == '[') ++depth;
    else if (c == ']') {
      if (--depth == 0) break;
    } else if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
      char* end = nullptr;
      numbers.push_back(std::strtod(text.c_str() + i, &end));
      i = size_t(end - text.c_str()) - 1;
    }
  }
  return numbers;
}

// The value of the key after `from` and before `limit`, as the position of its list or
// string; npos when the object has none.
size_t ValueOf(const std::string& text, const char* key, size_t from, size_t limit) {
  size_t k = text.find(key, from);
  if (k == std::string::npos || k >= limit) return std::string::npos;
  size_t colon = text.find(':', k);
  return colon == std::string::npos || colon >= limit ? std::string::npos : colon + 1;
}

// ---- Sky geometry ----

struct Plane {
  double x = 0, y = 0;  // the tangent plane about the nebula: x east, y north
};

constexpr double kRadians = std::numbers::pi / 180;

Plane Gnomonic(double ra, double dec, double ra0, double dec0) {
  double a = (ra - ra0) * kRadians, d = dec * kRadians, d0 = dec0 * kRadians;
  double c = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a);
  if (c <= 1e-6) return {1e9, 1e9};  // the far side of the sky
  return {std::cos(d) * std::sin(a) / c, (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a)) / c};
}

// (s, t) of the point on the tile's bilinear patch, by Newton's method; false outside it.
bool TileCoordinates(const Plane (&p)[4], Plane q, double& s, double& t) {
  s = t = 0.5;
  for (int i = 0; i < 12; ++i) {
    double px = (1 - s) * (1 - t) * p[0].x + s * (1 - t) * p[1].x + s * t * p[2].x + (1 - s) * t * p[3].x;
    double py = (1 - s) * (1 - t) * p[0].y + s * (1 - t) * p[1].y + s * t * p[2].y + (1 - s) * t * p[3].y;
    double sx = (1 - t) * (p[1].x - p[0].x) + t * (p[2].x - p[3].x), sy = (1 - t) * (p[1].y - p[0].y) + t * (p[2].y - p[3].y);
    double tx = (1 - s) * (p[3].x - p[0].x) + s * (p[2].x - p[1].x), ty = (1 - s) * (p[3].y - p[0].y) + s * (p[2].y - p[1].y);
    double det = sx * ty - sy * tx;
    if (std::fabs(det) < 1e-30) return false;
    double fx = px - q.x, fy = py - q.y;
    s -= (fx * ty - fy * tx) / det;
    t -= (sx * fy - sy * fx) / det;
  }
  return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

// Bilinear sample at picture coordinates (pixel centres at half integers).
void Sample(const Picture& p, double x, double y, double (&out)[3]) {
  x = std::clamp(x - 0.5, 0.0, double(p.width - 1));
  y = std::clamp(y - 0.5, 0.0, double(p.height - 1));
  int x0 = int(x), y0 = int(y);
  int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
  double fx = x - x0, fy = y - y0;
  for (int c = 0; c < 3; ++c) {
    auto at = [&](int px, int py) { return double(p.rgba[(size_t(py) * size_t(p.width) + size_t(px)) * 4 + size_t(c)]); };
    out[c] = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
  }
}

// How far out (u, v) lies on the slice of the shape: a circle, for shape 2 an ellipse 0.6 as
// tall as wide, for shape 3 one a third as tall. (u, v) from -1 to 1 across the picture.
double SliceRadius(double u, double v, int shape) {
  return shape == 3 ? std::hypot(u, 3 * v) : shape == 2 ? std::hypot(u, v / 0.6) : std::hypot(u, v);
}

// 1 inside, falling smoothly to 0 at the slice's rim.
double RimFade(double u, double v, int shape) {
  double r = SliceRadius(u, v, shape);
  constexpr double kInner = 0.72, kOuter = 0.97;
  if (r <= kInner) return 1;
  if (r >= kOuter) return 0;
  double x = (kOuter - r) / (kOuter - kInner);
  return x * x * (3 - 2 * x);
}

// Faint pictures are brightened so that their brightest parts (the 99.5th percentile within
// the slice) reach 220, by at most four times.
void Stretch(Picture& p, int shape) {
  std::vector<int> levels;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      double u = (x + 0.5) / p.width * 2 - 1, v = (y + 0.5) / p.height * 2 - 1;
      if (RimFade(u, v, shape) < 1) continue;
      const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
      levels.push_back(std::max({px[0], px[1], px[2]}));
    }
  if (levels.empty()) return;
  size_t at = levels.size() * 995 / 1000;
  std::nth_element(levels.begin(), levels.begin() + long(at), levels.end());
  double gain = std::min(4.0, 220.0 / std::max(levels[at], 1));
  if (gain <= 1) return;
  for (size_t i = 0; i < p.rgba.size(); ++i)
    if (i % 4 != 3) p.rgba[i] = uint8_t(std::min(255.0, std::round(p.rgba[i] * gain)));
}

// The rim fade laid over the picture, and the alpha from the brightness.
void Finish(Picture& p, int shape) {
  Stretch(p, shape);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      double u = (x + 0.5) / p.width * 2 - 1, v = (y + 0.5) / p.height * 2 - 1;
      double f = RimFade(u, v, shape);
      uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
      for (int c = 0; c < 3; ++c) px[c] = uint8_t(std::lround(px[c] * f));
      px[3] = std::max({px[0], px[1], px[2]});
    }
}

}  // namespace

std::map<std::string, SkyTile> ReadSkyTiles(const std::filesystem::path& texturesJson) {
  const std::string text = ReadWholeFile(texturesJson);
  std::map<std::string, SkyTile> tiles;
  for (size_t at = text.find("\"imageUrl\""); at != std::string::npos;) {
    size_t next = text.find("\"imageUrl\"", at + 1);
    size_t limit = next == std::string::npos ? text.size() : next;
    size_t value = ValueOf(text, "\"imageUrl\"", at, limit);
    size_t open = value == std::string::npos ? value : text.find('"', value);
    size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    size_t world = ValueOf(text, "\"worldCoords\"", at, limit);
    size_t texture = ValueOf(text, "\"textureCoords\"", at, limit);
    if (close != std::string::npos && world != std::string::npos) {
      SkyTile tile;
      tile.image = text.substr(open + 1, close - open - 1);
      std::vector<double> w = NumbersOfList(text, text.find('[', world));
      std::vector<double> t = texture == std::string::npos ? std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}
                                                            : NumbersOfList(text, text.find('[', texture));
      if (w.size() == 8 && t == std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}) {
        for (int k = 0; k < 4; ++k) {
          tile.corners[k][0] = w[size_t(2 * k)];
          tile.corners[k][1] = w[size_t(2 * k + 1)];
        }
        tiles[tile.image] = tile;
      }
    }
    at = next;
  }
  Check(!tiles.empty(), "no picture is placed in " + texturesJson.string());
  return tiles;
}

const SkyTile* TileAbout(const std::map<std::string, SkyTile>& tiles, double ra, double dec, double boxDegrees,
                         double widest) {
  const double half = std::tan(boxDegrees / 2 * kRadians);
  const SkyTile* best = nullptr;
  double bestOff = 0;
  for (const auto& [name, tile] : tiles) {
    Plane p[4];
    for (int k = 0; k < 4; ++k) p[k] = Gnomonic(tile.corners[k][0], tile.corners[k][1], ra, dec);
    const double across = std::max(std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), std::hypot(p[3].x - p[0].x, p[3].y - p[0].y));
    if (!(across <= widest * 2 * half)) continue;
    // The circle the slice shows unfaded (RimFade's inner radius) lies on the tile.
    bool covers = true;
    for (int k = 0; k < 8 && covers; ++k) {
      double s, t;
      const double a = k * std::numbers::pi / 4, r = 0.72 * half;
      covers = TileCoordinates(p, {r * std::cos(a), r * std::sin(a)}, s, t);
    }
    if (!covers) continue;
    const double off = std::hypot((p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4);
    if (!best || off < bestOff) {
      best = &tile;
      bestOff = off;
    }
  }
  return best;
}

Picture CutSkyPicture(const std::vector<PlacedPicture>& tiles, double ra, double dec, double boxDegrees, int shape,
                      int maxSize) {
  const double half = std::tan(boxDegrees / 2 * kRadians);
  struct Placed {
    Plane corners[4];
    const Picture* picture;
  };
  std::vector<Placed> placed;
  double finest = 0;  // tangent units a source pixel covers
  for (const PlacedPicture& t : tiles) {
    Placed p{{}, &t.picture};
    for (int k = 0; k < 4; ++k) p.corners[k] = Gnomonic(t.tile.corners[k][0], t.tile.corners[k][1], ra, dec);
    double across = std::hypot(p.corners[1].x - p.corners[0].x, p.corners[1].y - p.corners[0].y) / t.picture.width;
    if (across > 0 && (finest == 0 || across < finest)) finest = across;
    placed.push_back(p);
  }
  int size = finest > 0 ? int(std::lround(2 * half / finest)) : 256;
  size = std::clamp(size, 16, maxSize);
  Picture out = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // North up, east to the left.
      Plane q{half - (x + 0.5) / size * 2 * half, half - (y + 0.5) / size * 2 * half};
      double best[3] = {0, 0, 0};
      for (const Placed& p : placed) {
        double s, t;
        if (!TileCoordinates(p.corners, q, s, t)) continue;
        double c[3];
        Sample(*p.picture, s * p.picture->width, (1 - t) * p.picture->height, c);
        for (int k = 0; k < 3; ++k) best[k] = std::max(best[k], c[k]);
      }
      PutPixel(out, x, y, best[0], best[1], best[2], 255);
    }
  Finish(out, shape);
  return out;
}

Picture NebulaGlowPicture(int size, Rgb colour, int shape) {
  Picture p = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double u = (x + 0.5) / size * 2 - 1, v = (y + 0.5) / size * 2 - 1;
      double r = SliceRadius(u, v, shape);
      double glow = r >= 1 ? 0 : std::pow(1 - r, 2.0);
      PutPixel(p, x, y, colour.r * glow, colour.g * glow, colour.b * glow, 255);
    }
  Finish(p, shape);
  return p;
}

Picture NebulaPictureAtSize(const Picture& picture, int size) {
  if (picture.width <= size && picture.height <= size) return picture;
  return AreaResampled(picture, std::min(size, picture.width), std::min(size, picture.height));
}

std::string StoredPngBytes(const Picture& picture) {
  auto be32 = [](std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
  };
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    be32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
  };
  std::string header;
  be32(header, uint32_t(picture.width));
  be32(header, uint32_t(picture.height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filters, no interlace
  std::string raw;
  const size_t row = size_t(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    raw += '\0';  // filter: none
    raw.append(reinterpret_cast<const char*>(picture.rgba.data()) + size_t(y) * row, row);
  }
  uLongf size = compressBound(uLong(raw.size()));
  std::string stored(size, '\0');
  Check(compress2(reinterpret_cast<Bytef*>(stored.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), Z_NO_COMPRESSION) == Z_OK,
        "cannot store a PNG picture");
  stored.resize(size);
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", stored);
  chunk(png, "IEND", "");
  return png;
}

Picture NebulaFogPicture(int size, Rgb colour, uint32_t seed) {
  // The hue of the colour at full strength: a dark mean colour still gives visible wisps.
  const double top = std::max({colour.r, colour.g, colour.b, 1});
  const double tint[3] = {colour.r / top, colour.g / top, colour.b / top};
  Picture p = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double u = double(x) / size, v = double(y) / size;
      double n = 0, amplitude = 0.5, total = 0;
      for (int octave = 0; octave < 5; ++octave) {
        const int period = 4 << octave;
        n += amplitude * ValueNoise(u * period, v * period, period, seed * 7 + uint32_t(octave));
        total += amplitude;
        amplitude *= 0.5;
      }
      n /= total;
      // Faint wisps where the noise is high, black (nothing added) between them: four layers
      // add up over a nebula that already fills the view.
      double w = std::clamp((n - 0.5) / 0.25, 0.0, 1.0);
      w = w * w * (3 - 2 * w);
      const double level = 40 * w;
      PutPixel(p, x, y, tint[0] * level, tint[1] * level, tint[2] * level, 255);
    }
  return p;
}

}  // namespace media
