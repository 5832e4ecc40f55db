// Pools 1 and 2 of the near star's wind: the basic wind, and the strongly pushed wind that
// leaves a rotating variable as a jet and a flattened fast rotator from its equator. Each
// particle flies out from inside the star under an inverse-square push and is respawned at
// the outer shell; inside 0.8 of the star's radius it is hidden.
//
// Contents
//   Starting a pool
//   InitStarWind1, InitStarWind2, ResetStarWind1, ResetStarWind2
//   SpawnStarWind1, SpawnStarWind2
//   MoveStarWind1, MoveStarWind2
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
  if (!wind::ValidStar(star) || wind::ObjectRadius(star) <= 0) return false;
  wind::Parameters p;
  if (!wind::ComputeParameters(pool, star, StarCatalog.radius[star], start, p)) return false;
  wind::ClearPool(pool);
  wind::TakeSettings(pool);
  wind::ApplyParameters(pool, p);
  return true;
}

// A variable star's wind follows its pulsation: the full set from its current radius.
void FollowPulsation(int pool, int star, float jet = 0) {
  if (StarCatalog.variableType[star] <= 0) return;
  wind::Parameters p;
  if (!wind::ComputeParameters(pool, star, VariableStarRadius[star], false, p)) return;
  p.push += jet;
  wind::ApplyParameters(pool, p);
}

}  // namespace

// ---- InitStarWind1, InitStarWind2, ResetStarWind1, ResetStarWind2 ----

void InitStarWind1(int star) {
  if (!StartPool(0, star, true)) return;
  WindGravity2 = 1.5e-8f;
  WindGravity3 = 1.5e-9f;
  WindGravityOffset = 0;
  EmitterGravityDivisor = 1000;
  for (int slot = 0; slot < StarWindPool[0].particleCount; ++slot) SpawnStarWind1(star, slot);
  StarWindStarted[0] = 1;
}

void InitStarWind2(int star) {
  if (!StartPool(1, star, true)) return;
  for (int slot = 0; slot < StarWindPool[1].particleCount; ++slot) SpawnStarWind2(star, slot);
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

// ---- SpawnStarWind1, SpawnStarWind2 ----

void SpawnStarWind1(int star, int slot) {
  if (!wind::ValidStar(star) || slot < 0 || slot >= kWindSlots) return;
  const float R = wind::ObjectRadius(star);
  if (R <= 0) return;
  StarWindPoolRecord& w = StarWindPool[0];
  wind::EnsureMasters(0, star);
  const bool made = wind::MakeSlotObjects(0, slot);
  FollowPulsation(0, star);
  wind::SizeSlot(0, slot, R);
  WindParticle& q = w.particle[slot];
  float o[3], v[3];
  wind::SpreadOffset(R * 0.25f / w.spreadDivisor, o);
  wind::SpreadOffset(1, v);
  float m = float(eng::Random(1000)) * 0.001f;
  if (m < 0.1f) m = 0.1f;
  wind::Rescale(v, w.speed * m);
  q = {o[0], o[1], o[2], v[0], v[1], v[2]};
  if (made) wind::PlaceNewSlot(0, slot, star);
}

namespace {

// The emission point of pool 2 in WindEmissionOffset and WindBeamWeight: opposite the helper
// cone's facing for a rotating variable, a random point of the equator ring for a flattened
// star, the centre otherwise. Returns the jet's addend to the push.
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

void SpawnStarWind2(int star, int slot) {
  if (!wind::ValidStar(star) || slot < 0 || slot >= kWindSlots) return;
  const float R = wind::ObjectRadius(star);
  if (R <= 0) return;
  const StarColumns& c = StarCatalog;
  StarWindPoolRecord& w = StarWindPool[1];
  const float jet = PlaceEmission(star, R);
  wind::EnsureMasters(1, star);
  const bool made = wind::MakeSlotObjects(1, slot);
  FollowPulsation(1, star, jet);
  wind::SizeSlot(1, slot, R);
  const bool rotating = c.variableType[star] == 3;
  const bool flattened = !rotating && c.oblateness[star] < 90;
  const float* e = WindEmissionOffset;
  float o[3], v[3];
  wind::SpreadOffset(flattened ? R * 0.05f / ((91 - c.oblateness[star]) * w.spreadDivisor) : R * 0.25f / w.spreadDivisor,
                     o);
  for (int a = 0; a < 3; ++a) {
    o[a] += e[a];
    v[a] = o[a] + 2 * WindBeamWeight * e[a];
  }
  float m = float(eng::Random(1000)) * 0.001f;
  if (m < 0.5f) m = 0.5f;
  wind::Rescale(v, w.speed * m);
  if (EmitterGravity && !rotating)
    for (float& component : v) component *= 1 + float(eng::Random(1000)) * 0.0003f;
  w.particle[slot] = {o[0], o[1], o[2], v[0], v[1], v[2]};
  if (made) wind::PlaceNewSlot(1, slot, star);
}

// ---- MoveStarWind1, MoveStarWind2 ----

namespace {

// Inside 0.8 R the particle is hidden, between 0.8 and 0.9 R shown again; further out it is
// left as it is.
void ApplyBand(int pool, int slot, float distance, float R) {
  const StarWindPoolRecord& w = StarWindPool[pool];
  if (!w.created[slot]) return;
  const int sprite = StarWindSprite(pool, slot);
  const int streak = w.streaks ? StarWindStreak(pool, w.particleCount, slot) : 0;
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

void MovePool(int pool, void (*spawn)(int, int)) {
  wind::Pass pass;
  if (!wind::BeginPass(pool, pass)) return;
  StarWindPoolRecord& w = StarWindPool[pool];
  // The push weakens with the scene's magnification against the Sun's system's.
  const double ratio = SystemScale[0] != 0 ? SceneScale / SystemScale[0] : 0.0;
  const bool pushed = std::isfinite(ratio) && ratio > 0;
  for (int slot = 0; slot < pass.count; ++slot) {
    WindParticle& q = w.particle[slot];
    float d2 = 0, dist = 0;
    bool respawn = wind::Advance(q, pass, d2);
    if (!respawn) {
      dist = std::sqrt(d2);
      const float g = pushed ? float(w.push / (d2 * ratio)) : 0.0f;
      const float k = -g / dist;
      q.vx += k * q.x, q.vy += k * q.y, q.vz += k * q.z;
      if (pool == 1) {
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
      spawn(pass.star, slot);
      dist = Length(q);
    } else {
      ApplyBand(pool, slot, dist, pass.shell.radius);
    }
    wind::PlaceSlot(pool, slot, pass.shell, dist, 1);
  }
}

}  // namespace

void MoveStarWind1() { MovePool(0, SpawnStarWind1); }
void MoveStarWind2() { MovePool(1, SpawnStarWind2); }
