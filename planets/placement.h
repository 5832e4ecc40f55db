// Helpers shared by the placements at a size percent (planets, moons and the star): scene
// points, the working vector 12, the size-percent bookkeeping and the effect constants of the
// ring shader's light.
#pragma once
#include <cmath>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

namespace placement {

// Earth radii per Jupiter radius and per solar radius, single-precision constants widened.
inline constexpr double kJupiterRadii = double(11.2089099884f);
inline constexpr double kSolarRadii = double(109.122718811f);

struct Point {
  double x = 0, y = 0, z = 0;
};
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator*(Point a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(Point a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
// The unit vector; the zero vector stays zero.
inline Point Unit(Point a) {
  double l = Length(a);
  return l > 0 ? a * (1 / l) : Point{};
}

inline Point PlanetPoint(int row) { return {PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]}; }
inline Point MoonPoint(int row) { return {MoonPosX[row], MoonPosY[row], MoonPosZ[row]}; }
inline Point StarPoint(int star) { return {StarCatalog.x[star], StarCatalog.y[star], StarCatalog.z[star]}; }
inline Point ObjectPoint(int object) {
  return {eng::ObjectPositionX(object), eng::ObjectPositionY(object), eng::ObjectPositionZ(object)};
}

// Vector 12 holds the position the last placement step used, in float32.
inline void SetWork(Point p) { eng::SetVector3(12, float(p.x), float(p.y), float(p.z)); }
inline Point Work() { return {eng::GetXVector3(12), eng::GetYVector3(12), eng::GetZVector3(12)}; }
inline void PositionAt(int object, Point p) { eng::PositionObject(object, float(p.x), float(p.y), float(p.z)); }
inline void PositionAtWork(int object) { PositionAt(object, Work()); }
inline void Scale(int object, double x, double y, double z) { eng::ScaleObject(object, float(x), float(y), float(z)); }
inline void ScaleAll(int object, double s) { Scale(object, s, s, s); }

// A planet row of the entered system, and a moon row of one of its planets.
inline bool SystemHoldsRow(int star, int row) {
  if (star < 0 || star >= kStarCount) return false;
  RowRange rows = StarRows(star);
  return row >= rows.first && row < rows.end;
}
inline bool SystemHoldsMoon(int star, int moon) {
  if (moon < 0 || moon >= kMoonRows) return false;
  int planet = MoonCatalog.planetRow[moon];
  if (!SystemHoldsRow(star, planet)) return false;
  RowRange moons = MoonRowsOf(planet);
  return moon >= moons.first && moon < moons.end;
}

// The bookkeeping of every placement, on the percent as passed.
inline void NoteSizePercent(float t) {
  if (t == 100) return;
  ShownSizeOn = 1;
  if (t > LargestSizePercent) {
    LargestSizePercent = t;
    ShownSizePercent = t;
    OrbitLineScale = t / 100;
  }
}

// The atmosphere helpers of body slot n (sky shell, ground sphere, inner sky shell) at the
// working vector, flattened by the body's polar scale q.
void PlaceAtmosphereHelpers(int slot, float t, double q);

// One light of the ring shader: "lightToPlanet", "lenLightToPlanet" and "lightPosition"
// (suffix "" or "_%d") from the body-to-light offset and the light's position, through
// 4-vector 23.
void SetRingLight(int effect, const char* suffix, Point toPlanet, Point light);

// A far body's point billboard (a glow marker), made once and hidden.
void PointBillboard(int object);
// The rest orientation of another star's body row, which its shell and ring share.
void BodyRestOrientation(int object, int row);

// A divisor that is zero or not a number gives 0 rather than a non-finite value.
inline double Quotient(double a, double b) { return b != 0 && std::isfinite(b) && std::isfinite(a) ? a / b : 0; }

}  // namespace placement
