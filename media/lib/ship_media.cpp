/*
 * Generates effect texts, meshes and pictures in code. Each effect text opens with //@ lines
 * giving parameters with defaults, texture stages and pass states, followed by GLSL whose uniforms
 * must carry the same names as the parameters. The material text is assembled from pieces
 * according to the number of lights and the translucency, while the other effects are fixed
 * strings. The pictures fit the shaders: panel brightness becomes relief, light maps become glow,
 * and 256 x 1 ramps are looked up by a coordinate from 0 to 1.
 */
#include "media/lib/ship_media.h"

#include <cmath>
#include <numbers>

#include "media/lib/body_effects.h"
#include "media/lib/body_maps.h"

namespace media {

namespace {

// ---- Effects ----

// An unbound stage reads white: a white normal texel is the flat normal and a white light map
// (every channel at 1) glows nowhere, so limbs without those maps draw plainly.
const char kMaterialHelpers[] = R"(in vec2 fx_TexCoord0;
in vec3 fx_WorldNormal;
in vec3 fx_WorldPosition;

vec3 TangentNormal(vec2 uv) {
  vec3 t = texture(fx_Stage1, uv).rgb;
  if (all(greaterThanEqual(t, vec3(0.999)))) return vec3(0.0, 0.0, 1.0);
  return t * 2.0 - 1.0;
}

// One light from -dir (none when dir is zero): its Lambert term on the relief, added to
// diffuse, and its Blinn-Phong highlight (exponent 0 an even sheen) on the lit side, added to
// shine. Returns the surface's own lighting, 0 to 1, for the light map's glow.
float AddLight(vec3 n, vec3 relief, vec3 p, vec4 dir, vec4 colour, inout vec3 diffuse, inout vec3 shine) {
  float lightLength = length(dir.xyz);
  if (!(lightLength > 0.0)) return 0.0;
  vec3 l = -dir.xyz / lightLength;
  float nDotL = dot(n, l);
  if (nDotL <= 0.0) return 0.0;
  float d = max(dot(relief, l), 0.0);
  diffuse += colour.rgb * d;
  vec3 toEye = fx_CameraPosition - p;
  vec3 v = length(toEye) > 0.0 ? normalize(toEye) : -l;
  vec3 h = l + v;
  float s = 1.0;
  if (specExpon > 0.0) s = length(h) > 0.0 ? pow(max(dot(relief, normalize(h)), 0.0), specExpon) : 0.0;
  shine += colour.rgb * specLevel * s;
  return nDotL;
}
)";

// LightName("lightDir", 2) gives "lightDir_2". The parameters, uniforms and calls in main all use
// it, so the three agree.
std::string LightName(const char* what, int i) { return std::string(what) + "_" + std::to_string(i); }

}  // namespace

// The first light has no suffix, so the loops start at 2 and `lights` below 2 yields a
// single-light shader.
std::string ShipMaterialEffectText(int lights, bool translucent) {
  std::string t =
      "//@effect\n"
      "//@param vec4 lightDir 0 0 0 0\n"
      "//@param vec4 ambiColor 0 0 0 0\n"
      "//@param vec4 lightColor 1 1 1 0\n"
      "//@param float specLevel 0.4\n"
      "//@param float specExpon 0.2\n";
  // The zero default direction makes AddLight return early, so an extra light the caller never
  // sets contributes nothing.
  for (int i = 2; i <= lights; ++i)
    t += "//@param vec4 " + LightName("lightDir", i) + " 0 0 0 0\n//@param vec4 " + LightName("lightColor", i) +
         " 0 0 0 0\n";
  if (translucent) t += "//@param float Alpha 1\n";
  t += "//@stage 0 wrap mip\n//@stage 1 wrap mip\n//@stage 2 wrap mip\n//@technique shipMaterial\n";
  // The translucent form mixes by alpha and writes no depth, so it does not block what is drawn
  // later behind it.
  t += translucent ? "//@pass blend=srcalpha,invsrcalpha depthwrite=0\n" : "//@pass\n";
  t += "//@fragment\nuniform vec4 lightDir, ambiColor, lightColor;\nuniform float specLevel, specExpon;\n";
  for (int i = 2; i <= lights; ++i)
    t += "uniform vec4 " + LightName("lightDir", i) + ", " + LightName("lightColor", i) + ";\n";
  if (translucent) t += "uniform float Alpha;\n";
  // GLSL needs declarations before use: the helpers read specLevel and specExpon, declared above,
  // and main calls both pieces.
  t += ReliefNormalSource() + kMaterialHelpers;
  // AddLight gets both normals: the smooth one decides whether the surface faces the light, the
  // relief one shapes the shading. A bump therefore cannot catch light on the side turned away.
  t += R"(void main() {
  vec2 uv = fx_TexCoord0;
  vec4 map = texture(fx_Stage0, uv);
  vec3 n = normalize(fx_WorldNormal);
  vec3 p = fx_WorldPosition;
  vec3 relief = ReliefNormal(n, p, uv, TangentNormal(uv));
  vec3 diffuse = vec3(0.0), shine = vec3(0.0);
  float lit = AddLight(n, relief, p, lightDir, lightColor, diffuse, shine);
)";
  // The strongest light counts, not the sum: facing terms of 0.3 and 0.6 give lit = 0.6 and leave
  // 0.4 of the glow.
  for (int i = 2; i <= lights; ++i)
    t += "  lit = max(lit, AddLight(n, relief, p, " + LightName("lightDir", i) + ", " + LightName("lightColor", i) +
         ", diffuse, shine));\n";
  // The highlight is added after the colour map is applied, so a dark texel can still shine.
  t += R"(  vec3 colour = map.rgb * (ambiColor.rgb + diffuse) + shine;
  vec3 glow = texture(fx_Stage2, uv).rgb;
  if (any(lessThan(glow, vec3(0.999)))) colour += glow * (1.0 - clamp(lit, 0.0, 1.0));
)";
  // The translucent form takes its opacity from Alpha and ignores the colour map's alpha; the
  // other form uses the map's alpha scaled by fx_AlphaMapping.
  t += translucent ? "  float alpha = clamp(Alpha, 0.0, 1.0) * fx_Alpha;\n"
                   : "  float alpha = clamp(map.a * fx_AlphaMapping, 0.0, 1.0) * fx_Alpha;\n";
  t += "  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), alpha);\n}\n";
  return t;
}

