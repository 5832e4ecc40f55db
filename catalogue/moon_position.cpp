// The Earth's Moon for the current day number: mean lunar elements with the largest
// periodic terms in longitude, latitude and distance.
#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "planets/state.h"

namespace {

// Places the Moon on a slowly turning ellipse, then corrects the result in spherical coordinates.
// The elements give a point in the orbit plane, which is rotated to ecliptic axes and split into
// longitude, latitude and distance. The periodic terms are added to those before the vector is
// rebuilt. Angles stay in degrees throughout.
double Sin(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }
double Cos(double degrees) { return std::cos(degrees * std::numbers::pi / 180); }
double Reduced(double degrees) { return ReduceAngle(degrees * MeanMotionFactor); }

}  // namespace

Vector3d LunarPosition(double d, double& distance) {
  const double f = MeanMotionFactor;

  double N = Reduced(125.1228 - 0.0529538083 * d);
  double i = 5.1454;
  double w = Reduced(318.0634 + 0.1643573223 * d);
  double e = 0.0549;
  // With a factor of 1, day 10 gives 115.3654 + 130.6499 = 246.0153 degrees.
  double M = Reduced(115.3654 + 13.0649929509 * d);
  double ws = Reduced(282.9404 + 0.0000470935 * d);
  double Ms = Reduced(356.047 + 0.9856002585 * d);

  // Distance in scene units, kept clear of the Earth as drawn at small scales.
  double A = 0.00252165704765 * OrbitScale;
  double a = A;
  // At OrbitScale 4000, A is about 10.09, so size mode 0 gives 410.09, close to the fixed 410.24
  // used above that scale.
  if (A < 410.24) a = OrbitScale > 4000 ? 410.24 : A + 400 - 180 * OrbitSizeMode;

  // A closed expression replaces SolveKepler here; the terms it drops start at e cubed, roughly
  // 0.01 degree.
  double E = M + (180 / std::numbers::pi) * e * Sin(M) * (1 + e * Cos(M));
  double xv = a * (Cos(E) - e);
  double yv = a * std::sqrt(1 - e * e) * Sin(E);
  double v = Atan2Degrees(yv, xv);
  double r = std::sqrt(xv * xv + yv * yv);

  double u = v + w;
  double xh = r * (Cos(N) * Cos(u) - Sin(N) * Sin(u) * Cos(i));
  double yh = r * (Sin(N) * Cos(u) + Cos(N) * Sin(u) * Cos(i));
  double zh = r * Sin(u) * Sin(i);
  double lon = Atan2Degrees(yh, xh);
  // A latitude of -5 comes back as 355, which is harmless because lat only reaches Sin and Cos.
  double lat = Atan2Degrees(zh, std::sqrt(xh * xh + yh * yh));

  double Ls = Ms + ws;
  double Lm = M + w + N;
  double D = Lm - Ls;
  double F = Lm - N;

  // Each amplitude is in degrees and takes the same factor as the mean elements.
  lon += -1.274 * Sin(M - 2 * D) * f;
  lon += 0.658 * Sin(2 * D) * f;
  lon += -0.186 * Sin(Ms) * f;
  lon += -0.059 * Sin(2 * M - 2 * D) * f;
  lon += -0.057 * Sin(M - 2 * D + Ms) * f;
  lon += 0.053 * Sin(M + 2 * D) * f;
  lon += 0.046 * Sin(2 * D - Ms) * f;
  lon += 0.041 * Sin(M - Ms) * f;
  lon += -0.035 * Sin(D) * f;
  lon += -0.031 * Sin(M + Ms) * f;
  lon += -0.015 * Sin(2 * F - 2 * D) * f;
  lon += 0.011 * Sin(M - 4 * D) * f;

  lat += -0.173 * Sin(F - 2 * D) * f;
  lat += -0.055 * Sin(M - F - 2 * D) * f;
  lat += -0.046 * Sin(M + F - 2 * D) * f;
  lat += 0.033 * Sin(F + 2 * D) * f;
  lat += 0.017 * Sin(2 * M + F) * f;

  r = r - 0.58 * Cos(M - 2 * D) - 0.46 * Cos(2 * D);

  // Set after the corrections, so it matches the length of the returned vector.
  distance = r;
  return {r * Cos(lat) * Cos(lon), r * Cos(lat) * Sin(lon), r * Sin(lat)};
}

void ComputeMoonPosition() {
  // The model counts days from 1999 December 31, 0:00 universal time.
  OrbitPoint = LunarPosition(DayNumber + 1.5, MoonDistance);
}
