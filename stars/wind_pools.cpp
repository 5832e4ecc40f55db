// Pools 1 and 2 of the wind: the basic wind, and the strongly pushed wind that leaves a
// rotating variable near star as a jet and a flattened fast rotator from its equator. Each
// particle flies out from inside the star under an inverse-square push and is respawned at
// the outer shell; inside 0.8 of the star's radius it is hidden. The near star's operations
// are here; the stellar bodies' run the same spawns and moves (companion_wind.cpp).
//
// Contents
//   Starting a pool
//   InitStarWind1, InitStarWind2, ResetStarWind1, ResetStarWind2
//   Spawns of pools 1 and 2
//   Moves of pools 1 and 2
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/stellar_wind.h"

namespace {

// ---- Starting a pool ----

// Particular stars of the shipped catalogue whose systems pull the wind by their own offsets.
constexpr int kEmitterPullStar = 3480, kStrongPullStar = 1473, kReversePullStar = 8653;

// The pool's parameters, count and streak setting for the star, its earlier objects gone.
// False, with the pool left as it was, for a star whose object radius or parameters are not
// usable numbers.
bool StartPool(int pool, int star, bool start) {
  const wind::Emitter e = wind::NearStar(star);
  if (!e.Usable()) return false;
  wind::Parameters p;
  if (!wind::ComputeParameters(pool, star, StarCatalog.radius[star], start, p)) return false;
  wind::ClearPool(e, pool);
  wind::TakeSettings(e.pools[pool], pool);
  wind::ApplyParameters(e.pools[pool], pool, p);
  return true;
}

// A variable near star's wind follows its pulsation: the full set from its current radius.
// A stellar body's keeps what its Init set.
void FollowPulsation(const wind::Emitter& e, int pool, float jet = 0) {
  if (e.Companion() || StarCatalog.variableType[e.star] <= 0) return;
  wind::Parameters p;
  if (!wind::ComputeParameters(pool, e.star, VariableStarRadius[e.star], false, p)) return;
  p.push += jet;
  wind::ApplyParameters(e.pools[pool], pool, p);
}

}  // namespace

// ---- InitStarWind1, InitStarWind2, ResetStarWind1, ResetStarWind2 ----

void InitStarWind1(int star) {
  if (!StartPool(0, star, true)) return;
  WindGravity2 = 1.5e-8f;
  WindGravity3 = 1.5e-9f;
  WindGravityOffset = 0;
  EmitterGravityDivisor = 1000;
  const wind::Emitter e = wind::NearStar(star);
  for (int slot = 0; slot < StarWindPool[0].particleCount; ++slot) wind::SpawnPool1(e, slot);
  StarWindStarted[0] = 1;
}

void InitStarWind2(int star) {
  if (!StartPool(1, star, true)) return;
  const wind::Emitter e = wind::NearStar(star);
  for (int slot = 0; slot < StarWindPool[1].particleCount; ++slot) wind::SpawnPool2(e, slot);
  StarWindStarted[1] = 1;
}

void ResetStarWind1() {
  if (!StartPool(0, ItemCursor, false)) return;
  WindGravity2 = 1.5e-8f;
  WindGravity3 = 1.5e-9f;
  WindGravityOffset = SceneScale < 200 ? 35000.0f : 0.0f;
  switch (EnteredSystemStar) {
    case kEmitterPullStar: WindGravityOffset = EmitterGravity ? -500.0f : -1000.0f; break;
    case kStrongPullStar: WindGravityOffset = 500000; break;
    case kReversePullStar: WindGravityOffset = -12500; break;
    default: break;
  }
  EmitterGravityDivisor = 1;
}

void ResetStarWind2() { StartPool(1, ItemCursor, false); }

// ---- Spawns of pools 1 and 2 ----

void SpawnStarWind1(int star, int slot) {
  if (!wind::ValidStar(star) || slot < 0 || slot >= kWindSlots) return;
  wind::SpawnPool1(wind::NearStar(star), slot);
}

void SpawnStarWind2(int star, int slot) {
  if (!wind::ValidStar(star) || slot < 0 || slot >= kWindSlots) return;
  wind::SpawnPool2(wind::NearStar(star), slot);
}

