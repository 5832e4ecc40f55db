/*
 * Paints small pictures out of filled discs, strokes and polygons. SettingDrawingPicture makes a
 * square background, wraps it in a Pen that turns 0 to 1 coordinates into pixels, and hands that
 * to the one function chosen by the enumerator. Shapes go straight into the shared picture, so
 * their order matters: later ones cover or dim earlier ones. Scattered drawings seed their own
 * generator with a constant, which keeps them repeatable. The flags need no Pen and work in
 * pixels, as their sides differ.
 */
#include "media/lib/settings_drawings.h"

#include <cmath>
#include <numbers>

#include "media/lib/random.h"

namespace media {

namespace {

// DrawShadows divides by kLight's red channel, so that channel must not be 0.
constexpr Lettering kLight = kLitLettering, kMid = kTitleLettering, kDark = kFaceLettering;

// A pen on a square picture whose sides run from 0 to 1.
struct Pen {
  // Borrowed, so the picture must outlive the pen; the drawing functions change it even through a
  // const Pen.
  WordPicture& p;
  // Pixels per unit: at 64, At(0.5, 0.25) is the point (32, 16).
  float s;
  Point2 At(float x, float y) const { return {x * s, y * s}; }
  void Disc(float x, float y, float r, Lettering c) const { FillRing(p, At(x, y), r * s, 0, c); }
  // The width is taken inwards from r: radius 0.40 with width 0.05 covers 0.35 to 0.40.
  void Ring(float x, float y, float r, float width, Lettering c) const { FillRing(p, At(x, y), r * s, (r - width) * s, c); }
  void Line(float x0, float y0, float x1, float y1, float width, Lettering c) const {
    FillStroke(p, At(x0, y0), At(x1, y1), width * s, c);
  }
  void Box(float x0, float y0, float x1, float y1, Lettering c) const {
    FillPolygon(p, {At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1)}, c);
  }
  // A closed outline through points at these radii around a centre, evenly turned.
  void Blob(float x, float y, const std::vector<float>& radii, Lettering c) const {
    std::vector<Point2> points;
    for (size_t i = 0; i < radii.size(); ++i) {
      // The first radius points to +x and the others turn towards +y; ten radii stand 36 degrees
      // apart.
      double a = 2 * std::numbers::pi * double(i) / double(radii.size());
      points.push_back(At(x + radii[i] * float(std::cos(a)), y + radii[i] * float(std::sin(a))));
    }
    FillPolygon(p, points, c);
  }
};

void DrawObjectQuality(const Pen& pen) {
  pen.Disc(0.5f, 0.5f, 0.40f, kDark);
  pen.Ring(0.5f, 0.5f, 0.40f, 0.05f, kLight);
  // Meridians as ellipses squeezed across.
  for (float squeeze : {0.15f, 0.30f}) {
    std::vector<Point2> outline;
    // Runs to 48 inclusive so that the last point repeats the first: 49 points make 48 strokes and
    // a closed outline.
    for (int i = 0; i <= 48; ++i) {
      double a = 2 * std::numbers::pi * i / 48;
      // The half height equals the disc's radius, so both ellipses meet at its top and bottom.
      outline.push_back(pen.At(0.5f + squeeze * float(std::cos(a)), 0.5f + 0.40f * float(std::sin(a))));
    }
    for (size_t i = 0; i + 1 < outline.size(); ++i) FillStroke(pen.p, outline[i], outline[i + 1], 0.03f * pen.s, kMid);
  }
  pen.Line(0.1f, 0.5f, 0.9f, 0.5f, 0.03f, kMid);
}

void DrawTextureQuality(const Pen& pen) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      // Four cells of 0.19 from 0.12 end at 0.88, leaving the same margin on both sides.
      float x = 0.12f + 0.19f * float(column), y = 0.12f + 0.19f * float(row);
      pen.Box(x, y, x + 0.19f, y + 0.19f, (row + column) % 2 ? kDark : kLight);
    }
}

void DrawAsteroid(const Pen& pen) {
  pen.Blob(0.5f, 0.52f, {0.36f, 0.30f, 0.38f, 0.33f, 0.27f, 0.35f, 0.31f, 0.39f, 0.28f, 0.34f}, kMid);
  pen.Disc(0.40f, 0.44f, 0.07f, kDark);
  pen.Disc(0.60f, 0.60f, 0.05f, kDark);
  pen.Disc(0.58f, 0.38f, 0.04f, kLight);
}

