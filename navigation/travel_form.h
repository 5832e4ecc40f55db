// The forms of the travel and orbit step: the star's (inside the camera step) and those of the
// other kinds (StepOrbitalCamera), which differ in their limits and tests.
#pragma once

enum class TravelForm { kStar, kPlanet, kMoon, kDeepSky };

TravelForm FormOfTarget();
// The orbit controls of the frame (distance keys and wheel, orbit angles, shortcuts), before
// the travel step.
void RunOrbitControls(TravelForm form);
