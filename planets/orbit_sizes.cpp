// Orbit sizes: real, reduced and smallest, each change animated one whole scene frame a step
// with its red message. The Sun's system changes its orbit scale and the Sun's size; another
// star's system moves each planet's orbit radius, innermost first, and its moons before it.
//
// Contents
//   One animation frame
//   AnimateOrbitResize
//   Another star's system
//   The Sun's system
#include <cmath>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/body_effects.h"
#include "planets/catalogue.h"
#include "planets/orbit_sizes.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "platform/engine/runtime.h"
#include "stars/stars.h"
#include "stars/state.h"

using placement::kSolarRadii;

namespace {

constexpr int kMessageReducing = 68, kMessageExpanding = 69, kMessageMinimum = 91;
constexpr int kToggleKind = 1;
constexpr double kStopSolarRadii = 109.122718811;

// ---- One animation frame ----

// The message as the toggle line: red, centred, drawn into this frame and kept to fade after.
void ShowMessage(int message) {
  if (SystemMessagesOff) return;
  PostNoticeMessage(MessageTexts[message], kToggleKind, NoticeLineY);
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", MessageTexts[message]);
}

// A quit asked for during the animation ends it: the steps run on to their final values
// without drawing.
void AnimationFrame(int message) {
  if (!eng::Running()) return;
  ClearPlottedPixels();
  UpdateSceneFrame();
  ItemCursor = EnteredSystemStar;
  ShowMessage(message);
  PresentDialogPass();
}

// Radius factors of the entered star: by the star when reducing, and to the smallest size.
struct StarFactors {
  double reduce, minimum;
};
StarFactors FactorsOf(int star, bool planets) {
  switch (star) {
    case 1456: return {3, 2};
    case 2430: return {2, 2};
    case 3458: return {4, 4};
    case 5137: return {5, 4};
    case 6036: return planets ? StarFactors{12, 10} : StarFactors{2, 1};
    case 6846: return planets ? StarFactors{3, 2} : StarFactors{2, 1};
    case 8015: return {6, 6};
    case 8018: return planets ? StarFactors{4, 3} : StarFactors{2, 1};
    case 8400: return {20, 20};
    case 8518: return {5, 4};
    default: return {2, 1};
  }
}

// The body would reach into its star at this shown radius (AU).
bool TooCloseToStar(double bodyRadius, double factor, double radiusAu) {
  const int s = EnteredSystemStar;
  const double R = s >= 0 && s < kStarCount ? StarCatalog.radius[s] : 0, K = BodyScale * 100 * kStopSolarRadii;
  return R * factor * K + bodyRadius * 4 * K > radiusAu * SceneScale;
}

// A moon keeps its orbit when it or the moon after it has a close-up model.
bool KeepsItsOrbit(int m, const RowRange& moons) {
  const MoonColumns& mc = MoonCatalog;
  return mc.closeKind[m] > 0 || (m + 1 < moons.end && mc.closeKind[m + 1] > 0);
}

// A radius stepped by fiftieths of a0 is above the limit by more than the steps' rounding, so
// that a0 / 5 is reached in exactly 40 steps.
bool Above(double radius, double limit, double a0) { return radius > limit + 1e-9 * std::fabs(a0); }

void MoonStep(int m, float radius, int message) {
  MoonCatalog.orbitRadius[m] = radius;
  ComputeMoonOrbitGeometry(m);
  AnimationFrame(message);
}

}  // namespace

// ---- AnimateOrbitResize ----

