// What the nebula loader and the nebula pass share: the shader test, the slice numbers and
// the engine numbers of each nebula's resources.
#pragma once
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "planets/state.h"
#include "stars/state.h"

// The halo and depth-of-field effects need pixel shaders 2.0, and are never used while the DX
// effects setting is at its minimum.
inline bool NebulaShadersOn() { return EngineStatistic >= 2.0f && EffectsMinimum == 0; }

inline int NebulaImage(int n) { return NebulaImages.Number(n); }
inline int NebulaHaloEffect(int n) { return NebulaHaloEffects.Number(n); }
inline int NebulaDepthEffect(int n, int slice) { return NebulaDepthEffects.Number(n + 31 * slice); }

// Slices 0, 2, ... below (slice count - 1) / 2 + 1 carry the depth-of-field effects: 0 and 2
// of five.
inline bool InDepthSet(int slice) { return slice % 2 == 0 && slice / 2 < (NebulaSliceCount - 1) / 2 + 1; }

inline int NebulaSlices() {
  return NebulaSliceCount < 1 ? 1 : NebulaSliceCount > kNebulaSlicesMax ? kNebulaSlicesMax : NebulaSliceCount;
}

template <class Visit>
void ForEachNebulaSlice(int n, Visit visit) {
  for (int k = 0; k < NebulaSlices(); ++k) visit(NebulaSliceObject(n, k), k);
}

// The depth-of-field set's material: "mtrlAmbient" v - 0.4 and "mtrlDiffuse" v + 0.9 in
// every component, through the nebula's vectors 90 + n and 130 + n.
void SetNebulaMaterial(int n, float v);
// The depth-of-field set's blur for the depth the camera is in: "param1" to "param3".
void SetNebulaFocus(int n, float depth);

// The row 27 nudge, applied to a position relative to the Sun: the cluster it holds sits
// there.
inline constexpr int kNudgedNebula = 27;
inline constexpr double kNudgeX = 1.007, kNudgeY = 0.81;

// The camera has left the core of the nebula whose glow filled the background: the glow, the
// thinned stars and the depth go.
inline void EndNebulaImmersion() {
  SceneGlowLevel = 0.0f;
  SceneGlowOwner = -1;
  StarPointThreshold = 1;
  InsideAtmosphereFactor = 0.0f;
}
// The nebula immersing the camera is n.
inline bool ImmersedIn(int n) { return SceneGlowLevel == 1.0f && SceneGlowOwner == n; }
