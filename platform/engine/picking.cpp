// Picking: the nearest shown object hit by the ray through a pixel within the camera's range,
// and the first hit of a segment on one object, both against the triangles in double.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/objects.h"
#include "platform/engine/objects_internal.h"
#include "platform/engine/pick_tree.h"

namespace {

// The small tests below marked always_inline run thousands of times in a step's picks: their
// calls cost as much as their arithmetic.

float g_pickDistance = 0;

struct Ray {
  double o[3];
  double d[3];  // unit length
  double size;  // |o| summed over the axes, for the margins
};

[[gnu::always_inline]] inline void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
[[gnu::always_inline]] inline
double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The distance along the ray to the triangle (either side), or -1 for a miss.
[[gnu::always_inline]] inline
double HitTriangle(const Ray& r, const double a[3], const double b[3], const double c[3]) {
  double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  double p[3];
  Cross(r.d, e2, p);
  double det = Dot(e1, p);
  if (std::fabs(det) < 1e-300) return -1;
  double inv = 1 / det;
  double s[3] = {r.o[0] - a[0], r.o[1] - a[1], r.o[2] - a[2]};
  double u = Dot(s, p) * inv;
  if (u < 0 || u > 1) return -1;
  double q[3];
  Cross(s, e1, q);
  double v = Dot(r.d, q) * inv;
  if (v < 0 || u + v > 1) return -1;
  return Dot(e2, q) * inv;
}

[[gnu::always_inline]] inline void Apply(const plat::DMat4& m, const plat::Vec3& v, double out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + m.m[3][j];
}
[[gnu::always_inline]] inline void Apply(const plat::DMat4& m, const double v[3], double out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = v[0] * m.m[0][j] + v[1] * m.m[1][j] + v[2] * m.m[2][j] + m.m[3][j];
}

// A bound of how much the linear part can lengthen a vector: the smaller of the Frobenius norm
// and the root of the largest row sum times the largest column sum (exact for a scale).
double Stretch(const plat::DMat4& m) {
  double sum = 0, rows = 0, columns = 0;
  for (int i = 0; i < 3; ++i) {
    double row = 0, column = 0;
    for (int j = 0; j < 3; ++j) {
      sum += m.m[i][j] * m.m[i][j];
      row += std::fabs(m.m[i][j]);
      column += std::fabs(m.m[j][i]);
    }
    rows = row > rows ? row : rows;
    columns = column > columns ? column : columns;
  }
  return std::sqrt(std::min(sum, rows * columns));
}

// Whether the transform takes every point to one (a scale of 0): then each triangle's edges are
// exactly 0 and no ray hits it.
bool Flattened(const plat::DMat4& m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (m.m[i][j] != 0) return false;
  return true;
}

// Whether the ray passes within the sphere before tMax: a cheap reject before the triangles.
[[gnu::always_inline]] inline bool NearSphere(const Ray& r, const double c[3], double radius, double tMax) {
  double oc[3] = {c[0] - r.o[0], c[1] - r.o[1], c[2] - r.o[2]};
  double along = Dot(oc, r.d);
  double closestSq = Dot(oc, oc) - along * along;
  if (closestSq > radius * radius) return false;
  return along + radius >= 0 && along - radius <= tMax;
}

// A kept limb's vertices in the world (objects.h), or null: each is worked out once.
struct Corners {
  double* xyz;
  uint8_t* made;
};

// Vertex v carried by m: the kept one, or worked out into `scratch`.
[[gnu::always_inline]] inline
const double* Corner(const plat::Mesh& mesh, const plat::DMat4& m, const Corners* kept, size_t v, double scratch[3]) {
  if (!kept) {
    Apply(m, mesh.positions[v], scratch);
    return scratch;
  }
  double* p = kept->xyz + 3 * v;
  if (!kept->made[v]) {
    Apply(m, mesh.positions[v], p);
    kept->made[v] = 1;
  }
  return p;
}

// The nearest hit with tMin <= t <= tMax of the triangle at place i of the mesh's stream, tested
// in world space; -1 for a miss or a triangle with a vertex outside the mesh.
[[gnu::always_inline]] inline double HitMeshTriangle(const plat::Mesh& mesh, const plat::DMat4& m, const Corners* kept,
                                                     const Ray& r, size_t i, double tMin, double tMax) {
  size_t k[3] = {i, i + 1, i + 2};
  if (!mesh.indices.empty())
    for (size_t& v : k) v = mesh.indices[v];
  const size_t vertices = mesh.positions.size();
  if (k[0] >= vertices || k[1] >= vertices || k[2] >= vertices) return -1;
  double sa[3], sb[3], sc[3];
  const double* a = Corner(mesh, m, kept, k[0], sa);
  const double* b = Corner(mesh, m, kept, k[1], sb);
  const double* c = Corner(mesh, m, kept, k[2], sc);
  const double t = HitTriangle(r, a, b, c);
  return t >= tMin && t <= tMax ? t : -1;
}

// The ray in the limb's own space (the same t reaches the same point) with the margins that
// keep every triangle the world-space test could hit: boxes grow by `grow`, the range by
// `reach`. False when the transform is too near singular to be inverted safely.
struct LocalRay {
  double o[3], d[3];
  // 1 / d, and +infinity along an axis the ray does not move on: a box's slab then gives
  // -infinity .. +infinity when the origin lies inside it and an empty span when outside.
  double inverse[3];
  bool negative[3];  // d < 0: the ray meets a box's high side first along the axis
  double grow, reach;
};

// The inverse of the transform's linear part and the sum of its entries' sizes; false when
// the transform is too near singular to be inverted safely. It depends on the transform alone,
// so a kept transform keeps it.
bool Invert(const plat::DMat4& m, plat::PickInverse& out) {
  const double(&a)[4][4] = m.m;
  double cof[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      cof[i][j] = a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];
    }
  const double det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
  if (!(std::fabs(det) > 0)) return false;
  // inv[i][j] = cof[j][i] / det; local = (world - translation) · inv.
  const double scale = 1 / det;  // the margins absorb the rounding of a product for a quotient
  double sumA = 0, sumInv = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      out.inv[i][j] = cof[j][i] * scale;
      sumA += std::fabs(a[i][j]);
      sumInv += std::fabs(out.inv[i][j]);
    }
  out.sum = sumInv;
  // Beyond this the inverse's own rounding could outgrow the margins.
  return sumA * sumInv < 1e6;
}

