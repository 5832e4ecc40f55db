// Target stepping at its worst (AdvanceBySelection with one marked star: a whole turn of the
// catalogue per step) and one frame of the Random Travel tour moving on.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/navigation_world.h"
#include "navigation/navigation.h"
#include "navigation/state.h"

static void NextObjectOneMarkedStar(benchmark::State& state) {
  SetUpNavigationWorld();
  std::memset(&SelectionMasks, 0, sizeof SelectionMasks);
  SelectionMasks.stars[4000] = 1;
  AdvanceBySelection = 1;
  SelectedObject = {4000, kTargetStar, 0, 0, 0};
  for (auto _ : state) {
    SelectNextObject();
    benchmark::DoNotOptimize(SelectedObject.index);
  }
  plat::Shutdown();
}
BENCHMARK(NextObjectOneMarkedStar);

static void RandomTravelMovingOn(benchmark::State& state) {
  SetUpNavigationWorld();
  eng::Randomize(1);
  std::memset(&SelectionMasks, 1, sizeof SelectionMasks);
  for (int s = 0; s < kStarCount; ++s) StarCatalog.brightness[s] = s % 7 == 0;
  RandomTravelOn = 1;
  for (auto _ : state) {
    FrameTime += 16;
    SelectedObject = {10, kTargetStar, 0, 0, 0};
    ArrivedTarget = 10;
    TravelActive = 0;
    LastInputTime = FrameTime - 20001;
    StepRandomTravel();
  }
  plat::Shutdown();
}
BENCHMARK(RandomTravelMovingOn);

BENCHMARK_MAIN();
