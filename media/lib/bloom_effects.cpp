#include "media/lib/bloom_effects.h"

#include <cstdio>

namespace media {

namespace {

// A separable blur of 9 taps, as 5 linear reads; the width (texels of `from`) spreads the reads.
std::string BlurPass(const char* from, const char* into, bool horizontal, double width, const std::string& finish) {
  const std::string axis = horizontal ? "vec2(1.0, 0.0)" : "vec2(0.0, 1.0)";
  char w[32];
  std::snprintf(w, sizeof w, "%.3f", width);
  return std::string("//@pass target=") + into +
         "\n"
         "//@fragment\n"
         "in vec2 fx_TexCoord0;\n"
         "uniform float BloomPower;\n"
         "uniform float BloomScale;\n"
         "void main() {\n"
         "  vec2 step = " + axis + " * " + w + " / vec2(textureSize(fx_Target_" + from + ", 0));\n"
         "  vec3 c = texture(fx_Target_" + from + ", fx_TexCoord0).rgb * 0.2270270270;\n"
         "  c += texture(fx_Target_" + from + ", fx_TexCoord0 + step * 1.3846153846).rgb * 0.3162162162;\n"
         "  c += texture(fx_Target_" + from + ", fx_TexCoord0 - step * 1.3846153846).rgb * 0.3162162162;\n"
         "  c += texture(fx_Target_" + from + ", fx_TexCoord0 + step * 3.2307692308).rgb * 0.0702702703;\n"
         "  c += texture(fx_Target_" + from + ", fx_TexCoord0 - step * 3.2307692308).rgb * 0.0702702703;\n"
         + finish +
         "  fx_FragColour = vec4(c, 1.0);\n"
         "}\n";
}

// The exposure lives in a 1 x 1 target as 1 - exposure in two bytes (red the high part,
// green the low), so that a new target (all zero) starts at exposure 1, the easing does not
// stall on one byte's steps, and the last pass takes it as its blend colour.
const char kExposureHelpers[] =
    "float Unpack(vec4 t) { return t.r + t.g / 255.0; }\n"
    "vec4 Pack(float v) { v = clamp(v, 0.0, 1.0); float hi = floor(v * 255.0) / 255.0;\n"
    "  return vec4(hi, (v - hi) * 255.0, 0.0, 1.0); }\n";

}  // namespace

std::string BloomCameraEffectText(BloomMode mode, int width) {
  const bool glow = mode != BloomMode::AdaptiveExposure;
  const bool adaptive = mode != BloomMode::Plain;
  // The adaptive files start every constant at 0 (their loads set them); the plain one keeps
  // its own boost and threshold, which its load does not set.
  std::string s = std::string("//@effect\n") + "//@param vec4 ViewSize 0 0 0 0\n" +
                  (adaptive ? "//@param float PreBloomBoost 0\n//@param float BloomThreshold 0\n"
                            : "//@param float PreBloomBoost 2.0\n//@param float BloomThreshold 0.4\n") +
                  "//@param float PostBloomBoost 0\n"
                  "//@param float BloomPower 0\n"
                  "//@param float BloomScale 0\n" +
                  "//@target quarter scale=0.25\n"
                  "//@target eighth scale=0.125\n"
                  "//@target eighthb scale=0.125\n";
  if (adaptive)
    s += "//@target exposure scale=0.0001\n"
         "//@target eased scale=0.0001\n";
  s += "//@technique main\n";
  if (glow) {
    // What is brighter than the threshold once boosted, at quarter size: four linear reads,
    // each the mean of two by two pixels, thresholded one by one; blurred across into an
    // eighth-size target and down there, where the glow takes its power and scale, so that the
    // full-size pass only adds it. A glow that would add less than a level and a half of the
    // picture's 255 is left out, so that the tiles the last pass draws end where it shows.
    s += "//@pass target=quarter\n"
         "//@fragment\n"
         "in vec2 fx_TexCoord0;\n"
         "uniform float PreBloomBoost;\n"
         "uniform float BloomThreshold;\n"
         "vec3 Bright(vec2 at) {\n"
         "  return max(texture(fx_Scene, at).rgb * PreBloomBoost - vec3(BloomThreshold), vec3(0.0));\n"
         "}\n"
         "void main() {\n"
         "  vec2 p = 1.0 / vec2(textureSize(fx_Scene, 0));\n"
         "  vec3 c = Bright(fx_TexCoord0 + vec2(-p.x, -p.y)) + Bright(fx_TexCoord0 + vec2(p.x, -p.y)) +\n"
         "           Bright(fx_TexCoord0 + vec2(-p.x, p.y)) + Bright(fx_TexCoord0 + vec2(p.x, p.y));\n"
         "  fx_FragColour = vec4(c * 0.25, 1.0);\n"
         "}\n";
    s += BlurPass("quarter", "eighth", true, width, "");
    s += BlurPass("eighth", "eighthb", false, width / 2.0,
                  "  c = pow(c, vec3(BloomPower)) * BloomScale;\n"
                  "  if (max(c.r, max(c.g, c.b)) < 1.5 / 255.0) c = vec3(0.0);\n");
  }
  if (adaptive) {
    // The picture's mean brightness from an 8 x 8 grid, the exposure it asks for, and the
    // exposure of the last frame eased a twentieth of the way towards it (about a second).
    s += std::string(
             "//@pass target=exposure\n"
             "//@fragment\n"
             "uniform float PostBloomBoost;\n") +
         kExposureHelpers +
         "void main() {\n"
         "  float sum = 0.0;\n"
         "  for (int y = 0; y < 8; ++y)\n"
         "    for (int x = 0; x < 8; ++x)\n"
         "      sum += dot(texture(fx_Scene, (vec2(x, y) + 0.5) / 8.0).rgb, vec3(0.299, 0.587, 0.114));\n"
         "  float mean = sum / 64.0;\n"
         "  float wanted = clamp(PostBloomBoost * 0.125 / max(mean, 0.001), 0.25, 1.0);\n"
         "  float last = 1.0 - Unpack(texture(fx_Target_eased, vec2(0.5)));\n"
         "  fx_FragColour = Pack(1.0 - mix(last, wanted, 0.05));\n"
         "}\n";
    s += "//@pass target=eased\n"
         "//@fragment\n"
         "void main() { fx_FragColour = texture(fx_Target_exposure, vec2(0.5)); }\n";
  }
  // The picture is (scene + glow) times the exposure, laid over the scene in place: the blend
  // colour is the exposure, and where it is 1 only the tiles the glow reaches are drawn.
  s += std::string("//@pass target=output over=scene ") +
       (adaptive ? "blend=" + std::string(glow ? "constant" : "zero") + ",constant colour=exposure"
                 : std::string("blend=one,one")) +
       (glow ? " lit=eighthb" : "") +
       "\n"
       "//@fragment\n"
       "in vec2 fx_TexCoord0;\n"
       "void main() {\n" +
       (glow ? "  fx_FragColour = vec4(texture(fx_Target_eighthb, fx_TexCoord0).rgb, 1.0);\n"
             : "  fx_FragColour = vec4(0.0, 0.0, 0.0, 1.0);\n") +
       "}\n";
  return s;
}

std::string BloomQuadEffectText() {
  return R"(//@effect
//@param vec4 InvViewSize 0 0 0 0
//@stage 0 clamp linear
//@technique quad
//@pass blend=srcalpha,invsrcalpha depthwrite=0 depthtest=0 cull=none
//@vertex
out vec2 uv;
void main() {
  // The 2 x 2 quad's corners are the view's corners.
  gl_Position = vec4(fx_Position.xy, 0.0, 1.0);
  uv = fx_Uv0;
}
//@fragment
in vec2 uv;
void main() {
  fx_FragColour = texture(fx_Stage0, uv);
}
)";
}

}  // namespace media
