// UpdateSolarSystem: one frame of the Sun's system. The planets, the comet and the thirteen
// moons stand where their mean elements put them at DayNumber, turned to their spin angles;
// the two lights follow the Sun; while the orbital camera sits at one of the bodies the Sun is
// moved so that the body stays at minus the camera offset; then the placement passes, the
// belt and the keys.
//
// Contents
//   Element rows and positions
//   Spins
//   The orbited body
//   Lights
//   UpdateSolarSystem
//   ComputeSolarOrbitPlanes
#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/solar_system.h"
#include "platform/engine/input.h"
#include "platform/engine/lights.h"

using namespace placement;

namespace solar {

RowRange Rows() { return StarRows(0); }

}  // namespace solar

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kEarthElements = 3, kCometElements = 22, kLastElementRow = 23;

// ---- Element rows and positions ----

// The body an element row places: a planet row (the comet 130) or a moon row.
struct ElementBody {
  bool moon;
  int row;
};
ElementBody BodyOfElements(int k) {
  static constexpr int kMoonRowOf[kLastElementRow + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1,
                                                          2,  3,  4,  5,  6,  8,  9,  10, 11, 12, -1, 7};
  if (k >= 1 && k <= 9) return {false, 120 + k};
  if (k == kCometElements) return {false, solar::kCometRow};
  return {true, kMoonRowOf[k]};
}

void Set(double (&x)[kPlanetRows], double (&y)[kPlanetRows], double (&z)[kPlanetRows], int row, Point p) {
  x[row] = p.x, y[row] = p.y, z[row] = p.z;
}

// The heliocentric (or planetocentric) offset of element row k at DayNumber, in scene axes.
Point ElementOffset(int k, double& r) {
  const double* el = OrbitalElements[k];
  OrbitElementSet& e = ElementSet;
  const double i = el[kElInclination], N = el[kElNode], w = el[kElPerihelion], a = el[kElSemiMajorAxis];
  const double n = el[kElMeanMotion], ecc = el[kElEccentricity], L = el[kElMeanLongitude];
  e.meanAnomaly = ReduceAngle(L + n * (DayNumber - 0) - w);
  e.trueAnomaly = SolveKepler(e.meanAnomaly, ecc, 12);
  r = a * (1 - ecc * ecc) / (1 + ecc * std::cos(e.trueAnomaly * kDegree));
  e.radius = r;
  if (k == kEarthElements) {
    // The Earth's inclination and node are taken as 0: it lies in the Sun's y plane.
    double u = (e.trueAnomaly + w) * kDegree;
    e.x = r * std::cos(u), e.z = r * std::sin(u), e.y = 0;
  } else {
    double u = (e.trueAnomaly + w - N) * kDegree, Nr = N * kDegree, ir = i * kDegree;
    e.x = r * (std::cos(Nr) * std::cos(u) - std::sin(Nr) * std::sin(u) * std::cos(ir));
    e.z = r * (std::sin(Nr) * std::cos(u) + std::cos(Nr) * std::sin(u) * std::cos(ir));
    e.y = r * std::sin(u) * std::sin(ir);
  }
  return {e.x, e.y, e.z};
}

// The Moon's geocentric offset: the ecliptic (x, y, z) taken as scene (x, z, y).
Point TheMoonsOffset(double& r) {
  ComputeMoonPosition();
  r = MoonDistance;
  return {OrbitPoint.x, OrbitPoint.z, OrbitPoint.y};
}

// The planetocentric offset of a moon row (the Moon's by its own method).
Point MoonOffset(int moonRow, double& r) {
  int k = MoonCatalog.elementsRow[moonRow];
  if (moonRow == 0) return TheMoonsOffset(r);
  if (k < 1 || k > kLastElementRow) return r = 0, Point{};
  return ElementOffset(k, r);
}

// The heliocentric offset of a planet row: the Earth, the comet, the belt's marker, the rest.
Point PlanetOffset(int row) {
  double r = 0;
  if (row == solar::kBeltRow) return solar::BeltMarkerOffset(PlanetCatalog.orbitRadius[row] * OrbitScale);
  if (row == solar::kCometRow) return ElementOffset(kCometElements, r);
  if (row >= solar::kFirstRow && row <= 129) return ElementOffset(row - 120, r);
  return {};
}

// ---- Spins ----

// W = W0 + rate x DayNumber, brought into [0, 360) and applied as a turn after the rest
// orientation. The W0 of several rows carry a fixed turn of 45, 60 or 180 degrees.
struct Spin {
  double w0, rate;
};
constexpr Spin kSun{84.176, 14.1844}, kEarth{190.147, 360.9856235}, kEarthClouds{190.147, 366.418751},
    kVenusClouds{160.2, -80}, kTitanHaze{189.64, 20.5769768};
