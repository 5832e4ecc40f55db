// Gravity on the wind: the stars and bodies of a planetary system pull on pools 2 and 3 of
// the near star and of each stellar body. With the companion-stars switch the system's other
// stellar bodies pull (and, on the near star's pool 3, every body); with the emitter switch
// the emitting star pulls its own wind back. A particle that comes inside a pulling body is
// respawned and goes on being pulled by the bodies after it from its new place. Pool 1 is
// never pulled.
//
// Contents
//   One body's pull, the emitter's own pull
//   AttractStarWind2, AttractStarWind3
//   The stellar bodies' attractions
#include <cmath>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/stellar_wind.h"

namespace {

// ---- One body's pull, the emitter's own pull ----

// A pool is pulled only while it runs: a respawn in a pool that is not started, or in a
// hidden pool 3, would make or show objects that no move places.
bool Running(const wind::Emitter& e, int pool) {
  return e.Usable() && e.started[pool] && (pool != 2 || *e.shown3);
}

int Count(const StarWindPoolRecord& w) {
  return w.particleCount < 0 ? 0 : w.particleCount > kWindSlots ? kWindSlots : w.particleCount;
}

void Respawn(const wind::Emitter& e, int pool, int slot) {
  wind::Spawn(e, pool, slot);
  if (pool == 2) e.crossed3[slot] = 0;  // not outside since this spawn
}

// A pulling body: the offset of the emitter from it (in single precision, from the double
// positions), its object radius and its mass.
struct Body {
  float dx, dy, dz;
  float radius, mass;
};

Body BodyAt(const double (&emitter)[3], double x, double y, double z, float radius, float mass) {
  return {float(emitter[0] - x), float(emitter[1] - y), float(emitter[2] - z), radius, mass};
}
Body PlanetBody(const double (&emitter)[3], int p) {
  return BodyAt(emitter, PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p], BodyObjectRadius[p], PlanetCatalog.mass[p]);
}
Body MoonBody(const double (&emitter)[3], int m) {
  return BodyAt(emitter, MoonPosX[m], MoonPosY[m], MoonPosZ[m], MoonObjectRadius[m], MoonCatalog.mass[m]);
}

// Every slot within 100 times the pool's reach of the body: respawned inside the body or on
// its surface (where the pull would be infinite), else pulled by mass x G / k^2 along the
// offset, k its height above the surface over WindGravityOffset + SceneScale. A divisor of 0
// makes the body pull nothing; a negative one pulls as its size does (k is squared).
void PullByBody(const wind::Emitter& e, int pool, float G, float rangeSq, const Body& b) {
  if (!(std::isfinite(b.dx + b.dy + b.dz) && std::isfinite(b.radius) && std::isfinite(b.mass))) return;
  const double divisor = double(WindGravityOffset) + SceneScale;
  const bool pulls = divisor != 0 && std::isfinite(divisor);
  StarWindPoolRecord& w = e.pools[pool];
  const int n = Count(w);
  for (int slot = 0; slot < n; ++slot) {
    WindParticle& q = w.particle[slot];
    const float dx = q.x + b.dx, dy = q.y + b.dy, dz = q.z + b.dz;
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (!(d2 < rangeSq)) continue;
    const float dist = std::sqrt(d2);
    if (!(dist > b.radius)) {
      Respawn(e, pool, slot);
      continue;
    }
    if (!pulls) continue;
    const float k = float((dist - b.radius) / divisor);
    const float a = b.mass * G / (k * k);
    q.vx -= a * dx, q.vy -= a * dy, q.vz -= a * dz;
    if (!std::isfinite(q.vx + q.vy + q.vz)) Respawn(e, pool, slot);
  }
}

// The emitter pulls every particle outside its object radius back by mass x G / k^2 over
// EmitterGravityDivisor, k the particle's distance over SceneScale.
void PullByEmitter(const wind::Emitter& e, int pool, float G, float mass) {
  const double divisor = EmitterGravityDivisor;
  if (!(std::isfinite(mass) && divisor != 0 && std::isfinite(divisor) && SceneScale > 0)) return;
  const float thresholdSq = e.radius * e.radius;
  StarWindPoolRecord& w = e.pools[pool];
  const int n = Count(w);
  for (int slot = 0; slot < n; ++slot) {
    WindParticle& q = w.particle[slot];
    const float d2 = q.x * q.x + q.y * q.y + q.z * q.z;
    if (!(d2 > thresholdSq)) continue;
    const float k = float(std::sqrt(d2) / SceneScale);
    const float a = float(mass * G / (k * k) / divisor);
    q.vx -= a * q.x, q.vy -= a * q.y, q.vz -= a * q.z;
    if (!std::isfinite(q.vx + q.vy + q.vz)) Respawn(e, pool, slot);
  }
}

