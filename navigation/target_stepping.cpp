// Stepping through the sky in catalogue order: a star, then (inside its system) its bodies,
// each followed by its moons, then the next star; after the last star the nebulae, the star
// clusters and the galaxies; the families switched off are skipped, the amount settings thin
// nebulae and clusters out, companions are never visited and, while AdvanceBySelection is on,
// only marked objects are.
//
// Contents
//   Families
//   Moving within a family and leaving it
//   Bodies and moons
//   SelectNextObject, SelectPreviousObject
//   SelectNextObjectType
//   RestoreSavedTarget
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/arrival_rules.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// ---- Families ----

struct Family {
  int kind;
  int last;  // L
  int step;  // 1 for galaxies, which have none
  const uint8_t* marks;
};

int Step(int s) { return s > 0 ? s : 1; }

Family FamilyOf(int kind) {
  switch (kind) {
    case kTargetNebula: return {kTargetNebula, kNebulaCount - 1, Step(ObjectSteps[2]), SelectionMasks.nebulae};
    case kTargetCluster: return {kTargetCluster, kClusterCount - 1, Step(ObjectSteps[1]), SelectionMasks.clusters};
    case kTargetGalaxy: return {kTargetGalaxy, kGalaxyCount - 1, 1, SelectionMasks.galaxies};
    default: return {kTargetStar, kStarCount - 1, Step(ObjectSteps[0]), SelectionMasks.stars};
  }
}

bool Shown(int kind) {
  switch (kind) {
    case kTargetNebula: return ShowNebulae != 0;
    case kTargetCluster: return ShowClusters != 0;
    case kTargetGalaxy: return ShowGalaxies != 0;
    default: return true;
  }
}

bool InFamily(const Family& f, int j) { return j >= 0 && j <= f.last; }

// A position the step may stop at; -1 and L + 1 are not marked and hold no object.
bool Admissible(const Family& f, int j) {
  if (!InFamily(f, j) || j % f.step != 0) return false;
  if (f.kind == kTargetStar && CompanionFlag[j]) return false;
  return !AdvanceBySelection || f.marks[j];
}

// ---- Moving within a family and leaving it ----

constexpr int kLeaves = -2;  // the step left the family
constexpr int kNone = -3;    // no object of the family may be visited: the target stays

// Forward from i over 0 ... L, L + 1, 0 ...: the first admissible index, or the family is left
// at L + 1 when that is a multiple of the step (never with AdvanceBySelection). One full turn
// at most.
int Forward(const Family& f, int i) {
  int j = i + 1;
  for (int turn = 0; turn <= f.last + 2; ++turn) {
    if (j == f.last + 1) {
      if (!AdvanceBySelection && (f.last + 1) % f.step == 0) return kLeaves;
      j = 0;
      continue;
    }
    if (Admissible(f, j)) return j;
    j = j >= f.last ? f.last + 1 : j + 1;
  }
  return kNone;
}

// Backward from i over L ... 0, -1, L ...: -1 leaves the family (for step 1 without
// AdvanceBySelection).
int Backward(const Family& f, int i) {
  int j = i - 1;
  for (int turn = 0; turn <= f.last + 2; ++turn) {
    if (j == -1) {
      if (!AdvanceBySelection && f.step == 1) return kLeaves;
      j = f.last;
      continue;
    }
    if (Admissible(f, j)) return j;
    j = j <= 0 ? -1 : j - 1;
  }
  return kNone;
}

// The first index entered from 0 upwards, or from L downwards.
int EnterAtStart(const Family& f) { return Admissible(f, 0) ? 0 : Forward(f, 0); }
int EnterAtEnd(const Family& f) {
  int j = f.last;
  while (j > 0 && j % f.step != 0) --j;
  if (Admissible(f, j)) return j;
  int k = Backward(f, j);
  return k >= 0 ? k : kNone;
}

