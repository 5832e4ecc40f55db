// StepAutopilot: the automatic pilot turns the ship until its target sits in the middle of
// the ship's view, runs the main engine so that it arrives and brakes so that it stops there.
//
// Contents
//   The step's working values
//   The ship's motion against the target
//   Camera and aim point
//   Steering
//   Thrust
//   Rest against the target
//   Phases, centring, drift and arrival
//   StepAutopilot
#include <cmath>
#include <cstdlib>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/autopilot.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr double kKmPerAu = 149597870.691;
constexpr double kFreshEta = 999999986991104.0;
constexpr double kLightKmS = 299792.458;
// The shortest span of the clock the target's motion is measured over (days).
constexpr double kMarkSpanDays = 0.2 / 86400;
// Engine registers of the step: the aim, look and unit vectors, the projection's result, and
// the three matrices.
constexpr int kAim = 9, kLook = 11, kUnit = 12, kProjected = 1;
constexpr int kProjection = 63000, kView = 63001, kWorld = 63002;

// ---- The step's working values ----

struct Step {
  float X = 0, Y = 0, dx = 0, dy = 0, f = 0;
  // The aim point's offset before the drift is added: where the target really stands.
  float trueDx = 0, trueDy = 0;
  bool behind = false, onScreen = false;
  double range = 0, eta = 1000000000, brake = 0, closing = 0;
  // The ship's velocity against the target's (ShipVelocity's units), and the ship is to be
  // brought to rest against it: the aim is then along that motion or against it.
  Vector3d against;
  bool braking = false;
};

float Cx() { return float(ViewCentreX); }
float Cy() { return float(ViewCentreY); }

autopilot::Thrusters Groups() { return {SpaceshipDefinition.AuxThrustPercent, GyroThrust}; }

autopilot::Lever LeverLimits() {
  return {SpaceshipDefinition.MaxEnginePower, SpaceshipDefinition.MaxReversePower, ShipStepFactor};
}

void ClearThrusters() {
  for (float& g : GyroThrust) g = 0;
}

void DampingAction() {
  ClearThrusters();
  DampShipRotation();
}

bool OnScreen(float x, float y) { return x > 0 && x < float(ViewWidth) && y > 0 && y < float(ViewHeight); }

float Facing(double x, double y, double z) {
  eng::SetVector3(kAim, float(x), float(y), float(z));
  return eng::DotProductVector3(kAim, kLook);
}

// ---- The ship's motion against the target ----

double Length(const Vector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The target's own velocity from its places (the catalogue's re-basing taken out) at day
// numbers at least kMarkSpanDays apart: a body stands where its orbit puts it at that day
// number, which the real clock's readings follow only within a frame. A new target is taken
// to stand still until its motion is seen. Returns whether the target is another than at the
// previous step.
bool WatchTarget() {
  const ShipTargetRecord& t = ShipTarget;
  const bool changed = ShipTargetKind != AutopilotMarkKind || ShipTargetIndex != AutopilotMarkIndex;
  if (changed || AutopilotMarkDay < 0 || !(std::fabs(t.placedDay - AutopilotMarkDay) < 1)) {
    AutopilotMarkKind = ShipTargetKind;
    AutopilotMarkIndex = ShipTargetIndex;
    AutopilotMarkPlace = t.place;
    AutopilotMarkDay = t.placedDay;
    AutopilotTargetVelocity = {};
    return changed;
  }
  if (std::fabs(t.placedDay - AutopilotMarkDay) < kMarkSpanDays) return false;
  const double s = (t.placedDay - AutopilotMarkDay) * 86400;
  const Vector3d& m = AutopilotMarkPlace;
  const Vector3d v = {(t.place.x - m.x) / s, (t.place.y - m.y) / s, (t.place.z - m.z) / s};
  // A jump faster than light is the catalogue based afresh, not motion.
  const double kmS = SceneScale > 0 ? Length(v) * kKmPerAu / SceneScale : 0;
  if (std::isfinite(kmS) && kmS < kLightKmS) AutopilotTargetVelocity = v;
  AutopilotMarkPlace = t.place;
  AutopilotMarkDay = t.placedDay;
  return false;
}

