// A scripted run's start: ORVEX_TEST_ORBIT=<planet row>[,<moon ordinal>[,<radii>]] puts the
// orbital camera, arrived, at that body of the Sun's system (the belt's row 131 at its
// marker), so that a screen check reaches a body without stepping there: a planet seen from
// its sunlit side, a moon from beyond it with its planet behind, the given number of the
// body's radii away (4 unless given). Row -1 is the Sun itself, seen from the Earth's side the
// given number of its arrival distances away, as Closer Large leaves it at 3. A row of another star's system sets off for that star
// as its selector would, and the camera takes the body once it has arrived and the system's
// objects stand. ORVEX_TEST_SHIP=1 then loads the current spaceship and shows it between the
// camera and what the camera looks at, without spaceship mode. They only choose the start;
// without the variables nothing changes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "catalogue/catalogue.h"

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kSunRow = -1;  // planet rows start at 0 (another star's first planet)

// The orbit angles of a camera in direction (x, y, z) from its target, in the orbital
// camera's convention (elevation 91 to 269), turned by `turn` and raised by `raise` degrees.
void AimFrom(double x, double y, double z, double turn, double raise) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0)) return;
  const double above = std::asin(y / length) / kDegree + raise;
  const double around = std::atan2(x, z) / kDegree + turn;
  OrbitElevation = OrbitElevationGoal = PreviousOrbitElevation = 180 - above;
  OrbitAzimuth = OrbitAzimuthGoal = PreviousOrbitAzimuth = NormalizeAngle(around + 180);
}

// A start at another star's body waits for the arrival there.
struct PendingStart {
  int star = -1, row = 0, moon = 0;
  double radii = 4;
};
PendingStart g_pending;

// The star whose system holds the planet row (-1 none).
int HostOf(int row) {
  for (int s = 0; s < kStarCount; ++s) {
    const int first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
    if (count > 0 && row >= first && row < first + count) return s;
  }
  return -1;
}

// The travel a person starts by choosing the star in its selector.
void SetOffFor(int star) {
  const SelectionMaskTable marks = SelectionMasks;
  const int matches = SelectionMatchCounts.stars;
  std::fill(std::begin(SelectionMasks.stars), std::end(SelectionMasks.stars), uint8_t(0));
  SelectionMasks.stars[star] = 1;
  SelectionMatchCounts.stars = 1;
  TravelToFirstMarkedStar();
  SelectionMasks = marks;
  SelectionMatchCounts.stars = matches;
}

void OrbitBody(int s, int row, int moon, double radii) {
  ItemCursor = s;
  if (s == 0 && SceneScale < 4) EnterStarSystem();
  // One frame with the camera free: the bodies' places of this moment.
  CameraMode = 0;
  UpdatePlanetarySystem();
  const int first = StarCatalog.firstPlanet[s];
  TargetState t;
  t.hostStar = s;
  t.planetOrdinal = row - first + 1;
  t.kind = kTargetPlanet;
  // A belt or disc is circled at its marker.
  t.index = PlanetCatalog.kind[row] == kBeltKind ? HelperConeObject : BodyObjects.Number(s + row);
  float radius = s == 0 && row == 131 ? 1.0f : BodyObjectRadius[row];
  const double px = PlanetPosX[row], py = PlanetPosY[row], pz = PlanetPosZ[row];
  AimFrom(StarCatalog.x[s] - px, StarCatalog.y[s] - py, StarCatalog.z[s] - pz, 35, 20);
  const int m = PlanetCatalog.firstMoon[row] + moon - 1;
  // A moon whose object is not made stays with its planet.
  if (moon >= 1 && moon <= PlanetCatalog.moonCount[row] && eng::ObjectExists(MoonObjects.Number(m))) {
    t.kind = kTargetMoon;
    t.index = MoonObjects.Number(m);
    t.moonOrdinal = moon;
    radius = MoonObjectRadius[m];
    AimFrom(MoonPosX[m] - px, MoonPosY[m] - py, MoonPosZ[m] - pz, 8, 4);
  }
  SelectedObject = t;
  ArrivedTarget = t.index;
  TravelActive = 0;
  CameraMode = 2;
  OrbitalCameraSelected = 1;
  DistanceShortcutCloser = DistanceShortcutFurther = 0;
  OrbitDistance = OrbitDistanceGoal = radii * (radius > 0 ? radius : 1.0);
  std::printf("test start: orbiting %s %d at %g\n", t.kind == kTargetMoon ? "moon of row" : "row", row, OrbitDistance);
  std::fflush(stdout);
}

