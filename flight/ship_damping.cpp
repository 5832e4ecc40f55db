// The opposing thrusters that bring the ship's turning to rest, and the engines wound down
// when the tank runs dry.
//
// Contents
//   Small helpers
//   DampRollByThrusters, DampPitchByThrusters, DampYawByThrusters
//   DampShipRotation
//   CutShipEngines
#include <cmath>

#include "core/services/services.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "spaceship/state.h"

namespace {

// ---- Small helpers ----

// A level or rate this close to 0 counts as off (the engine's single-precision 0.01).
constexpr float kOff = 0.01f;
constexpr int kMessageFuelDepleted = 209;
constexpr double kSecondsPerFuelUnit = 31536000;

const float* Maxima() { return SpaceshipDefinition.AuxThrustPercent; }

// Both groups of a pair (the same group twice for yaw) are off.
bool PairOff(int a, int b) { return GyroThrust[a] < kOff && GyroThrust[b] < kOff; }

void SetPair(int a, int b, float share) {
  GyroThrust[a] = share * Maxima()[a];
  GyroThrust[b] = share * Maxima()[b];
}

// The firing pair: set at once while it already stands at its maxima, else eased there from
// where it stood at the end of the previous step.
void FirePair(int a, int b, float share) {
  const float* m = Maxima();
  if (std::fabs(GyroThrust[a] - m[a]) < kOff && std::fabs(GyroThrust[b] - m[b]) < kOff) {
    SetPair(a, b, share);
    return;
  }
  const float steps = float(ShipEaseSteps(0.5));
  GyroThrust[a] = ApproachValue(share * m[a], PreviousGyroThrust[a], steps);
  GyroThrust[b] = ApproachValue(share * m[b], PreviousGyroThrust[b], steps);
}

// One axis: the pair countering a positive rate (p1, p2) or a negative one (n1, n2) fires
// unless the other pair still does, and the rate eases towards 0 the slower the heavier the
// ship.
void DampAxis(float& rate, int p1, int p2, int n1, int n2) {
  const float r = rate;
  if (r == 0) return;
  if (r > 0) {
    if (!PairOff(n1, n2)) return;
    if (r <= 1)
      SetPair(p1, p2, (r + 1) / 15);
    else
      FirePair(p1, p2, (r + 1) / 15);
  } else {
    if (!PairOff(p1, p2)) return;
    if (r >= -1)
      SetPair(n1, n2, (1 - r) / 15);
    else
      FirePair(n1, n2, (1 - r) / 15);
  }
  const double counterSteps = SpaceshipDefinition.ShipMass * 2.0 / 100;
  rate = ApproachValue(0, rate, float(ShipEaseSteps(counterSteps)));
}

// Under the automatic pilot a small rate settles: dropped when tiny, else eased one step.
void SettleRate(float& rate, float& gyroTurn) {
  if (std::fabs(rate) >= 0.05f) return;
  rate = std::fabs(rate) <= 0.001f ? 0 : ApproachValue(0, rate, float(ShipEaseSteps(0.5)));
  if (SpaceshipOptions.easyGyroscopic) gyroTurn = 0;
}

}  // namespace

double ShipEaseSteps(double steps) {
  // Before the first step the factor is 0: the easing then counts as one step.
  if (!(ShipStepFactor > 0) || !std::isfinite(ShipStepFactor)) return 1;
  return steps / ShipStepFactor;
}

// ---- DampRollByThrusters, DampPitchByThrusters, DampYawByThrusters ----

void DampRollByThrusters() { DampAxis(ShipRollRate, kThrustersRU, kThrustersLD, kThrustersRD, kThrustersLU); }

void DampPitchByThrusters() { DampAxis(ShipPitchRate, kThrustersRD, kThrustersLD, kThrustersRU, kThrustersLU); }

void DampYawByThrusters() { DampAxis(ShipYawRate, kThrustersRR, kThrustersRR, kThrustersLL, kThrustersLL); }

// ---- DampShipRotation ----

void DampShipRotation() {
  const float roll = std::fabs(ShipRollRate) * std::fabs(ShipRollFactor);
  const float pitch = std::fabs(ShipPitchRate) * std::fabs(ShipPitchFactor);
  const float yaw = std::fabs(ShipYawRate) * std::fabs(ShipYawFactor);
  if (roll >= pitch && roll >= yaw)
    DampRollByThrusters();
  else if (pitch >= yaw)
    DampPitchByThrusters();
  else
    DampYawByThrusters();

  for (int g = 0; g < PlanShipEngines; ++g) {
    if (GyroThrust[g] < kOff) GyroThrust[g] = 0;
    if (GyroThrust[g] > Maxima()[g]) GyroThrust[g] = Maxima()[g];
  }

  if (AutopilotOn) {
    SettleRate(ShipPitchRate, GyroTurnPitch);
    SettleRate(ShipYawRate, GyroTurnYaw);
    SettleRate(ShipRollRate, GyroTurnRoll);
  }

  if (SpaceshipOptions.fuelConsume) {
    double firing = 0;
    for (int g = 0; g < PlanShipEngines; ++g) {
      // A negative count means a group without engines: it burns nothing.
      const int count = SpaceshipDefinition.AuxEngineCount[g];
      if (count > 0) firing += double(count) * GyroThrust[g] * 100;
    }
    ShipFuel -= firing * (ShipTimeFactor + 1) / kSecondsPerFuelUnit;
    if (ShipFuel < 0) {
      ShipFuel = 0;
      CutShipEngines();
    }
  }
}

// ---- CutShipEngines ----

void CutShipEngines() {
  const double steps = ShipEaseSteps(0.5);
  if (ShipThrust != 0) ShipThrust -= ShipThrust / (steps > 1 ? steps : 1);
  if (std::fabs(ShipThrust) < 0.1) ShipThrust = 0;
  for (float& level : GyroThrust) {
    if (level != 0) level = ApproachValue(0, level, float(steps));
    if (std::fabs(level) < 0.1f) level = 0;
  }
  StabiliseKeyHeld = 0;
  AutopilotOn = AutopilotOnCourse = 0;
  AutopilotTarget = ShipTargetIndex;
  SpaceshipOptions.realisticGyroscopic = SavedRealisticGyroscopic;
  SpaceshipOptions.easyGyroscopic = SavedEasyGyroscopic;
  ShowShipMessage(kMessageFuelDepleted);
}
