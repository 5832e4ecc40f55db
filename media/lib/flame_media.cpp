#include "media/lib/flame_media.h"

#include <cmath>
#include <numbers>

namespace media {

namespace {

constexpr double kPi = std::numbers::pi;

// An open cone along +x from radius r0 at x = 0 to r1 at x = length; the outside faces out.
ModelMesh OpenCone(float length, float r0, float r1, int segments, int rings) {
  ModelMesh m;
  const float slope = (r0 - r1) / length;
  for (int j = 0; j <= rings; ++j) {
    const float t = float(j) / float(rings), x = length * t, r = r0 + (r1 - r0) * t;
    for (int s = 0; s <= segments; ++s) {
      const double a = 2 * kPi * s / segments;
      const float c = float(std::cos(a)), d = float(std::sin(a));
      const float n = 1.0f / std::sqrt(1 + slope * slope);
      m.vertices.push_back({x, r * c, r * d, slope * n, c * n, d * n, float(s) / float(segments), t});
    }
  }
  const uint32_t row = uint32_t(segments + 1);
  for (uint32_t j = 0; j < uint32_t(rings); ++j)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      const uint32_t a = j * row + s, b = a + 1, c = a + row, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  return m;
}

ModelMesh UnitSquare() {
  ModelMesh m;
  m.vertices = {{-0.5f, 0.5f, 0, 0, 0, -1, 0, 0},
                {0.5f, 0.5f, 0, 0, 0, -1, 1, 0},
                {-0.5f, -0.5f, 0, 0, 0, -1, 0, 1},
                {0.5f, -0.5f, 0, 0, 0, -1, 1, 1}};
  m.indices = {0, 1, 2, 2, 1, 3};
  return m;
}

double Fraction(double x) { return x - std::floor(x); }

// A smooth value noise that repeats every `period` cells, from a fixed hash.
double CellValue(int x, int y, int period) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double TiledNoise(double u, double v, int period) {
  const double x = u * period, y = v * period;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = CellValue(x0, y0, period), b = CellValue(x0 + 1, y0, period);
  const double c = CellValue(x0, y0 + 1, period), d = CellValue(x0 + 1, y0 + 1, period);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// The flame effects share one fragment program; the defines choose the variant.
const char kFlameFragment[] = R"(
in vec2 fx_TexCoord0;
in vec3 fx_WorldNormal;
in vec3 fx_WorldPosition;
uniform vec4 colour;
uniform float fade, look_up_coordinate, offset_UV, object_size;
void main() {
  vec4 streak = texture(fx_Stage0, fx_TexCoord0 + vec2(0.0, -offset_UV * fx_Time));
#ifdef SPEED_OF_LIGHT
  vec3 ramp = texture(fx_Stage1, vec2(clamp(look_up_coordinate + 0.5 * fx_TexCoord0.y, 0.0, 1.0), 0.5)).rgb;
#else
  vec3 ramp = texture(fx_Stage1, vec2(clamp(look_up_coordinate, 0.0, 1.0), 0.5)).rgb;
#endif
  float along = 1.0 - clamp(fx_TexCoord0.y, 0.0, 1.0);
  if (object_size > 0.0) along = 1.0 - clamp(length(fx_WorldPosition - fx_World[3].xyz) / object_size, 0.0, 1.0);
  vec3 toEye = normalize(fx_CameraPosition - fx_WorldPosition);
  float facing = abs(dot(normalize(fx_WorldNormal), toEye));
#ifdef INVERTED_NORMAL
  facing = 1.0 - facing;
#endif
  float k = clamp(fade, 0.0, 1.0) * along * (0.35 + 0.65 * facing);
  fx_FragColour = vec4(clamp(streak.rgb * ramp * colour.rgb * k, 0.0, 1.0), 1.0);
}
)";

}  // namespace

std::vector<ModelFrame> FlameFrames() {
  const float L = kFlameLength, r = kFlameNozzle;
  std::vector<ModelFrame> frames(4);
  frames[0].name = "FlameCore";
  frames[0].mesh = OpenCone(0.6f * L, 0.6f * r, 0.05f * r, 16, 4);
  frames[1].name = "FlameMiddle";
  frames[1].mesh = OpenCone(0.8f * L, 0.8f * r, 0.1f * r, 16, 4);
  frames[2].name = "FlameOuter";
  frames[2].mesh = OpenCone(L, r, 0.15f * r, 16, 4);
  frames[3].name = "Glow";
  frames[3].mesh = UnitSquare();
  return frames;
}

std::string EngineGlowEffectText(bool speedOfLight) {
  std::string text = R"(//@effect
//@param vec4 colour 1 1 1 0
//@param float fade 0
//@param float look_up_coordinate 0
//@param float object_size 0
//@stage 0 clamp linear
//@stage 1 clamp linear
//@technique engineGlow
//@pass blend=one,one depthwrite=0 cull=none
//@fragment
in vec2 fx_TexCoord0;
in vec3 fx_WorldPosition;
uniform vec4 colour;
uniform float fade, look_up_coordinate, object_size;
void main() {
  vec3 base = texture(fx_Stage0, fx_TexCoord0).rgb;
)";
  if (speedOfLight)
    text += R"(  // The ramp runs from the front of the sphere (v 0) to its back; object_size is the radius
  // of the cap the glow reaches.
  vec3 ramp = texture(fx_Stage1, vec2(clamp(fx_TexCoord0.y, 0.0, 1.0), 0.5)).rgb;
  float reach = object_size > 0.0 ? 1.0 - clamp(length(fx_WorldPosition - fx_World[3].xyz + normalize(fx_World[2].xyz) * length(fx_WorldPosition - fx_World[3].xyz)) / object_size, 0.0, 1.0) : 0.0;
  fx_FragColour = vec4(clamp(base * ramp * colour.rgb * clamp(fade, 0.0, 1.0) * reach, 0.0, 1.0), 1.0);
}
)";
  else
    text += R"(  vec3 ramp = texture(fx_Stage1, vec2(clamp(look_up_coordinate, 0.0, 1.0), 0.5)).rgb;
  fx_FragColour = vec4(clamp(base * (ramp * clamp(fade, 0.0, 1.0) + colour.rgb * colour.a), 0.0, 1.0), 1.0);
}
)";
  return text;
}