void AnimateOrbitResize(int planetRow) {
  if (planetRow < 0 || planetRow >= kPlanetRows) return;
  const double Ws = FactorsOf(EnteredSystemStar, false).reduce, Wm = FactorsOf(EnteredSystemStar, false).minimum;
  MoonColumns& mc = MoonCatalog;
  const RowRange moons = MoonRowsOf(planetRow);
  for (int m = moons.first; m < moons.end; ++m) {
    if (KeepsItsOrbit(m, moons)) continue;
    // The real radius is the one shown before the first reduction; a second reduction keeps it.
    if (OrbitSizeMode != 0 && !(MoonSavedOrbitRadius[m] > 0)) MoonSavedOrbitRadius[m] = mc.orbitRadius[m];
    const double a0 = MoonSavedOrbitRadius[m] > 0 ? MoonSavedOrbitRadius[m] : mc.orbitRadius[m];
    const double x = mc.radius[m];
    if (OrbitSizeMode == 1 || OrbitSizeMode == 2) {
      const bool reduce = OrbitSizeMode == 1;
      const double from = reduce ? a0 : a0 / 5, to = reduce ? a0 / 5 : a0 / 25;
      const int message = reduce ? kMessageReducing : kMessageMinimum;
      bool stopped = false;
      for (double A = from; Above(A, to, a0); A -= a0 / 50) {
        if (TooCloseToStar(x, reduce ? Ws : Wm, A)) {
          stopped = true;
          break;
        }
        MoonStep(m, float(A), message);
      }
      if (!stopped) mc.orbitRadius[m] = float(to);
      EnlargedMoonOrbits = 1;
    } else {
      if (mc.orbitRadius[m] < a0)
        for (double A = mc.orbitRadius[m]; !Above(A, a0, a0); A += a0 / 50) MoonStep(m, float(A), kMessageExpanding);
      mc.orbitRadius[m] = float(a0);
      EnlargedMoonOrbits = 0;
    }
    ComputeMoonOrbitGeometry(m);
  }
}

// ---- Another star's system ----

namespace {

void PlanetStep(int r, double radius, int message) {
  PlanetCatalog.orbitRadius[r] = float(radius);
  ComputeOrbitGeometry(r);
  SetBaseShade(r);
  AnimationFrame(message);
}

int SortedCount() {
  int n = 0;
  while (n < kSystemPlanetLimit && SortedPlanets[n] >= 0 && SortedPlanets[n] < kPlanetRows) ++n;
  return n;
}

// Entry i would come within twice its inner neighbour's orbit at V.
bool TooCloseToNeighbour(int i, int n, double V) {
  if (n <= 1 || i + 1 >= n) return false;
  const PlanetColumns& p = PlanetCatalog;
  const int r = SortedPlanets[i], next = SortedPlanets[i + 1];
  return double(p.orbitRadius[next]) * 2 > V && p.catalogueOrbitRadius[next] < p.catalogueOrbitRadius[r];
}

// Every planet from the innermost out, from a0 / from down to a0 / to (5 and 25).
void ShrinkPlanets(int n, double from, double to, double factor, int message) {
  PlanetColumns& p = PlanetCatalog;
  for (int i = n - 1; i >= 0; --i) {
    const int r = SortedPlanets[i];
    const double a0 = p.catalogueOrbitRadius[r];
    if (p.moonCount[r] > 0) AnimateOrbitResize(r);
    bool stopped = false;
    for (double V = a0 / from; Above(V, a0 / to, a0); V -= a0 / 50) {
      if (TooCloseToStar(p.radius[r], factor, V) || TooCloseToNeighbour(i, n, V)) {
        stopped = true;
        break;
      }
      PlanetStep(r, V, message);
    }
    if (!stopped) p.orbitRadius[r] = float(a0 / to);
    ComputeOrbitGeometry(r);
    SetBaseShade(r);
    EnlargedMoonOrbits = 1;
  }
}

void GrowPlanets(int n) {
  PlanetColumns& p = PlanetCatalog;
  for (int i = 0; i < n; ++i) {
    const int r = SortedPlanets[i];
    const double a0 = p.catalogueOrbitRadius[r];
    if (p.moonCount[r] > 0) AnimateOrbitResize(r);
    if (p.orbitRadius[r] < a0)
      for (double V = p.orbitRadius[r]; !Above(V, a0, a0); V += a0 / 50) PlanetStep(r, V, kMessageExpanding);
    p.orbitRadius[r] = float(a0);
    ComputeOrbitGeometry(r);
    SetBaseShade(r);
    EnlargedMoonOrbits = 0;
  }
}

void SuspendShadows() {
  if (ShadowsOn != 1) return;
  body_effects::HideEveryShadow();
  eng::GlobalRenderFlagOff();
  ShadowsSuspended = 1;
  ShadowsOn = 0;
}

void ResumeShadows() {
  if (!ShadowsSuspended) return;
  ShadowsSuspended = 0;
  ShadowsOn = 1;
  eng::GlobalRenderFlagOn();
}

void ClearLabelQueues() {
  LabelQueues = {};
  BodyDataLabelRequest = {};
}

}  // namespace

