// The planets with air (the Sun's rows 125 to 128 and other stars' planets): the scattering
// effect on the body, the sky, ground-haze and inner sky effects on three spheres around it,
// loaded, attached again to a rebuilt body, fed every frame at true size and enlarged, and
// removed; and the passes that load or remove a whole system's atmospheres.
//
// Contents
//   The planet effect's variant
//   Loading one planet
//   Re-applying
//   Per frame at true size
//   Per frame enlarged
//   Removing
//   The whole system
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/atmosphere_common.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "stars/state.h"

using namespace body_maps;
using namespace atmosphere;

namespace {

// ---- The planet effect's variant ----

bool LavaKind(int kind) { return kind == 6 || kind == 7 || kind == 8 || kind == 14; }
bool ThinAirRow(int row, int kind) { return (row >= 125 && row <= 128) || kind == 3 || kind == 4; }

// The ring's transparency picture of the row.
int RingImage(int row, int ringType) {
  if (row == 126) return RingImages.Number(9);   // 150027
  if (row == 127) return RingImages.Number(10);  // 150028
  return ringType < 5 ? RingImages.Number(4 + ringType) : RingImages.Number(ringType - 1);
}

// Loads the planet effect of the first rule that matches into 42501 + 6 n, with its stages 2
// (night map) and 3 (ring) and the night-light levels of the lava worlds.
void LoadPlanetVariant(int n, int row) {
  const PlanetColumns& p = PlanetCatalog;
  const int effect = BodyEffect(n), body = PlanetBodyObject(row), kind = p.kind[row];
  const int rings = p.ringType[row];
  // Packs stop at four moons (60005 on are other effects, 60124 a picture).
  const int m = std::min(p.moonCount[row], kMaxShadowMoons);
  const bool solar = InSolarSystem();
  if (!solar && kind == 3) {
    LoadPackedEffect(60022, "dat0001\\bitmap9.bmp", effect);
    eng::SetEffectConstantFloat(effect, "pct_night_lights", row == 91 ? 0.2f : row == 2 ? 0.15f : 0.5f);
  } else if (!solar && LavaKind(kind)) {
    LoadPackedEffect(60023, "dat0001\\bitmap14.bmp", effect);
    eng::SetEffectConstantFloat(effect, "pct_night_lights", row == 118 ? 1.0f : row == 66 ? 1.3f : 0.5f);
    eng::SetEffectConstantFloat(effect, "pct_night_lights2", 1.0f);
  } else if (rings > 0 && SoftShaderShadowsOn) {
    if (m > 0)
      LoadPackedEffect(60000 + m, "dat0001\\bitmap3.bmp", effect);
    else
      LoadPackedEffect(60021, "dat0001\\bitmap11.bmp", effect);
    eng::TextureObjectStage(body, 3, RingImage(row, rings));
  } else if (SoftShaderShadowsOn && m > 0) {
    LoadPackedEffect(60119 + m, "dat0001\\bitmap3.bmp", effect);
  } else {
    LoadPackedEffect(kPlainEffectPack, "dat0001\\bitmap9.bmp", effect);
  }
  if (SoftShaderShadowsOn && m > 0) {
    LoadMoonShadowImage();
    eng::TextureObjectStage(body, rings > 0 ? 4 : 3, MoonShadowImage);
  }
}

// Stage 2: the lava map of the hot planet or brown dwarf in view with night lights, else black.
int NightStageImage(int kind) {
  if (NightLightsOn && !InSolarSystem()) {
    if (kind == 3) return LavaImages.Number(1);  // 100132
    if (LavaKind(kind)) return LavaImages.Number(0);  // 100131
  }
  return BlackDotImage;
}

void AttachEffects(int n, int row) {
  eng::SetObjectEffect(PlanetBodyObject(row), BodyEffect(n));
  eng::SetObjectEffect(SkyShell(n), SkyEffect(n));
  eng::SetObjectEffect(GroundSphereObject(n), GroundSphereEffect(n));
  eng::SetObjectEffect(InnerSkyShell(n), InnerSkyEffect(n));
  PlanetEffectLoaded[row] = 1;
}

// The texture stages 0 to 2 of the body, the ground sphere and the two shells.
void BindStages(int n, int row) {
  const int body = PlanetBodyObject(row), ground = GroundSphereObject(n);
  for (int o : {body, ground}) {
    eng::TextureObjectStage(o, 0, body);
    eng::TextureObjectStage(o, 1, GroundImage(n));
    eng::TextureObjectStage(o, 2, NightStageImage(PlanetCatalog.kind[row]));
  }
  eng::TextureObjectStage(SkyShell(n), 0, SpaceImage(n));
  eng::TextureObjectStage(InnerSkyShell(n), 0, SpaceImage(n));
}

void LoadGroundIllumination(int row, int image) {
  char file[64];
  std::snprintf(file, sizeof file, "dat0001\\IlluminationGround_%d.dds", row);
  LoadPackedMap(13100 + row, nullptr, file, image);
}

}  // namespace

