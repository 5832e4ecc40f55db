// The body effects of another star's planets, each frame after the body has been placed and
// turned: its cloud shell shaded by where it stands on its orbit, its storms, the camera's near
// plane and the inside-the-shell state, its ring and halo turned to their light, the explored
// mark and the eclipse shadows of the body and its moons; and the centre-of-mass marker that
// fades out with the orbit lines.
//
// Contents
//   Shade and its transparency
//   Shell, near range and storms (steps 1 to 4)
//   Ring and halo (steps 6 and 7)
//   Eclipse shadows (step 9)
//   PlaceBodyEffects, PlaceCentreOfMassMarker
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/body_effects.h"
#include "planets/lightning.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "platform/engine/camera.h"
#include "platform/engine/lights.h"
#include "stars/state.h"

using namespace placement;

// ---- Shade and its transparency ----

namespace {

// The kinds whose shade counts down from the star (dark and lava worlds).
bool DarkShadeKind(int kind) { return kind == 6 || kind == 7 || kind == 8 || kind == 14; }

}  // namespace

float body_effects::Shade(int kind, float eccentricity, double distance, double periapsis, double apoapsis, float base) {
  double X = base;
  // A circular orbit has one distance: its size term alone, without the ratios (q - p is 0).
  if (eccentricity != 0) {
    const double a = Quotient(distance - periapsis, apoapsis - periapsis) * 100, b = Quotient(distance, apoapsis) * 100;
    X = eccentricity > 0.2f ? (a + b) / 2 : ((a + b) / 2 + base) / 3;  // in float: the catalogue's 0.2 is 0.2f
  }
  if (DarkShadeKind(kind)) X = 100 - X + (eccentricity == 0 ? 15 : 0);
  return float(X);
}

float body_effects::ShellAlpha(int kind, float shade) {
  if ((kind == 12 || kind == 13) && shade >= 10) return (shade - 10) / 2 + 10;
  const float cap = DarkShadeKind(kind) ? 90.0f : 75.0f;
  return shade > cap ? cap : shade;
}

bool body_effects::StormWeather(int kind, float shade, float screenSize) {
  return kind != 5 && kind != 7 && kind != 8 && kind != 14 && shade > 30 && shade < 70 && screenSize > 300;
}

float body_effects::RingFollowsShade(int ring, float shade) {
  float X = shade < 20 ? 20 : shade > 80 ? 80 : shade;
  if (RingShaderOn && X < 65) X = 65;
  if (RingShaderOn && RingDrawnByItsShader(ring))
    eng::SetEffectConstantFloat(RingEffectNumber, "alfa_factor", X / 100);
  else
    eng::SetObjectAlpha(ring, X);  // the plain ring, blended or alpha-tested
  return X;
}

