/*
 * Supplies the engine's clock, random numbers, memory reading, date and time strings and sleep.
 * The monotonic clock, wall clock and memory reading ask a hook first and fall back to the system
 * when none is set. Random and RandMsvc draw from one generator, so a call to either moves the
 * sequence of the other. ResetRandom restores that generator together with the switch that makes
 * Sleep return at once.
 */
#include "platform/engine/timing.h"

#include <time.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/engine/module_resets.h"
#include "platform/os/hooks.h"
#include "platform/os/state_snapshot.h"
#include "platform/os/time_zone.h"

namespace {

int64_t RealMonotonicMs() {
  // Set by the first call, which therefore returns about 0; later calls count from there.
  static const int64_t start = [] {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000 - start;
}

// PCG32 (O'Neill), XSH RR variant.
struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t inc = 0xda3e39cb94b95bdbULL;
  uint32_t Next() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // Rotates right by rot, 0 to 31. The mask turns the left shift into 0 when rot is 0, where a
    // shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }
  void Seed(uint64_t seed) {
    state = 0;
    // The increment has to be odd for the generator to run through its full period.
    inc = (0x14057b7ef767814fULL << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }
};

Pcg32 g_rng;
bool g_waitsSkipped = false;
const plat::StateSnapshot kFirstValues(g_rng, g_waitsSkipped);

}  // namespace

namespace plat {
void ResetRandom() { kFirstValues.Restore(); }
int64_t MonotonicMs() { return hooks::clock ? hooks::clock() : RealMonotonicMs(); }
}  // namespace plat

namespace eng {

int64_t TimerMs() { return plat::kTimerOffsetMs + plat::MonotonicMs(); }
int64_t timeGetTime() { return TimerMs(); }

void Randomize(uint64_t seed) { g_rng.Seed(seed); }

int Random(int n) {
  if (n <= 0) return 0;
  // Adding 1 in unsigned keeps the largest int from overflowing. Random(5) takes the remainder by
  // 6, giving 0 to 5.
  return int(g_rng.Next() % (uint32_t(n) + 1u));
}

// Keeps the top 15 of 32 bits.
int RandMsvc() { return int(g_rng.Next() >> 17); }

int SystemMemoryAvailableMb() {
  if (plat::hooks::memoryMb) return plat::hooks::memoryMb();
  FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  char line[256];
  // Stays -1 if the line is not found or not readable, which gives 0 below.
  long long kb = -1;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "MemAvailable:", 13) == 0) {
      std::sscanf(line + 13, "%lld", &kb);
      break;
    }
  }
  std::fclose(f);
  if (kb < 0) return 0;
  // 2049 kB gives (2049 + 1023) / 1024 = 3 MB.
  return int((kb + 1023) / 1024);
}

namespace {

// The computer's local time now, through the wall-clock hook, in the zone the layer reads itself.
plat::CivilTime LocalNow() {
  const int64_t now = plat::hooks::wallClock ? plat::hooks::wallClock() : int64_t(std::time(nullptr));
  return plat::LocalTimeAt(now);
}

}  // namespace

std::string TimeString() {
  const plat::CivilTime t = LocalNow();
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::string DateString() {
  const plat::CivilTime t = LocalNow();
  // The year's last two digits, also before year 0.
  const int yy = int(((t.year % 100) + 100) % 100);
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", t.month, t.day, yy);
  return text;
}

void Sleep(int milliseconds) {
  if (g_waitsSkipped) return;
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace eng

namespace plat::test {
void SkipWaits(bool on) { g_waitsSkipped = on; }
bool WaitsSkipped() { return g_waitsSkipped; }
}  // namespace plat::test
