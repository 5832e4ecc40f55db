#include "media/lib/atmosphere_effects.h"

#include <string>
#include <vector>

namespace media {

namespace {

struct Param {
  const char* type;
  const char* name;
  const char* defaults;
};

// The "//@param" lines and the matching uniform declarations (mat4 constants without
// defaults).
std::string ParamLines(const std::vector<Param>& params) {
  std::string s;
  for (const Param& p : params) s += std::string("//@param ") + p.type + " " + p.name + " " + p.defaults + "\n";
  return s;
}
std::string Uniforms(const std::vector<Param>& params) {
  std::string s;
  for (const Param& p : params) s += std::string("uniform ") + p.type + " " + p.name + ";\n";
  return s;
}

// The scattering constants every effect of the family takes.
const std::vector<Param> kScatter = {
    {"float", "innerRadius", "1"},       {"float", "outerRadius", "1.025"},  {"int", "samples", "10"},
    {"float", "oneDivSamples", "0.1"},   {"float", "innerDivOuter", "0.975"}, {"float", "outDivOutSubIn", "41"},
    {"float", "oneSubInnerDivOuter", "0.025"}, {"float", "particleDensity", "0.3"}, {"float", "particlePower", "1.7"},
    {"vec4", "planetPosition", "0 0 0 0"}, {"vec4", "lightDirection", "0 0 0 0"}};

std::vector<Param> With(std::vector<Param> a, const std::vector<Param>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The model, in the units of the air's top. AirDensity: 1 at the ground, falling with height
// by particlePower. SunReach: the sunlight left at q after its path down through the air,
// nothing in the planet's shadow (softened across the terminator). ScatterAlong: the light
// scattered towards the camera c along its ray to p, the fraction of p's own light that gets
// through, and the sun's height (cos) at the ray's middle; a ray ends where it meets the
// ground unless it is drawn on the ground.
const char kModel[] = R"(
float AirDensity(float r) {
  float h = clamp((r - innerDivOuter) * outDivOutSubIn, 0.0, 1.0);
  return exp(-h * 3.0 * particlePower);
}
vec3 SunDirection(vec4 d) {
  float l = length(d.xyz);
  return l > 0.0 ? -d.xyz / l : vec3(0.0);
}
float SunReach(vec3 q, vec3 s, float density) {
  float b = dot(q, s), qq = dot(q, q);
  float chord = -b + sqrt(max(b * b - qq + 1.0, 0.0));
  float lit = 1.0;
  if (b < 0.0) lit = smoothstep(innerDivOuter * 0.99, innerDivOuter * 1.002, sqrt(max(qq - b * b, 0.0)));
  return lit * exp(-AirDensity(sqrt(qq)) * chord * outDivOutSubIn * 0.5 * density);
}
struct Scatter {
  float light, transmit, sun;
};
Scatter ScatterAlong(vec3 c, vec3 p, vec3 s, bool onGround, float density) {
  Scatter o;
  o.light = 0.0;
  o.transmit = 1.0;
  o.sun = length(p) > 0.0 ? dot(normalize(p), s) : 0.0;
  vec3 ray = p - c;
  float far = length(ray);
  if (!(far > 0.0) || !(length(s) > 0.0)) return o;
  vec3 d = ray / far;
  float b = dot(c, d), cc = dot(c, c), near = 0.0;
  if (cc > 1.0) {
    float disc = b * b - cc + 1.0;
    if (disc <= 0.0) return o;
    near = max(-b - sqrt(disc), 0.0);
  }
  float end = far;
  if (!onGround) {
    // On a shell: through to where the ray leaves the air, or meets the ground.
    end = -b + sqrt(max(b * b - cc + 1.0, 0.0));
    // A ray that meets the ground is hidden behind the planet: nothing to add.
    float di = b * b - cc + innerDivOuter * innerDivOuter;
    if (di > 0.0 && -b - sqrt(di) > near) return o;
  }
  if (!(end > near)) return o;
  int n = clamp(samples, 1, 32);
  float step = (end - near) * (n == samples ? oneDivSamples : 1.0 / float(n));
  float depth = 0.0, light = 0.0;
  for (int i = 0; i < n; ++i) {
    vec3 q = c + d * (near + (float(i) + 0.5) * step);
    float rho = AirDensity(length(q)) * step * outDivOutSubIn;
    depth += 0.5 * rho;
    light += rho * exp(-depth * density);
    depth += 0.5 * rho;
  }
  // The sunlight reaching the ray is taken at its middle: the terminator moves little along
  // one ray, and once per vertex rather than per step keeps the shells cheap.
  vec3 middle = c + d * (0.5 * (near + end));
  o.light = light * density * SunReach(middle, s, density);
  o.transmit = exp(-depth * density);
  if (length(middle) > 0.0) o.sun = dot(normalize(middle), s);
  return o;
}
float RampU(float cosSun) { return clamp(cosSun * 0.5 + 0.5, 0.0, 1.0); }
)";

// Replaces every NAME in text by value.
std::string Substitute(std::string text, const std::string& name, const std::string& value) {
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
  return text;
}

// The vertex stage: the usual outputs, then the scattering of the ray to this vertex. TOP is
// the expression of the air's top radius in world units, DENSITY the extinction used.
std::string VertexStageText(const char* top, const char* density) {
  return std::string(R"(//@vertex
out vec2 fx_TexCoord0;
out vec3 fx_WorldNormal;
out vec3 fx_WorldPosition;
out float vLight, vTransmit, vSun, vReach;
void main() {
  fx_WorldPosition = (fx_World * vec4(fx_Position, 1.0)).xyz;
  fx_WorldNormal = normalize(mat3(fx_WorldInverseTranspose) * fx_Normal);
  fx_TexCoord0 = fx_Uv0 + fx_UvOffset[0];
  gl_Position = fx_WorldViewProjection * vec4(fx_Position, 1.0);
  vec3 centre = (fx_World * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
  vec3 offset = fx_WorldPosition - centre;
  float top = )") +
         top + R"(;
  vec3 s = SunDirection(LIGHT);
  vLight = 0.0;
  vTransmit = 1.0;
  vSun = 0.0;
  vReach = 1.0;
  if (top > 0.0) {
    vec3 p = offset / top, c = (fx_CameraPosition - centre) / top;
    Scatter sc = ScatterAlong(c, p, s, ON_GROUND, )" +
         density + R"();
    vLight = sc.light;
    vTransmit = sc.transmit;
    vSun = sc.sun;
    vReach = SunReach(p * 1.0001, s, )" + density + R"();
    COLLAPSE
  }
}
)";
}

// The sky shell's far side deep behind the planet is hidden. A vertex whose ray passes the
// centre closer than 0.95 of the ground, less the shell's widest grid step (0.075 of its
// radius), has every triangle round it hidden too (what the planet hides from one eye point
// is convex), so it is put beyond the far plane: its screen place is kept, so a triangle it
// shares is only cut short where it is hidden, and one with all three such vertices is
// clipped away before any pixel. (Drawn at the centre, such vertices made the triangles
// between them and the rest into fans over the whole disc, all shaded and hidden.)
const char kCollapseHidden[] = R"(vec3 toVertex = p - c;
    float along = dot(c, toVertex) / max(dot(toVertex, toVertex), 1e-30);
    vec3 closest = c - toVertex * along;
    float deep = 0.95 * innerDivOuter - 0.075;
    if (along < 0.0 && deep > 0.0 && dot(closest, closest) < deep * deep) gl_Position.z = -2.0 * gl_Position.w;)";

std::string VertexStage(const char* top, const char* density, bool collapse = false) {
  return Substitute(VertexStageText(top, density), "COLLAPSE", collapse ? kCollapseHidden : "");
}

// The moon-shadow constants and their test: each matrix takes a world position to the moon's
// shadow picture (the far matrix puts it off the picture, which is clear at its edges).
std::vector<Param> MoonShadowParams(int moons) {
  static const char* const kNames[] = {"moonInvProjection", "moonInvProjection_2", "moonInvProjection_3",
                                       "moonInvProjection_4"};
  std::vector<Param> p;
  for (int i = 0; i < moons && i < 4; ++i) p.push_back({"mat4", kNames[i], ""});
  return p;
}
// A shadow's matrix flattens depth (z scaled to 0); the far one, a plain translation for a
// moon that cannot shade, is skipped without reading the picture. The software renderer runs
// the read whatever the test says, so while the matrix is the far one the switch leaves the
// term out of the program (element 10 is [2][2] in either order).
std::string MoonShadowSwitches(int moons) {
  static const char* const kNames[] = {"moonInvProjection", "moonInvProjection_2", "moonInvProjection_3",
                                       "moonInvProjection_4"};
  std::string s;
  for (int i = 0; i < moons && i < 4; ++i)
    s += "//@switch MOON_SHADOW_" + std::to_string(i + 1) + " " + kNames[i] + " 10\n";
  return s;
}
// The lit side's and the dark side's terms are compiled in only for triangles that reach that
// side (the engine draws the wholly lit and wholly dark ones apart), since the software
// renderer runs both sides of every branch for every fragment.
std::string SidesLine(const char* light) { return std::string("//@sides ") + light + " DAY_SIDE NIGHT_SIDE\n"; }

std::string MoonShadowCode(int moons, int stage) {
  std::string code = "float MoonShade(vec3 w) {\n  float shade = 1.0;\n";
  static const char* const kNames[] = {"moonInvProjection", "moonInvProjection_2", "moonInvProjection_3",
                                       "moonInvProjection_4"};
  for (int i = 0; i < moons && i < 4; ++i)
    code += "#ifdef MOON_SHADOW_" + std::to_string(i + 1) + "\n  if (" + kNames[i] +
            "[2][2] == 0.0) shade *= 1.0 - 0.85 * texture(fx_Stage" + std::to_string(stage) + ", clamp((" + kNames[i] +
            " * vec4(w, 1.0)).xy, 0.0, 1.0)).r;\n#endif\n";
  return code + "  return shade;\n}\n";
}

// The ring's shadow: the point's ray towards the star meets the ring plane at a radius whose
// transparency the ring picture gives (read across u). The dot of the ring's up axis with the
// light arrives as its reciprocal.
const std::vector<Param> kRingParams = {{"float", "ringUpDotLightDirRecip", "1"},
                                        {"float", "ringInnerRadius", "1"},
                                        {"float", "oneDiv_RingOuterSubInner", "1"},
                                        {"vec4", "ringUp", "0 1 0 0"},
                                        {"vec4", "planetPositionRing", "0 0 0 0"},
                                        {"vec4", "lightDirectionRing", "0 0 0 0"}};
const char kRingCode[] = R"(float RingShade(vec3 w) {
  vec3 d = w - planetPositionRing.xyz, s = SunDirection(lightDirectionRing);
  float t = dot(d, ringUp.xyz) * ringUpDotLightDirRecip;
  if (!(t > 0.0) || isinf(t)) return 1.0;
  float u = (length(d + s * t) - ringInnerRadius) * oneDiv_RingOuterSubInner;
  if (u < 0.0 || u > 1.0) return 1.0;
  return 1.0 - 0.8 * texture(fx_Stage3, vec2(u, 0.5)).a;
}
)";

