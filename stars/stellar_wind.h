// Helpers the wind pools share: the near star's three and those of the companion stars listed
// as bodies of the entered system. An Emitter says who blows a pool; the spawn and move code
// run over it and branch only where a companion's wind differs from the near star's. Pools are
// indexed 0, 1, 2 for pools 1, 2, 3.
#pragma once
#include <cstdint>

#include "stars/state.h"

namespace wind {

inline constexpr int kPools = 3;

// One pool's parameters; push is the pool-wide constant (pool 3 keeps it per slot).
struct Parameters {
  float sizeFactor = 0, outerFactor = 0, spreadDivisor = 0, speed = 0, push = 0;
};

// The star or stellar body a pool belongs to, with its tables and its place this frame.
struct Emitter {
  int star = -1;      // the near star, or the stellar body's star
  int companion = 0;  // 1 .. 10 for a stellar body, 0 for the near star
  int table = 0;      // 1 planet row, 2 moon row; 0 the near star
  int row = -1;
  double x = 0, y = 0, z = 0;  // the centre of the offsets
  float radius = 0;            // R, the object's radius; above 0 in a usable emitter
  float apparentSize = 0;      // pixels
  double bodyRadius = 0;       // r: the row's radius (stellar bodies)
  // A stellar body's pull divisor D / SceneScale, D = (10 r + 236701.1) / r.
  double pullRatio = 0;
  int colourClass = 1;  // the masters' picture without real star colours
  int colourEffect = 0;  // and their effect with them
  StarWindPoolRecord* pools = nullptr;  // 3
  uint8_t* active = nullptr;            // 3: the pool's masters are loaded
  uint8_t* started = nullptr;           // 3
  uint8_t* shown3 = nullptr;
  int32_t* leader = nullptr;  // pool 3's burst leader slot
  float* burstPosition = nullptr;
  float* burstVelocity = nullptr;
  float* push3 = nullptr;      // kWindSlots
  uint8_t* crossed3 = nullptr;  // kWindSlots
  int first[3] = {};  // each pool's first object number (its streak master)
  bool Companion() const { return companion != 0; }
  bool Usable() const { return pools != nullptr && radius > 0; }
};

// The near star's pools for the star; none runs without a valid star, a usable object radius
// and a finite place.
Emitter NearStar(int star);
// A stellar body's pools: table 1 a planet row, 2 a moon row. Its tables and numbers are
// there (pools != nullptr) when the row's companion number is 1 .. 10; it is usable when the
// row's radius and object radius are positive numbers and its place is finite. With `report`
// a row that cannot blow a wind is told once.
Emitter StellarBody(int table, int row, bool report);

// Eruptive (1) and cataclysmic (5) variables and stars of spectral type exactly "W".
bool Boosted(int star);
// |variableFactor|; 0 when it is not a number.
float Variability(int star);
// The pool's set for a radius r (solar radii): the full set, or the start set (base values
// scaled first, the boost added after). False, and nothing written, when a value would not be
// finite.
bool ComputeParameters(int pool, int star, double r, bool start, Parameters& out);
// A stellar body's set: the full set without boost, speed and push times S = SceneScale / D,
// pool 3 reaching 11 + 0.002 r + Random(trunc(r)) radii. False as above.
bool ComputeBodyParameters(int pool, const Emitter& e, Parameters& out);
bool Finite(const Parameters& p);
void ApplyParameters(StarWindPoolRecord& w, int pool, const Parameters& p);
// The star's object radius when it is a positive finite number, else 0 (no pool runs).
float ObjectRadius(int star);
bool ValidStar(int star);

// The pool's particle count and streak setting, taken when it is started.
void TakeSettings(StarWindPoolRecord& w, int pool);
// Objects left by an earlier start are deleted (rather than left unnumbered), the masters
// marked to be loaded again and every slot cleared.
void ClearPool(const Emitter& e, int pool);
// The sprite and streak masters when the pool's are not loaded.
void EnsureMasters(const Emitter& e, int pool);
// The slot's objects, made from the masters when the slot has none: shown and ghosted.
// True when they were made now.
bool MakeSlotObjects(const Emitter& e, int pool, int slot);
// A slot made by its spawn stands where its particle starts, so that no new object is drawn
// at the scene origin (the camera) before the pool's move places it.
void PlaceNewSlot(const Emitter& e, int pool, int slot);
// The sprite's and streak's spawn size: sizeFactor x R and -0.0134 sizeFactor x R.
void SizeSlot(const Emitter& e, int pool, int slot);
int Sprite(const Emitter& e, int pool, int slot);
int Streak(const Emitter& e, int pool, int slot);
// (Random(100) - 50) x scale, for each axis in turn.
void SpreadOffset(float scale, float out[3]);
// The vector scaled to the length; a zero vector stays zero.
void Rescale(float v[3], float length);

// The particle drawn at centre + offset + velocity and sized by its place between the outer
// shell L and 0.8 L; `stretch` multiplies the streak's length along the motion.
struct Shell {
  double x, y, z;  // the emitter's position
  float radius;    // R
  float outer;     // L
  float inner;     // I = 0.8 L
};
void PlaceSlot(const Emitter& e, int pool, int slot, const Shell& shell, float distance, float stretch);

// One pass over a pool.
struct Pass {
  Shell shell;
  float outerSq, centreSq;  // L^2, and the squared distance that counts as the centre
  int count;                // the slots in use
};
// False when the emitter is not usable: the pool is not moved.
bool BeginPass(const Emitter& e, int pool, Pass& pass);
// Moves the particle by its velocity. True when it has to be respawned (beyond the shell, or
// at the centre, where the push has no direction); else its squared distance is in d2.
bool Advance(WindParticle& q, const Pass& pass, float& d2);

// The spawns and moves of the pools, for either kind of emitter.
void Spawn(const Emitter& e, int pool, int slot);
void SpawnPool1(const Emitter& e, int slot);
void SpawnPool2(const Emitter& e, int slot);
void SpawnPool3(const Emitter& e, int slot);
void MovePools12(const Emitter& e, int pool);
void MovePool3(const Emitter& e);
void HidePool3(const Emitter& e);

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
