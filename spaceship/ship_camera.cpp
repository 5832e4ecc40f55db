// The spaceship frame's camera: the orbit camera circling the ship by keys, mouse and wheel,
// the on-board cameras looking about or riding with the ship, the free camera, the catalogue
// flowing past the ship, and the field of view eased back or holding a tracked ship's size.
//
// Contents
//   Small helpers
//   Orbit camera
//   On-board cameras
//   RunShipCamera
#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/key_commands.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// ---- Small helpers ----

constexpr int kRequestMoveUp = 40128, kRequestMoveDown = 40129, kRequestMoveRight = 40130,
              kRequestMoveLeft = 40131, kRequestFront = 40137, kRequestBack = 40138;
constexpr double kMetresPerAu = 149597870691;
constexpr double kDegree = std::numbers::pi / 180.0;
// Multiplied by SceneScale, this is the orbit distance from which ZoomOut takes no further step.
constexpr double kStarFarLimit = 964800000.0;
constexpr int64_t kShortcutLimitMs = 15000;
constexpr int kVkLButton = 0x01, kVkControl = 0x11, kVkLControl = 0xA2;
// The automatic easing returns to the default angle. The wheel moves the angle between the lowest
// and the highest, and holding a tracked ship in size stops widening once 55 is reached.
constexpr float kFovDefault = 55.0f, kFovLowest = 5.0f, kFovHighest = 64.5f;

