// The bloom post-process's own services: the near range it keeps, the step of both passes that
// shows the entered star's effects again, and the hidden list the passes fill.
#pragma once
#include <cstddef>

// The near clip distance while the bloom is loaded, and without it.
inline constexpr float kBloomNearRange = 3.5f, kPlainNearRange = 5.0f;

// The entered star's shell, flare plane, glows, gallery and stellar bodies' glow sets that the
// pass hid, shown again (both passes, after the render).
void ShowStarEffectsAfterBloom();
// The hidden lists reserved once (the load), so that no pass allocates.
void ReserveBloomLists();
// Objects the last pass hid or excluded that are still listed (0 once it has restored them).
size_t BloomHiddenCount();
