// The machinery of the wind pools: who blows them (the near star or a stellar body of the
// entered system), their parameter sets, master objects from the packs, the slot objects, the
// placement of a particle, and the near star's deletes.
//
// Contents
//   Emitters
//   Parameters
//   Masters and slot objects
//   Spawn helpers and placement
//   DeleteStarWind1 to 3, DeleteAllStellarWind
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/stellar_wind.h"

namespace wind {

// ---- Emitters ----

bool ValidStar(int star) { return star >= 0 && star < kStarCount; }

float ObjectRadius(int star) {
  const float r = StarObjectRadius[star];
  return std::isfinite(r) && r > 0 ? r : 0.0f;
}

Emitter NearStar(int star) {
  Emitter e;
  e.pools = StarWindPool;
  e.active = StarWindActive;
  e.started = StarWindStarted;
  e.shown3 = &StarWind3Shown;
  e.leader = &BurstLeaderSlot;
  e.burstPosition = BurstPosition;
  e.burstVelocity = BurstVelocity;
  e.push3 = StarWind3Push;
  e.crossed3 = StarWind3Crossed;
  for (int pool = 0; pool < kPools; ++pool) e.first[pool] = StarWindStreakMaster(pool);
  if (!ValidStar(star)) return e;
  const StarColumns& c = StarCatalog;
  e.star = star;
  e.x = c.x[star], e.y = c.y[star], e.z = c.z[star];
  e.radius = std::isfinite(e.x + e.y + e.z) ? ObjectRadius(star) : 0.0f;
  e.apparentSize = StarApparentSize[star];
  e.colourClass = c.colourClass[star];
  e.colourEffect = StarColourEffects.Number(star);
  return e;
}

namespace {

// A stellar body that cannot blow a wind, told once a row.
void ReportBody(int table, int row, const std::string& english, const std::string& spanish) {
  uint8_t& told = table == 1 ? CompanionWindRowReported[row] : MoonCompanionWindRowReported[row];
  if (told) return;
  told = 1;
  const char* name = table == 1 ? PlanetCatalog.name[row] : MoonCatalog.name[row];
  const size_t length = strnlen(name, sizeof PlanetCatalog.name[0]);
  const std::string n = length ? " " + std::string(name, length) : "";
  const std::string where = std::to_string(row) + ") ";
  ReportDataFault("The stellar body" + n + (table == 1 ? " (planet row " : " (moon row ") + where + english +
                      ": it blows no stellar wind.",
                  "El cuerpo estelar" + n + (table == 1 ? " (fila de planeta " : " (fila de luna ") + where + spanish +
                      ": no sopla viento estelar.");
}

}  // namespace

Emitter StellarBody(int table, int row, bool report) {
  Emitter e;
  const bool planet = table == 1;
  if (planet ? (row < 0 || row >= kPlanetRows) : (row < 0 || row >= kMoonRows)) return e;
  const int c = planet ? PlanetStellarBodyOrdinal[row] : MoonStellarBodyOrdinal[row];
  if (c < 1 || c > kCompanionWindStars) {
    if (report)
      ReportBody(table, row, "has the companion number " + std::to_string(c) + ", outside 1 to 10",
                 "tiene el n\xFAmero de compa\xF1" "era " + std::to_string(c) + ", fuera de 1 a 10");
    return e;
  }
  e.companion = c;
  e.table = planet ? 1 : 2;
  e.row = row;
  if (planet) {
    e.star = PlanetHostStar[row];
  } else {
    const int host = MoonCatalog.planetRow[row];
    e.star = host >= 0 && host < kPlanetRows ? PlanetHostStar[host] : -1;
  }
  e.pools = CompanionWindPool[c];
  e.active = CompanionWindActive[c];
  e.started = CompanionWindStarted[c];
  e.shown3 = &CompanionWind3Shown[c];
  e.leader = &CompanionBurstLeaderSlot[c];
  e.burstPosition = planet ? CompanionBurstPosition : MoonCompanionBurstPosition;
  e.burstVelocity = planet ? CompanionBurstVelocity : MoonCompanionBurstVelocity;
  e.push3 = CompanionWind3Push[c];
  e.crossed3 = CompanionWind3Crossed[c];
  for (int pool = 0; pool < kPools; ++pool) e.first[pool] = CompanionWindStreakMaster(c, pool);
  e.colourEffect = GlowColourEffects.Number(c);
  e.colourClass = planet ? PlanetCatalog.colourClass[row] : MoonCatalog.colourClass[row];
  const double r = planet ? PlanetCatalog.radius[row] : MoonCatalog.radius[row];
  if (!(std::isfinite(r) && r > 0)) {
    if (report) ReportBody(table, row, "has a radius that is not above 0", "tiene un radio que no es mayor que 0");
    return e;
  }
  e.bodyRadius = r;
  e.pullRatio = SystemScaleOfRadius(r) / SceneScale;
  e.x = planet ? PlanetPosX[row] : MoonPosX[row];
  e.y = planet ? PlanetPosY[row] : MoonPosY[row];
  e.z = planet ? PlanetPosZ[row] : MoonPosZ[row];
  e.apparentSize = planet ? PlanetApparentSize[row] : MoonApparentSize[row];
  const float R = planet ? BodyObjectRadius[row] : MoonObjectRadius[row];
  if (std::isfinite(R) && R > 0 && std::isfinite(e.x + e.y + e.z) && std::isfinite(e.pullRatio) && e.pullRatio > 0)
    e.radius = R;
  return e;
}

int Sprite(const Emitter& e, int pool, int slot) { return WindPoolSprite(e.first[pool], slot); }
int Streak(const Emitter& e, int pool, int slot) {
  return WindPoolStreak(e.first[pool], e.pools[pool].particleCount, slot);
}

// ---- Parameters ----

bool Boosted(int star) {
  const StarColumns& c = StarCatalog;
  const char* type = c.spectralType[star];
  return c.variableType[star] == 1 || c.variableType[star] == 5 || (type[0] == 'W' && type[1] == 0);
}

float Variability(int star) {
  const float v = std::fabs(StarCatalog.variableFactor[star]);
  return std::isfinite(v) ? v : 0.0f;
}

bool Finite(const Parameters& p) {
  // A spread divisor of 0 or below would throw the particles to infinity.
  return std::isfinite(p.sizeFactor) && std::isfinite(p.outerFactor) && std::isfinite(p.speed) &&
         std::isfinite(p.push) && std::isfinite(p.spreadDivisor) && p.spreadDivisor > 0;
}

namespace {

Parameters SetOf(int pool, double r, bool start, bool boost, double v) {
  const double B = BodyScale, rb = r * B;
  double size, outer, spread, speed, push, speedBoost, pushBoost;
  switch (pool) {
    case 0:
      size = (1.5e-5 * r + 0.1) * (start ? 0.4 : 1);
      outer = 0.002 * r + 1.5;
      spread = 0.05 * rb + 50;
      speed = (0.1 * rb + 100) * (start ? 0.05 : 1);
      push = (-0.05 - 0.05 * rb) * (start ? 0.05 : 1);
      speedBoost = 10 * v, pushBoost = -10 * v;
      break;
    case 1:
      size = (1.5e-5 * r + 0.101) * (start ? 0.4 : 1);
      outer = 0.002 * r + 2.5;
      spread = 0.05 * rb + 20;
      speed = (0.1 * rb + 20) * (start ? 0.005 : 1);
      push = B * (-10000 - r) * (start ? 0.005 : 1);
      speedBoost = 10 * v, pushBoost = -100 * v;
      break;
    default:
      size = start ? (1.5e-4 * r + 0.052) * 0.8 : 1.5e-4 * r + 0.102;
      outer = 0.002 * r + 3.5;
      spread = 0.05 * rb + 20;
      speed = (0.1 * rb + 5) * (start ? 0.001 : 1);
      push = (500000 * rb - 0.05) * (start ? 0.001 : 1);
      speedBoost = 2 * v, pushBoost = 10000 * v;
      break;
  }
  if (boost) {
    speed += speedBoost;
    push += pushBoost;
  }
  return {float(size), float(outer), float(spread), float(speed), float(push)};
}

}  // namespace

bool ComputeParameters(int pool, int star, double r, bool start, Parameters& out) {
  const Parameters p = SetOf(pool, r, start, Boosted(star), Variability(star));
  if (!Finite(p)) return false;
  out = p;
  return true;
}

bool ComputeBodyParameters(int pool, const Emitter& e, Parameters& out) {
  const double r = e.bodyRadius;
  if (!(r > 0) || !(e.pullRatio > 0)) return false;
  Parameters p = SetOf(pool, r, false, false, 0);
  const double S = 1 / e.pullRatio;  // SceneScale / D
  p.speed = float(p.speed * S);
  p.push = float(p.push * S);
  if (pool == 2) p.outerFactor = float(11 + 0.002 * r + eng::Random(int(std::min(r, 1e9))));
  if (!Finite(p)) return false;
  out = p;
  return true;
}

void ApplyParameters(StarWindPoolRecord& w, int pool, const Parameters& p) {
  w.sizeFactor = p.sizeFactor;
  w.outerFactor = p.outerFactor;
  w.spreadDivisor = p.spreadDivisor;
  w.speed = p.speed;
  if (pool < 2) w.push = p.push;
}

void TakeSettings(StarWindPoolRecord& w, int pool) {
  const int n = ParticleAmount[pool];
  w.particleCount = n < 0 ? 0 : n > kWindSlots ? kWindSlots : n;
  w.streaks = ComplexParticleObjects ? 1 : 0;
}

// ---- Masters and slot objects ----

namespace {

struct MasterSource {
  const char* pack;
  const char* skipped;  // the member stepped over first, or nullptr
  const char* member;
  const char* english;  // what the wind lacks without it
  const char* spanish;
};
constexpr MasterSource kSources[2] = {
    {"dat0001\\dat06925.orv", nullptr, "dat0001\\plano.dbo", "particles", "part\xED" "culas"},
    {"dat0001\\dat13049.orv", "dat0001\\media14.png", "dat0001\\bolt8.dbo", "streaks", "estelas"},
};

void LoadMaster(int kind, int object, const Emitter& e) {
  const MasterSource& m = kSources[kind];
  if (!WindMasterFailed[kind]) {
    OpenPack(m.pack, 1);
    if (m.skipped) PackSkip(m.skipped);
    PackLoadObject(m.member, object);
    const bool packStopped = PackReads[1].failed != 0;  // already reported by the pack reader
    eng::CloseFile(1);
    if (!eng::ObjectExists(object)) {
      WindMasterFailed[kind] = 1;
      if (!packStopped)
        ReportDataFault(std::string(m.member) + " of " + m.pack + " cannot be loaded: the stellar wind has no " +
                            m.english + ".",
                        std::string("No se puede cargar ") + m.member + " de " + m.pack +
                            ": el viento estelar no tiene " + m.spanish + ".");
    }
  }
  if (!eng::ObjectExists(object)) return;
  eng::XRotateObject(object, 90);
  eng::FixObjectPivot(object);
  if (RealStarColours) {
    eng::TextureObject(object, StarDiscPlainImages.Number(3));  // 20010, the white disc
    eng::SetObjectEffect(object, e.colourEffect);
  } else {
    eng::TextureObject(object, StarDiscPlainImages.Number(ColourClassOf(e.colourClass)));
  }
  eng::SetObjectRenderFlagsFull(object, 1, 1, 1, 1, 0, 0, 0);
  eng::GhostObjectOn(object);
  eng::DisableObjectZWrite(object);
  eng::HideObject(object);
}

void MakeInstance(int object, int master) {
  if (!eng::ObjectExists(master)) return;
  eng::InstanceObject(object, master);
  eng::ShowObject(object);
  eng::GhostObjectOn(object);
}

}  // namespace

void EnsureMasters(const Emitter& e, int pool) {
  if (e.active[pool]) return;
  e.active[pool] = 1;
  LoadMaster(0, WindPoolSpriteMaster(e.first[pool]), e);
  if (e.pools[pool].streaks) LoadMaster(1, e.first[pool], e);
}

bool MakeSlotObjects(const Emitter& e, int pool, int slot) {
  StarWindPoolRecord& w = e.pools[pool];
  if (w.created[slot]) return false;
  w.created[slot] = 1;
  MakeInstance(Sprite(e, pool, slot), WindPoolSpriteMaster(e.first[pool]));
  if (w.streaks) MakeInstance(Streak(e, pool, slot), e.first[pool]);
  return true;
}

void ClearPool(const Emitter& e, int pool) {
  StarWindPoolRecord& w = e.pools[pool];
  // Every slot, not only those below the count: a pool keeps the count it was started with,
  // and its streaks are numbered by it.
  for (int slot = 0; slot < kWindSlots; ++slot) {
    if (!w.created[slot]) continue;
    w.created[slot] = 0;
    eng::DeleteObject(Sprite(e, pool, slot));
    if (w.streaks) eng::DeleteObject(Streak(e, pool, slot));
  }
  if (e.active[pool]) {
    e.active[pool] = 0;
    eng::DeleteObject(WindPoolSpriteMaster(e.first[pool]));
    if (w.streaks) eng::DeleteObject(e.first[pool]);
  }
}

// ---- Spawn helpers and placement ----

void PlaceNewSlot(const Emitter& e, int pool, int slot) {
  const StarWindPoolRecord& w = e.pools[pool];
  const WindParticle& q = w.particle[slot];
  const float x = float(e.x + q.x), y = float(e.y + q.y), z = float(e.z + q.z);
  eng::PositionObject(Sprite(e, pool, slot), x, y, z);
  if (w.streaks) eng::PositionObject(Streak(e, pool, slot), x, y, z);
}

void SizeSlot(const Emitter& e, int pool, int slot) {
  StarWindPoolRecord& w = e.pools[pool];
  const float s = e.radius * w.sizeFactor;
  w.scale[slot][0] = w.scale[slot][1] = w.scale[slot][2] = s;
  eng::ScaleObject(Sprite(e, pool, slot), s, s, s);
  if (!w.streaks) return;
  const float t = w.sizeFactor * -0.0134f * e.radius;
  w.streakScale[slot][0] = w.streakScale[slot][1] = w.streakScale[slot][2] = t;
  eng::ScaleObject(Streak(e, pool, slot), t, t, t);
}

void SpreadOffset(float scale, float out[3]) {
  for (int a = 0; a < 3; ++a) out[a] = float(eng::Random(100) - 50) * scale;
}

void Rescale(float v[3], float length) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const float k = l > 0 ? length / l : 0.0f;
  for (int a = 0; a < 3; ++a) v[a] *= k;
}