constexpr Spin kPlanetSpins[9] = {{329.548, 6.1385025},   {220.2, -1.4813688},      {190.147, 360.9856235},
                                  {356.63, 350.89198226}, {329.95, 870.536642},     {38.9, 810.7939024},
                                  {203.81, -501.1600928}, {253.18, 536.3128492},    {417.305, -56.3625225}};
constexpr Spin kMoonSpins[13] = {{38.3213, 13.17635815}, {35.06, 1128.844585},   {79.41, 285.161897},
                                 {380.39, 203.4889538},  {216.022, 101.3747235}, {224.064, 50.3176081},
                                 {439.51, 21.5710715},   {547.46, 381.994555},   {189.64, 22.5769768},
                                 {77.74, -41.3514316},   {6.77, -26.7394932},    {296.53, -61.2572637},
                                 {57.305, -56.3625225}};

double Turn(int object, const Spin& s) {
  double w = NormalizeAngle(s.w0 + s.rate * DayNumber);
  eng::TurnObjectLeft(object, float(w));
  return w;
}

void SpinMoon(int m) {
  if (m < 0 || m > 12) return;
  SpinAngles.moons[m] = Turn(MoonObjects.Number(m), kMoonSpins[m]);
  if (m == 8) SpinAngles.titanHaze = Turn(MoonAtmosphereObject, kTitanHaze);
}

void SpinPlanets() {
  for (int k = 1; k <= 9; ++k) {
    if (k == 3) continue;  // the Earth turned with the Sun
    const int row = 120 + k;
    SpinAngles.planets[row - 121] = Turn(SolarPlanetObject[k], kPlanetSpins[k - 1]);
    if (k == 2) SpinAngles.venusClouds = Turn(VenusAtmosphereObject, kVenusClouds);
    if (k == 4) Turn(MarsAtmosphereObject, kPlanetSpins[3]);
    if (k == 6) Turn(SaturnRingObject, kPlanetSpins[5]);
    if (k == 7) Turn(UranusRingObject, kPlanetSpins[6]);
  }
  FaceAwayFromLight(1, SaturnRingObject, 126, PlanetStellarBodyOrdinal[126]);
  FaceAwayFromLight(1, UranusRingObject, 127, PlanetStellarBodyOrdinal[127]);
}

// ---- The orbited body ----

Point CameraOffsetOf(double elevation, double azimuth, Point from) {
  double e = elevation * kDegree, a = azimuth * kDegree, D = OrbitDistance;
  return {std::cos(e) * std::sin(a) * D + from.x, std::sin(e) * D + from.y, std::cos(e) * std::cos(a) * D + from.z};
}

// The first half of the re-centring: the Sun moves so that the orbited body lands at minus
// the camera offset, before the frame's positions are worked out from it.
void RecentreOnTarget(const solar::CircledTarget& t) {
  if (t.row < 0) return;
  const Point offset = CameraOffsetOf(OrbitElevation, OrbitAzimuth, Point{OrbitCentre.x, OrbitCentre.y, OrbitCentre.z});
  CameraStep = {offset.x, offset.y, offset.z};
  const Point kept = CameraOffsetOf(PreviousOrbitElevation, PreviousOrbitAzimuth, Point{});
  const Point before = StarPoint(0);
  const Point P = PlanetOffset(t.row);
  Point sun = Point{} - (P + offset);
  StarCatalog.x[0] = sun.x, StarCatalog.y[0] = sun.y, StarCatalog.z[0] = sun.z;
  Set(PlanetPosX, PlanetPosY, PlanetPosZ, t.row, sun + P);
  Point centre = sun + offset - kept;
  if (t.moon >= 0) {
    double r = 0;
    sun = sun - MoonOffset(t.moon, r);
    StarCatalog.x[0] = sun.x, StarCatalog.y[0] = sun.y, StarCatalog.z[0] = sun.z;
    centre = sun;
  }
  SystemCentre[0][0] = centre.x, SystemCentre[0][1] = centre.y, SystemCentre[0][2] = centre.z;
  const Point moons = centre + P;
  PlanetWorldPos[t.row][0] = moons.x, PlanetWorldPos[t.row][1] = moons.y, PlanetWorldPos[t.row][2] = moons.z;
  const Point shift = before - sun;
  SystemShift = {shift.x, shift.y, shift.z};
}

