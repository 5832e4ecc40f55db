#include "media/lib/nebula_effects.h"

namespace media {

std::string NebulaHaloEffectText() {
  return R"(//@effect
//@param float MinLimit 0
//@param float MaxLimit 1
//@param float BrightLimit 0.05
//@stage 0 clamp mip
//@technique halo
//@pass cull=none
//@fragment
in vec2 fx_TexCoord0;
uniform float MinLimit, MaxLimit, BrightLimit;
void main() {
  // fx_Fade is the fade percent / 100; 125 makes the five slices of a nebula at the normal
  // limit add up to about the picture, and the three the halo keeps beside the depth of field
  // (at its higher limit) to about the same.
  vec3 t = texture(fx_Stage0, fx_TexCoord0).rgb;
  fx_FragColour = vec4(clamp(t * fx_Fade * BrightLimit * 125.0, MinLimit, MaxLimit), 1.0);
}
)";
}

std::string DepthOfFieldEffectText() {
  return R"(//@effect
//@param vec4 mtrlAmbient -0.4 -0.4 -0.4 -0.4
//@param vec4 mtrlDiffuse 0.9 0.9 0.9 0.9
//@param float param1 20
//@param float param2 10
//@param float param3 20
//@param bool dentro 0
//@param mat4 matWorldView
//@param mat4 matWorldViewProj
//@param vec4 lightPos 0 0 0 0
//@stage 0 clamp mip
//@technique depthOfField
//@pass cull=none
//@vertex
out vec2 fx_TexCoord0;
out vec3 toLight;
uniform vec4 lightPos;
uniform mat4 matWorldView;
void main() {
  fx_TexCoord0 = fx_Uv0;
  // lightPos arrives turned into the slice's own frame.
  toLight = lightPos.xyz - fx_Position;
  gl_Position = fx_WorldViewProjection * vec4(fx_Position, 1.0);
}
//@fragment
in vec2 fx_TexCoord0;
in vec3 toLight;
uniform vec4 mtrlAmbient, mtrlDiffuse;
uniform float param1, param2, param3;
uniform bool dentro;
void main() {
  float r = clamp(0.08 / max(param1, 0.5), 0.0, 0.12) * (dentro ? 1.5 : 1.0);
  vec2 uv = fx_TexCoord0;
  vec3 t = texture(fx_Stage0, uv).rgb * 0.4;
  t += (texture(fx_Stage0, uv + vec2(r, 0.0)).rgb + texture(fx_Stage0, uv - vec2(r, 0.0)).rgb +
        texture(fx_Stage0, uv + vec2(0.0, r)).rgb + texture(fx_Stage0, uv - vec2(0.0, r)).rgb) * 0.15;
  vec3 c = max(t * mtrlDiffuse.rgb + mtrlAmbient.rgb, vec3(0.0));
  float lit = length(toLight) > 0.0 ? 0.85 + 0.15 * clamp(normalize(toLight).z, 0.0, 1.0) : 1.0;
  // Slices 0 and 2 (fades 1.5 and 3.5) add up to a third of the bright structure.
  fx_FragColour = vec4(clamp(c * lit * fx_Fade * 12.0, 0.0, 1.0), 1.0);
}
)";
}

}  // namespace media