bool StartsOrbitAnimation(int star) {
  if (star < 0 || star >= kStarCount) return false;
  const RowRange rows = StarRows(star);
  return rows.end > rows.first && StarCatalog.planetCount[star] > 0 && PlanetCatalog.kind[rows.first] != kBeltKind;
}

void StepSystemOrbitSize() {
  const int s = EnteredSystemStar;
  if (!StartsOrbitAnimation(s)) return;
  const StarFactors W = FactorsOf(s, true);
  const int kept = ItemCursor;
  ItemCursor = s;
  SortSystemPlanets(StarCatalog.firstPlanet[s]);
  const int n = SortedCount();
  const bool smallest = EnlargedMoonOrbits && OrbitSizeMode == 1;
  if (!EnlargedMoonOrbits || OrbitSizeMode <= 1) {
    ResetEnlargedBodies(s);
    OrbitSizeMode = smallest ? 2 : 1;
    const int message = smallest ? kMessageMinimum : kMessageReducing;
    ShowMessage(message);
    SystemResizeRunning = 1;
    ShrinkPlanets(n, smallest ? 5 : 1, smallest ? 25 : 5, smallest ? W.minimum : W.reduce, message);
    SystemResizeRunning = 0;
    if (smallest) {
      SuspendShadows();
      ClearLabelQueues();
    }
  } else {
    OrbitSizeMode = 0;
    ShowMessage(kMessageExpanding);
    SystemResizeRunning = 1;
    GrowPlanets(n);
    SystemResizeRunning = 0;
    ResumeShadows();
  }
  ItemCursor = kept;
}

// ---- The Sun's system ----

