// The wind of the companion stars listed as bodies of the entered system: the near star's
// three pools blown by a stellar body of the planet table (CompanionWind) or of the moon table
// (MoonCompanionWind), numbered and kept by the body's companion number 1 to 10. Both families
// run the near star's spawns and moves over the body (stellar_wind.h); they differ in the
// table they read and in the burst pair they share. The body's update, creation and removal
// drive them through the three wind steps at the end.
//
// Contents
//   Starting and deleting a pool
//   The planet-table family
//   The moon-table family
//   The wind steps of a stellar body's update, creation and removal
#include <algorithm>
#include <cmath>

#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/stellar_wind.h"

namespace {

constexpr int kPlanetTable = 1, kMoonTable = 2;

// ---- Starting and deleting a pool ----

// The pool's full set for the body, its earlier objects gone, then every slot spawned: pool 3
// with its leader cleared, each slot at rest with the set's push and not crossed after it.
void InitPool(int table, int row, int pool) {
  const wind::Emitter e = wind::StellarBody(table, row, true);
  if (!e.Usable()) return;
  wind::Parameters p;
  if (!wind::ComputeBodyParameters(pool, e, p)) return;
  StarWindPoolRecord& w = e.pools[pool];
  wind::ClearPool(e, pool);
  wind::TakeSettings(w, pool);
  wind::ApplyParameters(w, pool, p);
  if (pool == 2) *e.leader = -1;
  for (int slot = 0; slot < w.particleCount; ++slot) {
    if (pool == 2) {
      w.particle[slot] = {};
      e.push3[slot] = p.push;
    }
    wind::Spawn(e, pool, slot);
    if (pool == 2) e.crossed3[slot] = 0;
  }
}

void DeletePool(int table, int row, int pool) {
  const wind::Emitter e = wind::StellarBody(table, row, false);
  if (!e.pools) return;
  wind::ClearPool(e, pool);
  e.started[pool] = 0;
  if (pool == 2) *e.shown3 = 0;  // nothing of it is left to show
}

void Spawn(int table, int row, int pool, int slot) { wind::Spawn(wind::StellarBody(table, row, false), pool, slot); }

void Move(int table, int row, int pool) {
  const wind::Emitter e = wind::StellarBody(table, row, false);
  if (pool == 2)
    wind::MovePool3(e);
  else
    wind::MovePools12(e, pool);
}

}  // namespace

// ---- The planet-table family ----

void InitCompanionWind1(int row) { InitPool(kPlanetTable, row, 0); }
void InitCompanionWind2(int row) { InitPool(kPlanetTable, row, 1); }
void InitCompanionWind3(int row) { InitPool(kPlanetTable, row, 2); }
void SpawnCompanionWind1(int slot, int row) { Spawn(kPlanetTable, row, 0, slot); }
void SpawnCompanionWind2(int slot, int row) { Spawn(kPlanetTable, row, 1, slot); }
void SpawnCompanionWind3(int slot, int row) { Spawn(kPlanetTable, row, 2, slot); }
void MoveCompanionWind1(int row) { Move(kPlanetTable, row, 0); }
void MoveCompanionWind2(int row) { Move(kPlanetTable, row, 1); }
void MoveCompanionWind3(int row) { Move(kPlanetTable, row, 2); }
void DeleteCompanionWind1(int row) { DeletePool(kPlanetTable, row, 0); }
void DeleteCompanionWind2(int row) { DeletePool(kPlanetTable, row, 1); }
void DeleteCompanionWind3(int row) { DeletePool(kPlanetTable, row, 2); }
void HideCompanionWind3(int row) { wind::HidePool3(wind::StellarBody(kPlanetTable, row, false)); }

// ---- The moon-table family ----

