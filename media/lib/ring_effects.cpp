/*
 * Assembles the shader text for a ring from string pieces chosen by the kind of ring, and computes
 * two pictures, a grey grain and a colour ramp. RingEffectText first gathers a list of parameters
 * and a list of shadow-casting spheres. The parameters yield both the annotations and the
 * uniforms; the spheres yield the vertex outputs, the fragment inputs and the shadow calls, tied
 * together by their index in the list. A name or position changed in one list therefore has to
 * suit all the text built from it.
 */
#include "media/lib/ring_effects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace media {

namespace {

// The defaults are text, one number for each component of the type.
struct Param {
  std::string type, name, defaults;
};

// Writes each parameter twice, as an annotation in the returned text and as a uniform appended to
// the second argument, so the two cannot drift apart. The pointer must not be null.
std::string Declarations(const std::vector<Param>& params, std::string* uniforms) {
  std::string s;
  for (const Param& p : params) {
    s += "//@param " + p.type + " " + p.name + " " + p.defaults + "\n";
    *uniforms += "uniform " + p.type + " " + p.name + ";\n";
  }
  return s;
}

// The parameters shared by all the kinds; RingEffectText copies the list and appends to the copy.
// A zero LightDirection makes the vertex code use the ring's own normal instead.
const std::vector<Param> kLit = {{"vec4", "LightDirection", "0 0 0 0"}, {"float", "variety", "0"},
                                 {"vec4", "SpecularColor", "1 1 1 0"},  {"float", "specLevel", "0.5"},
                                 {"float", "specExpon", "2"},           {"float", "object_size", "10"},
                                 {"float", "escala", "1"},              {"float", "self_shadow_factor", "1"}};

// One sphere's shadow: the names of its constants.
struct Sphere {
  // These strings are identifiers to be pasted into shader code, not values.
  std::string inner, outer, innerRecip, toPlanet, length, light;
};
// The outer radius has its own argument because its name does not follow the suffix: the moons use
// outerRadius_moon1 and on, and the second light reuses outerRadius. The inner name is always
// formed, but only the sphere without a suffix has that parameter declared.
Sphere SphereNamed(const std::string& suffix, const std::string& outerName) {
  return {"innerRadius" + suffix,  outerName,          "innerPenumbraRecip" + suffix,
          "lightToPlanet" + suffix, "lenLightToPlanet" + suffix, "lightPosition" + suffix};
}

// The light left behind a sphere on the light's path: full beyond its outer radius, down to
// a floor in its core; a point before the sphere (or the light) is lit. t is how far along
// the path from the light the point lies, offPath the point's offset from the path; both are
// linear in the point, so they are worked out per vertex and interpolated.
const char kShadowCode[] = R"(float SphereLight(float t, vec3 offPath, float len, float inner, float outer, float floorLight) {
  if (!(len > 0.0) || !(outer > 0.0)) return 1.0;
  if (t <= len) return 1.0;
  float off = length(offPath);
  float core = max(inner, 0.0);
  return mix(floorLight, 1.0, smoothstep(core, max(outer, core + 1e-6), off));
}
)";

// The vertex stage's part of sphere k's shadow: the distance along its light's path and the
// offset from the path.
std::string ShadowVaryings(const Sphere& s, size_t k) {
  const std::string n = std::to_string(k);
  // Splits the point's offset from the light into a part along the path and a part across it. With
  // a direction of (1, 0, 0) and an offset of (12, 3, 0) these are 12 and (0, 3, 0). The emitted
  // braces let d and q be declared again for the next sphere, and a zero length gives a zero
  // direction instead of a division by zero.
  return "  {\n    vec3 d = " + s.length + " > 0.0 ? " + s.toPlanet + ".xyz / " + s.length +
         " : vec3(0.0), q = fx_WorldPosition - " + s.light + ".xyz;\n    vShadowAlong" + n +
         " = dot(q, d);\n    vShadowOff" + n + " = q - d * vShadowAlong" + n + ";\n  }\n";
}

