// The line and point batches: filled during the frame's passes, drawn with one call each.
#include "core/services/services.h"
#include "core/services/device_state.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"

namespace {

void AddSegment(LineBatch& batch, uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2) {
  if (batch.count > kBatchVertexLimit - 1) return;
  // A segment that arrives at a full batch is dropped without an error. The two ends go in
  // together, so the count grows by two and stays even for the line list.
  batch.vertices[batch.count++] = {x1, y1, z1, colour};
  batch.vertices[batch.count++] = {x2, y2, z2, colour};
}

}  // namespace

void AddOrbitLine(uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddSegment(OrbitLineBatch, colour, x1, y1, z1, x2, y2, z2);
}

void AddSkyLine(uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddSegment(SkyLineBatch, colour, x1, y1, z1, x2, y2, z2);
}

namespace {

// Draws the batch with the camera's view and empties it; without the camera's record the
// batch is kept.
template <class Batch>
void FlushBatch(Batch& batch, const plat::CameraState* camera, bool depthTest, uint32_t type, uint32_t fvf) {
  if (!camera) {
    plat::SetError(plat::kErrCameraRecordMissing);
    return;
  }
  d3d::Device* device = Direct3DDevice;
  if (!device || batch.count == 0) {
    // Without a device the vertices are thrown away, so they do not pile up on those of a later
    // frame.
    batch.count = 0;
    return;
  }
  PrepareImmediateDraw(device);
  plat::Mat4 identity;
  device->SetTransform(d3d::D3DTS_WORLD, &identity);
  UseCameraOnDevice(device, *camera);
  device->SetRenderState(d3d::D3DRS_LIGHTING, 0);
  device->SetRenderState(d3d::D3DRS_ANTIALIASEDLINEENABLE, 1);
  device->SetRenderState(d3d::D3DRS_ZENABLE, depthTest ? 1 : 0);
  device->SetFVF(fvf);
  // A line takes two vertices and a point one: ten vertices make five lines or ten points.
  uint32_t primitives = type == d3d::D3DPT_LINELIST ? uint32_t(batch.count / 2) : uint32_t(batch.count);
  // The device reads the vertices from this array during the call, so the batch can be emptied
  // right after it.
  device->DrawPrimitiveUP(type, primitives, batch.vertices, sizeof batch.vertices[0]);
  batch.count = 0;
}

constexpr uint32_t kLineFvf = d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE;

}  // namespace

// With the bloom effects loaded the orbit and sky lines are drawn over everything.
void FlushOrbitLines() { FlushBatch(OrbitLineBatch, MainCameraRecord, !BloomLoaded, d3d::D3DPT_LINELIST, kLineFvf); }

void FlushSkyLines() { FlushBatch(SkyLineBatch, MainCameraRecord, !BloomLoaded, d3d::D3DPT_LINELIST, kLineFvf); }

void FlushNavLines(bool depthTest) {
  // The caller's depth test holds except with the bloom effects loaded and ShipCameraView at 1,
  // when the lines are drawn over everything.
  bool depth = depthTest && !(BloomLoaded && ShipCameraView == 1);
  FlushBatch(NavLineBatch, MainCameraRecord, depth, d3d::D3DPT_LINELIST, kLineFvf);
}

void FlushNavPoints(plat::CameraState* camera, bool depthTest) {
  // This tells only that a camera was given: the ambient light below is set to 0 even when the
  // batch held no points.
  bool drawn = camera != nullptr;
  FlushBatch(NavPointBatch, camera, depthTest, d3d::D3DPT_POINTLIST,
             d3d::D3DFVF_XYZ | d3d::D3DFVF_PSIZE | d3d::D3DFVF_DIFFUSE);
  if (drawn && Direct3DDevice) Direct3DDevice->SetRenderState(d3d::D3DRS_AMBIENT, 0);
}
