// The drifting smoke's puffs: soft, ragged blue clouds on black, drawn additively, so black is
// clear and brightness is density.
#pragma once
#include <cstdint>

#include "media/lib/pictures.h"

namespace media {

// A puff of that size, opaque: brightest near the centre, black well inside the rim, its
// edge and its blue shade varied by the seed.
Picture SmokePuffPicture(int size, uint32_t seed);

}  // namespace media