void InitMoonCompanionWind1(int row) { InitPool(kMoonTable, row, 0); }
void InitMoonCompanionWind2(int row) { InitPool(kMoonTable, row, 1); }
void InitMoonCompanionWind3(int row) { InitPool(kMoonTable, row, 2); }
void SpawnMoonCompanionWind1(int slot, int row) { Spawn(kMoonTable, row, 0, slot); }
void SpawnMoonCompanionWind2(int slot, int row) { Spawn(kMoonTable, row, 1, slot); }
void SpawnMoonCompanionWind3(int slot, int row) { Spawn(kMoonTable, row, 2, slot); }
void MoveMoonCompanionWind1(int row) { Move(kMoonTable, row, 0); }
void MoveMoonCompanionWind2(int row) { Move(kMoonTable, row, 1); }
void MoveMoonCompanionWind3(int row) { Move(kMoonTable, row, 2); }
void DeleteMoonCompanionWind1(int row) { DeletePool(kMoonTable, row, 0); }
void DeleteMoonCompanionWind2(int row) { DeletePool(kMoonTable, row, 1); }
void DeleteMoonCompanionWind3(int row) { DeletePool(kMoonTable, row, 2); }
void HideMoonCompanionWind3(int row) { wind::HidePool3(wind::StellarBody(kMoonTable, row, false)); }

// ---- The wind steps of a stellar body's update, creation and removal ----

namespace {

int TableOf(int table) { return table == kPlanetTable ? kPlanetTable : kMoonTable; }

bool RowInTable(int table, int row) { return row >= 0 && row < (table == kPlanetTable ? kPlanetRows : kMoonRows); }

bool WhiteDwarf(int table, int row) {
  return table == kPlanetTable ? PlanetWhiteDwarfBody[row] != 0 : MoonWhiteDwarfBody[row] != 0;
}

}  // namespace

void UpdateCompanionWind(int row, int tableCode) {
  const int table = TableOf(tableCode);
  if (!RowInTable(table, row) || WhiteDwarf(table, row) || !SolarParticlesOn) return;
  const wind::Emitter e = wind::StellarBody(table, row, true);
  if (!e.pools) return;
  const float size = table == kPlanetTable ? PlanetApparentSize[row] : MoonApparentSize[row];
  if (!(size > 20)) {
    // Only what was loaded is deleted.
    for (int pool = 0; pool < wind::kPools; ++pool)
      if (e.active[pool]) DeletePool(table, row, pool);
    return;
  }
  if (!e.Usable()) return;
  auto start = [&](int pool) {
    if (e.started[pool]) return;
    e.started[pool] = 1;
    InitPool(table, row, pool);
  };
  start(0);
  start(1);
  wind::MovePools12(e, 0);
  wind::MovePools12(e, 1);
  if (!CompanionParticles) return;
  // The bursts come and go: the reach decays a thousandth a frame and the pool runs while it
  // lies between 0.9 and r + 10; out of that window it is started afresh (a new reach drawn)
  // and hidden, and stands still until the reach decays into the window again.
  float& reach = e.pools[2].outerFactor;
  reach = ApproachValue(0, reach, 1000);
  if (0.9f < reach && reach < e.bodyRadius + 10) {
    start(2);
    wind::MovePool3(e);
  } else if (*e.shown3) {
    InitPool(table, row, 2);
    wind::HidePool3(e);
  }
}

void PrepareCompanionWind(int row, int tableCode) {
  const int table = TableOf(tableCode);
  if (!RowInTable(table, row) || WhiteDwarf(table, row)) return;
  const wind::Emitter e = wind::StellarBody(table, row, true);
  if (!e.pools || !(e.bodyRadius > 0)) return;
  for (int pool = 0; pool < wind::kPools; ++pool) e.started[pool] = 0;
  *e.shown3 = 1;
  const double r = e.bodyRadius;
  e.pools[2].outerFactor = float(11 + 0.002 * r + eng::Random(int(std::min(r, 1e9))));
}

void RemoveCompanionWind(int row, int tableCode) {
  const int table = TableOf(tableCode);
  if (!RowInTable(table, row)) return;
  const wind::Emitter e = wind::StellarBody(table, row, false);
  if (!e.pools) return;
  for (int pool = 0; pool < wind::kPools; ++pool)
    if (e.active[pool]) DeletePool(table, row, pool);
}