// The Sun from the Earth's side, as Orbit Sun and the distance shortcuts leave it: the camera
// circles it at radii times its arrival distance (its radius and the near range).
void OrbitSunAt(double radii) {
  ItemCursor = 0;
  if (SceneScale < 4) EnterStarSystem();
  CameraMode = 0;
  UpdatePlanetarySystem();
  constexpr int kEarthRow = 123;
  AimFrom(PlanetPosX[kEarthRow] - StarCatalog.x[0], PlanetPosY[kEarthRow] - StarCatalog.y[0],
          PlanetPosZ[kEarthRow] - StarCatalog.z[0], 0, 0);
  SelectedObject = {};
  SelectedObject.index = 0;
  SelectedObject.kind = kTargetStar;
  SelectedObject.hostStar = 0;
  ArrivedTarget = 0;
  TravelActive = 0;
  CameraMode = 2;
  OrbitalCameraSelected = 1;
  DistanceShortcutCloser = DistanceShortcutFurther = 0;
  constexpr double kSolarRadiusUnits = 109.12271881103516;  // the arrival rules' factor
  ArrivalDistance = StarCatalog.radius[0] * BodyScale * 100 * kSolarRadiusUnits + CameraNearRange;
  OrbitDistance = OrbitDistanceGoal = radii * ArrivalDistance;
  std::printf("test start: orbiting the Sun at %g\n", OrbitDistance);
  std::fflush(stdout);
}

// Spaceship mode would turn the camera to the ship, light it and let its head-up display place
// or hide the two cones; without it the ship is put between the camera and what the camera
// orbits (the camera's own angles are set only by the first frame), lit from the Sun, the
// cones are hidden and the camera keeps its orbit.
void ApplyTestShip() {
  const char* ship = std::getenv("ORVEX_TEST_SHIP");
  if (!ship || std::strcmp(ship, "1") != 0) return;
  const double distance = OrbitDistance, goal = OrbitDistanceGoal, arrival = ArrivalDistance;
  const double e = OrbitElevation * kDegree, a = OrbitAzimuth * kDegree;
  LoadSpaceship();
  const double d = OrbitDistance;
  OrbitDistance = distance;
  OrbitDistanceGoal = goal;
  ArrivalDistance = arrival;
  OrbitElevation = PreviousOrbitElevation = e / kDegree;
  OrbitAzimuth = PreviousOrbitAzimuth = a / kDegree;
  ShipPosition = {-d * std::sin(a) * std::cos(e), -d * std::sin(e), -d * std::cos(a) * std::cos(e)};
  const float x = float(ShipPosition.x), y = float(ShipPosition.y), z = float(ShipPosition.z);
  eng::PositionObject(ShipObject, x, y, z);
  for (int cone : {ShipGaugeObjects.Number(0), ShipGaugeObjects.Number(1)}) {
    eng::HideObject(cone);
    eng::ExcludeObject(cone);
  }
  const float lx = float(x - StarCatalog.x[0]), ly = float(y - StarCatalog.y[0]), lz = float(z - StarCatalog.z[0]);
  const float length = std::sqrt(lx * lx + ly * ly + lz * lz);
  if (length > 0) {
    eng::SetVector4(23, lx / length, ly / length, lz / length, 0);
    for (int effect : {ShipMaterialEffects.Number(0), ShipMaterialEffects.Number(1), ShipMaterialEffects.Number(5),
                       int(ShipTranslucentEffect)})
      eng::SetEffectConstantVector(effect, "lightDir", 23);
  }
  std::printf("test start: spaceship %s, %g long, at %g %g %g\n", SpaceshipDefinition.CurrentSpaceshipName, ShipSize,
              x, y, z);
  std::fflush(stdout);
}

}  // namespace

void ApplyTestStart() {
  g_pending = {};
  const char* orbit = std::getenv("ORVEX_TEST_ORBIT");
  if (!orbit) return ApplyTestShip();
  int row = 0, moon = 0;
  double radii = 4;
  if (std::sscanf(orbit, "%d,%d,%lf", &row, &moon, &radii) < 1 || !(radii > 0)) return;
  const int s = row == kSunRow ? 0 : HostOf(row);
  if (row == kSunRow) {
    OrbitSunAt(radii);
    ApplyTestShip();
  } else if (s == 0) {
    OrbitBody(0, row, moon, radii);
    ApplyTestShip();
  } else if (s > 0) {
    g_pending = {s, row, moon, radii};
    SetOffFor(s);
    std::printf("test start: travelling to star %d for row %d\n", s, row);
    std::fflush(stdout);
  }
}

void ContinueTestStart() {
  const PendingStart p = g_pending;
  if (p.star < 0 || TravelActive != 0 || CameraMode != 2 || ArrivedTarget != p.star || EnteredSystemStar != p.star)
    return;
  if (!eng::ObjectExists(BodyObjects.Number(p.star + p.row))) return;  // built in the system's first frame
  g_pending = {};
  OrbitBody(p.star, p.row, p.moon, p.radii);
  ApplyTestShip();
}
