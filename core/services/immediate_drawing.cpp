// Lines, ellipses and boxes drawn at once, straight through the Direct3D device and outside
// the engine's objects.
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "core/services/services.h"
#include "core/services/device_state.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"

namespace {
// Direct3D XYZRHW | DIFFUSE: screen pixels.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t colour;
};
}  // namespace

// ---- Single lines and boxes ----

void SetDrawViewport(int bottom, int width, int top) {
  LineViewport.X = 0;
  LineViewport.Y = uint32_t(top);
  LineViewport.Width = uint32_t(width);
  LineViewport.Height = uint32_t(bottom - top);
  LineViewport.MinZ = 0;
  LineViewport.MaxZ = 1;
}

void DrawLine2D(int alpha, int x1, int y1, int x2, int y2, int r, int g, int b) {
  d3d::Device* device = Direct3DDevice;
  if (!device) return;
  uint32_t colour = PackArgb(alpha, r, g, b);
  ScreenVertex line[2] = {{float(x1), float(y1), 0, 1, colour}, {float(x2), float(y2), 0, 1, colour}};
  PrepareImmediateDraw(device);
  device->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
  device->SetRenderState(d3d::D3DRS_ZENABLE, 0);
  device->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, line, sizeof(ScreenVertex));
}

void DrawLine3D(int alpha, float x1, float y1, float z1, float x2, float y2, float z2, int r, int g, int b) {
  d3d::Device* device = Direct3DDevice;
  if (!device) return;
  uint32_t colour = PackArgb(alpha, r, g, b);
  LineVertex line[2] = {{x1, y1, z1, colour}, {x2, y2, z2, colour}};
  PrepareImmediateDraw(device);
  plat::Mat4 identity;
  device->SetTransform(d3d::D3DTS_WORLD, &identity);
  // The engine left camera 0's view and projection on the device after its last render.
  if (MainCameraRecord) {
    plat::Mat4 view = plat::CameraViewMatrix(*MainCameraRecord);
    plat::Mat4 projection = plat::CameraProjectionMatrix(*MainCameraRecord);
    device->SetTransform(d3d::D3DTS_VIEW, &view);
    device->SetTransform(d3d::D3DTS_PROJECTION, &projection);
  }
  uint32_t ambient = device->GetRenderState(d3d::D3DRS_AMBIENT);
  device->SetRenderState(d3d::D3DRS_AMBIENT, colour);
  device->SetRenderState(d3d::D3DRS_LIGHTING, 0);
  device->SetRenderState(d3d::D3DRS_ZENABLE, 1);
  device->SetViewport(&LineViewport);
  device->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE);
  device->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, line, sizeof(LineVertex));
  device->SetRenderState(d3d::D3DRS_AMBIENT, ambient);
}

void DrawFilledBox(int left, int top, int right, int bottom, uint32_t colour) {
  d3d::Device* device = Direct3DDevice;
  if (!device || right <= left || bottom <= top) return;
  // Pre-transformed positions name pixel centres: the edges lie half a pixel before them.
  float l = float(left) - 0.5f, t = float(top) - 0.5f, r = float(right) - 0.5f, b = float(bottom) - 0.5f;
  ScreenVertex quad[4] = {{l, t, 0, 1, colour}, {r, t, 0, 1, colour}, {l, b, 0, 1, colour}, {r, b, 0, 1, colour}};
  PrepareImmediateDraw(device);
  device->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
  device->SetRenderState(d3d::D3DRS_ZENABLE, 0);
  device->DrawPrimitiveUP(d3d::D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex));
}

// ---- Ellipses ----

namespace {

// The rotation that takes the ellipse's own plane (normal +z) to the given normal, then
// the move to the centre.
plat::Mat4 EllipseWorld(float x, float y, float z, float nx, float ny, float nz) {
  plat::Vec3 v{-nx, -ny, nz};
  float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length > 0) v = {v.x / length, v.y / length, v.z / length};
  plat::Vec3 axis{v.y, -v.x, 0};
  plat::Mat4 rotation;
  if (axis.x != 0 || axis.y != 0) {
    float cosine = v.z < -1 ? -1 : (v.z > 1 ? 1 : v.z);
    d3d::D3DXMatrixRotationAxis(&rotation, &axis, std::acos(cosine));
  } else if (v.z < 0) {
    // A normal along -z has no axis to turn about: a half turn about x.
    rotation = plat::RotationX(float(std::numbers::pi));
  }
  plat::Mat4 translation, world;
  d3d::D3DXMatrixTranslation(&translation, x, y, z);
  d3d::D3DXMatrixMultiply(&world, &rotation, &translation);
  return world;
}

}  // namespace

void DrawEllipse(float radiusA, float radiusB, float x, float y, float z, float nx, float ny, float nz, int points,
                 uint32_t colour) {
  d3d::Device* device = Direct3DDevice;
  if (!device || points < 1 || uint32_t(points) >= d3d::kMaxVerticesPerDraw) return;
  std::vector<LineVertex> strip;
  try {
    strip.resize(size_t(points) + 1);
  } catch (const std::bad_alloc&) {
    return;
  }
  if (!MainCameraRecord) {
    plat::SetError(plat::kErrCameraRecordMissing);
    return;
  }
  uint32_t previousColour = LineColour;
  LineColour = colour;
  for (int i = 0; i < points; ++i) {
    float theta = float(i) / float(points) * 6.2831855f;
    strip[size_t(i)] = {std::sin(theta) * radiusA, std::cos(theta) * radiusB, 0, LineColour};
  }
  strip[size_t(points)] = strip[0];

  PrepareImmediateDraw(device);
  plat::Mat4 world = EllipseWorld(x, y, z, nx, ny, nz);
  device->SetTransform(d3d::D3DTS_WORLD, &world);
  UseCameraOnDevice(device, *MainCameraRecord);
  uint32_t ambient = device->GetRenderState(d3d::D3DRS_AMBIENT);
  device->SetRenderState(d3d::D3DRS_AMBIENT, LineColour);
  device->SetRenderState(d3d::D3DRS_ZENABLE, 0);
  device->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE);
  device->DrawPrimitiveUP(d3d::D3DPT_LINESTRIP, uint32_t(points), strip.data(), sizeof(LineVertex));
  device->SetRenderState(d3d::D3DRS_AMBIENT, ambient);
  LineColour = previousColour;
}

void DrawCircle(uint32_t colour, float radius, float x, float y, float z, float nx, float ny, float nz) {
  DrawEllipse(radius, radius, x, y, z, nx, ny, nz, 64, colour);
}