// The samplers by letter: m the surface (wrapped, mipmapped), w another map (wrapped, read
// from its top level, which costs the software renderer half as much), c a ramp or a shadow
// picture (clamped).
std::string Stages(const std::string& kinds) {
  std::string s;
  for (size_t i = 0; i < kinds.size(); ++i)
    s += "//@stage " + std::to_string(i) +
         (kinds[i] == 'm' ? " wrap mip\n" : kinds[i] == 'w' ? " wrap linear\n" : " clamp linear\n");
  return s;
}

}  // namespace

std::string PlanetSpaceEffectText(PlanetSpaceKind kind, int moons, bool twoLights) {
  moons = moons < 0 ? 0 : moons > 4 ? 4 : moons;
  const bool ringed = kind == PlanetSpaceKind::kRinged;
  std::vector<Param> params = With(kScatter, {{"float", "outerDivInner", "1.025"},
                                              {"float", "normalToDepth", "1"},
                                              {"float", "scale1", "2"},
                                              {"vec4", "ambiColor", "0 0 0 0"}});
  if (kind == PlanetSpaceKind::kBrownDwarf) params.push_back({"float", "pct_night_lights", "0.5"});
  if (kind == PlanetSpaceKind::kHotPlanet)
    params = With(params, {{"float", "pct_night_lights", "0.5"}, {"float", "pct_night_lights2", "1"}});
  if (ringed) params = With(params, kRingParams);
  if (twoLights) params.push_back({"vec4", "lightDirection_2", "0 0 0 0"});
  if (twoLights && ringed)
    params = With(params, {{"float", "ringUpDotLightDirRecip_2", "1"}, {"vec4", "lightDirectionRing_2", "0 0 0 0"}});
  params = With(params, MoonShadowParams(moons));
  const int shadowStage = ringed ? 4 : 3;
  std::string kinds = "mcw";
  if (ringed) kinds += 'c';
  if (moons > 0) kinds += 'c';
  std::string text = "//@effect\n" + ParamLines(params) + MoonShadowSwitches(moons) + Stages(kinds);
  text += "//@technique planetSpace\n//@pass\n//@common\n" + Uniforms(params) + kModel;
  text += Substitute(Substitute(VertexStage("length(offset) * outerDivInner", "particleDensity"), "LIGHT",
                                "lightDirection"),
                     "ON_GROUND", "true");
  text += "//@fragment\nin vec2 fx_TexCoord0;\nin vec3 fx_WorldNormal;\nin vec3 fx_WorldPosition;\n"
          "in float vLight, vTransmit, vSun, vReach;\n";
  if (ringed) text += kRingCode;
  if (ringed && twoLights)
    text += Substitute(Substitute(Substitute(kRingCode, "RingShade", "RingShade2"), "lightDirectionRing", "lightDirectionRing_2"),
                       "ringUpDotLightDirRecip", "ringUpDotLightDirRecip_2");
  if (moons > 0) text += MoonShadowCode(moons, shadowStage);
  // The surface lit through the air, with the glow of its night (or lava) map where it is
  // dark, and the scattered light in the ramp's colour over it.
  text += R"(void main() {
  vec4 map = texture(fx_Stage0, fx_TexCoord0);
  vec3 n = normalize(fx_WorldNormal), s = SunDirection(lightDirection);
  float sunlight = max(dot(n, s), 0.0) * vReach;
)";
  if (ringed) text += "  sunlight *= RingShade(fx_WorldPosition);\n";
  if (moons > 0) text += "  sunlight *= MoonShade(fx_WorldPosition);\n";
  // The second light, a companion of the body the moon circles: its direct light only, weaker.
  if (twoLights) {
    text += "  float second = max(dot(n, SunDirection(lightDirection_2)), 0.0) * 0.3;\n";
    if (ringed) text += "  second *= RingShade2(fx_WorldPosition);\n";
    text += "  sunlight += second;\n";
  }
  text += R"(  float dark = 1.0 - smoothstep(-0.1, 0.15, dot(n, s));
  vec3 colour = map.rgb * map.a * (ambiColor.rgb + vec3(sunlight)) * vTransmit;
  vec3 night = texture(fx_Stage2, fx_TexCoord0).rgb;
)";
  if (kind == PlanetSpaceKind::kBrownDwarf) text += "  colour += night * pct_night_lights;\n";
  else if (kind == PlanetSpaceKind::kHotPlanet)
    text += "  colour += night * (dark * pct_night_lights + (1.0 - dark) * 0.25 * pct_night_lights2);\n";
  else
    text += "  colour += night * dark;\n";
  text += R"(  colour += texture(fx_Stage1, vec2(RampU(vSun), 0.5)).rgb * vLight * 1.6;
  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), clamp(map.a * fx_AlphaMapping, 0.0, 1.0) * fx_Alpha);
}
)";
  return text;
}

