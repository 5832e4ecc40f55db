// Wavefront OBJ models of stellarium-data (plain or gzip-compressed) turned into the
// engine's frame: left-handed (z mirrored, winding turned), texture origin at the top.
#pragma once
#include <filesystem>

#include "media/lib/x_model.h"

namespace media {

// The model's polygons as triangles; normals from the file, or made from the faces when it
// has none. Throws MediaError when the file cannot be read or holds no face.
ModelMesh ReadObjModel(const std::filesystem::path& path);

// The mesh moved so that the mean of its vertices is the origin and scaled so that their
// mean distance from it is `meanRadius`.
void CentreMesh(ModelMesh& mesh, double meanRadius);

// The mesh with its vertices merged on a grid until it has at most `maxTriangles` triangles
// (vertex clustering: each cell keeps its first vertex, degenerate triangles go); normals are
// made again from the faces. A mesh already small enough is returned as it is.
ModelMesh SimplifiedMesh(const ModelMesh& mesh, std::size_t maxTriangles);

}  // namespace media
