// Sync of a scene of 10,000 objects at 1024 x 768 on the offscreen driver: all shown and in
// view, and all hidden (the bloom pass hides and shows about this many every frame).
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kFirst = 100000;

// Instances of one lit sphere (12 x 12, 264 triangles) or quad in a 100 x 100 grid filling
// the view.
void BuildScene(bool quads = false) {
  plat::Init({plat::Renderer::GL, 1024, 768, 32});
  eng::SetSyncRate(0);
  eng::SetCameraRange(0, 1, 1e12f);
  if (quads) eng::MakeObjectPlain(20001, 1, 1);
  else
    eng::MakeObjectSphere(20001, 1, 12, 12);
  eng::HideObject(20001);
  eng::MakeLight(1);
  eng::SetPointLight(1, 0, 50, -50);
  eng::SetLightRange(1, 1000);
  for (int i = 0; i < kObjects; ++i) {
    int n = kFirst + i;
    eng::InstanceObject(n, 20001);
    eng::ShowObject(n);
    eng::PositionObject(n, float(i % 100 - 50) * 1.2f, float(i / 100 - 50) * 0.9f, 100);
  }
}

void SyncVisibleObjects(benchmark::State& state) {
  BuildScene();
  for (auto _ : state) eng::Sync();
  state.counters["objects"] = kObjects;
  plat::Shutdown();
}
BENCHMARK(SyncVisibleObjects)->Unit(benchmark::kMillisecond);

void SyncVisibleQuads(benchmark::State& state) {
  BuildScene(true);
  for (auto _ : state) eng::Sync();
  state.counters["objects"] = kObjects;
  plat::Shutdown();
}
BENCHMARK(SyncVisibleQuads)->Unit(benchmark::kMillisecond);

// Every object of its own colour: no two can share a draw call.
void SyncVisibleDistinctQuads(benchmark::State& state) {
  BuildScene(true);
  for (int i = 0; i < kObjects; ++i) eng::ColorObject(kFirst + i, eng::Rgb(i % 256, (i / 256) % 256, 128));
  for (auto _ : state) eng::Sync();
  state.counters["objects"] = kObjects;
  plat::Shutdown();
}
BENCHMARK(SyncVisibleDistinctQuads)->Unit(benchmark::kMillisecond);

void SyncHiddenObjects(benchmark::State& state) {
  BuildScene();
  for (int i = 0; i < kObjects; ++i) eng::HideObject(kFirst + i);
  for (auto _ : state) eng::Sync();
  state.counters["objects"] = kObjects;
  plat::Shutdown();
}
BENCHMARK(SyncHiddenObjects)->Unit(benchmark::kMillisecond);

// Hiding and showing all of them around a Sync, as the bloom pass does.
void HideShowAndSync(benchmark::State& state) {
  BuildScene();
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) eng::HideObject(kFirst + i);
    eng::Sync();
    for (int i = 0; i < kObjects; ++i) eng::ShowObject(kFirst + i);
  }
  plat::Shutdown();
}
BENCHMARK(HideShowAndSync)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