double Length(const Vector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// The high bit of a key's state byte marks it as held; the low bits are masked off.
bool Down(int vk) { return (Key.KeyStates[vk] & 0x80) != 0; }
bool Slow() { return SlowModifierHeld != 0; }

void ApplyFov() {
  eng::SetCameraFovCur(CameraFov);
  eng::GetProjectionMatrix(3);
}

// The ship's place about the camera from the orbit angles and distance.
Vector3d OrbitPlace() {
  // With the elevation at 180, the azimuth at 0 and a distance of 10, this gives (0, 0, -10).
  // TurnOrbit holds the elevation's goal between 91 and 269, where cos(e) is negative.
  const double e = OrbitElevation * kDegree, a = OrbitAzimuth * kDegree;
  return {std::sin(a) * std::cos(e) * OrbitDistance, std::sin(e) * OrbitDistance,
          std::cos(a) * std::cos(e) * OrbitDistance};
}

// Engine units of the ship model into scene units; 0 for a ship of no size.
double SceneUnitsPerModelUnit() {
  // ShipViewSpan / ShipSize is metres per model unit, then astronomical units, then scene units.
  // The test on ShipSize keeps a zero out of the divisor.
  return ShipSize > 0 ? double(ShipViewSpan) / ShipSize / kMetresPerAu * SceneScale : 0;
}

// ---- Orbit camera ----

void WheelStep(bool byWheel) {
  // The caller works out byWheel before this runs, because the step moves WheelPosition towards
  // the goal. Within 50 of the goal the position snaps onto it, and that equality ends the wheel's
  // zoom on the next frame.
  if (!byWheel) return;
  WheelPosition = ApproachValue(WheelGoal, WheelPosition, 2);
  if (std::fabs(WheelGoal - WheelPosition) < 50) {
    WheelPosition = WheelGoal;
    if (PenTouchSeen) CameraOffsetDistance *= 25;
  }
}

void AfterZoom() {
  // The zoom step follows the distance: its goal is a hundredth of the ship's distance, or a
  // thousandth in slow mode, so 2 or 0.2 at a distance of 200. After a pause of a second or more
  // the step decays instead of growing. Called after the distance has changed, it sets the step
  // for the next zoom.
  MoveInterval = FrameTime - LastMoveTime;
  if (MoveInterval >= 1000) {
    DecayCameraOffset();
  } else {
    const double factor = Slow() ? 0.001 : 0.01;
    CameraOffsetDistance = std::max(0.0, double(ApproachValue(float(Length(ShipPosition) * factor),
                                                              float(CameraOffsetDistance), 1)));
  }
  LastMoveTime = FrameTime;
}

void ZoomIn() {
  const bool wheel = WheelPosition < WheelGoal;
  if (!(CommandRequest(kRequestFront) || eng::UpKey() || wheel)) return;
  CommandRequest(kRequestFront) = 0;
  // Zooming by hand cancels a running distance shortcut, which would otherwise pull the distance
  // back to its own goal.
  DistanceShortcutCloser = DistanceShortcutFurther = 0;
  WheelStep(wheel);
  if (CameraOffsetDistance < OrbitDistance) {
    OrbitDistance -= CameraOffsetDistance;
  } else if (OrbitDistance > 0 && CameraOffsetDistance > 0) {
    // A step longer than the way left shrinks until it fits: the ship is never reached.
    while (CameraOffsetDistance > OrbitDistance) CameraOffsetDistance *= 0.75;
    // At a distance of 10, a step of 20 shrinks to 15, 11.25 and then 8.4375, leaving 1.5625. A
    // step exactly equal to the distance passes the loop unchanged and is not taken here.
    if (CameraOffsetDistance < OrbitDistance) OrbitDistance -= CameraOffsetDistance;
  }
  AfterZoom();
  // Applied after AfterZoom, so the step may carry the distance below the limit for a moment but
  // the frame ends at ArrivalDistance or beyond.
  if (OrbitDistance < ArrivalDistance) OrbitDistance = ArrivalDistance;
  MoveDirection = 1;
}

void ZoomOut() {
  const bool wheel = WheelPosition > WheelGoal;
  if (!(CommandRequest(kRequestBack) || eng::DownKey() || wheel) || OrbitDistance >= SceneScale * kStarFarLimit)
    return;
  CommandRequest(kRequestBack) = 0;
  DistanceShortcutCloser = DistanceShortcutFurther = 0;
  WheelStep(wheel);
  OrbitDistance += CameraOffsetDistance;
  AfterZoom();
  // Where the ship is about a pixel high at 55 degrees.
  const double onePixel = double(ViewHeight) * ShipSize * 57.3 / 55;
  // A view 1100 pixels high and a ship of size 10 give a limit of 1100 * 10 * 57.3 / 55 = 11460;
  // 57.3 is degrees per radian.
  if (OrbitDistance > onePixel) OrbitDistance = onePixel;
  MoveDirection = -1;
}

void OrbitFovEasing() {
  if (eng::DownKey() || eng::UpKey()) return;
  DecayCameraOffset();
  // The easing waits until the wheel has settled and three seconds have passed since the last
  // zoom. AutomaticFov runs later in the same frame under the same conditions and adds its own
  // step of 0.1 to this one of 0.05.
  if (AutoFovOn && CameraFov != kFovDefault && WheelPosition == WheelGoal && FrameTime - LastMoveTime > 3000) {
    CameraFov += CameraFov < kFovDefault ? 0.05f : -0.05f;
    eng::SetCameraFovCur(CameraFov);
    if (std::fabs(CameraFov - kFovDefault) < 0.1f) {
      WheelPosition = WheelGoal;
      CameraFov = kFovDefault;
      eng::SetCameraFovCur(CameraFov);
    }
  }
  eng::GetProjectionMatrix(3);
}

void TurnOrbit() {
  // Turning slows with the field of view, so a narrow view stays controllable: at 27.5 degrees a
  // key press turns half a degree, and in slow mode a tenth of that.
  const double f = CameraFov / 55.0, s = Slow() ? f / 10 : f;
  if (TakeRequest(kRequestMoveLeft) || eng::LeftKey()) OrbitAzimuthGoal += s;
  if (TakeRequest(kRequestMoveRight) || eng::RightKey()) OrbitAzimuthGoal -= s;
  if (TakeRequest(kRequestMoveDown) || TypedOneOf("Jj") || KeyHeld('J')) OrbitElevationGoal += s;
  if (TakeRequest(kRequestMoveUp) || TypedOneOf("Uu") || KeyHeld('U')) OrbitElevationGoal -= s;
  double dy = MouseMovement.y * s, dx = MouseMovement.x * s;
  if (PenTouchSeen) {
    dy /= -100;
    dx /= 100;
  }
  OrbitAzimuthGoal = NormalizeAngle(OrbitAzimuthGoal + dx);
  OrbitElevationGoal = NormalizeAngle(OrbitElevationGoal + dy);
  // Just short of the poles.
  if (OrbitElevationGoal > 268) OrbitElevationGoal = 269;
  // Both limits move the goal past the value tested: 268.5 becomes 269 and 91.5 becomes 91.
  // Crossing 90 or 270 would change the sign of the elevation's cosine and throw the camera to the
  // other side of the ship.
  if (OrbitElevationGoal < 92) OrbitElevationGoal = 91;
  PreviousOrbitAzimuth = OrbitAzimuth;
  PreviousOrbitElevation = OrbitElevation;
  // Input changes only the goals; the angles used by OrbitPlace trail behind them, which smooths
  // the motion.
  OrbitAzimuth = ApproachAngle(float(OrbitAzimuthGoal), float(OrbitAzimuth), 5);
  OrbitElevation = ApproachAngle(float(OrbitElevationGoal), float(OrbitElevation), 5);
}

bool ShortcutRunning() {
  // A goal of 0 skips the division, and such a shortcut ends by its time limit alone. Otherwise a
  // relative difference of 0.00001 counts as arrival: 100000.5 has reached 100000.
  const bool reached = DistanceShortcutGoal != 0 && std::fabs(1 - OrbitDistance / DistanceShortcutGoal) <= 0.00001;
  return !reached && FrameTime - DistanceShortcutStart < kShortcutLimitMs;
}

void DistanceShortcuts() {
  if (DistanceShortcutCloser) {
    if (ShortcutRunning()) {
      OrbitDistance = ApproachValue(float(DistanceShortcutGoal), float(OrbitDistance), 10);
      const int s = SelectedObject.index;
      // The index is checked before the catalogue is read. For a variable star the goal is raised
      // to three arrival distances after this frame's step, so the new goal acts from the next
      // frame.
      if (SelectedObject.kind == kTargetStar && s >= 0 && s < kStarCount && StarCatalog.variableType[s] != 0 &&
          SceneScale > 4 && DistanceShortcutGoal < 3 * ArrivalDistance)
        DistanceShortcutGoal = 3 * ArrivalDistance;
    } else {
      DistanceShortcutCloser = 0;
    }
  }
  if (DistanceShortcutFurther) {
    if (ShortcutRunning()) {
      // The easing value is itself eased towards 10 before it is used, so the pull on the distance
      // changes gradually.
      TravelEasing = ApproachValue(10, float(TravelEasing), 10);
      OrbitDistance = ApproachValue(float(DistanceShortcutGoal), float(OrbitDistance), float(TravelEasing));
    } else {
      DistanceShortcutFurther = 0;
    }
  }
}

// The camera's move about the ship becomes a shift of the catalogue the other way.
void OrbitShift() {
  ShipPosition = OrbitPlace();
  const Vector3d& p = ShipPosition;
  const Vector3d& q = ShipPreviousPosition;
  // Smaller moves return without updating ShipPreviousPosition, so they add up until one axis
  // passes the threshold and none of the motion is lost.
  if (std::fabs(p.x - q.x) <= 0.0001 && std::fabs(p.y - q.y) <= 0.0001 && std::fabs(p.z - q.z) <= 0.0001) return;
  const Vector3d d = {q.x - p.x, q.y - p.y, q.z - p.z};
  ShipPreviousPosition = p;
  const double k = SceneUnitsPerModelUnit();
  // This assigns CameraStep rather than adding to it, so it has to come before RunShipCamera adds
  // the ship's drift.
  CameraStep = {d.x * k, d.y * k, d.z * k};
}

void RunOrbitInput() {
  ZoomIn();
  ZoomOut();
  OrbitFovEasing();
  TurnOrbit();
  DistanceShortcuts();
  // Last, because it turns the distance and angles settled by the calls above into this frame's
  // shift.
  OrbitShift();
}

// ---- On-board cameras ----

int View() { return ShipCameraView >= 0 && ShipCameraView < kShipCameraPlaces ? ShipCameraView : 0; }

void LookAbout() {
  const double f = CameraFov / 55.0;
  double dy = MouseMovement.y * f, dx = MouseMovement.x * f;
  if (Slow()) dy /= 10, dx /= 10;
  if (PenTouchSeen) dy /= 100, dx /= 100;
  const float yawTarget = float(-NormalizeAngle(dx));
  float pitchTarget = float(NormalizeAngle(dy));
  if (!SpaceshipOptions.invertYAxis) pitchTarget = -pitchTarget;
  ShipLookYaw = ApproachAngle(yawTarget, ShipLookYaw, 5);
  ShipLookPitch = ApproachAngle(pitchTarget, ShipLookPitch, 5);
  // Roll takes the left button with a mouse, and the control key with a pen. While rolling, the
  // horizontal motion turns the camera about its look axis and the stored view angles stay as they
  // are.
  const bool roll = PenTouchSeen ? Down(kVkControl) && Down(kVkLControl) : Down(kVkLButton);
  if (!roll) {
    eng::YawCamera(0, ShipLookYaw);
    eng::PitchCamera(0, ShipLookPitch);
    // The turns are summed for each view so that RideWithShip can apply them again on top of the
    // ship's orientation.
    ShipViewYaw[View()] += ShipLookYaw;
    ShipViewPitch[View()] += ShipLookPitch;
  } else {
    eng::RollCamera(0, ShipLookYaw);
  }
  if (WheelPosition == WheelGoal) return;
  LastMoveTime = FrameTime;
  const float step = Slow() ? 0.5f : 2.0f;
  // A wheel goal below the position widens the view, one above narrows it. At 63.5 a step of 2
  // stops at 64.5. The step repeats each frame until WheelPosition has caught up with the goal.
  CameraFov = WheelGoal < WheelPosition ? std::min(kFovHighest, CameraFov + step) : std::max(kFovLowest, CameraFov - step);
  eng::SetCameraFovCur(CameraFov);
  WheelPosition = ApproachValue(WheelGoal, WheelPosition, 3);
  if (std::fabs(WheelGoal - WheelPosition) < 1000) WheelPosition = WheelGoal;
  eng::GetProjectionMatrix(3);
}

// The view's alignment with the heading; a camera turned back near the heading snaps straight.
void MeasureViewAlignment(bool snap) {
  ShipViewDirection = {-eng::CameraLookX(0), -eng::CameraLookY(0), -eng::CameraLookZ(0)};
  // Both vectors are negated, so the signs cancel in the product: 1 means looking along
  // ShipForward + ShipPosition. HandleView clears ShipPosition only after this has run.
  Vector3d nine = {-(ShipForward.x + ShipPosition.x), -(ShipForward.y + ShipPosition.y),
                   -(ShipForward.z + ShipPosition.z)};
  const double l = Length(nine);
  if (l > 0) nine = {nine.x / l, nine.y / l, nine.z / l};
  const Vector3d& e = ShipViewDirection;
  ShipViewAlignment = float(nine.x * e.x + nine.y * e.y + nine.z * e.z);
  // 0.99 is the cosine of about 8 degrees. Clearing the stored angles does not turn the camera
  // now; RideWithShip uses the zeros on its next call.
  if (snap && ShipViewAlignment > 0.99f) ShipViewYaw[View()] = ShipViewPitch[View()] = 0;
}

void RideWithShip() {
  eng::SetCameraToObjectOrientationCur(ShipObject);
  // The camera takes the ship's angles first, since the stored yaw and pitch are turns relative to
  // them. Starting from the ship each frame keeps those turns from piling up.
  eng::RotateCameraCur(eng::ObjectAngleX(ShipObject), eng::ObjectAngleY(ShipObject), eng::ObjectAngleZ(ShipObject));
  eng::YawCamera(0, ShipViewYaw[View()]);
  eng::PitchCamera(0, ShipViewPitch[View()]);
  MeasureViewAlignment(true);
}

// Where the camera target lies; false when there is nothing to point at this frame.
bool CameraTargetPlace(Vector3d& p) {
  const int i = NearestObject.index;
  switch (CameraTargetIndex) {
    case 1:
      p = {ShipTarget.x, ShipTarget.y, ShipTarget.z};
      return true;
    case 2:
      switch (NearestObject.kind) {
        case kTargetStar:
          if (i < 0 || i >= kStarCount) return false;
          p = {StarCatalog.x[i], StarCatalog.y[i], StarCatalog.z[i]};
          return true;
        case kTargetPlanet:
          if (i < 0 || i >= kPlanetRows) return false;
          p = {PlanetPosX[i], PlanetPosY[i], PlanetPosZ[i]};
          return true;
        case kTargetMoon:
          if (i < 0 || i >= kMoonRows) return false;
          p = {MoonPosX[i], MoonPosY[i], MoonPosZ[i]};
          return true;
        case kTargetNebula:
          if (i < 0 || i >= kNebulaCount) return false;
          p = {NebulaCatalog.x[i], NebulaCatalog.y[i], NebulaCatalog.z[i]};
          return true;
        case kTargetCluster:
          if (i < 0 || i >= kClusterCount) return false;
          p = {ClusterCatalog.x[i], ClusterCatalog.y[i], ClusterCatalog.z[i]};
          return true;
        case kTargetGalaxy:
          if (i < 0 || i >= kGalaxyCount) return false;
          p = {GalaxyCatalog.x[i], GalaxyCatalog.y[i], GalaxyCatalog.z[i]};
          return true;
        default:
          return false;
      }
    case 3:
      // Inside the system of star 0 the target is the Earth's row; from anywhere else it is star 0
      // itself.
      if (EnteredSystemStar == 0)
        p = {PlanetPosX[kEarthRow], PlanetPosY[kEarthRow], PlanetPosZ[kEarthRow]};
      else
        p = {StarCatalog.x[0], StarCatalog.y[0], StarCatalog.z[0]};
      return true;
    default:
      // The asteroids and their fragments are there only while the game runs.
      if (!AsteroidsGameActive) CameraTargetIndex = 1;
      // The camera keeps its direction this frame; an index changed to 1 above takes effect at the
      // next call.
      return false;
  }
}

void PointAtCameraTarget() {
  Vector3d p;
  if (CameraTargetPlace(p)) eng::PointCamera(0, float(p.x), float(p.y), float(p.z));
  // No snap here: pointing at a target near the heading must not erase the view's stored angles.
  MeasureViewAlignment(false);
}

// ---- View and field of view ----

void HandleView() {
  if (!ShipCameraAttached && ShipFreeView) {
    if (!ShipMouseCamera) StepShipFreeCamera();
    if (ShipFreeViewMouse && eng::ObjectExists(ShipObject))
      eng::PointCamera(0, eng::ObjectPositionX(ShipObject), eng::ObjectPositionY(ShipObject),
                       eng::ObjectPositionZ(ShipObject));
    return;
  }
  if (!ShipCameraAttached) {
    if (eng::ObjectExists(ShipObject))
      eng::PointCamera(0, eng::ObjectPositionX(ShipObject), eng::ObjectPositionY(ShipObject),
                       eng::ObjectPositionZ(ShipObject));
    ShipPosition = OrbitPlace();
    return;
  }
  // With ShipMouseCamera clear the mouse turns the camera; with it set the camera rides with the
  // ship.
  if (!ShipMouseCamera)
    LookAbout();
  else
    RideWithShip();
  // After the look or ride step, so the target has the last word on the camera's direction.
  if (CameraTargetActive) PointAtCameraTarget();
  // On board the camera is at the ship, so the offset between them is zero.
  ShipPosition = {};
}

void AutomaticFov() {
  if (!AutoFovOn) return;
  const bool tracking = ShipFreeView && ShipFreeViewMouse;
  if (!tracking) {
    // A wheel still moving, or a zoom in the last three seconds, holds the easing off so that it
    // doesn't work against the user.
    if (WheelPosition != WheelGoal || FrameTime - LastMoveTime <= 3000 || CameraFov == kFovDefault) return;
    CameraFov += CameraFov < kFovDefault ? 0.1f : -0.1f;
    // Without the snap, steps of 0.1 could hop back and forth across 55 and never equal it.
    if (std::fabs(CameraFov - kFovDefault) < 0.1f) {
      CameraFov = kFovDefault;
      WheelPosition = WheelGoal;
    }
    ApplyFov();
    return;
  }
  // The tracked ship is held between 200 and 250 pixels high.
  if (ShipApparentSize < 200 && CameraFov > kFovLowest) {
    // A narrower angle enlarges the ship. Between 200 and 250 pixels neither branch runs, which
    // keeps the angle from swinging back and forth.
    CameraFov = std::max(kFovLowest, CameraFov - 0.1f);
    ApplyFov();
  } else if (ShipApparentSize > 250 && CameraFov < kFovDefault) {
    CameraFov = std::min(kFovHighest, CameraFov + 0.1f);
    ApplyFov();
  }
}

}  // namespace

