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
// A flat strip in the x-y plane, `length` along y and `width` along x, both centred on the
// origin, facing +z and -z (two-sided), u along x and v along y from 0 to 1.
ModelMesh TwoSidedStripMesh(float width, float length);
// A flat disc of the radius in the x-z plane, two-sided, its picture laid flat over it (u
// along x, v along z): a star's disc picture shows as a disc.
ModelMesh TwoSidedDiscMesh(float radius, int segments);
// An open tube along +y from 0 to `height`, narrowing to a point at the top (a flame).
ModelMesh FlameTubeMesh(float radius, float height, int segments, int rings);
// A tube of radius `tube` along a (p, q) torus knot of the radius (a twisting flame).
ModelMesh TorusKnotMesh(float radius, float tube, int p, int q, int segments, int sides);

// The close star's two flame models ("LLAMA vertical3", "LLAMA torus knot3"), each of bounding
// radius 30 against the sphere master's 50. The simulator scales a flame to a fifth to three
// tenths of the star's percent and drifts it out by 3.5 times its own size plus half the
// star's radius, so it stays on the surface only while its model is at most 2/3 of the
// sphere's: at 30 a flame is 0.12 to 0.18 star radii and reaches at most 1.13 radii out.
ModelMesh VerticalFlameMesh();
ModelMesh KnotFlameMesh();

}  // namespace media
