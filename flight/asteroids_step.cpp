// One step of the asteroids game: its notices, the rocks falling under the system's gravity,
// turned, placed, measured on the screen for the head-up display and the lasers, shown or
// hidden, lit by the star and following the bodies' magnification.
//
// Contents
//   GatherAttractors, Attract, AttractTwo, Accelerate
//   DrawGameNotices
//   StepRock (the per-row work shared by asteroids and fragments)
//   LightRocks
//   UpdateAsteroidsGame, HasLiveAsteroids
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/object_turns.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Each frame UpdateAsteroidsGame draws the notices, lists the pulling bodies, then steps the
// asteroids and after them the fragments: velocity first, place second, then the object and its
// screen values. Light and magnification come last. The bodies sit in g_attractors, which both
// velocity passes read, so it has to be filled before them. Asteroids and fragments keep separate
// gravity and move clocks; a pass runs when its clock is behind FrameTime and then sets it, so a
// second call in the same frame moves nothing. Magnify has to follow the steps, because they put
// every existing object back at its unmagnified place.
constexpr double kGravity = 6.67e-11;
constexpr double kSolarMass = 1.989e30, kEarthMass = 5.98e24;
constexpr double kGalacticCentreMasses = 3700000;
constexpr double kMetresPerAu = 149597870691;
constexpr int kGalacticCentre = 9132, kJupiterRow = 125;
// Solar masses by colour class 0 to 7.
constexpr double kStarClassMass[8] = {0, 1.1, 60, 3.2, 1.7, 18, 0.8, 0.3};
constexpr int64_t kHideDelayMs = 60000;
constexpr int kNoticeFont = 12;
constexpr int kTextTitle = 173, kTextStage = 174, kTextDefend = 175, kTextDestroy = 176, kTextDestroyed = 180,
              kTextHazard = 182, kTextCountSuffix = 183;
// Vectors: the point projected and the point to project, the negated look direction, the
// rock's negated place, the light's place.
constexpr int kProjected = 1, kToProject = 2, kLookVector = 8, kRockVector = 9, kLightVector = 64;

// pull = 6.67e-11 x M / L^2 (L the metres per scene unit) times the scene units per metre, so
// that a body's pull on a rock at d is pull / d^2 in scene units.
struct Attractor {
  double x, y, z, pull;
};
// Filled once per velocity pass: the bodies of the entered system that pull.
std::vector<Attractor> g_attractors;

// Guards the star arrays: a negative or too large row means no system, and the callers then skip
// their catalogue reads.
bool InSystem(int s) { return s >= 0 && s < kStarCount; }

double StarMass(int s) {
  if (s == 0) return kSolarMass;
  if (s == kGalacticCentre) return kSolarMass * kGalacticCentreMasses;
  const int c = StarCatalog.colourClass[s];
  return kSolarMass * (c >= 0 && c < 8 ? kStarClassMass[c] : 0);
}

