// Effects by number: the project's effect files are containers of GLSL 330 core sources with
// the parameter and technique names the callers use. Camera effects (post-processes) are a
// second registry of the same containers.
//
// Container format (one directive per line, GLSL between them):
//   //@effect                               first directive: marks the container
//   //@param <float|int|bool|vec2|vec3|vec4|mat4> <name> [defaults...]
//   //@stage <0-7> <wrap|clamp> <point|linear|mip>   sampler of object texture stage n
//   //@target <name> [scale=<f>]           camera effects: an intermediate picture
//   //@technique <name>                     the first technique is the one used
//   //@pass [blend=none|<src>,<dst>] [depthwrite=0|1] [depthtest=0|1] [cull=none|back|front]
//         [target=<name>|output]            camera effects: where the pass draws
//         [over=scene]   camera effects' last pass: blended over the scene picture (the output
//                        starts as it; fx_Scene is not read), alpha kept opaque
//         [colour=<name>] the blend colour 1 - (r + g / 255) of the 1 x 1 target's texel
//         [lit=<name>]   drawn only over the 8 x 8 pixel tiles the target's non-black texels
//                        reach, when the blend leaves the destination as it is (factor 1)
//   //@common   GLSL given to both stages of every pass (helpers)
//   //@vertex   //@fragment                 the pass's stages (before any pass: defaults)
// Blend factors: zero, one, srccolor, invsrccolor, srcalpha, invsrcalpha, dstcolor,
// invdstcolor, dstalpha, invdstalpha, constant (the pass's colour). A pass without a vertex
// stage gets the layer's.
//
// The layer puts "#version 330 core" and a prelude before each stage (unless the source
// starts with its own #version): vertex inputs fx_Position (location 0), fx_Normal (1),
// fx_Uv0 (2), fx_Uv1 (3), fx_Colour (4); the fragment output fx_FragColour; and the built-in
// uniforms, all prefixed fx_ so they never meet a caller's name: fx_World, fx_View,
// fx_Projection, fx_WorldViewProjection, fx_WorldInverseTranspose, fx_ViewInverse,
// fx_CameraPosition, fx_Fade, fx_Alpha, fx_AlphaMapping, fx_MaterialDiffuse,
// fx_MaterialAmbient, fx_MaterialEmissive, fx_MaterialSpecular, fx_MaterialPower,
// fx_LightCount, fx_LightPosition[8], fx_LightColour[8], fx_LightRange[8],
// fx_LightDirection[8], fx_LightSpot[8], fx_Ambient, fx_Time, fx_ViewSize, fx_UvOffset[8],
// samplers fx_Stage0 ... fx_Stage7; camera effects also fx_Scene and fx_Target_<name>.
// Matrices arrive as GLSL expects them (M * v); the projection is the renderer's own
// reversed-depth form. The default vertex stage passes fx_TexCoord0/1, fx_WorldNormal,
// fx_WorldPosition and fx_VertexColour to the fragment stage (for camera effects only
// fx_TexCoord0, with v = 0 at the top of the picture).
#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct EffectParamSpec {
  std::string type;  // float, int, bool, vec2, vec3, vec4, mat4
  std::string name;
  std::vector<float> defaults;
};

// A term of the stages left out while it cannot change a pixel: DEFINE is defined for the
// passes' stages exactly while element `element` of the constant (its caller's order, or its
// default) is 0, so that code the GL would run and throw away is not compiled in at all.
struct EffectSwitchSpec {
  std::string define;
  std::string constant;
  int element = 0;
};

// Terms of the stages that matter on one side of a light's terminator alone: DAY is defined
// for triangles whose three vertex normals face the light coming from -constant.xyz, NIGHT
// for those that face away from it, both for the rest; the stages compute facing from the
// interpolated normal, which lies between the vertices', so each pixel is drawn alike.
struct EffectSidesSpec {
  std::string constant, day, night;  // constant empty: none declared
};

struct EffectStageSpec {
  bool clamp = false;
  int filter = 2;  // 0 point, 1 linear, 2 mip
};

struct EffectTargetSpec {
  std::string name;
  float scale = 1;
};