std::string ShadowCall(const Sphere& s, size_t k, bool explicitInner, const char* floorLight) {
  // Without an inner radius of its own a sphere gets a narrow penumbra: an outer radius of 103
  // gives a core of 100. Suffixed spheres must take this way, as their inner name is not declared.
  const std::string inner = explicitInner ? s.inner : s.outer + " / 1.03", n = std::to_string(k);
  return "SphereLight(vShadowAlong" + n + ", vShadowOff" + n + ", " + s.length + ", " + inner + ", " + s.outer +
         ", " + floorLight + ")";
}

}  // namespace

std::string RingEffectText(RingShaderKind kind) {
  const bool blackHole = kind == RingShaderKind::kBlackHole, disc = kind == RingShaderKind::kDisc;
  const bool shadows = kind == RingShaderKind::kSolar || kind == RingShaderKind::kOther || kind == RingShaderKind::kMoonTwoLights;
  const bool moon = kind == RingShaderKind::kMoonTwoLights;
  std::vector<Param> params = kLit;
  // The black hole's branch returns before the ambient term is written, so it takes no ambient
  // colour.
  if (!blackHole) params.push_back({"vec4", "ambiColor", "0 0 0 0"});
  if (disc) params.insert(params.end(), {{"float", "Detail_tex_coord_factor", "1.6"}, {"float", "Detail_mix_factor", "1.8"}});
  std::vector<Sphere> spheres;
  if (shadows) {
    params.insert(params.end(), {{"float", "innerRadius", "0"},
                                 {"float", "outerRadius", "0"},
                                 {"float", "innerPenumbraRecip", "0.5"},
                                 {"float", "outerPenumbraRecip", "0.5"},
                                 {"vec4", "lightToPlanet", "0 0 0 0"},
                                 {"float", "lenLightToPlanet", "0"},
                                 {"vec4", "lightPosition", "0 0 0 0"},
                                 {"vec4", "lightColour", "1 1 1 0"},
                                 {"vec4", "atmoColour", "1 1 1 0"}});
    // The planet must stay at index 0: the fragment code gives that sphere the explicit inner
    // radius and the self-shadow factor.
    spheres.push_back(SphereNamed("", "outerRadius"));
  }
  if (kind == RingShaderKind::kSolar)
    for (int i = 2; i <= 5; ++i) {
      // The constants are numbered one ahead of the moons, so lightToPlanet_2 goes with
      // outerRadius_moon1 and lightToPlanet_5 with outerRadius_moon4.
      const std::string k = std::to_string(i), moonName = "outerRadius_moon" + std::to_string(i - 1);
      params.insert(params.end(), {{"float", moonName, "0"},
                                   {"vec4", "lightToPlanet_" + k, "0 0 0 0"},
                                   {"float", "lenLightToPlanet_" + k, "0"},
                                   {"vec4", "lightPosition_" + k, "0 0 0 0"}});
      spheres.push_back(SphereNamed("_" + k, moonName));
    }
  // Here the suffix _2 means a second light, not a moon; its sphere is added last, below, and has
  // the planet's outer radius.
  if (moon) {
    params.insert(params.end(), {{"vec4", "atmoColour_2", "0 0 0 0"},
                                 {"vec4", "lightToPlanet_2", "0 0 0 0"},
                                 {"float", "lenLightToPlanet_2", "0"},
                                 {"vec4", "lightPosition_2", "0 0 0 0"}});
  }
  std::string uniforms;
  // This call also fills the uniforms, so it must come before they are appended to the common
  // part.
  std::string text = "//@effect\n" + Declarations(params, &uniforms);
  text += "//@stage 0 clamp mip\n//@stage 1 wrap mip\n";
  if (disc) text += "//@stage 2 clamp linear\n";
  text += "//@technique ring\n//@pass blend=srcalpha,invsrcalpha cull=none\n//@common\n" + uniforms;
  // The light and the view change little across a ring: lit per vertex, grained, banded and
  // shadowed per pixel.
  if (moon) spheres.push_back(SphereNamed("_2", "outerRadius"));
  std::string shadowOuts, shadowIns, shadowSetUp;
  // The outputs and inputs must agree in name and type for the two stages to link, so both are
  // written in one pass with the same index that ShadowCall uses.
  for (size_t k = 0; k < spheres.size(); ++k) {
    const std::string n = std::to_string(k);
    shadowOuts += "out float vShadowAlong" + n + ";\nout vec3 vShadowOff" + n + ";\n";
    shadowIns += "in float vShadowAlong" + n + ";\nin vec3 vShadowOff" + n + ";\n";
    shadowSetUp += ShadowVaryings(spheres[k], k);
  }
  // The ring is taken as flat in its own xz plane, with one normal for all of it. Light and eye on
  // the same side of that plane mean the lit face is seen. At nl = 0.25 the slant is 0.5, which
  // gives a diffuse of 1.1 on the lit face and 0.775 on the far one.
  text += R"(//@vertex
out vec2 fx_TexCoord0;
out vec3 fx_WorldPosition;
out float vRadius, vDiffuse, vSpec;
)" + shadowOuts + R"(void main() {
  fx_WorldPosition = (fx_World * vec4(fx_Position, 1.0)).xyz;
  vec3 up = normalize(mat3(fx_WorldInverseTranspose) * vec3(0.0, 1.0, 0.0));
  vRadius = length(fx_Position.xz);
  fx_TexCoord0 = fx_Uv0 + fx_UvOffset[0];
  gl_Position = fx_WorldViewProjection * vec4(fx_Position, 1.0);
  vec3 toEye = fx_CameraPosition - fx_WorldPosition;
  vec3 v = length(toEye) > 0.0 ? normalize(toEye) : up;
  float ll = length(LightDirection.xyz);
  vec3 l = ll > 0.0 ? LightDirection.xyz / ll : up;
  float nl = dot(up, l), nv = dot(up, v);
  // The face the light falls on, or the light the ring lets through to the far face. Ice
  // scatters: even a ring lit nearly edge-on shows from either face, its lit face brighter.
  float litFace = nl * nv >= 0.0 ? 1.0 : 0.0;
  float slant = sqrt(abs(nl));
  vDiffuse = mix(0.6 + 0.35 * slant, 0.8 + 0.6 * slant, litFace);
  vec3 n = nv >= 0.0 ? up : -up;
  vSpec = litFace * specLevel * pow(max(dot(reflect(-l, n), v), 0.0), max(specExpon, 1.0));
)" + shadowSetUp + R"(}
//@fragment
in vec2 fx_TexCoord0;
in vec3 fx_WorldPosition;
in float vRadius, vDiffuse, vSpec;
)" + shadowIns;
  // The function has to stand before main, which calls it.
  if (shadows) text += kShadowCode;
  // The pebbles grain the ring at object_size repeats; variety's sign and size set the bands.
  // A clear gap of the ring costs nothing more; the grain is read at one fixed level of its
  // picture (a few texels a pixel from the usual views), which spares the renderer the level's
  // choice at every pixel.
  text += R"(void main() {
  vec4 map = texture(fx_Stage0, fx_TexCoord0);
  if (map.a * fx_Alpha < 0.004) discard;
  float grain = textureLod(fx_Stage1, fx_TexCoord0 * object_size)" + std::string(disc ? " * Detail_tex_coord_factor" : "") +
          R"(, 3.0).r;
  float band = 1.0 + 0.12 * sin(vRadius * (6.0 + abs(variety)) + sign(variety) * 1.3);
  float diffuse = vDiffuse, specular = vSpec;
)";
  // The grain runs from 0 to 1. It scales the disc's colour by 0.65 to 1.28 at the default mix
  // factor, and the other rings' by 0.75 to 1.25.
  if (disc)
    text += "  float detail = mix(1.0, grain * Detail_mix_factor, 0.35);\n";
  else
    text += "  float detail = 0.75 + 0.5 * grain;\n";
  // The black hole's ring is bright by itself: diffuse light adds only a little to the fixed 1.2,
  // and no shadow applies. The text closes main here, so nothing may be appended afterwards.
  if (blackHole) {
    text += R"(  vec3 colour = map.rgb * detail * band * (1.2 + 0.3 * diffuse) + SpecularColor.rgb * specular;
  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), clamp(map.a * fx_AlphaMapping, 0.0, 1.0) * fx_Alpha);
}
)";
    return text;
  }
  std::string light = "vec3(1.0)";
  // A self_shadow_factor of 0 removes the planet's shadow and 1 applies it in full. The core keeps
  // a tenth of innerPenumbraRecip, 0.05 by default.
  if (shadows) {
    text += "  float shade = mix(1.0, " + ShadowCall(spheres[0], 0, true, "innerPenumbraRecip * 0.1") +
            ", self_shadow_factor);\n";
    // The last sphere of the two-light kind belongs to the other light and must not darken the
    // first. The solar kind multiplies in its four moons at 1 to 4; the remaining kinds skip the
    // loop.
    const size_t moons = moon ? spheres.size() - 1 : spheres.size();
    for (size_t i = 1; i < moons; ++i) text += "  shade *= " + ShadowCall(spheres[i], i, false, "0.15") + ";\n";
    // Light grazing the planet's limb passes through its air: the penumbra takes its colour.
    text += "  vec3 sunColour = lightColour.rgb * mix(atmoColour.rgb, vec3(1.0), shade) * shade;\n";
    // Replaces the tinted colour above. Each light has its own shadow, so where the first is fully
    // blocked the second can still give a quarter of white.
    if (moon) {
      text += "  float shade2 = " + ShadowCall(spheres.back(), spheres.size() - 1, false, "innerPenumbraRecip * 0.1") +
              ";\n  sunColour = lightColour.rgb * shade * 0.75 + vec3(0.25) * shade2;\n";
    }
    light = "sunColour";
  }
  text += "  vec3 colour = map.rgb * detail * band * (ambiColor.rgb + " + light + " * diffuse)";
  if (moon) text += " + map.rgb * atmoColour_2.rgb * 0.5";
  // The variable shade is declared only in the kinds with shadows; the disc needs the constant.
  text += " + SpecularColor.rgb * specular * " + std::string(shadows ? "shade" : "1.0") + ";\n";
  // Added after the lighting, so this picture shows at the same strength whatever the light does.
  if (disc) text += "  colour += texture(fx_Stage2, fx_TexCoord0).rgb * 0.35;\n";
  text += R"(  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), clamp(map.a * fx_AlphaMapping, 0.0, 1.0) * fx_Alpha);
}
)";
  return text;
}