// Rebuilds the list from the bodies' current places. It is cleared before the checks, so an
// invalid system leaves it empty instead of holding the bodies of the system before.
void GatherAttractors(int s) {
  g_attractors.clear();
  // Written as !(scale > 0) so that NaN is refused along with zero and negative scales; the next
  // line divides by this value.
  if (!InSystem(s) || !(SystemScale[s] > 0)) return;
  // SystemScale is scene units per astronomical unit. At a scale of 1000, L is about 1.496e8 m and
  // perMass about 1.99e-35, so one solar mass gets a pull of about 3.96e-5.
  const double L = kMetresPerAu / SystemScale[s], perMass = kGravity / (L * L) * (SystemScale[s] / kMetresPerAu);
  auto add = [&](double x, double y, double z, double mass) { g_attractors.push_back({x, y, z, perMass * mass}); };
  // The catalogue place serves a system without stellar bodies. Where the flag is set, all pull
  // comes from the planet and moon rows below.
  if (!HasStellarBodies[s]) add(StarCatalog.x[s], StarCatalog.y[s], StarCatalog.z[s], StarMass(s));
  // Row 125 holds its mass in Earth masses; this turns it into kilograms, the unit for the lighter
  // bodies of other systems.
  const double jupiter = kEarthMass * PlanetCatalog.mass[kJupiterRow];
  const int first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
  // A negative first row starts the loop at 0, but the end stays first + count: with first -1 and
  // count 0 the end is -1 and no row is read.
  for (int b = first < 0 ? 0 : first; b < first + count && b < kPlanetRows; ++b) {
    const int kind = PlanetCatalog.kind[b];
    // Kinds 0 and 9 add no pull of their own, yet their moons are still gathered, because the moon
    // loop stands outside this test.
    if (kind != 0 && kind != 9) {
      // The unit of the mass column depends on the system and the kind: Earth masses in system 0,
      // elsewhere Jupiter masses below kind 50 and solar masses from 50 up. A mass of 2 at kind 10
      // in system 7 is thus two Jupiters.
      const double u = s == 0 ? kEarthMass : kind < 50 ? jupiter : kSolarMass;
      add(PlanetPosX[b], PlanetPosY[b], PlanetPosZ[b], PlanetCatalog.mass[b] * u);
    }
    const int firstMoon = PlanetCatalog.firstMoon[b], moons = PlanetCatalog.moonCount[b];
    for (int m = firstMoon < 0 ? 0 : firstMoon; m < firstMoon + moons && m < kMoonRows; ++m) {
      const int mk = MoonCatalog.kind[m];
      // As for planets, except that moon kind 3 is also counted in solar masses outside system 0.
      const double u = s == 0 ? kEarthMass : mk < 50 && mk != 3 ? jupiter : kSolarMass;
      add(MoonPosX[m], MoonPosY[m], MoonPosZ[m], MoonCatalog.mass[m] * u);
    }
  }
}

// One body's pull added to v; kdt is (k + 1) dt. A body at the rock's own place pulls nothing.
// The distance is single precision as the game takes it; g / d comes in one division.
void Attract(const Attractor& b, const double p[3], double v[3], double kdt) {
  const double diff[3] = {p[0] - b.x, p[1] - b.y, p[2] - b.z};
  // Each square is narrowed to float before the sum. AttractTwo and AttractFour round at the same
  // points, so a change here must be made there too, or a rock's path would depend on which of the
  // three handled it.
  const float sum = float(diff[0] * diff[0]) + float(diff[1] * diff[1]) + float(diff[2] * diff[2]);
  const float d = std::sqrt(sum);
  if (!(d > 0)) return;
  // diff runs from the body to the rock, so the minus sign makes the pull attractive. The cube is
  // there because diff is not of unit length: with pull 8 and diff (2, 0, 0), d is 2, perAxis is
  // -8 / 8 = -1 and the x term is -2, which is 8 / 2^2 towards the body.
  const double d1 = d, perAxis = -b.pull / (d1 * d1 * d1);
  for (int c = 0; c < 3; ++c) v[c] += double(float(perAxis * diff[c])) * kdt;
}

// Every body acts on the same place, since only the velocity changes here; the order of the rocks
// therefore does not matter. The bodies' order does, through rounding, and the wide versions keep
// it.
template <typename Rock>
void AttractAll(Rock& r, double kdt) {
  const double p[3] = {r.x, r.y, r.z};
  double v[3] = {r.vx, r.vy, r.vz};
  for (const Attractor& b : g_attractors) Attract(b, p, v, kdt);
  r.vx = v[0], r.vy = v[1], r.vz = v[2];
}

