// The simulator's clock following the PC clock, as each frame does: the local time of the zone
// in force, from the system's zone file (TZ unset), a zone file TZ names and a rule of TZ's.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"

static void RealClockFrame(benchmark::State& state, const char* tz) {
  if (tz)
    setenv("TZ", tz, 1);
  else
    unsetenv("TZ");
  TimeMode = 0;
  TimeSpeed = 0;
  for (auto _ : state) {
    FrameTime += 16;
    SetClockToRealTime();
    benchmark::DoNotOptimize(SimCalendar.second);
  }
}
BENCHMARK_CAPTURE(RealClockFrame, SystemZoneFile, nullptr);
BENCHMARK_CAPTURE(RealClockFrame, ZoneFileByName, "Europe/Paris");
BENCHMARK_CAPTURE(RealClockFrame, RuleOfTz, "CET-1CEST,M3.5.0,M10.5.0/3");

BENCHMARK_MAIN();
