// Stopping a travel under way: the pending camera step goes to the world, the camera stands
// at the origin, and the orbital camera starts again towards the target from there.
#include <cmath>
#include <cstdlib>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/arrival_rules.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "navigation/world_shift.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// The far limits of the deep-sky orbits (scene units at scale 1), 64320 a unit of 15000 and
// 500000 as the orbit's far limit reckons them.
constexpr double kNebulaClusterLimitAu = 15000.0 * 64320;
constexpr double kGalaxyLimitAu = 500000.0 * 64320;

double Root(double squared) { return squared > 0 ? std::sqrt(squared) : 0; }

// A star's arrival distance as the travel stop takes it: a variable star stops farther out.
bool StoppedStarArrival(int s, double& distance) {
  if (!StarArrivalDistance(s, distance)) return false;
  int code = StarCatalog.variableType[s];
  if (code != 0) {
    if (SceneScale > 4)
      distance = GetObjectSizeX(StarObjects.Number(s)) / 2;
    else
      distance *= std::abs(code);
  }
  return true;
}

// The arrival distance, the target's distance and, for deep sky, its family's object numbers
// and far limit. A target outside its table changes nothing.
void RestartTowardsTarget() {
  int i = SelectedObject.index;
  double arrival = ArrivalDistance, distanceSq = -1;
  switch (SelectedObject.kind) {
    case kTargetStar:
      if (StoppedStarArrival(i, arrival)) distanceSq = StarDistanceSq[i];
      break;
    case kTargetPlanet: {
      int row = TargetBodyRow();
      if (BodyArrivalDistance(row, StellarBody::kProductOnly, arrival)) distanceSq = PlanetDistanceSq[row];
      break;
    }
    case kTargetNebula:
      if (NebulaArrivalDistance(i, 0.5 / 3, arrival)) {
        distanceSq = NebulaWork.distanceSq[i];
        TargetObjectBase = NebulaSliceObjects.base;
        TargetMaxDistance = kNebulaClusterLimitAu * SceneScale;
      }
      break;
    case kTargetCluster:
      if (ClusterArrivalDistance(i, arrival)) {
        distanceSq = ClusterWork.distanceSq[i];
        TargetObjectBase = ClusterObjects.base;
        TargetMaxDistance = kNebulaClusterLimitAu * SceneScale;
      }
      break;
    case kTargetGalaxy:
      if (GalaxyArrivalDistance(i, arrival)) {
        distanceSq = GalaxyWork.distanceSq[i];
        TargetObjectBase = GalaxyObjects.base;
        TargetMaxDistance = kGalaxyLimitAu * SceneScale;
      }
      break;
    case kTargetMoon: {
      int row = TargetMoonRow();
      if (MoonArrivalDistance(row, StellarBody::kProductOnly, arrival)) distanceSq = MoonDistanceSq[row];
      break;
    }
    default:
      break;
  }
  if (distanceSq < 0) return;
  ArrivalDistance = arrival;
  OrbitDistance = Root(distanceSq);
}

}  // namespace

void StopTravel() {
  TravelStarted = 0;
  CameraMoved = 0;
  if (CameraMode == 2 || CameraMode == 3) {
    SavedSelectedObject = {SelectedObject.index, SelectedObject.kind, PreviousSelectedObject.index};
    ArrivedTarget = -1;
    DistanceShortcutCloser = DistanceShortcutFurther = 0;
  }
  SavedCameraMode = CameraMode;
  WorldShift = {};
  CameraMode = 0;
  // The pending step goes to the world, the camera to the origin.
  RebaseOrigin();
  FinishWorldShift();
  CameraStep = CameraStepStart = {};
  eng::PositionCameraCur(0, 0, 0);
  ResetCameraProxy();
  CameraPitchGoal = CameraPitch;
  CameraYawGoal = CameraYaw;

  UpdateCamera();

  TravelActive = 1;
  SavedCameraMode = CameraMode;
  CameraMode = 2;
  OrbitalCameraSelected = 1;
  if (CameraMoved == 1) RestoreSavedTarget();
  WorldShift = {};
  RestartTowardsTarget();
  if (OrbitDistance < OrbitDistanceGoal) OrbitDistanceGoal = OrbitDistance;
  if (OrbitDistanceGoal < 3 * ArrivalDistance) OrbitDistanceGoal = 3 * ArrivalDistance;
}
