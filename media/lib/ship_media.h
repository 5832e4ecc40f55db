// The spaceship's shipped media: its materials and glow effects (GLSL containers of the engine),
// the packed Scout model, the gauges' ring and the laser beam, and the Scout's own pictures.
#pragma once
#include <string>
#include <vector>

#include "media/lib/pictures.h"
#include "media/lib/x_model.h"

namespace media {

// "GGbump04c-lMap.fx" and its variants: the limb's colour map (stage 0) lit from -lightDir with
// the relief of its normal map (stage 1) and, on its dark side, the glow of its light map
// (stage 2). Constants lightDir, ambiColor, lightColor (vec4), specLevel, specExpon (float);
// with `lights` from 2 to 8 also lightDir_i and lightColor_i for i = 2 to `lights`;
// translucent ("-A") also Alpha, the limb's opacity.
std::string ShipMaterialEffectText(int lights, bool translucent);
// "MOD 3d OBJECT Stars-fade_texture_lookup_1d_engines.fx": the ramp on stage 1 read at
// look_up_coordinate, times fade, plus colour and saturation (vec4).
std::string EngineRampEffectText();
// "MOD 3d OBJECT Stars-fade_texture_lookup_1d.fx": the gauges' ramp on stage 0 read at
// look_up_coordinate, tinted by colour, glowing by fade.
std::string GaugeRampEffectText();
// "MOD 3d OBJECT Stars-fade_texture_lookup_1d_engines_flame_scroll.fx": the stage-0 picture
// scrolled along v by offset_UV, times the stage-1 ramp read at look_up_coordinate, times
// colour, faded by fade and added over what lies behind (the engine flames, the crash's shell).
std::string FlameScrollEffectText();
// "MOD 3d OBJECT Stars-fade-scroll_Y.fx": the laser texture scrolled along v by offset_UV a
// second, in colour times fade, added over what lies behind.
std::string LaserBeamEffectText();

// The Scout: about 10 units long, its nose to -z; limbs 1 hull, 2 canopy, 3 and 4 wings, 5 and
// 6 engines, 7 and 8 intakes, 9 fin, 10 cockpit. The canopy lifts over 20 key frames.
std::vector<ModelFrame> ScoutFrames();
// "Giroscopio1.dbo": a flat ring of radius 50 in the x-y plane.
ModelMesh GyroscopeRingMesh();
// "Laser1.dbo": two crossed quads 1 wide along -z from 0 to -100, nose first like the ship.
ModelMesh LaserBeamMesh();

// The Scout's pictures under its Textures folder: colour maps, normal maps made from their
// brightness, light maps (window rows, stripes) and the 256 x 1 exhaust and intake ramps.
struct ShipPicture {
  const char* name;
  Picture picture;
};
std::vector<ShipPicture> ScoutPictures();

}  // namespace media
