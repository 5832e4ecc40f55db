// A point of the celestial grid by right ascension and declination in whole degrees, worked
// out here from the equatorial unit vector turned by the obliquity into the scene's ecliptic
// axes around the Sun.
#pragma once
#include <cmath>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

namespace testing_support {

inline plat::Vec3 GridPoint(int alpha, int delta) {
  double R = 5000 * 63240.0 * SceneScale, a = alpha * DegToRad, d = delta * DegToRad;
  double e = double(23.439291f) * DegToRad;
  double X = R * std::cos(d) * std::cos(a), Y = R * std::cos(d) * std::sin(a), Z = R * std::sin(d);
  return {float(X + StarCatalog.x[0]), float(Z * std::cos(e) - Y * std::sin(e) + StarCatalog.y[0]),
          float(Z * std::sin(e) + Y * std::cos(e) + StarCatalog.z[0])};
}

}  // namespace testing_support