void DrawNebula(const Pen& pen) {
  // The large dark discs come first; painted later, they would hide the smaller, brighter ones.
  pen.Disc(0.38f, 0.55f, 0.24f, kDark);
  pen.Disc(0.60f, 0.45f, 0.26f, kDark);
  pen.Disc(0.50f, 0.52f, 0.16f, kMid);
  pen.Disc(0.62f, 0.44f, 0.10f, kLight);
}

void DrawFarGalaxies(const Pen& pen) {
  // Centre x, centre y and half width of each ellipse. The half height is 0.45 of the half width,
  // so the first is 0.10 by 0.045.
  const float places[][3] = {{0.22f, 0.25f, 0.10f}, {0.70f, 0.20f, 0.07f}, {0.45f, 0.50f, 0.12f},
                             {0.78f, 0.62f, 0.08f}, {0.25f, 0.78f, 0.07f}, {0.62f, 0.85f, 0.06f}};
  for (const auto& g : places) {
    std::vector<Point2> ellipse;
    // Stops before a full turn, because a filled polygon closes itself, unlike the separate
    // strokes in DrawObjectQuality.
    for (int i = 0; i < 24; ++i) {
      double a = 2 * std::numbers::pi * i / 24;
      ellipse.push_back(pen.At(g[0] + g[2] * float(std::cos(a)), g[1] + g[2] * 0.45f * float(std::sin(a))));
    }
    FillPolygon(pen.p, ellipse, kMid);
    pen.Disc(g[0], g[1], g[2] * 0.3f, kLight);
  }
}

void DrawGalaxy(const Pen& pen) {
  for (int arm = 0; arm < 2; ++arm)
    for (int i = 0; i < 40; ++i) {
      double t0 = i / 40.0, t1 = (i + 1) / 40.0;
      auto point = [&](double t) {
        // The second arm starts half a turn from the first. Along each, t from 0 to 1 turns 288
        // degrees while the radius grows from 0.06 to 0.40.
        double a = arm * std::numbers::pi + t * 1.6 * std::numbers::pi;
        double r = 0.06 + 0.34 * t;
        return pen.At(0.5f + float(r * std::cos(a)), 0.5f + float(r * std::sin(a)));
      };
      // The stroke thins from 0.09 at the centre to 0.0315 on the last piece (t0 = 39/40), so the
      // width stays positive.
      FillStroke(pen.p, point(t0), point(t1), pen.s * float(0.09 - 0.06 * t0), kMid);
    }
  // Wider than the arms' starting radius of 0.06, so it covers their inner ends.
  pen.Disc(0.5f, 0.5f, 0.09f, kLight);
}

void DrawCluster(const Pen& pen) {
  Rng random(78);
  for (int i = 0; i < 26; ++i) {
    // The square root spreads the stars evenly over the area: a draw of 0.25 gives half the full
    // radius, within which a quarter of the area lies. Angle, radius and size are drawn in that
    // order, and changing it changes the picture.
    double a = 2 * std::numbers::pi * random.Uniform(), r = 0.36 * std::sqrt(random.Uniform());
    float size = 0.025f + 0.04f * float(random.Uniform());
    pen.Disc(0.5f + float(r * std::cos(a)), 0.5f + float(r * std::sin(a)), size, i % 3 ? kMid : kLight);
  }
}

void DrawMusic(const Pen& pen) {
  pen.Disc(0.30f, 0.72f, 0.11f, kMid);
  pen.Disc(0.70f, 0.62f, 0.11f, kMid);
  pen.Line(0.40f, 0.72f, 0.40f, 0.20f, 0.06f, kMid);
  pen.Line(0.80f, 0.62f, 0.80f, 0.12f, 0.06f, kMid);
  // Painted last and 0.12 thick, so it covers the tops of both stems.
  pen.Line(0.40f, 0.22f, 0.80f, 0.14f, 0.12f, kLight);
}

void DrawLensFlare(const Pen& pen) {
  pen.Disc(0.22f, 0.22f, 0.14f, kLight);
  pen.Line(0.05f, 0.22f, 0.40f, 0.22f, 0.03f, kLight);
  pen.Line(0.22f, 0.05f, 0.22f, 0.40f, 0.03f, kLight);
  // The ghosts lie on the diagonal through the bright point at (0.22, 0.22), so x and y must stay
  // equal.
  pen.Ring(0.52f, 0.52f, 0.08f, 0.03f, kMid);
  pen.Disc(0.68f, 0.68f, 0.05f, kDark);
  pen.Ring(0.84f, 0.84f, 0.12f, 0.04f, kDark);
}

