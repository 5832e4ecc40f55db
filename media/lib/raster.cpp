/*
 * Draws small RGBA pictures in memory by testing sample points against shapes. A shape function
 * gives FillSampled a bounding box and an inside test, and the share of samples that hit goes to
 * Blend, which mixes the colour into the pixel. A picture starts as one solid colour and later
 * shapes paint over earlier ones, so the order of the calls is the layering. Blending leaves the
 * alpha byte alone, so RingedPlanetPicture draws its shapes twice and takes its alpha from a white
 * copy.
 */
#include "media/lib/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/lib/random.h"

namespace media {

namespace {

// Sixteen samples a pixel, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;  // per pixel side

// Blends the colour over the pixel by the coverage (0 ... 1).
void Blend(WordPicture& p, int x, int y, float coverage, Lettering c) {
  // Pixels outside the picture are dropped here, as are those no sample hit.
  if (x < 0 || y < 0 || x >= p.width || y >= p.height || coverage <= 0) return;
  coverage = std::min(coverage, 1.0f);
  uint8_t* out = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  const uint8_t rgb[3] = {c.r, c.g, c.b};
  // Rounds to the nearest byte: white at half coverage over black gives 127.5, stored as 128. The
  // fourth byte, alpha, is not touched.
  for (int i = 0; i < 3; ++i) out[i] = uint8_t(std::lround(out[i] + (rgb[i] - out[i]) * coverage));
}

// Fills every pixel of the box whose samples pass the test.
template <class Inside>
void FillSampled(WordPicture& p, float x0, float y0, float x1, float y1, Lettering c, Inside inside) {
  // The box is clipped to the picture before the loops, so a shape may overhang an edge, and one
  // wholly outside gives empty loops. Rounding outward may take in an extra row or column, whose
  // samples then miss and change nothing.
  int px0 = std::max(0, int(std::floor(x0))), py0 = std::max(0, int(std::floor(y0)));
  int px1 = std::min(p.width - 1, int(std::ceil(x1))), py1 = std::min(p.height - 1, int(std::ceil(y1)));
  for (int y = py0; y <= py1; ++y)
    for (int x = px0; x <= px1; ++x) {
      int hits = 0;
      // The samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
      // pixel's side, never on its border.
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += inside(float(x) + (float(sx) + 0.5f) / kSamples, float(y) + (float(sy) + 0.5f) / kSamples);
      Blend(p, x, y, float(hits) / float(kSamples * kSamples), c);
    }
}

}  // namespace

WordPicture SolidPicture(int width, int height, Lettering colour) {
  // The 255 fill makes the alpha opaque; the loop then rewrites just the three colour bytes.
  WordPicture p{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 255)};
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = colour.r;
    p.rgba[i + 1] = colour.g;
    p.rgba[i + 2] = colour.b;
  }
  return p;
}

// The outline closes itself, since the edge loop starts by pairing the first point with the last.
// Callers need not repeat the first point.
void FillPolygon(WordPicture& picture, const std::vector<Point2>& points, Lettering colour) {
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point2& q : points) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  FillSampled(picture, x0, y0, x1, y1, colour, [&](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point2 &a = points[i], &b = points[j];
      // Each edge crossed to the right of the sample flips the answer. Comparing both ends with
      // the same strict test counts a shared corner once, and it skips horizontal edges, for which
      // the division would be by zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  });
}

void FillRing(WordPicture& picture, Point2 centre, float outer, float inner, Lettering colour) {
  FillSampled(picture, centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, colour,
              [&](float x, float y) {
                float d = std::hypot(x - centre.x, y - centre.y);
                return d <= outer && d >= inner;
              });
}

// Builds a rectangle by stepping half the width to each side along the normal. From (0, 10) to
// (20, 10) at width 4 the corners lie at y 12 and 8. The ends are cut square at the two points,
// and a stroke of no length draws nothing, as it has no direction.
void FillStroke(WordPicture& picture, Point2 from, Point2 to, float width, Lettering colour) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float length = std::hypot(dx, dy);
  if (length <= 0) return;
  float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  FillPolygon(picture, {{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}},
              colour);
}

