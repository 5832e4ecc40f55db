// The map units of the navigation displays: how many AU one display unit stands for, from
// the ship's distance to the map's reference star and the target's distance.
#include <algorithm>
#include <cmath>

#include "catalogue/state.h"
#include "flight/flight.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

bool ValidStar(int s) { return s >= 0 && s < kStarCount; }

}  // namespace

float NavInterstellarMapUnit(float s) {
  const double dSun = std::sqrt(StarDistanceSq[0]) / (SceneScale * kAuPerLightYear);
  if (s < 1) {
    // The second display spans the entered star's distance at least.
    const double star = ValidStar(EnteredSystemStar) ? StarCatalog.distance[EnteredSystemStar] : 0;
    return float(4 * kAuPerLightYear * s * std::max({dSun, star, 100.0}));
  }
  return float(kAuPerLightYear * s * std::max({dSun, ShipTarget.distance, 100.0}));
}

float NavSystemMapUnit(float s) {
  const int e = EnteredSystemStar;
  const double dStar = ValidStar(e) ? std::sqrt(StarDistanceSq[e]) / SceneScale : 0;
  if (s < 1) return float(2.6 * s * std::max(ValidStar(e) ? double(StarOutermostOrbit[e]) : 0.0, dStar));
  return float(std::max({dStar, ShipTarget.distance, 1.0}));
}
