// Kepler's equation and the angle helpers every orbit and heading computation shares.
#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"

namespace {
}

// Turns a mean anomaly into a true anomaly with Newton steps, and wraps or recovers angles in
// degrees for the position code. The eccentricity must stay below 1.
double SolveKepler(double meanAnomaly, double eccentricity, double precision) {
  double e = eccentricity;
  double m = meanAnomaly * std::numbers::pi / 180;
  // A precision of 12 gives exp(-12), about 0.000006 radian.
  double tolerance = std::exp(-precision);
  double E = m;
  for (int update = 0; update < 10; ++update) {
    double f = E - e * std::sin(E) - m;
    E -= f / (1 - e * std::cos(E));
    // f was measured before the step, so the last correction is already applied when the loop
    // ends.
    if (std::fabs(f) < tolerance) break;
  }
  double v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
  if (v < 0) v += 2 * std::numbers::pi;
  double degrees = v * 180 / std::numbers::pi;
  return degrees >= 360 ? degrees - 360 : degrees;
}

double TruncateTowardZero(double x) { return std::trunc(x); }

double ReduceAngle(double degrees) {
  double q = degrees / 360;
  // For -30 the remainder is -30, which the next line turns into 330.
  double r = (q - TruncateTowardZero(q)) * 360;
  if (r < 0) r += 360;
  // A tiny negative angle rounds up to a whole turn.
  return r >= 360 ? 0 : r;
}

double NormalizeAngle(double degrees) { return ReduceAngle(degrees); }

double Atan2Degrees(double y, double x) {
  if (x == 0) return y > 0 ? 90 : y < 0 ? -90 : 0;
  float quotient = float(y / x);
  double a = std::atan(double(quotient)) * 180 / std::numbers::pi;
  // The arc tangent only covers -90 to 90, so y = -1, x = -1 gives 45 and then 225.
  if (x < 0)
    a += 180;
  else if (y < 0)
    a += 360;
  return a;
}