void FillFrame(WordPicture& picture, float left, float top, float right, float bottom, float width, Lettering colour) {
  FillSampled(picture, left, top, right, bottom, colour, [&](float x, float y) {
    bool inOuter = x >= left && x <= right && y >= top && y <= bottom;
    // The frame grows inward. When the width reaches half the shorter side no sample can be in the
    // inner box, and the rectangle is filled solid.
    bool inInner = x > left + width && x < right - width && y > top + width && y < bottom - width;
    return inOuter && !inInner;
  });
}

WordPicture ArrowPicture(int width, int height, Pointing pointing, Lettering colour) {
  WordPicture p = SolidPicture(width, height);
  // Drawn pointing right in a unit square, then turned.
  const Point2 unit[] = {{0.12f, 0.40f}, {0.52f, 0.40f}, {0.52f, 0.18f}, {0.90f, 0.50f},
                         {0.52f, 0.82f}, {0.52f, 0.60f}, {0.12f, 0.60f}};
  std::vector<Point2> shape;
  for (Point2 u : unit) {
    Point2 q = u;
    // With y growing downward, the tip at (0.90, 0.50) goes to (0.10, 0.50) for Left, (0.50, 0.90)
    // for Down and (0.50, 0.10) for Up.
    switch (pointing) {
      case Pointing::Right: break;
      case Pointing::Left: q = {1 - u.x, u.y}; break;
      case Pointing::Down: q = {u.y, u.x}; break;
      case Pointing::Up: q = {u.y, 1 - u.x}; break;
    }
    shape.push_back({q.x * float(width), q.y * float(height)});
  }
  FillPolygon(p, shape, colour);
  return p;
}

WordPicture MagnifierPicture(int size, Lettering colour) {
  WordPicture p = SolidPicture(size, size);
  float s = float(size);
  Point2 centre{s * 0.42f, s * 0.42f};
  FillRing(p, centre, s * 0.30f, s * 0.20f, colour);
  // The handle starts where the ring's outer edge meets the diagonal: 0.42 + 0.30 * 0.707 is about
  // 0.63. Moving or resizing the ring means moving this point too.
  FillStroke(p, {s * 0.63f, s * 0.63f}, {s * 0.90f, s * 0.90f}, s * 0.14f, colour);
  return p;
}

WordPicture CalendarPicture(int size, Lettering colour) {
  WordPicture p = SolidPicture(size, size);
  float s = float(size);
  FillFrame(p, s * 0.10f, s * 0.16f, s * 0.90f, s * 0.90f, s * 0.05f, colour);
  FillPolygon(p, {{s * 0.10f, s * 0.16f}, {s * 0.90f, s * 0.16f}, {s * 0.90f, s * 0.32f}, {s * 0.10f, s * 0.32f}}, colour);
  for (float x : {0.30f, 0.70f}) FillStroke(p, {s * x, s * 0.08f}, {s * x, s * 0.22f}, s * 0.06f, colour);
  // Five days across, three weeks down.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 5; ++column) {
      // The last column and row start at 0.72 and end at 0.81, inside the frame's inner edge at
      // 0.85. The first row, at 0.42, clears the bar that ends at 0.32.
      float left = s * (0.18f + 0.135f * float(column)), top = s * (0.42f + 0.15f * float(row));
      float side = s * 0.09f;
      FillPolygon(p, {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}}, colour);
    }
  return p;
}

WordPicture CheckBoxPicture(int size, bool ticked, Lettering colour) {
  WordPicture p = SolidPicture(size, size);
  float s = float(size);
  FillFrame(p, s * 0.15f, s * 0.15f, s * 0.85f, s * 0.85f, s * 0.06f, colour);
  if (ticked) {
    float w = s * 0.11f;
    // The two strokes overlap around the tick's corner, since square ends that merely met there
    // would leave a notch.
    FillStroke(p, {s * 0.27f, s * 0.50f}, {s * 0.44f, s * 0.68f}, w, colour);
    FillStroke(p, {s * 0.41f, s * 0.69f}, {s * 0.74f, s * 0.30f}, w, colour);
  }
  return p;
}

