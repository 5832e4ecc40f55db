/*
 * Paints opaque RGBA pictures in memory, pixel by pixel. Generated pictures start from Blank's
 * black canvas, turn each pixel's position into a brightness and store the scaled colour through
 * Put; the two tinting functions take the brightness from a source picture and write the bytes
 * directly. Rounding and clamping come last, in Byte, so gains and added highlights may overshoot
 * 255. Flames, fire rings and exhausts draw their random values before the pixel loop, so the
 * order in which pixels are visited has no effect on the shapes.
 */
#include "media/lib/star_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "media/lib/random.h"

namespace media {

namespace {

constexpr double kPi = std::numbers::pi;

// Rounds first and clamps after, so 254.6 becomes 255, 300 stays at 255 and -3 becomes 0 instead
// of wrapping round in the byte.
uint8_t Byte(double v) { return uint8_t(std::clamp(int(std::lround(v)), 0, 255)); }

Picture Blank(int width, int height, uint8_t alpha) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgba.assign(size_t(width) * size_t(height) * 4, 0);
  // Alpha is the fourth byte of each pixel, at offsets 3, 7, 11 and so on.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = alpha;
  return p;
}

// Does no bounds check: x and y must lie inside the picture. Rows are stored one after another, so
// pixel (2, 1) of a picture 4 wide starts at byte (1 * 4 + 2) * 4 = 24.
void Put(Picture& p, int x, int y, double r, double g, double b, double a) {
  uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  px[0] = Byte(r), px[1] = Byte(g), px[2] = Byte(b), px[3] = Byte(a);
}

// Distance from the picture's centre in units of its half width.
double Radius(int x, int y, int size) {
  // The middle of the pixel grid: with size 5, c is 2, the edge midpoints get 1 and the corners
  // about 1.41. The size must be above 1, since c divides.
  double c = (size - 1) / 2.0;
  return std::hypot(x - c, y - c) / c;
}

}  // namespace

double ColourClassTemperature(int colourClass) {
  static const double kTemperature[8] = {5800, 5800, 35000, 9000, 6700, 17000, 4500, 3200};
  // Slot 0 only pads the table so that classes index it directly; a class outside 1 to 7 gets
  // class 1's 5800.
  return kTemperature[colourClass >= 1 && colourClass <= 7 ? colourClass : 1];
}

Rgb ColourClassColour(int colourClass) {
  // The A class's pictures are the neutral ones that real star colours tint: white, as its
  // stars look.
  if (colourClass == 3) return {255, 255, 255};
  // The black body's colour, saturated a little (each channel to the power 1.6) so that the
  // classes read apart on the screen: an M star red, a B star blue.
  Rgb c = ColourFromTemperature(ColourClassTemperature(colourClass));
  // Full channels stay at 255 while weaker ones drop, 128 to 85 for instance, which widens the gap
  // between them.
  auto saturate = [](int v) { return int(std::lround(255 * std::pow(v / 255.0, 1.6))); };
  return {saturate(c.r), saturate(c.g), saturate(c.b)};
}

Picture TintedSurfaceMap(const Picture& sun, Rgb colour, double gain) {
  Picture p = Blank(sun.width, sun.height, 255);
  for (size_t i = 0; i < sun.rgba.size(); i += 4) {
    // The weights add up to 1, so a white pixel gives l = 1 and, at gain 1, exactly the class
    // colour.
    double l = (0.2126 * sun.rgba[i] + 0.7152 * sun.rgba[i + 1] + 0.0722 * sun.rgba[i + 2]) / 255.0;
    p.rgba[i] = Byte(colour.r * l * gain);
    p.rgba[i + 1] = Byte(colour.g * l * gain);
    p.rgba[i + 2] = Byte(colour.b * l * gain);
  }
  return p;
}

