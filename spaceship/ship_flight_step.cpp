// One flight step: the pilot's steering turned into turning rates and the six thruster groups'
// levels, their fuel burnt, the ship object turned and its new heading measured.
//
// Contents
//   Small helpers
//   Steering into rates and thrusters
//   Rates kept sound
//   StepSpaceshipFlight
#include <algorithm>
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "platform/engine/objects.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

// ---- Small helpers ----

constexpr int RU = kThrustersRU, RR = kThrustersRR, RD = kThrustersRD;
constexpr int LU = kThrustersLU, LL = kThrustersLL, LD = kThrustersLD;
constexpr double kSecondsPerFuelUnit = 31536000;
constexpr int kVkLButton = 0x01, kVkRButton = 0x02, kVkControl = 0x11, kVkLControl = 0xA2;

// The counterpart each group's opposite fires against: RU-RD, LU-LD, RR-LL.
constexpr int kOpposite[PlanShipEngines] = {RD, LL, RU, LD, RR, LU};

const float* Maxima() { return SpaceshipDefinition.AuxThrustPercent; }
// A group without engines has none: a negative count counts as 0.
int EngineCount(int g) { return std::max(0, SpaceshipDefinition.AuxEngineCount[g]); }
bool Down(int vk) { return (Key.KeyStates[vk] & 0x80) != 0; }
float EaseSteps() { return float(ShipEaseSteps(0.5)); }
float EaseToZero(float x) { return ApproachValue(0, x, EaseSteps()); }

// An angle in [0, 360) as a signed input: above 180 (180 itself included) the negative way.
double Signed(double v) { return 360 - v <= 180 ? v - 360 : v; }

bool SteeringButtonHeld() {
  if (!MouseCombatMode && !PenTouchSeen) return Down(kVkLButton);
  return Down(kVkRButton) || (PenTouchSeen && Down(kVkControl) && Down(kVkLControl));
}

// A rotation about one axis: the groups turning it the positive and the negative way.
struct Axis {
  float& rate;
  float& peak;
  int pos[2], neg[2];  // the same group twice for yaw
};

// ---- Steering into rates and thrusters ----

// The groups of the input's direction fire with half its size each; with easy thrusters,
// while none of them reaches its maximum, the opposite groups hold against the peak rate.
void Fire(Axis& axis, double input, bool easy) {
  const double size = std::fabs(input);
  if (size <= 0.0001) return;
  const int* fired = input > 0 ? axis.pos : axis.neg;
  bool belowMaxima = true;
  for (int i = 0; i < 2; ++i) {
    const int g = fired[i];
    GyroThrust[g] = float(std::min(size / 2, double(Maxima()[g])));
    if (GyroThrust[g] >= Maxima()[g]) belowMaxima = false;
  }
  if (!easy) return;
  if (belowMaxima) {
    const double p = input > 0 ? axis.peak : std::fabs(axis.peak);
    for (int i = 0; i < 2; ++i) {
      const int g = kOpposite[fired[i]];
      if (i == 1 && fired[1] == fired[0]) break;
      GyroThrust[g] = float(std::min((p - GyroThrust[fired[i]]) / 2, double(Maxima()[g])));
    }
  }
  axis.peak = EaseToZero(axis.peak);
}

void Drive(Axis& axis, double input, bool easy) {
  axis.rate = easy ? float(input) : float(axis.rate + input);
  Fire(axis, input, easy);
}

void EaseSteering(double& eased, double target) {
  eased = ApproachAngle(float(target), float(eased), EaseSteps());
  if (std::fabs(eased - target) <= 0.0001) eased = target;
  if (std::fabs(eased - 360) <= 0.0001) eased = 0;
}