// ---- Loading one planet ----

void LoadPlanetAtmosphere(int row, int n) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[row], body = PlanetBodyObject(row);
  const float inner = BodyObjectRadius[row];
  float outer = AtmosphereShellRadius[row];
  if ((InSolarSystem() && ThinAirRow(row, kind)) || kind == 3 || kind == 4 || !(outer > 0)) outer = inner * kThinAirFactor;
  AtmosphereRadii.inner[n] = inner;
  AtmosphereRadii.outer[n] = outer;
  if (!DetailedBody[row] && !ForceRadiusScale[row]) {
    if (!InSolarSystem() && kind != 3 && kind != 4) SetupBodyObject(PlanetLayerObject(row), row, kRolePlanetLayer, outer);
    SetupBodyObject(body, row, kRolePlanet, inner);
  }
  MakeSpheres(n, inner, outer, 1, 10000, p.polarScale[row]);
  eng::HideObject(SkyShell(n));
  eng::ExcludeObject(SkyShell(n));
  eng::TextureObjectStage(body, 0, body);
  eng::TextureObjectStage(GroundSphereObject(n), 0, body);
  LoadGroundIllumination(row, GroundImage(n));
  LoadGroundIllumination(row, SpaceImage(n));
  BindStages(n, row);
  LoadPlanetVariant(n, row);
  LoadShellEffects(n);
  CheckEffects(n, 4);
  SetScatterConstants(n, row, inner, outer, 1.7f);
  AttachEffects(n, row);
}

// ---- Re-applying ----

void ApplyPlanetAtmosphereEffect(int n, int row) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[row], body = PlanetBodyObject(row);
  const float inner = eng::ObjectSizeActual(body, 1);
  float outer = eng::ObjectSizeActual(PlanetLayerObject(row), 1);
  // A missing layer reads 0: the load's rule, not an infinite ratio.
  if ((InSolarSystem() && ThinAirRow(row, kind)) || kind == 3 || kind == 4 || !(outer > 0)) outer = inner * kThinAirFactor;
  AtmosphereRadii.inner[n] = inner;
  AtmosphereRadii.outer[n] = outer;
  BindStages(n, row);
  const bool lavaElsewhere = !InSolarSystem() && (kind == 3 || LavaKind(kind));
  if (p.ringType[row] > 0 && SoftShaderShadowsOn && !lavaElsewhere)
    eng::TextureObjectStage(body, 3, RingImage(row, p.ringType[row]));
  // The shadow variants sample the moon's shadow: a rebuilt body without it would read the
  // engine's blank stage as a shadow over the whole planet.
  if (SoftShaderShadowsOn && p.moonCount[row] > 0 && eng::ImageExists(MoonShadowImage))
    eng::TextureObjectStage(body, p.ringType[row] > 0 ? 4 : 3, MoonShadowImage);
  SetScatterConstants(n, row, inner, outer, 1.7f);
  AttachEffects(n, row);
}

// ---- Per frame at true size ----