bool ToLocal(const plat::DMat4& m, const plat::PickInverse& inverse, const Ray& r, double worldSize, float meshSize,
             LocalRay& out) {
  const double(&inv)[3][3] = inverse.inv;
  const double rel[3] = {r.o[0] - m.m[3][0], r.o[1] - m.m[3][1], r.o[2] - m.m[3][2]};
  for (int j = 0; j < 3; ++j) {
    out.o[j] = rel[0] * inv[0][j] + rel[1] * inv[1][j] + rel[2] * inv[2][j];
    out.d[j] = r.d[0] * inv[0][j] + r.d[1] * inv[1][j] + r.d[2] * inv[2][j];
    out.inverse[j] = out.d[j] != 0 ? 1 / out.d[j] : INFINITY;
    out.negative[j] = out.d[j] < 0;
  }
  // The world test rounds at the size of the world coordinates it subtracts; far wider margins.
  out.grow = 1e-8 * (worldSize * inverse.sum + meshSize);
  out.reach = 1e-8 * worldSize;
  for (double v : {out.o[0], out.o[1], out.o[2], out.d[0], out.d[1], out.d[2], out.grow, out.reach})
    if (!std::isfinite(v)) return false;
  return true;
}

// Whether the local ray passes through the grown box within tMin .. tMax; its entry in `enter`.
// Without branches on the box: the picks of a step test thousands of boxes.
[[gnu::always_inline]] inline
bool CrossesBox(const LocalRay& l, const plat::PickTree::Node& n, double tMin, double tMax, double& enter) {
  double t0 = tMin - l.reach, t1 = tMax + l.reach;
  for (int k = 0; k < 3; ++k) {
    const double lo = double(n.lo[k]) - l.grow, hi = double(n.hi[k]) + l.grow;
    const double ta = ((l.negative[k] ? hi : lo) - l.o[k]) * l.inverse[k];
    const double tb = ((l.negative[k] ? lo : hi) - l.o[k]) * l.inverse[k];
    t0 = ta > t0 ? ta : t0;  // a NaN bound (0 times infinity) narrows nothing
    t1 = tb < t1 ? tb : t1;
  }
  enter = t0;
  return !(t0 > t1);
}

