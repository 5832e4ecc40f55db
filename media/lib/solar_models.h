// The generated models of the Solar System: flat ring annuli, the comet's tail cone and the
// asteroid belt's segments of rocks.
#pragma once
#include <cstdint>

#include "media/lib/x_model.h"

namespace media {

// A flat annulus in the x-z plane with every vertex at exactly the inner or the outer radius;
// u runs from 0 at the inner edge to 1 at the outer, v once round; normals +y.
ModelMesh RingMesh(float innerRadius, float outerRadius, int segments);

// An open cone from its tip at the origin along -z, `length` long and `radius` wide at its
// open end; u once round, v from the tip to the open end. Pointed at something, it trails
// away from it (the comet's tail, pointed at the Sun).
ModelMesh ConeMesh(float length, float radius, int segments);

// One segment of the asteroid belt: `rocks` small jagged rocks spread over `arcDegrees` about
// the local +z axis, between the two radii from the origin and within `thickness` of the
// x-z plane, each `rockMin` to `rockMax` across; the same seed gives the same rocks.
struct BeltSegmentShape {
  float innerRadius, outerRadius, thickness, arcDegrees, rockMin, rockMax;
  int rocks;
};
ModelMesh BeltSegmentMesh(const BeltSegmentShape& shape, uint32_t seed);

}  // namespace media
