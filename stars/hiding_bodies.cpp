// The bodies of the entered system that hide what lies behind them: a star behind a planet,
// a moon or the system's own star is not drawn, and the close star behind a body shows no
// glare. Gathered once a star-field pass, as the bodies stand for the frame's picture.
#include <algorithm>
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "stars/near_star.h"
#include "stars/state.h"

namespace {

// A shown object as a sphere of its largest extent across: no star shows through the limb of
// a flattened planet, for a sliver of sky beyond its poles.
void AddHidingBody(int object) {
  HidingBodyList& list = HidingBodies;
  if (list.count >= kHidingBodySlots) return;
  const plat::ObjectState* o = plat::Object(object);
  if (!o || !o->shown || !o->included || !o->model) return;
  const double x = o->x, y = o->y, z = o->z;
  const double r = std::max({eng::ObjectSizeX(object, 1), eng::ObjectSizeY(object, 1), eng::ObjectSizeZ(object, 1)}) / 2;
  const double distanceSq = x * x + y * y + z * z;
  // The camera inside it, or a body too small to hide a pixel.
  if (!(r > 0) || distanceSq <= r * r) return;
  if (!(ComputeScreenSize(float(2 * r), float(distanceSq)) > MinimumScreenSize)) return;
  const int k = list.count++;
  const double d = std::sqrt(distanceSq);
  list.x[k] = x, list.y[k] = y, list.z[k] = z;
  list.radiusSq[k] = r * r;
  list.beyondSq[k] = (d + r) * (d + r);
}

}  // namespace

void GatherHidingBodies() {
  HidingBodies.count = 0;
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount || s == kGalacticCentre || SceneScale < 4) return;
  AddHidingBody(StarObjects.Number(s));
  const RowRange rows = StarRows(s);
  for (int r = rows.first; r < rows.end; ++r) {
    const int kind = PlanetCatalog.kind[r];
    if (kind != kCentreOfMassKind && kind != kBeltKind) AddHidingBody(BodyObjects.Number(s + r));
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) AddHidingBody(MoonObjects.Number(m));
  }
}

bool BodyHidesPoint(double x, double y, double z) {
  const HidingBodyList& list = HidingBodies;
  const double pointSq = x * x + y * y + z * z;
  for (int k = 0; k < list.count; ++k) {
    // Only a point beyond the body's far side, in front of the camera.
    if (pointSq <= list.beyondSq[k]) continue;
    const double along = x * list.x[k] + y * list.y[k] + z * list.z[k];
    if (along <= 0) continue;
    // The body's centre nearer the line of sight than its radius.
    const double centreSq = list.x[k] * list.x[k] + list.y[k] * list.y[k] + list.z[k] * list.z[k];
    if (centreSq - along * along / pointSq < list.radiusSq[k]) return true;
  }
  return false;
}