// The ship's velocity less the target's, in ShipVelocity's units (the scene moves by the
// velocity x ShipSceneFactor a second of the clock). With the clock stopped nothing else moves.
Vector3d VelocityAgainstTarget() {
  const double k = ShipSceneFactor;
  if (ClockPaused || !(k > 0) || !std::isfinite(k)) return ShipVelocity;
  const Vector3d& u = AutopilotTargetVelocity;
  return {ShipVelocity.x - u.x / k, ShipVelocity.y - u.y / k, ShipVelocity.z - u.z / k};
}

double KmS(const Vector3d& v) {
  const double scale = SystemScale[0];
  return scale > 0 ? Length(v) * kKmPerAu / scale : 0;
}

// Against the target the ship moves no faster than a day's crossing of its diameter.
bool AtRest(const Vector3d& against) {
  const double diameterKm = SceneScale > 0 ? ShipTarget.size * kKmPerAu / SceneScale : 0;
  return KmS(against) <= autopilot::RestSpeed(diameterKm);
}

// ---- Camera and aim point ----

void PlaceShipCamera() {
  if (!ShipViewCameraMade) {
    eng::MakeCamera(ShipViewCamera);
    ShipViewCameraMade = 1;
  }
  eng::SetCurrentCamera(ShipViewCamera);
  const Vector3d& s = ShipPosition;
  const double shipFromOrigin = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
  if (ShipTarget.originDistance < shipFromOrigin)
    eng::PositionCamera(ShipViewCamera, 0, 0, 0);
  else
    eng::PositionCamera(ShipViewCamera, float(s.x), float(s.y), float(s.z));
  eng::SetCameraToObjectOrientation(ShipViewCamera, ShipObject);
  eng::RotateCamera(ShipViewCamera, eng::ObjectAngleX(ShipObject), eng::ObjectAngleY(ShipObject),
                    eng::ObjectAngleZ(ShipObject));
}

void LockOnWhenDrifting() {
  if (std::fabs(AutopilotScreenDrift[0]) > 0.5f || std::fabs(AutopilotScreenDrift[1]) > 0.5f) {
    AutopilotTarget = ShipTargetIndex;
    AutopilotOnCourse = 1;
  }
}

// Steps 1 to 3: the aim point on the screen of camera 5, and camera 0 current again.
void ProjectAimPoint(Step& st) {
  PlaceShipCamera();
  eng::SetVector3(kLook, eng::CameraLookX(ShipViewCamera), eng::CameraLookY(ShipViewCamera),
                  eng::CameraLookZ(ShipViewCamera));
  double ax = ShipTarget.x, ay = ShipTarget.y, az = ShipTarget.z;
  float facing = Facing(ax, ay, az);
  const double dKm = ShipTarget.originDistance * kKmPerAu / SceneScale;
  const double range = ShipTarget.surfaceDistance, size = ShipTarget.size;
  const double origin = ShipTarget.originDistance, previous = ShipTarget.previousOriginDistance;
  if (ShipSpeed > dKm / 20 && range > size && origin < previous) {
    ax = ShipVelocity.x, ay = ShipVelocity.y, az = ShipVelocity.z;
    facing = Facing(ax, ay, az);
    AutopilotPrograde = 1;
    AutopilotOnCourse = 0;
  } else if (!AutopilotPrograde) {
    if (origin > previous && range > size && ShipSpeed > dKm / 1000) {
      ax = -ShipVelocity.x, ay = -ShipVelocity.y, az = -ShipVelocity.z;
      facing = Facing(ax, ay, az);
      AutopilotRetrograde = 1;
      AutopilotOnCourse = 0;
    } else if (AutopilotRetrograde && AutopilotRetrogradeDone) {
      AutopilotRetrograde = 0;
      AutopilotRetrogradeSince = -1;
      LockOnWhenDrifting();
    }
  } else if (AutopilotProgradeDone) {
    AutopilotPrograde = 0;
    AutopilotProgradeSince = -1;
    LockOnWhenDrifting();
  }
  // Brought to rest, the ship aims along its motion against the target to brake with the
  // retro engines, or against it to use the main engine when it has none.
  if (st.braking) {
    const double sign = SpaceshipDefinition.MaxReversePower > 0 ? 1 : -1;
    ax = sign * st.against.x, ay = sign * st.against.y, az = sign * st.against.z;
    facing = Facing(ax, ay, az);
  }
  // The drift that leads the aim point swings it across the centre each step, a tenth of a
  // pixel or more about a still ship's target: near it the rules steer by its own place.
  if (AutopilotSettling) AutopilotOnCourse = 0;

  eng::GetProjectionMatrix(kProjection);
  eng::GetViewMatrix(kView);
  eng::GetWorldMatrix(kWorld);
  eng::SetVector3(kAim, float(ax), float(ay), float(az));
  eng::ProjectVector3(kProjected, kAim, kProjection, kView, kWorld);
  st.X = eng::GetXVector3(kProjected);
  st.Y = eng::GetYVector3(kProjected);
  if (!std::isfinite(st.X) || !std::isfinite(st.Y)) st.X = st.Y = 0;
  st.behind = !(facing > 0);
  st.onScreen = !st.behind && OnScreen(st.X, st.Y);
  st.trueDx = st.X - Cx();
  st.trueDy = st.Y - Cy();
  if (st.onScreen && AutopilotOnCourse) {
    st.X += AutopilotScreenDrift[0] / 2;
    st.Y += AutopilotScreenDrift[1] / 2;
    st.onScreen = OnScreen(st.X, st.Y);
  }
  eng::SetCurrentCamera(0);
  eng::DeleteCamera(ShipViewCamera);
  ShipViewCameraMade = 0;
  st.dx = st.X - Cx();
  st.dy = st.Y - Cy();
  // A point straight behind projects onto the centre, where every rule's amount is 0 and the
  // ship would never turn: it is steered as a point at the side of the view instead.
  if (st.behind && st.dx == 0 && st.dy == 0) st.dx = Cx();
}

