// PlaceMoon: a moon of the entered system shown at a size percent, as PlacePlanet shows a
// planet. A moon is never shown smaller than its planet; a ringed moon's ring shader gets the
// planet and the next body as its two lights; in another star's system whose star is itself a
// body, the star is placed again and its light follows the moon's percent.
//
// Contents
//   Steps of PlaceMoon
//   PlaceMoon
#include <cstdio>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/placement.h"
#include "planets/planets.h"

using namespace placement;

namespace {

// ---- Steps of PlaceMoon ----

struct MoonCall {
  // The moon's catalogue columns, copied once so that every step works from the same values.
  // Describe leaves M and S alone; PlaceMoon must set them before the first step runs.
  int s, m, planet, ordinal, kind, rings, slot;
  bool dwarf;
  double r, q, c, a, w, u, B;
  Point M, S;
};

MoonCall Describe(int s, int m, int ordinal) {
  const MoonColumns& mc = MoonCatalog;
  MoonCall c;
  c.s = s;
  c.m = m;
  c.planet = mc.planetRow[m];
  c.ordinal = ordinal;
  c.kind = mc.kind[m];
  c.rings = mc.ringType[m];
  c.slot = MoonStellarBodyOrdinal[m];
  c.dwarf = MoonWhiteDwarfBody[m] != 0;
  c.r = mc.radius[m];
  c.q = mc.polarScale[m];
  c.c = mc.scalePercent[m];
  c.a = mc.atmosphereRadius[m];
  c.w = BodyMeshFactor;
  c.u = SphereUnitScale;
  c.B = BodyScale;
  return c;
}

// Size and distance from the origin shrink by the same percent, so a moon at t = 50 is half as
// large at half the distance and looks the same from there. The q and c columns are percents of X:
// X = 50 with q = 90 gives a polar scale of 45.
void PlaceMoonObject(const MoonCall& c, float t) {
  const int moon = MoonObjects.Number(c.m);
  if (DetailedMoon[c.m] && !MoonCatalog.irregularShape[c.m]) {
    Scale(moon, t, t * c.q / 100, t * c.c / 100);
  } else if (c.dwarf) {
    double X = t * c.u * kSolarRadii * c.r * c.B;
    Scale(moon, X, X * c.q / 100, X);
  } else if (c.s == 0) {
    double X = t * c.w * c.r * c.B;  // the Sun's moons' radii are in Earth radii
    Scale(moon, X, X * c.q / 100, X * c.c / 100);
  } else {
    double X = t * c.u * kJupiterRadii * c.r * c.B;
    Scale(moon, X, X * c.q / 100, X);
  }
  // The shell, the ring and the haze read this work point later, so this step has to come first.
  SetWork(c.M * (t / 100.0));
  PositionAtWork(moon);
}

void PlaceShellAndAtmosphere(const MoonCall& c, float t) {
  // Row 8 has its shell in any system; other moons have one only outside system 0, and not for
  // kinds 3 and 4.
  if (c.m == 8 || (c.s > 0 && c.kind != 3 && c.kind != 4)) {
    const int shell = MoonShellObjects.Number(c.m);
    double X = t * c.u * kJupiterRadii * c.a * c.B;
    if (DetailedMoon[c.m])
      Scale(shell, t, t * c.q / 100, t);
    else
      Scale(shell, X, X * c.q / 100, X);
    PositionAtWork(shell);
  }
  if (!AtmosphereShaderOn || !MoonCatalog.hasAtmosphere[c.m]) return;
  if (t == 100) {
    MoonShownEnlarged[c.m] = 0;
    UpdateMoonAtmosphere(c.m, c.slot);
  } else {
    UpdateMoonAtmosphereScaled(c.m, c.slot, t);
  }
  // Set anew after the atmosphere update, because PlaceRing positions the ring at the work point
  // without setting it first.
  SetWork(c.M * (t / 100.0));
  PlaceAtmosphereHelpers(c.slot, t, c.q);
}

void PlaceRing(const MoonCall& c, float t) {
  if (c.rings <= 0) return;
  const int ring = MoonRingObjects.Number(c.m);
  double X = t * c.w * kJupiterRadii * c.r * c.B;
  if (c.rings < 5)
    Scale(ring, X, X * c.q / 100, X);
  else
    Scale(ring, 1.1 * X, 1.1 * X * c.q / 100, 1.1 * X);
  PositionAtWork(ring);
  if (RingShaderOn) {
    const double k = t / 100.0;
    RingEffectNumber = c.slot + 4000;
    const int e = RingEffectNumber;
    const int next = c.planet + 1;
    const bool second = next < kCataloguePlanetRows;  // the second light is the next row
    const Point Pp = PlanetPoint(c.planet);
    eng::SetEffectConstantFloat(e, "escala", float(t * SceneScale / 75000));
    if (SoftShaderShadowsOn) {
      double d = (second ? Dot(Unit(c.M - PlanetPoint(next)), Unit(c.M - Pp)) : 0) + 0.1;
      // Without a second light the dot product counts as 0. The floor applies once the two light
      // directions are more than about 72 degrees apart, and it keeps d positive for the fifth
      // power below.
      if (d < 0.4) d = 0.4;
      eng::SetEffectConstantFloat(e, "innerRadius", float(k * MoonObjectRadius[c.m]));
      eng::SetEffectConstantFloat(e, "outerRadius", float(MoonObjectRadius[c.m] * 1.03 * k));
      eng::SetEffectConstantFloat(e, "innerPenumbraRecip", float(1 / (2 * k)));
      eng::SetEffectConstantFloat(e, "innerPenumbraRecip", float(1 / (2 * k * 10 / std::pow(d, 5))));
      eng::SetEffectConstantFloat(e, "outerPenumbraRecip", float(1 / (2 * k)));
      SetRingLight(e, "", (c.M - Pp) * k, Pp * k);
    }
    if (second) {
      // The second light: the next row on an orbit 25 times smaller, then put back.
      PlanetColumns& p = PlanetCatalog;
      float kept = p.orbitRadius[next];
      p.orbitRadius[next] = kept / 25;
      ComputeOrbitGeometry(next);
      SolvePlanetOrbit(next);
      Point light = PlanetPoint(next);
      SetRingLight(e, "_2", (c.M - light) * k, light * k);
      // SolvePlanetOrbit writes the row's shared position and distance columns, so putting back
      // the radius alone would leave the planet on the small orbit. Both calls must follow the
      // restore.
      p.orbitRadius[next] = kept;
      ComputeOrbitGeometry(next);
      SolvePlanetOrbit(next);
    }
  }
  SetWork(c.M * (t / 100.0));
}

// Size and position both take the factor 0.95: a haze for a moon 200 away stands at 190 and is 5
// percent smaller, so it covers the same angle from the origin but lies nearer.
void PlaceTitanHaze(const MoonCall& c, float t) {
  if (c.m != 8) return;
  const int haze = MoonAtmosphereObject;
  if (DetailedMoon[8])
    Scale(haze, 0.95 * t, 0.95 * t * c.q / 100, 0.95 * t * c.c / 100);
  else
    ScaleAll(haze, 0.95 * t * c.w * 0.416265542 * c.B);
  PositionAt(haze, Work() * 0.95);
}

void PlaceShadowCasters(const MoonCall& c, float t, float f, bool enlarging) {
  if (ShadowsOn != 1 || !(MoonApparentSize[c.m] > 20)) return;
  const ShadowCasterTable& at = ShadowCasterPositions;
  double g, Y;
  // An enlarged t already contains f; otherwise f is applied here, so t = 100 with f = 1.1 casts
  // as 110. Kinds above 0 use t as it is.
  if (c.kind <= 0) {
    g = enlarging ? t : f * t;
    Y = g / 100 * c.w * c.r * c.B;
  } else {
    g = t;
    Y = t / 100.0 * c.w * kJupiterRadii * c.r * c.B;
  }
  // Slots 0 and 1 belong to the ring shadows below, so bodies start at 2. An ordinal outside the
  // table ends the step, the ring shadow included.
  const int slot = c.ordinal + 2;
  if (slot < 0 || slot >= kShadowCasterSlots) return;
  const int caster = ShadowCasterObjects.Number(slot);
  Scale(caster, 97.5 * Y, 97.5 * Y, Y);
  SetWork(Point{at.x[slot], at.y[slot], at.z[slot]} * (g / 100));
  PositionAtWork(caster);
  const int L = SoftShadowLayers;
  if (DetailedShadowsOn && L > 1)
    for (int k = 1; k < L; ++k) {
      // Each ordinal has a block of L numbers: with L = 4, ordinal 2 uses 61 to 63, with discs of
      // 95.5, 93.5 and 91.5 times Y, all at the caster's point.
      int copy = ShadowCasterObjects.Number(52 + L * c.ordinal + k);
      Scale(copy, (97.5 - 2 * k) * Y, (97.5 - 2 * k) * Y, Y);
      PositionAtWork(copy);
    }
  if (c.rings > 0) {
    double Yr = t / 100.0 * c.w * kJupiterRadii * c.r * c.B;
    int i = c.rings <= 4 ? 1 : 0;
    int ringShadow = ShadowCasterObjects.Number(i);
    Scale(ringShadow, 100 * Yr, 97 * Yr, 100 * Yr);
    PositionAt(ringShadow, Point{at.x[i], at.y[i], at.z[i]} * (t / 100.0));
  }
}

// A moon without a map number gets a glow only if it is a dwarf, centred on it. The other halos
// are moved towards their light, except for kind 3.
void PlaceHalo(const MoonCall& c, float t) {
  const MoonColumns& mc = MoonCatalog;
  if (mc.mapNumber[c.m] <= 0) {
    if (!c.dwarf) return;
    const int glow = MoonOrdinalHaloObject(c.s, c.planet, c.ordinal);
    ScaleAll(glow, 14 * t / 100.0 * 500 * c.u * kSolarRadii * c.r * c.B);
    PositionAt(glow, c.M * (t / 100.0));
    eng::PointObject(glow, 0, 0, 0);
    return;
  }
  int halo;
  Point at;
  if (c.s == 0) {
    halo = MoonOrdinalHaloObject(0, c.planet, c.ordinal);
    ScaleAll(halo, t / 100.0 * c.w * 14 * (c.r + 70 * c.r) * c.B);
    at = (c.M - Unit(c.M - c.S) * (c.r * 0.1 * c.B * 100)) * (t / 100.0);
  } else {
    halo = MoonHaloObjects.Number(c.m);
    // The plain size is 81 r, and 96 r for kind 3. The light-mass case adds a constant 4.05, which
    // matters more the smaller the body: r = 0.1 gives a factor of 1.5, r = 0.5 only 1.1.
    double g = c.r + 80 * c.r;
    if (c.kind == 3)
      g = c.r + 95 * c.r;
    else if ((c.kind == 6 || c.kind == 7 || c.kind == 14) && mc.mass[c.m] < 1)
      g = (c.r + 80 * c.r) * (1 + 0.05 / c.r);
    ScaleAll(halo, t / 100.0 * c.u * 14 * kJupiterRadii * c.B * g);
    Point D = HasStellarBodies[c.s] ? c.M - PlanetPoint(c.planet) : c.M - c.S;
    at = c.kind == 3 ? c.M * (t / 100.0) : (c.M - Unit(D) * (c.r * 0.1 * c.B * 100 * 20)) * (t / 100.0);
  }
  PositionAt(halo, at);
  eng::PointObject(halo, 0, 0, 0);
}

// Another star's system whose star is a body: the star follows the moon's percent.
void PlaceTheStar(int s, float passed, float t) {
  // Cleared first, so that only a system with ordinary bodies leaves a percent here. The star
  // itself is placed at the percent from before the limit and the enlarging, while this value
  // takes the final one.
  MoonStarPercent = 0;
  if (s <= 0) return;
  if (OrdinaryBodyCount[s] > 0) {
    if (StarPlanetRow[s] > 0) {
      PlaceStar(s, passed);
      StarShownEnlarged[s] = 1;
    }
    MoonStarPercent = t;
  } else if (StarMoonRow[s] > 0) {
    PlaceStar(s, passed);
    StarShownEnlarged[s] = 1;
  }
}

}  // namespace