// The family after this one (star 0 after the galaxies), and the one before.
int NextFamily(int kind) {
  static const int kOrder[] = {kTargetNebula, kTargetCluster, kTargetGalaxy};
  int from = kind == kTargetStar ? 0 : kind == kTargetNebula ? 1 : kind == kTargetCluster ? 2 : 3;
  for (int k = from; k < 3; ++k)
    if (Shown(kOrder[k])) return kOrder[k];
  return kTargetStar;
}

int PreviousFamily(int kind) {
  static const int kOrder[] = {kTargetGalaxy, kTargetCluster, kTargetNebula};
  int from = kind == kTargetStar ? 0 : kind == kTargetGalaxy ? 1 : kind == kTargetCluster ? 2 : 3;
  for (int k = from; k < 3; ++k)
    if (Shown(kOrder[k])) return kOrder[k];
  return kTargetStar;
}

void SetTarget(int kind, int index) {
  SelectedObject.kind = kind;
  SelectedObject.index = index;
}

// Forward within the family of the kind from i, leaving it forwards when the step runs out.
void StepForwardIn(int kind, int i) {
  Family f = FamilyOf(kind);
  int j = Forward(f, i);
  if (j == kLeaves) {
    int next = NextFamily(kind);
    j = EnterAtStart(FamilyOf(next));
    if (j >= 0) SetTarget(next, j);
    return;
  }
  if (j >= 0) SetTarget(kind, j);
}

// Backward within the family, leaving it backwards before its first index. True when the
// target changed.
bool StepBackwardIn(int kind, int i) {
  Family f = FamilyOf(kind);
  int j = Backward(f, i);
  if (j == kLeaves) {
    int previous = PreviousFamily(kind);
    j = EnterAtEnd(FamilyOf(previous));
    if (j < 0) return false;
    SetTarget(previous, j);
    return true;
  }
  if (j < 0) return false;
  SetTarget(kind, j);
  return true;
}

// ---- Bodies and moons ----

bool ValidStar(int s) { return s >= 0 && s < kStarCount; }

// A star's bodies are visited only inside its own system.
bool SystemEntered(int s) { return SceneScale > 4 && ValidStar(s) && s == EnteredSystemStar; }

int MoonCountOf(int row) { return row >= 0 && row < kPlanetRows ? PlanetCatalog.moonCount[row] : 0; }

void StepToNextStarFrom(int host) {
  SelectedObject.planetOrdinal = 0;
  StepForwardIn(kTargetStar, host);
}

// From planet k of host h: the next planet of the system, else the next star.
void AfterPlanet(int host, int k) {
  PreviousSelectedObject.planetOrdinal = k;
  SelectedObject.planetOrdinal = k + 1;
  if (BodyRowOf(host, k + 1) >= 0 && SceneScale >= 4) {
    SelectBodyTarget(host, k + 1);
    return;
  }
  PreviousSelectedObject.index = host;
  StepToNextStarFrom(host);
}

void StepPreviousFromStar(int s) {
  if (!StepBackwardIn(kTargetStar, s)) return;
  SelectedObject.planetOrdinal = 0;
  int j = SelectedObject.index;
  if (SelectedObject.kind == kTargetStar && StarCatalog.planetCount[j] > 0 && SystemEntered(j))
    SelectBodyTarget(j, StarCatalog.planetCount[j]);
}

// The current target lies inside its table: a stale index is never looked up.
bool TargetValid() {
  const TargetState& t = SelectedObject;
  switch (t.kind) {
    case kTargetStar: return ValidStar(t.index);
    case kTargetPlanet: return BodyRowOf(t.hostStar, t.planetOrdinal) >= 0;
    case kTargetMoon: return MoonRowOf(BodyRowOf(t.hostStar, t.planetOrdinal), t.moonOrdinal) >= 0;
    case kTargetNebula: return t.index >= 0 && t.index < kNebulaCount;
    case kTargetCluster: return t.index >= 0 && t.index < kClusterCount;
    case kTargetGalaxy: return t.index >= 0 && t.index < kGalaxyCount;
    default: return false;
  }
}

}  // namespace

// ---- SelectNextObject, SelectPreviousObject ----