// CrossesBox for an inner node's two children at once, one in each lane: the same operations
// on the same doubles. Bit c of the answer is set when child c is crossed, its entry in enter[c].
using Pair = double __attribute__((vector_size(16)));

[[gnu::always_inline]] inline int CrossesBoxes(const LocalRay& l, const plat::PickTree::Node& a,
                                               const plat::PickTree::Node& b, double tMin, double tMax,
                                               double enter[2]) {
  const double first = tMin - l.reach, last = tMax + l.reach;
  Pair t0 = {first, first}, t1 = {last, last};
  for (int k = 0; k < 3; ++k) {
    const Pair lo = Pair{double(a.lo[k]), double(b.lo[k])} - l.grow;
    const Pair hi = Pair{double(a.hi[k]), double(b.hi[k])} + l.grow;
    const Pair ta = ((l.negative[k] ? hi : lo) - l.o[k]) * l.inverse[k];
    const Pair tb = ((l.negative[k] ? lo : hi) - l.o[k]) * l.inverse[k];
    t0 = ta > t0 ? ta : t0;  // a NaN bound narrows nothing
    t1 = tb < t1 ? tb : t1;
  }
  enter[0] = t0[0];
  enter[1] = t0[1];
  return (t0[0] > t1[0] ? 0 : 1) | (t0[1] > t1[1] ? 0 : 2);
}

// The nearer of `best` and the nearest hit among the tree's triangles (-1 for none), nearer
// boxes first so that the far ones drop out.
double TreeHit(const plat::PickTree& tree, const plat::Mesh& mesh, const plat::DMat4& m, const Corners* kept,
               const Ray& r, const LocalRay& l, double tMin, double tMax, double best) {
  if (tree.nodes.empty()) return best;
  double enter = 0;
  if (!CrossesBox(l, tree.nodes[0], tMin, best < 0 ? tMax : best, enter)) return best;
  struct Pending {
    uint32_t node;
    double enter;
  };
  Pending stack[64];
  int top = 0;
  stack[top++] = {0, enter};
  while (top > 0) {
    const Pending p = stack[--top];
    const double limit = best < 0 ? tMax : best;
    if (p.enter > limit + l.reach) continue;
    const plat::PickTree::Node& n = tree.nodes[p.node];
    if (n.count > 0) {
      for (uint32_t i = n.first; i < n.first + n.count; ++i) {
        const double t = HitMeshTriangle(mesh, m, kept, r, tree.triangles[i], tMin, tMax);
        if (t >= 0 && (best < 0 || t < best)) best = t;
      }
      continue;
    }
    Pending child[2];
    int found = 0;
    double entries[2];
    const int crossed = CrossesBoxes(l, tree.nodes[p.node + 1], tree.nodes[n.first], tMin, limit, entries);
    if (crossed & 1) child[found++] = {p.node + 1, entries[0]};
    if (crossed & 2) child[found++] = {n.first, entries[1]};
    if (found == 2 && child[0].enter < child[1].enter) std::swap(child[0], child[1]);
    // The median split keeps the tree about log2(triangles) deep; were one ever deeper than the
    // stack, every triangle is tested.
    for (int c = 0; c < found; ++c) {
      if (top < 64) {
        stack[top++] = child[c];
        continue;
      }
      for (uint32_t i = 0; i < tree.triangles.size(); ++i) {
        const double t = HitMeshTriangle(mesh, m, kept, r, tree.triangles[i], tMin, tMax);
        if (t >= 0 && (best < 0 || t < best)) best = t;
      }
      return best;
    }
  }
  return best;
}