#if defined(__SSE2__)
// AttractAll for two rocks in the two lanes, with Attract's operations in Attract's order, so
// each rock's velocity comes out bit for bit as alone. The velocity stays in registers over the
// bodies, and the square root sets no errno.
template <typename Rock>
void AttractTwo(Rock& r0, Rock& r1, double kdt) {
  // _mm_set_pd takes the high lane first, so r0 sits in the low lane and comes back as out[0]. The
  // two rocks must be different rows, or the second store would overwrite the first.
  const __m128d px = _mm_set_pd(r1.x, r0.x), py = _mm_set_pd(r1.y, r0.y), pz = _mm_set_pd(r1.z, r0.z);
  __m128d vx = _mm_set_pd(r1.vx, r0.vx), vy = _mm_set_pd(r1.vy, r0.vy), vz = _mm_set_pd(r1.vz, r0.vz);
  const __m128d k = _mm_set1_pd(kdt), zero = _mm_setzero_pd();
  for (const Attractor& b : g_attractors) {
    const __m128d dx = _mm_sub_pd(px, _mm_set1_pd(b.x)), dy = _mm_sub_pd(py, _mm_set1_pd(b.y)),
                  dz = _mm_sub_pd(pz, _mm_set1_pd(b.z));
    // The narrowing fills the two low floats and sets the upper two to zero; their square root is
    // 0 and the widening below ignores them.
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_cvtpd_ps(_mm_mul_pd(dx, dx)), _mm_cvtpd_ps(_mm_mul_pd(dy, dy))),
                                  _mm_cvtpd_ps(_mm_mul_pd(dz, dz)));
    const __m128d d = _mm_cvtps_pd(_mm_sqrt_ps(sum));
    const __m128d pulled = _mm_cmpgt_pd(d, zero);
    // A lane with d = 0 divides by zero here and gets infinity or NaN. That is harmless only
    // because the pulled mask discards the lane's result in add.
    const __m128d perAxis = _mm_div_pd(_mm_set1_pd(-b.pull), _mm_mul_pd(_mm_mul_pd(d, d), d));
    // A lane that is not pulled keeps its velocity as it is (adding 0 would turn -0 into +0).
    auto add = [&](__m128d v, __m128d diff) {
      const __m128d term = _mm_mul_pd(_mm_cvtps_pd(_mm_cvtpd_ps(_mm_mul_pd(perAxis, diff))), k);
      // SSE2 has no blend instruction, so the choice is made with masks: the new sum where pulled
      // is all ones, the old velocity where it is all zeros.
      return _mm_or_pd(_mm_and_pd(pulled, _mm_add_pd(v, term)), _mm_andnot_pd(pulled, v));
    };
    vx = add(vx, dx), vy = add(vy, dy), vz = add(vz, dz);
  }
  double out[2];
  _mm_storeu_pd(out, vx), r0.vx = out[0], r1.vx = out[1];
  _mm_storeu_pd(out, vy), r0.vy = out[0], r1.vy = out[1];
  _mm_storeu_pd(out, vz), r0.vz = out[0], r1.vz = out[1];
}
#endif

#if defined(__x86_64__)
// AttractTwo for four rocks, on processors with AVX (the same operations, four lanes wide).
__attribute__((target("avx"))) inline __m256d AddPull(__m256d v, __m256d perAxis, __m256d diff, __m256d k,
                                                      __m256d pulled) {
  const __m256d term = _mm256_mul_pd(_mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_mul_pd(perAxis, diff))), k);
  // The blend looks at the sign bit of each mask lane, which the comparison sets together with all
  // the others: set takes the sum, clear keeps v.
  return _mm256_blendv_pd(v, _mm256_add_pd(v, term), pulled);
}

