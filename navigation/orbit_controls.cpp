// The orbital camera's controls: Up, Down and the wheel bring it closer or take it further,
// the arrows and U and J move it about the target, the mouse does both, the distance
// shortcuts glide to a chosen distance, and the automatic field of view drifts back to 55.
//
// Contents
//   Limits of each form
//   Closer and Further
//   Field of view
//   Angles
//   Distance shortcuts
//   User tips
//   RunOrbitControls
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/key_commands.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/travel_form.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr int kRequestMoveUp = 40128, kRequestMoveDown = 40129, kRequestMoveRight = 40130,
              kRequestMoveLeft = 40131, kRequestFront = 40137, kRequestBack = 40138;
// 15000 x 64320 scene units at scale 1: the star form's far limit.
constexpr double kStarFarLimit = 964800000.0;
constexpr int64_t kShortcutLimitMs = 15000;

bool Arrived() { return ArrivedTarget == SelectedObject.index; }

// ---- Limits of each form ----

double FarLimit(TravelForm f) {
  switch (f) {
    case TravelForm::kStar: return SceneScale * kStarFarLimit;
    case TravelForm::kPlanet:
    case TravelForm::kMoon: return SceneScale * 100;
    case TravelForm::kDeepSky: return TargetMaxDistance;
  }
  return 0;
}

void ApplyNearLimit(TravelForm f) {
  if (f == TravelForm::kStar && OrbitDistance < ArrivalDistance) OrbitDistance = ArrivalDistance;
  if (f == TravelForm::kDeepSky && OrbitDistance < 3 * ArrivalDistance) OrbitDistance = 3 * ArrivalDistance;
}

bool IsBodyForm(TravelForm f) { return f == TravelForm::kPlanet || f == TravelForm::kMoon; }

// ---- Closer and Further ----

void StopShortcuts() { DistanceShortcutCloser = DistanceShortcutFurther = 0; }

// One wheel step: the follower catches the wheel within the frame when it is near.
void WheelStep(bool byWheel) {
  if (!byWheel) return;
  WheelPosition = ApproachValue(WheelGoal, WheelPosition, 2);
  if (std::fabs(WheelGoal - WheelPosition) < 50) {
    WheelPosition = WheelGoal;
    if (PenTouchInput) CameraOffsetDistance *= 25;
  }
}

void AfterDistanceStep() {
  MoveInterval = FrameTime - LastMoveTime;
  if (MoveInterval < 1000)
    UpdateCameraOffset();
  else
    DecayCameraOffset();
  LastMoveTime = FrameTime;
}

void SetFieldOfView() {
  eng::SetCameraFovCur(CameraFov);
  eng::GetProjectionMatrix(3);
}

void Closer(TravelForm f, bool upKey) {
  bool wheel = WheelPosition < WheelGoal;
  if (!(upKey || wheel || CommandRequest(kRequestFront))) return;
  CommandRequest(kRequestFront) = 0;
  StopShortcuts();
  WheelStep(wheel);
  if (OrbitDistance > CameraOffsetDistance) {
    OrbitDistance -= CameraOffsetDistance;
  } else if (OrbitDistance > 0) {
    // A step longer than the way left shrinks until it is not: the centre is never reached.
    while (CameraOffsetDistance > OrbitDistance) CameraOffsetDistance *= 0.75;
    if (CameraOffsetDistance < OrbitDistance) OrbitDistance -= CameraOffsetDistance;
  }
  AfterDistanceStep();
  ApplyNearLimit(f);
  MoveDirection = 1;
}

void Further(TravelForm f, bool downKey) {
  bool wheel = WheelGoal < WheelPosition;
  double limit = FarLimit(f);
  if (!(downKey || wheel || CommandRequest(kRequestBack)) || OrbitDistance >= limit) return;
  CommandRequest(kRequestBack) = 0;
  StopShortcuts();
  WheelStep(wheel);
  OrbitDistance += CameraOffsetDistance;
  AfterDistanceStep();
  if (OrbitDistance > limit) {
    OrbitDistance = limit;
  } else if (limit - OrbitDistance < SceneScale && CameraFov < 64.5f) {
    // At the far limit a step widens the view instead.
    CameraFov = std::fmin(CameraFov + (SlowModifierHeld ? 0.5f : 2.0f), 64.5f);
    SetFieldOfView();
  }
  MoveDirection = -1;
}

// ---- Field of view ----

void AutomaticFieldOfView() {
  if (!AutoFovOn || CameraFov == 55.0f || WheelGoal != WheelPosition || FrameTime - LastMoveTime <= 3000) return;
  CameraFov += CameraFov < 55.0f ? 0.05f : -0.05f;
  if (std::fabs(CameraFov - 55.0f) < 0.1f) {
    CameraFov = 55.0f;
    WheelPosition = WheelGoal;
  }
  SetFieldOfView();
}

