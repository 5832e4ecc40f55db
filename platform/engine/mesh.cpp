// Meshes: bounds, normals, the primitive generators and the mesh registry.
//
// Contents: helpers; Mesh; normals; primitives (sphere, box, plain, cone, triangle); the
// registry.
#include "platform/engine/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>

#include "platform/engine/error.h"
#include "platform/engine/registry.h"

namespace {

uint64_t g_serial = 0;
uint64_t g_made = 0;

plat::Registry<std::shared_ptr<plat::Mesh>>& Meshes() {
  static plat::Registry<std::shared_ptr<plat::Mesh>> r;
  return r;
}

plat::Vec3 Sub(const plat::Vec3& a, const plat::Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
plat::Vec3 Cross(const plat::Vec3& a, const plat::Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const plat::Vec3& a, const plat::Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
plat::Vec3 Normalised(const plat::Vec3& v) {
  float l = std::sqrt(Dot(v, v));
  if (l == 0) return {0, 0, 0};
  return {v.x / l, v.y / l, v.z / l};
}

uint32_t Corner(const plat::Mesh& m, size_t i) { return m.indices.empty() ? uint32_t(i) : m.indices[i]; }

// Positions that coincide share normals even when the mesh repeats them (seams, poles).
struct PositionKey {
  float x, y, z;
  bool operator<(const PositionKey& o) const {
    if (x != o.x) return x < o.x;
    if (y != o.y) return y < o.y;
    return z < o.z;
  }
};

std::vector<int> WeldByPosition(const plat::Mesh& m) {
  std::map<PositionKey, int> groups;
  std::vector<int> group(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const plat::Vec3& p = m.positions[i];
    group[i] = groups.emplace(PositionKey{p.x, p.y, p.z}, int(groups.size())).first->second;
  }
  return group;
}

}  // namespace

namespace plat {

int FvfVertexSize(uint32_t fvf) {
  int size = 0;
  if (fvf & kFvfPosition) size += 12;
  if (fvf & kFvfNormal) size += 12;
  if (fvf & kFvfDiffuse) size += 4;
  size += 8 * FvfTexCount(fvf);
  return size;
}

Mesh::Mesh() : made(++g_made) { version = positionsVersion = ++g_serial; }

uint64_t LastMeshSerial() { return g_serial; }

Mesh::Mesh(const Mesh& o)
    : fvf(o.fvf), positions(o.positions), normals(o.normals), colours(o.colours), uv0(o.uv0), uv1(o.uv1),
      indices(o.indices), boundsMin(o.boundsMin), boundsMax(o.boundsMax), centre(o.centre), radius(o.radius),
      made(++g_made) {
  version = positionsVersion = ++g_serial;
}

Mesh::~Mesh() { gpu::Release(gpu); }

void Mesh::SetFormat(uint32_t format, size_t n) {
  fvf = format | kFvfPosition;
  positions.resize(n);
  normals.resize((fvf & kFvfNormal) ? n : 0);
  colours.resize((fvf & kFvfDiffuse) ? n : 0, 0xFFFFFFFF);
  uv0.resize(FvfTexCount(fvf) >= 1 ? n : 0);
  uv1.resize(FvfTexCount(fvf) >= 2 ? n : 0);
}

void Mesh::Changed() {
  RecomputeBounds();
  pickTree.reset();
  version = positionsVersion = ++g_serial;
}

void Mesh::PositionsChanged() {
  RecomputeBounds();
  pickTree.reset();
  positionsVersion = ++g_serial;
}

void Mesh::RecomputeBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = centre = {};
    radius = 0;
    return;
  }
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  boundsMin = lo;
  boundsMax = hi;
  centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  float r2 = 0;
  for (const Vec3& p : positions) {
    Vec3 d = Sub(p, centre);
    r2 = std::max(r2, Dot(d, d));
  }
  radius = std::sqrt(r2);
}

void ComputeSmoothNormals(Mesh& m) {
  if (!(m.fvf & kFvfNormal)) m.SetFormat(m.fvf | kFvfNormal, m.positions.size());
  std::vector<int> group = WeldByPosition(m);
  std::vector<Vec3> sum(m.positions.size());
  size_t corners = m.indices.empty() ? m.positions.size() : m.indices.size();
  for (size_t t = 0; t + 2 < corners; t += 3) {
    uint32_t a = Corner(m, t), b = Corner(m, t + 1), c = Corner(m, t + 2);
    if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
    // Area-weighted: the cross product's length is twice the triangle's area.
    Vec3 n = Cross(Sub(m.positions[b], m.positions[a]), Sub(m.positions[c], m.positions[a]));
    for (uint32_t v : {a, b, c}) {
      Vec3& s = sum[group[v]];
      s = {s.x + n.x, s.y + n.y, s.z + n.z};
    }
  }
  for (size_t i = 0; i < m.positions.size(); ++i) m.normals[i] = Normalised(sum[group[i]]);
  m.Changed();
}

void ComputeNormalsWithCrease(Mesh& m, float maxAngle) {
  size_t corners = m.indices.empty() ? m.positions.size() : m.indices.size();
  size_t triangles = corners / 3;
  if (triangles == 0) return;
  if (!(m.fvf & kFvfNormal)) m.SetFormat(m.fvf | kFvfNormal, m.positions.size());
  std::vector<int> group = WeldByPosition(m);
  std::vector<Vec3> faceNormal(triangles), faceWeighted(triangles);
  std::unordered_map<int, std::vector<size_t>> facesAt;
  for (size_t t = 0; t < triangles; ++t) {
    uint32_t a = Corner(m, 3 * t), b = Corner(m, 3 * t + 1), c = Corner(m, 3 * t + 2);
    if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
    faceWeighted[t] = Cross(Sub(m.positions[b], m.positions[a]), Sub(m.positions[c], m.positions[a]));
    faceNormal[t] = Normalised(faceWeighted[t]);
    for (uint32_t v : {a, b, c}) facesAt[group[v]].push_back(t);
  }
  float limit = std::cos(std::clamp(maxAngle, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f);
  // New vertex per (old vertex, corner normal); corners with the same normal share it.
  Mesh out(m);
  out.positions.clear();
  out.normals.clear();
  out.colours.clear();
  out.uv0.clear();
  out.uv1.clear();
  out.indices.clear();
  std::map<std::tuple<uint32_t, float, float, float>, uint32_t> made;
  for (size_t t = 0; t < triangles; ++t)
    for (int k = 0; k < 3; ++k) {
      uint32_t v = Corner(m, 3 * t + k);
      if (v >= m.positions.size()) {
        out.indices.push_back(0);
        continue;
      }
      Vec3 s{};
      for (size_t f : facesAt[group[v]])
        if (Dot(faceNormal[f], faceNormal[t]) >= limit || f == t)
          s = {s.x + faceWeighted[f].x, s.y + faceWeighted[f].y, s.z + faceWeighted[f].z};
      Vec3 n = Normalised(s);
      auto key = std::make_tuple(v, n.x, n.y, n.z);
      auto it = made.find(key);
      if (it == made.end()) {
        it = made.emplace(key, uint32_t(out.positions.size())).first;
        out.positions.push_back(m.positions[v]);
        out.normals.push_back(n);
        if (!m.colours.empty()) out.colours.push_back(m.colours[v]);
        if (!m.uv0.empty()) out.uv0.push_back(m.uv0[v]);
        if (!m.uv1.empty()) out.uv1.push_back(m.uv1[v]);
      }
      out.indices.push_back(it->second);
    }
  m.positions = std::move(out.positions);
  m.normals = std::move(out.normals);
  m.colours = std::move(out.colours);
  m.uv0 = std::move(out.uv0);
  m.uv1 = std::move(out.uv1);
  m.indices = std::move(out.indices);
  m.Changed();
}

std::shared_ptr<Mesh> BuildSphereMesh(float diameter, int rows, int columns) {
  auto mesh = std::make_shared<Mesh>();
  Mesh& m = *mesh;
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  float r = diameter * 0.5f;
  float segmentStep = 360.0f / float(columns), ringStep = 180.0f / float(rows);
  m.SetFormat(kFvfStandard, size_t(rows + 1) * (columns + 1));
  for (int i = 0; i <= rows; ++i)
    for (int j = 0; j <= columns; ++j) {
      size_t v = size_t(i) * (columns + 1) + j;
      float theta = float(i) * ringStep, phi = float(j) * segmentStep;
      float y = r * eng::CosDeg(theta);
      float rho = r * eng::SinDeg(theta);
      float x = rho * eng::CosDeg(phi), z = rho * eng::SinDeg(phi);
      m.positions[v] = {x, y, z};
      m.normals[v] = r != 0 ? Vec3{x / r, y / r, z / r} : Vec3{0, 1, 0};
      m.uv0[v] = {float(j) / float(columns), float(i) / float(rows)};
    }
  for (int l = 1; l <= rows; ++l) {
    uint32_t top = uint32_t((l - 1) * (columns + 1)), bottom = uint32_t(l * (columns + 1));
    if (l < rows)
      for (int j = 0; j < columns; ++j) m.indices.insert(m.indices.end(), {top + j, bottom + j + 1, bottom + j});
    if (l >= 2)
      for (int j = 0; j < columns; ++j) m.indices.insert(m.indices.end(), {top + j, top + j + 1, bottom + j + 1});
  }
  m.Changed();
  return mesh;
}

std::shared_ptr<Mesh> BuildBoxMesh(float w, float h, float d) {
  auto mesh = std::make_shared<Mesh>();
  Mesh& m = *mesh;
  float x = w / 2, y = h / 2, z = d / 2;
  // Each face: outward normal, then its corners top-left, top-right, bottom-right,
  // bottom-left as seen from outside (clockwise, the front-face order).
  struct Face {
    Vec3 n;
    Vec3 c[4];
  } faces[6] = {
      {{0, 0, -1}, {{-x, y, -z}, {x, y, -z}, {x, -y, -z}, {-x, -y, -z}}},
      {{0, 0, 1}, {{x, y, z}, {-x, y, z}, {-x, -y, z}, {x, -y, z}}},
      {{-1, 0, 0}, {{-x, y, z}, {-x, y, -z}, {-x, -y, -z}, {-x, -y, z}}},
      {{1, 0, 0}, {{x, y, -z}, {x, y, z}, {x, -y, z}, {x, -y, -z}}},
      {{0, 1, 0}, {{-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}}},
      {{0, -1, 0}, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}}},
  };
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.SetFormat(kFvfStandard, 24);
  for (int f = 0; f < 6; ++f) {
    for (int k = 0; k < 4; ++k) {
      m.positions[4 * f + k] = faces[f].c[k];
      m.normals[4 * f + k] = faces[f].n;
      m.uv0[4 * f + k] = uv[k];
    }
    uint32_t b = uint32_t(4 * f);
    m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  m.Changed();
  return mesh;
}

std::shared_ptr<Mesh> BuildPlainMesh(float w, float h) {
  auto mesh = std::make_shared<Mesh>();
  Mesh& m = *mesh;
  float x = w / 2, y = h / 2;
  m.SetFormat(kFvfStandard, 4);
  m.positions = {{-x, y, 0}, {x, y, 0}, {x, -y, 0}, {-x, -y, 0}};
  m.normals.assign(4, {0, 0, -1});
  m.uv0 = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.indices = {0, 1, 2, 0, 2, 3};
  m.Changed();
  return mesh;
}

std::shared_ptr<Mesh> BuildConeMesh(float size, int segments) {
  auto mesh = std::make_shared<Mesh>();
  Mesh& m = *mesh;
  segments = std::max(segments, 3);
  float r = size / 2, half = size / 2;
  // Side: apex copy per segment (for its normal), rim vertices; then the base: centre and rim.
  for (int j = 0; j <= segments; ++j) {
    float phi = float(j) * 360.0f / float(segments);
    float cx = eng::CosDeg(phi), cz = eng::SinDeg(phi);
    Vec3 n = Normalised({cx, 0.5f, cz});
    m.positions.push_back({0, half, 0});
    m.normals.push_back(n);
    m.uv0.push_back({float(j) / float(segments), 0});
    m.positions.push_back({r * cx, -half, r * cz});
    m.normals.push_back(n);
    m.uv0.push_back({float(j) / float(segments), 1});
  }
  for (int j = 0; j < segments; ++j) {
    uint32_t apex = uint32_t(2 * j), rim = apex + 1, nextRim = apex + 3;
    m.indices.insert(m.indices.end(), {apex, nextRim, rim});
  }
  uint32_t centre = uint32_t(m.positions.size());
  m.positions.push_back({0, -half, 0});
  m.normals.push_back({0, -1, 0});
  m.uv0.push_back({0.5f, 0.5f});
  for (int j = 0; j <= segments; ++j) {
    float phi = float(j) * 360.0f / float(segments);
    float cx = eng::CosDeg(phi), cz = eng::SinDeg(phi);
    m.positions.push_back({r * cx, -half, r * cz});
    m.normals.push_back({0, -1, 0});
    m.uv0.push_back({0.5f + cx / 2, 0.5f - cz / 2});
  }
  for (int j = 0; j < segments; ++j) {
    uint32_t a = centre + 1 + uint32_t(j);
    m.indices.insert(m.indices.end(), {centre, a, a + 1});
  }
  m.fvf = kFvfStandard;
  m.Changed();
  return mesh;
}

std::shared_ptr<Mesh> BuildTriangleMesh(const Vec3& a, const Vec3& b, const Vec3& c) {
  auto mesh = std::make_shared<Mesh>();
  Mesh& m = *mesh;
  m.SetFormat(kFvfStandard, 3);
  m.positions = {a, b, c};
  Vec3 n = Normalised(Cross(Sub(b, a), Sub(c, a)));
  m.normals.assign(3, n);
  m.uv0 = {{0, 0}, {1, 0}, {0, 1}};
  m.Changed();
  return mesh;
}

std::shared_ptr<Mesh> MeshShared(int n) {
  auto* p = Meshes().Find(n);
  if (!p || !*p) {
    SetFamilyError(kFamilyMesh);
    return nullptr;
  }
  return *p;
}

void StoreMesh(int n, std::shared_ptr<Mesh> mesh) { Meshes().Create(n, std::move(mesh)); }
void ResetMeshes() { Meshes().Clear(); }

}  // namespace plat

namespace eng {
int MeshExists(int n) {
  auto* p = Meshes().Find(n);
  return p && *p ? 1 : 0;
}
void DeleteMesh(int n) { Meshes().Erase(n); }
}  // namespace eng