template <typename Rock>
__attribute__((target("avx"))) void AttractFour(Rock& r0, Rock& r1, Rock& r2, Rock& r3, double kdt) {
  // Lanes run from r0 in the lowest to r3 in the highest, matching out[0] to out[3]. As with two
  // rocks, the four rows must be distinct.
  const __m256d px = _mm256_set_pd(r3.x, r2.x, r1.x, r0.x), py = _mm256_set_pd(r3.y, r2.y, r1.y, r0.y),
                pz = _mm256_set_pd(r3.z, r2.z, r1.z, r0.z);
  __m256d vx = _mm256_set_pd(r3.vx, r2.vx, r1.vx, r0.vx), vy = _mm256_set_pd(r3.vy, r2.vy, r1.vy, r0.vy),
          vz = _mm256_set_pd(r3.vz, r2.vz, r1.vz, r0.vz);
  const __m256d k = _mm256_set1_pd(kdt), zero = _mm256_setzero_pd();
  for (const Attractor& b : g_attractors) {
    const __m256d dx = _mm256_sub_pd(px, _mm256_set1_pd(b.x)), dy = _mm256_sub_pd(py, _mm256_set1_pd(b.y)),
                  dz = _mm256_sub_pd(pz, _mm256_set1_pd(b.z));
    const __m128 sum = _mm_add_ps(
        _mm_add_ps(_mm256_cvtpd_ps(_mm256_mul_pd(dx, dx)), _mm256_cvtpd_ps(_mm256_mul_pd(dy, dy))),
        _mm256_cvtpd_ps(_mm256_mul_pd(dz, dz)));
    const __m256d d = _mm256_cvtps_pd(_mm_sqrt_ps(sum));
    const __m256d pulled = _mm256_cmp_pd(d, zero, _CMP_GT_OQ);
    const __m256d perAxis = _mm256_div_pd(_mm256_set1_pd(-b.pull), _mm256_mul_pd(_mm256_mul_pd(d, d), d));
    vx = AddPull(vx, perAxis, dx, k, pulled), vy = AddPull(vy, perAxis, dy, k, pulled),
    vz = AddPull(vz, perAxis, dz, k, pulled);
  }
  double out[4];
  _mm256_storeu_pd(out, vx), r0.vx = out[0], r1.vx = out[1], r2.vx = out[2], r3.vx = out[3];
  _mm256_storeu_pd(out, vy), r0.vy = out[0], r1.vy = out[1], r2.vy = out[2], r3.vy = out[3];
  _mm256_storeu_pd(out, vz), r0.vz = out[0], r1.vz = out[1], r2.vz = out[2], r3.vz = out[3];
}

// Asked at run time because AttractFour is compiled for AVX whatever the build's baseline; running
// it on a processor without AVX would stop the program with an illegal instruction. The answer is
// kept after the first call.
bool HasAvx() {
  static const bool avx = __builtin_cpu_supports("avx");
  return avx;
}
#endif

// Rows the gravity pass pulls, gathered so that they can be taken two at a time.
std::vector<int> g_pulledRows;

// The velocity pass over rows [0, n): a pushed rock slows towards its drift; every other one
// falls under the bodies of the entered system.
template <typename Rock>
void Accelerate(Rock* rows, int n, double dt, double damping, int s) {
  const double k = ShipTimeFactor;
  // Without a valid, scaled system, rocks that are not pushed keep their velocity unchanged.
  const bool gravity = s > -1 && InSystem(s) && SystemScale[s] > 0;
  g_pulledRows.clear();
  for (int i = 0; i < n; ++i) {
    Rock& r = rows[i];
    // The gravity rows are chosen as the loop goes, so a rock whose push ends further down in this
    // pass is first pulled in the next one.
    if (!r.pushed) {
      if (gravity) g_pulledRows.push_back(i);
      continue;
    }
    double v[3] = {r.vx, r.vy, r.vz};
    // Each axis loses the share (k + 1) x dt / damping of its speed. With k = 99 and dt = 1 s that
    // is 1 % for asteroids (damping 10000) and 2 % for fragments (5000).
    for (double& c : v) c -= (c / damping + c / damping * k) * dt;
    if (v[0] - r.driftVx < double(0.01f) && v[1] - r.driftVy < double(0.01f) && v[2] - r.driftVz < double(0.01f))
      r.pushed = 0;
    r.vx = v[0], r.vy = v[1], r.vz = v[2];
  }
  const double kdt = (k + 1) * dt;
  // The three loops share i, each taking up where the one before stopped. Seven rows go as 4 + 2 +
  // 1 with AVX and as 2 + 2 + 2 + 1 without.
  size_t i = 0;
#if defined(__x86_64__)
  if (HasAvx())
    for (; i + 4 <= g_pulledRows.size(); i += 4)
      AttractFour(rows[g_pulledRows[i]], rows[g_pulledRows[i + 1]], rows[g_pulledRows[i + 2]],
                  rows[g_pulledRows[i + 3]], kdt);
#endif
#if defined(__SSE2__)
  for (; i + 2 <= g_pulledRows.size(); i += 2) AttractTwo(rows[g_pulledRows[i]], rows[g_pulledRows[i + 1]], kdt);
#endif
  for (; i < g_pulledRows.size(); ++i) AttractAll(rows[g_pulledRows[i]], kdt);
}