std::string SkyFromSpaceEffectText() {
  const std::vector<Param> params = With(kScatter, {{"float", "depthMul", "2"}, {"float", "scale1", "1"}});
  std::string text = "//@effect\n" + ParamLines(params) + "//@stage 0 clamp linear\n" +
                     "//@technique skyFromSpace\n//@pass blend=one,one depthwrite=0 cull=back\n//@common\n" + Uniforms(params) +
                     kModel;
  text += Substitute(Substitute(VertexStage("length(offset)", "particleDensity * depthMul", true), "LIGHT",
                                "lightDirection"),
                     "ON_GROUND", "false");
  text += R"(//@fragment
in float vLight, vTransmit, vSun, vReach;
void main() {
  vec3 colour = texture(fx_Stage0, vec2(RampU(vSun), 0.5)).rgb * vLight * 3.0;
  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
)";
  return text;
}

std::string GroundHazeEffectText() {
  const std::vector<Param> params = With(kScatter, {{"float", "outerDivInner", "1.025"}});
  std::string text = "//@effect\n" + ParamLines(params) + Stages("mc") + "//@technique groundHaze\n//@pass\n//@common\n" +
                     Uniforms(params) + kModel;
  text += Substitute(Substitute(VertexStage("length(offset) * outerDivInner", "particleDensity"), "LIGHT",
                                "lightDirection"),
                     "ON_GROUND", "true");
  text += R"(//@fragment
in vec2 fx_TexCoord0;
in vec3 fx_WorldNormal;
in float vLight, vTransmit, vSun, vReach;
void main() {
  vec3 s = SunDirection(lightDirection);
  float sunlight = max(dot(normalize(fx_WorldNormal), s), 0.0) * vReach;
  vec3 colour = texture(fx_Stage0, fx_TexCoord0).rgb * sunlight * vTransmit;
  colour += texture(fx_Stage1, vec2(RampU(vSun), 0.5)).rgb * vLight * 1.6;
  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), fx_Alpha);
}
)";
  return text;
}

