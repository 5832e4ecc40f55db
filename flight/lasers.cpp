// The ship's lasers: the beams at their mounts, stretched while they fire and flying off after;
// the first planet, moon or rock on the heading that nothing nearer hides worn down, blown up
// once its health is below 0, and the asteroids game's score kept.
//
// Contents
//   Rows and counts
//   Cover test (IsTargetUnobstructed)
//   Hit test (RaySphereHit, TestLaserHits)
//   Acting on the target
//   UpdateLasers
#include <algorithm>
#include <cmath>
#include <cstring>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/lasers.h"
#include "flight/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "spaceship/lighting.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kAsteroidKind = 20, kFragmentKind = 21;
constexpr int kEarthRow = 123, kMoonRow = 0;
// A body this small on the screen (pixels) never covers the aim point; rocks cover at any size.
constexpr float kCoverSize = 3;
constexpr double kSecondsPerYear = 31536000;

// ---- Rows and counts ----

bool SystemEntered() { return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount; }
bool ValidSlot(int n) { return n >= 0 && n < PlanBodySlots; }
int AsteroidRows() { return std::clamp(int(AsteroidCount), 0, int(PlanAsteroids)); }
int FragmentRows() { return std::clamp(int(FragmentCount), 0, 4 * int(PlanAsteroids)); }
bool AsteroidRow(int i) { return i >= 0 && i < AsteroidRows(); }
bool FragmentRow(int j) { return j >= 0 && j < FragmentRows(); }

// A fragment takes part while it is whole and its parent (inside its table) has split.
bool FragmentLive(int j) {
  const FragmentRecord& f = FragmentTable[j];
  if (f.broken || f.parent < 0 || f.parent >= AsteroidRows()) return false;
  const AsteroidRecord& p = AsteroidTable[f.parent];
  return p.broken && p.split;
}

// The bodies the ship view projects, so the only ones with a screen place this step.
bool ProjectedPlanet(int p) {
  const int k = PlanetCatalog.kind[p];
  return k >= 1 && k <= 48 && k != kBeltKind;
}
bool ProjectedMoon(int m) {
  const int k = MoonCatalog.kind[m];
  return (k >= 1 && k <= 48 && k != kBeltKind) || (k == kCentreOfMassKind && EnteredSystemStar == 0);
}

struct Point {
  float x, y, z;
};
Point Pt(double x, double y, double z) { return {float(x), float(y), float(z)}; }
float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float LengthSq(Point a) { return Dot(a, a); }

// ---- Cover test ----

// The aim point strictly inside the object's square on the ship view, the object nearer than
// the target and in front.
bool CoversAim(float sx, float sy, float size, double distanceSq, float facing, float targetSq) {
  const float half = size / 2;
  return std::fabs(float(ViewCentreX) - sx) < half && std::fabs(float(ViewCentreY) - sy) < half &&
         distanceSq < double(targetSq) && facing > 0;
}

bool SystemCoversAim(int kind, int index, float distanceSq) {
  const int s = EnteredSystemStar;
  if (StarPlanetRow[s] == 0 && StarMoonRow[s] == 0 && StarApparentSize[s] > kCoverSize &&
      CoversAim(ShipViewStarX, ShipViewStarY, StarApparentSize[s], StarDistanceSq[s], ShipViewStarDot, distanceSq))
    return true;
  const RowRange planets = StarRows(s);
  for (int p = planets.first; p < planets.end; ++p) {
    const int n = PlanetStellarBodyOrdinal[p];
    if (!PlanetDestroyed[p] && PlanetApparentSize[p] > kCoverSize && ProjectedPlanet(p) && ValidSlot(n) &&
        !(kind == kTargetPlanet && index == p) &&
        CoversAim(ShipViewBodyX[n], ShipViewBodyY[n], PlanetApparentSize[p], PlanetDistanceSq[p], ShipViewBodyDot[n],
                  distanceSq))
      return true;
    const RowRange moons = MoonRowsOf(p);
    for (int m = moons.first; m < moons.end; ++m) {
      const int k = MoonStellarBodyOrdinal[m];
      if (!MoonDestroyed[m] && MoonApparentSize[m] > kCoverSize && ProjectedMoon(m) && ValidSlot(k) &&
          !(kind == kTargetMoon && index == m) &&
          CoversAim(ShipViewBodyX[k], ShipViewBodyY[k], MoonApparentSize[m], MoonDistanceSq[m], ShipViewBodyDot[k],
                    distanceSq))
        return true;
    }
  }
  return false;
}

bool RocksCoverAim(int kind, int index, float distanceSq) {
  for (int i = 0; i < AsteroidRows(); ++i) {
    const AsteroidRecord& a = AsteroidTable[i];
    if (a.broken || (kind == kAsteroidKind && index == i)) continue;
    if (CoversAim(a.screenX, a.screenY, a.screenSize, LengthSq(Pt(a.x, a.y, a.z)), a.viewDot, distanceSq)) return true;
  }
  for (int j = 0; j < FragmentRows(); ++j) {
    const FragmentRecord& f = FragmentTable[j];
    if (!FragmentLive(j) || (kind == kFragmentKind && index == j)) continue;
    if (CoversAim(f.screenX, f.screenY, f.screenSize, LengthSq(Pt(f.x, f.y, f.z)), f.viewDot, distanceSq)) return true;
  }
  return false;
}

