// The drawn ship's jolt, the frame counter the effects pace themselves by, and the drawn
// ship's drift from its reference point in the free view.
//
// Contents
//   ShakeShip
//   CountFramesPerSecond
//   AdvanceShipDisplayOffset
#include <cmath>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "spaceship/state.h"

namespace {

constexpr double kDegree = 0.017453292519943295;
// Asteroid hits this close together keep the shake going with fresh amplitudes.
constexpr int64_t kHitShakeMs = 1500;

// A draw of 0 to scale in thousandths.
float Draw(float scale) { return float(eng::Random(int(scale * 1000))) / 1000.0f; }

void DrawAmplitudes(float scale) {
  for (float& a : ShakeAmplitudes) a = Draw(scale);
  for (float& a : ShakeAmplitudes) {
    ShakeSignDraw = Draw(scale);
    if (ShakeSignDraw < scale / 2) a = -a;
  }
}

// The millisecond clock as degrees: the phase repeats every 360 ms.
float Phase() { return float(std::sin(double(eng::TimerMs() % 360) * kDegree)); }

}  // namespace

// ---- ShakeShip ----

void ShakeShip(float scale) {
  // A ship of no size, or a size that is no number, shakes with amplitudes of 0.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 0;
  if (scale > 2e6f) scale = 2e6f;  // the draws' range stays an int
  if (!ShakeDrawsMade) {
    DrawAmplitudes(scale);
    ShakeDrawsMade = 1;
  }
  if (!ShipShakeAmplitudesSet) {
    DrawAmplitudes(scale);
    ShipShakeAmplitudesSet = 1;
  }
  if (eng::ObjectExists(ShipObject)) {
    eng::MoveObjectDown(ShipObject, Phase() * ShakeAmplitudes[0]);
    eng::MoveObjectRight(ShipObject, Phase() * ShakeAmplitudes[1]);
    eng::MoveObject(ShipObject, Phase() * ShakeAmplitudes[2]);
  }
  const float steps = float(ShipEaseSteps(0.5));
  for (float& a : ShakeAmplitudes) {
    a = ApproachValue(0, a, steps);
    if (std::fabs(a) < 0.01f) a = 0;
  }
  if (ShakeAmplitudes[0] != 0 || ShakeAmplitudes[1] != 0 || ShakeAmplitudes[2] != 0) return;
  if (FrameTime - LastShipHitTime < kHitShakeMs)
    ShipShakeAmplitudesSet = 0;
  else
    ShipShaking = 0;
}

// ---- CountFramesPerSecond ----

void CountFramesPerSecond() {
  // The first window starts at the first frame counted, not at the clock's zero.
  if (FpsWindowStart < 0) FpsWindowStart = FrameTime;
  ++FpsFrameCount;
  if (FrameTime > FpsWindowStart + 999) {
    FramesPerSecond = FpsFrameCount;
    FpsFrameCount = 0;
    FpsWindowStart = FrameTime;
  }
}

// ---- AdvanceShipDisplayOffset ----

void AdvanceShipDisplayOffset() {
  const Vector3d v = ShipVelocity;
  if (v.x == 0 && v.y == 0 && v.z == 0) {
    ShipFreeViewOffset = {};
    return;
  }
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // The speed in model lengths a second: metres a second over the ship's length in metres.
  const double modelSpeed = double(ShipSize) * std::fabs(ShipSpeed * 1000) / double(ShipViewSpan);
  const double move = modelSpeed * (1 + ShipTimeFactor) * (double(FrameTime) - LastDriftTime) / 1000 / length;
  ShipFreeViewOffset.x += v.x * move;
  ShipFreeViewOffset.y += v.y * move;
  ShipFreeViewOffset.z += v.z * move;
}