float WindGravityOf(int pool) { return pool == 1 ? WindGravity2 : WindGravity3; }

float ReachSq(const wind::Emitter& e, int pool) {
  const float reach = e.radius * e.pools[pool].outerFactor;
  return 10000 * reach * reach;
}

// ---- AttractStarWind2, AttractStarWind3 ----

int RowOr0(int row, int rows) { return row > 0 && row < rows ? row : 0; }

// The near star's pool 2 or 3. Its particles' offsets are from the body row that lists the
// star (h in the planet table, q in the moon table), where its placement blew them.
void AttractNearStar(int pool) {
  const int s = ItemCursor;
  if (!wind::ValidStar(s)) return;
  const wind::Emitter e = wind::NearStar(s);
  if (!Running(e, pool)) return;
  const StarColumns& c = StarCatalog;
  const float G = WindGravityOf(pool);
  const bool emitterPulls = EmitterGravity && (pool == 2 || (c.oblateness[s] >= 90 && c.variableType[s] != 3));
  if (!HasStellarBodies[s]) {
    if (emitterPulls) PullByEmitter(e, pool, G, ClassReferenceRadius[ColourClassOf(c.colourClass[s])]);
    return;
  }
  const int h = RowOr0(StarPlanetRow[s], kPlanetRows), q = RowOr0(StarMoonRow[s], kMoonRows);
  if (CompanionStarsGravity && (h > 0 || q > 0)) {
    const double emitter[3] = {h > 0 ? PlanetPosX[h] : MoonPosX[q], h > 0 ? PlanetPosY[h] : MoonPosY[q],
                               h > 0 ? PlanetPosZ[h] : MoonPosZ[q]};
    const float rangeSq = ReachSq(e, pool);
    const MoonColumns& mc = MoonCatalog;
    const RowRange rows = StarRows(s);
    for (int p = rows.first; p < rows.end; ++p) {
      const int kind = PlanetCatalog.kind[p];
      if (h > 0 && p != h && (pool == 2 ? kind != 0 : kind > 49)) PullByBody(e, pool, G, rangeSq, PlanetBody(emitter, p));
      if (q <= 0) continue;
      const RowRange moons = MoonRowsOf(p);
      for (int m = moons.first; m < moons.end; ++m)
        if (m != q && mc.planetRow[m] == mc.planetRow[q] && mc.kind[m] > 49)
          PullByBody(e, pool, G, rangeSq, MoonBody(emitter, m));
    }
  }
  // A star listed in neither table has no mass of its own here.
  if (emitterPulls && (h > 0 || q > 0)) PullByEmitter(e, pool, G, h > 0 ? PlanetCatalog.mass[h] : MoonCatalog.mass[q]);
}

}  // namespace

void AttractStarWind2() { AttractNearStar(1); }
void AttractStarWind3() { AttractNearStar(2); }

// ---- The stellar bodies' attractions ----

namespace {

// Pool 2 or 3 of the stellar body in planet row (table 1) or moon row (table 2) `row`: every
// other stellar body of its star's system pulls, and the body pulls its own wind back.
void AttractStellarBody(int table, int row, int pool) {
  const wind::Emitter e = wind::StellarBody(table, row, false);
  if (!Running(e, pool) || !wind::ValidStar(e.star) || !HasStellarBodies[e.star]) return;
  const float G = WindGravityOf(pool);
  if (CompanionStarsGravity) {
    const double emitter[3] = {e.x, e.y, e.z};
    const float rangeSq = ReachSq(e, pool);
    const RowRange rows = StarRows(e.star);
    for (int p = rows.first; p < rows.end; ++p) {
      if (!(table == 1 && p == row) && PlanetCatalog.kind[p] > 49) PullByBody(e, pool, G, rangeSq, PlanetBody(emitter, p));
      const RowRange moons = MoonRowsOf(p);
      for (int m = moons.first; m < moons.end; ++m)
        if (!(table == 2 && m == row) && MoonCatalog.kind[m] > 49) PullByBody(e, pool, G, rangeSq, MoonBody(emitter, m));
    }
  }
  if (EmitterGravity) PullByEmitter(e, pool, G, table == 1 ? PlanetCatalog.mass[row] : MoonCatalog.mass[row]);
}

}  // namespace

void AttractCompanionWind2(int row) { AttractStellarBody(1, row, 1); }
void AttractCompanionWind3(int row) { AttractStellarBody(1, row, 2); }
void AttractMoonCompanionWind2(int row) { AttractStellarBody(2, row, 1); }
void AttractMoonCompanionWind3(int row) { AttractStellarBody(2, row, 2); }
