// The near star of the star-field pass: a star within its object range gets its objects, may
// enter its system, and is placed, turned, sized, labelled and kept as the nearest object
// every pass; the same runs without creation or entering for a near star off screen.
//
// Contents
//   Companion list, nearest object
//   Placement, corona and label
//   Variability and rotation
//   The near-star pass (UpdateNearStar, UpdateNearStarOffScreen)
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/lights.h"
#include "platform/engine/objects.h"
#include "platform/engine/sound.h"
#include "spaceship/state.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// Multiplied by BodyScale * 100, this takes a catalogue star radius to scene units, in
// BlackHoleReach and CoronaSize alike.
constexpr double kSolarRadii = 109.12271881103516;
// The galactic centre's catalogue radius less this is its black hole's reach.
constexpr double kBlackHoleRadiusOffset = 3989;

// ---- Companion list, nearest object ----

bool InCompanionList(int i) {
  for (int k = 0; k <= kCompanionListLength && CompanionList[k] >= 0; ++k)
    if (CompanionList[k] == i) return true;
  // The search ends at the first negative entry. For a multiple star, RunNearStar takes false as
  // the sign to sort the companions again.
  return false;
}

// Scene units. A catalogue radius of 3999 would leave 10 after the offset and 8 after the 0.8,
// before scaling; a radius below the offset would give a negative reach.
double BlackHoleReach() {
  return (double(StarCatalog.radius[kGalacticCentre]) - kBlackHoleRadiusOffset) * 0.8 * BodyScale * 100 * kSolarRadii;
}

void ConsiderNearestNearStar(int i) {
  const double s = SceneScale;
  const bool entered = i == EnteredSystemStar && (SelectedObject.kind == kTargetStar || StarCatalog.planetCount[i] == 0);
  const bool firstMember = i == CompanionList[0] && s > 4;
  // A star with stellar bodies passes only below scale 4, while the first-member route needs a
  // scale above 4, so such a star can get in only as the entered one.
  if (!(entered || firstMember) || !(!HasStellarBodies[i] || s < 4)) return;
  // Squared distances are compared, so no root is needed. On a tie the object found earlier stays,
  // and a NaN distance is turned away too.
  if (!(StarDistanceSq[i] < NearestObject.distanceSq)) return;
  NearestObject.distanceSq = StarDistanceSq[i];
  NearestObject.radius = i == kGalacticCentre ? float(BlackHoleReach() + CameraNearRange) : StarObjectRadius[i];
  NearestObject.kind = kTargetStar;
  NearestObject.index = i;
}

// ---- Placement, corona and label ----

void PlaceAtStar(int object, int i) {
  eng::PositionObject(object, float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i]));
}

void PlaceBodiesMarker(int i) {
  const int light = StarBodyMarkerLights.Number(i);
  PlaceAtStar(StarBodyMarkerObjects.Number(i), i);
  bool lit = true;
  if (OrbitLinesMode == 1) {
    GalleryLightFade = OrbitLineAlpha;
  } else if (GalleryLightFade >= 1) {
    // The fade drops by one per call, not by elapsed time. From 2 it goes to 1 and then 0, still
    // lit in both calls; the next call finds 0 and hides the light.
    --GalleryLightFade;
  } else {
    lit = false;
  }
  if (lit) {
    eng::PositionLight(light, float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i]));
    eng::ShowLight(light);
  } else {
    eng::HideLight(light);
  }
  eng::FadeObjectInt(StarBodyMarkerObjects.Number(i), GalleryLightFade);
}

// Unmeasured, this is the size stored before this pass reached its sizing step, which runs after
// placement; measured, it is worked out now from the catalogue diameter and the current distance.
float CoronaSize(int star, bool measured) {
  if (!measured) return StarApparentSize[star];
  return ComputeScreenSize(float(StarCatalog.radius[star] * 2.0 * BodyScale * 100 * kSolarRadii),
                           float(StarDistanceSq[star]));
}

void ChooseCorona(int i) {
  if (CoronaEffectLevel < 1) {
    ForEachMemberSlot(i, FadeMemberCorona);
    return;
  }
  const int type = StarCatalog.variableType[i];
  // Types 1, 4 and above are measured afresh; non-variable stars and types 2 and 3 use the stored
  // size.
  const bool measured = !(type < 1 || type == 2 || type == 3);
  if (CoronaSize(i, measured) > 200) {
    ForEachMemberSlot(i, AnimateMemberCorona);
    return;
  }
  if (StarCatalog.multipleCode[i] != 1) {
    FadeStarCorona();
    return;
  }
  // A small member leaves the corona alone while another listed member is still above 200, and
  // fades it only when none is. The choice of measured or stored size comes from star i's type for
  // all of them.
  for (int k = 0; k <= CompanionCount && k < kCompanionListLength && CompanionList[k] >= 0; ++k)
    if (CoronaSize(CompanionList[k], measured) > 200) return;
  ForEachMemberSlot(i, FadeMemberCorona);
}