void SteerRates(Axis& yaw, Axis& pitch, Axis& roll) {
  EaseSteering(SteeringX, SteeringTargetX);
  EaseSteering(SteeringY, SteeringTargetY);
  double a = Signed(SteeringX), b = Signed(SteeringY);
  std::fill(GyroThrust, GyroThrust + PlanShipEngines, 0.0f);
  const bool easy = SpaceshipOptions.easyGyroscopic;
  const bool favourRoll = SpaceshipOptions.favourRollControl;
  const bool singleAxis = !PrimarySteeringKeys && (SteeringButtonHeld() || SecondarySteeringKeys);
  if (singleAxis) {
    Axis& driven = favourRoll ? yaw : roll;
    if (easy) yaw.rate = pitch.rate = roll.rate = 0;
    Drive(driven, a, easy);
    return;
  }
  if (!PrimarySteeringKeys && favourRoll) {
    if (std::fabs(b) < std::fabs(a) && std::fabs(b) < 1) b = SteeringY = 0;
    if (std::fabs(a) < std::fabs(b) && std::fabs(a) < 1) a = SteeringX = 0;
  }
  Axis& horizontal = favourRoll ? roll : yaw;
  Axis& undriven = favourRoll ? yaw : roll;
  if (easy) undriven.rate = 0;
  Drive(horizontal, a, easy);
  Drive(pitch, b, easy);
}

// Levels never negative, scaled by maxima above 1, and never above the maximum.
void ScaleThrusters() {
  for (int g = 0; g < PlanShipEngines; ++g) {
    float level = std::max(0.0f, GyroThrust[g]);
    if (Maxima()[g] > 1) level *= Maxima()[g];
    GyroThrust[g] = std::min(level, Maxima()[g]);
  }
}

void BurnThrusterFuel() {
  if (!SpaceshipOptions.fuelConsume) return;
  double c = 0;
  for (int g = 0; g < PlanShipEngines; ++g) c += double(EngineCount(g)) * GyroThrust[g];
  c *= 100;
  if (!AutopilotOn) c *= ShipTimeFactor + 1;
  ShipFuel -= c / kSecondsPerFuelUnit;
  if (ShipFuel < 0) {
    ShipFuel = 0;
    CutShipEngines();
  }
}

// ---- Rates kept sound ----

// No group of the pair can turn the ship: both maxima 0, or both without engines and neither
// usable.
bool PairMissing(int a, int b) {
  if (Maxima()[a] == 0 && Maxima()[b] == 0) return true;
  return EngineCount(a) == 0 && EngineCount(b) == 0 && !AuxGroupUsable[a] && !AuxGroupUsable[b];
}
bool GroupMissing(int g) { return (Maxima()[g] == 0 || EngineCount(g) == 0) && !AuxGroupUsable[g]; }

void NormaliseRate(float& rate, float& previous, bool noRise, bool noFall) {
  float r = std::fmod(rate, 360.0f);
  if (r < 0) r += 360;
  if (r > 180) r -= 360;
  // No jump through 180 from a fast turn.
  if (std::fabs(previous) > 90 && ((r > 0 && previous < 0) || (r < 0 && previous > 0))) r = previous;
  if ((noRise && r > previous) || (noFall && r < previous)) r = previous;
  rate = previous = r;
}

void SettleRate(float& rate, float& peak) {
  if (std::fabs(rate) >= 0.05f) return;
  rate = std::fabs(rate) <= 0.001f ? 0 : EaseToZero(rate);
  if (SpaceshipOptions.easyGyroscopic) peak = 0;
}

void TakePeak(float rate, float& peak) {
  if ((rate > 0 && peak >= 0 && rate > peak) || (rate < 0 && peak <= 0 && rate < peak)) peak = rate;
}

