// The atmosphere effects of the bodies with air, as the engine's effect containers (GLSL 330):
// one single-scattering model, integrated per vertex over `samples` steps. Geometry is worked
// in the units of the air's top (radius 1), found from the drawn vertex and the radius ratios,
// so a body drawn at any size percent scatters alike; lengths are counted in thicknesses of
// the air (outDivOutSubIn). The light comes from -lightDirection (-lightDir); the colour of the
// scattered light is read from a ramp texture at (cos of the sun's height + 1) / 2.
//
// Stages: the planet-from-space family takes the surface on 0, its ramp on 1, the night
// (lava) map on 2, a ring's transparency on 3 and the moon shadow on 3 or (ringed) 4; the sky
// shells take their ramp on 0; the ground haze the surface on 0 and the ramp on 1. The inner
// planets' ground effect takes the surface, the normal map (the Earth's with the specular map
// in its alpha, which the glint reads), the specular map (or the surface; not read), the
// night-side ramp (.r: how dark), the night map and the moon shadow on 0 to 5; the Earth's
// cloud layer the clouds, the night-side ramp, the cloud night map, the cloud normal map and
// the moon shadow on 0 to 4.
#pragma once
#include <string>

namespace media {

enum class PlanetSpaceKind { kPlain, kRinged, kBrownDwarf, kHotPlanet };

// "PlanetSpace_mod1_al_V13.fx" (kPlain, moons 0), "..._shadow%d" (kPlain, moons 1 to 4),
// "PlanetSpace_mod1_al_shadowRing_V13b.fx" (kRinged, 0) and its "_shadow%d" (kRinged, 1 to 4),
// the brown-dwarf and hot-planet forms (their lava map glows by pct_night_lights, and
// pct_night_lights2 for the hot planet). twoLights: the moons' "_2l" forms, lit also from
// lightDirection_2 (ringed: its ring shadow by ringUpDotLightDirRecip_2, lightDirectionRing_2).
std::string PlanetSpaceEffectText(PlanetSpaceKind kind, int moons, bool twoLights = false);
// "AtmosphereSpace_mod1.fx": the sky shell seen from space (the glowing limb), additive.
std::string SkyFromSpaceEffectText();
// "PlanetAtmo.fx": the ground sphere's haze.
std::string GroundHazeEffectText();
// "AtmosphereAtmo.fx": the sky from inside the air, blended over the stars.
std::string SkyFromInsideEffectText();
// "PlanetSpace_mod1_normalmap_nightlights_al_GGfix04c_sol1.fx" and its "_shadow1" form.
std::string EarthCloudEffectText(bool moonShadow);
// "GGbump04c_specular_night06_scale_V13.fx" (moons 0) and its "_shadow1" to "_shadow4".
std::string InnerGroundEffectText(int moons);

}  // namespace media