template <typename Rock>
void Move(Rock& r, double elapsedMs) {
  // The factor k + 1 speeds up motion just as kdt does for the pull, and the division by 1000
  // turns milliseconds into seconds. With vx = 2, k = 4, m = 1 and 500 ms, x grows by 500 x 10 /
  // 1000 = 5.
  const double k = ShipTimeFactor, m = ShipSceneFactor;
  r.x += elapsedMs * (r.vx * k + r.vx) * m / 1000;
  r.y += elapsedMs * (r.vy * k + r.vy) * m / 1000;
  r.z += elapsedMs * (r.vz * k + r.vz) * m / 1000;
}

// w(a): the angle a brought into 0 to 360.
float Wrapped(double a) {
  // Truncation goes towards zero, so negative angles stay negative and need the added turn: 765
  // gives 0.125 x 360 = 45, and -90 gives -90 + 360 = 270. Working in double keeps the fraction of
  // large angles until the final narrowing.
  double w = (a / 360 - std::trunc(a / 360)) * 360;
  if (w < 0) w += 360;
  return float(w);
}

// ---- Notices ----

int NoticeY(int n) { return n * HudLineHeight + ViewCentreY / 10; }
// A brightness from 0 to 255 that takes FrameTime as degrees, so it repeats every 180 ms: 127 at
// 30, 255 at 90 and back to about 0 at 180.
int Pulse() { return int(std::trunc(std::fabs(std::sin(double(FrameTime) * std::numbers::pi / 180)) * 255)); }

void Notice(const char* text, int line, int r, int g, int b) {
  BeginTextSprite();
  SetTextColour(r, g, b, 255);
  DrawScreenText(text, ViewCentreX, kNoticeFont, NoticeY(line), 1);
  EndTextSprite();
}

// Kind 1 names a planet row and kind 5 a moon row. Any other kind, or a row out of range, falls
// back to the spaceship's name, so no table is read outside its rows.
const char* DefendedName() {
  if (DefendedBodyKind == 1 && DefendedBody >= 0 && DefendedBody < kPlanetRows)
    return PlanetCatalog.shortName[DefendedBody];
  if (DefendedBodyKind == 5 && DefendedBody >= 0 && DefendedBody < kMoonRows) return MoonCatalog.shortName[DefendedBody];
  return SpaceshipDefinition.CurrentSpaceshipName;
}