namespace {

// The star-position factor of the moon shadows of rows 125 to 128.
double GiantShadowFactor(int row, int moonRow) {
  switch (row) {
    case 125: return 0.0008;
    case 126: return moonRow == 8 ? 0.000835 : 0.000089;
    case 127: return 0.000145;
    case 128: return 0.000075;
    default: return 0;
  }
}

bool WideScaleRow(int row, int kind) { return row >= 127 || kind == 7 || kind == 8 || kind == 14; }

// The ring's shadow constants; scale s for the enlarged view (1 at true size).
void SetRingShadow(int n, int row, double s, bool full) {
  const int effect = BodyEffect(n);
  const int s0 = EnteredSystemStar, rings = PlanetCatalog.ringType[row];
  const int ring = InSolarSystem() ? SolarRingObjects.Number(row) : RingObjects.Number(s0 + row);
  const double R = eng::ObjectExists(ring) ? eng::ObjectSizeX(ring, 1) / 3.5 : BodyObjectRadius[row];
  const double innerEdge = rings < 5 ? 1.09 * R : 1.447 * R, outerEdge = rings < 5 ? 1.735 * R : 1.745 * R;
  eng::SetEffectConstantFloat(effect, "ringInnerRadius", float(innerEdge * s));
  eng::SetEffectConstantFloat(effect, "oneDiv_RingOuterSubInner", float(1 / ((outerEdge - innerEdge) * s)));
  SetVector(effect, "planetPositionRing", PlanetPosX[row] * s, PlanetPosY[row] * s, PlanetPosZ[row] * s, 0);
  if (!full) return;
  const int slot = std::clamp(n, 0, kCasterSlots - 1);
  const double ax = CasterAxis.x[slot], ay = CasterAxis.y[slot], az = CasterAxis.z[slot];
  const Direction star = StarPosition();
  const double length = std::sqrt(star.x * star.x + star.y * star.y + star.z * star.z);
  const Direction toStar = length > 0 ? Direction{star.x / length, star.y / length, star.z / length} : Direction{};
  double dot = ax * toStar.x + ay * toStar.y + az * toStar.z;
  // Edge-on to its star the dot is 0: kept at least 1e-6 in size, its sign kept.
  if (std::fabs(dot) < 1e-6) dot = dot < 0 ? -1e-6 : 1e-6;
  eng::SetEffectConstantFloat(effect, "ringUpDotLightDirRecip", float(1 / dot));
  SetVector(effect, "ringUp", -ax, -ay, -az, 0);
  SetVector(effect, "lightDirectionRing", -toStar.x, -toStar.y, -toStar.z, 0);
}

}  // namespace

void UpdatePlanetAtmosphere(int n, int row) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const PlanetColumns& p = PlanetCatalog;
  const TrueSizeFrame f = BeginTrueSizeUpdate(n, row);
  const float inner = f.inner, outer = f.outer;
  const double px = f.px, py = f.py, pz = f.pz, a = f.a, ratio = f.ratio, k = f.k;
  const bool enlarged = !f.scaled;
  const int planet = BodyEffect(n);
  AdjustNearRange(a);
  const bool inside = CameraInAir(n, row, a, inner, outer);
  if (!InSolarSystem()) eng::SetObjectCull(PlanetLayerObject(row), inside ? 0 : 1);
  const double thickness = double(outer) - inner;
  eng::SetEffectConstantFloat(InnerSkyEffect(n), "invAltitude", thickness > 0 ? float(1 - a / thickness) : 0);
  if (!enlarged) {
    eng::SetEffectConstantFloat(planet, "normalToDepth", NormalToDepth(inner, outer));
    eng::SetEffectConstantFloat(SkyEffect(n), "scale1", float(2 / (k + 1)));
    const double f = WideScaleRow(row, p.kind[row]) ? -0.75 : -0.5;
    eng::SetEffectConstantFloat(planet, "scale1", float(f * (k / (ratio / 100) + 1)));
  }
  PlaceSpheres(n, px, py, pz);
  if (!SoftShaderShadowsOn) return;
  if (p.ringType[row] > 0) SetRingShadow(n, row, 1, true);
  SetMoonShadows(planet, row, 1, GiantShadowFactor);
}

// ---- Per frame enlarged ----