std::string EngineRampEffectText() {
  // Fade scales only the ramp: at fade 0, colour and saturation still show. The fixed 0.5 reads
  // the middle of the one-row picture.
  return R"(//@effect
//@param vec4 colour 0 0 0 0
//@param float fade 1
//@param float look_up_coordinate 0
//@param vec4 saturation 0 0 0 0
//@stage 1 clamp linear
//@technique engineRamp
//@pass
//@fragment
uniform vec4 colour, saturation;
uniform float fade, look_up_coordinate;
void main() {
  vec3 ramp = texture(fx_Stage1, vec2(clamp(look_up_coordinate, 0.0, 1.0), 0.5)).rgb;
  fx_FragColour = vec4(clamp(ramp * fade + colour.rgb + saturation.rgb, 0.0, 1.0), fx_Alpha);
}
)";
}

std::string GaugeRampEffectText() {
  // Fade goes out as alpha, and the srcalpha,one blend weighs the added light by it: 0 adds
  // nothing, and values above 1 are no brighter than 1.
  return R"(//@effect
//@param vec4 colour 1 1 1 0
//@param float fade 1
//@param float look_up_coordinate 0
//@stage 0 clamp linear
//@technique gaugeRamp
//@pass blend=srcalpha,one depthwrite=0 cull=none
//@fragment
uniform vec4 colour;
uniform float fade, look_up_coordinate;
void main() {
  vec3 ramp = texture(fx_Stage0, vec2(clamp(look_up_coordinate, 0.0, 1.0), 0.5)).rgb;
  fx_FragColour = vec4(clamp(ramp * colour.rgb, 0.0, 1.0), clamp(fade, 0.0, 1.0));
}
)";
}

std::string FlameScrollEffectText() {
  // Blend one,one ignores alpha, so fade has to be multiplied into the colour. Stage 0 wraps to
  // let the scroll run past the edge: v = 0.9 with offset 0.25 reads 1.15, the same as 0.15. The
  // ramp on stage 1 clamps, so its two ends do not mix.
  return R"(//@effect
//@param vec4 colour 1 1 1 0
//@param float fade 1
//@param float look_up_coordinate 0
//@param float offset_UV 0
//@stage 0 wrap linear
//@stage 1 clamp linear
//@technique flameScroll
//@pass blend=one,one depthwrite=0 cull=none
//@fragment
in vec2 fx_TexCoord0;
uniform vec4 colour;
uniform float fade, look_up_coordinate, offset_UV;
void main() {
  vec3 picture = texture(fx_Stage0, fx_TexCoord0 + vec2(0.0, offset_UV)).rgb;
  vec3 ramp = texture(fx_Stage1, vec2(clamp(look_up_coordinate, 0.0, 1.0), 0.5)).rgb;
  fx_FragColour = vec4(clamp(picture * ramp * colour.rgb * fade, 0.0, 1.0), 1.0);
}
)";
}

