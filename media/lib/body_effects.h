// The relief effects of the bodies, as the engine's effect containers (GLSL 330): the surface
// map on stage 0, a tangent-space normal map on stage 1 ((n + 1) / 2, +z out of the surface,
// x east, y north), lit from -lightDir with the ambient colour; the night-lights variant adds
// the illumination ramp on stage 2 and the night map on stage 3.
#pragma once
#include <string>

namespace media {

// "GGbump04c.fx": lightDir, ambiColor, lightColor (float4), specLevel, specExpon (float).
std::string ReliefEffectText();
// "GGbump04-nightlights_V13.fx": the same constants; the night map glows where the ramp,
// read at (N.L + 1) / 2, says the surface is dark.
std::string NightLightsReliefEffectText();
// The GLSL function both use: ReliefNormal(n, p, uv, tangentNormal), the surface normal tilted
// by a tangent-space normal, its frame from the screen-space derivatives.
std::string ReliefNormalSource();

}  // namespace media