void DrawNightLights(const Pen& pen) {
  pen.Disc(0.5f, 0.5f, 0.40f, kDark);
  Rng random(26);
  for (int i = 0; i < 18; ++i) {
    // Centres stay within 0.32, so with their radius of 0.025 the lights keep inside the disc of
    // 0.40.
    double a = 2 * std::numbers::pi * random.Uniform(), r = 0.32 * std::sqrt(random.Uniform());
    pen.Disc(0.5f + float(r * std::cos(a)), 0.5f + float(r * std::sin(a)), 0.025f, Lettering{255, 220, 120});
  }
}

void DrawSolarParticles(const Pen& pen) {
  pen.Disc(0.5f, 0.5f, 0.18f, kLight);
  for (int i = 0; i < 12; ++i) {
    double a = 2 * std::numbers::pi * i / 12;
    // Specks stand 30 degrees apart, the odd ones nearer the star.
    float r = i % 2 ? 0.30f : 0.40f;
    pen.Disc(0.5f + r * float(std::cos(a)), 0.5f + r * float(std::sin(a)), 0.04f, kMid);
  }
}

void DrawShadows(const Pen& pen) {
  pen.Disc(0.60f, 0.55f, 0.32f, kMid);
  // The shadow falls on the body only.
  WordPicture shade = SolidPicture(pen.p.width, pen.p.height);
  // A scratch picture of the same size serves as a mask, so one byte index addresses the same
  // pixel in both.
  Pen onShade{shade, pen.s};
  onShade.Disc(0.28f, 0.45f, 0.26f, kLight);
  for (size_t i = 0; i < pen.p.rgba.size(); i += 4)
    if (shade.rgba[i] > 0) {
      // 1 well inside the shadow, a fraction where its edge covers a pixel only partly.
      float cover = float(shade.rgba[i]) / float(kLight.r);
      // Full cover keeps a fifth of the colour, so 200 becomes 40; half cover keeps 0.6, giving
      // 120. Black stays black, which confines the shadow to the body.
      for (int c = 0; c < 3; ++c) pen.p.rgba[i + c] = uint8_t(std::lround(pen.p.rgba[i + c] * (1 - 0.8f * cover)));
    }
  // Drawn after the dimming, which would otherwise darken this disc too.
  pen.Disc(0.28f, 0.45f, 0.14f, kDark);
}

void DrawSolarAtmosphere(const Pen& pen) {
  // Background shows between the layers, from 0.41 down to 0.38 and from 0.32 down to 0.27.
  pen.Ring(0.5f, 0.5f, 0.46f, 0.05f, kDark);
  pen.Ring(0.5f, 0.5f, 0.38f, 0.06f, kMid);
  pen.Disc(0.5f, 0.5f, 0.27f, kLight);
}

void DrawSolarFilter(const Pen& pen) {
  pen.Disc(0.42f, 0.42f, 0.28f, kLight);
  // The glass dims what lies behind it.
  for (int y = int(0.38f * pen.s); y < int(0.92f * pen.s); ++y)
    for (int x = int(0.38f * pen.s); x < int(0.92f * pen.s); ++x) {
      uint8_t* px = &pen.p.rgba[(size_t(y) * size_t(pen.p.width) + size_t(x)) * 4];
      // Alpha is left alone. Only what is already drawn gets dimmed, so the disc must come before
      // this loop and the frame after it.
      for (int c = 0; c < 3; ++c) px[c] = uint8_t(px[c] / 3);
    }
  FillFrame(pen.p, 0.38f * pen.s, 0.38f * pen.s, 0.92f * pen.s, 0.92f * pen.s, 0.05f * pen.s, kMid);
}

void DrawEffects(const Pen& pen) {
  auto sparkle = [&](float x, float y, float r, Lettering c) {
    // The outline alternates four tips at distance r with four notches offset by w on both axes;
    // for r = 0.36 the notches sit about 0.079 out.
    float w = r * 0.22f;
    FillPolygon(pen.p,
                {pen.At(x, y - r), pen.At(x + w, y - w), pen.At(x + r, y), pen.At(x + w, y + w), pen.At(x, y + r),
                 pen.At(x - w, y + w), pen.At(x - r, y), pen.At(x - w, y - w)},
                c);
  };
  sparkle(0.42f, 0.45f, 0.36f, kLight);
  sparkle(0.78f, 0.78f, 0.16f, kMid);
  sparkle(0.80f, 0.22f, 0.10f, kDark);
}