void SelectNextObject() {
  if (!TargetValid()) return;
  TravelActive = 1;
  PreviousSelectedObject.index = SelectedObject.index;
  PreviousSelectedObject.kind = SelectedObject.kind;
  TargetState& t = SelectedObject;
  switch (t.kind) {
    case kTargetStar:
      if (StarCatalog.planetCount[t.index] > 0 && SystemEntered(t.index))
        SelectBodyTarget(t.index, 1);
      else
        StepToNextStarFrom(t.index);
      break;
    case kTargetPlanet: {
      int row = BodyRowOf(t.hostStar, t.planetOrdinal);
      if (MoonCountOf(row) > 0 && SceneScale > 4)
        SelectMoonTarget(row, 1);
      else
        AfterPlanet(t.hostStar, t.planetOrdinal);
      break;
    }
    case kTargetMoon: {
      int row = BodyRowOf(t.hostStar, t.planetOrdinal);
      int m = t.moonOrdinal;
      PreviousSelectedObject.moonOrdinal = m;
      t.moonOrdinal = m + 1;
      if (m + 1 <= MoonCountOf(row) && SceneScale >= 4)
        SelectMoonTarget(row, m + 1);
      else
        AfterPlanet(t.hostStar, t.planetOrdinal);
      break;
    }
    default: StepForwardIn(t.kind, t.index); break;
  }
}

void SelectPreviousObject() {
  if (!TargetValid()) return;
  TravelActive = 1;
  PreviousSelectedObject.index = SelectedObject.index;
  PreviousSelectedObject.kind = SelectedObject.kind;
  TargetState& t = SelectedObject;
  switch (t.kind) {
    case kTargetStar: StepPreviousFromStar(t.index); break;
    case kTargetPlanet: {
      int host = t.hostStar, k = t.planetOrdinal;
      PreviousSelectedObject.planetOrdinal = k;
      t.planetOrdinal = k - 1;
      if (k - 1 < 1 || SceneScale < 4) {
        t.planetOrdinal = 0;
        SetTarget(kTargetStar, host);
        PreviousSelectedObject.index = host;
        break;
      }
      int row = BodyRowOf(host, k - 1);
      if (MoonCountOf(row) > 0 && SceneScale > 4) {
        SelectedObject.hostStar = host;
        SelectMoonTarget(row, MoonCountOf(row));
      } else {
        SelectBodyTarget(host, k - 1);
      }
      break;
    }
    case kTargetMoon: {
      int m = t.moonOrdinal;
      PreviousSelectedObject.moonOrdinal = m;
      t.moonOrdinal = m - 1;
      if (m - 1 >= 1 && SceneScale >= 4) {
        SelectMoonTarget(BodyRowOf(t.hostStar, t.planetOrdinal), m - 1);
      } else {
        t.moonOrdinal = 0;
        SelectBodyTarget(t.hostStar, t.planetOrdinal);
      }
      break;
    }
    default: StepBackwardIn(t.kind, t.index); break;
  }
}

// ---- SelectNextObjectType ----

namespace {

constexpr double kUnitsPerLightYear = 64320;  // as the shortcut goals and far limits reckon

Vector3d CataloguePosition(int kind, int i) {
  switch (kind) {
    case kTargetNebula: return {NebulaCatalog.x[i], NebulaCatalog.y[i], NebulaCatalog.z[i]};
    case kTargetCluster: return {ClusterCatalog.x[i], ClusterCatalog.y[i], ClusterCatalog.z[i]};
    case kTargetGalaxy: return {GalaxyCatalog.x[i], GalaxyCatalog.y[i], GalaxyCatalog.z[i]};
    default: return {StarCatalog.x[i], StarCatalog.y[i], StarCatalog.z[i]};
  }
}

// The first object of a family (index 0 whatever the masks and steps say).
void SelectFirstOfFamily(int kind) {
  double s = SceneScale, d = ArrivalDistance;
  SetTarget(kind, 0);
  if (kind == kTargetStar) {
    StarArrivalDistance(0, d);
    OrbitDistanceGoal = s;
  } else {
    // The family's object numbers, its far limit and the orbit to start from (light years at
    // scale 1).
    struct Reach {
      int base;
      double limit, orbit;
    };
    Reach r = kind == kTargetNebula    ? Reach{NebulaSliceObjects.base, 15000, 5}
              : kind == kTargetCluster ? Reach{ClusterObjects.base, 15000, 5}
                                       : Reach{GalaxyObjects.base, 500000, 25};
    if (kind == kTargetNebula)
      NebulaArrivalDistance(0, 0.5 / 3, d);
    else if (kind == kTargetCluster)
      ClusterArrivalDistance(0, d);
    else
      GalaxyArrivalDistance(0, d);
    TargetObjectBase = r.base;
    TargetMaxDistance = r.limit * kUnitsPerLightYear * s;
    OrbitDistanceGoal = r.orbit * kUnitsPerLightYear * s;
  }
  ArrivalDistance = d;
  TargetPosition = CataloguePosition(kind, 0);
}

}  // namespace

