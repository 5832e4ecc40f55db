// Orbit lines of the shown system: each orbit sampled at whole simulated days, solved with
// Kepler's equation, placed around its centre, culled segment by segment and queued into the
// orbit-line batch (or drawn at once while the lines fade).
//
// Contents
//   Sampling plans
//   Positions in the orbit frame
//   The line: culling and output
//   The four drawers
#include <cmath>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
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
constexpr int kCometRow = 130;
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

// ---- The line: culling and output ----

struct LinePoint {
  float x, y, z;
};

class OrbitLine {
 public:
  explicit OrbitLine(const double centre[3]) : centre_{centre[0], centre[1], centre[2]} {
    look_ = {eng::CameraLookX(0), eng::CameraLookY(0), eng::CameraLookZ(0)};
    // Around an orbited moon the view is wider than the screen, so nearby lines are kept.
    margin_ = SelectedObject.kind == kTargetMoon && CameraMode == 2 ? float(ViewCentreX) : 0.0f;
  }

  // The next sample, in scene axes relative to the centre.
  void Add(double x, double y, double z) {
    LinePoint p{float(float(x) + centre_[0]), float(float(y) + centre_[1]), float(float(z) + centre_[2])};
    if (samples_ == 0)
      first_ = p;
    else if (InFront(previous_, p) && OnScreen(previous_, p))
      Output(previous_, p);
    previous_ = p;
    ++samples_;
  }

  // The segment back to the first sample, untested.
  void Close() {
    if (samples_ >= 2) Output(previous_, first_);
  }

 private:
  bool InFront(const LinePoint& a, const LinePoint& b) const {
    auto dot = [&](const LinePoint& p) { return p.x * look_.x + p.y * look_.y + p.z * look_.z; };
    return dot(a) > 0 || dot(b) > 0;
  }

  bool Inside(const LinePoint& p) const {
    eng::SetVector3(2, p.x, p.y, p.z);
    eng::ProjectVector3(1, 2, 3, 4, 5);
    float sx = eng::GetXVector3(1), sy = eng::GetYVector3(1);
    return sx > -margin_ && sx < float(ViewWidth) + margin_ && sy > -margin_ && sy < float(ViewHeight) + margin_;
  }

  bool OnScreen(const LinePoint& a, const LinePoint& b) const { return Inside(a) || Inside(b); }

  static void Output(const LinePoint& a, const LinePoint& b) {
    float s = OrbitLineScale;
    if (OrbitLineAlpha < LineAlphaMax)
      DrawLine3D(OrbitLineAlpha, a.x * s, a.y * s, a.z * s, b.x * s, b.y * s, b.z * s, LightColour.r, LightColour.g,
                 LightColour.b);
    else
      AddOrbitLine(eng::Rgb(LightColour.r, LightColour.g, LightColour.b), a.x * s, a.y * s, a.z * s, b.x * s,
                   b.y * s, b.z * s);
  }

  double centre_[3];
  plat::Vec3 look_;
  float margin_ = 0;
  LinePoint first_{}, previous_{};
  int samples_ = 0;
};

// While a body is shown enlarged its orbit is drawn a tenth larger.
class EnlargedScale {
 public:
  EnlargedScale() : on_(ShownSizeOn != 0) {
    if (on_) OrbitLineScale *= 1.1f;
  }
  ~EnlargedScale() {
    if (on_) OrbitLineScale /= 1.1f;
  }
  EnlargedScale(const EnlargedScale&) = delete;
  EnlargedScale& operator=(const EnlargedScale&) = delete;

 private:
  bool on_;
};

template <class StepOf, class PositionOf>
void DrawSampledOrbit(const SamplePlan& plan, const double centre[3], StepOf stepOf, PositionOf positionOf) {
  OrbitLine line(centre);
  for (int64_t k = plan.first; k <= plan.last; k += stepOf(k)) {
    double x, y, z;
    positionOf(k, x, y, z);
    line.Add(x, y, z);
  }
  line.Close();
}

bool CurrentStarValid() { return ItemCursor >= 0 && ItemCursor < kStarCount; }