struct EffectPassSpec {
  bool blendSet = false, blend = false;
  unsigned blendSource = 1, blendDest = 0;  // GL blend factors
  int depthWrite = -1, depthTest = -1;      // -1: the object's own setting
  int cull = -1;                            // -1 the object's; 0 none, 1 back, 2 front
  std::string target;                       // camera effects: a target name or "output"
  bool overScene = false;                   // camera effects: blended over the scene picture
  std::string colourTarget, litTarget;      // camera effects: see over=, colour=, lit=
  std::string vertex, fragment;             // complete stage sources (common code included)
  // The vertex stage, if any, puts every vertex where the layer's transform puts it: its one
  // write of gl_Position is fx_WorldViewProjection times fx_Position.
  bool placesByTransform = true;
};

struct EffectTechnique {
  std::string name;
  std::vector<EffectPassSpec> passes;
};

struct EffectSource {
  std::vector<EffectParamSpec> params;
  std::array<EffectStageSpec, 8> stages;
  std::vector<EffectTargetSpec> targets;
  std::vector<EffectTechnique> techniques;
  std::vector<EffectSwitchSpec> switches;  // at most 16
  EffectSidesSpec sides;
};

// Parses a container; false, with the reason, when it is not one or is malformed.
bool ParseEffect(std::string_view text, EffectSource& out, std::string& reason);

// A constant set by name: 1 value (float, int, bool), 2 to 4 (vectors) or 16 (a matrix in
// the callers' row-vector order).
struct EffectValue {
  int count = 0;
  float v[16] = {};
};

struct EffectGpu;  // compiled programs (renderer)

struct EffectState {
  EffectSource source;
  bool camera = false;                        // a camera effect
  std::map<std::string, EffectValue> values;  // by the caller's name
  std::set<std::string> names;                // names the effect declares or uses
  uint64_t serial = 0;                        // bumped by every change of the values
  std::shared_ptr<EffectGpu> gpu;  // every switch's define set: the effect as written
  // Programs with some switches' defines left out, by the mask of those set (built on use).
  std::map<uint32_t, std::shared_ptr<EffectGpu>> variants;
};

EffectState* Effect(int number);
EffectState* CameraEffect(int number);
void ResetEffects();

}  // namespace plat

namespace eng {

// Parses and compiles the container (the texture flag is ignored). A missing file, a parse
// error or a compile error logs the reason, sets the error number and leaves the number
// empty. Replaces an existing effect; objects using the number draw with the new one.
void LoadEffect(const char* file, int effect, int textureFlag = 0);
bool LoadEffectFromMemory(const uint8_t* bytes, size_t size, int effect);
int EffectExists(int effect);
// Objects that still name a deleted effect draw with the built-in shader.
void DeleteEffect(int effect);
// Setters: unknown names and missing effects are silent no-ops. They address the effect and
// the camera effect of that number alike.
void SetEffectConstantFloat(int effect, const char* name, float value);
void SetEffectConstantInteger(int effect, const char* name, int value);
void SetEffectConstantBoolean(int effect, const char* name, int value);
// From a vector register: a 4-vector when one exists under the number, else a 3-vector.
void SetEffectConstantVector(int effect, const char* name, int vector);
// From a matrix register, in row-vector order as the caller built it.
void SetEffectConstantMatrix(int effect, const char* name, int matrix);

// The post-process path is always ready.
void InitCameraEffects();
void LoadCameraEffect(const char* file, int cameraEffect, int textureFlag = 0);
bool LoadCameraEffectFromMemory(const uint8_t* bytes, size_t size, int cameraEffect);
int CameraEffectExists(int cameraEffect);
// Detaches it from every camera and frees its targets.
void DeleteCameraEffect(int cameraEffect);
// The camera renders into the effect's input; its passes then draw into the output image
// (made at the screen size when it does not exist).
void SetCameraEffect(int camera, int cameraEffect, int outputImage);
// The object (a quad neither reading nor writing depth) lays the camera's output image over the
// whole view as it stands, and that output is opaque: while camera 0 draws the camera's scene,
// the picture is then copied into the back buffer where the quad stands, in place of drawing
// the quad, or, when the effect's last pass lies over the scene, that pass is drawn into the
// back buffer itself (the output image then keeps its last picture); 0 turns it off.
void ShowCameraEffectOverScreen(int camera, int quadObject);

// The pixel-shader version for kStatisticPixelShaderVersion: 3.0 on the GL context, 0 without
// one. Other indices: 0.
inline constexpr int kStatisticPixelShaderVersion = 1;
float StatisticValue(int index);

}  // namespace eng