namespace {

void ScaleBelt(float percent) {
  if (!AsteroidsOn) return;
  for (int n = AsteroidObjectBase + 25; n <= AsteroidObjectBase + 144; ++n) eng::ScaleObject(n, percent, percent, percent);
  const float size = eng::ObjectSizeActual(AsteroidObjectBase + 25, 1);
  BeltSegmentSizeSq = size * size;
}

void SetOrbitScale(double scale) {
  OrbitScale = scale;
  InitOrbitalElements();
}

void DropSunLight() {
  const int light = SystemLights.Number(0);
  if (!eng::LightExists(light)) return;
  eng::HideLight(light);
  eng::DeleteLight(light);
}

// The Sun, its shell and its corona layers at the radius R (solar radii).
void ScaleSun(double R) {
  const double U = SphereUnitScale, G = kSolarRadii, K = BodyScale;
  const float xz = float(U * 100 * G * R * K), y = float(K * R * U * StarCatalog.oblateness[0] * G);
  eng::ScaleObject(StarObjects.Number(0), xz, y, xz);
  const float shell = float(U * 115 * 90 * R * K);
  eng::ScaleObject(StarShellObject(0), shell, shell, shell);
  if (CoronaEffectLevel <= 0) return;
  const int s = EnteredSystemStar;
  const double star = s >= 0 && s < kStarCount ? StarCatalog.radius[s] : R;
  for (int k = 1; k <= CoronaLayerCount && k <= kCoronaLayerSlots; ++k) {
    const float size = float(U * CoronaLayerSizes[0][k - 1] * star * K);
    eng::ScaleObject(CoronaLayerObject(s, -1, k), size, size, size);
  }
}

void RebuildSun() {
  eng::DeleteObject(StarObjects.Number(0));
  CreateCurrentStarObject();
}

void SolarToReduced() {
  if (CoronaEffectLevel > 0) DeleteStarCorona();
  ResetEnlargedBodies(0);
  OrbitSizeMode = 1;
  ShowMessage(kMessageReducing);
  const int kept = ItemCursor;
  ItemCursor = 0;
  OrbitResizeRunning = 1;
  const int step = int(std::trunc(SceneScale / -10));
  for (int n = int(std::trunc(SceneScale)); n > 4000 && step < 0; n += step) {
    SetOrbitScale(n);
    AnimationFrame(kMessageReducing);
  }
  OrbitResizeRunning = 0;
  SetOrbitScale(4000);
  ScaleBelt(100);
  ItemCursor = kept;
  DropSunLight();
  if (CoronaEffectLevel > 0 || CoronaLevelRequest > 0) LoadStarCorona();
}

void SolarToMinimum() {
  ResetEnlargedBodies(0);
  OrbitSizeMode = 2;
  ShowMessage(kMessageMinimum);
  const int kept = ItemCursor;
  ItemCursor = 0;
  float& R = StarCatalog.radius[0];
  SolarRadiusBeforeResize = R;
  OrbitResizeRunning = 1;
  for (int n = 4000; n >= 400; n -= 400) {
    SetOrbitScale(n);
    HideCloseStarEffects();
    R = float(R - 0.098);
    ScaleSun(R);
    AnimationFrame(kMessageMinimum);
  }
  OrbitResizeRunning = 0;
  SetOrbitScale(300);
  HideCloseStarEffects();
  DropSunLight();
  RebuildSun();
  ScaleBelt(7.5f);
  SuspendShadows();
  LabelQueues = {};
  ItemCursor = kept;
  StarCloseModelFlag[0] = 0;
}

// The Sun grown from radius `from` to `to` while the orbital camera circles it: the camera
// keeps as many of its radii as it had, so it stays outside the grown Sun.
void KeepCameraOutsideSun(float from, float to) {
  if (CameraMode != 2 || SelectedObject.kind != kTargetStar || SelectedObject.index != 0) return;
  if (!(from > 0) || !(to > from)) return;
  const double f = double(to) / from;
  ArrivalDistance *= f;
  OrbitDistance *= f;
  OrbitDistanceGoal *= f;
}

void SolarToReal() {
  OrbitSizeMode = 0;
  ShowMessage(kMessageExpanding);
  const int kept = ItemCursor;
  ItemCursor = 0;
  float& R = StarCatalog.radius[0];
  const float small = R;
  OrbitResizeRunning = 1;
  const int step = int(std::trunc(SceneScale / 10));
  for (int n = 300; SceneScale > n && step > 0; n += step) {
    SetOrbitScale(n);
    HideCloseStarEffects();
    R = float(R + 0.098);
    ScaleSun(R);
    AnimationFrame(kMessageExpanding);
  }
  OrbitResizeRunning = 0;
  SetOrbitScale(SceneScale);
  ScaleBelt(500);
  // Only a radius the smallest size saved is put back; one never shrunk stays as it is.
  if (SolarRadiusBeforeResize > 0) R = SolarRadiusBeforeResize;
  KeepCameraOutsideSun(small, R);
  HideCloseStarEffects();
  DropSunLight();
  RebuildSun();
  ResumeShadows();
  ItemCursor = kept;
  StarCloseModelFlag[0] = 0;
}

}  // namespace

void StepSolarOrbitSize() {
  if (OrbitSizeMode == 0)
    SolarToReduced();
  else if (OrbitSizeMode == 1)
    SolarToMinimum();
  else
    SolarToReal();
}
