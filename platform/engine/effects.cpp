// Effects: the container parser, the two registries and the named constants.
//
// Contents: registries and loading; ParseEffect; effect operations; camera effects;
// StatisticValue.
#include "platform/engine/effects.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/engine/camera.h"
#include "platform/engine/display.h"
#include "platform/engine/error.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/images.h"
#include "platform/engine/registry.h"
#include "platform/engine/render_programs.h"
#include "platform/engine/vecmat.h"
#include "platform/os/files.h"

namespace {

// Effects and camera effects are numbered separately, so both registries can hold the same number
// at once. Each is built on first use.
plat::Registry<plat::EffectState>& Effects() {
  static plat::Registry<plat::EffectState> r;
  return r;
}
plat::Registry<plat::EffectState>& CameraEffects() {
  static plat::Registry<plat::EffectState> r;
  return r;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Case and underscores are dropped before the lookup, so "ONE_MINUS_SRC_ALPHA" becomes
// "oneminussrcalpha" and gives 0x0303. The values are OpenGL's own blend enums. An unknown name
// leaves out untouched.
bool BlendFactor(std::string name, unsigned& out) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
  static const std::pair<const char*, unsigned> table[] = {
      {"zero", 0},           {"one", 1},          {"srccolor", 0x0300},   {"invsrccolor", 0x0301},
      {"oneminussrccolor", 0x0301}, {"srcalpha", 0x0302}, {"invsrcalpha", 0x0303}, {"oneminussrcalpha", 0x0303},
      {"dstalpha", 0x0304},  {"invdstalpha", 0x0305}, {"oneminusdstalpha", 0x0305}, {"dstcolor", 0x0306},
      {"invdstcolor", 0x0307}, {"oneminusdstcolor", 0x0307}, {"constant", 0x8001}, {"constantcolor", 0x8001},
  };
  for (const auto& [n, v] : table)
    if (name == n) {
      out = v;
      return true;
    }
  return false;
}

// Number of floats a parameter type takes. 0 marks an unknown type, which is how the parser
// rejects a bad //@param.
int ParamCount(const std::string& type) {
  if (type == "float" || type == "int" || type == "bool") return 1;
  if (type == "vec2") return 2;
  if (type == "vec3") return 3;
  if (type == "vec4") return 4;
  if (type == "mat4") return 16;
  return 0;
}

// Whether the vertex stage's one write of gl_Position is the layer's transform of the vertex,
// with no macro standing for a name the write uses: the mesh's positions are then where it
// draws, and the box round them bounds its picture.
bool PlacesByTransform(const std::string& vertex) {
  static const std::string kWrite = "gl_Position=fx_WorldViewProjection*vec4(fx_Position,1.0);";
  // Errs towards false: a second mention of gl_Position anywhere, even a read or one in a comment,
  // is enough to give up.
  const size_t at = vertex.find("gl_Position");
  if (at == std::string::npos || vertex.find("gl_Position", at + 1) != std::string::npos) return false;
  const size_t end = vertex.find(';', at);
  if (end == std::string::npos) return false;
  std::string statement;
  for (size_t k = at; k <= end; ++k)
    if (!std::isspace(static_cast<unsigned char>(vertex[k]))) statement += vertex[k];
  // Whitespace is already gone, so spacing and line breaks do not matter, but any other spelling
  // of the same product fails the test.
  if (statement != kWrite) return false;
  for (size_t line = vertex.find("#define"); line != std::string::npos; line = vertex.find("#define", line + 1)) {
    const std::string text = vertex.substr(line, vertex.find('\n', line) - line);
    for (const char* name : {"gl_Position", "fx_WorldViewProjection", "vec4", "fx_Position"})
      if (text.find(name) != std::string::npos) return false;
  }
  return true;
}

// Where the GLSL lines go while parsing.
struct Sections {
  std::string common, vertex, fragment;
};

// Builds the state in a local and registers it only after parsing and compiling have both
// succeeded, so a failure never leaves a partly loaded effect under the number.
bool Load(plat::Registry<plat::EffectState>& registry, bool camera, const uint8_t* bytes, size_t size, int n,
          const std::string& name) {
  plat::Family family = camera ? plat::kFamilyCameraEffect : plat::kFamilyEffect;
  registry.Erase(n);  // a failed load leaves the number empty
  plat::EffectState state;
  state.camera = camera;
  std::string reason;
  if (!plat::ParseEffect(std::string_view(reinterpret_cast<const char*>(bytes), size), state.source, reason)) {
    plat::SetError(plat::kErrFamilyBase + family, "effect " + std::to_string(n) + " (" + name + "): " + reason);
    return false;
  }
  for (const plat::EffectParamSpec& p : state.source.params) {
    state.names.insert(p.name);
    plat::EffectValue v;
    v.count = ParamCount(p.type);
    // Missing defaults become 0, so a vec3 given only 0.5 starts as (0.5, 0, 0). In a mat4 the
    // missing elements 0, 5, 10 and 15 become 1, so one without defaults starts as the identity.
    // Surplus defaults are ignored.
    for (int i = 0; i < v.count; ++i) v.v[i] = i < int(p.defaults.size()) ? p.defaults[size_t(i)] : (v.count == 16 && i % 5 == 0 ? 1.0f : 0.0f);
    state.values[p.name] = v;
  }
  // Without a GL context the effect is registered uncompiled, so its constants can still be set.
  if (plat::gl::Available() && !plat::render::CompileEffect(state, reason)) {
    plat::SetError(plat::kErrFamilyBase + family, "effect " + std::to_string(n) + " (" + name + ") does not compile: " + reason);
    return false;
  }
  registry.Create(n, std::move(state));
  return true;
}

void LoadFile(plat::Registry<plat::EffectState>& registry, bool camera, const char* file, int n) {
  std::string name = file ? file : "";
  std::string bytes;
  if (!plat::ReadWholeFile(name, bytes)) {
    // An unreadable file empties the number too, as a failed parse does in Load.
    registry.Erase(n);
    plat::SetError(plat::kErrFamilyBase + (camera ? plat::kFamilyCameraEffect : plat::kFamilyEffect),
                   "effect " + std::to_string(n) + ": cannot open " + name);
    return;
  }
  Load(registry, camera, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), n, name);
}