// Each notice runs on its own start time, so several can show at once; they use different line
// numbers to keep apart. snprintf cuts a text longer than the buffer.
void DrawGameNotices() {
  if (!SpaceshipOptions.showAsteroidsReport) return;
  char line[256];
  if (FrameTime - StageStartTime < 15000) {
    Notice(MessageTexts[kTextTitle], 5, 255, 0, 0);
    std::snprintf(line, sizeof line, "%s%s", MessageTexts[kTextStage], FormatLocaleNumber(0, AsteroidStage));
    Notice(line, 7, 255, 0, 0);
    std::snprintf(line, sizeof line, "%s%s", MessageTexts[kTextDefend], DefendedName());
    Notice(line, 9, 255, 0, 0);
    std::snprintf(line, sizeof line, "%s%s%s", MessageTexts[kTextDestroy], FormatLocaleNumber(0, AsteroidCount),
                  MessageTexts[kTextCountSuffix]);
    Notice(line, 11, 255, 0, 0);
  }
  if (FrameTime - HazardWarningTime < 3000) Notice(MessageTexts[kTextHazard], 15, Pulse(), 0, 0);
  if (FrameTime - ScorePopupTime < 1000) {
    // A score change of zero is not a gain: it is drawn in red and without a plus sign.
    const bool gain = ScorePopupValue > 0;
    std::snprintf(line, sizeof line, "%s%s", gain ? "+" : "", FormatLocaleNumber(0, ScorePopupValue));
    if (gain)
      Notice(line, 2, 0, Pulse(), 0);
    else
      Notice(line, 2, Pulse(), 0, 0);
  }
  if (FrameTime - DestroyedNoticeTime < 10000) {
    std::snprintf(line, sizeof line, "%s%s", DestroyedNoticeName, MessageTexts[kTextDestroyed]);
    Notice(line, 4, Pulse(), 0, 0);
  }
}

// ---- Per rock ----

// Places and turns one rock's object (when it exists) and refreshes its screen values.
template <typename Rock>
void PlaceAndMeasure(int o, Rock& r, bool exists) {
  if (exists) {
    eng::PositionObject(o, float(r.x), float(r.y), float(r.z));
    // A broken rock is turned by the day its spin froze, so it holds that attitude while DayNumber
    // runs on. With a spin of 100 and day 4 the angle is 400, wrapped to 40.
    const double t = r.broken ? r.spinFreezeDay : DayNumber;
    eng::RotateThenTurnObject(o, float(r.angleX), float(r.angleY), float(r.angleZ), Wrapped(r.spinX * t),
                              Wrapped(r.spinY * t), Wrapped(r.spinZ * t));
  }
  // Both vectors of the dot product are negated, so the signs cancel and a rock ahead of the view
  // gets a positive viewDot. The place is not normalised, so the value grows with distance. The
  // look vector is only read here and must be set beforehand.
  eng::SetVector3(kRockVector, float(-r.x), float(-r.y), float(-r.z));
  r.viewDot = eng::DotProductVector3(kRockVector, kLookVector);
  eng::SetVector3(kToProject, float(r.x), float(r.y), float(r.z));
  eng::ProjectVector3(kProjected, kToProject, CameraMatrices.Number(0), CameraMatrices.Number(1),
                      CameraMatrices.Number(2));
  r.screenX = eng::GetXVector3(kProjected);
  r.screenY = eng::GetYVector3(kProjected);
  const float fx = float(r.x), fy = float(r.y), fz = float(r.z);
  const float d = std::sqrt(fx * fx + fy * fy + fz * fz);
  // The angular size 2r / d in radians becomes degrees through 57.3 and then a share of the view
  // height. Radius 1 at distance 100, a field of view of 57.3 and a height of 1000 give 20 pixels.
  // A zero field of view gives 0, which hides the rock.
  r.screenSize = CameraFov != 0 ? ViewHeight * (r.radius * 2 / d * 57.3f) / CameraFov : 0;
}

void Draw(int o, bool shown) {
  if (shown) {
    eng::IncludeObject(o);
    eng::ShowObject(o);
  } else {
    eng::HideObject(o);
    eng::ExcludeObject(o);
  }
}

// Has to run after Draw, which shows the object again each frame by size alone. A gone rock
// therefore stays visible for 60 seconds after its explosion time and is hidden anew in every
// later frame.
void HideLongGone(int o, bool gone, int32_t explosionTime) {
  if (gone && FrameTime - explosionTime > kHideDelayMs) {
    eng::HideObject(o);
    eng::ExcludeObject(o);
  }
}

