// Pool 3 of the near star's wind: bursts. One particle leads a burst; the particles spawned
// after it, until the leader itself is respawned, start beside the leader's starting point
// with nearly its velocity and share its fate: thrown out, or pulled back so that they fall
// into the star again. The pool reaches as far as the close star's particle life.
//
// Contents
//   InitStarWind3, ResetStarWind3
//   SpawnStarWind3
//   MoveStarWind3, HideStarWind3
#include <algorithm>
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/stellar_wind.h"

namespace {

constexpr int kPool = 2;

// trunc(40 v), kept within what an int holds for a damaged variability.
int32_t BoostedBurstChance(int star) { return int32_t(std::min(40.0f * wind::Variability(star), 1e6f)); }

// The pool's set for the star, its count and streak setting, its earlier objects gone, every
// slot cleared. False, the pool left as it was, without a usable object radius or set.
bool StartPool(int star, bool start, wind::Parameters& p) {
  if (!wind::ValidStar(star) || wind::ObjectRadius(star) <= 0) return false;
  if (!wind::ComputeParameters(kPool, star, StarCatalog.radius[star], start, p)) return false;
  wind::ClearPool(kPool);
  wind::TakeSettings(kPool);
  wind::ApplyParameters(kPool, p);
  BurstLeaderSlot = -1;
  BurstChance = wind::Boosted(star) ? BoostedBurstChance(star) : 0;
  return true;
}

}  // namespace

// ---- InitStarWind3, ResetStarWind3 ----

void InitStarWind3(int star) {
  wind::Parameters p;
  if (!StartPool(star, true, p)) return;
  StarWindPoolRecord& w = StarWindPool[kPool];
  for (int slot = 0; slot < w.particleCount; ++slot) {
    w.particle[slot] = {};
    StarWind3Push[slot] = p.push;
    SpawnStarWind3(star, slot);
    StarWind3Crossed[slot] = 0;
  }
  StarWindStarted[kPool] = 1;
}

void ResetStarWind3() {
  wind::Parameters p;
  if (!StartPool(ItemCursor, false, p)) return;
  StarWindPoolRecord& w = StarWindPool[kPool];
  for (int slot = 0; slot < kWindSlots; ++slot) {
    w.particle[slot] = {};
    StarWind3Push[slot] = p.push;
    StarWind3Crossed[slot] = 0;
  }
}

// ---- SpawnStarWind3 ----

namespace {

// A leader's drawn starting offset: the spread about the centre, turned towards the scene
// origin (the camera) while the star looks taller than the view and the burst will fall back.
void DrawLeaderOffset(int star, float R, float push, float o[3]) {
  const StarColumns& c = StarCatalog;
  wind::SpreadOffset(R * 0.25f / StarWindPool[kPool].spreadDivisor, o);
  if (!(ViewHeight < StarApparentSize[star] && push > 0)) return;
  float towards[3] = {float(-c.x[star]), float(-c.y[star]), float(-c.z[star])};
  const float length = std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
  // A star at the origin gives no direction: the drawn offset is kept.
  if (!(towards[0] != 0 || towards[1] != 0 || towards[2] != 0)) return;
  wind::Rescale(towards, length);
  if (!std::isfinite(towards[0] + towards[1] + towards[2])) return;
  for (int a = 0; a < 3; ++a) o[a] = towards[a];
}

}  // namespace