// Sets a value on the effect and the camera effect of that number, where the name is theirs.
// The name is made a string once, and only for an effect of that number: the ship's flames
// set their constants by the hundred a step.
void Set(int n, const char* name, const plat::EffectValue& value) {
  if (!name) return;
  std::string key;
  for (auto* registry : {&Effects(), &CameraEffects()}) {
    plat::EffectState* e = registry->Find(n);
    if (!e) continue;
    if (key.empty()) key = name;
    // Only names declared by //@param were put in this set; setting any other name does nothing
    // and raises no error.
    if (!e->names.count(key)) continue;
    auto at = e->values.find(key);
    if (at != e->values.end())
      at->second = value;
    else
      e->values.emplace(key, value);
    // Counts every set, even one that stores the value already there.
    ++e->serial;
  }
}

}  // namespace

namespace plat {

// Goes through the lines once, with section, technique and pass telling where the next line
// belongs, then joins each pass's shader text at the end. On failure out may be partly filled, so
// the caller must discard it.
bool ParseEffect(std::string_view text, EffectSource& out, std::string& reason) {
  out = {};
  bool sawEffect = false;
  Sections defaults;
  std::string* section = nullptr;  // where GLSL lines go now
  EffectTechnique* technique = nullptr;
  EffectPassSpec* pass = nullptr;
  size_t lineNumber = 0;
  size_t at = 0;
  // Passes are collected with their own sections and completed at the end, since the
  // defaults may follow in the file.
  std::vector<Sections> ownSections;
  std::vector<std::pair<size_t, size_t>> passIndex;  // technique, pass
  // The test is <= because at is one past the size after a last line without a newline, and equal
  // to it after one with. Empty text therefore still runs once, and fails below as not a
  // container.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    ++lineNumber;
    std::string_view trimmed = line;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
    if (trimmed.substr(0, 3) != "//@") {
      // The untrimmed line is kept, so GLSL retains its indentation. Outside a section, text
      // before //@effect is skipped, while after it only blank lines and // comments are allowed.
      if (section) {
        section->append(line);
        section->push_back('\n');
      } else if (!trimmed.empty() && sawEffect && trimmed.substr(0, 2) != "//") {
        reason = "GLSL outside a section at line " + std::to_string(lineNumber);
        return false;
      }
      if (at > text.size()) break;
      continue;
    }
    std::vector<std::string> w = Words(trimmed.substr(3));
    std::string directive = w.empty() ? "" : w[0];
    if (!sawEffect) {
      if (directive != "effect") {
        reason = "not an effect container";
        return false;
      }
      sawEffect = true;
      continue;
    }
    // Sections before a technique's first pass feed the defaults shared by the whole file; after a
    // //@pass they belong to that pass.
    Sections* target = pass ? &ownSections.back() : &defaults;
    if (directive == "param") {
      if (w.size() < 3 || ParamCount(w[1]) == 0) {
        reason = "bad //@param at line " + std::to_string(lineNumber);
        return false;
      }
      // The words are type, name, then defaults: "param vec3 tint 1 0.5 0" gives a vec3 called
      // tint with three defaults. A word strtof cannot read counts as 0.
      EffectParamSpec p{w[1], w[2], {}};
      for (size_t i = 3; i < w.size(); ++i) p.defaults.push_back(std::strtof(w[i].c_str(), nullptr));
      out.params.push_back(std::move(p));
      section = nullptr;
    } else if (directive == "stage") {
      int s = w.size() >= 2 ? std::atoi(w[1].c_str()) : -1;
      if (s < 0 || s > 7) {
        reason = "bad //@stage at line " + std::to_string(lineNumber);
        return false;
      }
      // Words are applied in order, so of two that clash the later wins; unknown ones are passed
      // over. "stage 2 clamp linear" sets clamp and filter 1 on stage 2.
      for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "clamp") out.stages[size_t(s)].clamp = true;
        if (w[i] == "wrap") out.stages[size_t(s)].clamp = false;
        if (w[i] == "point") out.stages[size_t(s)].filter = 0;
        if (w[i] == "linear") out.stages[size_t(s)].filter = 1;
        if (w[i] == "mip") out.stages[size_t(s)].filter = 2;
      }
      section = nullptr;
    } else if (directive == "target") {
      if (w.size() < 2) {
        reason = "bad //@target at line " + std::to_string(lineNumber);
        return false;
      }
      EffectTargetSpec t{w[1], 1};
      for (size_t i = 2; i < w.size(); ++i)
        if (w[i].rfind("scale=", 0) == 0) t.scale = std::strtof(w[i].c_str() + 6, nullptr);
      // Written as a negation so that NaN fails it too. A scale of 0.5 is kept; 0, -1 or 8 falls
      // back to 1.
      if (!(t.scale > 0 && t.scale <= 4)) t.scale = 1;
      out.targets.push_back(t);
      section = nullptr;
    } else if (directive == "switch") {
      EffectSwitchSpec sw;
      if (w.size() == 4) sw = {w[1], w[2], std::atoi(w[3].c_str())};
      const bool name = !sw.define.empty() && sw.define.find_first_not_of(
                                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                                                  std::string::npos;
      // The define may hold only letters, digits and underscores, the element lies in 0 to 15, and
      // a seventeenth switch is refused.
      if (!name || sw.element < 0 || sw.element > 15 || out.switches.size() >= 16) {
        reason = "bad //@switch at line " + std::to_string(lineNumber);
        return false;
      }
      out.switches.push_back(std::move(sw));
      section = nullptr;
    } else if (directive == "sides") {
      auto define = [](const std::string& d) {
        return !d.empty() && d.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                                 std::string::npos;
      };
      // A file can have one //@sides line: a second finds the constant already filled and is
      // refused. The two defines must differ.
      if (w.size() != 4 || !define(w[2]) || !define(w[3]) || w[2] == w[3] || !out.sides.constant.empty()) {
        reason = "bad //@sides at line " + std::to_string(lineNumber);
        return false;
      }
      out.sides = {w[1], w[2], w[3]};
      section = nullptr;
    } else if (directive == "technique") {
      out.techniques.push_back({w.size() >= 2 ? w[1] : "", {}});
      // Taken afresh after each push_back, which may move the vector's elements. The pass pointer
      // would go stale in the same way, so it is cleared until the next //@pass.
      technique = &out.techniques.back();
      pass = nullptr;
      section = nullptr;
    } else if (directive == "pass") {
      // A pass with no technique before it opens one named "main".
      if (!technique) {
        out.techniques.push_back({"main", {}});
        technique = &out.techniques.back();
      }
      technique->passes.emplace_back();
      pass = &technique->passes.back();
      ownSections.emplace_back();
      // Indices, not pointers, because both vectors can still grow and move. The entry at k here
      // matches ownSections[k], so the two lists must be extended together.
      passIndex.push_back({out.techniques.size() - 1, technique->passes.size() - 1});
      for (size_t i = 1; i < w.size(); ++i) {
        const std::string& kv = w[i];
        size_t eq = kv.find('=');
        // Without an equals sign the whole word becomes the key and the value is empty.
        std::string key = kv.substr(0, eq), value = eq == std::string::npos ? "" : kv.substr(eq + 1);
        if (key == "blend") {
          // Records that the pass named a blend at all, which keeps an explicit blend=none apart
          // from a pass that says nothing.
          pass->blendSet = true;
          if (value == "none" || value == "off") {
            pass->blend = false;
          } else {
            // "blend=srcalpha,one" splits into source 0x0302 and destination 1. The pair must be
            // written without spaces, since the line was already split at them.
            size_t comma = value.find(',');
            if (comma == std::string::npos || !BlendFactor(value.substr(0, comma), pass->blendSource) ||
                !BlendFactor(value.substr(comma + 1), pass->blendDest)) {
              reason = "bad blend at line " + std::to_string(lineNumber);
              return false;
            }
            pass->blend = true;
          }
        } else if (key == "depthwrite") {
          pass->depthWrite = value == "1" ? 1 : 0;
        } else if (key == "depthtest") {
          pass->depthTest = value == "1" ? 1 : 0;
        } else if (key == "cull") {
          // none gives 0 and front gives 2; any other value, back included, gives 1.
          pass->cull = value == "none" ? 0 : value == "front" ? 2 : 1;
        } else if (key == "target") {
          pass->target = value;
        } else if (key == "over" && value == "scene") {
          pass->overScene = true;
        } else if (key == "colour" && !value.empty()) {
          pass->colourTarget = value;
        } else if (key == "lit" && !value.empty()) {
          pass->litTarget = value;
        } else {
          // An over other than scene, and a colour or lit without a value, also end here.
          reason = "unknown pass setting " + key + " at line " + std::to_string(lineNumber);
          return false;
        }
      }
      // Needed beyond ending the section: adding to ownSections may have moved its elements, and
      // section could still point at an old one.
      section = nullptr;
    } else if (directive == "common") {
      // Lines are appended, so repeating a section directive for the same target extends its text
      // instead of replacing it.
      section = &target->common;
    } else if (directive == "vertex") {
      section = &target->vertex;
    } else if (directive == "fragment") {
      section = &target->fragment;
    } else {
      reason = "unknown directive //@" + directive + " at line " + std::to_string(lineNumber);
      return false;
    }
    if (at > text.size()) break;
  }
  if (!sawEffect) {
    reason = "not an effect container";
    return false;
  }
  // A file with no technique or pass gets a "main" technique with one pass, made from the default
  // sections alone.
  if (out.techniques.empty()) out.techniques.push_back({"main", {}});
  for (EffectTechnique& t : out.techniques)
    if (t.passes.empty()) {
      t.passes.emplace_back();
      ownSections.emplace_back();
      passIndex.push_back({size_t(&t - out.techniques.data()), 0});
    }
  // Runs after the whole file is read, so defaults written below a pass still reach it. Common
  // text adds up, the shared part first, while a pass's own vertex or fragment text replaces the
  // default.
  for (size_t k = 0; k < passIndex.size(); ++k) {
    EffectPassSpec& p = out.techniques[passIndex[k].first].passes[passIndex[k].second];
    const Sections& own = ownSections[k];
    std::string common = defaults.common + own.common;
    std::string vertex = own.vertex.empty() ? defaults.vertex : own.vertex;
    std::string fragment = own.fragment.empty() ? defaults.fragment : own.fragment;
    if (fragment.empty()) {
      reason = "a pass without a fragment stage";
      return false;
    }
    // A missing vertex stage stays empty even when there is common text, so it can still be
    // recognised as missing. Such a pass counts as placed by the transform, having no vertex code
    // of its own to move anything.
    p.vertex = vertex.empty() ? std::string() : common + vertex;
    p.fragment = common + fragment;
    p.placesByTransform = p.vertex.empty() || PlacesByTransform(p.vertex);
  }
  // Targets are checked last so that a //@target may follow the pass that draws into it. An empty
  // target and "output" need no declaration.
  for (const EffectTechnique& t : out.techniques)
    for (const EffectPassSpec& p : t.passes)
      if (!p.target.empty() && p.target != "output") {
        bool known = std::any_of(out.targets.begin(), out.targets.end(),
                                 [&](const EffectTargetSpec& s) { return s.name == p.target; });
        if (!known) {
          reason = "a pass draws into an undeclared target " + p.target;
          return false;
        }
      }
  return true;
}

