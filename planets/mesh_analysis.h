// The steps of the mesh analysis, for its tests: the distance measure that gives each vertex
// of the analysis sphere its phase, the pole fix and the search for vertices on one point.
#pragma once
#include "planets/state.h"

// The distance of a vertex (sphere of radius 50) to the corner of its octant at +-100, or for a
// vertex on the y axis to the pole's point at +-100: the start of VertexDistance.
double OctantCornerDistance(float x, float y, float z);
// That distance averaged in turn with the distances to the six axis points at +-50.
double VertexDistance(float x, float y, float z);
// The phases of the analysis sphere's vertices from their distances and indices, the poles
// given the phases of their neighbouring rings.
void SetSpherePhases(VertexOscillationTable& table);
// Pairs the vertices that lie on one point: within 0.001 on each axis, or exactly.
void FindSeamPairs(VertexOscillationTable& table, bool exact);
