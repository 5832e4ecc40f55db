// RegularizeRingMesh: a ring model as it comes from its pack is an annulus whose vertices lie
// only roughly on two circles and in one plane. It is flattened into its x-z plane and every
// vertex is put on the mean inner or the mean outer radius, the two told apart by the mean
// radius of all vertices. Saturn's and Uranus's rings keep their radii, which the ring-shadow
// meshes are fitted to.
#include <cmath>
#include <vector>

#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/objects.h"

namespace {

// The ring models keep their mesh in limb 1, under an empty root.
constexpr int kRingLimb = 1;

}  // namespace

void RegularizeRingMesh(int object) {
  eng::LockVertexDataForLimb(object, kRingLimb);
  const int n = eng::GetVertexDataVertexCount();
  if (n <= 0) {
    eng::UnlockVertexData();
    return;
  }
  const size_t count = static_cast<size_t>(n);
  std::vector<float> x(count), z(count), r(count);
  float sum = 0;
  for (int v = 0; v < n; ++v) {
    x[size_t(v)] = eng::GetVertexDataPositionX(v);
    z[size_t(v)] = eng::GetVertexDataPositionZ(v);
    eng::SetVertexDataPosition(v, x[size_t(v)], 0, z[size_t(v)]);
    r[size_t(v)] = std::sqrt(x[size_t(v)] * x[size_t(v)] + z[size_t(v)] * z[size_t(v)]);
    sum += r[size_t(v)];
  }
  const float R = sum / float(n);
  float innerSum = 0, outerSum = 0;
  int inner = 0, outer = 0;
  for (float rv : r) {
    if (rv < R) innerSum += rv, ++inner;
    if (rv > R) outerSum += rv, ++outer;
  }
  // A mesh with every vertex on one circle has no second mean to move to: it stays flat.
  if (inner == 0 || outer == 0) {
    eng::UnlockVertexData();
    return;
  }
  const float Ri = innerSum / float(inner), Ro = outerSum / float(outer);
  for (int v = 0; v < n; ++v) {
    const float rv = r[size_t(v)];
    if (rv == R || rv == 0) continue;  // on the mean circle, or the centre: no direction to move
    const float k = (rv < R ? Ri : Ro) / rv;
    eng::SetVertexDataPosition(v, x[size_t(v)] * k, 0, z[size_t(v)] * k);
  }
  eng::UnlockVertexData();
  if (object == UranusRingObject && object != 0) UranusRingRadii[0] = Ro, UranusRingRadii[1] = Ri;
  if (object == SaturnRingObject && object != 0) SaturnRingRadii[0] = Ro, SaturnRingRadii[1] = Ri;
}
