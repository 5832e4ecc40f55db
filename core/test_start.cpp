// A scripted run's start: ORVEX_TEST_ORBIT=<planet row>[,<moon ordinal>] puts the orbital
// camera, arrived, at that body of the Sun's system (the belt's row 131 at its marker), so
// that a screen check reaches a body without the target-stepping commands. It only chooses
// the start; without the variable nothing changes.
#include <cstdio>
#include <cstdlib>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/stars.h"
#include "stars/state.h"

void ApplyTestStart() {
  const char* orbit = std::getenv("ORVEX_TEST_ORBIT");
  if (!orbit) return;
  int row = 0, moon = 0;
  if (std::sscanf(orbit, "%d,%d", &row, &moon) < 1) return;
  const int first = StarCatalog.firstPlanet[0], count = StarCatalog.planetCount[0];
  if (row < first || row >= first + count) return;
  ItemCursor = 0;
  if (SceneScale < 4) EnterStarSystem();
  TargetState t;
  t.hostStar = 0;
  t.planetOrdinal = row - first + 1;
  t.kind = kTargetPlanet;
  t.index = row == 131 ? HelperConeObject : BodyObjects.Number(row);
  float radius = row == 131 ? 1.0f : BodyObjectRadius[row];
  if (moon >= 1 && moon <= PlanetCatalog.moonCount[row]) {
    const int m = PlanetCatalog.firstMoon[row] + moon - 1;
    t.kind = kTargetMoon;
    t.index = MoonObjects.Number(m);
    t.moonOrdinal = moon;
    radius = MoonObjectRadius[m];
  }
  SelectedObject = t;
  ArrivedTarget = t.index;
  TravelActive = 0;
  CameraMode = 2;
  OrbitalCameraSelected = 1;
  DistanceShortcutCloser = DistanceShortcutFurther = 0;
  // Four radii away, a little above the body's equator and to its sunlit side.
  OrbitDistance = OrbitDistanceGoal = 4.0 * (radius > 0 ? radius : 1.0);
  OrbitElevation = OrbitElevationGoal = PreviousOrbitElevation = 190;
  OrbitAzimuth = OrbitAzimuthGoal = PreviousOrbitAzimuth = 30;
  std::printf("test start: orbiting %s %d at %g\n", t.kind == kTargetMoon ? "moon of row" : "row", row, OrbitDistance);
}