void DrawTvFonts(const Pen& pen) {
  FillFrame(pen.p, 0.08f * pen.s, 0.14f * pen.s, 0.92f * pen.s, 0.78f * pen.s, 0.06f * pen.s, kMid);
  pen.Line(0.35f, 0.90f, 0.65f, 0.90f, 0.05f, kMid);
  pen.Line(0.5f, 0.78f, 0.5f, 0.90f, 0.05f, kMid);
  pen.Line(0.20f, 0.34f, 0.80f, 0.34f, 0.10f, kLight);
  pen.Line(0.20f, 0.56f, 0.62f, 0.56f, 0.10f, kLight);
}

}  // namespace

WordPicture SettingDrawingPicture(SettingDrawing drawing, int size) {
  WordPicture p = SolidPicture(size, size);
  Pen pen{p, float(size)};
  // There is no default: an enumerator without a case returns the bare background.
  switch (drawing) {
    case SettingDrawing::ObjectQuality: DrawObjectQuality(pen); break;
    case SettingDrawing::TextureQuality: DrawTextureQuality(pen); break;
    case SettingDrawing::Asteroid: DrawAsteroid(pen); break;
    case SettingDrawing::Nebula: DrawNebula(pen); break;
    case SettingDrawing::FarGalaxies: DrawFarGalaxies(pen); break;
    case SettingDrawing::Galaxy: DrawGalaxy(pen); break;
    case SettingDrawing::Cluster: DrawCluster(pen); break;
    case SettingDrawing::Music: DrawMusic(pen); break;
    case SettingDrawing::LensFlare: DrawLensFlare(pen); break;
    case SettingDrawing::NightLights: DrawNightLights(pen); break;
    case SettingDrawing::SolarParticles: DrawSolarParticles(pen); break;
    case SettingDrawing::Shadows: DrawShadows(pen); break;
    case SettingDrawing::SolarAtmosphere: DrawSolarAtmosphere(pen); break;
    case SettingDrawing::SolarFilter: DrawSolarFilter(pen); break;
    case SettingDrawing::Effects: DrawEffects(pen); break;
    case SettingDrawing::TvFonts: DrawTvFonts(pen); break;
  }
  return p;
}

WordPicture SpanishFlagPicture(int width, int height) {
  WordPicture p = SolidPicture(width, height, {170, 21, 27});
  float w = float(width), h = float(height);
  // The band runs from a quarter to three quarters of the height: at 40 pixels, rows 10 to 30,
  // with 10 of red above and below.
  FillPolygon(p, {{0, h / 4}, {w, h / 4}, {w, h * 3 / 4}, {0, h * 3 / 4}}, {241, 191, 0});
  return p;
}

WordPicture BritishFlagPicture(int width, int height) {
  const Lettering blue{1, 33, 105}, white{255, 255, 255}, red{200, 16, 46};
  WordPicture p = SolidPicture(width, height, blue);
  // Stripe widths follow the height alone, so only a width of twice the height keeps the
  // proportions. At 60 pixels high a unit is 2 pixels and the white diagonals are 12 wide.
  float w = float(width), h = float(height), unit = h / 30;  // the flag is 60 x 30 units
  FillStroke(p, {0, 0}, {w, h}, 6 * unit, white);
  FillStroke(p, {0, h}, {w, 0}, 6 * unit, white);
  // At 30 pixels the red saltire's offset from the diagonals would not show.
  FillStroke(p, {0, 0}, {w, h}, 2 * unit, red);
  FillStroke(p, {0, h}, {w, 0}, 2 * unit, red);
  // The upright cross must follow the diagonals to cover their crossing. White is 10 units wide
  // and the red on top 6, which leaves 2 units of white on each side.
  FillPolygon(p, {{w / 2 - 5 * unit, 0}, {w / 2 + 5 * unit, 0}, {w / 2 + 5 * unit, h}, {w / 2 - 5 * unit, h}}, white);
  FillPolygon(p, {{0, h / 2 - 5 * unit}, {w, h / 2 - 5 * unit}, {w, h / 2 + 5 * unit}, {0, h / 2 + 5 * unit}}, white);
  FillPolygon(p, {{w / 2 - 3 * unit, 0}, {w / 2 + 3 * unit, 0}, {w / 2 + 3 * unit, h}, {w / 2 - 3 * unit, h}}, red);
  FillPolygon(p, {{0, h / 2 - 3 * unit}, {w, h / 2 - 3 * unit}, {w, h / 2 + 3 * unit}, {0, h / 2 + 3 * unit}}, red);
  return p;
}

}  // namespace media