void PlaceNearStar(int i) {
  // Such a star is shown by its marker and light alone: its own object is not moved here, and it
  // gets no loop sound or corona.
  if (HasStellarBodies[i]) {
    PlaceBodiesMarker(i);
    return;
  }
  PlaceAtStar(StarObjects.Number(i), i);
  if (StarSound3D && MusicActive == 1) {
    PlaceSound3D(StarLoopSound, float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i]),
                 StarObjectRadius[i]);
    eng::RotateListener(eng::CameraAngleXCur(), eng::CameraAngleYCur(), eng::CameraAngleZCur());
  }
  if (i != kGalacticCentre) ChooseCorona(i);
}

void QueueNearStarLabel(int i) {
  if (DataLabelMode <= 0) return;
  const bool selected = i == SelectedObject.index && SelectedObject.kind == kTargetStar;
  if (selected) {
    // With CameraMode 2 and no travel under way the label point is the view centre, not the star's
    // stored screen point.
    if (CameraMode == 2 && TravelActive == 0) {
      ProjectedX = ViewCentreX;
      ProjectedY = ViewCentreY;
    } else {
      ProjectedX = int(StarScreenX[i]);
      ProjectedY = int(StarScreenY[i]);
    }
    // Outside a system the selected star is queued without the clear-point test; inside one it
    // falls through and must pass that test like the entered star.
    if (EnteredSystemStar < 0) {
      LabelQueues.starData.Add(i);
      return;
    }
  }
  if (EnteredSystemStar < 0 || !(selected || i == EnteredSystemStar)) return;
  if (IsScreenPointClear(0, i, float(StarDistanceSq[i]), int(StarScreenX[i]), int(StarScreenY[i])))
    LabelQueues.starData.Add(i);
}

// ---- Variability and rotation ----

// The spin angle of the star's own rotation, with its variableFactor as a phase; a star
// without a rotation period does not turn.
bool SpinAngle(int i, double& angle) {
  const double period = StarCatalog.rotationPeriod[i];
  if (!(period != 0) || !std::isfinite(period)) return false;
  // Degrees, one full turn per period: at DayNumber 10 with a period of 25 the turn is 144 plus
  // the phase. The angle is written even when the result is not finite, so callers use it only on
  // true.
  angle = DayNumber * 360 / period + double(StarCatalog.variableFactor[i]);
  return std::isfinite(angle);
}

void AnimateVariable(int i) {
  if (StarCatalog.multipleCode[i] == 1 && InCompanionList(i)) {
    // A member is animated once for each place it holds in the list, so a star listed twice gets
    // two calls. A variable star outside the list that is listed as a body gets none.
    for (int k = 0; k <= CompanionCount && k < kCompanionListLength; ++k)
      if (CompanionList[k] == i) AnimateVariableStar();
    return;
  }
  if (!IsListedAsBody(i)) AnimateVariableStar();
}

void TurnNonVariableStar(int i) {
  const int object = StarObjects.Number(i);
  const float ob = StarCatalog.oblateness[i];
  const int link = StarBodyLink[i];
  double a = 0;
  if (i != kGalacticCentre && !IsListedAsBody(i) && (i == 0 || link < 1 || ob < 90) && SpinAngle(i, a))
    eng::YRotateObject(object, float(NormalizeAngle(-a)));
  // The plane is set before the spin is turned on top of it; the other way round, setting the
  // plane would discard the spin.
  TurnToBodyPlane(object, i);
  if (link >= 1 || IsListedAsBody(i)) {
    bool turns = SpinAngle(i, a);
    // A linked star with oblateness 90 or more takes the moon row's rotation in place of its own.
    // With sense -1, period 10 and DayNumber 5 that is -180 plus the phase; a row without a usable
    // period stops the turn, even if the star has its own.
    if (link >= 1 && ob >= 90 && link < kMoonRows) {
      const double period = MoonCatalog.period[link];
      turns = period != 0 && std::isfinite(period);
      if (turns) a = DayNumber * (MoonCatalog.spinSense[link] * 360 / period) + MoonCatalog.spinPhase[link];
    }
    if (turns) eng::TurnObjectLeft(object, float(NormalizeAngle(a)));
  }
}

void SizeNonVariableStar(int i) {
  if (i == kGalacticCentre)
    StarApparentSize[i] = ComputeScreenSize(float((BlackHoleReach() + 1) * 2), float(StarDistanceSq[i]));
  else
    StarApparentSize[i] = ComputeScreenSize(2 * StarObjectRadius[i], float(StarDistanceSq[i]));
}

// The entered star listed as a body takes that body's apparent size.
void TakeBodySize() {
  // This works on the entered star, which need not be the star of this pass. Row 0 or below counts
  // as no row, and a planet row wins over a moon row.
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return;
  if (StarPlanetRow[s] > 0 && StarPlanetRow[s] < kPlanetRows)
    StarApparentSize[s] = PlanetApparentSize[StarPlanetRow[s]];
  else if (StarMoonRow[s] > 0 && StarMoonRow[s] < kMoonRows)
    StarApparentSize[s] = MoonApparentSize[StarMoonRow[s]];
}

