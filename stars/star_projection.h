// The projection of catalogue stars shared by the star field, the magnitude pass and mouse
// picking. Matrices 3, 4 and 5 and the view rectangle are combined once per pass; each star
// then gives exactly what ProjectVector3 of its position (as float32) gives.
#pragma once
#include <cmath>
#include <cstdint>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

struct StarProjectionFrame {
  plat::Projector projector;
  bool valid = false;           // matrices 3, 4 and 5 exist
  float lookX = 0, lookY = 0, lookZ = 0;  // vector 8: the negated look vector
};

// Reads matrices 3, 4, 5, the current camera's view rectangle and vector 8.
StarProjectionFrame BeginStarProjection();

// Whole pixels, truncated toward zero. Points behind or beside the camera can project to
// values no integer holds; they are kept far outside the view instead.
inline int TruncatePixel(float v) {
  if (!(v > -1.0e9f)) return v != v ? -1 : -1000000000;
  if (v > 1.0e9f) return 1000000000;
  return int(v);
}

struct ScreenPoint {
  int x = -1, y = -1;
};

[[gnu::always_inline]] inline ScreenPoint ProjectScenePoint(const StarProjectionFrame& f, float x, float y, float z) {
  if (!f.valid) return {};
  plat::Vec3 p = plat::ProjectPoint(f.projector, {x, y, z});
  return {TruncatePixel(p.x), TruncatePixel(p.y)};
}

// Points [first, end) of three columns (scene positions) at once, each exactly as
// ProjectScenePoint and ScenePointDepth give it: whole pixels into x and y, the depth into depth.
void ProjectPointRange(const StarProjectionFrame& f, const double* columnX, const double* columnY,
                       const double* columnZ, int first, int end, int* x, int* y, float* depth);

// Stars [first, end) at once, each exactly as ProjectStar and StarDepth give it: whole pixels
// into x and y, the depth into depth. Written without branches so that the compiler can run
// several stars in one go.
// Their squared distances too (exactly StarPositionSq's).
void ProjectStarRange(const StarProjectionFrame& f, int first, int end, int* x, int* y, float* depth,
                      double* distanceSq);

[[gnu::always_inline]] inline ScreenPoint ProjectStar(const StarProjectionFrame& f, int i) {
  return ProjectScenePoint(f, float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i]));
}

// The dot product of the negated position with vector 8: above 0 in front of the camera.
inline float ScenePointDepth(const StarProjectionFrame& f, float x, float y, float z) {
  return -x * f.lookX + -y * f.lookY + -z * f.lookZ;
}

inline float StarDepth(const StarProjectionFrame& f, int i) {
  return ScenePointDepth(f, float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i]));
}

// In front of the camera and strictly inside the view.
inline bool IsInView(float depth, int x, int y) {
  return depth > 0 && x > 0 && x < ViewWidth && y > 0 && y < ViewHeight;
}

inline double StarPositionSq(int i) {
  return StarCatalog.x[i] * StarCatalog.x[i] + StarCatalog.y[i] * StarCatalog.y[i] +
         StarCatalog.z[i] * StarCatalog.z[i];
}

// The star the orbital camera circles is drawn exactly at the view centre.
inline bool IsOrbitCentreStar(int i) {
  return i == SelectedObject.index && SelectedObject.kind == kTargetStar && TravelActive == 0 && CameraMode == 2;
}

// The squared camera distance within which the star's objects exist (scene units).
inline double StarObjectRangeSq(int i, double scale) {
  double r = double(StarCatalog.radius[i]) * 1000 * 15000000 * scale;
  double rangeSq = r * r;
  if (StarCatalog.planetCount[i] > 0 && i != kGalacticCentre) {
    double extent = double(StarOutermostOrbit[i]) * 1000 * scale;
    rangeSq = extent * extent;
  }
  double floor = 1000 * scale;
  if (floor * floor > rangeSq) rangeSq = floor * floor;
  double neighbourSq = scale * scale * StarNeighbourRangeSq[i];
  if (neighbourSq < rangeSq) rangeSq = neighbourSq;
  return rangeSq;
}

// Outside a system the star is a candidate for the nearest object.
inline void ConsiderNearestStar(int i, double distanceSq) {
  if (distanceSq < NearestObject.distanceSq) {
    NearestObject.distanceSq = distanceSq;
    NearestObject.radius = StarObjectRadius[i];
    NearestObject.kind = 0;
    NearestObject.index = i;
  }
}
