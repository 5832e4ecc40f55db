// Building the picks' tree: the triangles split at the median of their centres along the
// longest side of the centres' box, down to a few a leaf.
#include "platform/engine/pick_tree.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

bool g_enabled = true;

// Below this many triangles the plain walk costs no more than the tree.
constexpr size_t kLeastTriangles = 4;
constexpr uint32_t kLeafTriangles = 2;
// Coordinates beyond this could overflow in the world transform: such meshes walk every triangle.
constexpr float kLargestCoordinate = 1e30f;

struct Entry {
  uint32_t first;  // place in the index stream
  float lo[3], hi[3], centre[3];
};

void Build(std::vector<Entry>& entries, size_t begin, size_t end, PickTree& tree) {
  const size_t self = tree.nodes.size();
  tree.nodes.emplace_back();
  PickTree::Node node;
  float clo[3], chi[3];
  for (int k = 0; k < 3; ++k) {
    node.lo[k] = clo[k] = INFINITY;
    node.hi[k] = chi[k] = -INFINITY;
  }
  for (size_t i = begin; i < end; ++i)
    for (int k = 0; k < 3; ++k) {
      node.lo[k] = std::min(node.lo[k], entries[i].lo[k]);
      node.hi[k] = std::max(node.hi[k], entries[i].hi[k]);
      clo[k] = std::min(clo[k], entries[i].centre[k]);
      chi[k] = std::max(chi[k], entries[i].centre[k]);
    }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (chi[k] - clo[k] > chi[axis] - clo[axis]) axis = k;
  if (end - begin <= kLeafTriangles || !(chi[axis] > clo[axis])) {
    node.first = uint32_t(tree.triangles.size());
    node.count = uint32_t(end - begin);
    for (size_t i = begin; i < end; ++i) tree.triangles.push_back(entries[i].first);
    tree.nodes[self] = node;
    return;
  }
  const size_t middle = begin + (end - begin) / 2;
  std::nth_element(entries.begin() + long(begin), entries.begin() + long(middle), entries.begin() + long(end),
                   [axis](const Entry& a, const Entry& b) { return a.centre[axis] < b.centre[axis]; });
  Build(entries, begin, middle, tree);
  node.first = uint32_t(tree.nodes.size());
  Build(entries, middle, end, tree);
  tree.nodes[self] = node;
}

float Coordinate(const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// A mesh with a coordinate beyond the limit (or not a number) gets a tree of magnitude -1: none.
std::shared_ptr<const PickTree> BuildTree(const Mesh& mesh) {
  const size_t n = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
  const size_t vertices = mesh.positions.size();
  auto tree = std::make_shared<PickTree>();
  tree->version = mesh.version;
  tree->positionsVersion = mesh.positionsVersion;
  tree->positionCount = vertices;
  tree->indexCount = mesh.indices.size();
  for (const Vec3& p : mesh.positions) {
    const float m = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    if (!(m <= kLargestCoordinate)) {
      tree->magnitude = -1;
      return tree;
    }
    tree->magnitude = std::max(tree->magnitude, m);
  }
  std::vector<Entry> entries;
  entries.reserve(n / 3);
  for (size_t i = 0; i + 2 < n; i += 3) {
    size_t k[3] = {i, i + 1, i + 2};
    if (!mesh.indices.empty())
      for (size_t& v : k) v = mesh.indices[v];
    if (k[0] >= vertices || k[1] >= vertices || k[2] >= vertices) continue;  // never tested
    Entry e{uint32_t(i), {}, {}, {}};
    for (int a = 0; a < 3; ++a) {
      const float v0 = Coordinate(mesh.positions[k[0]], a), v1 = Coordinate(mesh.positions[k[1]], a),
                  v2 = Coordinate(mesh.positions[k[2]], a);
      e.lo[a] = std::min({v0, v1, v2});
      e.hi[a] = std::max({v0, v1, v2});
      e.centre[a] = 0.5f * (e.lo[a] + e.hi[a]);
    }
    entries.push_back(e);
  }
  tree->nodes.reserve(entries.size() / 2 + 1);
  tree->triangles.reserve(entries.size());
  if (!entries.empty()) Build(entries, 0, entries.size(), *tree);
  return tree;
}

}  // namespace

const PickTree* MeshPickTree(const Mesh& mesh) {
  if (mesh.TriangleCount() < int(kLeastTriangles)) return nullptr;
  const PickTree* t = mesh.pickTree.get();
  if (!t || t->version != mesh.version || t->positionsVersion != mesh.positionsVersion ||
      t->positionCount != mesh.positions.size() || t->indexCount != mesh.indices.size()) {
    mesh.pickTree = BuildTree(mesh);
    t = mesh.pickTree.get();
  }
  return t->magnitude < 0 ? nullptr : t;
}

}  // namespace plat

namespace plat::debug {
void UsePickTrees(bool on) { g_enabled = on; }
bool PickTreesUsed() { return g_enabled; }
}  // namespace plat::debug
