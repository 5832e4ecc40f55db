// The samples of the shown system's orbits, shared by the scene's orbit lines and the
// navigation displays' system map: each orbit sampled at whole days by its plan and solved
// with Kepler's equation, relative to its centre in scene axes. A shape that does not depend
// on the date is kept until anything it was made from changes.
//
// Contents
//   Sampling plans
//   Positions in the orbit frame
//   Kept shapes
//   The four samplers
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

// ---- Sampling plans ----

// Samples at days first, first + step ... while the day is at most last.
struct SamplePlan {
  int64_t first = 1, last = 0;
  int64_t step = 1;
};

// Far beyond any orbit in the catalogues; a damaged period gives no line instead of an
// overflow.
constexpr double kLongestSampledSpan = 1e12;

SamplePlan PlanFor(double span, double stepDivisor) {
  SamplePlan plan;
  if (!(span > 0) || span > kLongestSampledSpan) return plan;  // also refuses NaN
  plan.last = int64_t(std::trunc(span));
  plan.step = 1 + int64_t(std::trunc(span / stepDivisor));
  return plan;
}

// Short periods are stretched by the row's factor so that small orbits get enough days.
SamplePlan CataloguePlan(double period, int32_t factor) {
  if (period < 15) return PlanFor(double(factor) * period, 20);
  return PlanFor(period, 100);
}

// The comet is sampled every ten days around its perihelion.
constexpr int kFirstSolarRow = 121, kCometRow = 130;
constexpr int64_t kCometCloseFirst = 22001, kCometCloseLast = 22999;

// ---- Positions in the orbit frame ----

struct OrbitElementsDeg {
  double inclination, node, perihelionLongitude, semiMajorAxis, dailyMotion, eccentricity;
};

struct OrbitFramePoint {
  double x, y, z;
};

// x toward the node's reference direction, z toward the frame's north.
OrbitFramePoint OrbitFramePosition(const OrbitElementsDeg& el, double meanAnomaly, bool eclipticOnly) {
  double e = el.eccentricity;
  double v = SolveKepler(meanAnomaly, e, 12);
  double r = el.semiMajorAxis * (1 - e * e) / (1 + e * std::cos(v * DegToRad));
  if (eclipticOnly) {
    double l = (v + el.perihelionLongitude) * DegToRad;
    return {r * std::cos(l), r * std::sin(l), 0};
  }
  double u = (v + el.perihelionLongitude - el.node) * DegToRad;
  double n = el.node * DegToRad, i = el.inclination * DegToRad;
  return {r * (std::cos(n) * std::cos(u) - std::sin(n) * std::sin(u) * std::cos(i)),
          r * (std::sin(n) * std::cos(u) + std::cos(n) * std::sin(u) * std::cos(i)),
          r * std::sin(u) * std::sin(i)};
}

template <class Columns>
OrbitElementsDeg CatalogueElements(const Columns& c, int row) {
  double f = MeanMotionFactor;
  double node = c.ascendingNode[row] * f;
  return {c.inclination[row] * f,      node, c.perihelionArg[row] * f + node, c.orbitRadius[row] * SceneScale,
          360 / double(c.period[row]) * f, c.eccentricity[row]};
}

OrbitElementsDeg SolarElements(int elementRow) {
  const double* r = OrbitalElements[elementRow];
  double f = MeanMotionFactor;
  return {r[kElInclination] * f, r[kElNode] * f,        r[kElPerihelion] * f,
          r[kElSemiMajorAxis],   r[kElMeanMotion] * f, r[kElEccentricity]};
}

// Mean anomaly of a Solar System element row on day k.
double SolarMeanAnomaly(int elementRow, const OrbitElementsDeg& el, int64_t k) {
  double meanLongitude = OrbitalElements[elementRow][kElMeanLongitude] * MeanMotionFactor;
  double epoch = ElementEpochs[0] - 2451545;
  return ReduceAngle((double(k) - epoch) * el.dailyMotion + meanLongitude - el.perihelionLongitude);
}