void SpawnStarWind3(int star, int slot) {
  if (!wind::ValidStar(star) || slot < 0 || slot >= kWindSlots) return;
  const float R = wind::ObjectRadius(star);
  if (R <= 0) return;
  StarWindPoolRecord& w = StarWindPool[kPool];
  wind::EnsureMasters(kPool, star);
  const bool made = wind::MakeSlotObjects(kPool, slot);
  if (!made) {
    eng::ShowObject(StarWindSprite(kPool, slot));
    if (w.streaks) eng::ShowObject(StarWindStreak(kPool, w.particleCount, slot));
    StarWind3Shown = 1;
  }
  float& push = StarWind3Push[slot];
  if (StarCatalog.variableType[star] > 0) {
    wind::Parameters p;
    if (wind::ComputeParameters(kPool, star, VariableStarRadius[star], false, p)) {
      wind::ApplyParameters(kPool, p);
      push = p.push;
      if (wind::Boosted(star)) BurstChance = BoostedBurstChance(star);
    }
  }
  wind::SizeSlot(kPool, slot, R);
  WindParticle& q = w.particle[slot];
  float o[3], v[3];
  if (BurstLeaderSlot >= 0 && BurstLeaderSlot < kWindSlots) {
    // A follower: beside the burst's start, nearly its velocity, its fate.
    push = StarWind3Push[BurstLeaderSlot];
    for (int a = 0; a < 3; ++a) o[a] = float(eng::Random(100) - 50) * R * 0.1f / 100 + BurstPosition[a];
    for (int a = 0; a < 3; ++a) {
      const float spread = float(eng::Random(100) - 50);
      const float divisor = push >= 0 ? 5000.0f : float(eng::Random(wind::FollowerSpreadBound(BurstChance)) + 100);
      v[a] = spread / divisor + BurstVelocity[a];
    }
    if (slot == BurstLeaderSlot) BurstLeaderSlot = -1;
  } else {
    // A leader opens a burst: its start, its velocity, then its fate.
    BurstLeaderSlot = slot;
    if (push < 0) {
      for (int a = 0; a < 3; ++a) o[a] = BurstPosition[a];
    } else {
      DrawLeaderOffset(star, R, push, o);
      for (int a = 0; a < 3; ++a) BurstPosition[a] = o[a];
    }
    for (int a = 0; a < 3; ++a) BurstVelocity[a] = v[a] = float(eng::Random(100) - 50) / 100 + o[a] / 5000;
    const bool out = wind::BurstThrownOut(eng::Random(100), BurstChance);
    push = out ? -std::fabs(push) : std::fabs(push);
    if (push > 0) {
      DrawLeaderOffset(star, R, push, o);
      for (int a = 0; a < 3; ++a) BurstPosition[a] = o[a];
    }
  }
  wind::Rescale(v, w.speed);
  if (push < 0) {
    float m = float(eng::Random(1000)) * 0.001f;
    if (m < 0.2f) m = 0.2f;
    m += float(eng::Random(1));
    for (float& component : v) component *= m;
    if (slot != BurstLeaderSlot) {
      if (m > 0.8f && m < 1.2f)
        push = -push;  // this one falls back
      else if (m > 1)
        push *= 1.5f;
    }
  }
  q = {o[0], o[1], o[2], v[0], v[1], v[2]};
  if (made) wind::PlaceNewSlot(kPool, slot, star);
}

// ---- MoveStarWind3, HideStarWind3 ----

void MoveStarWind3() {
  StarWindPoolRecord& w = StarWindPool[kPool];
  // The bursts reach as far as the close star's particle life.
  w.outerFactor = StarParticleLife;
  wind::Pass pass;
  if (!wind::BeginPass(kPool, pass)) return;
  const float R = pass.shell.radius, v = wind::Variability(pass.star);
  for (int slot = 0; slot < pass.count; ++slot) {
    WindParticle& q = w.particle[slot];
    float d2 = 0, dist = 0;
    bool respawn = wind::Advance(q, pass, d2);
    if (!respawn) {
      dist = std::sqrt(d2);
      const float push = StarWind3Push[slot];
      float g = 0;
      if (dist > R || push < 0) {
        StarWind3Crossed[slot] = 1;
        g = push / d2;
      } else if (StarWind3Crossed[slot] && dist < 0.6f * R) {
        respawn = true;  // fallen back into the star
      }
      if (!respawn) {
        const float k = -g / dist;
        q.vx += k * q.x, q.vy += k * q.y, q.vz += k * q.z;
        respawn = !std::isfinite(q.vx + q.vy + q.vz);
      }
    }
    if (respawn) {
      SpawnStarWind3(pass.star, slot);
      StarWind3Crossed[slot] = 0;
      dist = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    }
    wind::PlaceSlot(kPool, slot, pass.shell, dist, BurstChance > 0 ? 1 + v : 1);
  }
}

void HideStarWind3() {
  BurstLeaderSlot = -1;
  const StarWindPoolRecord& w = StarWindPool[kPool];
  for (int slot = 0; slot < kWindSlots; ++slot) {
    StarWind3Crossed[slot] = 0;
    if (!w.created[slot]) continue;
    eng::HideObject(StarWindSprite(kPool, slot));
    if (w.streaks) eng::HideObject(StarWindStreak(kPool, w.particleCount, slot));
  }
  StarWind3Shown = 0;
}
