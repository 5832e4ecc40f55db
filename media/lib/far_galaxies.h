// The far galaxies: a fixed cloud of points in the star catalogue's equatorial axes, in units
// of 10000 light years, away from the Milky Way's band, nearer points first, with the
// dimness the simulator turns into a colour (0 white, 25.5 the farthest, a pale blue).
#pragma once
#include <cstdint>
#include <vector>

#include "media/lib/sky.h"

namespace media {

inline constexpr int kFarGalaxyPoints = 16569;
// Galactic latitudes within this many degrees of the Milky Way's plane hold no point.
inline constexpr double kFarGalaxyAvoidedLatitude = 10;
// Distances, in units of 10000 light years: 2 to 2000 million light years.
inline constexpr double kFarGalaxyNearest = 200, kFarGalaxyFarthest = 200000;

struct FarGalaxyCloud {
  std::vector<double> x, y, z;
  std::vector<float> brightness;
};

// The north galactic pole (J2000) as a unit vector of the equatorial axes.
Vec3 GalacticPole();

// `count` points from the seed: directions uniform over the sky beyond the band, distances
// evenly spread in their logarithm, sorted nearest first; the brightness rises from 0 to 25.5
// with the logarithm of the distance.
FarGalaxyCloud MakeFarGalaxyCloud(int count, uint64_t seed);

}  // namespace media