Picture PebblesPicture(int size, uint32_t seed) {
  Picture out = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double v = 0, amplitude = 0.5, total = 0;
      for (int octave = 0; octave < 4; ++octave) {
        // Periods of 16, 32, 64 and 128 cells across the picture, each at half the strength of the
        // one before and with its own seed.
        const int period = 16 << octave;
        v += amplitude * ValueNoise(double(x) / size * period, double(y) / size * period, period, seed + uint32_t(octave));
        total += amplitude;
        amplitude /= 2;
      }
      // Dividing by the total, 0.9375, brings the sum back to the noise's own range. The contrast
      // is then stretched about the middle: 0.75 becomes 0.85, while values below about 0.14 or
      // above 0.86 end as black or white.
      const double g = 255 * std::clamp(0.5 + 1.4 * (v / total - 0.5), 0.0, 1.0);
      PutPixel(out, x, y, g, g, g);
    }
  return out;
}

// Runs from black through red and orange to pale yellow: red is full from about t = 0.45, green
// starts at 0.35 and blue at 0.7. Blue ends near 0.9, so the ramp stops short of white. The four
// rows are the same.
Picture LavaGradientPicture(int width) {
  Picture out = BlankPicture(width, 4);
  for (int x = 0; x < width; ++x) {
    const double t = (x + 0.5) / width;
    const double r = 255 * std::clamp(t * 2.2, 0.0, 1.0), g = 255 * std::clamp((t - 0.35) * 1.8, 0.0, 1.0),
                 b = 255 * std::clamp((t - 0.7) * 3.0, 0.0, 1.0);
    for (int y = 0; y < 4; ++y) PutPixel(out, x, y, r, g, b);
  }
  return out;
}

}  // namespace media
