// The floating origin: the engine camera stays at (0, 0, 0) and the world moves the other way
// by the camera's displacement of the step.
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/world_shift.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// The Sun farther than 5000 light-years (at 63240 AU each) times the scene scale.
constexpr double kRebaseDistanceAu = 316200000.0;

// Works in place on any table with x, y and z columns; count must not exceed their length.
template <typename Table>
void ShiftColumns(Table& table, int count, const Vector3d& d) {
  for (int i = 0; i < count; ++i) {
    table.x[i] -= d.x;
    table.y[i] -= d.y;
    table.z[i] -= d.z;
  }
}

}  // namespace

void ShiftWorld(const Vector3d& d, int keptStar) {
  StarColumns& stars = StarCatalog;
  if (keptStar >= 0 && keptStar < kStarCount) {
    // The kept star's position is copied back rather than recomputed, because subtracting d and
    // adding it again could change the last bits. An index outside the catalogue, such as -1,
    // keeps no star.
    double x = stars.x[keptStar], y = stars.y[keptStar], z = stars.z[keptStar];
    ShiftColumns(stars, kStarCount, d);
    stars.x[keptStar] = x;
    stars.y[keptStar] = y;
    stars.z[keptStar] = z;
  } else {
    ShiftColumns(stars, kStarCount, d);
  }
  if (ShowNebulae) ShiftColumns(NebulaCatalog, kNebulaCount, d);
  if (ShowClusters) ShiftColumns(ClusterCatalog, kClusterCount, d);
  if (ShowGalaxies) ShiftColumns(GalaxyCatalog, kGalaxyCount, d);
  // Moves with every shift, even when catalogues are hidden and skipped above, so it carries the
  // running total that FinishWorldShift measures.
  CatalogueOrigin.x -= d.x;
  CatalogueOrigin.y -= d.y;
  CatalogueOrigin.z -= d.z;
  if (BeltCloseUpActive) {
    BeltCloseUpCentre[0] = float(BeltCloseUpCentre[0] - d.x);
    BeltCloseUpCentre[1] = float(BeltCloseUpCentre[1] - d.y);
    BeltCloseUpCentre[2] = float(BeltCloseUpCentre[2] - d.z);
    for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i) {
      int object = AsteroidObjectBase + i;
      if (!eng::ObjectExists(object)) continue;
      eng::PositionObject(object, float(eng::ObjectPositionX(object) - d.x), float(eng::ObjectPositionY(object) - d.y),
                          float(eng::ObjectPositionZ(object) - d.z));
    }
  }
}

// WorldShift is overwritten even when the result is false. A step from 10 to 13 gives 3, and a
// star at 100 then moves to 97.
bool TakeWorldShift() {
  WorldShift.x = CameraStep.x - CameraStepStart.x;
  WorldShift.y = CameraStep.y - CameraStepStart.y;
  WorldShift.z = CameraStep.z - CameraStepStart.z;
  return WorldShift.x != 0 || WorldShift.y != 0 || WorldShift.z != 0;
}

void RebaseOrigin() {
  if (TakeWorldShift()) ShiftWorld(WorldShift, -1);
}

// Call after the shift, since it reads the moved CatalogueOrigin. Squares are compared to avoid a
// root: at scale 1 the Sun must be beyond 316200000. Disarming makes the request fire once, until
// RebaseArmed is set to 1 again.
void FinishWorldShift() {
  const Vector3d& o = CatalogueOrigin;
  CatalogueOriginDistanceSq = o.x * o.x + o.y * o.y + o.z * o.z;
  double limit = SceneScale * kRebaseDistanceAu;
  if (RebaseArmed == 1 && limit * limit < StarDistanceSq[0]) {
    RebaseRequested = 1;
    RebaseArmed = 0;
  }
}
