// The nebulae's models: each slice a flat disc facing -x (the loader turns it a quarter about
// y, so that it faces the Sun it is pointed at), its picture laid over it upright and not
// mirrored as seen from the front. A round nebula's slices are discs, a flat one's ellipses
// 0.6 as tall as wide, both in one plane; an elongated one's ellipses a third as tall as wide,
// one a little behind the other. The fog layer is an open tube seen from inside.
#pragma once

#include "media/lib/x_model.h"

namespace media {

// The bounding radius of every slice (the disc's radius, the ellipse's half width).
inline constexpr float kNebulaSliceRadius = 50;

// Slice k (0 .. 4, 0 the outermost) of shape 1 (round), 2 (flat) or 3 (elongated); the single
// model drawn without shaders is the middle slice.
ModelMesh NebulaSliceMesh(int shape, int slice);
ModelMesh NebulaSingleMesh(int shape);

// The fog layer: an open tube along y, 20 long and 10 in radius, its faces inward.
ModelMesh NebulaFogMesh();

}  // namespace media