// ---- Angles ----

void TurnAndRaise(double s) {
  if (eng::LeftKey() || TakeRequest(kRequestMoveLeft)) OrbitAzimuthGoal += s;
  if (eng::RightKey() || TakeRequest(kRequestMoveRight)) OrbitAzimuthGoal -= s;
  if (TypedOneOf("Jj") || KeyHeld('J') || TakeRequest(kRequestMoveDown)) OrbitElevationGoal += s;
  if (TypedOneOf("Uu") || KeyHeld('U') || TakeRequest(kRequestMoveUp)) OrbitElevationGoal -= s;
  if (MouseTurnsCamera()) {
    double dy = MouseMovement.y * s, dx = MouseMovement.x * s;
    if (PenTouchInput) {
      dy /= -100;
      dx /= 100;
    }
    OrbitAzimuthGoal = NormalizeAngle(OrbitAzimuthGoal + dx);
    OrbitElevationGoal = NormalizeAngle(OrbitElevationGoal + dy);
  }
}

void EaseAngles(TravelForm f) {
  // The camera stops just short of the poles.
  if (OrbitElevationGoal > 268) OrbitElevationGoal = 269;
  if (OrbitElevationGoal < 92) OrbitElevationGoal = 91;
  if (f == TravelForm::kStar || f == TravelForm::kPlanet) {
    PreviousOrbitAzimuth = OrbitAzimuth;
    PreviousOrbitElevation = OrbitElevation;
  }
  OrbitAzimuth = ApproachAngle(float(OrbitAzimuthGoal), float(OrbitAzimuth), 5);
  OrbitElevation = ApproachAngle(float(OrbitElevationGoal), float(OrbitElevation), 5);
}

// ---- Distance shortcuts ----

bool ShortcutDone(bool extraEnd) {
  bool reached = DistanceShortcutGoal != 0 && std::fabs(1 - OrbitDistance / DistanceShortcutGoal) <= 0.00001;
  return reached || FrameTime - DistanceShortcutStart > kShortcutLimitMs || extraEnd;
}

void DistanceShortcuts(TravelForm f) {
  if (DistanceShortcutCloser) {
    if (ShortcutDone(IsBodyForm(f) && OrbitDistance <= 3 * ArrivalDistance))
      DistanceShortcutCloser = 0;
    else
      OrbitDistance = ApproachValue(float(DistanceShortcutGoal), float(OrbitDistance), 10);
    int s = SelectedObject.index;
    if (f == TravelForm::kStar && SceneScale > 4 && s >= 0 && s < kStarCount && StarCatalog.variableType[s] != 0 &&
        DistanceShortcutGoal < 3 * ArrivalDistance)
      DistanceShortcutGoal = 3 * ArrivalDistance;
  }
  if (DistanceShortcutFurther) {
    if (ShortcutDone(IsBodyForm(f) && OrbitDistance >= SceneScale * 100)) {
      DistanceShortcutFurther = 0;
    } else {
      // It starts slowly and speeds up.
      TravelEasing = ApproachValue(10, float(TravelEasing), 10);
      OrbitDistance = ApproachValue(float(DistanceShortcutGoal), float(OrbitDistance), float(TravelEasing));
    }
  }
}

// ---- User tips ----

// Mouse moves that do not steer the camera bring up the tip on mouse control now and then.
void CountMouseMovesForTip() {
  if (MouseTurnsCamera() || !UserTipsOn || (MouseMovement.x == 0 && MouseMovement.y == 0)) return;
  if (TipShowCounts[0] >= 1000) return;
  int count = ++TipShowCounts[0];
  if (count == 100 || count == 500 || count == 900) {
    for (int i = 0; i < 13; ++i) TipVisible[i] = i == 0 ? 1 : 0;
    TipShowing = 0;
  }
}

}  // namespace

// ---- RunOrbitControls ----

TravelForm FormOfTarget() {
  switch (SelectedObject.kind) {
    case kTargetStar: return TravelForm::kStar;
    case kTargetPlanet: return TravelForm::kPlanet;
    case kTargetMoon: return TravelForm::kMoon;
    default: return TravelForm::kDeepSky;
  }
}

void RunOrbitControls(TravelForm f) {
  double s = CameraFov / 55.0;
  if (SlowModifierHeld) s /= 10;
  bool up = eng::UpKey() != 0, down = eng::DownKey() != 0;
  if (Arrived()) {
    Closer(f, up);
    Further(f, down);
  }
  if (!up && !down) DecayCameraOffset();
  AutomaticFieldOfView();
  if (Arrived()) TurnAndRaise(s);
  EaseAngles(f);
  DistanceShortcuts(f);
  if (f == TravelForm::kPlanet) CountMouseMovesForTip();
}