Picture StarDiscPicture(int size, Rgb colour, double gain, bool ring) {
  Picture p = Blank(size, size, 255);
  const double rim = 0.8;  // the disc's radius in half widths
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double r = Radius(x, y, size) / rim;
      double k = 0;
      if (r < 1) {
        // Cosine of the angle between the line of sight and the star's surface: 1 at the centre, 0
        // at the rim, where k has fallen to 0.4.
        double mu = std::sqrt(1 - r * r);
        k = 1 - 0.6 * (1 - mu);
      } else if (ring && r < 1 / rim) {
        // Runs from 0 at the rim to 1 at the half width (r = 1.25), so the glow reaches zero
        // before the picture's edge cuts it.
        double t = (r - 1) / (1 / rim - 1);
        k = 0.35 * (1 - t) * (1 - t);
      }
      Put(p, x, y, colour.r * k * gain, colour.g * k * gain, colour.b * k * gain, 255);
    }
  return p;
}

Picture FlamePicture(int size, Rgb colour, uint32_t seed, int tongues) {
  Picture p = Blank(size, size, 255);
  Rng rng(seed);
  std::vector<double> centre(static_cast<size_t>(tongues)), width(static_cast<size_t>(tongues)),
      height(static_cast<size_t>(tongues));
  // The order of these draws is part of the result: swapping or adding one changes every later
  // tongue for the same seed.
  for (int t = 0; t < tongues; ++t) {
    centre[size_t(t)] = rng.Uniform();
    width[size_t(t)] = 0.04 + 0.08 * rng.Uniform();
    height[size_t(t)] = 0.4 + 0.6 * rng.Uniform();
  }
  for (int y = 0; y < size; ++y) {
    double up = 1 - double(y) / (size - 1);  // 0 at the bottom edge
    for (int x = 0; x < size; ++x) {
      double u = double(x) / (size - 1), k = 0;
      for (int t = 0; t < tongues; ++t) {
        double h = height[size_t(t)];
        if (up > h) continue;
        double w = width[size_t(t)] * (1 - up / h);
        // The sine sways the tongue with height, its phase shifted by t so that neighbours bend
        // differently. At the tip w is 0, and the floor of 1e-3 keeps the division finite.
        double d = (u - centre[size_t(t)] - 0.03 * std::sin(up * 12 + t)) / std::max(w, 1e-3);
        // The strongest tongue wins; a sum would make overlaps brighter than either flame.
        k = std::max(k, std::exp(-d * d) * (1 - up / h));
      }
      // The colour is already full at k = 0.625; above that only the added red and green grow,
      // turning the roots yellower.
      double hot = std::min(1.0, k * 1.6);
      Put(p, x, y, colour.r * hot + 60 * k, colour.g * hot + 40 * k * k, colour.b * hot * 0.8, 255);
    }
  }
  return p;
}

Picture FireRingPicture(int size, Rgb colour, uint32_t seed, int tongues, double ring) {
  Picture p = Blank(size, size, 255);
  Rng rng(seed);
  const size_t n = static_cast<size_t>(tongues);
  std::vector<double> angle(n), width(n), reach(n);
  for (int t = 0; t < tongues; ++t) {
    angle[size_t(t)] = rng.Uniform() * 2 * kPi;
    width[size_t(t)] = 0.08 + 0.12 * rng.Uniform();   // radians at the root
    reach[size_t(t)] = ring * (0.6 + 1.6 * rng.Uniform());
  }
  const double half = 0.5 * (size - 1);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = (x - half) / half, dy = (y - half) / half;
      const double rho = std::sqrt(dx * dx + dy * dy), theta = std::atan2(dy, dx);
      const double out = rho - ring;
      // A soft glow hugging the ring, and the tongues beyond it.
      double k = 0.55 * std::exp(-(out * out) / (0.0016 + 0.02 * ring * ring));
      // Starting slightly inside the ring lets the roots overlap it without a gap.
      if (out > -0.02)
        for (int t = 0; t < tongues; ++t) {
          const double h = reach[size_t(t)];
          if (out > h) continue;
          const double along = std::max(0.0, out) / h;
          // Wraps the difference into -pi to pi, so a tongue crossing the seam of atan2 stays
          // whole: -3.1 against 3.1 gives 0.08, not -6.2.
          double d = std::remainder(theta - angle[size_t(t)] - 0.4 * along * std::sin(3.0 * t), 2 * kPi);
          d /= std::max(width[size_t(t)] * (1 - 0.8 * along), 1e-3);
          k = std::max(k, std::exp(-d * d) * (1 - along));
        }
      if (std::max(std::abs(dx), std::abs(dy)) > kFireExtent) k = 0;
      const double hot = std::min(1.0, k * 1.5);
      Put(p, x, y, colour.r * hot + 50 * k * k, colour.g * hot + 40 * k * k, colour.b * hot * 0.9, 255);
    }
  return p;
}

