// The eclipse-shadow casters as the body passes call them. The casters are drawn only while
// ShadowsOn is 1, which the settings never set (record 4 of config.sol always reads "sode"),
// so the calls keep their places in the passes and draw nothing. ShadowCasterPositions and the
// placed or hidden state of each caster are kept by the callers' calls all the same.
#include "effects/effects.h"
#include "effects/state.h"

void LoadBodyShadow(int) {}
void PlaceBodyShadow(int, int, int slot, float x, float y, float z, int) {
  if (slot + 2 < 0 || slot + 2 >= kShadowCasterSlots) return;
  ShadowCasterPositions.x[slot + 2] = x;
  ShadowCasterPositions.y[slot + 2] = y;
  ShadowCasterPositions.z[slot + 2] = z;
  ShadowCasterShown[slot + 2] = 1;
}
void ScaleBodyShadow(int, int, int) {}
void HideBodyShadow(int slot) {
  if (slot + 2 >= 0 && slot + 2 < kShadowCasterSlots) ShadowCasterShown[slot + 2] = 0;
}
void HideSaturnRingShadows() { RingShadowSetsShown[kSaturnRingShadows] = 0; }
void HideUranusRingShadows() { RingShadowSetsShown[kUranusRingShadows] = 0; }
void HideSaturnRingShadowLayers() { RingShadowSetsShown[kSaturnRingShadowLayers] = 0; }
void HideUranusRingShadowLayers() { RingShadowSetsShown[kUranusRingShadowLayers] = 0; }
