#include "platform/engine/side_split.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/engine/effects.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/gpu.h"

namespace plat::render {

namespace {

struct Entry {
  uint64_t version = 0, positionsVersion = 0;
  float wit[16] = {}, light[3] = {};
  SideSplit split;
  uint64_t generation = 0;  // of the buffer
  uint64_t used = 0;
};
std::unordered_map<uint64_t, Entry> g_splits;
uint64_t g_pass = 0;
std::vector<uint32_t> g_lists[3];
std::vector<int8_t> g_side;

// A vertex's side: 1 when its world normal faces the light by more than a thousandth of its
// length, -1 when it faces away by as much, 0 near the terminator. The shaders' normals are
// the same in float, and the interpolated normal of a triangle whose corners share a side
// lies on that side too.
int8_t SideOf(const Vec3& n, const float wit[16], const double s[3]) {
  double w[3];
  for (int i = 0; i < 3; ++i) w[i] = double(n.x) * wit[i] + double(n.y) * wit[4 + i] + double(n.z) * wit[8 + i];
  const double length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  if (!(length > 0)) return 0;
  const double facing = (w[0] * s[0] + w[1] * s[1] + w[2] * s[2]) / length;
  return facing > 1e-3 ? 1 : facing < -1e-3 ? -1 : 0;
}

}  // namespace

const SideSplit* SplitBySides(uint64_t key, const Mesh& mesh, const float wit[16], const float light[3]) {
  const size_t n = mesh.positions.size();
  if (mesh.indices.empty() || mesh.normals.size() != n) return nullptr;
  const double l = std::sqrt(double(light[0]) * light[0] + double(light[1]) * light[1] + double(light[2]) * light[2]);
  if (!(l > 0) || !std::isfinite(l)) return nullptr;
  Entry& e = g_splits[key];
  e.used = g_pass;
  const bool same = e.generation == gpu::ContextGeneration() && e.version == mesh.version &&
                    e.positionsVersion == mesh.positionsVersion && std::equal(wit, wit + 16, e.wit) &&
                    std::equal(light, light + 3, e.light);
  if (same) return &e.split;
  const double s[3] = {-light[0] / l, -light[1] / l, -light[2] / l};
  g_side.resize(n);
  for (size_t v = 0; v < n; ++v) g_side[v] = SideOf(mesh.normals[v], wit, s);
  for (auto& list : g_lists) list.clear();
  const size_t count = mesh.indices.size() / 3 * 3;
  for (size_t t = 0; t < count; t += 3) {
    const uint32_t* i = &mesh.indices[t];
    int list = 2;
    if (i[0] < n && i[1] < n && i[2] < n) {
      const int a = g_side[i[0]], b = g_side[i[1]], c = g_side[i[2]];
      list = a == 1 && b == 1 && c == 1 ? 0 : a == -1 && b == -1 && c == -1 ? 1 : 2;
    }
    g_lists[list].insert(g_lists[list].end(), i, i + 3);
  }
  if (e.generation != gpu::ContextGeneration() || !e.split.buffer) {
    e.split.buffer = 0;
    glGenBuffers(1, &e.split.buffer);
    e.generation = gpu::ContextGeneration();
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.split.buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(count * 4), nullptr, GL_DYNAMIC_DRAW);
  size_t at = 0;
  for (const auto& list : g_lists) {
    if (!list.empty()) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(at * 4), GLsizeiptr(list.size() * 4), list.data());
    at += list.size();
  }
  e.version = mesh.version;
  e.positionsVersion = mesh.positionsVersion;
  std::copy(wit, wit + 16, e.wit);
  std::copy(light, light + 3, e.light);
  e.split.day = int(g_lists[0].size());
  e.split.night = int(g_lists[1].size());
  e.split.both = int(g_lists[2].size());
  return &e.split;
}

bool SidesLight(const EffectState& effect, float light[3]) {
  const std::string& name = effect.source.sides.constant;
  if (name.empty()) return false;
  light[0] = light[1] = light[2] = 0;
  if (auto v = effect.values.find(name); v != effect.values.end()) {
    for (int i = 0; i < 3 && i < v->second.count; ++i) light[i] = v->second.v[i];
    return true;
  }
  for (const EffectParamSpec& p : effect.source.params)
    if (p.name == name)
      for (size_t i = 0; i < 3 && i < p.defaults.size(); ++i) light[i] = p.defaults[i];
  return true;
}

void AgeSideSplits() {
  if (++g_pass % 256 != 0) return;
  for (auto it = g_splits.begin(); it != g_splits.end();) {
    if (g_pass - it->second.used > 256) {
      if (it->second.generation == gpu::ContextGeneration() && gl::Available()) glDeleteBuffers(1, &it->second.split.buffer);
      it = g_splits.erase(it);
    } else {
      ++it;
    }
  }
}

void ResetSideSplits() {
  for (auto& [key, e] : g_splits)
    if (e.generation == gpu::ContextGeneration() && gl::Available()) glDeleteBuffers(1, &e.split.buffer);
  g_splits.clear();
  g_pass = 0;
}

}  // namespace plat::render
