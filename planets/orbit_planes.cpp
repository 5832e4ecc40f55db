// Kepler positions of a catalogued system's bodies turned into their star's system frame, and
// the orientation of that frame and of every orbit plane, taken from three solved positions
// a third of a period apart.
//
// Contents
//   Frame of a star
//   Element loading and the Kepler step
//   Turning into the system frame
//   ComputeOrbitPlanes
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

using plat::Mat4;
using plat::Vec3;

namespace {

// ---- Frame of a star ----

// The true up axis a of the star's frame (the stored one is negated) and q, the sine of its
// angle to the x axis. False for a star at an ecliptic pole or at the origin, whose frame has
// no usable direction: its bodies are then left in the orbit frame.
struct FrameAxis {
  double ax, ay, az, q;
};
bool ReadFrameAxis(int star, FrameAxis& f) {
  f.ax = -double(SystemFrameUp[star][0]);
  f.ay = -double(SystemFrameUp[star][1]);
  f.az = -double(SystemFrameUp[star][2]);
  f.q = double(eng::SinDeg(eng::ACosDeg2(float(f.ax))));
  return std::isfinite(f.ax) && std::isfinite(f.ay) && std::isfinite(f.az) && f.q != 0 && std::isfinite(f.q);
}

bool ValidStar(int star) { return star >= 0 && star < kStarCount; }

Vec3 Normalised(Vec3 v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0) return v;
  return {v.x / length, v.y / length, v.z / length};
}

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Mat4 RowsMatrix(Vec3 r0, Vec3 r1, Vec3 r2) {
  Mat4 m;
  float rows[3][3] = {{r0.x, r0.y, r0.z}, {r1.x, r1.y, r1.z}, {r2.x, r2.y, r2.z}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m.m[i][j] = rows[i][j];
    m.m[i][3] = 0;
  }
  m.m[3][0] = m.m[3][1] = m.m[3][2] = 0;
  m.m[3][3] = 1;
  return m;
}

Vec3 PlanetSample(int row) { return {float(PlanetPosX[row]), float(PlanetPosY[row]), float(PlanetPosZ[row])}; }
Vec3 MoonSample(int row) { return {float(MoonPosX[row]), float(MoonPosY[row]), float(MoonPosZ[row])}; }

// ---- Element loading and the Kepler step ----

}  // namespace

void SolveLoadedElementsAt(double day) {
  OrbitElementSet& e = ElementSet;
  e.meanAnomaly = ReduceAngle((day - e.perihelionDate) * e.dailyMotion + e.meanLongitude - e.perihelionLongitude);
  e.trueAnomaly = SolveKepler(e.meanAnomaly, e.eccentricity, 12);
  double ecc = e.eccentricity;
  e.radius = e.semiMajorAxis * (1 - ecc * ecc) / (1 + ecc * std::cos(e.trueAnomaly * DegToRad));
  double w = (e.trueAnomaly + e.perihelionLongitude - e.node) * DegToRad;
  double i = e.inclination * DegToRad;
  double n = e.node * DegToRad;
  e.x = e.radius * (std::cos(w) * std::cos(n) - std::sin(w) * std::sin(n) * std::cos(i));
  e.y = e.radius * (std::sin(w) * std::cos(n) * std::cos(i) + std::cos(w) * std::sin(n));
  e.z = e.radius * std::sin(w) * std::sin(i);
}

