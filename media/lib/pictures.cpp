/*
 * Decodes picture files and computes pictures from formulas and noise, all as RGBA bytes, four to
 * a pixel. Both ways of decoding go through Decoded, which also reports how many channels the
 * source had. The generators start from BlankPicture and mostly write through PutPixel, whose Byte
 * rounds and clamps, so their formulas may overshoot 255. ValueNoise hashes lattice points and
 * keeps no state, so its value at a point does not depend on the order of the pixels. Noise is a
 * sequence instead: adding, dropping or reordering a draw changes everything drawn after it.
 */
#include "media/lib/pictures.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "media/lib/files.h"
#include "media/lib/media_error.h"

namespace media {

namespace {

// A small deterministic generator (PCG-like) so that pictures do not depend on the library.
class Noise {
 public:
  // Unsigned arithmetic wraps modulo 2^32 by definition, so a seed gives the same sequence on
  // every platform. The seed is mixed by one step here and Next steps again before its first
  // result.
  explicit Noise(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
  double Next() {
    state_ = state_ * 747796405u + 2891336453u;
    // The top four bits choose the shift: 0 to 15 plus 4 gives 4 to 19, so it stays below the 32
    // bits at which a shift would be undefined.
    uint32_t w = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
    // Dividing by 2^32 gives 0 up to but not including 1; a double holds every 32-bit value
    // exactly.
    return double((w >> 22u) ^ w) / 4294967296.0;
  }

 private:
  uint32_t state_;
};

// Rounds first and clamps after, so -3 becomes 0, 127.5 becomes 128 and 300 becomes 255. The
// narrowing to a byte would wrap without the clamp.
uint8_t Byte(double v) { return uint8_t(std::clamp(int(std::lround(v)), 0, 255)); }

// Hash of a lattice point, 0 to 1.
double Lattice(int x, int y, uint32_t seed) {
  // The coordinates are cast before multiplying because signed overflow would be undefined, while
  // unsigned products simply wrap.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double(h ^ (h >> 16)) / 4294967296.0;
}

}  // namespace

void PutPixel(Picture& p, int x, int y, double r, double g, double b, double a) {
  // Pixel (2, 1) of a picture 4 wide starts at byte (1 * 4 + 2) * 4 = 24. Nothing checks the
  // range, so callers must keep x and y inside the picture.
  uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  px[0] = Byte(r), px[1] = Byte(g), px[2] = Byte(b), px[3] = Byte(a);
}

Picture BlankPicture(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  // Zero alpha matters as much as zero colour: RingletProfile leaves its gaps unwritten and relies
  // on them being clear.
  p.rgba.assign(size_t(width) * size_t(height) * 4, 0);
  return p;
}

Picture GreySpherePicture() {
  Picture p = BlankPicture(256, 128);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Four levels either side of mid grey, wrapping round the sphere's seam.
      const double v = std::floor(128 + 8 * (ValueNoise(x / 8.0, y / 8.0, 32, 13047) - 0.5));
      // With noise from 0 to just under 1 the floor gives 124 to 131. The 256 columns span 256 / 8
      // = 32 cells, exactly the period, which is what closes the seam.
      PutPixel(p, x, y, v, v, v);
    }
  return p;
}

double ValueNoise(double x, double y, int period, uint32_t seed) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  double fx = x - x0, fy = y - y0;
  // The remainder is taken twice because % keeps the sign in C++: with period 32, -1 gives -1,
  // then 31. Cell 32 comes back to 0, which makes the noise repeat. The period must be above 0.
  auto at = [&](int i, int j) { return Lattice(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  // Smoothstep weights: 0.25 becomes 0.15625 and 0.5 stays 0.5. Their slope is zero at the lattice
  // points, so neighbouring cells join without a visible crease.
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

namespace {
Picture Decoded(const std::string& bytes, const std::string& name, int& channels) {
  int w = 0, h = 0;
  // The last argument asks for four channels whatever the file holds, while channels receives the
  // file's own count; ReadPicture needs that count to tell real alpha from filled-in alpha.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                              &w, &h, &channels, 4);
  Check(data != nullptr, "cannot read the picture " + name);
  Picture p = BlankPicture(w, h);
  std::copy(data, data + size_t(w) * size_t(h) * 4, p.rgba.begin());
  // The pixels have been copied into p by now, so the decoder's buffer can go.
  stbi_image_free(data);
  return p;
}
}  // namespace

Picture PictureFromBytes(const std::string& bytes, const std::string& name) {
  int channels = 0;
  return Decoded(bytes, name, channels);
}

Picture ReadPicture(const std::filesystem::path& path, bool alphaFromBrightness) {
  int channels = 0;
  Picture p = Decoded(ReadWholeFile(path), path.string(), channels);
  // Two channels are grey with alpha and four are RGBA. For one or three the decoder has filled in
  // 255, which the loop below replaces by the brightest channel: (200, 120, 40) gets alpha 200 and
  // black turns clear.
  bool hasAlpha = channels == 2 || channels == 4;
  if (!hasAlpha && alphaFromBrightness)
    for (size_t i = 0; i < p.rgba.size(); i += 4)
      p.rgba[i + 3] = std::max({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]});
  return p;
}

Rgb MeanColour(const Picture& p) {
  double sum[3] = {0, 0, 0};
  size_t n = 0;
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    // Colours stored under mostly transparent pixels would otherwise pull the mean towards
    // something nobody sees. The pixels that count weigh the same, whatever their alpha.
    if (p.rgba[i + 3] < 128) continue;
    for (int c = 0; c < 3; ++c) sum[c] += p.rgba[i + size_t(c)];
    ++n;
  }
  // With no pixel counted the division below would be by zero, so mid grey stands in.
  if (n == 0) return {128, 128, 128};
  return {int(std::lround(sum[0] / double(n))), int(std::lround(sum[1] / double(n))), int(std::lround(sum[2] / double(n)))};
}

Picture MirroredAcross(const Picture& p) {
  Picture out = BlankPicture(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      for (int c = 0; c < 4; ++c)
        out.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + size_t(c)] =
            p.rgba[(size_t(y) * size_t(p.width) + size_t(p.width - 1 - x)) * 4 + size_t(c)];
  return out;
}

Picture Resampled(const Picture& p, int width, int height) {
  Picture out = BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Integer division rounds down: from 8 columns to 4 it reads 0, 2, 4 and 6 and skips the
      // others, which is why narrow ringlets need RingProfileAt instead.
      int sx = x * p.width / width, sy = y * p.height / height;
      for (int c = 0; c < 4; ++c)
        out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)] =
            p.rgba[(size_t(sy) * size_t(p.width) + size_t(sx)) * 4 + size_t(c)];
    }
  return out;
}