void wind::SpawnPool1(const Emitter& e, int slot) {
  if (!e.Usable() || slot < 0 || slot >= kWindSlots) return;
  StarWindPoolRecord& w = e.pools[0];
  EnsureMasters(e, 0);
  const bool made = MakeSlotObjects(e, 0, slot);
  FollowPulsation(e, 0);
  SizeSlot(e, 0, slot);
  const float R = e.radius;
  float o[3], v[3];
  SpreadOffset(R * 0.25f / w.spreadDivisor, o);
  SpreadOffset(1, v);
  float m = float(eng::Random(1000)) * 0.001f;
  if (m < 0.1f) m = 0.1f;
  Rescale(v, w.speed * m);
  w.particle[slot] = {o[0], o[1], o[2], v[0], v[1], v[2]};
  if (made) PlaceNewSlot(e, 0, slot);
}

namespace {

// The emission point of the near star's pool 2 in WindEmissionOffset and WindBeamWeight:
// opposite the helper cone's facing for a rotating variable, a random point of the equator
// ring for a flattened star, the centre otherwise. Returns the jet's addend to the push.
float PlaceEmission(int star, float R) {
  const StarColumns& c = StarCatalog;
  const float v = wind::Variability(star);
  const int cone = HelperConeObject;
  float* e = WindEmissionOffset;
  e[0] = e[1] = e[2] = 0;
  auto offsetFromCone = [&] {
    e[0] = float(c.x[star] - eng::ObjectPositionX(cone));
    e[1] = float(c.y[star] - eng::ObjectPositionY(cone));
    e[2] = float(c.z[star] - eng::ObjectPositionZ(cone));
  };
  if (c.variableType[star] == 3) {
    WindBeamWeight = 1 + v;
    // The cone is made by the variable-star animation; until it exists the jet leaves from the
    // centre rather than from the scene origin's mirror image.
    if (eng::ObjectExists(cone)) {
      eng::CopyParticleEmitterDirection(12, 4);
      const bool body = StarPlanetRow[star] > 0 || StarMoonRow[star] > 0;
      eng::RotateObject(cone, eng::GetXVector3(12) + (body ? 90.0f : 0.0f), eng::GetYVector3(12), eng::GetZVector3(12));
      eng::PositionObject(cone, float(c.x[star]), float(c.y[star]), float(c.z[star]));
      const float d = (1.5f * v + 0.1f) * R;
      eng::MoveObject(cone, d);
      offsetFromCone();
      eng::MoveObject(cone, -d);
    }
    return -25000 * (1 + v) - 50000 * v;
  }
  WindBeamWeight = 0;
  if (c.oblateness[star] < 90) {
    if (!eng::ObjectExists(cone)) {
      eng::MakeObjectCone(cone, float(c.radius[star] * 10912.271484375 * BodyScale));
      eng::HideObject(cone);
    }
    eng::CopyParticleEmitterDirection(12, 4);
    eng::RotateObject(cone, eng::GetXVector3(12), eng::GetYVector3(12), eng::GetZVector3(12));
    eng::PositionObject(cone, float(c.x[star]), float(c.y[star]), float(c.z[star]));
    eng::TurnObjectLeft(cone, float(eng::Random(360)));
    eng::MoveObject(cone, 0.3f * R);
    offsetFromCone();
    eng::MoveObject(cone, -0.3f * R);
  }
  return 0;
}

}  // namespace

