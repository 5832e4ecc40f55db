// Effects' GL programs: the prelude every stage gets, the layer's default vertex stages, the
// built-in shader standing for Direct3D's fixed-function pipeline, and the uniform tables.
//
// Contents: the prelude; default vertex stages; the built-in shader; compiling and linking;
// the uniform tables; uploading the callers' constants.
#include "platform/engine/render_programs.h"

#include <epoxy/gl.h>

#include <iterator>

#include "platform/engine/error.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/gpu.h"

namespace {

// These declarations go into both stages of a program. GL drops the ones a stage never reads, so
// Link gets location -1 for them. Link's table of callers' constants skips every name that begins
// with fx_, so a uniform added here is filled only if Link also stores its location or sets its
// unit. A pass source must not declare these names again.
const char kUniforms[] = R"(
uniform mat4 fx_World, fx_View, fx_Projection, fx_WorldViewProjection, fx_WorldInverseTranspose, fx_ViewInverse;
uniform vec3 fx_CameraPosition;
uniform float fx_Fade, fx_Alpha, fx_AlphaMapping;
uniform vec4 fx_MaterialDiffuse, fx_MaterialAmbient, fx_MaterialEmissive, fx_MaterialSpecular;
uniform float fx_MaterialPower;
uniform int fx_LightCount;
uniform vec3 fx_LightPosition[8];
uniform vec3 fx_LightColour[8];
uniform float fx_LightRange[8];
uniform vec3 fx_LightDirection[8];
uniform vec4 fx_LightSpot[8];  // x: 0 point, 1 spot, 2 directional; y, z: cosines of the outer and inner half cones
uniform vec3 fx_Ambient;
uniform float fx_Time;
uniform vec2 fx_ViewSize;
uniform vec2 fx_UvOffset[8];
uniform sampler2D fx_Stage0, fx_Stage1, fx_Stage2, fx_Stage3, fx_Stage4, fx_Stage5, fx_Stage6, fx_Stage7;
uniform int fx_StageOperation[4];
uniform bool fx_Lighting, fx_AlphaTest, fx_HasVertexColour;
)";

// These five locations are the contract with whoever binds the mesh's buffers: a changed number
// here needs the same change there. The default screen stage reads none of them, since it builds
// its corners from gl_VertexID.
const char kVertexInputs[] = R"(
layout(location = 0) in vec3 fx_Position;
layout(location = 1) in vec3 fx_Normal;
layout(location = 2) in vec2 fx_Uv0;
layout(location = 3) in vec2 fx_Uv1;
layout(location = 4) in vec4 fx_Colour;
)";

// The single colour output is declared here, so pass sources write fx_FragColour without declaring
// it.
const char kFragmentOutput[] = "\nlayout(location = 0) out vec4 fx_FragColour;\n";

// The default vertex stage of object effects: a fragment source takes these outputs by exactly
// these names and types. Normals go through the inverse transpose so that they stay perpendicular
// under uneven scaling. With a scale of (2, 1, 1) the tangent (1, -1, 0) becomes (2, -1, 0) and
// the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising: their dot product is still 0, where
// the plain world matrix would give 3.
const char kObjectVertex[] = R"(
out vec2 fx_TexCoord0;
out vec2 fx_TexCoord1;
out vec3 fx_WorldNormal;
out vec3 fx_WorldPosition;
out vec4 fx_VertexColour;
void main() {
  fx_WorldPosition = (fx_World * vec4(fx_Position, 1.0)).xyz;
  fx_WorldNormal = normalize(mat3(fx_WorldInverseTranspose) * fx_Normal);
  fx_TexCoord0 = fx_Uv0 + fx_UvOffset[0];
  fx_TexCoord1 = fx_Uv1 + fx_UvOffset[1];
  fx_VertexColour = fx_Colour;
  gl_Position = fx_WorldViewProjection * vec4(fx_Position, 1.0);
}
)";

