#include "media/lib/galaxy_media.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "media/lib/body_maps.h"
#include "media/lib/media_error.h"
#include "media/lib/random.h"
#include "media/lib/word_pictures.h"

namespace media {

const std::vector<GalaxyTableRow>& GalaxyTable() {
  static const std::vector<GalaxyTableRow> rows = {
      {"NGC0224", 0, 0, 2560000, "McConnachie et al. 2005, 785 kpc", 0, "OpenNGC's major axis at that distance",
       "Andromeda (M31)", "Andr\xF3meda (M31)", "Andromeda", "Spiral"},
      {"NGC0253", 0, 0, 11400000, "Radburn-Smith et al. 2011, 3.5 Mpc", 0, "OpenNGC's major axis at that distance",
       "Silver Coin (NGC253)", "Moneda de Plata (NGC253)", "Sculptor", "Spiral"},
      {"NGC0292", 0, 0, 203000, "Graczyk et al. 2014, 62.1 kpc", 0, "OpenNGC's major axis at that distance",
       "Small Magellanic Cloud (NGC292)", "Peque\xF1" "a Nube de Magallanes (NGC292)", "Tucana", "Irregular"},
      {"NGC0598", 0, 0, 2740000, "Freedman et al. 1991, 840 kpc", 0, "OpenNGC's major axis at that distance",
       "Triangulum (M33)", "Triangulum (M33)", "Triangulum", "Spiral"},
      // Not in OpenNGC: the place is SIMBAD's (ESO 56-115).
      {"", 80.894, -69.756, 163000, "Pietrzy\xF1ski et al. 2013, 49.97 kpc", 30600,
       "de Vaucouleurs and Freeman 1972, 10.75 degrees at that distance", "Large Magellanic Cloud (ESO 56-115)",
       "Gran Nube de Magallanes (ESO 56-115)", "Dorado", "Irregular"},
      // The place is the galactic centre's (star 9132); the loader sets the distance again.
      {"", 266.417, -29.008, 26000, "the simulator's distance of the galactic centre", 100000,
       "the stellar disc's diameter, Binney and Merrifield 1998", "Milky Way", "V\xED" "a L\xE1" "ctea", "Sagittarius",
       "Spiral"},
  };
  return rows;
}

std::vector<std::string> GalaxyTableConstellations() {
  std::set<std::string> names;
  for (const GalaxyTableRow& r : GalaxyTable()) names.insert(r.constellation);
  return {names.begin(), names.end()};
}

namespace {

constexpr double kPi = std::numbers::pi;

double Octaves(double x, double y, int cells, uint32_t seed) {
  double v = 0, amplitude = 0.5;
  for (int o = 0; o < 4; ++o) {
    v += amplitude * ValueNoise(x * cells, y * cells, cells, seed + uint32_t(o));
    cells *= 2;
    amplitude /= 2;
  }
  return v;  // 0 .. ~0.94
}

// Brightness of the arms at (r, theta): four logarithmic arms of pitch 12 degrees, the two
// major ones (Perseus, Scutum-Centaurus) brighter.
double Arms(double r, double theta) {
  const double pitch = std::tan(12 * kPi / 180);
  double best = 0;
  for (int a = 0; a < 4; ++a) {
    const double phase = a * kPi / 2;
    // Angle the arm has at this radius, compared with theta, wrapped into -pi .. pi.
    double d = theta - (std::log(std::max(r, 0.05) / 0.18) / pitch + phase);
    d = std::remainder(d, 2 * kPi);
    const double width = 0.28 + 0.25 * r;
    const double w = std::exp(-d * d / (width * width)) * (a % 2 == 0 ? 1.0 : 0.7);
    best = std::max(best, w);
  }
  return best;
}

void Blend(Picture& p, int x, int y, double r, double g, double b, double a) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
  uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  px[0] = uint8_t(std::max<double>(px[0], r));
  px[1] = uint8_t(std::max<double>(px[1], g));
  px[2] = uint8_t(std::max<double>(px[2], b));
  px[3] = uint8_t(std::max<double>(px[3], a));
}

// The word's lettering (white on black) laid over the picture centred on (cx, cy).
void Letter(Picture& p, const WordPicture& word, int cx, int cy) {
  for (int y = 0; y < word.height; ++y)
    for (int x = 0; x < word.width; ++x) {
      const uint8_t* w = &word.rgba[(size_t(y) * size_t(word.width) + size_t(x)) * 4];
      const int v = std::max({w[0], w[1], w[2]});
      if (v > 0) Blend(p, cx - word.width / 2 + x, cy - word.height / 2 + y, w[0], w[1], w[2], v);
    }
}

}  // namespace

