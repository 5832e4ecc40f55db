// PlaceMoonParts: a moon of another star's system brings its companion objects along once the
// caller has placed and spun the moon: its cloud shell shaded by where it stands on its orbit,
// its storms, the camera's near range and the inside-the-shell state, its atmosphere effect, its
// ring turned to its light and its halo moved towards its light and facing the camera.
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "planets/body_effects.h"
#include "planets/lightning.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "platform/engine/camera.h"

using namespace placement;

namespace {

// The builder's one ringed moon, whose ring and shell are turned by 154 degrees.
constexpr int kRingedMoon = 69;

struct Angles {
  float x, y, z;
};

// Shell and ring share the moon's orbit plane, turned about it by a tenth of its start angle.
Angles Orientation(int m) {
  const MoonColumns& mc = MoonCatalog;
  const float a = mc.startAngle[m] / 10;
  const float* t = mc.inclination[m] == 0 ? SystemOrientation : MoonTiltAngles[m];
  return {a + t[0], t[1], a + t[2]};
}

void Rotate(int object, Angles a) { eng::RotateObject(object, a.x, a.y, a.z); }

void PlaceShell(int m, const Point& at) {
  const MoonColumns& mc = MoonCatalog;
  const int shell = MoonShellObjects.Number(m), kind = mc.kind[m];
  PositionAt(shell, at);
  Rotate(shell, Orientation(m));
  const double turn = (90 / (double(mc.orbitRadius[m]) + 1) + 540) * DayNumber;
  eng::TurnObjectLeft(shell, float(NormalizeAngle(Quotient(turn, std::sqrt(double(mc.mass[m]))))));
  const float v = body_effects::Shade(kind, mc.eccentricity[m], float(MoonDistanceOfBody[m]), MoonOrbitPeriapsis[m],
                                      MoonOrbitApoapsis[m], MoonOrbitShade[m]);
  MoonShadeValue[m] = v;
  eng::SetObjectAlpha(shell, body_effects::ShellAlpha(kind, v));
  const lightning::StormSite site{MoonLightningLights.Number(m), MoonFlashObjects.Number(m), MoonObjects.Number(m),
                                  MoonObjectRadius[m], mc.radius[m], at};
  lightning::RunStorm(MoonLightningCountdown[m], body_effects::StormWeather(kind, v, MoonApparentSize[m]), site);
}

// The camera coming down to the moon's surface pulls the near range in; inside the shell the
// shell is drawn from within and the star field is told how deep the camera is.
void FollowTheCamera(int m) {
  const int shell = MoonShellObjects.Number(m);
  const float radius = MoonObjectRadius[m];
  const float h = float(std::sqrt(MoonDistanceSq[m])) - radius;
  if (h < 1) {
    CameraNearRange = std::fabs(h) * 4 + 0.5f;
    eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  } else if (CameraNearRange < NormalNearRange && !InsideAtmosphere) {
    CameraNearRange = NormalNearRange;
    eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  }
  const float T = MoonShellRadius[m] - radius;
  if (h > T) {
    eng::SetObjectCull(shell, 1);
    return;
  }
  eng::SetObjectCull(shell, 0);
  if (BrightnessCompensationOn) {
    const int p = MoonCatalog.planetRow[m];
    const double planet = p >= 0 && p < kPlanetRows ? std::sqrt(PlanetDistanceSq[p]) : 0;
    const double f = Quotient((MoonDistanceOfBody[m] - planet) * (1 - Quotient(h, T)) * 2, radius);
    InsideAtmosphereFactor = float(f > 1 ? 1 : f < 0 ? 0 : f);
  }
  InsideAtmosphere = 1;
}

// The ring shader lights a ringed moon by its planet and by the next row, moved for the moment
// onto an orbit 25 times smaller; a next row of another system gives no second light.
void FeedRingEffect(int m, const Point& at) {
  const int p = MoonCatalog.planetRow[m], second = p + 1;
  const bool lit = SystemHoldsRow(ItemCursor, second);
  float kept = 0;
  if (lit) {
    kept = PlanetCatalog.orbitRadius[second];
    PlanetCatalog.orbitRadius[second] = kept / 25;
    ComputeOrbitGeometry(second);
    SolvePlanetOrbit(second);
  }
  UpdateRingEffectForMoon(MoonStellarBodyOrdinal[m], m, at.x, at.y, at.z);
  if (lit) {
    PlanetCatalog.orbitRadius[second] = kept;
    ComputeOrbitGeometry(second);
    SolvePlanetOrbit(second);
  }
}

void PlaceRing(int m, const Point& at) {
  MoonColumns& mc = MoonCatalog;
  const int ring = MoonRingObjects.Number(m), slot = MoonStellarBodyOrdinal[m];
  PositionAt(ring, at);
  if (RingShaderOn) FeedRingEffect(m, at);
  if (m == kRingedMoon) mc.startAngle[m] = 1540;
  Rotate(ring, Orientation(m));
  eng::TurnObjectLeft(ring, float(NormalizeAngle(Quotient(DayNumber * 359.9, std::sqrt(double(mc.radius[m]))))));
  FaceAwayFromLight(2, ring, m, slot);
  if (mc.kind[m] == 1) MoonShadeValue[m] = body_effects::RingFollowsShade(ring, MoonShadeValue[m]);
}

void PlaceHalo(int m, int planetRow, const Point& at) {
  const MoonColumns& mc = MoonCatalog;
  const int halo = MoonHaloObjects.Number(m), s = ItemCursor;
  if (OrbitSizeMode != 2 && MoonApparentSize[m] <= 20) {
    eng::HideObject(halo);
    return;
  }
  Point V;
  if (mc.kind[m] != 3) {
    // The light is the moon's planet in a system of stellar bodies, else the star.
    Point light = s >= 0 && s < kStarCount ? StarPoint(s) : Point{};
    if (s >= 0 && s < kStarCount && HasStellarBodies[s] && planetRow >= 0 && planetRow < kPlanetRows)
      light = PlanetPoint(planetRow);
    const Point D{float(at.x) - float(light.x), float(at.y) - float(light.y), float(at.z) - float(light.z)};
    V = Unit(D) * (double(mc.radius[m]) * 0.1 * BodyScale * 100 * 20);
  }
  eng::ShowObject(halo);
  PositionAt(halo, at - V);
  eng::PointObject(halo, 0, 0, 0);
}

}  // namespace

void PlaceMoonParts(int moonObject, int planetRow) {
  const int m = moonObject - MoonObjects.Number(0);
  if (m < MoonShellObjects.first || m > MoonShellObjects.last) return;
  const MoonColumns& mc = MoonCatalog;
  const int kind = mc.kind[m];
  const Point at = MoonPoint(m);
  if (kind != 3 && kind != 4) {
    PlaceShell(m, at);
    if (!AtmosphereShaderOn && MoonApparentSize[m] > 300) FollowTheCamera(m);
  }
  if (AtmosphereShaderOn && mc.hasAtmosphere[m]) UpdateMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
  if (mc.ringType[m] > 0) PlaceRing(m, at);
  if (mc.mapNumber[m] > 0 && kind != kSystemStarKind && kind != kStellarBodyKind) PlaceHalo(m, planetRow, at);
}
