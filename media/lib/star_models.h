// Generated models of near stars: the close-up model of a star in a close binary (a sphere
// drawn out towards its companion), the black hole's disks, cones and jets, and the flat
// planes the lens flares and flames are drawn on.
#pragma once

#include "media/lib/x_model.h"

namespace media {

// A UV sphere (the engine's layout) whose +x side is drawn out into a point by `stretch`
// (0 none, 1 twice the radius at the tip): the star overflowing towards a companion on +x.
ModelMesh DrawnOutStarMesh(float radius, int segments, float stretch);

// The same mesh with every triangle's winding reversed (its other side is the front).
ModelMesh Reversed(const ModelMesh& mesh);

// A flat square of the side in the x-z plane, facing +y and -y (two-sided), u along x and v
// along z from 0 to 1.
ModelMesh TwoSidedSquareMesh(float side);

}  // namespace media
