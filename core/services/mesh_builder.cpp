// Textured spheres as engine objects of one mesh: position, normal and one texture
// coordinate pair (Direct3D format 0x112), triangle list.
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"

namespace {

constexpr uint32_t kSphereVertexFormat = 0x112;

// Finishes the edit however the filling ends, so that an exception still leaves the mesh
// marked changed with its bounds recomputed.
struct EditGuard {
  plat::MeshEdit& edit;
  ~EditGuard() { EndMeshEdit(edit); }
};

}  // namespace

bool CreateEmptyMeshObject(uint32_t indexCount, uint32_t vertexCount, int32_t object) {
  if (eng::ObjectExists(object) || vertexCount == 0) return false;
  if (indexCount != 0 ? indexCount % 3 != 0 : vertexCount % 3 != 0) return false;
  return eng::MakeMeshObject(object, kSphereVertexFormat, vertexCount, indexCount);
}

plat::MeshEdit ReadMeshVertexFormat(int32_t object) { return eng::BeginMeshEdit(object, 0); }

void EndMeshEdit(plat::MeshEdit& edit) { eng::EndMeshEdit(edit); }

bool BuildSphereObject(int32_t object, float diameter, int32_t rings, int32_t segments) {
  // No ring or no segment leaves no sphere to build (and no step to divide by).
  if (rings < 1 || segments < 1) return false;
  float r = diameter * 0.5f;
  float inverseRadius = 1.0f / r;
  float segmentStep = 360.0f / float(segments), ringStep = 180.0f / float(rings);
  uint32_t columns = uint32_t(segments) + 1;
  if (!CreateEmptyMeshObject(uint32_t(6 * segments * (rings - 1)), uint32_t(rings + 1) * columns, object))
    return false;

  plat::MeshEdit edit = ReadMeshVertexFormat(object);
  EditGuard guard{edit};
  // Ring-major from the +y pole; column S repeats column 0 with u = 1 to close the seam.
  for (int32_t i = 0; i <= rings; ++i)
    for (int32_t j = 0; j <= segments; ++j) {
      size_t vertex = size_t(i) * columns + size_t(j);
      float theta = float(i) * ringStep, phi = float(j) * segmentStep;
      float y = r * eng::CosDeg(theta);
      float rho = r * eng::SinDeg(theta);
      float x = rho * eng::CosDeg(phi), z = rho * eng::SinDeg(phi);
      edit.SetPosition(vertex, x, y, z);
      edit.SetNormal(vertex, x * inverseRadius, y * inverseRadius, z * inverseRadius);
      edit.SetUv(vertex, float(j) / float(segments), float(i) / float(rings));
    }
  // Band by band: one triangle per segment at each pole, two elsewhere.
  size_t index = 0;
  for (int32_t l = 1; l <= rings; ++l) {
    uint32_t top = uint32_t(l - 1) * columns, bottom = uint32_t(l) * columns;
    if (l < rings)
      for (uint32_t j = 0; j < uint32_t(segments); ++j) {
        edit.SetIndex(index++, top + j);
        edit.SetIndex(index++, bottom + j + 1);
        edit.SetIndex(index++, bottom + j);
      }
    if (l >= 2)
      for (uint32_t j = 0; j < uint32_t(segments); ++j) {
        edit.SetIndex(index++, top + j);
        edit.SetIndex(index++, top + j + 1);
        edit.SetIndex(index++, bottom + j + 1);
      }
  }
  return true;
}