Picture LightningPicture(int size, uint32_t seed) {
  Picture p = BlankPicture(size, size);
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // opaque black
  Noise noise(seed);
  // A random walk from the top centre down, with a glow of three pixels about it.
  double x = size / 2.0;
  for (int y = 0; y < size; ++y) {
    // One draw a row moves the bolt by at most size / 24 either way, 10 pixels at size 240; the
    // clamp then holds it between 36 and 204.
    x += (noise.Next() - 0.5) * size / 12.0;
    x = std::clamp(x, size * 0.15, size * 0.85);
    for (int dx = -3; dx <= 3; ++dx) {
      int px = int(x) + dx;
      if (px < 0 || px >= size) continue;
      double k = 1.0 / (1 + dx * dx);
      // The core (k = 1) comes out pure white; one pixel away k is 0.5, giving 100, 105, 128, and
      // three away it is 0.1.
      PutPixel(p, px, y, 200 * k + 55 * (dx == 0), 210 * k + 45 * (dx == 0), 255 * k, 255);
    }
  }
  return p;
}

Picture GlowPicture(int size, Rgb colour, double hardness) {
  Picture p = BlankPicture(size, size);
  double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double r = std::hypot(x - c, y - c) / c;
      // The test for r >= 1 also keeps pow from a negative base, which gives NaN for a fractional
      // exponent. At hardness 1 the exponent is 2, so halfway out alpha is 0.25 * 255, or 64. The
      // size must be at least 2, since c divides the radius.
      double a = r >= 1 ? 0 : std::pow(1 - r, 1.0 + hardness);
      PutPixel(p, x, y, colour.r, colour.g, colour.b, 255 * a);
    }
  return p;
}

Picture HaloPicture(int size, Rgb colour) {
  Picture p = BlankPicture(size, size);
  double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double r = std::hypot(x - c, y - c) / c;  // 0.5 is the body's disc
      // Both branches meet at 0.6 where r is 0.5, so the disc's rim shows no step. At r = 0.75 the
      // alpha is 0.6 * 0.25 = 0.15.
      double a = r < 0.5 ? 0.6 : r >= 1 ? 0 : 0.6 * std::pow((1 - r) / 0.5, 2);
      PutPixel(p, x, y, colour.r, colour.g, colour.b, 255 * a);
    }
  return p;
}

