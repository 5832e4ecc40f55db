// The asteroids game's collisions, once a flight step: every intact asteroid and live fragment
// against the entered system's star, planets and moons, against each other and against the
// ship; what collides splits or blows up, the bodies and the hull take the damage, the hazard
// zones are kept, and rocks that flew off are given up.
//
// Contents
//   Rows, Intact, Live, zones
//   TestSystem (the star, the planets and their moons for one rock)
//   AsteroidPass, FragmentPass, ShipPass
//   TestAsteroidCollisions
#include <cmath>
#include <cstdio>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Three passes run over the rocks in a fixed order: asteroids, then fragments, then whatever is
// left against the ship. A contact marks the rock crashed with no health and names it in
// DestroyTarget and DestroyTargetKind, the globals through which the splitting and destroying
// functions receive their victim. Those functions change the tables at once, so later tests of the
// same step already see an asteroid as broken and its pieces as live. Near misses are kept on the
// rock itself as a single hazard zone, which the body or ship that set it clears again.
constexpr int kZoneStar = 0, kZonePlanet = 1, kZoneMoon = 5, kZoneShipAsteroid = 99, kZoneShipFragment = 98;
constexpr int kKindPlanet = 1, kKindMoon = 5, kKindAsteroid = 20, kKindFragment = 21;
constexpr int kShipIndex = 550000;
// Measured from the centre: around a body of radius 2 the zone reaches out to 6.
constexpr float kZoneFactor = 3.0f;
constexpr float kAsteroidImpact = 20, kFragmentImpact = 5;
constexpr float kFragmentOnBodySpeed = 150, kRockOnRockSpeed = 250, kBodyBlowSpeed = 25;
constexpr double kFragmentWeight = 0.25;
constexpr double kMetresPerAu = 149597870691.0;

// Clamps a count to the table, so -1 gives no rows and a count above the plan stops at its last
// row.
int Rows(int count, int limit) { return count < 0 ? 0 : count > limit ? limit : count; }
int AsteroidRows() { return Rows(AsteroidCount, PlanAsteroids); }
int FragmentRows() { return Rows(FragmentCount, 4 * PlanAsteroids); }
bool ValidParent(int p) { return p >= 0 && p < PlanAsteroids; }
bool Intact(const AsteroidRecord& a) { return !a.broken; }
// Fragment rows exist from the start of a stage but take part only once their asteroid has split.
// The parent is range-checked first because it indexes the table in the tests after it.
bool Live(const FragmentRecord& f) {
  return !f.broken && ValidParent(f.parent) && AsteroidTable[f.parent].broken && AsteroidTable[f.parent].split;
}