// A turn this fast winds its groups down from where they stood.
void WindDownSaturated() {
  auto saturated = [](float r) { return 180 - std::fabs(r) < 3; };
  if (saturated(ShipPitchRate)) {
    const int from = ShipPitchRate > 0 ? RU : RD;
    const float level = EaseToZero(PreviousGyroThrust[from]);
    GyroThrust[ShipPitchRate > 0 ? RU : RD] = GyroThrust[ShipPitchRate > 0 ? LU : LD] = level;
  }
  if (saturated(ShipYawRate)) {
    const int g = ShipYawRate > 0 ? LL : RR;
    GyroThrust[g] = EaseToZero(PreviousGyroThrust[g]);
  }
  if (saturated(ShipRollRate)) {
    const int a = ShipRollRate > 0 ? RD : RU, b = ShipRollRate > 0 ? LU : LD;
    GyroThrust[a] = EaseToZero(PreviousGyroThrust[a]);
    GyroThrust[b] = EaseToZero(PreviousGyroThrust[b]);
  }
}

void TurnShip() {
  const double F = ShipStepFactor;
  const double fast = ShipTimeFactor > 0 && !AutopilotOn ? ShipTimeFactor : 1;
  auto angle = [&](float rate, float factor) { return float(NormalizeAngle(rate * factor * F * fast)); };
  if (ShipPitchRate != 0) eng::PitchObjectUp(ShipObject, angle(ShipPitchRate, ShipPitchFactor));
  if (ShipYawRate != 0) eng::TurnObjectLeft(ShipObject, angle(ShipYawRate, ShipYawFactor));
  if (ShipRollRate != 0) eng::RollObjectLeft(ShipObject, angle(ShipRollRate, ShipRollFactor));
}

void MeasureHeading() {
  if (!eng::ObjectExists(ShipObject)) return;
  const Vector3d before{eng::ObjectPositionX(ShipObject), eng::ObjectPositionY(ShipObject),
                        eng::ObjectPositionZ(ShipObject)};
  eng::MoveObject(ShipObject, 1);
  ShipForward = {eng::ObjectPositionX(ShipObject) - before.x, eng::ObjectPositionY(ShipObject) - before.y,
                 eng::ObjectPositionZ(ShipObject) - before.z};
  eng::MoveObject(ShipObject, -1);
}

}  // namespace

// ---- StepSpaceshipFlight ----

void StepSpaceshipFlight() {
  Axis yaw{ShipYawRate, PeakYawRate, {LL, LL}, {RR, RR}};
  Axis pitch{ShipPitchRate, PeakPitchRate, {RU, LU}, {RD, LD}};
  Axis roll{ShipRollRate, PeakRollRate, {RD, LU}, {RU, LD}};
  SteerShipByKeyboard();
  if (AutopilotOn)
    StepAutopilot();
  else
    SteerRates(yaw, pitch, roll);
  ScaleThrusters();
  BurnThrusterFuel();

  NormaliseRate(ShipPitchRate, PreviousPitchRate, PairMissing(RU, LU), PairMissing(RD, LD));
  NormaliseRate(ShipYawRate, PreviousYawRate, GroupMissing(LL), GroupMissing(RR));
  NormaliseRate(ShipRollRate, PreviousRollRate, PairMissing(RD, LU), PairMissing(RU, LD));
  if (SpaceshipOptions.easyGyroscopic) {
    TakePeak(ShipPitchRate, PeakPitchRate);
    TakePeak(ShipYawRate, PeakYawRate);
    TakePeak(ShipRollRate, PeakRollRate);
  }
  if (!AutopilotOn) {
    SettleRate(ShipPitchRate, PeakPitchRate);
    SettleRate(ShipYawRate, PeakYawRate);
    SettleRate(ShipRollRate, PeakRollRate);
  }
  if (eng::ObjectExists(ShipObject)) TurnShip();
  WindDownSaturated();
  if (SpaceshipOptions.realisticGyroscopic || (!SpaceshipOptions.easyGyroscopic && StabiliseKeyHeld))
    DampShipRotation();
  ShipRotationStopped = ShipYawRate == 0 && ShipPitchRate == 0 && ShipRollRate == 0;
  std::copy(GyroThrust, GyroThrust + PlanShipEngines, PreviousGyroThrust);
  MeasureHeading();
}