// ---- Hit test ----

// Laser n x power a step: a planet or moon takes a tenth of it, a rock all of it.
float LaserDamage() { return float(LaserCountUsed()) * SpaceshipDefinition.LaserPower; }

// The target at c of radius r is on the beam, in front and unhidden: it becomes the target.
bool TryTarget(int kind, int index, Point c, float radius, float distanceSq) {
  const Point heading = Pt(ShipForward.x, ShipForward.y, ShipForward.z);
  const Point ship = Pt(ShipPosition.x, ShipPosition.y, ShipPosition.z);
  // A target nearer the origin than the ship is tested along the heading from the origin.
  const Point q = LengthSq(c) < LengthSq(ship) ? heading : Point{heading.x + ship.x, heading.y + ship.y, heading.z + ship.z};
  const float p[3] = {q.x, q.y, q.z}, centre[3] = {c.x, c.y, c.z};
  if (!RaySphereHit(p, centre, radius) || !(Dot(c, heading) > 0) || !IsTargetUnobstructed(kind, index, distanceSq))
    return false;
  DestroyTarget = index;
  DestroyTargetKind = kind;
  LaserHitFound = 1;
  return true;
}

bool HitBodies() {
  const int s = EnteredSystemStar;
  const float damage = LaserDamage() / 10;
  const RowRange planets = StarRows(s);
  for (int p = planets.first; p < planets.end; ++p) {
    const int kind = PlanetCatalog.kind[p];
    if (kind >= 1 && kind <= 48 && kind != kBeltKind && !PlanetDestroyed[p] &&
        TryTarget(kTargetPlanet, p, Pt(PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p]), BodyObjectRadius[p],
                  float(PlanetDistanceSq[p]))) {
      LaserHitTime = FrameTime;
      PlanetIntegrity[size_t(p)] -= damage;
      return true;
    }
    const RowRange moons = MoonRowsOf(p);
    for (int m = moons.first; m < moons.end; ++m) {
      if (MoonDestroyed[m] || !ProjectedMoon(m)) continue;
      if (TryTarget(kTargetMoon, m, Pt(MoonPosX[m], MoonPosY[m], MoonPosZ[m]), MoonObjectRadius[m],
                    float(MoonDistanceSq[m]))) {
        LaserHitTime = FrameTime;
        MoonIntegrity[size_t(m)] -= damage;
        return true;
      }
    }
  }
  return false;
}

void HitRocks() {
  for (int i = 0; i < AsteroidRows(); ++i) {
    AsteroidRecord& a = AsteroidTable[i];
    const Point c = Pt(a.x, a.y, a.z);
    if (!a.broken && TryTarget(kAsteroidKind, i, c, a.radius / 2, LengthSq(c))) {
      a.health -= LaserDamage();
      return;
    }
  }
  for (int j = 0; j < FragmentRows(); ++j) {
    FragmentRecord& f = FragmentTable[j];
    const Point c = Pt(f.x, f.y, f.z);
    if (FragmentLive(j) && TryTarget(kFragmentKind, j, c, f.radius / 2, LengthSq(c))) {
      f.health -= LaserDamage();
      return;
    }
  }
}

// ---- Acting on the target ----

void Score(int points, bool firing) {
  if (firing) AsteroidScore += points;
}
void ScoreDestruction(int points, bool firing) {
  if (!firing) return;
  AsteroidScore += points;
  ScorePopupValue = points;
  ScorePopupTime = FrameTime;
}
// The score less a per-step penalty, truncated as the game keeps it.
void Penalise(float penalty, bool firing) {
  if (firing) AsteroidScore = int32_t(float(AsteroidScore) - penalty);
}
void NoticeDestroyed(const char* name, bool firing) {
  if (!firing) return;
  std::strncpy(DestroyedNoticeName, name, 60);
  DestroyedNoticeName[60] = 0;
  DestroyedNoticeTime = FrameTime;
}