// ---- Steering ----

void NoticeTargetChange() {
  const bool changed = ShipTargetIndex != AutopilotTarget;
  if (changed) AutopilotPrevEta = kFreshEta;
  const bool clear = changed ? (ShipTarget.screenSize >= 10 || AutopilotCentredSince < 0)
                             : (ShipTarget.screenSize < 10 && AutopilotCentredSince < 0);
  if (clear) {
    AutopilotOnCourse = 0;
    AutopilotTarget = ShipTargetIndex;
  }
}

// Step 7; false when it does not apply.
bool SteerCoarsely(const Step& st) {
  const float adx = std::fabs(st.dx), ady = std::fabs(st.dy), f = st.f;
  if (st.behind || !st.onScreen || AutopilotOnCourse) return false;
  if (std::fabs(AutopilotPrevScreen[0] - Cx()) < adx || std::fabs(AutopilotPrevScreen[1] - Cy()) < ady) return false;
  const float yaw = std::fabs(ShipYawRate), pitch = std::fabs(ShipPitchRate), roll = std::fabs(ShipRollRate);
  if (adx > 2 * f && ady > 2 * f && adx > 10 && ady > 10) {
    if (yaw <= 0.1f && pitch <= 0.1f)
      autopilot::CoarseRoll(ShipRollRate, st.dx, st.dy, f, Cx(), Cy(), ShipRollFactor, Groups());
    else
      DampingAction();
  } else if (roll <= 0.1f && !(pitch > 0.1f && yaw > 0.1f)) {
    if (adx <= f && ady > f)
      autopilot::CoarsePitch(ShipPitchRate, st.dy, f, Cy(), ShipPitchFactor, Groups());
    else if (adx > f)
      autopilot::CoarseYaw(ShipYawRate, st.dx, f, Cx(), ShipYawFactor, Groups());
    else
      DampingAction();
  } else {
    DampingAction();
  }
  return true;
}

bool AnyRateAbove(float limit) {
  return std::fabs(ShipYawRate) > limit || std::fabs(ShipPitchRate) > limit || std::fabs(ShipRollRate) > limit;
}

// A rate that carries the aim point away from the centre, which the fine rules halve.
bool WrongWay(float rate, float offset, bool behind) {
  if (offset == 0) return false;
  return (offset > 0) != behind ? rate > 0 : rate < 0;
}