Picture DustyRingProfile(int width, uint32_t seed) {
  Picture p = BlankPicture(width, 2);
  for (int x = 0; x < width; ++x) {
    double u = double(x) / (width - 1);
    double bands = 0.5 + 0.5 * ValueNoise(u * 24, 0.5, 24, seed);
    // Alpha ramps up over the outer tenth at each end, so u = 0.05 gives half strength and both
    // borders are fully clear.
    double edge = std::min(1.0, std::min(u, 1 - u) * 10);
    for (int y = 0; y < 2; ++y) PutPixel(p, x, y, 170 * bands + 40, 150 * bands + 40, 130 * bands + 40, 160 * bands * edge);
  }
  return p;
}

Picture RingletProfile(int width, uint32_t seed) {
  Picture p = BlankPicture(width, 2);
  Noise noise(seed);
  // Each ringlet keeps to the middle 60 percent of its own twelfth, so centres lie at least 3
  // percent of the width apart. Every ringlet takes four draws in a fixed order: centre, half
  // width, grey, alpha.
  for (int k = 0; k < 12; ++k) {
    // Ringlets spread over the annulus, each 0.4 to 1.6 percent of it wide.
    const double centre = 0.04 + 0.92 * (k + 0.2 + 0.6 * noise.Next()) / 12;
    const double half = (0.002 + 0.006 * noise.Next()) * width;
    const double grey = 150 + 80 * noise.Next(), alpha = 170 + 85 * noise.Next();
    for (int x = 0; x < width; ++x) {
      const double d = std::fabs(x + 0.5 - centre * width);
      if (d > half + 1) continue;
      // A one-pixel ramp softens the border: a pixel centre 0.25 beyond half gets 0.75 of the
      // alpha.
      const double edge = std::clamp(half + 1 - d, 0.0, 1.0);
      for (int y = 0; y < 2; ++y) PutPixel(p, x, y, grey, grey * 0.97, grey * 0.92, alpha * edge);
    }
  }
  return p;
}

Picture RingProfileAt(const Picture& profile, int width, int height) {
  Picture out = BlankPicture(width, height);
  const int from = profile.width;
  for (int x = 0; x < width; ++x) {
    // Narrowing 1024 columns to 256, column 10 covers 40 to 43. When widening, the span could be
    // empty, and a + 1 keeps one source column in it. Equal alphas keep the leftmost.
    const int a = x * from / width, b = std::max(a + 1, (x + 1) * from / width);
    int best = a;
    for (int sx = a; sx < b && sx < from; ++sx)
      if (profile.rgba[size_t(sx) * 4 + 3] > profile.rgba[size_t(best) * 4 + 3]) best = sx;
    for (int y = 0; y < height; ++y)
      for (size_t c = 0; c < 4; ++c)
        out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + c] = profile.rgba[size_t(best) * 4 + c];
  }
  return out;
}

Picture DensestBandOpaque(Picture p) {
  int densest = 0;
  for (size_t i = 3; i < p.rgba.size(); i += 4) densest = std::max(densest, int(p.rgba[i]));
  // A fully clear profile would divide by zero below, and one that already reaches 255 needs no
  // scaling.
  if (densest == 0 || densest == 255) return p;
  // Adding densest / 2 rounds to nearest: with densest 100, alpha 50 becomes 128 and 100 becomes
  // exactly 255, so nothing overflows the byte.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = uint8_t((p.rgba[i] * 255 + densest / 2) / densest);
  return p;
}

Picture RockPicture(int size, Rgb tint, uint32_t seed) {
  Picture p = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double v = 0, amplitude = 0.5;
      for (int octave = 0; octave < 4; ++octave) {
        int cells = 8 << octave;
        // The period equals the number of cells across the picture, 8, 16, 32 and 64, so the rock
        // tiles in both directions. The amplitudes sum to 0.9375, which keeps k between 0.45 and
        // 1.2.
        v += amplitude * ValueNoise(double(x) * cells / size, double(y) * cells / size, cells, seed + uint32_t(octave));
        amplitude /= 2;
      }
      double k = 0.45 + 0.8 * v;
      PutPixel(p, x, y, tint.r * k, tint.g * k, tint.b * k, 255);
    }
  return p;
}

