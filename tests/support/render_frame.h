// Offscreen frames for render tests: draw, Sync, read the presented frame back.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/engine.h"

namespace testing_support {

struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top-down
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x] & 0x00FFFFFF; }
  // Bounding box of the pixels that are not black; false when there are none.
  bool Ink(int& left, int& top, int& right, int& bottom) const {
    left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y)) {
          left = x < left ? x : left;
          right = x > right ? x : right;
          top = y < top ? y : top;
          bottom = y > bottom ? y : bottom;
        }
    return right >= 0;
  }
};

// Opens a hidden GL window of that size with no frame pacing.
inline bool OpenRenderWindow(int width, int height) {
  bool ok = plat::Init({plat::Renderer::GL, width, height, 32});
  eng::SetSyncRate(0);
  return ok;
}

// Pre-transformed vertices, the layout of the core's 2D lines.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t colour;
};

// A line list in screen pixels, without the depth test.
inline void DrawScreenLines(const ScreenVertex* vertices, int segments) {
  d3d::Device* d = eng::GetDirect3DDevice();
  d->SetRenderState(d3d::D3DRS_ZENABLE, 0);
  d->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
  d->DrawPrimitiveUP(d3d::D3DPT_LINELIST, uint32_t(segments), vertices, sizeof(ScreenVertex));
}

// Two pre-transformed triangles covering the pixels x0 ... x1 - 1, y0 ... y1 - 1.
inline void FillScreenRect(float x0, float y0, float x1, float y1, uint32_t colour) {
  ScreenVertex v[6] = {{x0 - 0.5f, y0 - 0.5f, 0, 1, colour}, {x1 - 0.5f, y0 - 0.5f, 0, 1, colour},
                       {x1 - 0.5f, y1 - 0.5f, 0, 1, colour}, {x0 - 0.5f, y0 - 0.5f, 0, 1, colour},
                       {x1 - 0.5f, y1 - 0.5f, 0, 1, colour}, {x0 - 0.5f, y1 - 0.5f, 0, 1, colour}};
  d3d::Device* d = eng::GetDirect3DDevice();
  d->SetRenderState(d3d::D3DRS_ZENABLE, 0);
  d->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
  d->DrawPrimitiveUP(d3d::D3DPT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
}

// The device's transforms become camera 0's, as the core's line batches set them.
inline void UseCamera0Transforms() {
  d3d::Device* d = eng::GetDirect3DDevice();
  plat::CameraState& cam = *plat::Camera(0);
  plat::Mat4 world, view = plat::CameraViewMatrix(cam), projection = plat::CameraProjectionMatrix(cam);
  d->SetTransform(d3d::D3DTS_WORLD, &world);
  d->SetTransform(d3d::D3DTS_VIEW, &view);
  d->SetTransform(d3d::D3DTS_PROJECTION, &projection);
}

inline Frame RenderFrame(const std::function<void()>& draw) {
  draw();
  eng::Sync();
  Frame f;
  f.pixels = plat::ReadLastFrame(f.width, f.height);
  return f;
}

}  // namespace testing_support