// One triangle over the whole target; v = 0 at the top of the picture. With fx_RunCount set,
// two triangles over each rectangle of fx_Runs (u0, v0, u1, v1) instead.
const char kScreenVertex[] = R"(
out vec2 fx_TexCoord0;
uniform int fx_RunCount;
uniform samplerBuffer fx_Runs;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  if (fx_RunCount > 0) {
    vec4 r = texelFetch(fx_Runs, gl_VertexID / 6);
    int k = gl_VertexID % 6;
    p = vec2(k == 1 || k == 4 || k == 5 ? r.z : r.x, k == 2 || k == 3 || k == 5 ? r.w : r.y);
  }
  fx_TexCoord0 = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
#ifdef FX_TOP_ROW_FIRST
  // With the clip origin at the upper left a row is written where its texture coordinate
  // reads it only turned over: each pass then keeps the picture the way up it read it.
  gl_Position.y = -gl_Position.y;
#endif
}
)";

// Per-vertex lighting from the selected lights, material, then the texture stages.
const char kBuiltinVertex[] = R"(
// Instances drawn in one call read their matrices from the buffer: world, world-view-
// projection, inverse transpose, four texels each.
uniform bool fx_Instanced;
uniform samplerBuffer fx_InstanceData;
mat4 InstanceMatrix(int k) {
  int at = gl_InstanceID * 12 + k * 4;
  return mat4(texelFetch(fx_InstanceData, at), texelFetch(fx_InstanceData, at + 1),
              texelFetch(fx_InstanceData, at + 2), texelFetch(fx_InstanceData, at + 3));
}
out vec4 vDiffuse;
out vec3 vSpecular;
out vec2 vUv0, vUv1, vUv2, vUv3;
void main() {
  mat4 world = fx_Instanced ? InstanceMatrix(0) : fx_World;
  mat4 wvp = fx_Instanced ? InstanceMatrix(1) : fx_WorldViewProjection;
  mat4 wit = fx_Instanced ? InstanceMatrix(2) : fx_WorldInverseTranspose;
  gl_Position = wvp * vec4(fx_Position, 1.0);
  vec3 wp = (world * vec4(fx_Position, 1.0)).xyz;
  vec3 n = mat3(wit) * fx_Normal;
  float nlen = length(n);
  n = nlen > 0.0 ? n / nlen : vec3(0.0, 1.0, 0.0);
  vec4 base = fx_MaterialDiffuse * (fx_HasVertexColour ? fx_Colour : vec4(1.0));
  vec3 specular = vec3(0.0);
  vec3 lit;
  if (fx_Lighting) {
    vec3 sum = vec3(0.0);
    vec3 toEye = fx_CameraPosition - wp;
    vec3 v = length(toEye) > 0.0 ? normalize(toEye) : vec3(0.0, 0.0, -1.0);
#ifdef FX_ONE_POINT_LIGHT
    // The general loop below as it runs for one point light.
    {
      const int i = 0;
      vec3 d = fx_LightPosition[i] - wp;
      float dist = length(d);
      if (!(dist > fx_LightRange[i])) {
        vec3 l = dist > 0.0 ? d / dist : n;
        float k = 1.0;
        float nl = max(dot(n, l), 0.0);
        sum += fx_LightColour[i] * nl * k;
        if (fx_MaterialPower > 0.0 && nl > 0.0)
          specular += fx_LightColour[i] * pow(max(dot(n, normalize(l + v)), 0.0), fx_MaterialPower) * k;
      }
    }
#else
    for (int i = 0; i < fx_LightCount; ++i) {
      int type = int(fx_LightSpot[i].x);
      vec3 l;
      float k = 1.0;
      if (type == 2) {
        l = -fx_LightDirection[i];
      } else {
        vec3 d = fx_LightPosition[i] - wp;
        float dist = length(d);
        if (dist > fx_LightRange[i]) continue;  // constant within range, nothing beyond
        l = dist > 0.0 ? d / dist : n;
        if (type == 1) k = smoothstep(fx_LightSpot[i].y, fx_LightSpot[i].z, dot(-l, fx_LightDirection[i]));
      }
      float nl = max(dot(n, l), 0.0);
      sum += fx_LightColour[i] * nl * k;
      if (fx_MaterialPower > 0.0 && nl > 0.0)
        specular += fx_LightColour[i] * pow(max(dot(n, normalize(l + v)), 0.0), fx_MaterialPower) * k;
    }
#endif
    // The fade is a brightness factor on the lit terms only: 10 000 on an emissive star does
    // not burn its texture white, 5 on an emissive-white halo still shows it whole.
    lit = (base.rgb * sum + fx_MaterialAmbient.rgb * fx_Ambient) * fx_Fade + fx_MaterialEmissive.rgb;
    specular *= fx_MaterialSpecular.rgb;
  } else {
    lit = base.rgb + fx_MaterialEmissive.rgb;
  }
  // Direct3D clamps the vertex colour before the texture stages.
  vDiffuse = vec4(clamp(lit, 0.0, 1.0), base.a);
  vSpecular = specular;
  vUv0 = fx_Uv0 + fx_UvOffset[0];
  vUv1 = fx_Uv0 + fx_UvOffset[1];
  vUv2 = fx_Uv0 + fx_UvOffset[2];
  vUv3 = fx_Uv0 + fx_UvOffset[3];
}
)";