// Solar System points: ecliptic (x, y, z) into scene axes (x, y up, z); the working point is
// single precision.
OrbitSample SolarScenePoint(const OrbitFramePoint& p) { return {float(p.x), float(p.z), float(p.y)}; }

template <class StepOf, class PositionOf>
void Sample(const SamplePlan& plan, std::vector<OrbitSample>& out, StepOf stepOf, PositionOf positionOf) {
  out.clear();
  for (int64_t k = plan.first; k <= plan.last; k += stepOf(k)) out.push_back(positionOf(k));
}

// ---- Kept shapes ----

// Everything a date-free shape is made from, compared bit for bit (a NaN matches itself).
constexpr int kKeyValues = 16;
struct ShapeKey {
  double v[kKeyValues] = {};
};

struct KeptShape {
  ShapeKey key;
  bool made = false;
  std::vector<OrbitSample> points;
};

// True when the kept shape still fits; otherwise the key is taken and the shape is to be
// made again.
bool StillFits(KeptShape& shape, const ShapeKey& key) {
  if (shape.made && std::memcmp(&shape.key, &key, sizeof key) == 0) return true;
  shape.key = key;
  shape.made = true;
  return false;
}

std::vector<KeptShape> PlanetShapes(kPlanetRows), MoonShapes(kMoonRows);
std::vector<KeptShape> SolarPlanetShapes(kCometRow - kFirstSolarRow + 1);

// The elements of the Sun's moons, by moon row.
constexpr int kSolarMoonElementRow[13] = {10, 11, 12, 13, 14, 15, 16, 23, 17, 18, 19, 20, 21};
constexpr int kSolarMoonRows = 13;
constexpr int kTheMoon = 0;
std::vector<KeptShape> SolarMoonShapes(kSolarMoonRows);
KeptShape MoonFromToday;

OrbitSamples Of(const std::vector<OrbitSample>& points) { return {points.data(), int(points.size())}; }

// The frame turn of the star in ItemCursor goes into the key of a catalogue shape.
template <class Columns>
ShapeKey CatalogueKey(const Columns& c, int row, int32_t factor) {
  ShapeKey k;
  int s = ItemCursor;
  bool star = s >= 0 && s < kStarCount;
  double values[kKeyValues] = {c.period[row],
                               double(factor),
                               c.inclination[row],
                               c.ascendingNode[row],
                               c.perihelionArg[row],
                               c.orbitRadius[row],
                               c.eccentricity[row],
                               c.perihelionDate[row],
                               SceneScale,
                               MeanMotionFactor,
                               double(s),
                               star ? SystemFrameUp[s][0] : 0,
                               star ? SystemFrameUp[s][1] : 0,
                               star ? SystemFrameUp[s][2] : 0,
                               star ? SystemSpin[s].turnVersine : 0,
                               star ? SystemSpin[s].turnSine : 0};
  std::memcpy(k.v, values, sizeof values);
  return k;
}

ShapeKey SolarKey(int elementRow, double span, int32_t factor) {
  ShapeKey k;
  for (int i = 0; i < 7; ++i) k.v[i] = OrbitalElements[elementRow][i];
  k.v[7] = ElementEpochs[0];
  k.v[8] = MeanMotionFactor;
  k.v[9] = span;
  k.v[10] = double(factor);
  return k;
}

// A catalogue orbit of another star, turned into that star's system frame.
template <class Columns>
OrbitSamples CatalogueSamples(KeptShape& shape, const Columns& c, int row, int32_t factor) {
  if (StillFits(shape, CatalogueKey(c, row, factor))) return Of(shape.points);
  SamplePlan plan = CataloguePlan(c.period[row], factor);
  OrbitElementsDeg el = CatalogueElements(c, row);
  double perihelionDate = c.perihelionDate[row];
  Sample(
      plan, shape.points, [&](int64_t) { return plan.step; },
      [&](int64_t k) {
        OrbitFramePoint p = OrbitFramePosition(el, ReduceAngle((double(k) - perihelionDate) * el.dailyMotion), false);
        double x = float(p.x), y = float(p.y), z = float(p.z);
        OrientSystemPosition(x, y, z);
        return OrbitSample{float(x), float(y), float(z)};
      });
  return Of(shape.points);
}

}  // namespace