// Clamps the live count to the planned rows, so a negative count steps nothing and, with 50
// planned, a count of 60 steps 50.
int AsteroidRows() { return AsteroidCount < 0 ? 0 : AsteroidCount > PlanAsteroids ? PlanAsteroids : AsteroidCount; }
// The same clamp for fragments, with room for four per planned asteroid: 50 asteroids allow 200
// rows.
int FragmentRows() {
  return FragmentCount < 0 ? 0 : FragmentCount > 4 * PlanAsteroids ? 4 * PlanAsteroids : FragmentCount;
}
bool ValidParent(int p) { return p >= 0 && p < PlanAsteroids; }

void StepAsteroids(int s) {
  const int n = AsteroidRows();
  const double now = double(FrameTime);
  // Velocities change before places, so the move below already uses this frame's speeds.
  if (AsteroidGravityTime < now) {
    const double dt = (now - AsteroidGravityTime) / 1000;
    Accelerate(AsteroidTable, n, dt, 10000, s);
    AsteroidGravityTime = now;
  }
  if (AsteroidMoveTime < now) {
    for (int i = 0; i < n; ++i) Move(AsteroidTable[i], now - AsteroidMoveTime);
    AsteroidMoveTime = now;
  }
  for (int i = 0; i < n; ++i) {
    const int o = AsteroidObjects.Number(i);
    const bool exists = eng::ObjectExists(o);
    AsteroidRecord& a = AsteroidTable[i];
    PlaceAndMeasure(o, a, exists);
    // A rock without an object has still been moved and measured by now; only the calls on its
    // object are skipped.
    if (!exists) continue;
    // Drawn from one pixel upwards, and no longer once split, when its fragments are shown in its
    // stead.
    Draw(o, a.screenSize >= 1 && !a.split);
    HideLongGone(o, (!a.split && a.broken) || a.crashed || a.health < 0, a.explosionTime);
  }
}

void StepFragments(int s) {
  const int n = FragmentRows();
  const double now = double(FrameTime);
  if (FragmentGravityTime < now) {
    const double dt = (now - FragmentGravityTime) / 1000;
    Accelerate(FragmentTable, n, dt, 5000, s);
    FragmentGravityTime = now;
  }
  if (FragmentMoveTime < now) {
    for (int j = 0; j < n; ++j) Move(FragmentTable[j], now - FragmentMoveTime);
    FragmentMoveTime = now;
  }
  for (int j = 0; j < n; ++j) {
    const int o = AsteroidFragmentObjects.Number(j);
    const bool exists = eng::ObjectExists(o);
    FragmentRecord& f = FragmentTable[j];
    PlaceAndMeasure(o, f, exists);
    if (!exists) continue;
    // The parent is checked before it serves as an index, so this order of tests must stay.
    // Fragments remain hidden until their asteroid has split.
    Draw(o, f.screenSize >= 1 && ValidParent(f.parent) && AsteroidTable[f.parent].split);
    HideLongGone(o, f.broken || f.crashed || f.health < 0, f.explosionTime);
  }
}

// ---- Light ----