template <class R>
double DistanceTo(const R& r, double x, double y, double z) {
  const double dx = r.x - x, dy = r.y - y, dz = r.z - z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// The comparison is strict: radii of 1 and 2 at a distance of exactly 3 do not touch.
template <class A, class B>
bool Touching(const A& a, const B& b) {
  return DistanceTo(a, b.x, b.y, b.z) < double(a.radius + b.radius);
}

template <class R>
void SetZone(R& r, int kind, int index) {
  r.near = 1;
  r.nearKind = kind;
  r.nearIndex = index;
}
// The cleared value is -1 because 0 is a real entry in both fields, the star zone and row 0.
template <class R>
void ClearZone(R& r) {
  r.near = 0;
  r.nearKind = r.nearIndex = -1;
}
// Callers ask this before clearing, so that moving away from one body does not erase the zone of
// another.
template <class R>
bool InZone(const R& r, int kind, int index) {
  return r.nearKind == kind && r.nearIndex == index;
}

// SplitAsteroid returns at once for an asteroid already broken, so a second call in the same
// search changes nothing.
void SplitRock(int i) {
  DestroyTarget = i;
  DestroyTargetKind = kKindAsteroid;
  SplitAsteroid();
}
void BlowUpFragment(int j, float speed) {
  DestroyTarget = j;
  DestroyTargetKind = kKindFragment;
  DestroyBody(speed);
}

// A rock out of the game by a collision with a star or body: an asteroid splits, a fragment
// bursts.
void Crash(AsteroidRecord& a, int i) {
  // Must be set before the split: SplitAsteroid reads it to push the pieces apart by the blow
  // instead of by the lasers.
  a.crashed = 1;
  a.health = 0;
  SplitRock(i);
}
void Crash(FragmentRecord& f, int j) {
  f.crashed = 1;
  f.health = 0;
  BlowUpFragment(j, kFragmentOnBodySpeed);
}
float ImpactDamage(const AsteroidRecord&) { return kAsteroidImpact; }
float ImpactDamage(const FragmentRecord&) { return kFragmentImpact; }

// A factor of 1/100 turns a velocity of 500 into a drift of 5; a factor of 0 leaves the rock
// standing.
template <class R>
void Drift(R& r, double k) {
  r.pushed = 1;
  r.driftVx = r.vx * k, r.driftVy = r.vy * k, r.driftVz = r.vz * k;
}

// kGoOn lets the rock be tested against other rocks, kHit finishes this rock, and kPassEnds stops
// the whole pass, leaving its remaining rocks for the next step.
enum class Outcome { kGoOn, kHit, kPassEnds };

// The rock against planet or moon row of that kind: an impact damages the body (blown up
// below 0) and ends the rock's tests; otherwise its hazard zone is kept.
template <class R>
bool HitsBody(R& r, int self, int kind, int row, double x, double y, double z, float radius, float& health,
              const char* name) {
  const double d = DistanceTo(r, x, y, z);
  const int zone = kind == kKindPlanet ? kZonePlanet : kZoneMoon;
  if (d < double(r.radius + radius)) {
    Crash(r, self);
    r.pushed = 1;
    // Crash used these two globals for the rock. They may name the body only afterwards, and must
    // do so before DestroyBody runs.
    DestroyTarget = row;
    DestroyTargetKind = kind;
    Drift(r, 1.0 / 100);
    health -= ImpactDamage(r);
    // Zero is still whole: from 100, five asteroids at 20 each bring the body to 0 and the sixth,
    // at -20, destroys it.
    if (health < 0) {
      DestroyBody(kBodyBlowSpeed);
      DestroyedNoticeTime = FrameTime;
      std::snprintf(DestroyedNoticeName, sizeof DestroyedNoticeName, "%s", name);
    }
    return true;
  }
  // The first body entered keeps the zone until the rock leaves it, so the warning time is set
  // once on entry and not at each step inside.
  if (d >= double(kZoneFactor * radius)) {
    if (InZone(r, zone, row)) ClearZone(r);
  } else if (!r.near) {
    SetZone(r, zone, row);
    HazardWarningTime = FrameTime;
  }
  return false;
}

template <class R>
Outcome TestSystem(R& r, int self, int s) {
  // The star is tested only where the system has no stellar bodies. Its zone is set at each step
  // inside, replacing a body's zone, and leaves the warning time alone.
  if (!HasStellarBodies[s]) {
    const double d = DistanceTo(r, StarCatalog.x[s], StarCatalog.y[s], StarCatalog.z[s]);
    const float radius = StarObjectRadius[s];
    if (d < double(r.radius + radius)) {
      Crash(r, self);
      Drift(r, 0);
      return Outcome::kPassEnds;
    }
    if (d < double(kZoneFactor * radius))
      SetZone(r, kZoneStar, s);
    else if (InZone(r, kZoneStar, s))
      ClearZone(r);
  }
  // A first row of -1 with a count of 0 starts at 0 against an end of -1, so the loop does not
  // run.
  const int first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
  for (int b = first < 0 ? 0 : first; b < first + count && b < kPlanetRows; ++b) {
    const int kind = PlanetCatalog.kind[b];
    // Such a planet gets no distance test, so a zone left on it has to be cleared here. Its moons
    // are still tested below.
    if (kind == 0 || kind == 9 || PlanetDestroyed[b]) {
      if (InZone(r, kZonePlanet, b)) ClearZone(r);
    } else if (HitsBody(r, self, kKindPlanet, b, PlanetPosX[b], PlanetPosY[b], PlanetPosZ[b], BodyObjectRadius[b],
                        PlanetIntegrity[b], PlanetCatalog.shortName[b])) {
      return Outcome::kHit;
    }
    const int firstMoon = PlanetCatalog.firstMoon[b], moons = PlanetCatalog.moonCount[b];
    for (int m = firstMoon < 0 ? 0 : firstMoon; m < firstMoon + moons && m < kMoonRows; ++m) {
      if (MoonDestroyed[m]) {
        if (InZone(r, kZoneMoon, m)) ClearZone(r);
        continue;
      }
      const int mk = MoonCatalog.kind[m];
      // Moons of kind 0 are passed over, with row 0 as the exception.
      if (mk == 9 || (mk == 0 && m != 0)) continue;
      if (HitsBody(r, self, kKindMoon, m, MoonPosX[m], MoonPosY[m], MoonPosZ[m], MoonObjectRadius[m], MoonIntegrity[m],
                   MoonCatalog.shortName[m]))
        return Outcome::kHit;
    }
  }
  return Outcome::kGoOn;
}

// Outside a system the body tests are skipped, while rocks still collide with each other and with
// the ship.
bool InSystem(int s) { return s >= 0 && s < kStarCount; }

// Rounded to single precision, as the velocities they share are. Through memory: GCC 12's
// vectoriser dropped a plain round trip when the three axes were computed together.
double Single(double v) {
  volatile float f = float(v);
  return f;
}
double Mean(double a, double b) { return Single((a + b) / 2); }
// The fragment counts for a quarter: a fragment at 10 meeting an asteroid at 0 gives (2.5 + 0) /
// 1.25 = 2 for both.
double Weighted(double fragment, double asteroid) {
  return Single((fragment * kFragmentWeight + asteroid) / (1 + kFragmentWeight));
}
template <class A, class B>
void ShareMean(A& a, B& b) {
  const double vx = Mean(a.vx, b.vx), vy = Mean(a.vy, b.vy), vz = Mean(a.vz, b.vz);
  a.vx = b.vx = vx;
  a.vy = b.vy = vy;
  a.vz = b.vz = vz;
}
void ShareWeighted(FragmentRecord& f, AsteroidRecord& a) {
  const double vx = Weighted(f.vx, a.vx), vy = Weighted(f.vy, a.vy), vz = Weighted(f.vz, a.vz);
  f.vx = a.vx = vx;
  f.vy = a.vy = vy;
  f.vz = a.vz = vz;
}

void AsteroidPass(int s) {
  const int n = AsteroidRows(), m = FragmentRows();
  for (int i = 0; i < n; ++i) {
    AsteroidRecord& a = AsteroidTable[i];
    // Checked at each turn because an earlier asteroid may have broken this one as its partner.
    if (!Intact(a)) continue;
    if (InSystem(s)) {
      const Outcome o = TestSystem(a, i, s);
      if (o == Outcome::kPassEnds) return;
      if (o == Outcome::kHit) continue;
    }
    if (!a.crashed) {
      for (int j = 0; j < n; ++j) {
        AsteroidRecord& b = AsteroidTable[j];
        if (j == i || !Intact(b) || !Touching(a, b)) continue;
        // The velocity is shared before either rock splits, since SplitAsteroid copies the
        // asteroid's velocity into its fragments. The search continues after a contact, so one
        // asteroid can break several neighbours in one step.
        ShareMean(a, b);
        a.crashed = 1;
        a.health = 0;
        SplitRock(i);
        b.health = 0;
        b.crashed = 1;
        SplitRock(j);
      }
    }
    if (!a.crashed) {
      for (int j = 0; j < m; ++j) {
        FragmentRecord& f = FragmentTable[j];
        // Its own pieces, made live by its split in this search, do not hit it.
        if (f.parent == i || !Live(f) || !Touching(a, f)) continue;
        ShareWeighted(f, a);
        a.crashed = 1;
        a.health = 0;
        SplitRock(i);
        f.health = 0;
        f.crashed = 1;
        BlowUpFragment(j, kRockOnRockSpeed);
      }
    }
  }
}

// Pieces made by AsteroidPass are live by now, so the fragments of an asteroid that just struck a
// planet are themselves tested against it in this step.
void FragmentPass(int s) {
  const int n = AsteroidRows(), m = FragmentRows();
  for (int j = 0; j < m; ++j) {
    FragmentRecord& f = FragmentTable[j];
    if (!Live(f)) continue;
    if (InSystem(s)) {
      const Outcome o = TestSystem(f, j, s);
      if (o == Outcome::kPassEnds) return;
      if (o == Outcome::kHit) continue;
    }
    if (!f.crashed) {
      for (int k = 0; k < n; ++k) {
        AsteroidRecord& a = AsteroidTable[k];
        // No check for the fragment's own parent is needed: a live fragment's parent is broken and
        // fails Intact.
        if (!Intact(a) || !Touching(f, a)) continue;
        ShareWeighted(f, a);
        f.crashed = 1;
        f.health = 0;
        BlowUpFragment(j, kRockOnRockSpeed);
        a.health = 0;
        a.crashed = 1;
        SplitRock(k);
      }
    }
    if (!f.crashed) {
      for (int k = 0; k < m; ++k) {
        FragmentRecord& g = FragmentTable[k];
        // Pieces of the same asteroid do not collide with each other, as they start out close
        // together.
        if (k == j || g.parent == f.parent || !Live(g) || !Touching(f, g)) continue;
        ShareMean(f, g);
        f.crashed = 1;
        f.health = 0;
        BlowUpFragment(j, kRockOnRockSpeed);
        g.health = 0;
        g.crashed = 1;
        BlowUpFragment(k, kRockOnRockSpeed);
      }
    }
  }
}

// The ship's distance from the rock's centre (single precision), from the ship's point in the
// views that ride with it, along the line of sight in the free view.
template <class R>
float ShipDistance(const R& r) {
  const float px = float(r.x), py = float(r.y), pz = float(r.z);
  // A camera distance of zero gives a factor of 0, which places the ship at the origin instead of
  // dividing by zero.
  const float k = ShipCameraDistance > 0 ? float(1 / ShipCameraDistance) : 0;
  if (!ShipFreeView) {
    const float q = k * float(ShipViewDistance / kMetresPerAu);
    const float dx = float(ShipPosition.x) * q - px, dy = float(ShipPosition.y) * q - py,
                dz = float(ShipPosition.z) * q - pz;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  const float ux = float(ShipFreeViewOffset.x + ShipPosition.x) * k, uy = float(ShipFreeViewOffset.y + ShipPosition.y) * k,
              uz = float(ShipFreeViewOffset.z + ShipPosition.z) * k;
  // Only the part of the ship's offset that points towards the rock shortens the distance: a rock
  // at 10 with 3 along the line gives 7, and an offset square to the line changes nothing.
  const float length = std::sqrt(px * px + py * py + pz * pz);
  const float inv = length > 0 ? 1 / length : 0;
  const float along = (px * ux + py * uy + pz * uz) * inv;
  return length - along * float(SceneScale) * float(ShipViewDistance / kMetresPerAu);
}

// Beyond one AU from the defended body (or with none): the rock has flown off.
template <class R>
bool FarFromDefended(const R& r) {
  const double au = SceneScale;
  if (DefendedBodyKind == 1 && DefendedBody >= 0 && DefendedBody < kPlanetRows)
    return DistanceTo(r, PlanetPosX[DefendedBody], PlanetPosY[DefendedBody], PlanetPosZ[DefendedBody]) > au;
  if (DefendedBodyKind == 5 && DefendedBody >= 0 && DefendedBody < kMoonRows)
    return DistanceTo(r, MoonPosX[DefendedBody], MoonPosY[DefendedBody], MoonPosZ[DefendedBody]) > au;
  return true;
}

// Pieces waiting inside an asteroid that is given up go with it; a fragment given up leaves its
// siblings alone, hence the empty overload.
void GiveUpFragments(const AsteroidRecord&, int i) {
  for (int j = 0; j < FragmentRows(); ++j)
    if (FragmentTable[j].parent == i) {
      FragmentTable[j].health = 0;
      FragmentTable[j].crashed = 1;
    }
}
void GiveUpFragments(const FragmentRecord&, int) {}
void TakeHit(AsteroidRecord&, int i) { SplitRock(i); }
void TakeHit(FragmentRecord&, int j) { BlowUpFragment(j, kRockOnRockSpeed); }

template <class R>
void ShipTest(R& r, int self, int zone) {
  const float f = ShipDistance(r), radius = r.radius;
  // Keeps the nearest surface met so far: a distance of 12 to a rock of radius 2 gives 10, with a
  // size of 4.
  if (double(f - radius) < ShipTarget.surfaceDistance) {
    ShipTarget.surfaceDistance = f - radius;
    ShipTarget.size = 2 * radius;
  }
  // The ship counts as a point, so contact begins inside the rock's radius. Between one and three
  // radii the ship's zone replaces whatever zone the rock had.
  if (f >= radius) {
    if (f < kZoneFactor * radius) {
      SetZone(r, zone, kShipIndex);
      return;
    }
    if (InZone(r, zone, kShipIndex)) ClearZone(r);
    // Both distances must be large, so a rock far from the ship but still near the defended body
    // stays in the game. The targets become -1 because nothing is split, and SplitAsteroid refuses
    // -1.
    if (double(f) > SceneScale && FarFromDefended(r)) {
      r.health = 0;
      r.crashed = 1;
      DestroyTarget = DestroyTargetKind = -1;
      GiveUpFragments(r, self);
    }
    return;
  }
  ShipShaking = 1;
  ShipShakeAmplitudesSet = 0;
  if (SpaceshipOptions.crashing) {
    // The health has to be read before it is zeroed below. An undamaged asteroid carries 100 and a
    // fragment 25, so one such asteroid takes a full hull to 0, which is not yet a breach.
    HullIntegrity -= r.health;
    LastShipHitTime = FrameTime;
    if (HullIntegrity < 0) HullBreached = 1;
  }
  r.crashed = 1;
  r.health = 0;
  TakeHit(r, self);
}

// An asteroid that hits the ship in the first loop has split by the second, where its pieces can
// hit the ship in the same step.
void ShipPass() {
  for (int i = 0; i < AsteroidRows(); ++i)
    if (Intact(AsteroidTable[i])) ShipTest(AsteroidTable[i], i, kZoneShipAsteroid);
  for (int j = 0; j < FragmentRows(); ++j)
    if (Live(FragmentTable[j])) ShipTest(FragmentTable[j], j, kZoneShipFragment);
}

}  // namespace

void TestAsteroidCollisions() {
  const int s = EnteredSystemStar;
  AsteroidPass(s);
  FragmentPass(s);
  ShipPass();
}
