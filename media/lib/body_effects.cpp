#include "media/lib/body_effects.h"

namespace media {

namespace {

// The constants and stages both effects declare.
const char kHeader[] = R"(//@effect
//@param vec4 lightDir 0 0 0 0
//@param vec4 ambiColor 0 0 0 0
//@param vec4 lightColor 1 1 1 0
//@param float specLevel 0.2
//@param float specExpon 0
//@stage 0 wrap mip
//@stage 1 wrap mip
)";
// The night-lights variant's ramp (read across, clamped at its ends) and night map.
const char kNightStages[] = R"(//@stage 2 clamp linear
//@stage 3 wrap mip
)";

// Fragment code of both: the relief normal and the lit surface. The tangent frame comes from
// the screen-space derivatives of the position and the map coordinates, so it follows whatever
// sphere or pivot the body is drawn with; across the map's longitude seam u jumps by a whole
// turn, which is taken out before use.
const char kUniforms[] = R"(uniform vec4 lightDir, ambiColor, lightColor;
uniform float specLevel, specExpon;

)";
const char kReliefNormal[] = R"(vec3 ReliefNormal(vec3 n, vec3 p, vec2 uv, vec3 tangentNormal) {
  vec3 dp1 = dFdx(p), dp2 = dFdy(p);
  vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
  duv1.x -= floor(duv1.x + 0.5);
  duv2.x -= floor(duv2.x + 0.5);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;  // along +u: east
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;  // along +v: south
  float m = max(dot(t, t), dot(b, b));
  if (!(m > 0.0)) return n;
  float k = inversesqrt(m);
  vec3 r = t * k * tangentNormal.x - b * k * tangentNormal.y + n * tangentNormal.z;
  float l = length(r);
  return l > 0.0 ? r / l : n;
}
)";

// The map lit by the light from -lightDir (none when lightDir is zero): ambient plus Lambert,
// and on the lit side a Blinn-Phong highlight; exponent 0 is an even sheen (no pow(0, 0)).
// The lit side is the sphere's own: a relief slope turned from the light darkens there but
// keeps the sheen, so crater shadows near the terminator do not punch holes into it.
// nDotL returns the surface's own N.L (0 without light).
const char kLitSurface[] = R"(
vec3 LitSurface(vec4 map, vec3 n, vec3 p, vec2 uv, out float nDotL) {
  vec3 colour = map.rgb * ambiColor.rgb;
  nDotL = 0.0;
  float lightLength = length(lightDir.xyz);
  if (!(lightLength > 0.0)) return colour;
  vec3 l = -lightDir.xyz / lightLength;
  nDotL = dot(n, l);
  if (nDotL <= 0.0) return colour;
  vec3 relief = ReliefNormal(n, p, uv, texture(fx_Stage1, uv).rgb * 2.0 - 1.0);
  float diffuse = max(dot(relief, l), 0.0);
  colour += map.rgb * lightColor.rgb * diffuse;
  vec3 toEye = fx_CameraPosition - p;
  vec3 v = length(toEye) > 0.0 ? normalize(toEye) : -l;
  vec3 h = l + v;
  float s = 1.0;
  if (specExpon > 0.0) s = length(h) > 0.0 ? pow(max(dot(relief, normalize(h)), 0.0), specExpon) : 0.0;
  colour += lightColor.rgb * specLevel * s;
  return colour;
}
)";

const char kReliefPass[] = R"(//@technique bump
//@pass
//@fragment
)";
const char kNightLightsPass[] = R"(//@technique bumpNightLights
//@pass
//@fragment
)";
// The main function: the lit surface, then (night lights) the night map where the ramp says
// it is dark.
const char kMainStart[] = R"(in vec2 fx_TexCoord0;
in vec3 fx_WorldNormal;
in vec3 fx_WorldPosition;
void main() {
  vec4 map = texture(fx_Stage0, fx_TexCoord0);
  float nDotL;
  vec3 colour = LitSurface(map, normalize(fx_WorldNormal), fx_WorldPosition, fx_TexCoord0, nDotL);
)";
const char kNightSide[] = R"(  float night = texture(fx_Stage2, vec2((nDotL + 1.0) * 0.5, 0.5)).r;
  colour += texture(fx_Stage3, fx_TexCoord0).rgb * night;
)";
const char kMainEnd[] = R"(  fx_FragColour = vec4(clamp(colour, 0.0, 1.0), clamp(map.a * fx_AlphaMapping, 0.0, 1.0) * fx_Alpha);
}
)";

}  // namespace

std::string ReliefNormalSource() { return kReliefNormal; }

std::string ReliefEffectText() {
  return std::string(kHeader) + kReliefPass + kUniforms + kReliefNormal + kLitSurface + kMainStart + kMainEnd;
}

std::string NightLightsReliefEffectText() {
  return std::string(kHeader) + kNightStages + kNightLightsPass + kUniforms + kReliefNormal + kLitSurface +
         kMainStart + kNightSide + kMainEnd;
}

}  // namespace media