// The object's pick bounds (objects.h), made again when their key changed. A limb's sphere is
// its mesh's carried by the limb transform, its radius times the transform's largest stretch
// (at most the Frobenius norm); the object's reach is the farthest such sphere after the pivot.
// `serial` is LastMeshSerial.
[[gnu::noinline]] plat::ObjectState::PickBound& RemadePickBounds(const plat::ObjectState& o, uint64_t serial) {
  plat::ObjectState::PickBound& b = o.pickBound;
  const bool same = b.geometrySerial == o.geometrySerial && b.model == o.model.get();
  uint64_t meshes = o.model->limbs.size();
  for (const plat::Limb& l : o.model->limbs)
    if (l.mesh) meshes = meshes * 0x100000001B3ull + l.mesh->positionsVersion;
  b.meshSerial = serial;
  if (same && b.meshes == meshes) return b;
  const plat::DMat4 pivot = plat::ToDouble(o.pivot);
  b.geometrySerial = o.geometrySerial;
  b.meshes = meshes;
  b.model = o.model.get();
  b.reach = 0;
  b.limbs.assign(o.model->limbs.size(), {{0, 0, 0}, 0});
  b.limbMatrices.assign(o.model->limbs.size(), plat::DMat4{});
  if (b.placed.placed) b.placed.placed->made = false;
  auto sphere = [](const plat::DMat4& m, const plat::Mesh& mesh, plat::ObjectState::PickBound::Sphere& s) {
    Apply(m, mesh.centre, s.centre);
    s.radius = double(mesh.radius) * Stretch(m);
  };
  for (size_t limb = 0; limb < o.model->limbs.size(); ++limb) {
    const plat::Limb& l = o.model->limbs[limb];
    if (!l.mesh) continue;
    const plat::DMat4 m = plat::ToDouble(plat::LimbMatrix(o, int(limb)));
    b.limbMatrices[limb] = m;
    sphere(m, *l.mesh, b.limbs[limb]);
    plat::ObjectState::PickBound::Sphere s;
    sphere(plat::Multiply(m, pivot), *l.mesh, s);
    const double d = std::sqrt(Dot(s.centre, s.centre)) + s.radius;
    b.reach = d > b.reach || std::isnan(d) ? d : b.reach;  // a NaN stays, and keeps the object in
  }
  return b;
}

[[gnu::always_inline]] inline
plat::ObjectState::PickBound& PickBounds(const plat::ObjectState& o, uint64_t serial) {
  plat::ObjectState::PickBound& b = o.pickBound;
  if (b.geometrySerial == o.geometrySerial && b.model == o.model.get() && b.meshSerial == serial)
    return b;  // no mesh anywhere changed since
  return RemadePickBounds(o, serial);
}

[[gnu::always_inline]] inline double LargestScale(const plat::ObjectState& o) {
  return std::max({std::fabs(o.sx), std::fabs(o.sy), std::fabs(o.sz)}) / 100.0;
}

// Whether the ray certainly misses every triangle of the object within tMax: its bound, grown
// far beyond the rounding of the world-space tests, is not met. A glued object is not judged.
// The sphere is worked out from the record's first fields at each test: keeping it would cost
// more cache lines than the arithmetic.
[[gnu::always_inline]] inline
bool SurelyMissed(const plat::ObjectState& o, const plat::ObjectState::PickBound& b, const Ray& r, double tMax) {
  if (o.glueTarget > 0) return false;
  const double centre[3] = {o.x, o.y, o.z};
  const double grown = b.reach * LargestScale(o) * (1 + 1e-5);
  const double oc[3] = {centre[0] - r.o[0], centre[1] - r.o[1], centre[2] - r.o[2]};
  // The distance's bound by its axes spares a root; a larger size only widens the margin.
  const double size = std::fabs(oc[0]) + std::fabs(oc[1]) + std::fabs(oc[2]) +
                      (std::fabs(centre[0]) + std::fabs(centre[1]) + std::fabs(centre[2])) + r.size;
  const double radius = grown + 1e-6 * size;
  return std::isfinite(radius) && !NearSphere(r, centre, radius, tMax);
}

