// The nebulae's effects, as the engine's effect containers (GLSL 330), drawn added over the
// sky (the slices are ghosts without depth writes).
#pragma once
#include <string>

namespace media {

// "halo.dbs": the slice's picture times its fade (the object's fade percent, 1.5 to 5.5 on the
// slices of one nebula) times BrightLimit, kept between MinLimit and MaxLimit.
std::string NebulaHaloEffectText();

// "Depth of Field-x2d-2side-if.fx": the picture's bright structure (times mtrlDiffuse, plus
// mtrlAmbient) softened by a blur that widens as param1 falls (2 / (immersion + 0.1): 20
// outside a nebula, 1.8 at its centre) and more while "dentro" is set, brightened towards
// lightPos. Also declares param2, param3, matWorldView and matWorldViewProj.
std::string DepthOfFieldEffectText();

}  // namespace media