EffectState* Effect(int n) { return Effects().Find(n); }
EffectState* CameraEffect(int n) { return CameraEffects().Find(n); }

void ResetEffects() {
  Effects().Clear();
  CameraEffects().Clear();
}

}  // namespace plat

namespace eng {

void LoadEffect(const char* file, int n, int) { LoadFile(Effects(), false, file, n); }
bool LoadEffectFromMemory(const uint8_t* bytes, size_t size, int n) {
  return Load(Effects(), false, bytes, size, n, "memory");
}
int EffectExists(int n) { return Effects().Exists(n) ? 1 : 0; }
void DeleteEffect(int n) { Effects().Erase(n); }

void SetEffectConstantFloat(int n, const char* name, float value) {
  plat::EffectValue v;
  v.count = 1;
  v.v[0] = value;
  Set(n, name, v);
}
// The integer travels as a float, which is exact up to 16777216; 16777217 would arrive as
// 16777216.
void SetEffectConstantInteger(int n, const char* name, int value) { SetEffectConstantFloat(n, name, float(value)); }
void SetEffectConstantBoolean(int n, const char* name, int value) {
  SetEffectConstantFloat(n, name, value ? 1.0f : 0.0f);
}
// A four-component vector of this number is preferred; a three-component one is sent with w 0. If
// neither exists, the constant keeps its value.
void SetEffectConstantVector(int n, const char* name, int vector) {
  plat::EffectValue v;
  v.count = 4;
  if (const plat::Vec4* r = plat::Vector4(vector)) {
    v.v[0] = r->x, v.v[1] = r->y, v.v[2] = r->z, v.v[3] = r->w;
  } else if (const plat::Vec3* r3 = plat::Vector3(vector)) {
    v.v[0] = r3->x, v.v[1] = r3->y, v.v[2] = r3->z, v.v[3] = 0;
  } else {
    return;
  }
  Set(n, name, v);
}
void SetEffectConstantMatrix(int n, const char* name, int matrix) {
  const plat::Mat4* m = plat::Matrix(matrix);
  if (!m) return;
  plat::EffectValue v;
  v.count = 16;
  // Flattened row by row: element 6 is m[1][2].
  for (int i = 0; i < 16; ++i) v.v[i] = m->m[i / 4][i % 4];
  Set(n, name, v);
}

void InitCameraEffects() {}
void LoadCameraEffect(const char* file, int n, int) { LoadFile(CameraEffects(), true, file, n); }
bool LoadCameraEffectFromMemory(const uint8_t* bytes, size_t size, int n) {
  return Load(CameraEffects(), true, bytes, size, n, "memory");
}
int CameraEffectExists(int n) { return CameraEffects().Exists(n) ? 1 : 0; }

// Every camera using the effect is detached, so a later effect loaded under the same number does
// not appear on it unasked. Reloading a number without this call leaves the cameras attached.
void DeleteCameraEffect(int n) {
  CameraEffects().Erase(n);
  plat::ForEachCamera([n](int, plat::CameraState& cam) {
    if (cam.cameraEffect == n) {
      cam.cameraEffect = 0;
      cam.effectOutputImage = 0;
      cam.overScreenQuad = 0;
    }
  });
}

void SetCameraEffect(int camera, int n, int outputImage) {
  plat::CameraState* c = plat::Camera(camera);
  if (!c) {
    plat::SetFamilyError(plat::kFamilyCamera);
    return;
  }
  // Both numbers are checked before the camera is changed, so a failed call leaves its present
  // effect in place.
  if (!CameraEffects().Exists(n)) {
    plat::SetFamilyError(plat::kFamilyCameraEffect);
    return;
  }
  c->cameraEffect = n;
  c->effectOutputImage = outputImage;
  // Setting an effect forgets the quad, so ShowCameraEffectOverScreen has to be called after this,
  // and again after each change of effect.
  c->overScreenQuad = 0;
  // A missing output image is made at the current back-buffer size; an existing one keeps its own
  // size and is only marked as a render target.
  if (!eng::ImageExists(outputImage)) {
    auto image = plat::CreateImage(outputImage, eng::ScreenWidth(), eng::ScreenHeight(), 1);
    image->renderTarget = true;
  } else {
    plat::ImageShared(outputImage)->renderTarget = true;
  }
}

void ShowCameraEffectOverScreen(int camera, int quadObject) {
  plat::CameraState* c = plat::Camera(camera);
  if (!c) {
    plat::SetFamilyError(plat::kFamilyCamera);
    return;
  }
  // Zero or a negative number turns the quad off.
  c->overScreenQuad = quadObject > 0 ? quadObject : 0;
}

// Only the pixel shader version has a figure, 3.0, and only with a GL context; every other index
// gives 0.
float StatisticValue(int index) {
  return index == kStatisticPixelShaderVersion && plat::gl::Available() ? 3.0f : 0.0f;
}

}  // namespace eng