// Whether the limb's sphere in the world (`centre`, `grown` the radius times the object's
// stretch grown for rounding, `size` the centre's axes summed) misses the ray by more than the
// margin: its transform is then spared.
[[gnu::always_inline]] inline
bool LimbSurelyMissed(const double centre[3], double grown, double size, const Ray& r, double tMax) {
  size += r.size;
  for (int j = 0; j < 3; ++j) size += std::fabs(centre[j] - r.o[j]);
  const double radius = grown + 1e-6 * size;
  return std::isfinite(radius) && !NearSphere(r, centre, radius, tMax);
}

// The limb's sphere (objects.h) carried into the world.
void WorldLimbSphere(const plat::ObjectState::PickBound::Sphere& s, const plat::DMat4& world, double stretch,
                     double centre[3], double& grown, double& size) {
  Apply(world, s.centre, centre);
  grown = s.radius * stretch * (1 + 1e-5);
  size = std::fabs(centre[0]) + std::fabs(centre[1]) + std::fabs(centre[2]);
}

// The limb's transform to the world and its mesh's sphere there, with the old test's radius:
// the largest row's length (a NaN row counts for nothing, as in std::fmax), grown.
void LimbToWorld(const plat::DMat4& limb, const plat::DMat4& world, const plat::Mesh& mesh, plat::DMat4& m,
                 double centre[3], double& radius) {
  m = plat::Multiply(limb, world);
  Apply(m, mesh.centre, centre);
  double scale = 0;
  for (int i = 0; i < 3; ++i) {
    const double row = std::sqrt(m.m[i][0] * m.m[i][0] + m.m[i][1] * m.m[i][1] + m.m[i][2] * m.m[i][2]);
    if (row > scale) scale = row;
  }
  radius = mesh.radius * scale * 1.0001 + 1e-9;
}

// memcmp's equality by eight bytes at a time, inline: it runs for every object a pick gets near.
[[gnu::always_inline]] inline bool SameBits(const void* a, const void* b, size_t bytes) {
  const char *x = static_cast<const char*>(a), *y = static_cast<const char*>(b);
  for (size_t i = 0; i + 8 <= bytes; i += 8) {
    uint64_t u, v;
    std::memcpy(&u, x + i, 8);
    std::memcpy(&v, y + i, 8);
    if (u != v) return false;
  }
  return std::memcmp(x + bytes / 8 * 8, y + bytes / 8 * 8, bytes % 8) == 0;
}

// The world and limb transforms of an object that is not glued (a glued one follows its
// target), made again when the pivot, the turn, the place or the scale changed.
plat::ObjectState::PickBound::Placed& Placement(const plat::ObjectState& o, plat::ObjectState::PickBound& b) {
  if (!b.placed.placed) b.placed.placed = std::make_unique<plat::ObjectState::PickBound::Placed>();
  plat::ObjectState::PickBound::Placed& p = *b.placed.placed;
  // The place first: it is what changes most often between picks.
  const float place[6] = {o.x, o.y, o.z, o.sx, o.sy, o.sz};
  if (p.made && SameBits(p.key, place, sizeof place) && SameBits(p.key + 6, o.pivot.m, sizeof o.pivot.m) &&
      SameBits(p.key + 22, o.rotation.m, sizeof o.rotation.m))
    return p;
  std::memcpy(p.key, place, sizeof place);
  std::memcpy(p.key + 6, o.pivot.m, sizeof o.pivot.m);
  std::memcpy(p.key + 22, o.rotation.m, sizeof o.rotation.m);
  p.made = true;
  p.world = plat::ObjectWorldMatrix(o);
  p.stretch = LargestScale(o);
  // Each limb's transform is made again on its next use; its vertices' storage is kept.
  p.limbs.resize(b.limbs.size());
  for (size_t limb = 0; limb < b.limbs.size(); ++limb) {
    plat::ObjectState::PickBound::Placed::Limb& l = p.limbs[limb];
    l.made = false;
    WorldLimbSphere(b.limbs[limb], p.world, p.stretch, l.centre, l.radius, l.size);
  }
  return p;
}

