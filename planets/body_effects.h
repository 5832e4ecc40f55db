// What the body effects of other stars' planets share with those of their moons: the shell's
// shade by the body's place on its orbit, the shell's transparency from it, the storms' weather,
// a ring following the shade and the hiding of every eclipse shadow.
#pragma once

namespace body_effects {

// The shade (0 to about 115) of a body at that distance from the centre of its orbit's focus,
// between periapsis and apoapsis; a circular orbit keeps its size term.
float Shade(int kind, float eccentricity, double distance, double periapsis, double apoapsis, float base);
// The shell's alpha percent for that shade.
float ShellAlpha(int kind, float shade);
// A storm may start or run: not on a lava or hot world, at a middling shade, large on the screen.
bool StormWeather(int kind, float shade, float screenSize);
// A clarified jovian's ring follows its shade, held to 20 to 80 (at least 65 for the ring
// shader's ring): its alpha, or the shader's "alfa_factor". Returns the shade so held.
float RingFollowsShade(int ring, float shade);
// Every caster hidden: the body, its four moons, both ring shadows and the ring-shadow sets.
void HideEveryShadow();

}  // namespace body_effects