std::string LaserBeamEffectText() {
  // Here offset_UV is a speed multiplied by fx_Time, whereas the flame effect takes it as a
  // position. A speed of 0.5 at time 3 shifts v by 1.5, which wraps to 0.5.
  return R"(//@effect
//@param vec4 colour 1 1 1 0
//@param float fade 1
//@param float offset_UV 0
//@stage 0 wrap linear
//@technique laserBeam
//@pass blend=one,one depthwrite=0 cull=none
//@fragment
in vec2 fx_TexCoord0;
uniform vec4 colour;
uniform float fade, offset_UV;
void main() {
  vec4 t = texture(fx_Stage0, fx_TexCoord0 + vec2(0.0, offset_UV * fx_Time));
  fx_FragColour = vec4(clamp(t.rgb * colour.rgb * fade, 0.0, 1.0), 1.0);
}
)";
}

// ---- Models ----

std::vector<ModelFrame> ScoutFrames() {
  // name, offset (x right, y up, z back), sizes
  struct Part {
    const char* name;
    float x, y, z, w, h, d;
  };
  // The order is the limb numbering, limb 1 at index 0, and the canopy's keys below rely on index
  // 1. Left and right parts mirror each other in x.
  const Part parts[10] = {{"Hull", 0, 0, 0, 2.0f, 1.2f, 10.0f},        {"Canopy", 0, 0.85f, -2.4f, 1.1f, 0.5f, 2.2f},
                          {"LeftWing", -3, -0.1f, 1.0f, 4.0f, 0.2f, 3.0f}, {"RightWing", 3, -0.1f, 1.0f, 4.0f, 0.2f, 3.0f},
                          {"LeftEngine", -1.2f, -0.3f, 5.0f, 0.8f, 0.8f, 1.2f},
                          {"RightEngine", 1.2f, -0.3f, 5.0f, 0.8f, 0.8f, 1.2f},
                          {"LeftIntake", -1.25f, -0.35f, -1.5f, 0.5f, 0.5f, 1.4f},
                          {"RightIntake", 1.25f, -0.35f, -1.5f, 0.5f, 0.5f, 1.4f},
                          {"Fin", 0, 1.1f, 3.6f, 0.2f, 1.4f, 2.0f},       {"Cockpit", 0, 0.5f, -2.4f, 0.8f, 0.4f, 1.6f}};
  std::vector<ModelFrame> frames;
  for (const Part& p : parts) {
    ModelFrame f;
    f.name = p.name;
    f.x = p.x, f.y = p.y, f.z = p.z;
    f.mesh = BoxMesh(p.w, p.h, p.d);
    frames.push_back(std::move(f));
  }
  // The canopy lifts by 0.4 units.
  ModelFrame& canopy = frames[1];
  // Keys hold whole positions, not offsets from the frame. Dividing by 19 makes the first key the
  // rest height 0.85 and the twentieth exactly 1.25.
  for (int k = 0; k < 20; ++k) canopy.keys.push_back({canopy.x, canopy.y + 0.4f * float(k) / 19, canopy.z});
  return frames;
}