WordPicture StarFieldPicture(int width, int height, int stars, uint32_t seed) {
  WordPicture p = SolidPicture(width, height);
  Rng random(seed);
  for (int i = 0; i < stars; ++i) {
    // Each star takes four numbers in a fixed order: x, y, brightness, warmth. Another draw, or a
    // different order, would change the whole sky for a given seed.
    Point2 at{float(random.Uniform()) * float(width), float(random.Uniform()) * float(height)};
    float brightness = float(random.Uniform());
    brightness = brightness * brightness;  // many faint stars, few bright ones
    // A touch of colour: blue-white to yellow-white.
    float warmth = float(random.Uniform());
    // The faintest star keeps a quarter of its base colour, so none vanishes into the black.
    auto level = [&](float base) { return uint8_t(std::clamp(base * (0.25f + 0.75f * brightness), 0.0f, 255.0f)); };
    Lettering c{level(200 + 55 * warmth), level(210 + 30 * warmth), level(255 - 40 * warmth)};
    // Brightness is already squared, so the radius follows the fourth power of the draw: from 0.45
    // pixels to just under 1.55, with large stars rare.
    float radius = 0.45f + 1.1f * brightness * brightness;
    FillRing(p, at, radius, 0, c);
  }
  return p;
}

}  // namespace media

namespace media {

namespace {
// Half of a tilted elliptical band around the centre: the far half (drawn behind the body)
// or the near half (in front of it).
std::vector<Point2> RingHalf(float s, bool nearHalf) {
  // The tilt is in radians; with y downward a negative angle lifts the band's right end.
  const float cx = s * 0.5f, cy = s * 0.5f, tilt = -0.35f;
  const float outerA = s * 0.48f, outerB = s * 0.17f, innerA = s * 0.34f, innerB = s * 0.10f;
  const float ct = std::cos(tilt), st = std::sin(tilt);
  auto at = [&](float a, float b, float t) {
    float x = a * std::cos(t), y = b * std::sin(t);
    return Point2{cx + x * ct - y * st, cy + x * st + y * ct};
  };
  std::vector<Point2> band;
  // Angles from 0 to pi have a positive sine and so give the lower half, which is the near one;
  // the far half starts at pi.
  const float pi = std::numbers::pi_v<float>, start = nearHalf ? 0.0f : pi;
  const int steps = 24;
  // Out along the outer arc and back along the inner one, so the 50 points form one closed outline
  // that does not cross itself.
  for (int i = 0; i <= steps; ++i) band.push_back(at(outerA, outerB, start + pi * float(i) / steps));
  for (int i = steps; i >= 0; --i) band.push_back(at(innerA, innerB, start + pi * float(i) / steps));
  return band;
}

// The picture's shapes in their colours, or all in white for the coverage the alpha takes.
WordPicture DrawRingedPlanet(int size, bool mask) {
  WordPicture p = SolidPicture(size, size);
  const float s = float(size);
  auto colour = [mask](Lettering c) { return mask ? Lettering{255, 255, 255} : c; };
  const Lettering ring{214, 196, 150}, disc{226, 182, 96}, band{176, 128, 62}, light{250, 226, 160};
  // Far half, disc, near half: this order makes the ring pass behind the body and then in front of
  // it.
  FillPolygon(p, RingHalf(s, false), colour(ring));
  FillRing(p, {s * 0.5f, s * 0.5f}, s * 0.27f, 0, colour(disc));
  if (!mask) {
    FillStroke(p, {s * 0.26f, s * 0.47f}, {s * 0.74f, s * 0.40f}, s * 0.07f, band);
    FillRing(p, {s * 0.42f, s * 0.38f}, s * 0.07f, 0, light);
  }
  FillPolygon(p, RingHalf(s, true), colour(ring));
  return p;
}
}  // namespace

WordPicture RingedPlanetPicture(int size) {
  WordPicture p = DrawRingedPlanet(size, false);
  // White shapes over black leave the accumulated coverage, 0 to 255, in each colour byte.
  const WordPicture cover = DrawRingedPlanet(size, true);
  // Divides the black back out: a 226 at half coverage was stored as 113 with alpha 128, and 113 *
  // 255 / 128 gives 225. The cap at 255 catches rounding, and a pixel with no coverage is set to 0
  // instead of dividing by zero.
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    const uint8_t alpha = cover.rgba[i];
    // Colours blended over black come back whole where the shape covers part of a pixel.
    for (size_t c = 0; c < 3; ++c)
      p.rgba[i + c] = alpha ? uint8_t(std::min(255, int(p.rgba[i + c]) * 255 / alpha)) : 0;
    p.rgba[i + 3] = alpha;
  }
  return p;
}

}  // namespace media