Picture HazePicture(int width, int height, Rgb colour) {
  Picture p = BlankPicture(width, height);
  for (int y = 0; y < height; ++y) {
    double latitude = std::fabs((y + 0.5) / height - 0.5) * 2;  // 0 equator, 1 pole
    // Alpha falls from 200 at the equator to 100 at the poles; halfway, at latitude 0.5, it is
    // 175.
    double a = 200 * (1 - 0.5 * latitude * latitude);
    for (int x = 0; x < width; ++x) PutPixel(p, x, y, colour.r, colour.g, colour.b, a);
  }
  return p;
}

}  // namespace media

namespace media {

namespace {

// Noise of four octaves that wraps round the body (u) and is continuous from pole to pole.
double MapNoise(int x, int y, int width, int height, int baseCells, uint32_t seed) {
  double v = 0, amplitude = 0.5;
  for (int octave = 0; octave < 4; ++octave) {
    int cells = baseCells << octave;
    // y is divided by the width too, which keeps the cells square. On a 2:1 map y covers only half
    // the period, so the two poles do not repeat each other.
    v += amplitude * ValueNoise(double(x) * cells / width, double(y) * cells / width, cells, seed + uint32_t(octave));
    amplitude /= 2;
  }
  (void)height;
  return v;  // about 0 to 0.94
}

}  // namespace

Picture BandedSurfacePicture(int width, int height, Rgb tint, uint32_t seed) {
  Picture p = BlankPicture(width, height);
  // Two lattice points fix the look for a seed: where the bands start and how many there are, from
  // 5 to just under 11.
  const double phase = Lattice(1, 2, seed) * 6.28318530718, bands = 5 + Lattice(3, 4, seed) * 6;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double latitude = (y + 0.5) / height;  // 0 to 1 from pole to pole
      double swirl = 0.08 * MapNoise(x, y, width, height, 4, seed);
      double band = std::sin((latitude + swirl) * bands * 6.28318530718 + phase);
      // k runs from 0.48 to about 1.06. The offset of 7 keeps these octaves' seeds clear of the
      // swirl's, which use seed to seed + 3, so the mottling does not follow the swirl.
      double k = 0.7 + 0.22 * band + 0.15 * MapNoise(x, y, width, height, 8, seed + 7);
      PutPixel(p, x, y, tint.r * k, tint.g * k, tint.b * k, 255);
    }
  return p;
}

Picture RockySurfacePicture(int width, int height, Rgb tint, uint32_t seed) {
  Picture p = BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double k = 0.35 + 0.85 * MapNoise(x, y, width, height, 4, seed);
      PutPixel(p, x, y, tint.r * k, tint.g * k, tint.b * k, 255);
    }
  return p;
}

Picture CloudPicture(int width, int height, Rgb tint, uint32_t seed) {
  Picture p = BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double v = MapNoise(x, y, width, height, 4, seed);
      // Noise up to 0.35 is clear sky and from 0.75 on full cloud; 0.55 gives half alpha.
      double a = std::clamp((v - 0.35) * 2.5, 0.0, 1.0);
      PutPixel(p, x, y, 200 + tint.r / 5.0, 200 + tint.g / 5.0, 200 + tint.b / 5.0, 255 * a);
    }
  return p;
}

Picture LavaPicture(int width, int height, uint32_t seed) {
  Picture p = BlankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Cracks where the noise crosses its middle: a thin bright seam in a dark crust.
      double v = MapNoise(x, y, width, height, 4, seed);
      // 0.47 is about half of MapNoise's largest sum. The seam fades out 1 / 18, about 0.056,
      // either side of it, so a larger factor makes thinner cracks.
      double seam = std::clamp(1 - std::fabs(v - 0.47) * 18, 0.0, 1.0);
      double crust = 25 + 30 * MapNoise(x, y, width, height, 8, seed + 5);
      PutPixel(p, x, y, crust + 230 * seam, crust * 0.8 + 120 * seam, crust * 0.7 + 20 * seam, 255);
    }
  return p;
}

Picture RadialGlowPicture(int width, int height, Rgb tint) {
  Picture p = BlankPicture(width, height);
  double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double r = std::hypot((x - cx) / cx, (y - cy) / cy);
      // The fade is in the colour while alpha stays 255, unlike GlowPicture. Width and height must
      // each be at least 2, as cx and cy divide the offsets.
      double k = r >= 1 ? 0 : std::pow(1 - r, 2);
      PutPixel(p, x, y, tint.r * k, tint.g * k, tint.b * k, 255);
    }
  return p;
}

}  // namespace media
