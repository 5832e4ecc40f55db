/*
 * Builds a repeatable cloud of points around the origin by drawing random directions and distances
 * and dropping those near the galactic plane. The kept points are sorted by distance and then
 * split into parallel arrays, so one index means the same point in all four.
 */
#include "media/lib/far_galaxies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/lib/random.h"

namespace media {

Vec3 GalacticPole() { return EquatorialUnitVector(192.85948 / 15, 27.12825); }

FarGalaxyCloud MakeFarGalaxyCloud(int count, uint64_t seed) {
  Rng rng(seed);
  const Vec3 pole = GalacticPole();
  const double band = std::sin(kFarGalaxyAvoidedLatitude * std::numbers::pi / 180);
  const double logNear = std::log(kFarGalaxyNearest), logFar = std::log(kFarGalaxyFarthest);
  struct Point {
    Vec3 direction;
    double distance;
  };
  std::vector<Point> points;
  points.reserve(size_t(count));
  while (int(points.size()) < count) {
    // Uniform on the sphere: a uniform height and a uniform turn.
    const double h = rng.Range(-1, 1), turn = rng.Range(0, 2 * std::numbers::pi);
    const double r = std::sqrt(std::max(0.0, 1 - h * h));
    const Vec3 v{r * std::cos(turn), h, r * std::sin(turn)};
    const double distance = std::exp(rng.Range(logNear, logFar));
    // The sine of 10 degrees is about 0.174, so roughly 17 in 100 tries are dropped.
    if (std::fabs(Dot(v, pole)) < band) continue;
    points.push_back({v, distance});
  }
  std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.distance < b.distance; });
  FarGalaxyCloud cloud;
  for (const Point& p : points) {
    cloud.x.push_back(p.direction.x * p.distance);
    cloud.y.push_back(p.direction.y * p.distance);
    cloud.z.push_back(p.direction.z * p.distance);
    const double rise = (std::log(p.distance) - logNear) / (logFar - logNear);
    // Distance 200 gives 0, 2000 gives 8.5 and 200000 gives 25.5.
    cloud.brightness.push_back(float(std::clamp(25.5 * rise, 0.0, 25.5)));
  }
  return cloud;
}

}  // namespace media
