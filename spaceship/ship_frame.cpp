// The per-frame driver of spaceship mode: the frame count, the gate that runs at most one ship
// step a frame, the lighting and the camera every frame, and the clock's time factor.
//
// Contents
//   RunSpaceshipFrame
//   ComputeShipTimeFactor
#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

// ---- RunSpaceshipFrame ----

void RunSpaceshipFrame() {
  CountFramesPerSecond();
  // A step runs whenever the millisecond clock has passed the last one; a stall enters the
  // step factor at half weight and no missed step is caught up.
  const double now = double(FrameTime);
  if (ShipNextStepTime < now) {
    ShipStepFactor = (ShipStepFactor + ShipStepScale * (now - ShipNextStepTime) / 1000) / 2;
    ShipNextStepTime = now + ShipStepScale / 1000;
    if (AsteroidsGameActive) {
      UpdateAsteroidsGame();
      TestAsteroidCollisions();
      if (!HasLiveAsteroids()) ShowStageEnd();
    }
    StepSpaceshipFlight();
    UpdateSpaceship();
    RunTestDestroy();
    if (RemnantEffectActive) UpdateBodyRemnants();
  }
  // The light and the camera follow every frame, stepped or not.
  UpdateShipLighting();
  RunShipCamera();
  if (MeshExplosionsPending) UpdateMeshExplosions();
}

// ---- ComputeShipTimeFactor ----

void ComputeShipTimeFactor() {
  const double dayStep = DayNumber - PreviousDayNumber;
  const double rate = double(TimeMode) + TimeSpeed;
  const bool fast = dayStep > 0.000001 && rate != 0 && rate != 11;
  ShipTimeFactor = fast ? dayStep * 86400 * FramesPerSecond : 0;
}
