// Time, random numbers and the memory reading.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

// Milliseconds of the engine's timer: an offset of 1,000,000 plus the monotonic time since
// the process started, in 64 bits, so it is already large at start-up and never wraps.
int64_t TimerMs();
// The Windows multimedia timer the frame timing used; the same clock.
int64_t timeGetTime();

// Seeds the engine's generator (PCG32): runs are repeatable under a seed.
void Randomize(uint64_t seed);
// 0 to n inclusive (n + 1 values); n <= 0 gives 0.
int Random(int n);
// 0 to 32767, for formulas written against a RAND_MAX of 32767.
int RandMsvc();

// Available physical memory in megabytes, rounded up.
int SystemMemoryAvailableMb();

// The computer's local time "hh:mm:ss" and date "mm/dd/yy" (two-digit year), through
// plat::hooks::wallClock.
std::string TimeString();
std::string DateString();

// Plain sleep, no pumping.
void Sleep(int milliseconds);

}  // namespace eng

namespace plat::test {
// Sleep and WaitMs return at once (WaitMs after one pump), so that benchmarks measure the
// work between the waits.
void SkipWaits(bool on);
bool WaitsSkipped();
}  // namespace plat::test

namespace plat {
inline constexpr int64_t kTimerOffsetMs = 1000000;
// Milliseconds since the process started, through the clock hook.
int64_t MonotonicMs();
}  // namespace plat
