// Pool 3 of the wind: bursts. One particle leads a burst; the particles spawned after it,
// until the leader itself is respawned, start beside the leader's starting point with nearly
// its velocity and share its fate: thrown out, or pulled back so that they fall into the star
// again. The near star's pool reaches as far as the close star's particle life, a stellar
// body's as far as its own reach, which its body update eases. The near star's operations are
// here; the stellar bodies' run the same spawn, move and hide (companion_wind.cpp).
//
// Contents
//   InitStarWind3, ResetStarWind3
//   The spawn of pool 3
//   The move and hide of pool 3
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
  const wind::Emitter e = wind::NearStar(star);
  if (!e.Usable()) return false;
  if (!wind::ComputeParameters(kPool, star, StarCatalog.radius[star], start, p)) return false;
  wind::ClearPool(e, kPool);
  wind::TakeSettings(e.pools[kPool], kPool);
  wind::ApplyParameters(e.pools[kPool], kPool, p);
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
  const wind::Emitter e = wind::NearStar(star);
  for (int slot = 0; slot < w.particleCount; ++slot) {
    w.particle[slot] = {};
    StarWind3Push[slot] = p.push;
    wind::SpawnPool3(e, slot);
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

// ---- The spawn of pool 3 ----

namespace {

// A leader's drawn starting offset: the spread about the centre, turned towards the scene
// origin (the camera) while the emitter looks taller than the view and the burst will fall
// back.
void DrawLeaderOffset(const wind::Emitter& e, float push, float o[3]) {
  wind::SpreadOffset(e.radius * 0.25f / e.pools[kPool].spreadDivisor, o);
  if (!(ViewHeight < e.apparentSize && push > 0)) return;
  float towards[3] = {float(-e.x), float(-e.y), float(-e.z)};
  const float length = std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
  // An emitter at the origin gives no direction: the drawn offset is kept.
  if (!(towards[0] != 0 || towards[1] != 0 || towards[2] != 0)) return;
  wind::Rescale(towards, length);
  if (!std::isfinite(towards[0] + towards[1] + towards[2])) return;
  for (int a = 0; a < 3; ++a) o[a] = towards[a];
}

}  // namespace

void SpawnStarWind3(int star, int slot) {
  if (!wind::ValidStar(star) || slot < 0 || slot >= kWindSlots) return;
  wind::SpawnPool3(wind::NearStar(star), slot);
}

void wind::SpawnPool3(const Emitter& e, int slot) {
  if (!e.Usable() || slot < 0 || slot >= kWindSlots) return;
  const float R = e.radius;
  StarWindPoolRecord& w = e.pools[kPool];
  EnsureMasters(e, kPool);
  const bool made = MakeSlotObjects(e, kPool, slot);
  if (!made) {
    eng::ShowObject(Sprite(e, kPool, slot));
    if (w.streaks) eng::ShowObject(Streak(e, kPool, slot));
    *e.shown3 = 1;
  }
  float& push = e.push3[slot];
  // A variable near star's bursts follow its pulsation; a stellar body's keep what Init set.
  if (!e.Companion() && StarCatalog.variableType[e.star] > 0) {
    Parameters p;
    if (ComputeParameters(kPool, e.star, VariableStarRadius[e.star], false, p)) {
      ApplyParameters(w, kPool, p);
      push = p.push;
      if (Boosted(e.star)) BurstChance = BoostedBurstChance(e.star);
    }
  }
  SizeSlot(e, kPool, slot);
  WindParticle& q = w.particle[slot];
  int32_t& leader = *e.leader;
  float* burstPosition = e.burstPosition;
  float* burstVelocity = e.burstVelocity;
  float o[3], v[3];
  if (leader >= 0 && leader < kWindSlots) {
    // A follower: beside the burst's start, nearly its velocity, its fate.
    push = e.push3[leader];
    for (int a = 0; a < 3; ++a) o[a] = float(eng::Random(100) - 50) * R * 0.1f / 100 + burstPosition[a];
    for (int a = 0; a < 3; ++a) {
      const float spread = float(eng::Random(100) - 50);
      const float divisor = push >= 0 ? 5000.0f : float(eng::Random(FollowerSpreadBound(BurstChance)) + 100);
      v[a] = spread / divisor + burstVelocity[a];
    }
    if (slot == leader) leader = -1;
  } else {
    // A leader opens a burst: its start, its velocity, then its fate.
    leader = slot;
    if (push < 0) {
      for (int a = 0; a < 3; ++a) o[a] = burstPosition[a];
    } else {
      DrawLeaderOffset(e, push, o);
      for (int a = 0; a < 3; ++a) burstPosition[a] = o[a];
    }
    for (int a = 0; a < 3; ++a) burstVelocity[a] = v[a] = float(eng::Random(100) - 50) / 100 + o[a] / 5000;
    const bool out = BurstThrownOut(eng::Random(100), BurstChance);
    push = out ? -std::fabs(push) : std::fabs(push);
    if (push > 0) {
      DrawLeaderOffset(e, push, o);
      for (int a = 0; a < 3; ++a) burstPosition[a] = o[a];
    }
  }
  Rescale(v, w.speed);
  if (push < 0) {
    float m = float(eng::Random(1000)) * 0.001f;
    if (m < 0.2f) m = 0.2f;
    m += float(eng::Random(1));
    for (float& component : v) component *= m;
    if (slot != leader) {
      if (m > 0.8f && m < 1.2f)
        push = -push;  // this one falls back
      else if (m > 1)
        push *= 1.5f;
    }
  }
  q = {o[0], o[1], o[2], v[0], v[1], v[2]};
  if (made) PlaceNewSlot(e, kPool, slot);
}

// ---- The move and hide of pool 3 ----

void wind::MovePool3(const Emitter& e) {
  if (!e.pools) return;
  StarWindPoolRecord& w = e.pools[kPool];
  // The near star's bursts reach as far as the close star's particle life; a stellar body's
  // reach is eased by its body update.
  if (!e.Companion()) w.outerFactor = StarParticleLife;
  Pass pass;
  if (!BeginPass(e, kPool, pass)) return;
  const float R = pass.shell.radius;
  // A stellar body's pull weakens with the scene's magnification against its own radius's.
  const double ratio = e.Companion() ? e.pullRatio : 1.0;
  const float stretch = !e.Companion() && BurstChance > 0 ? 1 + Variability(e.star) : 1.0f;
  for (int slot = 0; slot < pass.count; ++slot) {
    WindParticle& q = w.particle[slot];
    float d2 = 0, dist = 0;
    bool respawn = Advance(q, pass, d2);
    if (!respawn) {
      dist = std::sqrt(d2);
      const float push = e.push3[slot];
      float g = 0;
      if (dist > R || push < 0) {
        e.crossed3[slot] = 1;
        g = e.Companion() ? float(push / (d2 * ratio)) : push / d2;
      } else if (e.crossed3[slot] && dist < 0.6f * R) {
        respawn = true;  // fallen back into the star
      }
      if (!respawn) {
        const float k = -g / dist;
        q.vx += k * q.x, q.vy += k * q.y, q.vz += k * q.z;
        respawn = !std::isfinite(q.vx + q.vy + q.vz);
      }
    }
    if (respawn) {
      SpawnPool3(e, slot);
      e.crossed3[slot] = 0;
      dist = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    }
    PlaceSlot(e, kPool, slot, pass.shell, dist, stretch);
  }
}

void wind::HidePool3(const Emitter& e) {
  if (!e.pools) return;
  *e.leader = -1;
  const StarWindPoolRecord& w = e.pools[kPool];
  for (int slot = 0; slot < kWindSlots; ++slot) {
    e.crossed3[slot] = 0;
    if (!w.created[slot]) continue;
    eng::HideObject(Sprite(e, kPool, slot));
    if (w.streaks) eng::HideObject(Streak(e, kPool, slot));
  }
  *e.shown3 = 0;
}

void MoveStarWind3() { wind::MovePool3(wind::NearStar(ItemCursor)); }

// The near star's tables whichever star blew them.
void HideStarWind3() { wind::HidePool3(wind::NearStar(0)); }
