// PlacePlanet: a planet row of the entered system shown at a size percent t. The body and
// every object of it are scaled by t / 100 and moved to t / 100 of their camera-relative
// positions, so the body keeps its apparent size and direction while its distance changes.
//
// Contents
//   Shared helpers (atmosphere helpers, ring-shader lights)
//   Steps of PlacePlanet
//   PlacePlanet
#include <cstdio>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "platform/engine/lights.h"

using namespace placement;

// ---- Shared helpers ----

namespace placement {

void PlaceAtmosphereHelpers(int slot, float t, double q) {
  // A body slot owns a run of helper objects starting at 6 * slot, so slot 2 has its sky at
  // ordinal 12. The ground and inner sky are reached by adding to the engine number, which needs
  // the three numbers to be consecutive.
  const int sky = BodyEffectObjects.Number(6 * slot), ground = sky + 1, inner = sky + 2;
  ScaleAll(inner, t);
  Scale(ground, t, t * q / 100, t);
  // The sky shell shrinks on all three axes, and only when the flattening exceeds 1.5 percent: at
  // t = 200, q = 98 gives 196 while q = 99 leaves 200. The ground is flattened along y alone.
  ScaleAll(sky, 100 - q > 1.5 ? t * q / 100 : t);
  for (int o : {sky, ground, inner}) PositionAtWork(o);
}

void SetRingLight(int effect, const char* suffix, Point toPlanet, Point light) {
  char name[40];
  eng::SetVector4(23, float(toPlanet.x), float(toPlanet.y), float(toPlanet.z), 0);
  std::snprintf(name, sizeof name, "lightToPlanet%s", suffix);
  eng::SetEffectConstantVector(effect, name, 23);
  std::snprintf(name, sizeof name, "lenLightToPlanet%s", suffix);
  // The length is read back from vector 23, so it must be taken before the light's position
  // overwrites that vector below.
  float x = eng::GetXVector4(23), y = eng::GetYVector4(23), z = eng::GetZVector4(23);
  eng::SetEffectConstantFloat(effect, name, std::sqrt(x * x + y * y + z * z));
  eng::SetVector4(23, float(light.x), float(light.y), float(light.z), 0);
  std::snprintf(name, sizeof name, "lightPosition%s", suffix);
  eng::SetEffectConstantVector(effect, name, 23);
}

}  // namespace placement