Picture TintedGlow(const Picture& grey, Rgb colour) {
  Picture p = Blank(grey.width, grey.height, 255);
  for (size_t i = 0; i < grey.rgba.size(); i += 4) {
    double l = std::max({grey.rgba[i], grey.rgba[i + 1], grey.rgba[i + 2]}) / 255.0;
    // The centre goes white, the glow keeps the colour.
    double white = l * l * l;
    // At l = 0.5 the white share is 0.125, so a channel of 100 becomes (87.5 + 31.9) * 0.5, or 60;
    // at l = 1 it is 255.
    p.rgba[i] = Byte((colour.r * (1 - white) + 255 * white) * l);
    p.rgba[i + 1] = Byte((colour.g * (1 - white) + 255 * white) * l);
    p.rgba[i + 2] = Byte((colour.b * (1 - white) + 255 * white) * l);
  }
  return p;
}

Picture BlackHolePicture(int size) {
  Picture p = Blank(size, size, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double r = Radius(x, y, size);
      double k = r < 0.3 ? 0 : std::exp(-std::pow((r - 0.42) / 0.12, 2));
      double angle = std::atan2(y - size / 2.0, x - size / 2.0);
      // Five brighter arms, wound into a spiral by the r term, vary the ring between half and full
      // strength.
      k *= 0.75 + 0.25 * std::sin(angle * 5 + r * 20);
      Put(p, x, y, 255 * k, 170 * k, 90 * k, 255);
    }
  return p;
}

Picture ExhaustPicture(int size, Rgb colour, uint32_t seed) {
  Picture p = Blank(size, size, 255);
  Rng rng(seed);
  std::vector<double> streak(static_cast<size_t>(size));
  // One factor for each column, shared by all rows, makes the streaks run along the height.
  for (double& s : streak) s = 0.6 + 0.4 * rng.Uniform();
  for (int y = 0; y < size; ++y) {
    double along = double(y) / (size - 1);
    for (int x = 0; x < size; ++x) {
      double across = std::fabs(2.0 * x / (size - 1) - 1);
      double k = std::max(0.0, 1 - across) * (1 - 0.7 * along) * streak[size_t(x)];
      Put(p, x, y, colour.r * k, colour.g * k, colour.b * k, 255);
    }
  }
  return p;
}

Picture ConeGradientPicture(int size, Rgb colour) {
  Picture p = Blank(size, size, 255);
  for (int y = 0; y < size; ++y) {
    double k = double(y) / (size - 1);
    for (int x = 0; x < size; ++x) Put(p, x, y, colour.r * k, colour.g * k, colour.b * k, 255);
  }
  return p;
}

Picture FlatPicture(int size, Rgb colour) {
  Picture p = Blank(size, size, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) Put(p, x, y, colour.r, colour.g, colour.b, 255);
  return p;
}

Picture GhostPicture(int size, Rgb colour, bool ring) {
  Picture p = Blank(size, size, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double r = Radius(x, y, size);
      // The ring peaks at 0.8 of the half width; the disc falls from 0.5 at the centre to 0 at r =
      // 1.
      double k = ring ? std::exp(-std::pow((r - 0.8) / 0.06, 2)) : (r < 1 ? 0.5 * (1 - r * r) : 0);
      Put(p, x, y, colour.r * k, colour.g * k, colour.b * k, 255);
    }
  return p;
}

}  // namespace media
