// The engines' flames and the ship's speed, entry and heat-haze media: the flame model, its
// glow and flame effects (GLSL containers of the engine) and their pictures.
#pragma once
#include <string>
#include <vector>

#include "media/lib/pictures.h"
#include "media/lib/x_model.h"

namespace media {

// "Engine_Flame_03_UV_cyl_custom3.dbo": an empty root (limb 0); limbs 1 to 3 three nested open
// cones along +x from the nozzle at x = 0 (radius kFlameNozzle) to the tip at x = kFlameLength,
// u round the cone and v along it (0 at the nozzle); limb 4 a unit square in the x-y plane
// facing -z (the glow billboard).
inline constexpr float kFlameLength = 4.0f;
inline constexpr float kFlameNozzle = 0.45f;
std::vector<ModelFrame> FlameFrames();

// The glow of an engine ("..._engines_glow.fx"): the flare picture (stage 0) times the ramp
// (stage 1) read at look_up_coordinate, times fade, plus colour; added over the scene. With
// `speedOfLight` ("..._glow_SoL.fx") the ramp is read along v of the sphere around the camera
// and object_size is the radius the glow reaches.
std::string EngineGlowEffectText(bool speedOfLight);
// The scrolling flame ("..._flame_scroll_halo2.fx" and its "_invNormal" and "_SoL" variants): the
// streaks (stage 0) scrolled along v by offset_UV, coloured by the ramp (stage 1) at
// look_up_coordinate, times fade and colour, faded out along the flame by the distance from the
// object's origin over object_size and towards the silhouette; added over the scene. The
// inverted variant lights the inside of the shell.
std::string FlameHaloEffectText(bool invertedNormal, bool speedOfLight);
// "HeatHaze.fx": the scene picture (stage 0) read at the fragment's own screen point, displaced
// by the normal map (stage 1) scrolled along v by OffsetY, masked by stage 2 and blended by
// Alpha (0 leaves every pixel as it is).
std::string HeatHazeEffectText();

// "thrust_base_flame_tex4_1024_compo2_bw.jpg": 512 x 128 grey streaks along v, brightest at the
// nozzle; "..._int.jpg" the haze mask of the same size (bright in the middle of the flame).
Picture FlameStreakPicture();
Picture FlameMaskPicture();
// "color_ramp1024x1_SoL.bmp": 1024 x 1 from deep blue through violet to white.
Picture SpeedOfLightRamp();
// "color_ramp_allwhite.jpg": 64 x 1 white.
Picture AllWhiteRamp();
// "HeatHazeNormalMap.bmp": 256 x 256 tileable ripples as a normal map.
Picture HeatHazeNormalMap();

}  // namespace media