std::string SkyFromInsideEffectText() {
  const std::vector<Param> params = With(
      kScatter, {{"float", "depthMul", "2"}, {"float", "maxSkyAlpha", "0.8"}, {"float", "invAltitude", "1"}});
  std::string text = "//@effect\n" + ParamLines(params) + "//@stage 0 clamp linear\n" +
                     "//@technique skyFromInside\n//@pass blend=srcalpha,invsrcalpha depthwrite=0 cull=none\n"
                     "//@common\n" +
                     Uniforms(params) + kModel;
  text += Substitute(Substitute(VertexStage("length(offset)", "particleDensity * depthMul"), "LIGHT", "lightDirection"),
                     "ON_GROUND", "false");
  // The sky hides the stars as far as its air is lit, thinning with height.
  text += R"(//@fragment
in float vLight, vTransmit, vSun, vReach;
void main() {
  vec3 ramp = texture(fx_Stage0, vec2(RampU(vSun), 0.5)).rgb;
  float lit = clamp(vLight * 60.0, 0.0, 1.0);
  float alpha = maxSkyAlpha * lit * clamp(invAltitude * 2.0, 0.0, 1.0);
  fx_FragColour = vec4(clamp(ramp * (0.6 + 0.4 * lit), 0.0, 1.0), alpha);
}
)";
  return text;
}

