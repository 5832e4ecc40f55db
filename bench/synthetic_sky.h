// A sky of the catalogue's size for the benchmarks, built from fixed seeds: directions
// uniform over the sphere, distances of 4 to 3000 light-years, absolute magnitudes that give
// apparent magnitudes of -1.5 to 6.6 as in the real catalogue. Camera 0 looks into it with a
// 55 degree field of view; image 1 is the marker overlay.
#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>

#include "catalogue/state.h"
#include "core/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "tests/stars/star_field_fixture.h"

namespace bench_support {

inline uint32_t NextRandom(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
inline double Uniform(uint32_t& seed) { return double(NextRandom(seed)) / double(1u << 24); }

// After plat::Init at that size.
inline void BuildSyntheticSky(int width, int height) {
  eng::SetCameraFov(0, 55);
  testing_support::SetUpSky(width, height);
  eng::RotateCamera(0, 10, 40, 0);
  StarFlaresOn = 0;
  uint32_t seed = 12345;
  StarColumns& c = StarCatalog;
  for (int i = 0; i < kStarCount; ++i) {
    double z = 2 * Uniform(seed) - 1, a = 2 * std::numbers::pi * Uniform(seed), r = std::sqrt(1 - z * z);
    double ly = 4 + 2996 * std::pow(Uniform(seed), 2);
    double au = ly * kAuPerLightYear;
    c.x[i] = r * std::cos(a) * au;
    c.y[i] = z * au;
    c.z[i] = r * std::sin(a) * au;
    c.radius[i] = float(0.3 + 30 * Uniform(seed));
    c.colourR[i] = 150 + int(NextRandom(seed) % 106);
    c.colourG[i] = 150 + int(NextRandom(seed) % 106);
    c.colourB[i] = 150 + int(NextRandom(seed) % 106);
    double apparent = -1.5 + 8.1 * std::sqrt(Uniform(seed));
    StarAbsoluteMagnitude[i] = apparent - 5 * (std::log10(ly / 3.2616) - 1);
    StarNeighbourRangeSq[i] = 1e10;  // objects within 1.6 ly: none of these stars
  }
}

}  // namespace bench_support
