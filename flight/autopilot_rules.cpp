// The automatic pilot's steering rules, its lever actions, its two times and its rest.
//
// Contents
//   Small helpers
//   StepSize
//   Coarse rules: roll, pitch, yaw
//   Fine rules: yaw, pitch
//   Lever: Accelerate, Brake, Coast
//   TimeToTarget, BrakingTime
//   Rest: RestLever, RestSpeed
#include <algorithm>
#include <cmath>

#include "flight/autopilot.h"
#include "spaceship/state.h"

namespace autopilot {
namespace {

// ---- Small helpers ----

constexpr float kMaxRate = 5;
// A quotient by 0 (a ship without thrusters about that axis) stands for a change larger than
// any cap, so the rate saturates rather than turning infinite.
constexpr float kUnbounded = 1e9f;

float Over(float numerator, float divisor) {
  if (divisor != 0) {
    const float q = numerator / divisor;
    if (std::isfinite(q)) return q;
    return q > 0 ? kUnbounded : -kUnbounded;
  }
  if (numerator == 0 || std::isnan(numerator)) return 0;
  return numerator > 0 ? kUnbounded : -kUnbounded;
}

// The amount of a rule: |offset| / centre x the group's maximum / (factor - 1).
float Amount(float offset, float centre, float maximum, float factor, bool divided = true) {
  const float share = Over(std::fabs(offset) * maximum, centre);
  return divided ? Over(share, factor - 1) : share;
}

void Light(Thrusters t, float rate, int a, int b = -1) {
  t.levels[a] = std::fabs(rate) / 2;
  if (b >= 0) t.levels[b] = std::fabs(rate) / 2;
}

// The coarse changes: up to the cap, and at least f / 100 the rule's way.
void Raise(float& rate, float amount, float f) {
  rate += amount;
  if (rate > kMaxRate) rate = kMaxRate;
  if (rate < f / 100) rate = f / 100;
}
void Lower(float& rate, float amount, float f) {
  rate -= amount;
  if (rate < -kMaxRate) rate = -kMaxRate;
  if (rate > -f / 100) rate = -f / 100;
}

// The fine changes: halve a rate turning the wrong way, else push by the amount, unless the
// rate already turns the right way by half of it (as the coarse rules skip): pushed every
// step, the rate ran into the cap while the point closed in and carried it past the centre.
void FineRaise(float& rate, float amount) {
  if (rate < 0) {
    rate /= 2;
    return;
  }
  if (rate > 0 && rate >= amount / 2) return;
  rate += amount;
  if (rate > kMaxRate) rate = kMaxRate;
}
void FineLower(float& rate, float amount) {
  if (rate > 0) {
    rate /= 2;
    return;
  }
  if (rate < 0 && rate <= -amount / 2) return;
  rate -= amount;
  if (rate < -kMaxRate) rate = -kMaxRate;
}

}  // namespace

// ---- StepSize ----

float StepSize(bool behind, float dx, float dy) {
  if (behind) return 20;
  float f = std::sqrt(dx * dx + dy * dy) / 5;
  if (!(f <= 20)) f = 20;
  if (f < 1 && (std::fabs(dx) > 2 || std::fabs(dy) > 2)) f = 1;
  return f;
}

// ---- Coarse rules ----

void CoarseRoll(float& roll, float dx, float dy, float f, float cx, float cy, float rollFactor, Thrusters t) {
  const float ax = std::fabs(dx), ay = std::fabs(dy);
  const float* m = t.maxima;
  const bool below = dy >= 0, left = dx < 0;
  bool increase;
  float amount;
  if (below && left) {
    // This row's amounts keep the thrusters' own maxima, not divided by the factor.
    increase = ax >= ay;
    amount = increase ? Amount(ax, cx, m[kThrustersRD], 0, false) : Amount(ay, cy, m[kThrustersRU], 0, false);
  } else if (below) {
    increase = ay > ax;
    amount = increase ? Amount(ay, cy, m[kThrustersRD], rollFactor) : Amount(ax, cx, m[kThrustersRU], rollFactor);
  } else if (left) {
    increase = ay > ax;
    amount = increase ? Amount(ax, cx, m[kThrustersRD], rollFactor) : Amount(ay, cy, m[kThrustersRU], rollFactor);
  } else {
    increase = ax >= ay;
    amount = increase ? Amount(ay, cy, m[kThrustersRD], rollFactor) : Amount(ax, cx, m[kThrustersRU], rollFactor);
  }
  if (increase) {
    if (roll > 0 && roll >= amount / 2) return;
    Raise(roll, amount, f);
    Light(t, roll, kThrustersRD, kThrustersLU);
  } else {
    if (roll < 0 && roll <= -amount / 2) return;
    Lower(roll, amount, f);
    Light(t, roll, kThrustersRU, kThrustersLD);
  }
}

void CoarsePitch(float& pitch, float dy, float f, float cy, float pitchFactor, Thrusters t) {
  if (dy > 0) {
    const float amount = Amount(dy, cy, t.maxima[kThrustersRD], pitchFactor);
    if (pitch < -amount / 2) return;
    Lower(pitch, amount, f);
    Light(t, pitch, kThrustersRD, kThrustersLD);
  } else {
    const float amount = Amount(dy, cy, t.maxima[kThrustersRU], pitchFactor);
    if (pitch > amount / 2) return;
    Raise(pitch, amount, f);
    Light(t, pitch, kThrustersRU, kThrustersLU);
  }
}

void CoarseYaw(float& yaw, float dx, float f, float cx, float yawFactor, Thrusters t) {
  if (dx > 0) {
    const float amount = Amount(dx, cx, t.maxima[kThrustersRR], yawFactor);
    if (yaw < -amount / 2) return;
    Lower(yaw, amount, f);
    Light(t, yaw, kThrustersRR);
  } else {
    const float amount = Amount(dx, cx, t.maxima[kThrustersLL], yawFactor);
    if (yaw > amount / 2) return;
    Raise(yaw, amount, f);
    Light(t, yaw, kThrustersLL);
  }
}

// ---- Fine rules ----

void FineYaw(float& yaw, float dx, bool behind, float cx, float yawFactor, Thrusters t) {
  if (dx == 0) return;
  const bool right = dx > 0;
  // Behind the camera a point on the right is reached by turning left.
  if (right != behind) {
    FineLower(yaw, Amount(dx, cx, t.maxima[kThrustersRR], yawFactor));
    Light(t, yaw, kThrustersRR);
  } else {
    FineRaise(yaw, Amount(dx, cx, t.maxima[kThrustersLL], yawFactor));
    Light(t, yaw, kThrustersLL);
  }
}

void FinePitch(float& pitch, float dy, bool behind, float cy, float pitchFactor, Thrusters t) {
  if (dy == 0) return;
  const bool below = dy > 0;
  if (below != behind) {
    FineLower(pitch, Amount(dy, cy, t.maxima[kThrustersRD], pitchFactor));
    Light(t, pitch, kThrustersRD, kThrustersLD);
  } else {
    FineRaise(pitch, Amount(dy, cy, t.maxima[kThrustersRU], pitchFactor));
    Light(t, pitch, kThrustersRU, kThrustersLU);
  }
}

// ---- Lever ----

bool Accelerate(double& thrust, double& previous, const Lever& lever, double eta) {
  const double old = thrust;
  previous = old;
  if (old >= 0) {
    thrust = old + lever.maxMain / 100 * lever.stepScale;
    if (eta < 20 && thrust > lever.maxMain / 2) thrust = lever.maxMain / 2;
  } else {
    thrust = old + lever.maxRetro / 50 * lever.stepScale;
  }
  if (thrust > lever.maxMain) thrust = lever.maxMain;
  if (!std::isfinite(thrust)) thrust = old;
  return old == 0 || (old < 0 && thrust > 0);
}

bool Brake(double& thrust, double& previous, const Lever& lever) {
  const double old = thrust;
  previous = old;
  thrust = old - (old >= 0 ? lever.maxMain : lever.maxRetro) / 10 * lever.stepScale;
  if (thrust < -lever.maxRetro) thrust = lever.maxRetro > 0 ? -lever.maxRetro : 0;
  if (!std::isfinite(thrust)) thrust = old;
  // A ship without retro engines keeps its lever at 0 and so does not shake each step.
  return (old == 0 && thrust != 0) || (old > 0 && thrust < 0);
}

void Coast(double& thrust, const Lever& lever) {
  if (thrust > 0) {
    if (thrust < lever.maxMain / 10)
      thrust = 0;
    else
      thrust -= lever.maxMain / 10 * lever.stepScale;
  } else {
    if (std::fabs(thrust) < lever.maxRetro / 10)
      thrust = 0;
    else
      thrust += lever.maxRetro / 50 * lever.stepScale;
  }
}

// ---- Times ----

double TimeToTarget(double rangeKm, double closingKmS) {
  if (!(closingKmS > 0)) return 1000000000;
  const double eta = rangeKm / closingKmS;
  return std::isfinite(eta) ? eta : 1000000000;
}

double BrakingTime(double maxRetro, double closingKmS, double eta, double previousEta) {
  if (!(maxRetro > 0) || !(eta < previousEta) || !(closingKmS > 0)) return 0;
  const double t = 30591067.1428571 / (maxRetro * 64488.26812) * (closingKmS * 1000) / 299792458;
  return std::isfinite(t) ? t : 0;
}

// ---- Rest ----

double RestLever(double along, double mainGain, double retroGain, double maxMain, double maxRetro) {
  double lever = 0;
  if (along > 0 && retroGain > 0 && maxRetro > 0)
    lever = -std::min(maxRetro, along / retroGain);
  else if (along < 0 && mainGain > 0 && maxMain > 0)
    lever = std::min(maxMain, -along / mainGain);
  return std::isfinite(lever) ? lever : 0;
}

double RestSpeed(double diameterKm) {
  const double v = diameterKm / 86400;
  return std::isfinite(v) && v > 0 ? v : 0;
}

}  // namespace autopilot