namespace {

// The relief normal from the normal map (tangent frame from the derivatives, as the relief
// effects do) and Blinn-Phong's highlight.
// The software renderer runs both sides of every branch and reads every map in it for every
// fragment, so a map one side of the terminator has no use for is read there at one fixed
// place (DaySide, NightSide): those reads stay in its cache and cost a fraction of a spread
// one, and what is drawn is the same.
const char kReliefCode[] = R"(struct Frame {
  vec3 dp1, dp2;
  vec2 duv1, duv2;
};
// Taken where every fragment of the quad runs, so the lit-side branches may use it.
Frame SurfaceFrame(vec3 p, vec2 uv) {
  Frame f;
  f.dp1 = dFdx(p), f.dp2 = dFdy(p);
  f.duv1 = dFdx(uv), f.duv2 = dFdy(uv);
  f.duv1.x -= floor(f.duv1.x + 0.5);
  f.duv2.x -= floor(f.duv2.x + 0.5);
  return f;
}
vec3 ReliefNormal(vec3 n, Frame f, vec3 tangentNormal) {
  vec3 dp2perp = cross(f.dp2, n), dp1perp = cross(n, f.dp1);
  vec3 t = dp2perp * f.duv1.x + dp1perp * f.duv2.x;
  vec3 b = dp2perp * f.duv1.y + dp1perp * f.duv2.y;
  float m = max(dot(t, t), dot(b, b));
  if (!(m > 0.0)) return n;
  float k = inversesqrt(m);
  vec3 r = t * k * tangentNormal.x - b * k * tangentNormal.y + n * tangentNormal.z;
  float l = length(r);
  return l > 0.0 ? r / l : n;
}
vec2 DaySide(float facing, vec2 uv) { return facing > 0.0 ? uv : vec2(0.0); }
vec2 NightSide(float facing, vec2 uv) { return facing < 0.0 ? uv : vec2(0.0); }
float Highlight(vec3 n, vec3 l, vec3 p, float exponent) {
  vec3 toEye = fx_CameraPosition - p;
  vec3 h = l + (length(toEye) > 0.0 ? normalize(toEye) : l);
  if (!(length(h) > 0.0)) return 0.0;
  return exponent > 0.0 ? pow(max(dot(n, normalize(h)), 0.0), exponent) : 1.0;
}
)";