namespace {

using namespace body_effects;

bool Shelled(int kind) { return kind != 3 && kind != 4; }

void TurnLikeTheBody(int object, int row) {
  const PlanetColumns& p = PlanetCatalog;
  if (p.spinFlag[row])
    eng::RotateObject(object, p.spinX[row], p.spinY[row], p.spinZ[row]);
  else
    eng::RotateObject(object, p.spinX[row], 0, 0);
}

// ---- Shell, near range and storms (steps 1 to 4) ----

void PlaceShell(int s, int row, const Point& P) {
  const PlanetColumns& p = PlanetCatalog;
  const int shell = CloudShellObjects.Number(s + row), kind = p.kind[row];
  PositionAt(shell, P);
  TurnLikeTheBody(shell, row);
  const double turn = (90 / (double(p.orbitRadius[row]) + 1) + 540) * DayNumber;
  eng::TurnObjectLeft(shell, float(NormalizeAngle(Quotient(turn, p.radiusRoot[row]))));
  const float shade = Shade(kind, p.eccentricity[row], StarDistanceOfBody[row], OrbitPeriapsis[row],
                                OrbitApoapsis[row], BodyBaseShade[row]);
  BodyShadeValue[row] = shade;
  eng::SetObjectAlpha(shell, ShellAlpha(kind, shade));
  const lightning::StormSite site{BodyLights.Number(s + row), FlashObjects.Number(s + row),
                                  BodyObjects.Number(s + row),  BodyObjectRadius[row],
                                  p.radius[row],                P};
  lightning::RunStorm(LightningCountdown[row], StormWeather(kind, shade, PlanetApparentSize[row]), site);
}

// The camera coming down to the surface pulls the near plane in; inside the shell the shell is
// drawn from within and the star field is told how deep the camera is.
void FollowTheCamera(int s, int row) {
  const int shell = CloudShellObjects.Number(s + row);
  const float radius = BodyObjectRadius[row];
  const float h = float(std::sqrt(PlanetDistanceSq[row])) - radius;
  if (h < 1) {
    CameraNearRange = std::fabs(h) * 4 + 0.5f;
    eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  } else if (CameraNearRange < NormalNearRange && !InsideAtmosphere) {
    CameraNearRange = NormalNearRange;
    eng::SetCameraRangeCur(NormalNearRange, CameraFarRange);
  }
  const float T = AtmosphereShellRadius[row] - radius;
  if (h > T) {
    eng::SetObjectCull(shell, 1);
    return;
  }
  eng::SetObjectCull(shell, 0);
  InsideAtmosphere = 1;
  if (!BrightnessCompensationOn) return;
  const int entered = EnteredSystemStar;
  const double star = entered >= 0 && entered < kStarCount ? std::sqrt(StarDistanceSq[entered]) : 0;
  const double f = (1 - Quotient(h, T)) * 2 * Quotient(StarDistanceOfBody[row] - star, radius);
  InsideAtmosphereFactor = float(f < 0 ? 0 : f > 1 ? 1 : f);
}

void Atmosphere(int s, int row) {
  const PlanetColumns& p = PlanetCatalog;
  if (AtmosphereShaderOn) {
    if (p.hasAtmosphere[row]) UpdatePlanetAtmosphere(PlanetStellarBodyOrdinal[row], row);
    return;
  }
  if (Shelled(p.kind[row]) && PlanetApparentSize[row] > 300) FollowTheCamera(s, row);
}

// ---- Ring and halo (steps 6 and 7) ----

void PlaceRing(int s, int row, const Point& P) {
  const PlanetColumns& p = PlanetCatalog;
  const int ring = RingObjects.Number(s + row), slot = PlanetStellarBodyOrdinal[row];
  PositionAt(ring, P);
  if (RingShaderOn) UpdateRingEffect(row, slot, float(P.x), float(P.y), float(P.z));
  TurnLikeTheBody(ring, row);
  eng::TurnObjectLeft(ring, float(NormalizeAngle(Quotient(DayNumber * 359.9, std::sqrt(double(p.radius[row]))))));
  FaceAwayFromLight(1, ring, row, slot);
  if (p.kind[row] == 1) BodyShadeValue[row] = RingFollowsShade(ring, BodyShadeValue[row]);
}

void PlaceHalo(int s, int row, const Point& P) {
  const PlanetColumns& p = PlanetCatalog;
  const int halo = HaloBodyObjects.Number(s + row);
  if (OrbitSizeMode != 2 && PlanetApparentSize[row] <= 20) {
    eng::HideObject(halo);
    return;
  }
  eng::ShowObject(halo);
  eng::IncludeObject(halo);
  if (p.kind[row] == 3) {
    PositionAt(halo, P);
  } else {
    const Point d = Unit(P - StarPoint(s)) * (double(p.radius[row]) * 0.15 * BodyScale * 100 * kJupiterRadii);
    PositionAt(halo, P - d);
  }
  eng::PointObject(halo, 0, 0, 0);
}

// ---- Eclipse shadows (step 9) ----

// Shadow slots 1 to 4 carry the moons.
constexpr int kMoonShadowSlots = 4;

// The ring shadows of the other ring type are hidden (types 1 to 4 cast Saturn's kind of shadow,
// 5 and above Uranus's); without a ring both.
void HideOtherRingShadows(int ringType) {
  if (ringType < 5) {
    HideBodyShadow(-2);
    HideUranusRingShadows();
    if (DetailedShadowsOn) HideUranusRingShadowLayers();
  }
  if (ringType < 1 || ringType >= 5) {
    HideBodyShadow(-1);
    HideSaturnRingShadows();
    if (DetailedShadowsOn) HideSaturnRingShadowLayers();
  }
}

void PlaceMoonShadows(int row, int moonCount) {
  const RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end && m - moons.first < kMoonShadowSlots; ++m) {
    const int k = m - moons.first + 1;
    ScaleBodyShadow(2, row, k);
    PlaceBodyShadow(row, 0, k, float(MoonPosX[m]), float(MoonPosY[m]), float(MoonPosZ[m]), 2);
  }
  for (int k = moonCount + 1; k <= kMoonShadowSlots; ++k) HideBodyShadow(k);
}

