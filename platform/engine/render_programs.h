// Internal: GL programs of effects and the built-in shader, with the uniform locations the
// renderer fills. Called with the GL context current.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/effects.h"

namespace plat::render {

// Locations of the built-in uniforms (-1 when a program does not use one).
struct BuiltinLocations {
  int world = -1, view = -1, projection = -1, worldViewProjection = -1, worldInverseTranspose = -1,
      viewInverse = -1, cameraPosition = -1, fade = -1, alpha = -1, alphaMapping = -1, materialDiffuse = -1,
      materialAmbient = -1, materialEmissive = -1, materialSpecular = -1, materialPower = -1, lightCount = -1,
      lightPosition = -1, lightColour = -1, lightRange = -1, lightDirection = -1, lightSpot = -1, ambient = -1,
      time = -1, viewSize = -1, uvOffset = -1, stageOperation = -1, lighting = -1, alphaTest = -1,
      hasVertexColour = -1, instanced = -1, runCount = -1, runs = -1;
};

struct UniformInfo {
  int location = -1;
  unsigned type = 0;  // GL type
  int size = 1;
};

struct PassProgram {
  unsigned program = 0;
  BuiltinLocations builtin;
  std::unordered_map<std::string, UniformInfo> uniforms;  // callers' names (arrays by base name)
  std::unordered_map<std::string, int> targetSamplers;     // camera effects: fx_Target_<name> units
};

}  // namespace plat::render

namespace plat {
struct EffectGpu {
  uint64_t generation = 0;
  std::vector<render::PassProgram> passes;  // of the first technique
  ~EffectGpu();
};
}  // namespace plat

namespace plat::render {

// Texture units: stages 0 ... 7, then the camera effect's scene and targets.
inline constexpr int kSceneUnit = 8;
inline constexpr int kFirstTargetUnit = 9;
// A camera effect pass's rectangles (a buffer texture); targets beyond five go without them.
inline constexpr int kRunsUnit = 14;
// The built-in shader's per-instance matrices (a buffer texture).
inline constexpr int kInstanceUnit = 15;

// Compiles every pass of the effect's first technique (replacing state.gpu) and records the
// uniform names it uses. False with the GLSL log on failure.
bool CompileEffect(EffectState& state, std::string& log);
// The effect's programs for the current context (recompiled after a context change); null
// when they cannot be built.
EffectGpu* EffectPrograms(EffectState& state);
// The programs to draw the effect with now: built without the switches' defines whose
// constants are not 0 (compiled on first use, then kept), else as EffectPrograms. sideLeftOut
// (kDaySideBit or kNightSideBit) leaves that side's define out too, for triangles wholly on
// the other side of the terminator.
constexpr uint32_t kDaySideBit = 1u << 30, kNightSideBit = 1u << 31;
EffectGpu* EffectProgramsNow(EffectState& state, uint32_t sideLeftOut = 0);
// Whether effects leave out the terms that change no pixel (switches and sides).
bool SwitchingEffectTerms();
// The built-in shader that stands for the fixed-function pipeline, compiled for the common
// cases as well: every stage operation 0 without alpha test (no branches, no discard: depth is
// tested before shading), and lighting by one point light. Each draws what the general
// program draws.
struct BuiltinVariant {
  bool plainStages = false;
  bool onePointLight = false;
};
PassProgram* BuiltinProgram(BuiltinVariant variant = {});
// Uploads the caller-set constants of the effect that the program uses.
void UploadConstants(const EffectState& state, const PassProgram& program);
void ResetPrograms();

}  // namespace plat::render

namespace plat::debug {
// Off: every draw of the built-in shader takes its general program (the reference).
void UseBuiltinVariants(bool on);
// Off: every effect draws as written, all its switches' defines set (the reference).
void SwitchEffectTerms(bool on);
}  // namespace plat::debug
