// The pause a menu change of real star colours, the solar filter or the flare effects makes:
// LoadSunShader in the Sun's system on the built run folder's packs (ORVEX_RUN_DIR), null
// renderer, medium texture quality. 0: real star colours switched every time (the pictures'
// packs stay); 1: the solar filter switched (every map and disc read again). Goal 60 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "core/services/state.h"
#include "planets/state.h"
#include "bench/run_folder.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "tests/support/suns_system.h"

namespace {

void SunShaderReload(benchmark::State& state) {
  const std::filesystem::path home = std::filesystem::current_path();
  if (bench_support::EnterRunFolder(state, "dat0001/dat13009.orv", "no star packs (set ORVEX_RUN_DIR to a built run folder)")) {
    testing_support::LoadSunsSystem(false);
    MemoryReadings[0] = MemoryReadings[1] = 4096;  // MiB: full-size pictures, as with memory to spare
    EngineStatistic = 3.0f;
    SolarParticlesOn = 1;
    LoadStarTextures();
    LoadStarEffects();
    LoadSunRing();
    bool filter = false;
    for (auto _ : state) {
      if (state.range(0) == 0) {
        RealStarColours = RealStarColours ? 0 : 1;
      } else {
        filter = !filter;
        std::memcpy(SettingsRecords[5], filter ? "artx" : "brtx", 4);
      }
      LoadSunShader();
    }
    plat::Shutdown();
  }
  std::filesystem::current_path(home);
}
BENCHMARK(SunShaderReload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
