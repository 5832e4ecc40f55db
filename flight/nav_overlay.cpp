// The navigation displays' driver: whether the two displays show, which map goes into which,
// and the one flush of the line and point batches; and the ship's and target's marks.
#include <algorithm>
#include <cmath>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/nav_map.h"
#include "flight/state.h"
#include "platform/engine/error.h"
#include "spaceship/state.h"
#include "stars/state.h"

using navmap::Argb;

namespace {

// Both centres are written by PlaceDisplayCentres in the navigator's panel, which moves them with
// the ship.
const float* MainCentre() { return OverlayAnchorA; }
const float* SmallCentre() { return OverlayAnchorB; }

bool MapsShown() {
  // From outside, the ship must also look large enough. In the navigator's seat the panel's layout
  // must have found its anchors on the screen, which clears the stale mark.
  const bool outside = SpaceshipOptions.showHudFromOutside && ShipCameraView > 2 && ShipApparentSize > 100;
  const bool navigator = ShipCameraView == 1 && !HudPanelsStale[1];
  return outside || navigator;
}

// Near the nearest body and the target at it too: both within the same tolerance.
bool CloseToTarget(bool targetInSystem) {
  const double tolerance = 0.01 * SceneScale;
  // The asteroids game waives the ship's half of the test, not the target's.
  const bool atBody = std::fabs(NearestObjectOriginDistance - NearestObject.radius) < tolerance || AsteroidsGameActive;
  return atBody && targetInSystem && std::fabs(ShipTarget.originDistance - NearestObject.radius) < tolerance;
}

void SeedBodyTrail() {
  // Every point carries the nearest object's index and kind, with a zero position. The active mark
  // keeps the trail from being reseeded on each frame.
  for (BodyTrailPoint& p : BodyTrail) p = {0, 0, 0, NearestObject.index, NearestObject.kind};
  BodyTrailCursor = 0;
  BodyTrailActive = 1;
}

void ClearBodyTrail() {
  for (BodyTrailPoint& p : BodyTrail) p = {};
  BodyTrailCursor = 0;
  BodyTrailActive = 0;
}

void Marks(bool preferSystem, float scale, const float* c) { DrawNavPositionMarks(preferSystem, scale, c[0], c[1], c[2]); }
void SystemMap(float scale, const float* c) { DrawSystemMap(scale, c[0], c[1], c[2]); }
void SphereGrid(float scale, const float* c) { DrawNavSphereGrid(scale, c[0], c[1], c[2]); }
void StarPoints(float scale, const float* c) { DrawNavStarPoints(scale, c[0], c[1], c[2]); }

// Three cases, nearest first: at the target body, target in the entered system, target elsewhere.
// The functions called here only fill the batches that DrawNavigationLines flushes, so the flush
// must follow.
void DrawMaps() {
  const bool targetInSystem = navmap::TargetInSystem();
  if (CloseToTarget(targetInSystem)) {
    if (!BodyTrailActive) SeedBodyTrail();
    DrawProximityMap(1.0f);
    SystemMap(0.5f, SmallCentre());
    Marks(true, 0.5f, SmallCentre());
    return;
  }
  if (BodyTrailActive) ClearBodyTrail();
  if (targetInSystem) {
    SystemMap(1.0f, MainCentre());
    if (EnteredSystemStar == 0) SphereGrid(1.0f, MainCentre());
    SphereGrid(0.5f, SmallCentre());
    StarPoints(0.5f, SmallCentre());
    Marks(false, 0.5f, SmallCentre());
    Marks(true, 1.0f, MainCentre());
    return;
  }
  SphereGrid(1.0f, MainCentre());
  DrawNavConstellationBounds();
  DrawNavConstellationFigure();
  StarPoints(1.0f, MainCentre());
  // Between the stars the small display stays empty in this case.
  if (EnteredSystemStar > -1) {
    SystemMap(0.5f, SmallCentre());
    Marks(true, 0.5f, SmallCentre());
  }
  Marks(false, 1.0f, MainCentre());
}

}  // namespace

void DrawNavigationLines() {
  // Written as a negation so that a fade that is not a number also draws nothing.
  if (!(GaugeFade > 0)) return;
  if (!MapsShown()) {
    // The trail keeps recording while nothing of it is drawn.
    DrawShipTrail(1.0f, 1.0f, MainCentre()[0], MainCentre()[1], MainCentre()[2], true);
    return;
  }
  DrawMaps();
  const bool depthTest = ShipCameraView > 2 && !BloomOn;
  FlushNavLines(depthTest);
  if (MainCameraRecord)
    FlushNavPoints(MainCameraRecord, depthTest);
  else
    plat::SetError(plat::kErrCameraRecordMissing);
}

void DrawNavPositionMarks(bool preferSystem, float scale, float cx, float cy, float cz) {
  const int e = EnteredSystemStar;
  // A target inside the system uses the system frame when preferred or at full scale; a star as
  // target uses it only when preferred. Otherwise the reference is star 0.
  const bool systemFrame = navmap::InSystem() && ((navmap::TargetInSystem() && (preferSystem || scale >= 1)) ||
                                                  (ShipTargetKind == 0 && preferSystem));
  const int ref = systemFrame ? e : 0;
  const float k = systemFrame ? NavSystemMapUnit(scale) : NavInterstellarMapUnit(scale);
  const navmap::Placement map(k, cx, cy, cz, StarCatalog.x[ref], StarCatalog.y[ref], StarCatalog.z[ref]);
  if (map.Usable()) {
    // With a planet as target, the half-scale system map marks the ship alone, while the
    // half-scale star map, called without the preference, marks both.
    const bool target = systemFrame ? scale > 0.5f : !preferSystem;
    if (target)
      AddNavPoint(navmap::kGreen, map.X(ShipTarget.x), map.Y(ShipTarget.y), map.Z(ShipTarget.z), 4);
    // The ship stands at the scene origin.
    AddNavPoint(navmap::kRed, map.X(0), map.Y(0), map.Z(0), 4);
  }
  // Outside the test above, so the trail is called even when the map's unit is unusable.
  DrawShipTrail(k, scale, cx, cy, cz, false);
}
