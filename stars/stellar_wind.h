// Helpers the near star's three wind pools share: their parameter sets, master objects, slot
// objects and the placement of a particle. Pools are indexed 0, 1, 2 for pools 1, 2, 3.
#pragma once
#include <cstdint>

#include "stars/state.h"

namespace wind {

inline constexpr int kPools = 3;

// One pool's parameters; push is the pool-wide constant (pool 3 keeps it per slot).
struct Parameters {
  float sizeFactor = 0, outerFactor = 0, spreadDivisor = 0, speed = 0, push = 0;
};

// Eruptive (1) and cataclysmic (5) variables and stars of spectral type exactly "W".
bool Boosted(int star);
// |variableFactor|; 0 when it is not a number.
float Variability(int star);
// The pool's set for a radius r (solar radii): the full set, or the start set (base values
// scaled first, the boost added after). False, and nothing written, when a value would not be
// finite.
bool ComputeParameters(int pool, int star, double r, bool start, Parameters& out);
void ApplyParameters(int pool, const Parameters& p);
// The star's object radius when it is a positive finite number, else 0 (no pool runs).
float ObjectRadius(int star);
bool ValidStar(int star);

// The pool's particle count and streak setting, taken when it is started.
void TakeSettings(int pool);
// Objects left by an earlier start are deleted (rather than left unnumbered), the masters
// marked to be loaded again and every slot cleared.
void ClearPool(int pool);
// The sprite and streak masters for the star when the pool's are not loaded.
void EnsureMasters(int pool, int star);
// The slot's objects, made from the masters when the slot has none: shown and ghosted.
// True when they were made now.
bool MakeSlotObjects(int pool, int slot);
// A slot made by its spawn stands where its particle starts, so that no new object is drawn
// at the scene origin (the camera) before the pool's move places it.
void PlaceNewSlot(int pool, int slot, int star);
// The sprite's and streak's spawn size: sizeFactor x R and -0.0134 sizeFactor x R.
void SizeSlot(int pool, int slot, float radius);
// (Random(100) - 50) x scale, for each axis in turn.
void SpreadOffset(float scale, float out[3]);
// The vector scaled to the length; a zero vector stays zero.
void Rescale(float v[3], float length);

// The particle drawn at star + offset + velocity and sized by its place between the outer
// shell L and 0.8 L; `stretch` multiplies the streak's length along the motion.
struct Shell {
  double x, y, z;  // the star's position
  float radius;    // R
  float outer;     // L
  float inner;     // I = 0.8 L
};
void PlaceSlot(int pool, int slot, const Shell& shell, float distance, float stretch);

// One pass over a pool for the star at ItemCursor.
struct Pass {
  int star;
  Shell shell;
  float outerSq, centreSq;  // L^2, and the squared distance that counts as the centre
  int count;                // the slots in use
};
// False when the star has no usable object radius or place: the pool is not moved.
bool BeginPass(int pool, Pass& pass);
// Moves the particle by its velocity. True when it has to be respawned (beyond the shell, or
// at the centre, where the push has no direction); else its squared distance is in d2.
bool Advance(WindParticle& q, const Pass& pass, float& d2);

// A burst's fate from its draw c = Random(100): thrown out when c < chance + 55 (55 of the
// 101 draws without an extra chance, all from 46 on).
inline bool BurstThrownOut(int draw, int chance) { return draw < chance + 55; }
// The bound of the draw that divides a thrown-out follower's spread: 10 (50 - chance), below
// 0 (which draws 0) from a chance of 51 on.
inline int FollowerSpreadBound(int chance) { return 10 * (50 - chance); }

// Squared distances below this share of R^2 are treated as the centre: the particle is
// respawned before any division by it.
inline constexpr float kCentreShare = 1e-8f;

}  // namespace wind