void SelectNextObjectType() {
  TargetState& t = SelectedObject;
  int oldKind = t.kind;
  bool body = oldKind == kTargetPlanet || oldKind == kTargetMoon;
  ArrivedTarget = -1;
  PreviousSelectedObject.index = t.index;
  if (PreviousSelectedObject.kind == kTargetPlanet || PreviousSelectedObject.kind == kTargetMoon)
    PreviousSelectedObject.index = t.hostStar;
  if ((oldKind == kTargetStar || body) && t.index != kGalacticCentre) {
    // On to the galactic centre.
    SetTarget(kTargetStar, kGalacticCentre);
    if (body) PreviousSelectedObject.index = t.hostStar;
    PreviousSelectedObject.kind = kTargetStar;
    double d = ArrivalDistance;
    if (StarArrivalDistance(kGalacticCentre, d)) ArrivalDistance = d;
    TargetPosition = CataloguePosition(kTargetStar, kGalacticCentre);
    OrbitDistanceGoal = 200 * SceneScale;
  } else {
    PreviousSelectedObject.kind = oldKind;
    SelectFirstOfFamily(oldKind == kTargetGalaxy ? kTargetStar : NextFamily(oldKind));
  }
  DistanceShortcutGoal = 3 * ArrivalDistance;
  if (DistanceShortcutGoal > OrbitDistance) OrbitDistanceGoal = DistanceShortcutGoal;
  MoveDirection = 1;
  const Vector3d& p = TargetPosition;
  TargetDistanceSq = p.x * p.x + p.y * p.y + p.z * p.z;
  OrbitDistance = DistanceShortcutGoal = std::sqrt(TargetDistanceSq);
  DistanceShortcutCloser = DistanceShortcutFurther = 0;
}

// ---- RestoreSavedTarget ----

void RestoreSavedTarget() {
  CameraPitch = eng::CameraAngleXCur();
  CameraYaw = eng::CameraAngleYCur();
  CameraRoll = eng::CameraAngleZCur();
  // The point straight ahead, so that the camera looks the same way without its roll.
  eng::SetCameraRangeCur(10, 100);
  eng::PickScreen(ViewCentreX, ViewCentreY, 10);
  eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  eng::RotateCameraCur(0, 0, 0);
  eng::PointCameraCur(eng::GetPickVectorX(), eng::GetPickVectorY(), eng::GetPickVectorZ());
  CameraMoved = 0;

  int kind = SavedSelectedObject.kind;
  TargetState saved = SelectedObject;
  saved.index = SavedSelectedObject.index;
  saved.kind = kind;
  TargetState current = SelectedObject;
  SelectedObject = saved;
  if (!TargetValid()) {
    SelectedObject = current;  // a stale saved target is never looked up
    return;
  }
  if (kind != kTargetPlanet && kind != kTargetMoon) {
    PreviousSelectedObject.index = SavedSelectedObject.previousIndex;
    return;
  }
  // A body stays the target only inside its own system.
  int host = SelectedObject.hostStar;
  if (!(eng::ObjectExists(SelectedObject.index) && EnteredSystemStar == host)) SetTarget(kTargetStar, host);
  PreviousSelectedObject.index = host;
}