// The nearest hit among the limb's triangles within tMin .. tMax, or `best` when it is nearer.
// `kept` holds the transform's inverse once worked out (a kept transform's), or is null.
double LimbHit(const plat::Mesh& mesh, const plat::DMat4& m, const double centre[3], double radius, bool quick,
               plat::ObjectState::PickBound::Placed::Limb* placed, const Ray& r, double tMin, double tMax, double best) {
  plat::PickInverse* kept = placed ? &placed->inverse : nullptr;
  Corners corners{nullptr, nullptr};
  if (placed) {
    const size_t n = mesh.positions.size();
    if (!placed->cornersReady || placed->cornersVersion != mesh.positionsVersion || placed->cornerMade.size() != n) {
      placed->cornersReady = true;
      placed->cornersVersion = mesh.positionsVersion;
      placed->corners.resize(3 * n);
      placed->cornerMade.assign(n, 0);
    }
    corners = {placed->corners.data(), placed->cornerMade.data()};
  }
  const Corners* cached = placed ? &corners : nullptr;
  LocalRay local;
  if (const plat::PickTree* tree = quick ? plat::MeshPickTree(mesh) : nullptr) {
    double size = radius + r.size;
    for (int j = 0; j < 3; ++j) size += std::fabs(m.m[3][j]) + std::fabs(centre[j]) + std::fabs(centre[j] - r.o[j]);
    plat::PickInverse made;
    plat::PickInverse& inverse = kept ? *kept : made;
    if (!kept || !kept->worked) {
      inverse.worked = true;
      inverse.usable = Invert(m, inverse);
    }
    if (inverse.usable && ToLocal(m, inverse, r, size, tree->magnitude, local))
      return TreeHit(*tree, mesh, m, cached, r, local, tMin, tMax, best);
  }
  const size_t n = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
  for (size_t i = 0; i + 2 < n; i += 3) {
    const double t = HitMeshTriangle(mesh, m, cached, r, i, tMin, tMax);
    if (t >= 0 && (best < 0 || t < best)) best = t;
  }
  return best;
}

// How a pick walks, asked once for all the objects it tests: whether through the bounds and
// trees, and the mesh serial the bounds compare.
struct Walk {
  bool quick;
  uint64_t meshSerial;
};

Walk CurrentWalk() { return {plat::debug::PickTreesUsed(), plat::LastMeshSerial()}; }

// The nearest hit of the object's limbs that are not hidden with tMin <= t <= tMax, or -1. The
// bounds, the trees and the flattened limbs only leave out triangles no ray can hit; the kept
// transforms are the same doubles the plain walk makes.
// `bounds` are the object's when the walk is quick (null otherwise), its bound passed.
[[gnu::noinline]] double WalkLimbs(const plat::ObjectState& o, plat::ObjectState::PickBound* bounds, const Ray& r,
                                   double tMin, double tMax, const Walk& walk) {
  const bool quick = walk.quick;
  plat::ObjectState::PickBound::Placed* placed = bounds && o.glueTarget <= 0 ? &Placement(o, *bounds) : nullptr;
  plat::DMat4 glued;
  if (!placed) glued = plat::ObjectWorldMatrix(o);
  const plat::DMat4& world = placed ? placed->world : glued;
  // The pivot, the turn and a glued target's turn are rotations: only the scale lengthens.
  const double stretch = placed ? placed->stretch : LargestScale(o);
  double best = -1;
  for (size_t limb = 0; limb < o.model->limbs.size(); ++limb) {
    const plat::Limb& l = o.model->limbs[limb];
    if (!l.mesh || (limb < o.limbs.size() && o.limbs[limb].hidden)) continue;
    const plat::Mesh& mesh = *l.mesh;
    if (placed && limb < placed->limbs.size()) {
      plat::ObjectState::PickBound::Placed::Limb& p = placed->limbs[limb];
      if (LimbSurelyMissed(p.centre, p.radius, p.size, r, tMax)) continue;
      if (!p.made) {
        p.made = true;
        p.inverse.worked = false;
        p.cornersReady = false;
        LimbToWorld(bounds->limbMatrices[limb], world, mesh, p.m, p.meshCentre, p.meshRadius);
        p.flattened = Flattened(p.m);
      }
      if (!NearSphere(r, p.meshCentre, p.meshRadius, tMax) || p.flattened) continue;
      best = LimbHit(mesh, p.m, p.meshCentre, p.meshRadius, true, &p, r, tMin, tMax, best);
      continue;
    }
    if (bounds && limb < bounds->limbs.size()) {
      double centre[3], grown, size;
      WorldLimbSphere(bounds->limbs[limb], world, stretch, centre, grown, size);
      if (LimbSurelyMissed(centre, grown, size, r, tMax)) continue;
    }
    plat::DMat4 m;
    double centre[3], radius;
    LimbToWorld(plat::ToDouble(plat::LimbMatrix(o, int(limb))), world, mesh, m, centre, radius);
    if (!NearSphere(r, centre, radius, tMax) || (quick && Flattened(m))) continue;
    best = LimbHit(mesh, m, centre, radius, quick, nullptr, r, tMin, tMax, best);
  }
  return best;
}

