// The automatic pilot's rules as plain arithmetic, so each can be checked without a camera.
#pragma once
#include <cstdint>

namespace autopilot {

// The six thruster groups' maxima and the levels a rule lights (RU, RR, RD, LU, LL, LD).
struct Thrusters {
  const float* maxima;
  float* levels;
};

// The step size: 20 behind the camera, else the distance from the centre / 5 up to 20; a
// point still more than 2 pixels off on an axis takes at least 1.
float StepSize(bool behind, float dx, float dy);

// The coarse rules change a rate towards the aim point (dx, dy from the view centre cx, cy)
// by amounts divided by the axis factor - 1, capped at +-5 and at least f / 100 in size.
void CoarseRoll(float& roll, float dx, float dy, float f, float cx, float cy, float rollFactor, Thrusters t);
void CoarsePitch(float& pitch, float dy, float f, float cy, float pitchFactor, Thrusters t);
void CoarseYaw(float& yaw, float dx, float f, float cx, float yawFactor, Thrusters t);
// The fine rules halve a rate turning the wrong way, else push it towards the aim point;
// behind the camera the directions are mirrored.
void FineYaw(float& yaw, float dx, bool behind, float cx, float yawFactor, Thrusters t);
void FinePitch(float& pitch, float dy, bool behind, float cy, float pitchFactor, Thrusters t);

// The main engine lever's limits: the main and retro maxima and the step factor.
struct Lever {
  double maxMain, maxRetro, stepScale;
};
// Each changes the lever and says whether the ship is to shake: Accelerate and Brake when the
// lever leaves 0 or changes sign. `previous` keeps the value before the change.
bool Accelerate(double& thrust, double& previous, const Lever& lever, double eta);
bool Brake(double& thrust, double& previous, const Lever& lever);
void Coast(double& thrust, const Lever& lever);

// Seconds to the target at the closing speed c (km/s) over a range in km; 1000000000 when
// the ship does not close in.
double TimeToTarget(double rangeKm, double closingKmS);
// Seconds to brake from c (km/s) with the retro engines' lever maximum (the file value over
// 64488.26812); 0 without retro engines, when not closing in, or when eta does not shrink.
double BrakingTime(double maxRetro, double closingKmS, double eta, double previousEta);

// The lever that takes out, in one ship update, the ship's motion along its nose against the
// target (`along`, velocity units, positive forwards): each gain is the velocity one unit of
// that engine's lever adds in the update. Within the maxima; 0 for an engine the ship lacks.
double RestLever(double along, double mainGain, double retroGain, double maxMain, double maxRetro);
// The fastest a ship at rest against its target moves against it (km/s): a day to cross the
// target's diameter.
double RestSpeed(double diameterKm);

}  // namespace autopilot
