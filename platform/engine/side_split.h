// The triangles of a lit body's mesh by the side of its light's terminator, for effects that
// declare //@sides: drawn in three parts, the wholly lit and the wholly dark triangles each
// with the other side's terms left out of their programs.
#pragma once
#include <cstdint>

#include "platform/engine/mesh.h"

namespace plat {
struct EffectState;
}

namespace plat::render {

// One element buffer of the mesh's triangles, those whose three vertex normals face the light
// first (day), then those that all face away (night), then the rest (both), each in the
// mesh's order.
struct SideSplit {
  unsigned buffer = 0;
  int day = 0, night = 0, both = 0;  // index counts
};

// The split of the indexed mesh with normals drawn with the inverse transpose `wit` (the
// shaders' column-major order), lit from -light: kept per key while neither changes. Null
// when the mesh has no indices or normals or the light no direction.
const SideSplit* SplitBySides(uint64_t key, const Mesh& mesh, const float wit[16], const float light[3]);

// The light an effect's //@sides names: its constant's first three elements, or their
// defaults; false when the effect declares none.
bool SidesLight(const EffectState& effect, float light[3]);

// Drops the splits not used for a while (called once a pass), or all of them.
void AgeSideSplits();
void ResetSideSplits();

}  // namespace plat::render
