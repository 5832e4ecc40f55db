// The simulator's start-up as RunSimulation runs it, up to its frame loop, which then ends at
// once: the clock hook asks for the quit as soon as the loop runs. Reset the hook afterwards
// (plat::hooks::clock = nullptr).
#pragma once
#include <chrono>
#include <cstdint>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"

namespace testing_support {

inline void StartUpToTheFrameLoop() {
  auto start = std::chrono::steady_clock::now();
  plat::hooks::clock = [start] {
    if (FrameLoopRunning) eng::RequestQuit();
    return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  RunSimulation();
}

}  // namespace testing_support
