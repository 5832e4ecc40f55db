// The travels to the first object a selection marked: the orbital camera takes the object as
// its target and sets off towards it.
#include <cstdint>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "deepsky/state.h"
#include "navigation/arrival_rules.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "stars/state.h"

namespace {

int FirstMarked(const uint8_t* mask, int count, int from) {
  for (int i = from; i < count; ++i)
    if (mask[i]) return i;
  return -1;
}

// The orbital camera takes over; a body target hands its star over as the place arrived at.
void TakeOrbitalCamera() {
  SavedCameraMode = CameraMode;
  CameraMode = 2;
  OrbitalCameraSelected = 1;
  if (CameraMoved == 1) RestoreSavedTarget();
  if (SelectedObject.kind == kTargetPlanet || SelectedObject.kind == kTargetMoon)
    PreviousSelectedObject.index = ArrivedTarget = SelectedObject.hostStar;
  else
    ArrivedTarget = -1;
}

void TravelToDeepSky(const uint8_t* mask, int count, int kind) {
  int target = FirstMarked(mask, count, 0);
  if (target < 0) return;
  TakeOrbitalCamera();
  OrbitCentre = {};
  HoveredObjectNumber = 1;
  if (kind == kTargetNebula) MoveDirection = 1;
  SelectedObject.index = target;
  PreviousSelectedObject.kind = SelectedObject.kind;
  SelectedObject.kind = kind;
  TravelActive = 1;
}

}  // namespace

void TravelToFirstMarkedStar() {
  // From the Sun's system a selection of more than one star sets off for another star.
  int from = EnteredSystemStar == 0 && SelectionMatchCounts.stars > 1 ? 1 : 0;
  int target = FirstMarked(SelectionMasks.stars, kStarCount, from);
  if (target < 0) return;
  HoveredObjectNumber = 1;
  TakeOrbitalCamera();
  TravelActive = 1;
  PreviousSelectedObject.kind = SelectedObject.kind;
  SelectedObject.index = target;
  SelectedObject.kind = kTargetStar;
  double arrival = 0;
  if (StarArrivalDistance(target, arrival)) ArrivalDistance = arrival * 100000000;
  OrbitCentre = {};
}

void TravelToFirstMarkedNebula() { TravelToDeepSky(SelectionMasks.nebulae, kNebulaCount, kTargetNebula); }
void TravelToFirstMarkedCluster() { TravelToDeepSky(SelectionMasks.clusters, kClusterCount, kTargetCluster); }
void TravelToFirstMarkedGalaxy() { TravelToDeepSky(SelectionMasks.galaxies, kGalaxyCount, kTargetGalaxy); }