namespace {

// ---- Steps of PlacePlanet ----

// What one call works on: the row's columns and the system's scales.
struct PlanetCall {
  int s, row, kind, rings, slot;
  bool dwarf, shelled;
  double r, q, a, w, B;
  // Describe leaves both points at zero. PlacePlanet fills them before the first step runs, and
  // the steps multiply them by t / 100 themselves.
  Point P, S;
  int body;
};

PlanetCall Describe(int s, int row) {
  const PlanetColumns& p = PlanetCatalog;
  PlanetCall c;
  c.s = s;
  c.row = row;
  c.kind = p.kind[row];
  c.rings = p.ringType[row];
  c.slot = PlanetStellarBodyOrdinal[row];
  c.dwarf = PlanetWhiteDwarfBody[row] != 0;
  // The Sun's shelled bodies (Venus, the Earth, Mars); elsewhere every body but lava worlds.
  c.shelled = s == 0 ? c.kind >= kFirstShelledKind && c.kind <= kLastShelledKind : c.kind != 3 && c.kind != 4;
  c.r = p.radius[row];
  c.q = p.polarScale[row];
  c.a = p.atmosphereRadius[row];
  c.w = BodyMeshFactor;
  c.B = BodyScale;
  c.body = BodyObjects.Number(s + row);
  return c;
}

// Scene units per percent of the body's object.
double BodyUnit(const PlanetCall& c) { return c.w * kJupiterRadii * c.r * c.B; }

// The catalogue radius counts as solar radii for a white dwarf and as Jupiter radii otherwise; row
// 130 also swaps in its own mesh factor. The y scale is multiplied by q / 100 for the polar
// flattening.
void PlaceBody(const PlanetCall& c, float t) {
  double X;
  if (c.dwarf)
    X = t * c.w * kSolarRadii * c.r * c.B;
  else if (c.row == 130)
    X = t * CometMeshFactor * kJupiterRadii * c.r * c.B;
  else
    X = t * BodyUnit(c);
  if (DetailedBody[c.row] && !ForceRadiusScale[c.row] && c.row != 130)
    Scale(c.body, t, t * c.q / 100, t);  // the detailed mesh already has its true size
  else
    Scale(c.body, X, X * c.q / 100, X);
  // The scaled position stays in vector 12 after this step, and PlaceRing positions the ring from
  // it without setting it again.
  SetWork(c.P * (t / 100.0));
  PositionAtWork(c.body);
}

void PlaceAtmosphere(const PlanetCall& c, float t) {
  if (!AtmosphereShaderOn || !PlanetCatalog.hasAtmosphere[c.row]) return;
  // Rows 122 to 124 have their own update pair. In both branches a percent of 100 clears the
  // enlarged flag and runs the plain update. A destroyed planet outside these rows also gets the
  // plain update at other percents, but keeps its flag. Mind the argument order:
  // UpdatePlanetAtmosphere takes the slot first, the other three the row.
  if (c.row >= 122 && c.row <= 124) {
    if (t == 100) {
      BodyShownEnlarged[c.row] = 0;
      UpdateInnerPlanetAtmosphere(c.row, c.slot);
    } else {
      UpdateInnerPlanetAtmosphereScaled(c.row, c.slot, t);
    }
  } else if (t == 100 || PlanetDestroyed[c.row]) {
    if (t == 100) BodyShownEnlarged[c.row] = 0;
    UpdatePlanetAtmosphere(c.slot, c.row);
  } else {
    UpdatePlanetAtmosphereScaled(c.row, c.slot, t);
  }
  SetWork(c.P * (t / 100.0));
  PlaceAtmosphereHelpers(c.slot, t, c.q);
}

void PlaceRing(const PlanetCall& c, float t) {
  if (c.rings <= 0) return;
  const int ring = c.s <= 0 ? SolarRingObjects.Number(c.s + c.row) : RingObjects.Number(c.s + c.row);
  double X = t * BodyUnit(c);
  // Around other stars, ring types from 5 up are drawn a tenth wider in the ring plane; the y
  // scale stays as for the other types.
  if (c.s > 0 && c.rings >= 5)
    Scale(ring, 1.1 * X, X * c.q / 100, 1.1 * X);
  else
    Scale(ring, X, X * c.q / 100, X);
  PositionAtWork(ring);
  if (RingShaderOn) {
    const double k = t / 100.0;
    RingEffectNumber = c.slot + 4000;
    const int e = RingEffectNumber;
    eng::SetEffectConstantFloat(e, "escala", float(t * SceneScale / 75000));
    if (SoftShaderShadowsOn) {
      // The shadow radii grow with k while the penumbra reciprocals fall with it: at t = 200, k is
      // 2 and the reciprocal is 0.25 instead of the 0.5 at t = 100. Radii, offsets and light
      // position must share the same k, or the shadow would no longer match the scaled ring.
      eng::SetEffectConstantFloat(e, "innerRadius", float(k * BodyObjectRadius[c.row]));
      eng::SetEffectConstantFloat(e, "outerRadius", float(BodyObjectRadius[c.row] * 1.03 * k));
      eng::SetEffectConstantFloat(e, "innerPenumbraRecip", float(1 / (2 * k)));
      eng::SetEffectConstantFloat(e, "outerPenumbraRecip", float(1 / (2 * k)));
      SetRingLight(e, "", (c.P - c.S) * k, c.S * k);
    }
    if (c.s == 0) {
      // The moons' shadows on the ring: the outer radius under the moon's ordinal j, its
      // light under j + 1 (Uranus's moons are lit from a tenth of the Sun's offset).
      const bool uranusReal = c.row == 127 && OrbitSizeMode == 0;
      RowRange moons = MoonRowsOf(c.row);
      for (int m = moons.first; m < moons.end; ++m) {
        int j = m - moons.first + 1;
        char name[40];
        std::snprintf(name, sizeof name, "outerRadius_moon%d", j);
        eng::SetEffectConstantFloat(e, name, float(MoonObjectRadius[m] * 1.03 * k));
        Point light = c.S * k, M = MoonPoint(m);
        Point d = uranusReal ? (M - c.S * 0.1) * k : (M - c.S) * k;
        if (uranusReal) light = light * 0.1;
        char suffix[12];
        std::snprintf(suffix, sizeof suffix, "_%d", j + 1);
        SetRingLight(e, suffix, d, light);
      }
    }
  }
  SetWork(c.P * (t / 100.0));
}

void PlaceSmoke(const PlanetCall& c, float t) {
  if (c.row != 110) return;
  // The last factor turns c.r into c.r + 0.05, a fixed margin that matters most for small bodies:
  // a radius of 0.05 is doubled, a radius of 1 grows by 5 percent.
  const double size = 81 * c.r * 14 * kJupiterRadii * c.B * t / 100 * (1 + 0.05 / c.r);
  // Puffs are counted from 1, so the highest index that fits the table is kSmokePuffSlots - 1.
  const int puffs = SmokePuffCount < kSmokePuffSlots ? SmokePuffCount : kSmokePuffSlots - 1;
  for (int k = 1; k <= puffs; ++k) {
    int o = SmokePuffObject(c.s, k);
    const SmokePuffTable& puff = SmokePuffPositions;
    PositionAt(o, Point{puff.x[k], puff.y[k], puff.z[k]} * (t / 100.0));
    ScaleAll(o, size);
  }
  SetWork(c.P * (t / 100.0));
}

void PlaceShellAndLightning(const PlanetCall& c, float t, float f) {
  if (!c.shelled) return;
  const int shell = c.s <= 0 ? AtmosphereShellObjects.Number(c.s + c.row) : CloudShellObjects.Number(c.s + c.row);
  // In the Sun's system the atmosphere radius is used without the Jupiter factor, so it is in
  // Earth radii there and in Jupiter radii elsewhere.
  double X = c.s <= 0 ? t * c.w * c.a * c.B : t * c.w * kJupiterRadii * c.a * c.B;
  if (DetailedBody[c.row] || PlanetDestroyed[c.row])
    Scale(shell, t, t * c.q / 100, t);
  else
    Scale(shell, X, X * c.q / 100, X);
  PositionAtWork(shell);
  if (LightningCountdown[c.row] <= 0) return;
  const int light = BodyLights.Number(c.s + c.row);
  const float* lo = LightningState.offset;
  Point offset{lo[0], lo[1], lo[2]};
  const double k = f * t / 100.0;
  // The light stands 1.75 times as far from the centre as the flash below and is aimed back at the
  // centre.
  Point spot = (offset * 1.75 + c.P) * k, centre = c.P * k;
  eng::PositionLight(light, float(spot.x), float(spot.y), float(spot.z));
  eng::PointLight(light, float(centre.x), float(centre.y), float(centre.z));
  // The range is twice the body's current size, so PlaceBody must already have scaled the object.
  eng::SetLightRange(light, eng::ObjectSizeActual(c.body, 1) * 2.0f);
  if (LightningState.brightness > 175) {
    const int flash = FlashObjects.Number(c.s + c.row);
    ScaleAll(flash, f * t);
    PositionAt(flash, (offset + c.P) * k);
  }
}

// The percent is passed by reference because the caller goes on with the value left here. The f +
// 1 spread is undone within each branch; only the last line changes t for good.
void PlaceHalo(const PlanetCall& c, float& t, float f, bool enlarging) {
  const PlanetColumns& p = PlanetCatalog;
  const bool spread = enlarging && c.rings == 0;  // a ringless body's halo spreads by f + 1
  const double h = c.shelled ? 5 : 0;
  // The unit vector points from the star to the body, so subtracting the offset moves the halo
  // towards the star. If both points coincide, Unit gives zero and the halo stays centred.
  const Point towardsStar = Unit(c.P - c.S) * (0.15 * c.r * c.B * 100 * kJupiterRadii);
  if (p.haloClass[c.row] >= 1) {
    if (spread) t = t * (f + 1);
    int halo;
    if (c.s <= 0) {
      halo = SolarHaloObjects.Number(c.s + c.row);
      // The bracket comes to 76 radii for a shelled body and 71 for one without a shell.
      ScaleAll(halo, t / 100.0 * c.w * 14 * kJupiterRadii * (c.r * (70 + h) + c.r) * c.B);
      if (BodyShownEnlarged[c.row]) PositionAt(halo, c.P - towardsStar);
    } else {
      halo = HaloBodyObjects.Number(c.s + c.row);
      double g = c.r + 80 * c.r;
      if (c.kind == 3)
        g = c.r + 95 * c.r;
      else if ((c.kind == 6 || c.kind == 7 || c.kind == 14) && p.mass[c.row] < 1)
        g = (c.r + 80 * c.r) * (1 + 0.05 / c.r);
      ScaleAll(halo, t / 100.0 * c.w * 14 * kJupiterRadii * c.B * g);
      if (BodyShownEnlarged[c.row]) PositionAt(halo, c.kind == 3 || c.dwarf ? c.P : c.P - towardsStar);
    }
    // This scales the position set just above or, when the enlarged flag is clear, the one the
    // object already has.
    PositionAt(halo, ObjectPoint(halo) * (t / 100.0));
    eng::PointObject(halo, 0, 0, 0);
    if (spread) t = t / (f + 1);
  } else if (c.dwarf) {
    if (enlarging) t = t * (f + 1);
    const int glow = HaloBodyObjects.Number(c.s + c.row);
    ScaleAll(glow, c.B * c.r * kSolarRadii * t / 100 * SphereUnitScale * 500 * 14);
    PositionAt(glow, c.P * (t / 100.0));
    eng::PointObject(glow, 0, 0, 0);
    if (enlarging) t = t / (f + 1);
  }
  // Puts back the margin PlacePlanet removed for the shell. With percent 200 and f = 1.1, the body
  // is placed at 220, the shell at 200 and the halo at 420; t then returns to 220 for the shadow
  // casters, and PlacePlanet's closing division gives 200 again.
  if (spread) t = f * t;
}

void PlaceShadowCasters(const PlanetCall& c, float t) {
  // The negated comparison also skips a body whose apparent size is not a number.
  if (ShadowsOn != 1 || !(PlanetApparentSize[c.row] > 20)) return;
  const ShadowCasterTable& at = ShadowCasterPositions;
  auto slotPoint = [&](int i) { return Point{at.x[i], at.y[i], at.z[i]} * (t / 100.0); };
  const double Y = t / 100.0 * BodyUnit(c);
  const int caster = ShadowCasterObjects.Number(2);
  Scale(caster, 97.5 * Y, 97.5 * Y, Y);
  SetWork(slotPoint(2));
  PositionAtWork(caster);
  // Each soft layer is a copy 2 units narrower at the same point and thickness. Three layers give
  // ordinals 53 and 54 at 95.5 and 93.5 beside the main caster's 97.5.
  if (DetailedShadowsOn && SoftShadowLayers > 1)
    for (int j = 1; j < SoftShadowLayers; ++j) {
      int copy = ShadowCasterObjects.Number(52 + j);
      Scale(copy, (97.5 - 2 * j) * Y, (97.5 - 2 * j) * Y, Y);
      PositionAtWork(copy);
    }
  if (c.rings <= 0) return;
  if (c.s == 0) {
    double X = t * BodyUnit(c);
    int ringShadow = ShadowCasterObjects.Number(c.rings == 1 ? 1 : 0);
    Scale(ringShadow, X, X * c.q / 100, X);
    PositionAt(ringShadow, slotPoint(c.rings == 1 ? 1 : 0));
  } else {
    // The ordinal picks both the object and its entry in the position table, so the two must stay
    // paired. Here types 1 to 4 use ordinal 1; in the Sun's system only type 1 does.
    int i = c.rings > 4 ? 0 : 1;
    int ringShadow = ShadowCasterObjects.Number(i);
    Scale(ringShadow, 100 * Y, 97 * Y, 100 * Y);
    PositionAt(ringShadow, slotPoint(i));
  }
}

void PlaceTheStar(int s, float t) {
  if (SelectedObject.kind != kTargetStar || s < 0 || s >= kStarCount) return;
  float m = OrbitSizeMode == 0 && !SystemGalleryOn && s != 21 ? 0.01f : 1.1f;
  // A star already enlarged is placed again only if its shown percent is below m * t. For t = 200
  // that limit is 2 with the small factor and 220 with the large one.
  if (!StarShownEnlarged[s] || StarShownSizePercent[s] < m * t) {
    PlaceStar(s, t);
    StarShownEnlarged[s] = 1;
  }
}

}  // namespace

