// Cost of a frame's immediate drawing: three full line batches (10 000 vertices each) and
// 200 label texts recorded, and the same frame replayed and presented offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"

namespace {

struct LineVertex {
  float x, y, z;
  uint32_t colour;
};

std::vector<LineVertex> Batch() {
  std::vector<LineVertex> v(10000);
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = {float(i % 200) - 100, float(i / 200) - 25, 300, 0xFF4B4BFF};
  return v;
}

void RecordFrame(const std::vector<LineVertex>& batch, d3d::Font* font, d3d::Sprite* sprite) {
  d3d::Device* d = eng::GetDirect3DDevice();
  plat::CameraState& cam = *plat::Camera(0);
  plat::Mat4 world, view = plat::CameraViewMatrix(cam), projection = plat::CameraProjectionMatrix(cam);
  d->SetTransform(d3d::D3DTS_WORLD, &world);
  d->SetTransform(d3d::D3DTS_VIEW, &view);
  d->SetTransform(d3d::D3DTS_PROJECTION, &projection);
  d->SetFVF(d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE);
  for (int b = 0; b < 3; ++b) d->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 5000, batch.data(), sizeof(LineVertex));
  sprite->Begin(0x30);
  for (int i = 0; i < 200; ++i) {
    win::RECT r;
    win::SetRect(&r, (i % 10) * 60, (i / 10) * 20, 0, 0);
    font->DrawTextA(sprite, "Alpha Centauri 4,37", -1, &r, d3d::DT_CALCRECT, 0xFFFFFFFF);
    font->DrawTextA(sprite, "Alpha Centauri 4,37", -1, &r, d3d::DT_NOCLIP, 0xFFFFFFFF);
  }
  sprite->End();
}

void Setup(plat::Renderer renderer, d3d::Font*& font, d3d::Sprite*& sprite) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  plat::Init({renderer, 800, 600, 32, true});
  eng::SetSyncRate(0);
  eng::SetCameraRange(0, 1, 10000);
  d3d::D3DXCreateFontA(eng::GetDirect3DDevice(), -13, 0, 400, 1, 0, 1, 0, 0, 0, "Arial", &font);
  d3d::D3DXCreateSprite(eng::GetDirect3DDevice(), &sprite);
}

}  // namespace

static void RecordImmediateFrame(benchmark::State& state) {
  d3d::Font* font = nullptr;
  d3d::Sprite* sprite = nullptr;
  Setup(plat::Renderer::Null, font, sprite);
  std::vector<LineVertex> batch = Batch();
  for (auto _ : state) {
    RecordFrame(batch, font, sprite);
    plat::immediate::Clear();
  }
  plat::Shutdown();
}
BENCHMARK(RecordImmediateFrame)->Unit(benchmark::kMicrosecond);

static void ReplayImmediateFrameOffscreen(benchmark::State& state) {
  d3d::Font* font = nullptr;
  d3d::Sprite* sprite = nullptr;
  Setup(plat::Renderer::GL, font, sprite);
  std::vector<LineVertex> batch = Batch();
  for (auto _ : state) {
    RecordFrame(batch, font, sprite);
    eng::Sync();
  }
  plat::Shutdown();
}
BENCHMARK(ReplayImmediateFrameOffscreen)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