// The object's bound is tried here, inline in the picks' loops: most objects it turns away.
[[gnu::always_inline]] inline
double NearestHit(const plat::ObjectState& o, const Ray& r, double tMin, double tMax, const Walk& walk) {
  if (!o.model) return -1;
  plat::ObjectState::PickBound* bounds = walk.quick ? &PickBounds(o, walk.meshSerial) : nullptr;
  if (bounds && SurelyMissed(o, *bounds, r, tMax)) return -1;
  return WalkLimbs(o, bounds, r, tMin, tMax, walk);
}

}  // namespace

namespace eng {

int PickObject(int x, int y, int first, int last) {
  const plat::CameraState& camera = plat::CurrentCamera();
  PickScreen(x, y, 1);
  Ray r{{camera.x, camera.y, camera.z}, {GetPickVectorX(), GetPickVectorY(), GetPickVectorZ()}, 0};
  r.size = std::fabs(r.o[0]) + std::fabs(r.o[1]) + std::fabs(r.o[2]);
  double length = std::sqrt(Dot(r.d, r.d));
  if (!(length > 0)) return 0;
  for (double& c : r.d) c /= length;
  const double nearRange = camera.nearRange, farRange = camera.farRange;
  int found = 0;
  double best = farRange;
  const Walk walk = CurrentWalk();
  auto consider = [&](int number, const plat::ObjectState& o) __attribute__((always_inline)) {
    if (number < first || number > last || !o.shown || !o.included) return;
    double t = NearestHit(o, r, nearRange, best, walk);
    if (t >= 0 && (found == 0 || t < best || (t == best && number < found))) {
      found = number;
      best = t;
    }
  };
  // A narrow range is walked by number; a wide one over the objects that exist.
  if (first <= last && size_t(last - first) < plat::ObjectCount()) {
    const plat::Registry<plat::ObjectState>& objects = plat::ObjectRegistry();  // looked up inline
    for (int n = first; n <= last; ++n)
      if (const plat::ObjectState* o = objects.Find(n)) consider(n, *o);
  } else {
    plat::ForEachObject([&](int number, const plat::ObjectState& o) { consider(number, o); });
  }
  if (found) {
    g_pickDistance = float(best);
    PickScreen(x, y, float(best));
  }
  return found;
}

float GetPickDistance() { return g_pickDistance; }

float IntersectObject(int object, float x1, float y1, float z1, float x2, float y2, float z2) {
  const plat::ObjectState* o = plat::objects::Find(object);
  if (!o) return 0;
  double d[3] = {double(x2) - x1, double(y2) - y1, double(z2) - z1};
  double length = std::sqrt(Dot(d, d));
  if (!(length > 0)) return 0;
  Ray r{{x1, y1, z1}, {d[0] / length, d[1] / length, d[2] / length}, std::fabs(x1) + std::fabs(y1) + std::fabs(z1)};
  double t = NearestHit(*o, r, 0, length, CurrentWalk());
  return t > 0 ? float(t) : 0;
}

}  // namespace eng
