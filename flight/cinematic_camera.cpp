// The cinematic camera: every 10 to 15 s it picks a view at random (one period in eight it
// keeps the view) and a drift direction; now and then it asks for the next camera target or
// a new orbit distance; the orbit drifts slowly and eases towards its distance.
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {

constexpr int kNoView = 7;
constexpr float kPeriodMs = 10000;

double WrapDegrees(double a) {
  const double r = std::fmod(a, 360.0);
  return r < 0 ? r + 360.0 : r;
}

}  // namespace

void StepCinematicCamera() {
  // TourClock is the tours' LastInputTime: a tour and the cinematic period share it.
  const float elapsed = float(FrameTime - LastInputTime);
  OrbitAzimuthGoal = WrapDegrees(OrbitAzimuthGoal + 0.1 * CinematicDrift);
  if (OrbitElevationGoal > 200)
    OrbitElevationGoal = NormalizeAngle(OrbitElevationGoal - 0.1);
  else if (OrbitElevationGoal < 160)
    OrbitElevationGoal = NormalizeAngle(OrbitElevationGoal + 0.1);
  if (elapsed > float(CinematicExtraMs) + kPeriodMs) {
    LastInputTime = FrameTime;
    CinematicDrift = -eng::Random(1);
    if (CinematicDrift == 0) CinematicDrift = 1;
    CinematicExtraMs = eng::Random(5000);
    CinematicView = eng::Random(kNoView);
    if (CinematicView >= 0 && CinematicView < kNoView) CinematicViewRequests[CinematicView] = 1;
  }
  if (!ShipFreeView && CinematicView < kNoView && eng::Random(10000) > 9990) CinematicTargetRequest = 1;
  if (ShipMouseCamera || ShipCameraAttached || ShipFreeView) {
    // Just short of the poles: 269 and 91.
    if (OrbitElevationGoal > 268) OrbitElevationGoal = 269;
    if (OrbitElevationGoal < 92) OrbitElevationGoal = 91;
    PreviousOrbitAzimuth = OrbitAzimuth;
    PreviousOrbitElevation = OrbitElevation;
    OrbitAzimuth = ApproachAngle(float(OrbitAzimuthGoal), float(OrbitAzimuth), 5);
    OrbitElevation = ApproachAngle(float(OrbitElevationGoal), float(OrbitElevation), 5);
  }
  if (!CinematicDistanceSet) {
    CinematicDistanceSet = 1;
    CinematicDistanceTarget = float(3 * ArrivalDistance);
  }
  if (eng::Random(20000) > 19990) CinematicDistanceTarget = float((eng::Random(10) + 1) * ArrivalDistance);
  OrbitDistance = ApproachValue(CinematicDistanceTarget, float(OrbitDistance), 10);
  // Not closer than three arrival distances, nor where the ship is under a pixel high.
  const double onePixel = double(ViewHeight) * ShipSize * 57.3 / 55;
  if (OrbitDistance < 3 * ArrivalDistance || OrbitDistance >= onePixel)
    CinematicDistanceTarget = float(3 * ArrivalDistance);
}
