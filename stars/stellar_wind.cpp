// The machinery of the near star's wind: the three pools' parameter sets, their master objects
// from the packs, the slot objects, the placement of a particle, and the deletes.
//
// Contents
//   Parameters
//   Masters and slot objects
//   Spawn helpers and placement
//   DeleteStarWind1 to 3, DeleteAllStellarWind
#include <cmath>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/stellar_wind.h"

namespace wind {

// ---- Parameters ----

bool ValidStar(int star) { return star >= 0 && star < kStarCount; }

bool Boosted(int star) {
  const StarColumns& c = StarCatalog;
  const char* type = c.spectralType[star];
  return c.variableType[star] == 1 || c.variableType[star] == 5 || (type[0] == 'W' && type[1] == 0);
}

float Variability(int star) {
  const float v = std::fabs(StarCatalog.variableFactor[star]);
  return std::isfinite(v) ? v : 0.0f;
}

float ObjectRadius(int star) {
  const float r = StarObjectRadius[star];
  return std::isfinite(r) && r > 0 ? r : 0.0f;
}

bool ComputeParameters(int pool, int star, double r, bool start, Parameters& out) {
  const double B = BodyScale, v = Variability(star), rb = r * B;
  const bool boost = Boosted(star);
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
  const Parameters p{float(size), float(outer), float(spread), float(speed), float(push)};
  // A spread divisor of 0 or below would throw the particles to infinity.
  if (!(std::isfinite(p.sizeFactor) && std::isfinite(p.outerFactor) && std::isfinite(p.speed) &&
        std::isfinite(p.push) && std::isfinite(p.spreadDivisor) && p.spreadDivisor > 0))
    return false;
  out = p;
  return true;
}

void ApplyParameters(int pool, const Parameters& p) {
  StarWindPoolRecord& w = StarWindPool[pool];
  w.sizeFactor = p.sizeFactor;
  w.outerFactor = p.outerFactor;
  w.spreadDivisor = p.spreadDivisor;
  w.speed = p.speed;
  if (pool < 2) w.push = p.push;
}

void TakeSettings(int pool) {
  StarWindPoolRecord& w = StarWindPool[pool];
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

void LoadMaster(int kind, int object, int star) {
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
    eng::SetObjectEffect(object, StarColourEffects.Number(star));
  } else {
    eng::TextureObject(object, StarDiscPlainImages.Number(ColourClassOf(StarCatalog.colourClass[star])));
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

void EnsureMasters(int pool, int star) {
  if (StarWindActive[pool]) return;
  StarWindActive[pool] = 1;
  LoadMaster(0, StarWindSpriteMaster(pool), star);
  if (StarWindPool[pool].streaks) LoadMaster(1, StarWindStreakMaster(pool), star);
}

bool MakeSlotObjects(int pool, int slot) {
  StarWindPoolRecord& w = StarWindPool[pool];
  if (w.created[slot]) return false;
  w.created[slot] = 1;
  MakeInstance(StarWindSprite(pool, slot), StarWindSpriteMaster(pool));
  if (w.streaks) MakeInstance(StarWindStreak(pool, w.particleCount, slot), StarWindStreakMaster(pool));
  return true;
}

void ClearPool(int pool) {
  StarWindPoolRecord& w = StarWindPool[pool];
  // Every slot, not only those below the count: a pool keeps the count it was started with,
  // and its streaks are numbered by it.
  for (int slot = 0; slot < kWindSlots; ++slot) {
    if (!w.created[slot]) continue;
    w.created[slot] = 0;
    eng::DeleteObject(StarWindSprite(pool, slot));
    if (w.streaks) eng::DeleteObject(StarWindStreak(pool, w.particleCount, slot));
  }
  if (StarWindActive[pool]) {
    StarWindActive[pool] = 0;
    eng::DeleteObject(StarWindSpriteMaster(pool));
    if (w.streaks) eng::DeleteObject(StarWindStreakMaster(pool));
  }
}

// ---- Spawn helpers and placement ----

void PlaceNewSlot(int pool, int slot, int star) {
  const StarWindPoolRecord& w = StarWindPool[pool];
  const WindParticle& q = w.particle[slot];
  const StarColumns& c = StarCatalog;
  const float x = float(c.x[star] + q.x), y = float(c.y[star] + q.y), z = float(c.z[star] + q.z);
  eng::PositionObject(StarWindSprite(pool, slot), x, y, z);
  if (w.streaks) eng::PositionObject(StarWindStreak(pool, w.particleCount, slot), x, y, z);
}

void SizeSlot(int pool, int slot, float radius) {
  StarWindPoolRecord& w = StarWindPool[pool];
  const float s = radius * w.sizeFactor;
  w.scale[slot][0] = w.scale[slot][1] = w.scale[slot][2] = s;
  eng::ScaleObject(StarWindSprite(pool, slot), s, s, s);
  if (!w.streaks) return;
  const float t = w.sizeFactor * -0.0134f * radius;
  w.streakScale[slot][0] = w.streakScale[slot][1] = w.streakScale[slot][2] = t;
  eng::ScaleObject(StarWindStreak(pool, w.particleCount, slot), t, t, t);
}

void SpreadOffset(float scale, float out[3]) {
  for (int a = 0; a < 3; ++a) out[a] = float(eng::Random(100) - 50) * scale;
}

void Rescale(float v[3], float length) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const float k = l > 0 ? length / l : 0.0f;
  for (int a = 0; a < 3; ++a) v[a] *= k;
}

void PlaceSlot(int pool, int slot, const Shell& shell, float distance, float stretch) {
  StarWindPoolRecord& w = StarWindPool[pool];
  if (!w.created[slot]) return;
  const WindParticle& q = w.particle[slot];
  const float x = float(shell.x + q.x + q.vx), y = float(shell.y + q.y + q.vy), z = float(shell.z + q.z + q.vz);
  const int sprite = StarWindSprite(pool, slot);
  eng::PositionObject(sprite, x, y, z);
  eng::PointObject(sprite, 0, 0, 0);
  // 1 at the inner radius I, 0 at the shell, 5 at the centre.
  const float band = shell.outer - shell.inner;
  const float f = band > 0 ? 1 - (distance - shell.inner) / band : 0.0f;
  const float s = f * w.sizeFactor * shell.radius;
  w.scale[slot][0] = w.scale[slot][1] = w.scale[slot][2] = s;
  eng::ScaleObject(sprite, s, s, s);
  if (!w.streaks) return;
  const int streak = StarWindStreak(pool, w.particleCount, slot);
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

bool BeginPass(int pool, Pass& pass) {
  const int s = ItemCursor;
  if (!ValidStar(s)) return false;
  const float R = ObjectRadius(s);
  const StarColumns& c = StarCatalog;
  if (R <= 0 || !std::isfinite(c.x[s] + c.y[s] + c.z[s])) return false;
  const StarWindPoolRecord& w = StarWindPool[pool];
  pass.star = s;
  pass.shell = {c.x[s], c.y[s], c.z[s], R, R * w.outerFactor, 0.8f * w.outerFactor * R};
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

}  // namespace wind

// ---- DeleteStarWind1 to 3, DeleteAllStellarWind ----

void DeleteStarWind1() {
  wind::ClearPool(0);
  StarWindStarted[0] = 0;
}

void DeleteStarWind2() {
  wind::ClearPool(1);
  StarWindStarted[1] = 0;
}

void DeleteStarWind3() {
  wind::ClearPool(2);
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
