// Models the builder generates, written in the engine's DirectX text model format (".x",
// which the engine reads by its "xof " header): one mesh of positions, normals and texture
// coordinates in limb 0, or in limb 1 under an empty root frame (ring models keep their mesh
// in limb 1).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace media {

struct ModelVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

struct ModelMesh {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)
};

// The model text; the mesh in limb `meshLimb` (0 or 1). Throws MediaError on a mesh without
// triangles or with an index out of range.
std::string DirectXModelText(const ModelMesh& mesh, int meshLimb);

// One named limb of a model of several: its mesh in its own axes, placed at its offset from
// the root; with keys, the offset of each key frame (one a tick) in the model's animation.
struct ModelFrame {
  std::string name;
  float x = 0, y = 0, z = 0;
  ModelMesh mesh;
  std::vector<std::array<float, 3>> keys;
};
// The frames as limbs 1 to n under an empty root frame (limb 0), in order.
std::string DirectXFramesText(const std::vector<ModelFrame>& frames);

// A box of the sizes centred on its origin, each face with its own normals and the whole
// texture.
ModelMesh BoxMesh(float width, float height, float depth);

// A UV sphere of the radius: rings x segments quads from the +y pole, u round the equator from
// -x, v from the north pole down (the layout of the engine's own spheres).
ModelMesh SphereMesh(float radius, int rings, int segments);

}  // namespace media