// The second half: once every position of the frame is known, the target sits exactly at
// minus the camera offset.
void PinTarget(const solar::CircledTarget& t) {
  if (t.row < 0) return;
  const Vector3d& o = CameraStep;
  if (t.moon >= 0) {
    MoonPosX[t.moon] = -o.x, MoonPosY[t.moon] = -o.y, MoonPosZ[t.moon] = -o.z;
  } else {
    PlanetPosX[t.row] = -o.x, PlanetPosY[t.row] = -o.y, PlanetPosZ[t.row] = -o.z;
  }
}

// ---- Positions of the frame ----

void PlaceEarth(Point sun) {
  double r = 0;
  Point e = ElementOffset(kEarthElements, r);
  StarDistanceOfBody[kEarthRow] = r;
  Set(PlanetPosX, PlanetPosY, PlanetPosZ, kEarthRow, sun + e);
}

void PlaceElementRows(Point sun) {
  for (int k = 1; k <= kLastElementRow; ++k) {
    if (k == kEarthElements) continue;
    ElementBody b = BodyOfElements(k);
    if (b.row < 0) continue;
    double r = 0;
    if (!b.moon) {
      Point p = ElementOffset(k, r);
      StarDistanceOfBody[b.row] = r;
      Set(PlanetPosX, PlanetPosY, PlanetPosZ, b.row, sun + p);
      continue;
    }
    const int host = MoonCatalog.planetRow[b.row];
    if (host < 0 || host >= kPlanetRows) continue;
    Point p = b.row == 0 ? TheMoonsOffset(r) : ElementOffset(k, r);
    MoonDistanceOfBody[b.row] = r;
    const Point at = PlanetPoint(host) + p;
    MoonPosX[b.row] = at.x, MoonPosY[b.row] = at.y, MoonPosZ[b.row] = at.z;
    if (b.row != 0) SpinMoon(b.row);  // the Moon turns after the placement pass
  }
}

}  // namespace

// ---- The orbited body, the belt marker and the Sun's light (shared with the other files) ----

namespace solar {

CircledTarget Circled() {
  CircledTarget t;
  if (CameraMode != 2 || SelectedObject.index != ArrivedTarget) return t;
  RowRange rows = Rows();
  const int row = rows.first + SelectedObject.planetOrdinal - 1;
  if (SelectedObject.kind == kTargetPlanet) {
    if (SelectedObject.index == HelperConeObject) return {kBeltRow, -1};
    if (row >= rows.first && row < rows.end && SelectedObject.index == BodyObjects.Number(row)) t.row = row;
  } else if (SelectedObject.kind == kTargetMoon && row >= rows.first && row < rows.end) {
    RowRange moons = MoonRowsOf(row);
    const int m = moons.first + SelectedObject.moonOrdinal - 1;
    if (m >= moons.first && m < moons.end && SelectedObject.index == MoonObjects.Number(m)) t = {row, m};
  }
  return t;
}

Point BeltMarkerOffset(double distance) {
  const int marker = HelperConeObject;
  eng::PositionObject(marker, 0, 0, 0);
  eng::YRotateObject(marker, float(NormalizeAngle(DayNumber / -4)));
  eng::MoveObject(marker, float(distance));
  return ObjectPoint(marker);
}

void MakeSunLight() {
  const int own = SystemLights.Number(0);
  if (eng::LightExists(own)) return;
  const Point sun = StarPoint(0);
  const float range = float(SystemScale[0] * 500);
  eng::MakeLight(own);
  eng::SetPointLight(own, float(sun.x), float(sun.y), float(sun.z));
  eng::ColorLightRgb(own, 255, 255, 255);
  eng::SetLightRange(own, range);
  if (ShadowsOn != 1) return;
  eng::HideLight(own);
  eng::SetPointLight(DefaultLight, float(sun.x), float(sun.y), float(sun.z));
  eng::ColorLightRgb(DefaultLight, 255, 255, 255);
  eng::SetLightRange(DefaultLight, range);
  eng::ShowLight(DefaultLight);
  if (!eng::ObjectExists(BodyObjects.Number(Rows().first)) && !eng::ObjectExists(ShadowCasterObjects.Number(2)))
    for (int k = 0; k <= 4; ++k) LoadBodyShadow(k);
  eng::GlobalRenderFlagOn();
}

// The gallery takes the rest angles without the fixed turns of Pluto (180) and Mimas (30), and
// Venus's clouds turn with the planet's own slow rate.
void TurnGalleryBodies() {
  constexpr Spin kGalleryVenusClouds{160.2, -1.482}, kGalleryPluto{237.305, -56.3625225},
      kGalleryMimas{337.46 + 180, 381.994555};
  constexpr int kMimas = 7;
  SpinAngles.planets[kEarthRow - 121] = Turn(SolarPlanetObject[3], kEarth);
  SpinAngles.earthClouds = Turn(EarthAtmosphereObject, kEarthClouds);
  SpinAngles.sun = Turn(StarObjects.Number(0), kSun);
  for (int k = 1; k <= 9; ++k) {
    if (k == 3) continue;
    const int object = SolarPlanetObject[k];
    SpinAngles.planets[k - 1] = Turn(object, k == 9 ? kGalleryPluto : kPlanetSpins[k - 1]);
    if (k == 2) SpinAngles.venusClouds = Turn(VenusAtmosphereObject, kGalleryVenusClouds);
    if (k == 4) Turn(MarsAtmosphereObject, kPlanetSpins[3]);
    if (k == 6) Turn(SaturnRingObject, kPlanetSpins[5]);
    if (k == 7) Turn(UranusRingObject, kPlanetSpins[6]);
  }
  for (int m = 0; m <= 12; ++m) {
    SpinAngles.moons[m] = Turn(MoonObjects.Number(m), m == kMimas ? kGalleryMimas : kMoonSpins[m]);
    if (m == 8) SpinAngles.titanHaze = Turn(MoonAtmosphereObject, kTitanHaze);
  }
}

}  // namespace solar

