// The orbit-size steps the key sections start: each moves the shown system to the size after
// OrbitSizeMode in the cycle real, reduced, smallest.
#pragma once

// The star's system can be animated: it has rows and its first body is not a disc.
bool StartsOrbitAnimation(int star);
// Another star's system (EnteredSystemStar): planets innermost first, their moons before them.
void StepSystemOrbitSize();
// The Sun's system: the orbit scale and the Sun's size.
void StepSolarOrbitSize();