// ---- PlacePlanet ----

void PlacePlanet(int row, float percent) {
  const int s = EnteredSystemStar;
  // Bad rows and non-finite percents leave before NoteSizePercent, so they cannot reach the shared
  // size bookkeeping.
  if (!SystemHoldsRow(s, row) || !std::isfinite(percent)) return;
  PlanetCall c = Describe(s, row);
  float t = percent;
  const float f = ShadowsOn != 0 && c.rings > 0 && c.shelled ? 1.0f : 1.1f;
  NoteSizePercent(t);
  // In other stars' systems a body never grows past a tenth of its periapsis distance.
  if (s > 0 && BodyUnit(c) > 0 && OrbitPeriapsis[row] / 10 < t * BodyUnit(c)) t = float(OrbitPeriapsis[row] / 10 / BodyUnit(c));
  if (NearestObject.kind == kTargetMoon && NearestObject.index == 8 && !SystemGalleryOn && OrbitSizeMode < 2 &&
      t > 35000) {
    // This is 1e10 / t, so a larger request gives a smaller size: 200000 becomes 50000. The next
    // line caps it at the largest percent noted so far, which matters just above the 35000
    // threshold, where the quotient is about 285000.
    t = float(1 / (t / 1e10f));
    if (LargestSizePercent < t) t = LargestSizePercent;
  }
  if (CameraMode < 2) KeepCameraOutsideBodies();
  // The points are read after KeepCameraOutsideBodies, so every step works from the positions that
  // call leaves.
  c.P = PlanetPoint(row);
  c.S = StarPoint(s);
  const bool enlarging = t != 100;
  if (enlarging) t = f * t;
  PlaceBody(c, t);
  PlaceAtmosphere(c, t);
  PlaceRing(c, t);
  PlaceSmoke(c, t);
  if (enlarging && c.rings == 0) {
    t = t / f;  // a ringless body's shell and lightning take the percent without the margin
    // The shell is positioned from vector 12, which still holds the point with the margin; it has
    // to follow the change of t.
    SetWork(c.P * (t / 100.0));
  }
  PlaceShellAndLightning(c, t, f);
  PlaceHalo(c, t, f, enlarging);
  PlaceShadowCasters(c, t);
  if (enlarging) t = t / f;
  PlaceTheStar(s, t);
}