// True when the lasers acted on a target of one of the four kinds.
bool ActOnTarget() {
  const int t = DestroyTarget;
  const bool firing = LasersFiring != 0;
  const float n = float(LaserCountUsed()), power = SpaceshipDefinition.LaserPower;
  switch (DestroyTargetKind) {
    case kAsteroidKind: {
      // A split asteroid is gone: its fragments are scored on their own.
      if (!AsteroidRow(t) || AsteroidTable[t].broken) return false;
      const AsteroidRecord& a = AsteroidTable[t];
      const bool near = a.near != 0;
      Score(near ? 10 : 5, firing);
      if (a.health < 0) {
        SplitAsteroid();
        ScoreDestruction(near ? 200 : 100, firing);
      }
      return true;
    }
    case kFragmentKind: {
      if (!FragmentRow(t)) return false;
      const FragmentRecord& f = FragmentTable[t];
      const bool near = f.near != 0;
      Score(near ? 20 : 10, firing);
      if (f.health < 0) {
        DestroyBody(power * 5 * n + 245);
        ScoreDestruction(near ? 500 : 250, firing);
      }
      return true;
    }
    case kTargetPlanet:
      if (t < 0 || t >= kPlanetRows) return false;
      Penalise(25 * power * n, firing);
      if (PlanetIntegrity[size_t(t)] < 0) {
        DestroyBody(power * 5 * n + 20);
        ScoreDestruction(t == kEarthRow ? -35000 : -10000, firing);
        NoticeDestroyed(PlanetCatalog.shortName[t], firing);
      }
      return true;
    case kTargetMoon:
      if (t < 0 || t >= kMoonRows) return false;
      Penalise(15 * power * n, firing);
      if (MoonIntegrity[size_t(t)] < 0) {
        DestroyBody(power * 5 * n + 20);
        ScoreDestruction(t == kMoonRow ? -20000 : -5000, firing);
        NoticeDestroyed(MoonCatalog.shortName[t], firing);
      }
      return true;
    default: return false;
  }
}

// The beam at its mount: the ship's place and turn, less the current view's camera mount.
void PlaceBeam(int object, int laser) {
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  const ShipPlace& mount = d.LaserPosition[laser];
  const ShipPlace& camera = d.CameraPlace[std::clamp(int(ShipCameraView), 0, kShipCameraPlaces - 1)];
  eng::PositionObject(object, float(ShipPosition.x + ShipFreeViewOffset.x), float(ShipPosition.y + ShipFreeViewOffset.y),
                      float(ShipPosition.z + ShipFreeViewOffset.z));
  if (eng::ObjectExists(ShipObject)) eng::SetObjectToObjectOrientation(object, ShipObject);
  eng::MoveObjectDown(object, mount.down - camera.down);
  eng::MoveObjectRight(object, mount.right - camera.right);
  eng::MoveObject(object, mount.forward - camera.forward);
}

}  // namespace

int LaserCountUsed() { return std::clamp(int(SpaceshipDefinition.LaserCount), 0, int(PlanShipEngines)); }

bool RaySphereHit(const float p[3], const float c[3], float r) {
  const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  // A point at the origin gives no line.
  if (!(length > 0)) return false;
  const float d[3] = {p[0] / length, p[1] / length, p[2] / length};
  const float L[3] = {c[0] - p[0], c[1] - p[1], c[2] - p[2]};
  const float t = L[0] * d[0] + L[1] * d[1] + L[2] * d[2];
  return r * r - (L[0] * L[0] + L[1] * L[1] + L[2] * L[2]) + t * t >= 0;
}

bool IsTargetUnobstructed(int kind, int index, float distanceSq) {
  if (SystemEntered() && SystemCoversAim(kind, index, distanceSq)) return false;
  return !(AsteroidsGameActive && RocksCoverAim(kind, index, distanceSq));
}

void TestLaserHits() {
  LaserHitFound = 0;
  ProjectTargetsToShipView();
  if (SystemEntered() && HitBodies()) return;
  if (AsteroidsGameActive) HitRocks();
}

void UpdateLasers() {
  const int lasers = LaserCountUsed();
  if (lasers <= 0) return;
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  for (int i = 0; i < lasers; ++i) {
    const int o = ShipLaserObjects.Number(i), e = ShipLaserEffects.Number(i);
    const bool beam = eng::ObjectExists(o) != 0;
    if (beam) PlaceBeam(o, i);
    if (LaserBeamLength > 0 && LasersFiring) {
      LaserRetractDistance = 0;
      const float w = d.LaserSize[i];
      if (beam) eng::ScaleObject(o, 100 * w, 100 * w, 100 * LaserBeamLength * w);
      eng::SetEffectConstantFloat(e, "fade", 0.3f);
      eng::SetEffectConstantFloat(e, "offset_UV", 0.03f);
    } else if (LaserBeamLength > 0) {
      // One distance for all: each laser adds its share before it moves, so later ones lead.
      LaserRetractDistance += float(ShipSize * 1000 * ShipStepFactor);
      if (beam) eng::MoveObject(o, LaserRetractDistance);
    } else {
      if (beam) eng::ScaleObject(o, 0, 0, 0);
      eng::SetEffectConstantFloat(e, "fade", 0);
      LaserRetractDistance = 0;
      LaserHitFound = 0;
    }
  }
  if (LasersFiring) {
    TestLaserHits();
    if (SpaceshipOptions.fuelConsume)
      ShipFuel -= double(d.LaserPower) * 1000 * lasers * (1 + ShipTimeFactor) / kSecondsPerYear;
  }
  if (LaserHitFound && ActOnTarget()) LaserHitTime = FrameTime;
}