// Operation 0 means modulate on stage 0 but "stage not used" on stages 1 to 3. Results are not
// clamped between stages, only at the end: texture 0.5 with current 0.8 gives 0.4 for operation 4,
// 1.3 for operation 7 and 0.9 for operation 11. The highlight is added after the stages, so no
// texture darkens it. The alpha test looks at the cover before fx_Alpha: cover 0.6 with fx_Alpha
// 0.5 is kept and blended at 0.3, though 0.3 alone would fail the test.
const char kBuiltinFragment[] = R"(
in vec4 vDiffuse;
in vec3 vSpecular;
in vec2 vUv0, vUv1, vUv2, vUv3;
// Direct3D texture-stage operations 1 ... 13 with arg1 = texture, arg2 = current.
vec3 StageOperation(int op, vec4 t, vec3 c, vec4 diffuse) {
  if (op == 1) return c;
  if (op == 2) return t.rgb;
  if (op == 3) return c;
  if (op == 4) return t.rgb * c;
  if (op == 5) return 2.0 * t.rgb * c;
  if (op == 6) return 4.0 * t.rgb * c;
  if (op == 7) return t.rgb + c;
  if (op == 8) return t.rgb + c - 0.5;
  if (op == 9) return 2.0 * (t.rgb + c - 0.5);
  if (op == 10) return t.rgb - c;
  if (op == 11) return t.rgb + c - t.rgb * c;
  if (op == 12) return mix(c, t.rgb, diffuse.a);
  if (op == 13) return mix(c, t.rgb, t.a);
  return t.rgb * c;
}
void main() {
  vec4 t0 = texture(fx_Stage0, vUv0);
#ifdef FX_PLAIN_STAGES
  // What the general code below does with every stage operation 0 and no alpha test; without
  // its branches and its discard the GL can test depth before shading.
  vec3 c = t0.rgb * vDiffuse.rgb;
  c += vSpecular;
  float a = clamp(t0.a * vDiffuse.a * fx_AlphaMapping, 0.0, 1.0) * fx_Alpha;
#else
  vec3 c = fx_StageOperation[0] == 0 ? t0.rgb * vDiffuse.rgb : StageOperation(fx_StageOperation[0], t0, vDiffuse.rgb, vDiffuse);
  if (fx_StageOperation[1] != 0) c = StageOperation(fx_StageOperation[1], texture(fx_Stage1, vUv1), c, vDiffuse);
  if (fx_StageOperation[2] != 0) c = StageOperation(fx_StageOperation[2], texture(fx_Stage2, vUv2), c, vDiffuse);
  if (fx_StageOperation[3] != 0) c = StageOperation(fx_StageOperation[3], texture(fx_Stage3, vUv3), c, vDiffuse);
  c += vSpecular;
  // The test cuts the picture's gaps out by the picture's own cover; the object's alpha then
  // blends what is left, so a translucent object keeps the extent of its picture.
  float cover = clamp(t0.a * vDiffuse.a * fx_AlphaMapping, 0.0, 1.0);
  float a = cover * fx_Alpha;
  if (fx_AlphaTest && cover < 0.5) discard;
#endif
  fx_FragColour = clamp(vec4(c, a), 0.0, 1.0);
}
)";