const std::vector<Param> kLitParams = {{"vec4", "lightDir", "0 0 0 1"},
                                       {"vec4", "ambiColor", "0 0 0 0"},
                                       {"vec4", "lightColor", "1 1 1 1"}};

}  // namespace

std::string EarthCloudEffectText(bool moonShadow) {
  std::vector<Param> params = With(kScatter, {{"float", "outerDivInner", "1.025"},
                                              {"float", "normalToDepth", "1"},
                                              {"float", "scale1", "2"}});
  params = With(params, kLitParams);
  if (moonShadow) params = With(params, MoonShadowParams(1));
  std::string text = "//@effect\n" + ParamLines(params) + MoonShadowSwitches(moonShadow ? 1 : 0) +
                     SidesLine("lightDirection") + Stages(moonShadow ? "mcwwc" : "mcww") +
                     "//@technique earthClouds\n//@pass\n//@common\n" + Uniforms(params) + kModel;
  text += Substitute(Substitute(VertexStage("length(offset) * outerDivInner", "particleDensity"), "LIGHT", "lightDirection"),
                     "ON_GROUND", "true");
  text += "//@fragment\nin vec2 fx_TexCoord0;\nin vec3 fx_WorldNormal;\nin vec3 fx_WorldPosition;\n"
          "in float vLight, vTransmit, vSun, vReach;\n";
  text += kReliefCode;
  if (moonShadow) text += MoonShadowCode(1, 4);
  // The clouds lit over their relief; the towns' glow under them on the night side (the
  // ramp on stage 1 says how dark); the air's blue, reddened towards the terminator by the
  // light colour.
  // The light comes from lightDirection, which every frame renews (lightDir keeps its load
  // value). Only the lit side reads the relief (and the shadow), only the night side the ramp and
  // the night map.
  text += R"(void main() {
  vec4 clouds = texture(fx_Stage0, fx_TexCoord0);
  vec3 n = normalize(fx_WorldNormal), s = SunDirection(lightDirection);
  Frame frame = SurfaceFrame(fx_WorldPosition, fx_TexCoord0);
  float facing = dot(n, s), sunlight = 0.0;
#ifdef DAY_SIDE
  if (facing > 0.0) {
    // Clear sky adds no cloud light, however lit: its relief map is read at the fixed place.
    vec2 cloudy = any(greaterThan(clouds.rgb, vec3(0.0))) ? DaySide(facing, fx_TexCoord0) : vec2(0.0);
    vec3 relief = ReliefNormal(n, frame, texture(fx_Stage3, cloudy).rgb * 2.0 - 1.0);
    sunlight = max(dot(relief, s), 0.0) * vReach;
)";
  if (moonShadow) text += "    sunlight *= MoonShade(fx_WorldPosition);\n";
  text += R"(  }
#endif
  vec3 colour = clouds.rgb * (ambiColor.rgb + vec3(sunlight)) * vTransmit;
#ifdef NIGHT_SIDE
  if (facing < 0.0)
    colour += texture(fx_Stage2, NightSide(facing, fx_TexCoord0)).rgb * texture(fx_Stage1, vec2(RampU(min(facing, 0.0)), 0.5)).r;
#endif
  vec3 air = mix(lightColor.rgb, vec3(0.32, 0.56, 1.0), smoothstep(0.0, 0.35, vSun));
  colour += air * vLight * 1.6 * smoothstep(-0.15, 0.05, vSun);
  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), clamp(clouds.a * fx_AlphaMapping, 0.0, 1.0) * fx_Alpha);
}
)";
  return text;
}