ModelMesh GyroscopeRingMesh() {
  ModelMesh m;
  const int segments = 48;
  const float inner = 46, outer = 50;
  // Runs to 48 inclusive: the last pair repeats the first position but with u = 1, so the texture
  // does not run backwards across the closing segment.
  for (int s = 0; s <= segments; ++s) {
    double a = 2 * std::numbers::pi * s / segments;
    float c = float(std::cos(a)), d = float(std::sin(a)), u = float(s) / segments;
    m.vertices.push_back({inner * c, inner * d, 0, 0, 0, -1, u, 0});
    m.vertices.push_back({outer * c, outer * d, 0, 0, 0, -1, u, 1});
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    // Pair s holds its inner vertex at 2s and its outer at 2s + 1. Segment 0 gives triangles 0, 1,
    // 3 and 0, 3, 2; segment 47 reaches vertex 97, the last.
    uint32_t a = 2 * s;
    m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  return m;
}

ModelMesh LaserBeamMesh() {
  ModelMesh m;
  // One quad in the x-z plane and one in the y-z plane, v along the beam. Like the ship's
  // model it points to -z: the load turns both by 180 degrees, so the beam runs ahead.
  for (int q = 0; q < 2; ++q) {
    // Indices count from the quad's own first vertex, 0 and then 4.
    uint32_t first = uint32_t(m.vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
      // Corners go round the quad: near left, near right, far right, far left. The two triangles
      // below share the diagonal from corner 0 to corner 2, so this order matters to them.
      float across = (corner == 1 || corner == 2) ? 0.5f : -0.5f, along = corner >= 2 ? 100.0f : 0.0f;
      float x = q == 0 ? across : 0, y = q == 0 ? 0 : across;
      m.vertices.push_back({x, y, -along, q == 0 ? 0.0f : 1.0f, q == 0 ? 1.0f : 0.0f, 0, across + 0.5f, along / 100});
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  return m;
}

// ---- Pictures ----

namespace {

// Channels on the 0 to 255 scale, kept as doubles so that shading can scale them before they are
// stored.
struct Shade {
  double r, g, b;
};

// Panels of the tint: a darker seam every `panel` pixels and a slight shading across.
Picture PanelPicture(int size, Shade tint, int panel) {
  Picture p = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Row 0 and column 0 are seams too, so the picture repeats cleanly when `panel` divides
      // `size`.
      bool seam = x % panel == 0 || y % panel == 0;
      // For a red of 170, the top row's shading gives 153, and a seam there about 84. The normal
      // maps read this brightness as height, so seams also become relief.
      double k = (seam ? 0.55 : 1.0) * (0.9 + 0.1 * double(y) / size);
      PutPixel(p, x, y, tint.r * k, tint.g * k, tint.b * k);
    }
  return p;
}

// A light map: black, with the rows of lit windows or the stripes given.
Picture WindowLights(int size, bool windows) {
  Picture p = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // At size 64 the windows form 4 rows of 8, each window 4 pixels wide and 3 high; the stripe
      // covers rows 29 to 34.
      bool lit = windows ? (y % 16 >= 6 && y % 16 < 9 && x % 8 >= 2 && x % 8 < 6) : (y >= size / 2 - 3 && y < size / 2 + 3);
      // The lit colour stays below full white, which the material shader would take for an unbound
      // stage and not let glow.
      if (lit)
        PutPixel(p, x, y, 250, 230, 160);
      else
        PutPixel(p, x, y, 0, 0, 0);
    }
  return p;
}

Picture Ramp(const Shade (&stops)[3]) {
  Picture p = BlankPicture(256, 1);
  for (int x = 0; x < 256; ++x) {
    double t = x / 255.0 * 2;
    // Holding i at 1 keeps stops[i + 1] in range: at x = 255, t is 2 and w is 1, which gives the
    // last stop exactly. At x = 51, t is 0.4, so the exhaust's green of 230 moves towards 130 and
    // becomes 190.
    int i = t < 1 ? 0 : 1;
    double w = t - i;
    PutPixel(p, x, 0, stops[i].r + (stops[i + 1].r - stops[i].r) * w, stops[i].g + (stops[i + 1].g - stops[i].g) * w,
             stops[i].b + (stops[i + 1].b - stops[i].b) * w);
  }
  return p;
}

}  // namespace

std::vector<ShipPicture> ScoutPictures() {
  const int size = 64;
  Picture hull = PanelPicture(size, {170, 175, 185}, 16), wing = PanelPicture(size, {140, 150, 170}, 16),
          engine = PanelPicture(size, {90, 90, 100}, 8), intake = PanelPicture(size, {60, 60, 70}, 8),
          fin = PanelPicture(size, {180, 60, 50}, 32), canopy = PanelPicture(size, {120, 180, 230}, 64),
          cockpit = PanelPicture(size, {50, 55, 60}, 16);
  const double strength = NormalStrengthFor(size);
  // The exhaust runs from bright at coordinate 0 to dark red at 1, the intake the other way, from
  // dark to bright.
  const Shade exhaust[3] = {{255, 230, 170}, {255, 130, 40}, {120, 20, 10}};
  const Shade intakeRamp[3] = {{40, 40, 60}, {200, 90, 30}, {255, 200, 120}};
  // Each normal map comes from the same panel picture as its colour map, so relief and seams line
  // up. A part without one, such as the canopy, can leave that stage unbound and is shaded flat.
  return {{"hull.png", hull},
          {"canopy.png", canopy},
          {"wing.png", wing},
          {"engine.png", engine},
          {"intake.png", intake},
          {"fin.png", fin},
          {"cockpit.png", cockpit},
          {"hull_normal.png", NormalMapFromHeight(hull, strength)},
          {"wing_normal.png", NormalMapFromHeight(wing, strength)},
          {"engine_normal.png", NormalMapFromHeight(engine, strength)},
          {"fin_normal.png", NormalMapFromHeight(fin, strength)},
          {"hull_light.png", WindowLights(size, true)},
          {"wing_light.png", WindowLights(size, false)},
          {"exhaust_ramp.png", Ramp(exhaust)},
          {"intake_ramp.png", Ramp(intakeRamp)}};
}

}  // namespace media