// Puts the prelude in front of one stage's source. The order matters: GLSL wants #version before
// anything else, and each declaration before its first use in the body.
std::string Stage(const std::string& body, bool vertex, bool cameraEffect, const std::vector<plat::EffectTargetSpec>& targets) {
  size_t start = body.find_first_not_of(" \t\r\n");
  // A body that opens with its own #version is taken as a complete shader and gets none of the
  // prelude, so it has to declare every fx_ name it reads.
  if (start != std::string::npos && body.compare(start, 8, "#version") == 0) return body;
  std::string s = "#version 330 core\n";
  if (cameraEffect && vertex && plat::gl::TopRowFirst()) s += "#define FX_TOP_ROW_FIRST\n";
  s += kUniforms;
  if (cameraEffect) {
    s += "uniform sampler2D fx_Scene;\n";
    // Each target becomes a sampler named after it, so target names have to be valid inside a GLSL
    // identifier. Link builds the same name again to find the sampler, and the two spellings must
    // stay equal.
    for (const plat::EffectTargetSpec& t : targets) s += "uniform sampler2D fx_Target_" + t.name + ";\n";
  }
  s += vertex ? kVertexInputs : kFragmentOutput;
  s += "#line 1\n";
  s += body;
  return s;
}

// Returns a shader that the caller must delete, or 0 on failure, with nothing left to free. The
// message is appended to the log, not written over it, and names the stage it came from.
unsigned CompileStage(GLenum kind, const std::string& source, std::string& log) {
  unsigned shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[4096] = {};
    glGetShaderInfoLog(shader, sizeof buffer - 1, nullptr, buffer);
    log += (kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(buffer);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

int Location(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// Builds one program and fills its tables. The result is written only after the link succeeded, so
// a failure leaves it as it was, with the reason in the log. An empty vertex source selects the
// default stage for the kind of effect.
bool Link(const std::string& vertex, const std::string& fragment, bool cameraEffect,
          const std::vector<plat::EffectTargetSpec>& targets, plat::render::PassProgram& out, std::string& log) {
  const std::string v = Stage(vertex.empty() ? (cameraEffect ? kScreenVertex : kObjectVertex) : vertex, true,
                              cameraEffect, targets);
  const std::string f = Stage(fragment, false, cameraEffect, targets);
  unsigned vs = CompileStage(GL_VERTEX_SHADER, v, log);
  // The fragment stage is not compiled when the vertex stage failed, so the log then holds the
  // vertex errors alone.
  unsigned fs = vs ? CompileStage(GL_FRAGMENT_SHADER, f, log) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL keeps it until the program itself is deleted.
  // From here on the program is the one thing to release, also when the link failed.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buffer[4096] = {};
    glGetProgramInfoLog(program, sizeof buffer - 1, nullptr, buffer);
    log += "link: " + std::string(buffer);
    glDeleteProgram(program);
    return false;
  }
  out.program = program;
  plat::render::BuiltinLocations& b = out.builtin;
  // A uniform the linker dropped gives -1, and GL silently ignores a glUniform call to location
  // -1. For an array the plain name gives the location of its first element.
  b.world = Location(program, "fx_World");
  b.view = Location(program, "fx_View");
  b.projection = Location(program, "fx_Projection");
  b.worldViewProjection = Location(program, "fx_WorldViewProjection");
  b.worldInverseTranspose = Location(program, "fx_WorldInverseTranspose");
  b.viewInverse = Location(program, "fx_ViewInverse");
  b.cameraPosition = Location(program, "fx_CameraPosition");
  b.fade = Location(program, "fx_Fade");
  b.alpha = Location(program, "fx_Alpha");
  b.alphaMapping = Location(program, "fx_AlphaMapping");
  b.materialDiffuse = Location(program, "fx_MaterialDiffuse");
  b.materialAmbient = Location(program, "fx_MaterialAmbient");
  b.materialEmissive = Location(program, "fx_MaterialEmissive");
  b.materialSpecular = Location(program, "fx_MaterialSpecular");
  b.materialPower = Location(program, "fx_MaterialPower");
  b.lightCount = Location(program, "fx_LightCount");
  b.lightPosition = Location(program, "fx_LightPosition");
  b.lightColour = Location(program, "fx_LightColour");
  b.lightRange = Location(program, "fx_LightRange");
  b.lightDirection = Location(program, "fx_LightDirection");
  b.lightSpot = Location(program, "fx_LightSpot");
  b.ambient = Location(program, "fx_Ambient");
  b.time = Location(program, "fx_Time");
  b.viewSize = Location(program, "fx_ViewSize");
  b.runCount = Location(program, "fx_RunCount");
  b.runs = Location(program, "fx_Runs");
  b.uvOffset = Location(program, "fx_UvOffset");
  b.stageOperation = Location(program, "fx_StageOperation");
  b.lighting = Location(program, "fx_Lighting");
  b.alphaTest = Location(program, "fx_AlphaTest");
  b.hasVertexColour = Location(program, "fx_HasVertexColour");
  b.instanced = Location(program, "fx_Instanced");
  // glUniform calls act on the program in use, so it has to be bound before the sampler units are
  // set. The units stay stored in the program and need no setting per draw.
  glUseProgram(program);
  for (int s = 0; s < 8; ++s) {
    std::string name = "fx_Stage" + std::to_string(s);
    int at = Location(program, name.c_str());
    if (at >= 0) glUniform1i(at, s);
  }
  int instanceData = Location(program, "fx_InstanceData");
  // Samplers start at unit 0, where fx_Stage0 also reads. GL refuses a draw when two sampler types
  // share a unit, so the buffer sampler needs its own unit even for draws without instances.
  if (instanceData >= 0) glUniform1i(instanceData, plat::render::kInstanceUnit);
  if (cameraEffect) {
    int at = Location(program, "fx_Scene");
    if (at >= 0) glUniform1i(at, plat::render::kSceneUnit);
    if (b.runs >= 0) glUniform1i(b.runs, plat::render::kRunsUnit);
    for (size_t t = 0; t < targets.size(); ++t) {
      std::string name = "fx_Target_" + targets[t].name;
      int loc = Location(program, name.c_str());
      // Units follow the order in which the effect lists its targets: the first gets 9, the fifth
      // 13. The unit is recorded below even when this program does not read the target.
      int unit = plat::render::kFirstTargetUnit + int(t);
      if (loc >= 0) glUniform1i(loc, unit);
      out.targetSamplers[targets[t].name] = unit;
    }
  }
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  // Collects the uniforms that callers may set by name. Only active ones are listed, so a constant
  // that the source declares but never uses is missing here, and UploadConstants passes over it.
  for (GLint i = 0; i < count; ++i) {
    char name[256] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, GLuint(i), sizeof name - 1, nullptr, &size, &type, name);
    std::string n = name;
    if (n.rfind("fx_", 0) == 0) continue;
    // GL reports an array with its first index, "weights[0]" for example. It is stored as
    // "weights", the name a caller uses, while the location is still looked up with the name GL
    // gave.
    size_t bracket = n.find('[');
    if (bracket != std::string::npos) n = n.substr(0, bracket);
    out.uniforms[n] = {Location(program, name), type, size};
  }
  // Leaves no program in use, whatever was bound before the call. A renderer that compiles in the
  // middle of drawing has to bind its program again afterwards.
  glUseProgram(0);
  return true;
}

// The defines of the switches whose bits the mask sets (the sides' by their own two bits).
std::string SwitchDefines(const plat::EffectState& state, uint32_t mask) {
  std::string defines;
  for (size_t k = 0; k < state.source.switches.size(); ++k)
    if (mask >> k & 1u) defines += "#define " + state.source.switches[k].define + "\n";
  const plat::EffectSidesSpec& sides = state.source.sides;
  // An empty constant name means that the effect has no day and night sides; the two side bits are
  // then ignored.
  if (!sides.constant.empty()) {
    if (mask & plat::render::kDaySideBit) defines += "#define " + sides.day + "\n";
    if (mask & plat::render::kNightSideBit) defines += "#define " + sides.night + "\n";
  }
  return defines;
}

// The mask with every define set, which is the effect as written. Three switches give binary 111,
// or 7, and sides add bits 30 and 31. Switches count up from bit 0, so they must stay below bit 30
// to keep clear of the side bits.
uint32_t EverySwitch(const plat::EffectState& state) {
  uint32_t every = state.source.switches.empty() ? 0 : uint32_t((1ull << state.source.switches.size()) - 1);
  if (!state.source.sides.constant.empty()) every |= plat::render::kDaySideBit | plat::render::kNightSideBit;
  return every;
}

// Links the passes of the first technique in their order, so an index into gpu.passes is also the
// pass's index in the technique. The effect must have at least one technique. The first pass that
// fails ends the build.
bool BuildPrograms(plat::EffectState& state, uint32_t mask, plat::EffectGpu& gpu, std::string& log) {
  const plat::EffectTechnique& t = state.source.techniques.front();
  const std::string defines = SwitchDefines(state, mask);
  for (const plat::EffectPassSpec& p : t.passes) {
    plat::render::PassProgram program;
    // A stage left to the layer's default gets no defines (it has no switch to read).
    const std::string vertex = p.vertex.empty() ? p.vertex : defines + p.vertex;
    if (!Link(vertex, defines + p.fragment, state.camera, state.source.targets, program, log)) return false;
    gpu.passes.push_back(std::move(program));
  }
  gpu.generation = plat::gpu::ContextGeneration();
  return true;
}

// The built-in shader and its variants for the common cases (index: BuiltinVariant bits).
std::unique_ptr<plat::render::PassProgram> g_builtin[4];
// The context generation each built-in program was linked in. A stored program counts as usable
// only while this equals the current generation.
uint64_t g_builtinGeneration[4] = {};
bool g_builtinVariants = true;
bool g_switchTerms = true;

}  // namespace

