#include "media/lib/sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}  // namespace

Vec3 EquatorialUnitVector(double raHours, double decDegrees) {
  double a = raHours * 15.0 * kDeg, d = decDegrees * kDeg;
  return {std::cos(d) * std::cos(a), std::sin(d), std::cos(d) * std::sin(a)};
}

RaDec RaDecOf(const Vec3& v) {
  double ra = std::atan2(v.z, v.x) / kDeg / 15;
  if (ra < 0) ra += 24;
  return {ra, std::asin(std::clamp(v.y, -1.0, 1.0)) / kDeg};
}

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double SeparationArcsec(const Vec3& a, const Vec3& b) {
  Vec3 c = Cross(a, b);
  double s = std::sqrt(Dot(c, c));
  return std::atan2(s, Dot(a, b)) / kDeg * 3600.0;
}

RaDec MoveByProperMotion(RaDec at, double eastMasPerYear, double northMasPerYear, double years) {
  double rate = std::hypot(eastMasPerYear, northMasPerYear);
  if (rate == 0 || years == 0) return at;
  double a = at.raHours * 15.0 * kDeg, d = at.decDegrees * kDeg;
  double ca = std::cos(a), sa = std::sin(a), cd = std::cos(d), sd = std::sin(d);
  Vec3 place{cd * ca, sd, cd * sa};
  Vec3 east{-sa, 0, ca};
  Vec3 north{-sd * ca, cd, -sd * sa};
  double ue = eastMasPerYear / rate, un = northMasPerYear / rate;
  double angle = rate * years / 3.6e6 * kDeg;
  double c = std::cos(angle), s = std::sin(angle);
  Vec3 q{place.x * c + (ue * east.x + un * north.x) * s, place.y * c + (ue * east.y + un * north.y) * s,
         place.z * c + (ue * east.z + un * north.z) * s};
  RaDec moved;
  moved.decDegrees = std::atan2(q.y, std::hypot(q.x, q.z)) / kDeg;
  double ra = std::atan2(q.z, q.x) / kDeg / 15.0;
  if (ra < 0) ra += 24.0;
  moved.raHours = ra < 24.0 ? ra : 0.0;
  return moved;
}

SkyPolygon MakeSkyPolygon(std::string name, std::vector<Vec3> vertices) {
  SkyPolygon polygon;
  polygon.name = std::move(name);
  polygon.vertices = std::move(vertices);
  Vec3 c;
  for (const Vec3& v : polygon.vertices) {
    c.x += v.x;
    c.y += v.y;
    c.z += v.z;
  }
  double len = std::sqrt(Dot(c, c));
  if (len > 0) c = {c.x / len, c.y / len, c.z / len};
  polygon.centre = c;
  polygon.capCos = 1;
  for (const Vec3& v : polygon.vertices) polygon.capCos = std::min(polygon.capCos, Dot(v, c));
  return polygon;
}

bool PolygonContains(const SkyPolygon& polygon, const Vec3& p) {
  if (Dot(p, polygon.centre) < polygon.capCos - 1e-9) return false;
  const std::vector<Vec3>& v = polygon.vertices;
  double total = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vec3& a = v[i];
    const Vec3& b = v[(i + 1) % v.size()];
    // Signed angle from a to b around p, measured in the plane tangent at p.
    double sine = Dot(Cross(a, b), p);
    double cosine = Dot(a, b) - Dot(a, p) * Dot(b, p);
    total += std::atan2(sine, cosine);
  }
  return std::fabs(total) > std::numbers::pi;
}

std::vector<int> BoundaryCorners(const std::vector<std::pair<double, double>>& raDec) {
  int n = static_cast<int>(raDec.size());
  // Kind of the step from i to i + 1: along right ascension (true) or along declination.
  auto alongRa = [&](int i) {
    const auto& a = raDec[i];
    const auto& b = raDec[(i + 1) % n];
    double dra = b.first - a.first;
    if (dra > 12) dra -= 24;
    if (dra < -12) dra += 24;
    double east = dra * 15.0 * std::cos((a.second + b.second) / 2 * kDeg);
    return std::fabs(east) > std::fabs(b.second - a.second);
  };
  std::vector<int> corners;
  for (int i = 0; i < n; ++i)
    if (alongRa((i + n - 1) % n) != alongRa(i)) corners.push_back(i);
  if (corners.empty() && n > 0) corners.push_back(0);
  return corners;
}

ChordError LargestChordError(const std::vector<Vec3>& trace, const std::vector<int>& kept) {
  ChordError worst;
  int n = static_cast<int>(trace.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    int from = kept[k], to = kept[(k + 1) % kept.size()];
    Vec3 normal = Cross(trace[from], trace[to]);
    double len = std::sqrt(Dot(normal, normal));
    for (int i = (from + 1) % n; i != to; i = (i + 1) % n) {
      // Distance of the trace point from the great circle of the chord.
      double angle = len > 0 ? std::fabs(std::asin(std::clamp(Dot(trace[i], normal) / len, -1.0, 1.0))) : 0;
      if (angle > worst.angle) worst = {angle, i};
    }
  }
  return worst;
}

}  // namespace media