void LightRocks(int s) {
  // The light starts at the star's catalogue place. In a system with stellar bodies it moves to
  // the star's planet row, or failing that its moon row; row 0 counts as none in both. Outside a
  // system the vector is left as it was.
  if (InSystem(s)) {
    double x = StarCatalog.x[s], y = StarCatalog.y[s], z = StarCatalog.z[s];
    if (HasStellarBodies[s]) {
      const int p = StarPlanetRow[s], m = StarMoonRow[s];
      if (p > 0 && p < kPlanetRows)
        x = PlanetPosX[p], y = PlanetPosY[p], z = PlanetPosZ[p];
      else if (m > 0 && m < kMoonRows)
        x = MoonPosX[m], y = MoonPosY[m], z = MoonPosZ[m];
    }
    eng::SetVector3(kLightVector, float(x), float(y), float(z));
  }
  if (!eng::EffectExists(AsteroidEffect)) return;
  const float lx = eng::GetXVector3(kLightVector), ly = eng::GetYVector3(kLightVector),
              lz = eng::GetZVector3(kLightVector);
  const float l = std::sqrt(lx * lx + ly * ly + lz * lz);
  // A light at the origin gets factor 0, so the direction becomes a zero vector and not NaN.
  // Otherwise it points from the light to the scene's origin and serves all rocks alike: a light
  // at (0, 0, 50) gives (0, 0, -1).
  const float k = l > 0 ? 1 / l : 0;
  eng::SetVector4(ColourVector, -lx * k, -ly * k, -lz * k, 0);
  eng::SetEffectConstantVector(AsteroidEffect, "lightDir", ColourVector);
  // Outside a system the colour last set stays.
  if (InSystem(s)) {
    eng::SetVector4(ColourVector, StarCatalog.colourR[s] / 255.0f, StarCatalog.colourG[s] / 255.0f,
                    StarCatalog.colourB[s] / 255.0f, 0);
    eng::SetEffectConstantVector(AsteroidEffect, "lightColor", ColourVector);
  }
}

// ---- Magnification ----

void Magnify() {
  const double f = 0.25 * BodyMeshFactor * BodyScale;
  const bool larger = LargestSizePercent > 100;
  // Only percentages above 100 enlarge: 250 gives q = 2.5, while 80 gives 1 and leaves the places
  // alone.
  const double q = larger ? LargestSizePercent / 100.0 : 1.0;
  auto scale = [&](int o, const AsteroidRecord& parent) {
    eng::ScaleObject(o, float(f * q * parent.scaleX), float(f * q * parent.scaleY), float(f * q * parent.scaleZ));
  };
  for (int i = 0; i < AsteroidRows(); ++i) {
    const int o = AsteroidObjects.Number(i);
    if (!eng::ObjectExists(o)) continue;
    const AsteroidRecord& a = AsteroidTable[i];
    scale(o, a);
    // The place is taken from the table and the table is not changed, so the factor does not build
    // up from frame to frame. Size and distance from the origin grow by the same q.
    if (larger) eng::PositionObject(o, float(a.x * q), float(a.y * q), float(a.z * q));
  }
  for (int j = 0; j < FragmentRows(); ++j) {
    const int o = AsteroidFragmentObjects.Number(j);
    const FragmentRecord& r = FragmentTable[j];
    // Fragments borrow their parent's scale factors, so one without a valid parent is passed over;
    // StepFragments keeps it hidden anyway.
    if (!eng::ObjectExists(o) || !ValidParent(r.parent)) continue;
    scale(o, AsteroidTable[r.parent]);
    if (larger) eng::PositionObject(o, float(r.x * q), float(r.y * q), float(r.z * q));
  }
}

}  // namespace

// ---- UpdateAsteroidsGame ----

void UpdateAsteroidsGame() {
  DrawGameNotices();
  const int s = EnteredSystemStar;
  // This test must cover the clocks of both velocity passes. If either ran without a fresh list,
  // its rocks would fall towards the places the bodies had earlier.
  if (AsteroidGravityTime < double(FrameTime) || FragmentGravityTime < double(FrameTime)) GatherAttractors(s);
  StepAsteroids(s);
  StepFragments(s);
  LightRocks(s);
  Magnify();
}

// True at the first asteroid or fragment with health above 0; a health of exactly 0 does not
// count. Fragments count whether or not their asteroid has split, and with no rows at all the
// answer is false.
bool HasLiveAsteroids() {
  const int n = AsteroidCount < 0 ? 0 : AsteroidCount > PlanAsteroids ? PlanAsteroids : AsteroidCount;
  for (int i = 0; i < n; ++i)
    if (AsteroidTable[i].health > 0) return true;
  const int m = FragmentCount < 0 ? 0 : FragmentCount > 4 * PlanAsteroids ? 4 * PlanAsteroids : FragmentCount;
  for (int j = 0; j < m; ++j)
    if (FragmentTable[j].health > 0) return true;
  return false;
}