namespace plat {
// Runs when the last effect sharing these programs lets go. A program's number means something
// only in the context that made it, so the generation is handed over with it. Hold this struct
// through a shared pointer: a copy would release the same programs a second time.
EffectGpu::~EffectGpu() {
  for (const render::PassProgram& p : passes) gpu::ReleaseProgram(p.program, generation);
}
}  // namespace plat

namespace {

// Effects loaded from one file (the halos' and the stars' colour effects, hundreds of numbers
// of one container) share its compiled programs: keyed by the technique's stage sources,
// kept while any effect holds them and built for the current context.
std::string ProgramKey(const plat::EffectState& state, uint32_t mask) {
  std::string key = state.camera ? "camera\n" : "object\n";
  key += SwitchDefines(state, mask);
  for (const plat::EffectTargetSpec& t : state.source.targets) key += t.name + " " + std::to_string(t.scale) + "\n";
  for (const plat::EffectPassSpec& p : state.source.techniques.front().passes) {
    key += std::to_string(p.vertex.size()) + ":" + p.vertex;
    key += std::to_string(p.fragment.size()) + ":" + p.fragment;
  }
  return key;
}

// The map holds weak pointers, so it keeps no program alive by itself. It is allocated once and
// never destroyed, so it can still be used while other static objects are torn down at exit.
std::unordered_map<std::string, std::weak_ptr<plat::EffectGpu>>& SharedPrograms() {
  static auto* programs = new std::unordered_map<std::string, std::weak_ptr<plat::EffectGpu>>();
  return *programs;
}

// Returns programs already built for the same key, or builds and registers them. Null means that
// the build failed; the log then has the reason and the map is unchanged.
std::shared_ptr<plat::EffectGpu> ProgramsFor(plat::EffectState& state, uint32_t mask, std::string& log) {
  auto& shared = SharedPrograms();
  const std::string key = ProgramKey(state, mask);
  auto it = shared.find(key);
  if (it != shared.end()) {
    std::shared_ptr<plat::EffectGpu> found = it->second.lock();
    // A living entry can still belong to an earlier context, when some effect has not yet asked
    // for its programs again. It is not reused: a fresh build takes over its key below, and the
    // old programs last as long as their holders.
    if (found && found->generation == plat::gpu::ContextGeneration()) return found;
  }
  auto gpu = std::make_shared<plat::EffectGpu>();
  if (!BuildPrograms(state, mask, *gpu, log)) return nullptr;
  // Entries whose programs are gone are dropped as the map is touched.
  for (auto e = shared.begin(); e != shared.end();) e = e->second.expired() ? shared.erase(e) : std::next(e);
  shared[key] = gpu;
  return gpu;
}

}  // namespace