std::string InnerGroundEffectText(int moons) {
  moons = moons < 0 ? 0 : moons > 4 ? 4 : moons;
  // The scattering constants without the radii, which the ground effect is not given.
  std::vector<Param> params;
  for (const Param& p : kScatter)
    if (std::string(p.name) != "innerRadius" && std::string(p.name) != "outerRadius" &&
        std::string(p.name) != "lightDirection")
      params.push_back(p);
  params = With(kLitParams, params);
  params = With(params, {{"float", "specLevel", "0"},
                         {"float", "specExpon", "0"},
                         {"float", "scale1", "1"},
                         {"float", "outerDivInner", "1.025"},
                         {"float", "normalToDepth", "1"},
                         {"float", "scale2", "2"}});
  params = With(params, MoonShadowParams(moons));
  std::string text = "//@effect\n" + ParamLines(params) + MoonShadowSwitches(moons) + SidesLine("lightDir") +
                     Stages(moons > 0 ? "mwwcwc" : "mwwcw");
  text += "//@technique innerGround\n//@pass\n//@common\n" + Uniforms(params) + kModel;
  text += Substitute(Substitute(VertexStage("length(offset) * outerDivInner", "particleDensity"), "LIGHT", "lightDir"),
                     "ON_GROUND", "true");
  text += "//@fragment\nin vec2 fx_TexCoord0;\nin vec3 fx_WorldNormal;\nin vec3 fx_WorldPosition;\n"
          "in float vLight, vTransmit, vSun, vReach;\n";
  text += kReliefCode;
  if (moons > 0) text += MoonShadowCode(moons, 5);
  // The ground over its relief, seen through the air; the sea's glint where the specular
  // mask (the normal map's alpha) is bright; the night map where the night-side ramp says it
  // is dark.
  // Only the lit side reads the relief, the glint and the shadow, only the night side the
  // ramp and the night map. The glint's exponent is the effect's times 8: a sea's glint is
  // small beside the planet.
  text += R"(void main() {
  vec4 map = texture(fx_Stage0, fx_TexCoord0);
  vec3 n = normalize(fx_WorldNormal), s = SunDirection(lightDir);
  Frame frame = SurfaceFrame(fx_WorldPosition, fx_TexCoord0);
  float facing = dot(n, s);
  vec3 colour = map.rgb * ambiColor.rgb;
#ifdef DAY_SIDE
  if (facing > 0.0) {
    vec4 bump = texture(fx_Stage1, DaySide(facing, fx_TexCoord0));
    vec3 relief = ReliefNormal(n, frame, bump.rgb * 2.0 - 1.0);
    float sunlight = max(dot(relief, s), 0.0) * vReach;
)";
  if (moons > 0) text += "    sunlight *= MoonShade(fx_WorldPosition);\n";
  text += R"(    colour += map.rgb * lightColor.rgb * sunlight;
    if (specLevel > 0.0) {
      // Away from the glint the highlight adds under a quarter of a colour step: the glint is
      // left out there. The sea's mask is the normal map's alpha (the Earth's specular map).
      float highlight = specLevel * Highlight(n, s, fx_WorldPosition, specExpon * 8.0);
      bool seen = highlight > 1.0 / 1024.0;
      colour += lightColor.rgb * (seen ? bump.a * highlight : 0.0) * sunlight;
    }
  }
#endif
  colour *= vTransmit;
#ifdef NIGHT_SIDE
  if (facing < 0.0)
    colour += texture(fx_Stage4, NightSide(facing, fx_TexCoord0)).rgb * texture(fx_Stage3, vec2(RampU(min(facing, 0.0)), 0.5)).r;
#endif
  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), clamp(map.a * fx_AlphaMapping, 0.0, 1.0) * fx_Alpha);
}
)";
  return text;
}

}  // namespace media
