// The length of one camera step: eased towards a share (the camera speed) of the distance of
// what the camera approaches while moves repeat, and back towards 0 when they stop.
#include <cmath>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr double kMetresPerAu = 149597870691.0;

struct StepGoal {
  double target;
  float steps;
};

// The disc body's orbit radius: the selected body's when it belongs to the entered system,
// else the disc row's (the entered star's first body).
double DiscOrbitRadius(int star, int discRow) {
  int row = discRow;
  if (SelectedObject.kind == kTargetPlanet && SelectedObject.hostStar == star) {
    int selected = TargetBodyRow();
    if (selected >= 0) row = selected;
  }
  return PlanetCatalog.orbitRadius[row];
}

// The entered star's first body row when that body is a disc (kind 9), else -1.
int DiscRowOfEnteredSystem() {
  int star = EnteredSystemStar;
  if (star < 0 || star >= kStarCount || StarCatalog.planetCount[star] <= 0) return -1;
  int first = StarCatalog.firstPlanet[star];
  if (first < 0 || first >= kPlanetRows || PlanetCatalog.kind[first] != 9) return -1;
  return first;
}

double SqrtOrZero(double v) { return v > 0 ? std::sqrt(v) : 0; }

// The squared camera distance of the target by its kind; 0 outside its table.
double TargetDistanceSqByKind() {
  int i = SelectedObject.index;
  switch (SelectedObject.kind) {
    case kTargetStar: return i >= 0 && i < kStarCount ? StarDistanceSq[i] : 0;
    case kTargetPlanet: {
      int row = TargetBodyRow();
      return row >= 0 ? PlanetDistanceSq[row] : 0;
    }
    case kTargetNebula: return i >= 0 && i < kNebulaCount ? NebulaWork.distanceSq[i] : 0;
    case kTargetCluster: return i >= 0 && i < kClusterCount ? ClusterWork.distanceSq[i] : 0;
    case kTargetGalaxy: return i >= 0 && i < kGalaxyCount ? GalaxyWork.distanceSq[i] : 0;
    case kTargetMoon: {
      int row = TargetMoonRow();
      return row >= 0 ? MoonDistanceSq[row] : 0;
    }
    default: return 0;
  }
}

// Rules 1 and 2 of the step length outside spaceship mode (before the speed factor).
StepGoal CameraStepGoal() {
  double n = SqrtOrZero(NearestObject.distanceSq);
  double surface = n - 0.99 * NearestObject.radius;
  if (CameraMode >= 2) return {SqrtOrZero(TargetDistanceSqByKind()) - 0.99 * ArrivalDistance, 1};
  if (SceneScale < 4) return {n, 10};
  if (NearestObject.kind == kTargetPlanet) return {surface, 1};
  int disc = DiscRowOfEnteredSystem();
  if (disc >= 0) {
    double d = SqrtOrZero(StarDistanceSq[EnteredSystemStar]);
    double o = DiscOrbitRadius(EnteredSystemStar, disc);
    double band = (1 + o / 5) * SceneScale;
    if (d > band) return {std::fabs(d - o * SceneScale) + band, 1};
  }
  return {surface, 1};
}

void EaseStep(double target, float steps) {
  CameraOffsetDistance = ApproachValue(float(target), float(CameraOffsetDistance), steps);
}

}  // namespace

void UpdateCameraOffset() {
  double c = CameraSpeedFactor;
  if (!SpaceshipModeActive) {
    StepGoal g = CameraStepGoal();
    EaseStep(g.target * c, g.steps);
    if (CameraOffsetDistance < 0) CameraOffsetDistance = 0;
    return;
  }
  Vector3d p = ShipPosition;
  if (ShipFreeView) {
    p.x += ShipFreeViewOffset.x;
    p.y += ShipFreeViewOffset.y;
    p.z += ShipFreeViewOffset.z;
  }
  ShipCameraDistance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  double viewLength = 0;
  if (ShipCameraDistance > 0) {
    ShipAngularSize = ShipSize / ShipCameraDistance * 57.3;
    if (ShipAngularSize > 0) {
      ShipViewDistance = ShipViewSpan * 57.3 / ShipAngularSize;
      viewLength = ShipViewDistance / kMetresPerAu * SceneScale;
    }
  }
  double n = SqrtOrZero(NearestObject.distanceSq);
  if (viewLength < n || !ShipFreeView) {
    EaseStep(c * ShipCameraDistance, 10);
    if (CameraOffsetDistance < 0.1) CameraOffsetDistance = 0.1;
    return;
  }
  // The nearest body lies within the view length: the ship's rules in metres.
  double perMetre = n * SceneScale > 0 ? kMetresPerAu / (n * SceneScale) : 0;
  StepGoal g = CameraStepGoal();
  EaseStep(g.target * perMetre * c, g.steps);
  if (CameraOffsetDistance < 0) CameraOffsetDistance = 0;
}

void DecayCameraOffset() {
  if (CameraOffsetDistance > 0) CameraOffsetDistance = ApproachValue(0, float(CameraOffsetDistance), 5);
}