// A round star with ordinary bodies lies in the plane of its outermost body's orbit.
void TurnToSystemPlane(int i) {
  const StarColumns& c = StarCatalog;
  if (OrdinaryBodyCount[i] <= 0 || IsListedAsBody(i) || c.oblateness[i] < 90 || c.planetCount[i] <= 0) return;
  const RowRange rows = StarRows(i);
  if (rows.end <= rows.first || PlanetCatalog.kind[rows.first] == kBeltKind) return;
  // The end of the range is exclusive: rows 12 to 20 make 19 the outermost body. If its
  // inclination is 0, the system's orientation is used instead.
  const int last = rows.end - 1;
  const float* a = PlanetCatalog.inclination[last] != 0 ? BodyTiltAngles[last] : SystemOrientation;
  const int object = StarObjects.Number(i);
  eng::SetObjectRotationXyz(object);
  eng::RotateObject(object, a[0] + StarTiltX[i] / 10, a[1], a[2] + StarTiltZ[i] / 10);
  double spin = 0;
  // The rotation above replaces the one from TurnNonVariableStar, so the spin has to be added
  // again.
  if (SpinAngle(i, spin)) eng::TurnObjectLeft(object, float(NormalizeAngle(spin)));
}

void TurnTheSun() {
  // At DayNumber 10 this is 141.844 + 84.176 = 226.02 degrees. It is the whole angle for the date,
  // not a step since the last pass, so the Sun's tilt must be set afresh before the turn.
  SunRotationAngle = float(NormalizeAngle(DayNumber * 14.1844 + 84.176));
  const int sun = StarObjects.Number(0);
  eng::RotateObject(sun, BodyTiltAngles[0][0], BodyTiltAngles[0][1], BodyTiltAngles[0][2]);
  eng::TurnObjectLeft(sun, SunRotationAngle);
}

void AnimateAndTurn(int i) {
  if (StarCatalog.variableType[i] > 0) {
    AnimateVariable(i);
  } else {
    TurnNonVariableStar(i);
    SizeNonVariableStar(i);
  }
  // This follows the star's own animation and sizing so that the body's size is the one that
  // stays.
  TakeBodySize();
  if (StarCatalog.variableType[i] <= 0) TurnToSystemPlane(i);
  if (i == 0) TurnTheSun();
}

void FinishNearStar(int i) {
  if (HeatHazeOn && !HasStellarBodies[i]) {
    // The two haze objects are shared by all stars, so they end up at the last star finished with
    // haze on.
    PlaceAtStar(StarHeatHazeObjects.Number(0), i);
    PlaceAtStar(StarHeatHazeObjects.Number(1), i);
  }
  CloseStarEffectsShown = 1;
  StarShellShown[i] = 0;
  if (ShownSizePercent > 100) {
    PlaceStar(i, ShownSizePercent);
    // The flag makes the return to normal happen once: after 150 percent, the first pass at 100
    // places the star at 100 and clears it, and later passes skip the call.
    StarShownEnlarged[i] = 1;
  } else if (StarShownEnlarged[i]) {
    PlaceStar(i, 100);
    StarShownEnlarged[i] = 0;
  }
  ToggleFarStarObject();
}

// ---- The near-star pass ----

void RunNearStar(bool onScreen) {
  // The star comes in through ItemCursor. It is held in i and written back after the calls below,
  // so a service that moves the cursor cannot switch the rest of the pass, or the caller, to
  // another star.
  const int i = ItemCursor;
  if (i < 0 || i >= kStarCount) return;
  if (StarCatalog.multipleCode[i] == 1 && !InCompanionList(i)) SortCompanionStars();
  // Entering comes before the nearest-object test, which reads EnteredSystemStar, and before the
  // label is chosen.
  if (onScreen && SceneScale < 4) {
    EnterStarSystem();
    ItemCursor = i;
  }
  ConsiderNearestNearStar(i);
  if (onScreen && !eng::ObjectExists(StarObjects.Number(i))) CreateStarObjects(i);
  ItemCursor = i;
  if (CameraMode < 2 && NearestObject.kind == kTargetStar) {
    KeepCameraOutsideBodies();
    ItemCursor = i;
  }
  PlaceNearStar(i);
  QueueNearStarLabel(i);
  ItemCursor = i;
  if (i == kGalacticCentre)
    UpdateGalacticCentre();
  else if (!HasStellarBodies[i])
    ApproachStar();
  ItemCursor = i;
  AnimateAndTurn(i);
  ItemCursor = i;
  FinishNearStar(i);
  ItemCursor = i;
}

}  // namespace

void UpdateNearStar() { RunNearStar(true); }

void UpdateNearStarOffScreen() { RunNearStar(false); }