// A catalogue orbit of another star, turned into that star's system frame.
template <class Columns>
void DrawCatalogueOrbit(const Columns& c, int row, int32_t factor, const double centre[3]) {
  EnlargedScale enlarged;
  SamplePlan plan = CataloguePlan(c.period[row], factor);
  OrbitElementsDeg el = CatalogueElements(c, row);
  double perihelionDate = c.perihelionDate[row];
  DrawSampledOrbit(
      plan, centre, [&](int64_t) { return plan.step; },
      [&](int64_t k, double& x, double& y, double& z) {
        OrbitFramePoint p = OrbitFramePosition(el, ReduceAngle((double(k) - perihelionDate) * el.dailyMotion), false);
        // The working point is single precision.
        x = float(p.x), y = float(p.y), z = float(p.z);
        OrientSystemPosition(x, y, z);
      });
}

// Solar System points: ecliptic (x, y, z) into scene axes (x, y up, z).
void SolarScenePoint(const OrbitFramePoint& p, double& x, double& y, double& z) {
  x = float(p.x), y = float(p.z), z = float(p.y);
}

// The element rows of the Sun's moons, by moon row.
constexpr int kSolarMoonElementRow[13] = {10, 11, 12, 13, 14, 15, 16, 23, 17, 18, 19, 20, 21};
constexpr int kSolarMoonRows = 13;
constexpr int kTheMoon = 0;

}  // namespace

// ---- The four drawers ----

void DrawPlanetOrbit(int row) {
  if (row < 0 || row >= kPlanetRows || !CurrentStarValid()) return;
  DrawCatalogueOrbit(PlanetCatalog, row, PlanetOrbitSampleFactor[row], SystemCentre[ItemCursor]);
}

void DrawMoonOrbit(int row) {
  if (row < 0 || row >= kMoonRows || !CurrentStarValid()) return;
  int host = MoonCatalog.planetRow[row];
  if (host < 0 || host >= kPlanetRows) return;
  DrawCatalogueOrbit(MoonCatalog, row, MoonOrbitSampleFactor[row], PlanetWorldPos[host]);
}

void DrawSolarPlanetOrbit(int row) {
  if (row < 121 || row > kCometRow || !CurrentStarValid()) return;
  EnlargedScale enlarged;
  int elementRow = row == kCometRow ? 22 : row - 120;
  double period = PlanetCatalog.period[row];
  SamplePlan plan = PlanFor(period, 100);
  OrbitElementsDeg el = SolarElements(elementRow);
  bool earth = row == kEarthRow;
  DrawSampledOrbit(
      plan, SystemCentre[ItemCursor],
      [&](int64_t k) {
        bool close = row == kCometRow && k >= kCometCloseFirst && k <= kCometCloseLast;
        return close ? int64_t(10) : plan.step;
      },
      [&](int64_t k, double& x, double& y, double& z) {
        SolarScenePoint(OrbitFramePosition(el, SolarMeanAnomaly(elementRow, el, k), earth), x, y, z);
      });
}

void DrawSolarMoonOrbit(int row) {
  if (row < 0 || row >= kSolarMoonRows) return;
  int host = MoonCatalog.planetRow[row];
  if (host < 0 || host >= kPlanetRows) return;
  EnlargedScale enlarged;
  const double* centre = PlanetWorldPos[host];
  if (row == kTheMoon) {
    // Four weeks from the current day, whatever the period column holds.
    SamplePlan plan;
    plan.first = int64_t(std::trunc(DayNumber));
    plan.last = int64_t(std::trunc(DayNumber + 27));
    DrawSampledOrbit(
        plan, centre, [](int64_t) { return int64_t(1); },
        [](int64_t k, double& x, double& y, double& z) {
          double distance;
          Vector3d p = LunarPosition(double(k), distance);
          SolarScenePoint({p.x, p.y, p.z}, x, y, z);
        });
    return;
  }
  int elementRow = kSolarMoonElementRow[row];
  double span = double(MoonOrbitSampleFactor[row]) * MoonCatalog.period[row];
  // Two moons of Uranus get a few more days between samples.
  SamplePlan plan = PlanFor(span, row == 9 || row == 10 ? 21 : 20);
  OrbitElementsDeg el = SolarElements(elementRow);
  DrawSampledOrbit(
      plan, centre, [&](int64_t) { return plan.step; },
      [&](int64_t k, double& x, double& y, double& z) {
        SolarScenePoint(OrbitFramePosition(el, SolarMeanAnomaly(elementRow, el, k), false), x, y, z);
      });
}