// Steps 8 and 9.
void SteerFinely(const Step& st) {
  const float yaw = std::fabs(ShipYawRate), pitch = std::fabs(ShipPitchRate);
  if (std::fabs(ShipRollRate) > 0.1f || yaw > 15 || pitch > 15 || (pitch > 0.1f && yaw > 0.1f)) {
    ClearThrusters();
    if (!AutopilotOnCourse || AnyRateAbove(15)) DampShipRotation();
    // No rule steers the roll: on course it would turn the aim point round the centre for
    // ever, so it is damped before the fine rules go on.
    if (AutopilotOnCourse && std::fabs(ShipRollRate) > 0.1f) {
      DampShipRotation();
      return;
    }
  }
  // A fast turn the wrong way is halved at any rate: held back to rates below 1, it was never
  // taken back and the ship spun on.
  const float adx = std::fabs(st.dx), ady = std::fabs(st.dy);
  if (ady <= adx && (std::fabs(ShipYawRate) < 1 || AutopilotOnCourse || WrongWay(ShipYawRate, st.dx, st.behind)))
    autopilot::FineYaw(ShipYawRate, st.dx, st.behind, Cx(), ShipYawFactor, Groups());
  else if (ady > adx && (std::fabs(ShipPitchRate) < 1 || AutopilotOnCourse || WrongWay(ShipPitchRate, st.dy, st.behind)))
    autopilot::FinePitch(ShipPitchRate, st.dy, st.behind, Cy(), ShipPitchFactor, Groups());
}

// ---- Thrust ----

void RequestShake(bool shake) {
  if (!shake) return;
  ShipShaking = 1;
  ShipShakeAmplitudesSet = 0;
}

void AccelerateShip(const Step& st) {
  RequestShake(autopilot::Accelerate(ShipThrust, PrevMainThrust, LeverLimits(), st.eta));
}
void BrakeShip() { RequestShake(autopilot::Brake(ShipThrust, PrevMainThrust, LeverLimits())); }
void CoastWhenNotShrinking(const Step& st) {
  if (st.eta >= AutopilotPrevEta) autopilot::Coast(ShipThrust, LeverLimits());
}

// The closing speed (km/s), the time to target and the braking time.
void MeasureApproach(Step& st) {
  st.closing = 0;
  if (ShipSpeed > 0 && AutopilotPrevEta > 0) {
    eng::SetVector3(kUnit, float(ShipVelocity.x), float(ShipVelocity.y), float(ShipVelocity.z));
    eng::NormalizeVector3(kUnit, kUnit);
    eng::SetVector3(kAim, float(ShipTarget.x), float(ShipTarget.y), float(ShipTarget.z));
    eng::NormalizeVector3(kAim, kAim);
    st.closing = double(eng::DotProductVector3(kUnit, kAim)) * ShipSpeed;
    if (!std::isfinite(st.closing)) st.closing = 0;
  }
  st.eta = autopilot::TimeToTarget(st.range * kKmPerAu / SceneScale, st.closing);
  st.brake = autopilot::BrakingTime(SpaceshipDefinition.MaxReversePower, st.closing, st.eta, AutopilotPrevEta);
}

// The ship faces against a motion that leads away from the target.
bool FacesAgainstMotion() {
  eng::SetVector3(kLook, float(ShipForward.x), float(ShipForward.y), float(ShipForward.z));
  eng::NormalizeVector3(kLook, kLook);
  eng::SetVector3(kUnit, float(ShipVelocity.x), float(ShipVelocity.y), float(ShipVelocity.z));
  eng::NormalizeVector3(kUnit, kUnit);
  return eng::DotProductVector3(kLook, kUnit) < -0.5f;
}

double TargetRange() {
  if (ShipCameraView == 6)
    return std::sqrt(ShipTarget.x * ShipTarget.x + ShipTarget.y * ShipTarget.y + ShipTarget.z * ShipTarget.z);
  return ShipTarget.surfaceDistance;
}