namespace {

// The position in the orbit frame from ElementSet at DayNumber.
void SolveLoadedElements() { SolveLoadedElementsAt(DayNumber); }

// The normal of three positions of one orbit sampled at a third, two thirds and a whole
// period past the perihelion date, which is put back afterwards; the points are kept.
Vec3 SampledOrbitNormal(float& perihelionDate, float period, double (&points)[3][3], void (*solve)(int),
                        Vec3 (*sample)(int), int row) {
  float kept = perihelionDate;
  Vec3 p[3];
  for (int k = 0; k < 3; ++k) {
    perihelionDate = k == 0 ? period * 0.33333f : k == 1 ? period * 0.66666f : period;
    solve(row);
    p[k] = sample(row);
    points[k][0] = p[k].x, points[k][1] = p[k].y, points[k][2] = p[k].z;
  }
  perihelionDate = kept;
  return TriangleNormal(p[0], p[1], p[2]);
}

bool CloseModelKind(int closeKind) { return closeKind >= 1 && closeKind <= 3; }

void SetTilt(float (&tilt)[3], Vec3 angles) {
  tilt[0] = angles.x;
  tilt[1] = angles.y;
  tilt[2] = angles.z;
}

// A moon with a close-up model (or followed by one of the same planet) is turned so that it
// faces the way it lies at its perihelion.
void OrientCloseMoon(int planetRow, int moonRow, Vec3 normal) {
  double kept = DayNumber;
  DayNumber = PlanetCatalog.perihelionDate[planetRow];
  SolvePlanetOrbit(planetRow);
  DayNumber = MoonCatalog.perihelionDate[moonRow];
  SolveMoonOrbit(moonRow);
  DayNumber = kept;
  Vec3 r0 = Normalised(normal);
  Vec3 r1 = Normalised(MoonSample(moonRow));
  Vec3 r2 = Normalised(Cross(r1, r0));
  SetTilt(MoonTiltAngles[moonRow], MatrixToEulerDegrees(RowsMatrix(r0, r1, r2)));
}

// The rows first to first + count - 1 that lie inside a table of `rows` rows, as [begin, end),
// without forming a sum that could overflow.
void RowsInside(int32_t first, int32_t count, int rows, int& begin, int& end) {
  int64_t last = int64_t(first) + (count > 0 ? count : 0);
  begin = first < 0 ? 0 : first > rows ? rows : first;
  end = last > rows ? rows : last < begin ? begin : int(last);
}

void ComputeMoonPlanes(int planetRow) {
  int begin, end;
  RowsInside(PlanetCatalog.firstMoon[planetRow], PlanetCatalog.moonCount[planetRow], kMoonRows, begin, end);
  for (int m = begin; m < end; ++m) {
    if (!OrbitMoves(MoonCatalog.period[m])) {
      SetTilt(MoonTiltAngles[m], {0, 0, 0});
      continue;
    }
    Vec3 n = SampledOrbitNormal(MoonCatalog.perihelionDate[m], MoonCatalog.period[m], MoonOrbitPoints[m],
                                SolveMoonOrbit, MoonSample, m);
    SetTilt(MoonTiltAngles[m], MatrixToEulerDegrees(BuildBasisFromVector(0, n)));
    bool nextIsClose = m + 1 < kMoonRows && CloseModelKind(MoonCatalog.closeKind[m + 1]) &&
                       MoonCatalog.planetRow[m + 1] == MoonCatalog.planetRow[m];
    if (CloseModelKind(MoonCatalog.closeKind[m]) || nextIsClose) OrientCloseMoon(planetRow, m, n);
  }
}

}  // namespace

// ---- Turning into the system frame ----

void OrientSystemPosition(double& x, double& y, double& z) {
  int s = ItemCursor;
  FrameAxis f;
  if (!ValidStar(s) || !ReadFrameAxis(s, f)) return;
  double ax = f.ax, ay = f.ay, az = f.az, q = f.q;
  // First turn: into the frame whose first axis is a (columns a, (0, -az, ay) / q and
  // (q, -ay ax / q, -az ax / q), orthonormal and right-handed).
  double x1 = ax * x + 0 * y + q * z;
  double y1 = ay * x - (az / q) * y - (ay * ax / q) * z;
  double z1 = az * x + (ay / q) * y - (az * ax / q) * z;
  // Second turn about a by the system's own angle.
  double v = SystemSpin[s].turnVersine, t = SystemSpin[s].turnSine;
  x = (1 - v * (1 - ax * ax)) * x1 + (v * ax * ay + t * az) * y1 + (v * ax * az - t * ay) * z1;
  y = (v * ax * ay - t * az) * x1 + (1 - v * (1 - ay * ay)) * y1 + (v * ay * az + t * ax) * z1;
  z = (v * ax * az + t * ay) * x1 + (v * ay * az - t * ax) * y1 + (1 - v * (1 - az * az)) * z1;
}

namespace {

// Planet and moon rows carry their elements in columns of the same names. A row without a
// usable period (0 for a centre of mass, or damaged) stays at its perihelion, and the
// eccentricity is held below 1 so that the orbit's radius stays finite.
template <class Columns>
void LoadElements(const Columns& c, int row) {
  double m = MeanMotionFactor;
  OrbitElementSet& e = ElementSet;
  e.inclination = c.inclination[row] * m;
  e.node = c.ascendingNode[row] * m;
  e.perihelionLongitude = c.perihelionArg[row] * m + e.node;
  e.semiMajorAxis = c.orbitRadius[row] * SceneScale;
  e.dailyMotion = OrbitMoves(c.period[row]) ? (360 / double(c.period[row])) * m : 0;
  e.eccentricity = UsableEccentricity(c.eccentricity[row]);
  e.meanLongitude = 0 * m + e.perihelionLongitude;
  e.perihelionDate = c.perihelionDate[row];
}

}  // namespace