// ---- RunShipCamera ----

void RunShipCamera() {
  // Keeps the step as it stands on entry, before the orbit and the drift change it.
  CameraStepStart = CameraStep;
  if (!ShipMouseCamera && !ShipCameraAttached && !ShipFreeView) RunOrbitInput();
  const double now = double(FrameTime);
  // A second call with the same frame time adds no drift.
  if (!ShipFreeView && now > LastDriftTime) {
    // The ship stays before the camera and the catalogue flows past it.
    const double dt = (now - LastDriftTime) / 1000;
    // dt is in seconds. A ShipTimeFactor of 0 leaves the speed as it is, and 1 doubles it.
    const double k = (1 + ShipTimeFactor) * ShipSceneFactor * dt;
    // Above a surface the velocity moves the catalogue, scaled by time. At or below it
    // ShipPenetration is added whole instead, whatever the frame's length.
    if (ShipSurfaceDistance > 0)
      CameraStep = {CameraStep.x + ShipVelocity.x * k, CameraStep.y + ShipVelocity.y * k,
                    CameraStep.z + ShipVelocity.z * k};
    else
      CameraStep = {CameraStep.x + ShipPenetration.x, CameraStep.y + ShipPenetration.y,
                    CameraStep.z + ShipPenetration.z};
    LastDriftTime = now;
  }
  HandleView();
  if (!ShipFreeView) RebaseOrigin();
  // Far from the Sun the frame loop bases the catalogue again.
  FinishWorldShift();
  // Cleared only at the end: the drift adds to CameraStep, so a leftover would be counted again in
  // the next frame.
  CameraStep = {};
  AutomaticFov();
}