// ---- PlaceMoon ----

void PlaceMoon(int moonRow, float percent, int ordinal) {
  const int s = EnteredSystemStar;
  if (!SystemHoldsMoon(s, moonRow) || !std::isfinite(percent)) return;
  MoonCall c = Describe(s, moonRow, ordinal);
  float t = percent;
  const float f = ShadowsOn != 0 && c.rings > 0 && (moonRow == 8 || (s > 0 && c.kind != 3 && c.kind != 4)) ? 1.0f : 1.1f;
  NoteSizePercent(t);
  const float passed = t;
  if (s > 0) {
    // Limits t * unit to a tenth of the periapsis: with a periapsis of 500 and a unit of 1, a
    // percent of 80 becomes 50. The test on unit avoids a division by zero for a moon without
    // radius.
    double unit = c.u * kJupiterRadii * c.r * c.B;
    if (unit > 0 && MoonOrbitPeriapsis[moonRow] / 10 < t * unit) t = float(MoonOrbitPeriapsis[moonRow] / 10 / unit);
  }
  if (CameraMode < 2) KeepCameraOutsideBodies();
  c.M = MoonPoint(moonRow);
  c.S = StarPoint(s);
  const float planetPercent = BodyShownSizePercent[c.planet];
  const bool nearest = NearestObject.kind == kTargetMoon && NearestObject.index == moonRow;
  // Exactly 100 means true size and is left alone. With f = 1.1 and the planet at 60, a percent of
  // 40 becomes 66; one of 80 stays 80 for the nearest moon and becomes 88 for another.
  const bool enlarging = t != 100 && (!nearest || t < f * planetPercent);
  if (enlarging) t = f * (t > planetPercent ? t : planetPercent);
  PlaceMoonObject(c, t);
  PlaceShellAndAtmosphere(c, t);
  PlaceRing(c, t);
  PlaceTitanHaze(c, t);
  PlaceShadowCasters(c, t, f, enlarging);
  PlaceHalo(c, t);
  PlaceTheStar(s, passed, t);
  // Stores the percent really used, after the limit and the enlarging, not the one passed in.
  MoonShownSizePercent[moonRow] = t;
}