// ---- UpdateSolarSystem ----

void UpdateSolarSystem() {
  if (DynamicLodOn) solar::SwapMeshes();
  if (DynamicMapDetail) solar::SwapMaps();
  SystemShadowsDrawn = 0;
  const solar::CircledTarget target = solar::Circled();
  RecentreOnTarget(target);
  const RowRange rows = solar::Rows();
  if (rows.end > rows.first && !eng::ObjectVisible(BodyObjects.Number(rows.first))) solar::EnterSolarSystem();
  solar::MakeSunLight();
  const Point sun = StarPoint(0);
  for (int light : {int(DefaultLight), SystemLights.Number(0)})
    eng::PositionLight(light, float(sun.x), float(sun.y), float(sun.z));
  PlaceEarth(sun);
  ApplySolarBodyTilts();
  SpinAngles.sun = Turn(StarObjects.Number(0), kSun);
  SpinAngles.planets[kEarthRow - 121] = Turn(SolarPlanetObject[3], kEarth);
  SpinAngles.earthClouds = Turn(EarthAtmosphereObject, kEarthClouds);
  PlaceElementRows(sun);
  SpinPlanets();
  PinTarget(target);
  solar::PlaceBodies();
  solar::NoteBeltAsNearest();
  SpinMoon(0);
  UpdateSpecialObjects();
  solar::EnlargeMoons();
  if (ShownSizeOn) solar::ApplySizeFloor();
  if (OrbitLinesMode == 1) solar::DrawOrbitLines();
  solar::PlaceBelt();
  // An Orbit Size request raised after the command pass of its frame waits here too.
  if (eng::ScanCode() != 0 || CommandPending || CommandRequest(40062)) {
    HandleSolarSystemKeys();
    SyncMenuChecks();
  } else {
    for (uint8_t& latch : SolarKeyLatches) latch = 0;
    GalleryKeyLatch = {};
  }
}

// ---- ComputeSolarOrbitPlanes ----

namespace {

// Three positions of a body a third of its period apart, relative to the Sun of each sample.
template <class Sample>
void SampleOrbit(double period, Sample sample, float (&normal)[3]) {
  plat::Vec3 p[3];
  DayNumber = period * 0.33333f;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) DayNumber += period * 0.33333f;
    UpdateSolarSystem();
    Point at = sample();
    p[k] = {float(at.x), float(at.y), float(at.z)};
  }
  plat::Vec3 n = TriangleNormal(p[0], p[1], p[2]);
  normal[0] = n.x, normal[1] = n.y, normal[2] = n.z;
}

}  // namespace

void ComputeSolarOrbitPlanes() {
  PreviousDayNumber = DayNumber;
  SolarPlanesDone = 1;
  RowRange rows = solar::Rows();
  for (int r = rows.first; r < rows.end; ++r) {
    SampleOrbit(PlanetCatalog.period[r], [r] { return PlanetPoint(r) - StarPoint(0); }, PlanetOrbitNormal[r]);
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      SampleOrbit(MoonCatalog.period[m], [m, r] { return MoonPoint(m) - PlanetPoint(r); }, MoonOrbitNormal[m]);
  }
  DayNumber = PreviousDayNumber;
}
