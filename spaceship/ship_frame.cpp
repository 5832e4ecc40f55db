// The per-frame driver of spaceship mode: the frame count and the gate that runs at most one
// flight step and ship update a frame, and the clock's time factor the update moves by.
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
    StepSpaceshipFlight();
    UpdateSpaceship();
  }
}

// ---- ComputeShipTimeFactor ----

void ComputeShipTimeFactor() {
  const double dayStep = DayNumber - PreviousDayNumber;
  const double rate = double(TimeMode) + TimeSpeed;
  const bool fast = dayStep > 0.000001 && rate != 0 && rate != 11;
  ShipTimeFactor = fast ? dayStep * 86400 * FramesPerSecond : 0;
}