void PlaceSlot(const Emitter& e, int pool, int slot, const Shell& shell, float distance, float stretch) {
  StarWindPoolRecord& w = e.pools[pool];
  if (!w.created[slot]) return;
  const WindParticle& q = w.particle[slot];
  const float x = float(shell.x + q.x + q.vx), y = float(shell.y + q.y + q.vy), z = float(shell.z + q.z + q.vz);
  const int sprite = Sprite(e, pool, slot);
  eng::PositionObject(sprite, x, y, z);
  eng::PointObject(sprite, 0, 0, 0);
  // 1 at the inner radius I, 0 at the shell, 5 at the centre.
  const float band = shell.outer - shell.inner;
  const float f = band > 0 ? 1 - (distance - shell.inner) / band : 0.0f;
  const float s = f * w.sizeFactor * shell.radius;
  w.scale[slot][0] = w.scale[slot][1] = w.scale[slot][2] = s;
  eng::ScaleObject(sprite, s, s, s);
  if (!w.streaks) return;
  const int streak = Streak(e, pool, slot);
  eng::PositionObject(streak, x, y, z);
  eng::PointObject(streak, float(shell.x + q.x), float(shell.y + q.y), float(shell.z + q.z));
  const float sx = w.sizeFactor * -0.0134f * f * shell.radius;
  // In double: the squares of a wild velocity would overflow a float.
  const double speed = std::sqrt(double(q.vx) * q.vx + double(q.vy) * q.vy + double(q.vz) * q.vz);
  float sy = w.speed > 0 ? float(speed * stretch / w.speed * sx) : 0.0f;
  if (!std::isfinite(sy)) sy = 0;
  w.streakScale[slot][0] = w.streakScale[slot][2] = sx;
  w.streakScale[slot][1] = sy;
  eng::ScaleObject(streak, sx, sy, sx);
}