Picture MilkyWayFaceOn(int size, uint32_t seed) {
  // Drawn at 2048 and area-resampled, so every size shows the same galaxy.
  constexpr int kDrawn = 2048;
  Picture p = BlankPicture(kDrawn, kDrawn);
  const double bar = 27 * kPi / 180;
  for (int y = 0; y < kDrawn; ++y)
    for (int x = 0; x < kDrawn; ++x) {
      const double u = (x + 0.5) / kDrawn * 2 - 1, v = 1 - (y + 0.5) / kDrawn * 2;
      const double r = std::sqrt(u * u + v * v);
      if (r >= 1) continue;
      const double theta = std::atan2(v, u);
      const double n = Octaves((u + 1) / 2, (v + 1) / 2, 8, seed);
      const double bu = u * std::cos(bar) + v * std::sin(bar), bv = -u * std::sin(bar) + v * std::cos(bar);
      const double bulge = std::exp(-r * r / 0.006);
      const double barLight = std::exp(-(bu * bu / 0.03 + bv * bv / 0.003));
      const double disc = std::exp(-r / 0.3) * (1 - r * r);
      const double arms = Arms(r, theta) * (0.45 + 0.9 * n) * std::exp(-r / 0.55) * (1 - r * r);
      // Dust lanes darken the arms' inner edges a little.
      const double dust = 1 - 0.35 * std::max(0.0, Octaves((u + 1) / 2 + 0.37, (v + 1) / 2, 16, seed + 9) - 0.45);
      const double warm = std::min(1.0, 1.4 * bulge + barLight + 0.3 * disc);
      const double cool = std::min(1.0, 1.6 * arms * dust + 0.25 * disc);
      const double red = 255 * std::min(1.0, warm + 0.55 * cool);
      const double green = 255 * std::min(1.0, 0.85 * warm + 0.65 * cool);
      const double blue = 255 * std::min(1.0, 0.6 * warm + 0.95 * cool);
      PutPixel(p, x, y, red, green, blue, std::max({red, green, blue}));
    }
  return size == kDrawn ? p : AreaResampled(p, size, size);
}

Picture AnnotatedMilkyWay(const Picture& faceOn, const std::string& font) {
  Picture p = faceOn;
  const int s = p.width;
  const Lettering white{255, 255, 255};
  // The Sun stands 26000 of the disc's 50000 light years out from the centre.
  const int sx = s / 2, sy = s / 2 + int(0.52 * s / 2);
  const int dot = std::max(2, s / 200);
  for (int y = -dot; y <= dot; ++y)
    for (int x = -dot; x <= dot; ++x)
      if (x * x + y * y <= dot * dot) Blend(p, sx + x, sy + y, 255, 255, 120, 255);
  const int points = std::max(10, s / 48);
  auto name = [&](const char* text, double u, double v) {
    const WordPicture w = RenderWord(font, text, points, white, s / 3, points * 2);
    Letter(p, w, int((u + 1) / 2 * s), int((1 - v) / 2 * s));
  };
  name("Sun", 0.0, -0.60);
  name("Galactic centre", 0.0, 0.10);
  name("Perseus Arm", -0.55, -0.55);
  name("Sagittarius Arm", 0.45, -0.35);
  name("Scutum-Centaurus Arm", 0.35, 0.55);
  name("Norma Arm", -0.45, 0.35);
  return p;
}

ModelMesh GalaxyDiscMesh(int rings, int segments) {
  Check(rings > 0 && segments > 2, "a galaxy disc needs rings and segments");
  ModelMesh m;
  for (int face = 0; face < 2; ++face) {
    const uint32_t base = uint32_t(m.vertices.size());
    const float nz = face == 0 ? -1.0f : 1.0f;
    for (int i = 0; i <= rings; ++i)
      for (int j = 0; j <= segments; ++j) {
        const double r = double(i) / rings, a = 2 * kPi * j / segments;
        const float x = float(r * std::cos(a)), y = float(r * std::sin(a));
        m.vertices.push_back({x, y, 0, 0, 0, nz, 0.5f + 0.5f * x, 0.5f - 0.5f * y});
      }
    for (int i = 0; i < rings; ++i)
      for (int j = 0; j < segments; ++j) {
        const uint32_t a = base + uint32_t(i * (segments + 1) + j), b = a + 1, c = a + uint32_t(segments + 1), d = c + 1;
        if (face == 0)
          m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        else
          m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
      }
  }
  return m;
}

ModelMesh GalaxyLensMesh(float thickness, int rings, int segments) {
  Check(rings > 1 && segments > 2 && thickness > 0, "a galaxy lens needs rings, segments and a thickness");
  ModelMesh m;
  for (int i = 0; i <= rings; ++i) {
    const double polar = kPi * i / rings;
    for (int j = 0; j <= segments; ++j) {
      const double a = 2 * kPi * j / segments;
      const double nx = std::sin(polar) * std::cos(a), ny = std::sin(polar) * std::sin(a), nz = std::cos(polar);
      const float x = float(nx), y = float(ny);
      m.vertices.push_back({x, y, float(nz * thickness), float(nx), float(ny), float(nz), 0.5f + 0.5f * x,
                            0.5f - 0.5f * y});
    }
  }
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const uint32_t a = uint32_t(i * (segments + 1) + j), b = a + 1, c = a + uint32_t(segments + 1), d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
    }
  return m;
}

std::string GalaxyHaloEffectText() {
  return R"(//@effect
//@param float MinLimit 0
//@param float MaxLimit 1
//@param float BrightLimit 1.5
//@param float DimLimit 0.1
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
  vec3 c = clamp(t.rgb * BrightLimit - vec3(DimLimit * 0.1), MinLimit, MaxLimit);
  float a = clamp(max(max(c.r, c.g), c.b), AlphaLowLimit, AlphaHiLimit) * t.a;
  fx_FragColour = vec4(c * a, a);
}
)";
}

}  // namespace media