namespace plat::render {

bool CompileEffect(EffectState& state, std::string& log) {
  // Variants were built from the earlier source and would draw the old effect, so they go first.
  // If the compile then fails, state.gpu still holds what it held before.
  state.variants.clear();
  std::shared_ptr<EffectGpu> gpu = ProgramsFor(state, EverySwitch(state), log);
  if (!gpu) return false;
  for (const PassProgram& p : gpu->passes)
    for (const auto& [name, info] : p.uniforms)
      if (info.type != GL_SAMPLER_2D) state.names.insert(name);
  state.gpu = std::move(gpu);
  return true;
}

// The pointer belongs to state.gpu and is good only until that is replaced. Variants are not
// cleared after a context change, since EffectProgramsNow checks the generation of each one
// itself.
EffectGpu* EffectPrograms(EffectState& state) {
  if (!gl::Available()) return nullptr;
  if (state.gpu && state.gpu->generation == gpu::ContextGeneration()) return state.gpu.get();
  std::string log;
  state.gpu = ProgramsFor(state, EverySwitch(state), log);
  if (!state.gpu) {
    Log("effect does not compile on this context: " + log);
    return nullptr;
  }
  return state.gpu.get();
}

// Turns the current constants into a mask and returns the programs built for it. With two switches
// whose constants are 0 and 3 and no sides, the full mask is 3 and the one wanted now is 1, so
// only the first define is set. Whenever no variant applies or can be built, the full programs are
// returned.
EffectGpu* EffectProgramsNow(EffectState& state, uint32_t sideLeftOut) {
  EffectGpu* every = EffectPrograms(state);
  if (!every || !g_switchTerms) return every;
  if (state.source.sides.constant.empty()) sideLeftOut = 0;
  if (state.source.switches.empty() && !sideLeftOut) return every;
  // Starts with the side bits alone, less the side left out; the loop then adds a bit for each
  // switch whose constant is 0.
  uint32_t mask = EverySwitch(state) & ~sideLeftOut & (kDaySideBit | kNightSideBit);
  for (size_t k = 0; k < state.source.switches.size(); ++k) {
    const EffectSwitchSpec& sw = state.source.switches[k];
    float value = 0;
    auto v = state.values.find(sw.constant);
    if (v != state.values.end()) {
      // A value set by the caller wins over the declared default. An element beyond the set
      // value's count reads as 0, and so does a constant with neither a value nor a default: its
      // define stays in.
      value = sw.element < v->second.count ? v->second.v[sw.element] : 0.0f;
    } else {
      for (const EffectParamSpec& p : state.source.params)
        if (p.name == sw.constant && size_t(sw.element) < p.defaults.size()) value = p.defaults[size_t(sw.element)];
    }
    if (value == 0.0f) mask |= 1u << k;
  }
  if (mask == EverySwitch(state)) return every;
  // A reference into the map: an empty entry is created on first use and filled in place below.
  std::shared_ptr<EffectGpu>& variant = state.variants[mask];
  if (variant && variant->generation == gpu::ContextGeneration()) return variant.get();
  std::string log;
  variant = ProgramsFor(state, mask, log);
  if (!variant) {
    // Drawn as written: the same pixels.
    Log("an effect's variant does not compile: " + log);
    // Takes out the empty entry. This also ends the reference above, so the variant must not be
    // touched after this line.
    state.variants.erase(mask);
    return every;
  }
  return variant.get();
}

PassProgram* BuiltinProgram(BuiltinVariant variant) {
  if (!gl::Available()) return nullptr;
  // Plain stages give 1, one point light 2, both together 3; with variants turned off every
  // request lands on 0, the general program. The caller has to be sure of its flags: the point
  // light variant reads light 0 without looking at its type or at the light count.
  int v = g_builtinVariants ? (variant.plainStages ? 1 : 0) | (variant.onePointLight ? 2 : 0) : 0;
  std::unique_ptr<PassProgram>& program = g_builtin[v];
  if (program && g_builtinGeneration[v] == gpu::ContextGeneration()) return program.get();
  program = std::make_unique<PassProgram>();
  std::string defines = std::string(v & 1 ? "#define FX_PLAIN_STAGES\n" : "") + (v & 2 ? "#define FX_ONE_POINT_LIGHT\n" : "");
  std::string log;
  if (!Link(defines + kBuiltinVertex, defines + kBuiltinFragment, false, {}, *program, log)) {
    Log("the built-in shader does not compile: " + log);
    // With the entry empty again, the next request tries the build once more.
    program.reset();
    return nullptr;
  }
  g_builtinGeneration[v] = gpu::ContextGeneration();
  return program.get();
}

// The program must be in use already, since glUniform calls write to the current one. Constants
// that the program does not read are skipped. The uniform's type, not the value's count, decides
// how many floats are read, up to 16 for a matrix.
void UploadConstants(const EffectState& state, const PassProgram& program) {
  for (const auto& [name, value] : state.values) {
    auto it = program.uniforms.find(name);
    if (it == program.uniforms.end()) continue;
    const UniformInfo& u = it->second;
    const float* v = value.v;
    switch (u.type) {
      case GL_FLOAT: glUniform1f(u.location, v[0]); break;
      case GL_FLOAT_VEC2: glUniform2fv(u.location, 1, v); break;
      case GL_FLOAT_VEC3: glUniform3fv(u.location, 1, v); break;
      case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, v); break;
      case GL_INT:
      // The cast cuts off the fraction: 2.9 arrives as 2, and 0.9 as 0, which is false for a bool.
      case GL_BOOL: glUniform1i(u.location, int(v[0])); break;
      // Row-major as the caller built it: read column-major, GLSL's M * v is the caller's v · M.
      case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, 1, GL_FALSE, v); break;
      default: break;
    }
  }
}

bool SwitchingEffectTerms() { return g_switchTerms; }

// Empties only the built-in table, so pointers handed out by BuiltinProgram end here and the next
// request links again. The effects' programs are held by their states and are not touched.
void ResetPrograms() {
  for (int v = 0; v < 4; ++v) {
    g_builtin[v].reset();
    g_builtinGeneration[v] = 0;
  }
}

}  // namespace plat::render

namespace plat::debug {
void UseBuiltinVariants(bool on) { g_builtinVariants = on; }
// Read on each call of EffectProgramsNow, so a change takes effect at the next draw that asks.
// Variants already compiled stay in their effects for when it is turned on again.
void SwitchEffectTerms(bool on) { g_switchTerms = on; }
}  // namespace plat::debug