bool BeginPass(const Emitter& e, int pool, Pass& pass) {
  if (!e.Usable()) return false;
  const float R = e.radius;
  const StarWindPoolRecord& w = e.pools[pool];
  pass.shell = {e.x, e.y, e.z, R, R * w.outerFactor, 0.8f * w.outerFactor * R};
  pass.outerSq = pass.shell.outer * pass.shell.outer;
  pass.centreSq = kCentreShare * R * R;
  pass.count = w.particleCount < 0 ? 0 : w.particleCount > kWindSlots ? kWindSlots : w.particleCount;
  return true;
}

bool Advance(WindParticle& q, const Pass& pass, float& d2) {
  q.x += q.vx, q.y += q.vy, q.z += q.vz;
  d2 = q.x * q.x + q.y * q.y + q.z * q.z;
  return !(d2 < pass.outerSq) || d2 < pass.centreSq;
}

void Spawn(const Emitter& e, int pool, int slot) {
  if (pool == 0) SpawnPool1(e, slot);
  else if (pool == 1) SpawnPool2(e, slot);
  else SpawnPool3(e, slot);
}

}  // namespace wind

// ---- DeleteStarWind1 to 3, DeleteAllStellarWind ----

// The near star's tables and numbers do not depend on which star blew them.
void DeleteStarWind1() {
  wind::ClearPool(wind::NearStar(0), 0);
  StarWindStarted[0] = 0;
}

