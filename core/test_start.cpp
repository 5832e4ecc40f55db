// A scripted run's start: ORVEX_TEST_ORBIT=<planet row>[,<moon ordinal>[,<radii>]] puts the
// orbital camera, arrived, at that body of the Sun's system (the belt's row 131 at its
// marker), so that a screen check reaches a body without stepping there: a planet seen from
// its sunlit side, a moon from beyond it with its planet behind, the given number of the
// body's radii away (4 unless given). It only chooses the start; without the variable nothing
// changes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "catalogue/catalogue.h"

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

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

}  // namespace

void ApplyTestStart() {
  const char* orbit = std::getenv("ORVEX_TEST_ORBIT");
  if (!orbit) return;
  int row = 0, moon = 0;
  double radii = 4;
  if (std::sscanf(orbit, "%d,%d,%lf", &row, &moon, &radii) < 1) return;
  const int first = StarCatalog.firstPlanet[0], count = StarCatalog.planetCount[0];
  if (row < first || row >= first + count || !(radii > 0)) return;
  ItemCursor = 0;
  if (SceneScale < 4) EnterStarSystem();
  // One frame with the camera free: the bodies' places of this moment.
  CameraMode = 0;
  UpdatePlanetarySystem();
  TargetState t;
  t.hostStar = 0;
  t.planetOrdinal = row - first + 1;
  t.kind = kTargetPlanet;
  t.index = row == 131 ? HelperConeObject : BodyObjects.Number(row);
  float radius = row == 131 ? 1.0f : BodyObjectRadius[row];
  const double px = PlanetPosX[row], py = PlanetPosY[row], pz = PlanetPosZ[row];
  AimFrom(StarCatalog.x[0] - px, StarCatalog.y[0] - py, StarCatalog.z[0] - pz, 35, 20);
  if (moon >= 1 && moon <= PlanetCatalog.moonCount[row]) {
    const int m = PlanetCatalog.firstMoon[row] + moon - 1;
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
