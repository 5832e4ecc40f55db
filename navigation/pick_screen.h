// The screen tests that mouse picking and its pick boxes share: which stars are on the screen
// and have a 3D object, where a body or deep-sky object projects, and how far the pointer is.
#pragma once
#include <cmath>
#include <cstdint>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_projection.h"
#include "stars/state.h"

// Pick codes: a star is its index, the others a family base plus their index.
inline constexpr int kPlanetPickBase = 100000;
inline constexpr int kMoonPickBase = 250000;
inline constexpr int kNebulaPickBase = 300000;
inline constexpr int kClusterPickBase = 400000;
inline constexpr int kGalaxyPickBase = 500000;
// The red target mark and the move arrows' picture while picking runs.
inline constexpr int kRedTargetImage = GuiButtonMoreImages.Number(5);        // 19022
inline constexpr int kInactiveMoveArrowsImage = GuiButtonMoreImages.Number(10);  // 19027
// The galaxy that is the galactic centre's own, passed over inside its system.
inline constexpr int kGalacticCentreGalaxy = 5;

// The step of a family of ObjectSteps (0 stars, 1 clusters, 2 nebulae); below 1 counts as 1.
inline int PickStep(int family) { return ObjectSteps[family] > 0 ? ObjectSteps[family] : 1; }

// By the last star projection.
inline bool StarOnScreenNow(int s) {
  return StarOnScreen[s] > 0 && StarScreenX[s] > 0 && StarScreenX[s] < ViewWidth && StarScreenY[s] > 0 &&
         StarScreenY[s] < ViewHeight;
}
// The star of the system the camera is in counts as having its object even before the near
// star pass has made it (it makes the object only once the star has been in view): its
// bodies are pickable wherever it lies.
inline bool StarHasObject(int s) {
  return eng::ObjectExists(StarObjects.Number(s)) != 0 ||
         (s == EnteredSystemStar && StarCatalog.planetCount[s] > 0);
}
inline bool StarHasBodies(int s) { return StarCatalog.planetCount[s] > 0; }

// A scene position (relative to the camera) as the screen sees it: the unrounded point and
// whether it is in front of the camera and strictly inside the view.
struct PickPoint {
  float x = -1, y = -1;
  bool onScreen = false;
};

inline PickPoint ProjectPickPoint(const StarProjectionFrame& f, double x, double y, double z) {
  PickPoint p;
  if (!f.valid) return p;
  const float fx = float(x), fy = float(y), fz = float(z);
  plat::Vec3 s = plat::ProjectPoint(f.projector, {fx, fy, fz});
  p.x = s.x;
  p.y = s.y;
  p.onScreen = ScenePointDepth(f, fx, fy, fz) > 0 && s.x > 0 && s.x < ViewWidth && s.y > 0 && s.y < ViewHeight;
  return p;
}

// The same, truncated to whole pixels as the hover pass and the boxes use it.
struct PickPixel {
  int x = -1, y = -1;
  bool onScreen = false;
};

inline PickPixel TruncatedPickPoint(const StarProjectionFrame& f, double x, double y, double z) {
  PickPoint p = ProjectPickPoint(f, x, y, z);
  PickPixel q{TruncatePixel(p.x), TruncatePixel(p.y), false};
  q.onScreen = p.onScreen && q.x > 0 && q.x < ViewWidth && q.y > 0 && q.y < ViewHeight;
  return q;
}

inline double PointerDistance(int px, int py, double x, double y) {
  const double dx = px - x, dy = py - y;
  return std::sqrt(dx * dx + dy * dy);
}

// The catalogue rows of a star's bodies and of a body's moons, cut to their tables.
struct PickRows {
  int first = 0, end = 0;
};
// Summed in 64 bits, so that no count can wrap the end round.
inline PickRows RowsInsideTable(int32_t first, int32_t count, int rows) {
  long begin = first < 0 ? 0 : first, end = long(first) + count;
  if (begin > rows) begin = rows;
  if (end > rows) end = rows;
  return {int(begin), int(end > begin ? end : begin)};
}
inline PickRows BodyRowsOf(int s) { return RowsInsideTable(StarCatalog.firstPlanet[s], StarCatalog.planetCount[s], kPlanetRows); }
inline PickRows MoonRowsOfBody(int p) { return RowsInsideTable(PlanetCatalog.firstMoon[p], PlanetCatalog.moonCount[p], kMoonRows); }

// The red target button (sprite 43): its corner and whether the point is strictly inside.
inline int TargetButtonLeft() { return ViewWidth - (3 * ViewWidth) / 4; }
inline int TargetButtonTop(int side) { return ViewHeight - side - 8; }
