// A small fixed generator (PCG32) for what the builder synthesises, so the same seed gives
// the same bytes on every machine, whatever the library's distributions do.
#pragma once
#include <cstdint>

namespace media {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) { Next(); }
  uint32_t Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }
  double Uniform() { return Next() / 4294967296.0; }  // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Uniform(); }
  int Below(int n) { return int(Uniform() * n); }

 private:
  uint64_t state_;
};

}  // namespace media
