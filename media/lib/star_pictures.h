// The pictures of near stars: surface maps by colour class made from the Sun's map, star
// discs with their darkened limb, flames, lens-flare glows, the black hole's pictures and a
// few small points. Generated ones come from fixed seeds, so every build writes the same bytes.
#pragma once
#include <cstdint>

#include "media/lib/pictures.h"

namespace media {

// Colour classes 1 to 7 in the simulator's order G, O, A, F, B, K, M: a typical effective
// temperature of each (K), whose black-body colour, a little saturated, tints the class's
// pictures.
double ColourClassTemperature(int colourClass);
Rgb ColourClassColour(int colourClass);

// The Sun's map with its brightness kept and its colour turned to the class's: each pixel's
// luminance times the class colour, times `gain` (1 plain, above 1 brighter), clamped.
Picture TintedSurfaceMap(const Picture& sun, Rgb colour, double gain);

// A star's disc filling most of the picture: a linear limb darkening (u = 0.6) from the
// centre to the rim, the colour times `gain`; with `ring` a soft glow outside the rim (the
// flare variant). Opaque black around it.
Picture StarDiscPicture(int size, Rgb colour, double gain, bool ring);

// A flame: tongues of fire rising from the bottom edge, bright at their roots, in the colour
// (the first and second flame sets differ by their seed and tongue count).
Picture FlamePicture(int size, Rgb colour, uint32_t seed, int tongues);

// A corona layer: tongues of fire in the colour leaping out of a ring of radius `ring` (a
// share of half the picture's side) around a dark middle, the star's place; black outside,
// and black beyond kFireExtent of half the side from the middle (the corona effect draws only
// that middle square).
constexpr double kFireExtent = 0.5;
Picture FireRingPicture(int size, Rgb colour, uint32_t seed, int tongues, double ring);

// A grey glow (a lens-flare or halo picture) tinted by the colour, on black.
Picture TintedGlow(const Picture& grey, Rgb colour);

// The black hole: a black disc inside a bright ring of infalling gas.
Picture BlackHolePicture(int size);
// A jet's exhaust: a streaked glow of the colour along the picture's height.
Picture ExhaustPicture(int size, Rgb colour, uint32_t seed);
// A cone's gradient: the colour fading from the bottom (the base) to nothing at the top.
Picture ConeGradientPicture(int size, Rgb colour);
// An opaque picture of one colour.
Picture FlatPicture(int size, Rgb colour);
// A lens-flare ghost: a soft disc (ring 0) or a thin ring (ring 1) of the colour on black.
Picture GhostPicture(int size, Rgb colour, bool ring);

}  // namespace media