void Thrust(Step& st) {
  st.range = TargetRange();
  const float tolerance = AutopilotOnCourse ? ShipTarget.screenSize + 4 : 1;
  const bool centred = !st.behind && std::fabs(st.dx) < tolerance && std::fabs(st.dy) < tolerance &&
                       st.range > ShipTarget.size;
  if (centred) {
    AutopilotOnCourse = 1;
    AutopilotTarget = ShipTargetIndex;
  }
  MeasureApproach(st);
  const double margin = st.eta - st.brake;
  const bool late = margin < 0 && std::fabs(margin) >= 1;
  const bool wellLate = margin < 0 && std::fabs(margin) > 1;
  const bool belowTop = SpaceshipDefinition.SpeedGaugeMax > ShipSpeed;
  if (centred) {
    if (!late) {
      if (belowTop)
        AccelerateShip(st);
      else
        CoastWhenNotShrinking(st);
    }
    if (wellLate) {
      if (belowTop)
        BrakeShip();
      else
        CoastWhenNotShrinking(st);
    }
    return;
  }
  if (!late) {
    if (st.closing < 0 && !st.behind && FacesAgainstMotion())
      AccelerateShip(st);
    else
      CoastWhenNotShrinking(st);
  }
  if (st.closing > 0) {
    if (st.brake >= st.eta)
      BrakeShip();
    else
      CoastWhenNotShrinking(st);
  }
}

// ---- Rest against the target ----

// While the ship is brought to rest the lever takes out its motion along the nose against the
// target once the aim is within 20 pixels, else it stands at 0. The thrust law would run the
// engine by the ship's motion in the system, which a moving target shares.
void SettleThrust(Step& st) {
  st.range = TargetRange();
  double lever = 0;
  if (st.braking && !st.behind && std::fabs(st.dx) < 20 && std::fabs(st.dy) < 20) {
    const Vector3d n = ShipForward;
    const double l = Length(n);
    const double dt = (double(FrameTime) - LastPhysicsTime) / 1000, k = (1 + ShipTimeFactor) * dt;
    if (l > 0 && dt > 0) {
      const double along = (st.against.x * n.x + st.against.y * n.y + st.against.z * n.z) / l;
      lever = autopilot::RestLever(along, MainThrustFactor * k, RetroThrustFactor * k,
                                   SpaceshipDefinition.MaxEnginePower, SpaceshipDefinition.MaxReversePower);
    }
  }
  const double old = ShipThrust;
  PrevMainThrust = old;
  ShipThrust = lever;
  // As the lever actions do: a shake when the engine starts or turns between its two kinds.
  RequestShake((old == 0 && lever != 0) || (old > 0 && lever < 0) || (old < 0 && lever > 0));
}

// ---- Phases, centring, drift and arrival ----

bool Centred(const Step& st, float within) {
  return !st.behind && std::fabs(st.dx) < within && std::fabs(st.dy) < within;
}

void StepPhases(const Step& st) {
  if (AutopilotPrograde) {
    if (Centred(st, 20)) {
      BrakeShip();
      if (AutopilotProgradeSince < 0) AutopilotProgradeSince = FrameTime;
    } else {
      CoastWhenNotShrinking(st);
    }
  } else if (AutopilotRetrograde) {
    if (Centred(st, 20)) {
      AccelerateShip(st);
      if (AutopilotRetrogradeSince < 0) AutopilotRetrogradeSince = FrameTime;
    } else {
      CoastWhenNotShrinking(st);
    }
  }
  // These ends hold in the very step each timer starts: the controller's tuning rests on it.
  const int64_t limit = FrameTime + 5000;
  if (AutopilotRetrogradeSince > 0 && AutopilotRetrogradeSince < limit) AutopilotRetrogradeDone = 1;
  if (AutopilotProgradeSince > 0 && AutopilotProgradeSince < limit) AutopilotProgradeDone = 1;
}

bool PreviousOnScreen() {
  const float x = AutopilotPrevScreen[0], y = AutopilotPrevScreen[1];
  return x > 1 && x < float(ViewWidth) && y > 1 && y < float(ViewHeight);
}

