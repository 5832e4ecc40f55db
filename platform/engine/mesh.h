// Meshes: the vertex and index arrays of one limb, shared by an object and its instances,
// and the numbered mesh registry. Positions are in the limb's own space.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/gpu.h"
#include "platform/engine/vecmat.h"

namespace plat {

struct Vec2 {
  float u = 0, v = 0;
};

// Direct3D flexible-vertex-format bits the layer reads and writes.
inline constexpr uint32_t kFvfPosition = 0x002;
inline constexpr uint32_t kFvfNormal = 0x010;
inline constexpr uint32_t kFvfDiffuse = 0x040;
inline constexpr uint32_t kFvfTexCountShift = 8;
inline constexpr uint32_t kFvfStandard = 0x112;  // position, normal, one texture coordinate
inline int FvfTexCount(uint32_t fvf) { return int((fvf >> kFvfTexCountShift) & 0xF); }
// Bytes of one vertex of the format (positions, normal, diffuse, texture pairs).
int FvfVertexSize(uint32_t fvf);

struct PickTree;

struct Mesh {
  uint32_t fvf = kFvfStandard;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // one per vertex when the format has normals
  std::vector<uint32_t> colours;  // diffuse 0xAARRGGBB, when the format has them
  std::vector<Vec2> uv0, uv1;     // per texture-coordinate set of the format
  std::vector<uint32_t> indices;  // triangle list; empty = every three vertices a triangle
  // Bounds of the positions, recomputed on every edit.
  Vec3 boundsMin, boundsMax, centre;
  float radius = 0;  // largest distance of a vertex from the centre
  // Serial numbers from one global counter, so a sum over meshes changes on any edit.
  uint64_t version = 0;
  uint64_t positionsVersion = 0;
  // The order meshes were made in (a copy is a new mesh): draws grouped by mesh keep this
  // order, not their places in memory.
  uint64_t made = 0;
  gpu::MeshHandle gpu;
  // The picks' tree of the triangles (pick_tree.h): built on the first pick, never copied, and
  // dropped by an edit of a position or an index.
  mutable std::shared_ptr<const PickTree> pickTree;

  Mesh();
  Mesh(const Mesh& other);  // copies the arrays, not the GL buffers
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  int VertexCount() const { return int(positions.size()); }
  int TriangleCount() const { return int((indices.empty() ? positions.size() : indices.size()) / 3); }
  // Resizes every stream of the format to n vertices (new vertices zeroed).
  void SetFormat(uint32_t fvf, size_t vertexCount);
  // After changing any array: bounds and the GPU copy follow.
  void Changed();
  // After changing positions only: the upload is one sub-update of the position stream.
  void PositionsChanged();
  void RecomputeBounds();
};

// The serial of the newest mesh or edit: unchanged, no mesh changed.
uint64_t LastMeshSerial();

// Smooth normals: each vertex gets the average of the face normals around its position.
void ComputeSmoothNormals(Mesh& mesh);
// Faces whose normals differ by less than maxAngleDegrees share averaged normals at a
// corner; corners on a sharper edge get their own vertex. Vertex order is not kept.
void ComputeNormalsWithCrease(Mesh& mesh, float maxAngleDegrees);

// UV sphere of (rows + 1) x (columns + 1) vertices, ring-major from the +y pole: vertex
// i * (columns + 1) + j is at latitude i * 180 / rows and longitude j * 360 / columns; column
// `columns` repeats column 0 with u = 1. Triangles band by band: one per segment at each pole,
// two elsewhere. The core's BuildSphereObject builds the same order. A negative diameter
// mirrors the sphere through its centre, which turns it inside out (normals and winding).
std::shared_ptr<Mesh> BuildSphereMesh(float diameter, int rows, int columns);
// Box centred at the origin, 24 vertices (4 per face) with face normals and UV 0..1.
std::shared_ptr<Mesh> BuildBoxMesh(float width, float height, float depth);
// Quad in the xy plane facing -z, centred, UV 0..1 from the top left.
std::shared_ptr<Mesh> BuildPlainMesh(float width, float height);
// Cone along +y: apex at +size/2, base circle of radius size/2 at -size/2, with its base.
std::shared_ptr<Mesh> BuildConeMesh(float size, int segments = 12);
std::shared_ptr<Mesh> BuildTriangleMesh(const Vec3& a, const Vec3& b, const Vec3& c);

// Numbered meshes (their own family).
std::shared_ptr<Mesh> MeshShared(int number);  // empty when missing (records the error)
void StoreMesh(int number, std::shared_ptr<Mesh> mesh);
void ResetMeshes();

}  // namespace plat

namespace eng {
int MeshExists(int mesh);
void DeleteMesh(int mesh);
}  // namespace eng