// A stellar body's pool 2 leaves from its centre straight out (its emission point is none).
void wind::SpawnPool2(const Emitter& e, int slot) {
  if (!e.Usable() || slot < 0 || slot >= kWindSlots) return;
  const StarColumns& c = StarCatalog;
  const bool near = !e.Companion();
  StarWindPoolRecord& w = e.pools[1];
  const float R = e.radius;
  const float jet = near ? PlaceEmission(e.star, R) : 0.0f;
  EnsureMasters(e, 1);
  const bool made = MakeSlotObjects(e, 1, slot);
  FollowPulsation(e, 1, jet);
  SizeSlot(e, 1, slot);
  const bool rotating = near && c.variableType[e.star] == 3;
  const bool flattened = near && !rotating && c.oblateness[e.star] < 90;
  constexpr float kCentre[3] = {0, 0, 0};
  const float* E = near ? WindEmissionOffset : kCentre;
  const float beam = near ? WindBeamWeight : 0.0f;
  float o[3], v[3];
  SpreadOffset(flattened ? R * 0.05f / ((91 - c.oblateness[e.star]) * w.spreadDivisor) : R * 0.25f / w.spreadDivisor,
               o);
  for (int a = 0; a < 3; ++a) {
    o[a] += E[a];
    v[a] = o[a] + 2 * beam * E[a];
  }
  float m = float(eng::Random(1000)) * 0.001f;
  if (m < 0.5f) m = 0.5f;
  Rescale(v, w.speed * m);
  if (EmitterGravity && !rotating)
    for (float& component : v) component *= 1 + float(eng::Random(1000)) * 0.0003f;
  w.particle[slot] = {o[0], o[1], o[2], v[0], v[1], v[2]};
  if (made) PlaceNewSlot(e, 1, slot);
}

// ---- Moves of pools 1 and 2 ----

namespace {

// Inside 0.8 R the particle is hidden, between 0.8 and 0.9 R shown again; further out it is
// left as it is.
void ApplyBand(const wind::Emitter& e, int pool, int slot, float distance, float R) {
  const StarWindPoolRecord& w = e.pools[pool];
  if (!w.created[slot]) return;
  const int sprite = wind::Sprite(e, pool, slot);
  const int streak = w.streaks ? wind::Streak(e, pool, slot) : 0;
  if (distance < 0.8f * R) {
    if (!eng::ObjectVisible(sprite)) return;
    eng::HideObject(sprite);
    eng::ExcludeObject(sprite);
    if (streak) {
      eng::HideObject(streak);
      eng::ExcludeObject(streak);
    }
  } else if (distance < 0.9f * R) {
    eng::ShowObject(sprite);
    eng::IncludeObject(sprite);
    if (streak) {
      eng::ShowObject(streak);
      eng::IncludeObject(streak);
    }
  }
}

float Length(const WindParticle& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z); }

}  // namespace

void wind::MovePools12(const Emitter& e, int pool) {
  Pass pass;
  if (!BeginPass(e, pool, pass)) return;
  StarWindPoolRecord& w = e.pools[pool];
  // The near star's push weakens with the scene's magnification against the Sun's system's;
  // a stellar body's with the scene's against its own radius's.
  const double ratio = e.Companion() ? e.pullRatio : SystemScale[0] != 0 ? SceneScale / SystemScale[0] : 0.0;
  const bool pushed = std::isfinite(ratio) && ratio > 0;
  const bool drift = pool == 1 && !e.Companion();
  for (int slot = 0; slot < pass.count; ++slot) {
    WindParticle& q = w.particle[slot];
    float d2 = 0, dist = 0;
    bool respawn = Advance(q, pass, d2);
    if (!respawn) {
      dist = std::sqrt(d2);
      const float g = pushed ? float(w.push / (d2 * ratio)) : 0.0f;
      const float k = -g / dist;
      q.vx += k * q.x, q.vy += k * q.y, q.vz += k * q.z;
      if (drift) {
        // The drift towards the emission point; none while Q is about 0 (a rotating variable
        // with v = 0.4).
        const float Q = 1000 - 2500 * (WindBeamWeight - 1);
        if (std::fabs(Q) >= 0.001f) {
          q.vx += WindEmissionOffset[0] / Q, q.vy += WindEmissionOffset[1] / Q, q.vz += WindEmissionOffset[2] / Q;
        }
      }
      respawn = !std::isfinite(q.vx + q.vy + q.vz);
    }
    if (respawn) {
      Spawn(e, pool, slot);
      dist = Length(q);
    } else {
      ApplyBand(e, pool, slot, dist, pass.shell.radius);
    }
    PlaceSlot(e, pool, slot, pass.shell, dist, 1);
  }
}

void MoveStarWind1() { wind::MovePools12(wind::NearStar(ItemCursor), 0); }
void MoveStarWind2() { wind::MovePools12(wind::NearStar(ItemCursor), 1); }
