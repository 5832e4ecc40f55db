// Meshes to and from memblocks in the layer's own layout (see memblocks.h).
#include <cstring>
#include <string>

#include "platform/engine/error.h"
#include "platform/engine/memblocks.h"
#include "platform/engine/mesh.h"

namespace {

void Fail(const std::string& message) { plat::SetError(plat::kErrFamilyBase + plat::kFamilyMemblock, message); }

// Takes the pointer by reference and moves it on, so successive calls pack their values without
// gaps.
void PutFloats(uint8_t*& p, const float* values, int count) {
  std::memcpy(p, values, size_t(count) * 4);
  p += size_t(count) * 4;
}

}  // namespace

namespace eng {

// Writes a plain triangle list: indices are resolved here, and a vertex shared by several
// triangles is written once for each use.
bool MakeMemblockFromMesh(int memblock, int mesh) {
  std::shared_ptr<plat::Mesh> m = plat::MeshShared(mesh);
  if (!m) {
    Fail("memblock " + std::to_string(memblock) + ": mesh " + std::to_string(mesh) + " does not exist");
    return false;
  }
  int triangles = m->TriangleCount();
  if (triangles <= 0) {
    Fail("memblock " + std::to_string(memblock) + ": mesh " + std::to_string(mesh) + " holds no triangle");
    return false;
  }
  // A quad of 4 vertices and 6 indices has 2 triangles and so gives 6 records.
  uint32_t count = uint32_t(triangles) * 3;
  int64_t size = int64_t(plat::kMeshMemblockHeader) + int64_t(count) * plat::kMeshMemblockVertexSize;
  // The size is worked out in 64 bits and held against the limit before it is narrowed to int.
  if (size > plat::kMaxMemblockSize || !MakeMemblock(memblock, int(size))) return false;
  uint8_t* p = plat::Memblock(memblock)->bytes.data();
  const uint32_t header[3] = {plat::kMeshMemblockFormat, plat::kMeshMemblockVertexSize, count};
  std::memcpy(p, header, sizeof header);
  p += plat::kMeshMemblockHeader;
  int vertices = m->VertexCount();
  for (uint32_t i = 0; i < count; ++i) {
    // A mesh without indices is taken in vertex order.
    uint32_t v = m->indices.empty() ? i : m->indices[i];
    // Zeros stand in for normals or texture coordinates the mesh lacks, so each record keeps its
    // fixed size.
    float position[3] = {0, 0, 0}, normal[3] = {0, 0, 0}, uv[2] = {0, 0};
    if (int(v) < vertices) {
      position[0] = m->positions[v].x, position[1] = m->positions[v].y, position[2] = m->positions[v].z;
      if (v < m->normals.size()) normal[0] = m->normals[v].x, normal[1] = m->normals[v].y, normal[2] = m->normals[v].z;
      if (v < m->uv0.size()) uv[0] = m->uv0[v].u, uv[1] = m->uv0[v].v;
    }
    PutFloats(p, position, 3);
    PutFloats(p, normal, 3);
    PutFloats(p, uv, 2);
  }
  return true;
}

bool MakeMeshFromMemblock(int mesh, int memblock) {
  const plat::MemblockState* block = plat::Memblock(memblock);
  if (!block) {
    plat::SetFamilyError(plat::kFamilyMemblock);
    return false;
  }
  uint32_t header[3] = {0, 0, 0};
  // A block too short for a header leaves the zeros, and the vertex count of 0 is refused below.
  if (block->bytes.size() >= plat::kMeshMemblockHeader) std::memcpy(header, block->bytes.data(), sizeof header);
  uint64_t needed = plat::kMeshMemblockHeader + uint64_t(header[2]) * plat::kMeshMemblockVertexSize;
  // Only whole triangles pass: 6 vertices are accepted, 7 are not. Spare bytes after the last
  // record are allowed.
  if (header[0] != plat::kMeshMemblockFormat || header[1] != plat::kMeshMemblockVertexSize || header[2] == 0 ||
      header[2] % 3 != 0 || needed > block->bytes.size()) {
    Fail("memblock " + std::to_string(memblock) + " does not hold a mesh");
    return false;
  }
  auto m = std::make_shared<plat::Mesh>();
  // This has to come before the loop, which indexes the three arrays without growing them.
  m->SetFormat(plat::kFvfStandard, header[2]);
  const uint8_t* p = block->bytes.data() + plat::kMeshMemblockHeader;
  for (uint32_t i = 0; i < header[2]; ++i, p += plat::kMeshMemblockVertexSize) {
    float f[8];
    // The order is that of the PutFloats calls above: position, normal, texture coordinates.
    std::memcpy(f, p, sizeof f);
    m->positions[i] = {f[0], f[1], f[2]};
    m->normals[i] = {f[3], f[4], f[5]};
    m->uv0[i] = {f[6], f[7]};
  }
  m->Changed();
  // Stored only once filled, so a refused memblock leaves the mesh number as it was.
  plat::StoreMesh(mesh, std::move(m));
  return true;
}

}  // namespace eng