std::string FlameHaloEffectText(bool invertedNormal, bool speedOfLight) {
  std::string text = R"(//@effect
//@param vec4 colour 1 1 1 0
//@param float fade 0
//@param float look_up_coordinate 0
//@param float offset_UV 0
//@param float object_size 0
//@stage 0 wrap linear
//@stage 1 clamp linear
//@technique flameScroll
//@pass blend=one,one depthwrite=0 cull=none
//@fragment
)";
  if (invertedNormal) text += "#define INVERTED_NORMAL\n";
  if (speedOfLight) text += "#define SPEED_OF_LIGHT\n";
  return text + kFlameFragment;
}

std::string HeatHazeEffectText() {
  return R"(//@effect
//@param float OffsetY 0
//@param float Alpha 0
//@stage 0 clamp linear
//@stage 1 wrap linear
//@stage 2 clamp linear
//@technique heatHaze
//@pass blend=srcalpha,invsrcalpha depthwrite=0 cull=none
//@vertex
out vec2 fx_TexCoord0;
out vec4 vClip;
void main() {
  fx_TexCoord0 = fx_Uv0 + fx_UvOffset[0];
  gl_Position = fx_WorldViewProjection * vec4(fx_Position, 1.0);
  vClip = gl_Position;
}
//@fragment
in vec2 fx_TexCoord0;
in vec4 vClip;
uniform float OffsetY, Alpha;
void main() {
  // The fragment's point in the scene picture, which keeps its top row first.
  vec2 ndc = vClip.xy / vClip.w;
  vec2 screen = vec2(0.5 + 0.5 * ndc.x, 0.5 - 0.5 * ndc.y);
  vec2 ripple = texture(fx_Stage1, fx_TexCoord0 + vec2(0.0, OffsetY)).xy * 2.0 - 1.0;
  float mask = texture(fx_Stage2, fx_TexCoord0).r;
  float a = clamp(Alpha, 0.0, 1.0) * mask;
  vec3 scene = texture(fx_Stage0, screen + ripple * 0.05 * a).rgb;
  fx_FragColour = vec4(scene, a);
}
)";
}

Picture FlameStreakPicture() {
  const int w = 512, h = 128;
  Picture p = BlankPicture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5) / w, v = (y + 0.5) / h;
      // Streaks round the cone, repeating along it so the scroll has no seam.
      const double streak = 0.55 + 0.45 * TiledNoise(u, Fraction(v * 0.5), 32);
      const double fine = 0.8 + 0.2 * std::sin(2 * kPi * (u * 24 + 0.3 * TiledNoise(u, v, 8)));
      const double g = 255 * streak * fine;
      PutPixel(p, x, y, g, g, g);
    }
  return p;
}

Picture FlameMaskPicture() {
  const int w = 512, h = 128;
  Picture p = BlankPicture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double v = (y + 0.5) / h;
      // Strong near the nozzle, gone at the tip.
      const double g = 255 * std::pow(1 - v, 0.7) * std::min(1.0, v * 6 + 0.2);
      PutPixel(p, x, y, g, g, g);
    }
  return p;
}

Picture SpeedOfLightRamp() {
  const int w = 1024;
  Picture p = BlankPicture(w, 1);
  for (int x = 0; x < w; ++x) {
    const double t = double(x) / (w - 1);
    const double r = t < 0.5 ? 40 + 300 * t : 190 + 130 * (t - 0.5);
    const double g = t < 0.5 ? 20 + 80 * t : 60 + 390 * (t - 0.5);
    const double b = 160 + 95 * t;
    PutPixel(p, x, 0, r, g, b);
  }
  return p;
}

Picture AllWhiteRamp() {
  Picture p = BlankPicture(64, 1);
  for (int x = 0; x < 64; ++x) PutPixel(p, x, 0, 255, 255, 255);
  return p;
}

Picture HeatHazeNormalMap() {
  const int n = 256;
  Picture p = BlankPicture(n, n);
  auto height = [](double u, double v) { return TiledNoise(u, v, 8) + 0.5 * TiledNoise(u, v, 16); };
  const double e = 1.0 / n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double u = (x + 0.5) / n, v = (y + 0.5) / n;
      const double dx = (height(Fraction(u + e), v) - height(Fraction(u - e + 1), v)) * 6;
      const double dy = (height(u, Fraction(v + e)) - height(u, Fraction(v - e + 1))) * 6;
      const double l = std::sqrt(dx * dx + dy * dy + 1);
      PutPixel(p, x, y, 127.5 + 127.5 * -dx / l, 127.5 + 127.5 * -dy / l, 127.5 + 127.5 / l);
    }
  return p;
}

}  // namespace media