void PlaceShadows(int row, const Point& P) {
  const PlanetColumns& p = PlanetCatalog;
  if (!(PlanetApparentSize[row] > 20)) {
    if (SystemShadowsDrawn == 0) HideEveryShadow();
    return;
  }
  ScaleBodyShadow(1, row, 0);
  PlaceBodyShadow(row, 0, 0, float(P.x), float(P.y), float(P.z), 1);
  PlaceMoonShadows(row, p.moonCount[row]);
  HideOtherRingShadows(p.ringType[row]);
  SystemShadowsDrawn = 1;
}

// A companion star's moons of planet kind cast their shadows by their own size.
void PlaceStarMoonShadows(int row) {
  const MoonColumns& mc = MoonCatalog;
  const RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end && m - moons.first < kMoonShadowSlots; ++m) {
    if (!(mc.kind[m] < 50)) continue;
    if (!(MoonApparentSize[m] > 20)) {
      if (SystemShadowsDrawn == 0) HideEveryShadow();
      continue;
    }
    const int k = m - moons.first + 1;
    ScaleBodyShadow(2, row, k);
    PlaceBodyShadow(row, 0, k, float(MoonPosX[m]), float(MoonPosY[m]), float(MoonPosZ[m]), 2);
    for (int j = moons.end - moons.first + 1; j <= kMoonShadowSlots; ++j) HideBodyShadow(j);
    HideOtherRingShadows(mc.ringType[m]);
    SystemShadowsDrawn = 1;
  }
}

}  // namespace

void body_effects::HideEveryShadow() {
  for (int slot = -2; slot <= kMoonShadowSlots; ++slot) HideBodyShadow(slot);
  HideSaturnRingShadows();
  HideUranusRingShadows();
  if (DetailedShadowsOn) {
    HideSaturnRingShadowLayers();
    HideUranusRingShadowLayers();
  }
}

// ---- PlaceBodyEffects, PlaceCentreOfMassMarker ----

void PlaceBodyEffects(int row) {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount || row < 0 || row >= kPlanetRows) return;
  const PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[row];
  // A companion star has no shell, ring or halo: only its moons' shadows.
  if (kind == kSystemStarKind) {
    if (ShadowsOn == 1) PlaceStarMoonShadows(row);
    return;
  }
  if (!(kind < 49)) return;
  const Point P = PlanetPoint(row);
  if (Shelled(kind)) PlaceShell(s, row, P);
  Atmosphere(s, row);
  if (row == 110) UpdateSmokeCloud();
  if (p.ringType[row] > 0) PlaceRing(s, row, P);
  if (p.haloClass[row] > 0) PlaceHalo(s, row, P);
  const int body = BodyObjects.Number(s + row);
  if (CameraMode == 2 && ArrivedTarget == body && SelectedObject.index == body) MarkExplored();
  if (ShadowsOn == 1) PlaceShadows(row, P);
}

void PlaceCentreOfMassMarker(int row) {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount || row < 0 || row >= kPlanetRows) return;
  const int marker = BodyObjects.Number(s + row), light = BodyLights.Number(s + row);
  bool lit = true;
  if (OrbitLinesMode == 1) {
    MarkerFade = OrbitLineAlpha;
  } else {
    if (MarkerFade > 0) --MarkerFade;
    lit = MarkerFade > 0;
  }
  if (lit) {
    eng::PositionLight(light, float(PlanetPosX[row]), float(PlanetPosY[row]), float(PlanetPosZ[row]));
    eng::ShowLight(light);
  } else {
    eng::HideLight(light);
  }
  eng::FadeObjectInt(marker, MarkerFade);
}
