// The benchmarks of the real data work in the built run folder (ORVEX_RUN_DIR); without the
// pack they need, they are skipped with the reason.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/engine.h"

namespace bench_support {

// Enters the run folder holding `pack`, with the null renderer and no frame pacing.
inline bool EnterRunFolder(benchmark::State& state, const char* pack, const char* missing) {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  if (!run || !std::filesystem::exists(std::filesystem::path(run) / pack)) {
    state.SkipWithError(missing);
    return false;
  }
  std::filesystem::current_path(run);
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  return true;
}

}  // namespace bench_support
