// Render state shared by the core's immediate drawing, line batches and screen texts.
#pragma once
#include <cstdint>

#include "platform/engine/camera.h"
#include "platform/engine/d3d.h"

// 0xAARRGGBB from components 0-255, each taken as its low byte.
inline uint32_t PackArgb(int a, int r, int g, int b) {
  return uint32_t(a & 0xFF) << 24 | uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF);
}

// Every immediate draw: no textures, no shader, alpha blending with source alpha.
inline void PrepareImmediateDraw(d3d::Device* device) {
  device->SetTexture(0, nullptr);
  device->SetTexture(1, nullptr);
  device->SetVertexShader(nullptr);
  device->SetRenderState(d3d::D3DRS_ALPHABLENDENABLE, 1);
  device->SetRenderState(d3d::D3DRS_SRCBLEND, d3d::D3DBLEND_SRCALPHA);
  device->SetRenderState(d3d::D3DRS_DESTBLEND, d3d::D3DBLEND_INVSRCALPHA);
}

// The camera's viewport (depth 0 to 1), view and projection on the device.
inline void UseCameraOnDevice(d3d::Device* device, const plat::CameraState& camera) {
  plat::Viewport v = plat::CameraViewport(camera);
  d3d::D3DVIEWPORT9 viewport;
  viewport.X = uint32_t(v.x);
  viewport.Y = uint32_t(v.y);
  viewport.Width = uint32_t(v.width);
  viewport.Height = uint32_t(v.height);
  viewport.MinZ = 0;
  viewport.MaxZ = 1;
  device->SetViewport(&viewport);
  plat::Mat4 view = plat::CameraViewMatrix(camera), projection = plat::CameraProjectionMatrix(camera);
  device->SetTransform(d3d::D3DTS_VIEW, &view);
  device->SetTransform(d3d::D3DTS_PROJECTION, &projection);
}