void LoadPlanetElements(int row) { LoadElements(PlanetCatalog, row); }
void LoadMoonElements(int row) { LoadElements(MoonCatalog, row); }

void SolvePlanetOrbit(int row) {
  LoadPlanetElements(row);
  SolveLoadedElements();
  StarDistanceOfBody[row] = ElementSet.radius;
  PlanetPosX[row] = ElementSet.x;
  PlanetPosY[row] = ElementSet.y;
  PlanetPosZ[row] = ElementSet.z;
  OrientPlanetPosition(row);
}

void SolveMoonOrbit(int row) {
  LoadMoonElements(row);
  SolveLoadedElements();
  MoonDistanceOfBody[row] = ElementSet.radius;
  MoonPosX[row] = ElementSet.x;
  MoonPosY[row] = ElementSet.y;
  MoonPosZ[row] = ElementSet.z;
  OrientMoonPosition(row);
}

void OrientPlanetPosition(int row) { OrientSystemPosition(PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]); }
void OrientMoonPosition(int row) { OrientSystemPosition(MoonPosX[row], MoonPosY[row], MoonPosZ[row]); }

// ---- ComputeOrbitPlanes ----

void ComputeOrbitPlanes() {
  int s = ItemCursor;
  if (!ValidStar(s)) return;

  // 1. The turn that brings the orbit frame's z axis onto the direction from the Sun.
  FrameAxis f;
  if (ReadFrameAxis(s, f)) {
    float q = float(f.q);
    float kx = q, ky = float(-f.ay * f.ax / f.q), kz = float(-f.az * f.ax / f.q);
    float c = -SystemFrameForward[s][0] * kx - SystemFrameForward[s][1] * ky - SystemFrameForward[s][2] * kz;
    double angle = eng::ACosDeg2(c);
    if (!(StarDirection[s][2] < 0)) angle = -angle;
    angle = NormalizeAngle(angle);
    SystemSpin[s].turnVersine = 1 - eng::CosDeg(float(angle));
    SystemSpin[s].turnSine = eng::SinDeg(float(angle));
  } else {
    SystemSpin[s] = {0, 0};
  }

  // 2. The plane of every body's orbit, and of its moons'. A row that another star names
  // too belongs to the star PlanetHostStar gives (the last of them), which turns it: the
  // others' turns would all be overwritten by that one.
  int begin, end;
  RowsInside(StarCatalog.firstPlanet[s], StarCatalog.planetCount[s], kPlanetRows, begin, end);
  for (int r = begin; r < end; ++r) {
    if (PlanetHostStar[r] != s) continue;
    if (OrbitMoves(PlanetCatalog.period[r])) {
      Vec3 n = SampledOrbitNormal(PlanetCatalog.perihelionDate[r], PlanetCatalog.period[r], PlanetOrbitPoints[r],
                                  SolvePlanetOrbit, PlanetSample, r);
      SetTilt(BodyTiltAngles[r], MatrixToEulerDegrees(BuildBasisFromVector(0, n)));
    } else {
      SetTilt(BodyTiltAngles[r], {0, 0, 0});
    }
    ComputeMoonPlanes(r);
  }

  // 3. The orientation of the frame itself.
  const float* h = SystemFrameRight[s];
  const float* toSun = SystemFrameForward[s];
  const float* axis = SystemFrameUp[s];
  Vec3 angles = MatrixToEulerDegrees(RowsMatrix({h[0], h[1], h[2]}, {toSun[0], toSun[1], toSun[2]}, {axis[0], axis[1], axis[2]}));
  SystemOrientation[0] = angles.x;
  SystemOrientation[1] = angles.y;
  SystemOrientation[2] = angles.z;
}

void ComputeOrbitGeometry(int row) {
  const PlanetColumns& p = PlanetCatalog;
  double a = p.orbitRadius[row], e = p.eccentricity[row];
  OrbitFocalOffset[row] = a * e * SceneScale;
  // a (1 - e^2) / (1 - e) is a (1 + e), without the division.
  OrbitApoapsis[row] = float(a * SceneScale * (1 + e));
  OrbitPeriapsis[row] = 1 + e != 0 ? float(a * SceneScale * (1 - e * e) / (1 + e)) : 0.0f;
}
