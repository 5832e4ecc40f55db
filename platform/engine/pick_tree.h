// A mesh's triangles in a tree of boxes in the limb's own space, so that a pick tests only the
// few triangles near its ray. The tree only chooses which triangles to test: each is then tested
// in world space exactly as the plain walk of every triangle tests it, so the nearest hit and
// its distance stay the same. Built on a mesh's first pick, dropped when the mesh changes.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/mesh.h"

namespace plat {

struct PickTree {
  struct Node {
    float lo[3], hi[3];
    uint32_t first = 0;  // a leaf's first entry in `triangles`; an inner node's second child
    uint32_t count = 0;  // triangles of a leaf; 0 for an inner node (its first child follows it)
  };
  uint64_t version = 0, positionsVersion = 0;
  size_t positionCount = 0, indexCount = 0;
  float magnitude = 0;  // the largest coordinate of the mesh, for the margins
  std::vector<Node> nodes;
  std::vector<uint32_t> triangles;  // the triangle's first place in the index (or vertex) stream
};

// The mesh's tree, built now if it has none or the mesh changed since; nullptr for a mesh too
// small to gain from one or with a position that is not finite (those walk every triangle).
const PickTree* MeshPickTree(const Mesh& mesh);

}  // namespace plat

namespace plat::debug {
// Off, every pick walks every triangle of each limb its sphere lets through and no bound of an
// object or limb is asked (the reference the trees and bounds must match).
void UsePickTrees(bool on);
bool PickTreesUsed();
}  // namespace plat::debug