void DeleteStarWind2() {
  wind::ClearPool(wind::NearStar(0), 1);
  StarWindStarted[1] = 0;
}

void DeleteStarWind3() {
  wind::ClearPool(wind::NearStar(0), 2);
  StarWindStarted[2] = 0;
  StarWind3Shown = 0;  // nothing of it is left to show
}

void DeleteAllStellarWind() {
  const int s = EnteredSystemStar;
  if (!wind::ValidStar(s)) return;
  DeleteStarWind1();
  DeleteStarWind2();
  DeleteStarWind3();
  const int first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
  for (int p = first < 0 ? 0 : first; p < first + count && p < kPlanetRows; ++p)
    if (!PlanetWhiteDwarfBody[p] && PlanetCatalog.kind[p] > 49) {
      DeleteCompanionWind1(p);
      DeleteCompanionWind2(p);
      DeleteCompanionWind3(p);
    }
  for (int p = first < 0 ? 0 : first; p < first + count && p < kPlanetRows; ++p) {
    const int firstMoon = PlanetCatalog.firstMoon[p], moons = PlanetCatalog.moonCount[p];
    for (int m = firstMoon < 0 ? 0 : firstMoon; m < firstMoon + moons && m < kMoonRows; ++m)
      if (!MoonWhiteDwarfBody[m] && MoonCatalog.kind[m] > 49) {
        DeleteMoonCompanionWind1(m);
        DeleteMoonCompanionWind2(m);
        DeleteMoonCompanionWind3(m);
      }
  }
}