// ---- The four samplers ----

OrbitSamples CataloguePlanetOrbitSamples(int row) {
  if (row < 0 || row >= kPlanetRows) return {};
  return CatalogueSamples(PlanetShapes[row], PlanetCatalog, row, PlanetOrbitSampleFactor[row]);
}

OrbitSamples CatalogueMoonOrbitSamples(int row) {
  if (row < 0 || row >= kMoonRows) return {};
  return CatalogueSamples(MoonShapes[row], MoonCatalog, row, MoonOrbitSampleFactor[row]);
}

OrbitSamples SolarPlanetOrbitSamples(int row) {
  if (row < kFirstSolarRow || row > kCometRow) return {};
  int elementRow = row == kCometRow ? 22 : row - 120;
  double period = PlanetCatalog.period[row];
  KeptShape& shape = SolarPlanetShapes[row - kFirstSolarRow];
  if (StillFits(shape, SolarKey(elementRow, period, 0))) return Of(shape.points);
  SamplePlan plan = PlanFor(period, 100);
  OrbitElementsDeg el = SolarElements(elementRow);
  bool earth = row == kEarthRow;
  Sample(
      plan, shape.points,
      [&](int64_t k) {
        bool close = row == kCometRow && k >= kCometCloseFirst && k <= kCometCloseLast;
        return close ? int64_t(10) : plan.step;
      },
      [&](int64_t k) { return SolarScenePoint(OrbitFramePosition(el, SolarMeanAnomaly(elementRow, el, k), earth)); });
  return Of(shape.points);
}

OrbitSamples SolarMoonOrbitSamples(int row) {
  if (row < 0 || row >= kSolarMoonRows) return {};
  if (row == kTheMoon) {
    // Four weeks from the current day, whatever the period column holds; made again only
    // when the days or what the lunar model reads change, since the clock crosses a whole
    // day far less often than a frame is drawn.
    SamplePlan plan;
    plan.first = int64_t(std::trunc(DayNumber));
    plan.last = int64_t(std::trunc(DayNumber + 27));
    ShapeKey key;
    const double values[] = {double(plan.first), double(plan.last), MeanMotionFactor, OrbitScale, double(OrbitSizeMode)};
    static_assert(std::size(values) <= kKeyValues);
    std::memcpy(key.v, values, sizeof values);
    if (StillFits(MoonFromToday, key)) return Of(MoonFromToday.points);
    Sample(
        plan, MoonFromToday.points, [](int64_t) { return int64_t(1); },
        [](int64_t k) {
          double distance;
          Vector3d p = LunarPosition(double(k), distance);
          return SolarScenePoint({p.x, p.y, p.z});
        });
    return Of(MoonFromToday.points);
  }
  int elementRow = kSolarMoonElementRow[row];
  int32_t factor = MoonOrbitSampleFactor[row];
  double period = MoonCatalog.period[row];
  KeptShape& shape = SolarMoonShapes[row];
  if (StillFits(shape, SolarKey(elementRow, period, factor))) return Of(shape.points);
  // Two moons of Uranus get a few more days between samples.
  SamplePlan plan = PlanFor(double(factor) * period, row == 9 || row == 10 ? 21 : 20);
  OrbitElementsDeg el = SolarElements(elementRow);
  Sample(
      plan, shape.points, [&](int64_t) { return plan.step; },
      [&](int64_t k) { return SolarScenePoint(OrbitFramePosition(el, SolarMeanAnomaly(elementRow, el, k), false)); });
  return Of(shape.points);
}