void DampOvershoot(const Step& st) {
  const float px = AutopilotPrevScreen[0] - Cx(), py = AutopilotPrevScreen[1] - Cy();
  const bool acrossX = (st.dx > 0 && px < 0) || (st.dx < 0 && px > 0);
  const bool acrossY = (st.dy > 0 && py < 0) || (st.dy < 0 && py > 0);
  // Every crossing damps, on course too: left to the fine rules alone the aim point swung a
  // few pixels either side of the centre for ever.
  if (acrossX || acrossY) DampShipRotation();
  // The damping eases a turn over ShipMass / 50 step factors, ten steps for the Scout at 25
  // frames a second: the turn that carried the point across a centre line is stopped, or it
  // carries the point on past the centre and the fine rules swing it to and fro.
  if (!st.onScreen || !PreviousOnScreen()) return;
  if (acrossX) ShipYawRate = 0;
  if (acrossY) ShipPitchRate = 0;
}

void TimeCentring(const Step& st) {
  if (st.behind)
    AutopilotCentredSince = -1;
  else if (std::fabs(st.dx) < 10 && std::fabs(st.dy) < 10) {
    if (AutopilotCentredSince < 0) AutopilotCentredSince = FrameTime;
  } else {
    AutopilotCentredSince = -1;
  }
  if (AutopilotCentredSince > 0 && AutopilotCentredSince < FrameTime + 30000) AutopilotOnCourse = 1;
}

float NewDrift(float drift, float p) {
  if (std::fabs(drift) < 1 || (drift > 0 && p > 0) || (drift < 0 && p < 0)) return p;
  return drift / 2;
}

void TrackDrift(const Step& st) {
  const float x = AutopilotPrevScreen[0], y = AutopilotPrevScreen[1];
  if (st.onScreen && PreviousOnScreen()) {
    AutopilotScreenDrift[0] = NewDrift(AutopilotScreenDrift[0], x - st.X);
    AutopilotScreenDrift[1] = NewDrift(AutopilotScreenDrift[1], y - st.Y);
  } else {
    AutopilotScreenDrift[0] /= 2;
    AutopilotScreenDrift[1] /= 2;
  }
  AutopilotPrevScreen[0] = st.X;
  AutopilotPrevScreen[1] = st.Y;
}

// Pointed at the target within a tenth of a pixel, inside it, no phase flagged. The target's
// own place counts, not the drift-led one: the drift alternates step by step by more than a
// tenth of a pixel and so never lets the two meet.
bool AtArrivalPoint(const Step& st, double range) {
  return !st.behind && std::fabs(st.trueDx) < 0.1f && std::fabs(st.trueDy) < 0.1f && range < ShipTarget.size &&
         !AutopilotPrograde && !AutopilotRetrograde;
}

// The pilot ends only at rest against the target: a ship still moving is brought to rest
// first, or it would fly on into the target at the speed it came in with.
void Arrive(const Step& st) {
  if (st.braking || !ShipRotationStopped || !AtArrivalPoint(st, st.range)) return;
  if (!AtRest(st.against)) {
    // The lever stands at 0 here as at an end; the rest's own lever takes over.
    AutopilotSettling = 1;
    ShipThrust = 0;
    return;
  }
  AutopilotSettling = 0;
  AutopilotOn = 0;
  AutopilotOnCourse = 0;
  AutopilotTarget = ShipTargetIndex;
  SpaceshipOptions.realisticGyroscopic = SavedRealisticGyroscopic;
  SpaceshipOptions.easyGyroscopic = SavedEasyGyroscopic;
  ShipThrust = 0;
}

}  // namespace

// ---- StepAutopilot ----

void StepAutopilot() {
  Step st;
  if (WatchTarget() || TargetRange() >= ShipTarget.size) AutopilotSettling = 0;
  st.against = VelocityAgainstTarget();
  st.braking = AutopilotSettling && !AtRest(st.against);
  ProjectAimPoint(st);
  st.f = autopilot::StepSize(st.behind, st.dx, st.dy);
  ClearThrusters();
  NoticeTargetChange();
  // At the arrival point the ship is brought to rest: the fine rules push at any offset, so
  // the rates that the arrival needs at exactly 0 never were.
  if (AtArrivalPoint(st, TargetRange()))
    DampShipRotation();
  else if (!SteerCoarsely(st))
    SteerFinely(st);
  if (AutopilotSettling) {
    SettleThrust(st);
  } else {
    Thrust(st);
    StepPhases(st);
  }
  DampOvershoot(st);
  TimeCentring(st);
  AutopilotPrevEta = st.eta;
  TrackDrift(st);
  Arrive(st);
}