namespace {

double RowFactor(int row) {
  switch (row) {
    case 31: return 0.68;
    case 37: return 0.59;
    case 48: return 0.61;
    case 52: return 0.70;
    case 66: return 0.64;
    case 90: return 0.73;
    case 94: return 0.64;
    case 100: return 0.60;
    case 103: return 0.59;
    case 110: return 0.57;
    case 116: return 0.63;
    case 117: return 0.64;
    case 118: return 0.73;
    default: return 0.75;
  }
}

}  // namespace

void UpdatePlanetAtmosphereScaled(int row, int n, float percent) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n) || !(percent > 0)) return;
  const PlanetColumns& p = PlanetCatalog;
  const double s = percent / 100.0;
  const float inner = AtmosphereRadii.inner[n], outer = AtmosphereRadii.outer[n];
  const double px = PlanetPosX[row], py = PlanetPosY[row], pz = PlanetPosZ[row];
  const Direction light = LightFromStar(px, py, pz);
  const int planet = BodyEffect(n);
  for (int e = 0; e < 4; ++e) {
    const int effect = BodyShaderEffects.Number(6 * n + e);
    SetVector(effect, "planetPosition", px / s, py / s, pz / s, 0);
    SetVector(effect, "lightDirection", light.x / s, light.y / s, light.z / s, 0);
  }
  SetEnlargedDepth(n, inner, outer, std::sqrt(PlanetDistanceSq[row]) - inner, s);
  const double P = BodyShownSizePercent[row], Rf = LargestSizePercent, L = ShownSizePercent;
  const bool special = WideScaleRow(row, p.kind[row]);
  double value;
  if (Rf < P && P > 0) {
    value = (s / (P / 100) + 1) * (special ? 0.75 : 1);
    if (!InSolarSystem()) value = (1.1 * L / P + 1) * (special ? 0.75 : 1);
  } else {
    value = (Rf > 0 ? s / (Rf / 100) : s) + 1;
    if (special) value *= 0.75;
    if (!InSolarSystem()) value = (Rf > 0 ? 1.1 * L / Rf : 0) + 1, value *= special ? RowFactor(row) : 1;
  }
  eng::SetEffectConstantFloat(planet, "scale1", float(value));
  if (!SoftShaderShadowsOn) return;
  if (p.ringType[row] > 0) SetRingShadow(n, row, s, false);
  SetMoonShadows(planet, row, s, GiantShadowFactor);
}

// ---- Removing ----

void RemovePlanetAtmosphere(int row, int n) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  DeleteAtmosphereSet(n);
  // The body of the row's own star: the system may be being left.
  const int body = BodyObjects.Number(PlanetHostStar[row] + row);
  if (eng::ObjectExists(body)) {
    eng::SetObjectEffect(body, 0);
    for (int stage = 1; stage <= 4; ++stage) eng::TextureObjectStage(body, stage, BlackDotImage);
  }
  PlanetEffectLoaded[row] = 0;
}

// ---- The whole system ----

namespace {

bool InnerPlanetRow(int row) { return InSolarSystem() && row >= 122 && row <= 124; }

}  // namespace

void LoadSystemAtmospheres() {
  const int star = EnteredSystemStar;
  if (star < 0 || star >= kStarCount) return;
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag == 0 ? "Loading effects..." : "Cargando efectos...");
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) {
    ShowRowProgress(rows, r);
    if (PlanetCatalog.hasAtmosphere[r] && !PlanetEffectLoaded[r]) {
      if (InnerPlanetRow(r))
        LoadInnerPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
      else
        LoadPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
    }
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (MoonCatalog.hasAtmosphere[m] && !MoonEffectLoaded[m]) LoadMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
  }
}

void RemoveSystemAtmospheres() {
  const int star = EnteredSystemStar;
  if (star < 0 || star >= kStarCount) return;
  ReloadPlanetObjects(star);
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) {
    if (PlanetCatalog.hasAtmosphere[r]) {
      if (InnerPlanetRow(r))
        RemoveInnerPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
      else
        RemovePlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
    }
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (MoonCatalog.hasAtmosphere[m]) RemoveMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
  }
}
