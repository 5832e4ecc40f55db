// The moons with air (Titan in the Sun's system, other stars' moons with an atmosphere): the
// planets' scattering set, in its two-light forms, lit in other systems by the body the moon
// circles and by the row after it; loaded, attached again, fed every frame at true size and
// enlarged, and removed.
//
// Contents
//   Objects, lights and the variant
//   Loading one moon
//   Re-applying
//   Per frame at true size
//   Per frame enlarged
//   Removing
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/atmosphere_common.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/ring_light.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "stars/state.h"

using namespace body_maps;
using namespace atmosphere;

namespace {

// ---- Objects, lights and the variant ----

constexpr int kTitan = 8;  // the Sun's one moon with air: its objects serve every row there

bool LavaKind(int kind) { return kind == 6 || kind == 7 || kind == 8 || kind == 14; }
int ObjectRow(int mr) { return InSolarSystem() ? kTitan : mr; }
int Body(int mr) { return MoonBodyObject(ObjectRow(mr)); }
int Layer(int mr) { return MoonLayerObject(ObjectRow(mr)); }
int BodyImage(int mr) { return Body(mr) - MoonImageOffset(); }

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec MoonAt(int mr) { return {MoonPosX[mr], MoonPosY[mr], MoonPosZ[mr]}; }
Vec Normal(double x, double y, double z) {
  const ring_light::Point u = ring_light::Unit(x, y, z);
  return {u.x, u.y, u.z};
}
// The first light: the Sun in its system, elsewhere the body the moon circles.
Vec FirstLight(int mr) {
  if (InSolarSystem()) {
    const Direction s = StarPosition();
    return {s.x, s.y, s.z};
  }
  const ring_light::Point h = ring_light::HostPosition(mr);
  return {h.x, h.y, h.z};
}
// The second light: the row after the host within the star's rows; without one the first
// light stands in.
Vec SecondLight(int mr) {
  const int host = MoonCatalog.planetRow[mr];
  const int second = ring_light::SecondLightRow(host);
  if (second < 0) return FirstLight(mr);
  return {PlanetPosX[second], PlanetPosY[second], PlanetPosZ[second]};
}
// normalize(moon - L): the direction the light travels, as lightDirection takes it.
Vec LightTravel(int mr) {
  const Vec l = FirstLight(mr), m = MoonAt(mr);
  return Normal(m.x - l.x, m.y - l.y, m.z - l.z);
}

bool Ringed(int mr) { return MoonCatalog.ringType[mr] > 0 && SoftShaderShadowsOn; }

int RingImage(int ringType) {
  return ringType < 5 ? RingImages.Number(4 + ringType) : RingImages.Number(ringType - 1);  // 150022 + t, 150017 + t
}

int NightImage(int kind) {
  if (NightLightsOn && !InSolarSystem()) {
    if (kind == 3) return LavaImages.Number(1);       // 100132
    if (LavaKind(kind)) return LavaImages.Number(0);  // 100131
  }
  return BlackDotImage;
}

void LoadMoonVariant(int n, int mr) {
  const int effect = BodyEffect(n), kind = MoonCatalog.kind[mr];
  if (!InSolarSystem() && kind == 3) {
    LoadPackedEffect(60022, "dat0001\\bitmap9.bmp", effect);
    eng::SetEffectConstantFloat(effect, "pct_night_lights", 0.5f);
  } else if (!InSolarSystem() && LavaKind(kind)) {
    LoadPackedEffect(60053, "dat0001\\bitmap19.bmp", effect);
    eng::SetEffectConstantFloat(effect, "pct_night_lights", 0.5f);
    eng::SetEffectConstantFloat(effect, "pct_night_lights2", 1.0f);
  } else if (Ringed(mr)) {
    LoadPackedEffect(60051, "dat0001\\bitmap19.bmp", effect);
    eng::TextureObjectStage(Body(mr), 3, RingImage(MoonCatalog.ringType[mr]));
  } else {
    LoadPackedEffect(60052, "dat0001\\bitmap11.bmp", effect);
  }
}

void BindStages(int n, int mr) {
  const int night = NightImage(MoonCatalog.kind[mr]);
  for (int o : {Body(mr), GroundSphereObject(n)}) {
    eng::TextureObjectStage(o, 0, BodyImage(mr));
    eng::TextureObjectStage(o, 1, GroundImage(n));
    eng::TextureObjectStage(o, 2, night);
  }
  eng::TextureObjectStage(SkyShell(n), 0, SpaceImage(n));
  eng::TextureObjectStage(InnerSkyShell(n), 0, SpaceImage(n));
}

// The constants of the load in its order; `everyPosition`: planetPosition on all four (the
// re-apply), else moonPosition on the shells.
void SetMoonScatterConstants(int n, int mr, float inner, float outer, bool everyPosition) {
  const int planet = BodyEffect(n);
  const Vec m = MoonAt(mr), light = LightTravel(mr);
  auto group = [&](int effect, bool densityFirst, const char* position) {
    SetRadiusGroup(effect, inner, outer, true);
    if (densityFirst) eng::SetEffectConstantFloat(effect, "particleDensity", 0.3f);
    eng::SetEffectConstantFloat(effect, "particlePower", 1.7f);
    if (!densityFirst) eng::SetEffectConstantFloat(effect, "particleDensity", 0.3f);
    SetVector(effect, position, m.x, m.y, m.z, 0);
    SetVector(effect, "lightDirection", 0.5 * light.x, 0.5 * light.y, 0.5 * light.z, 0);
  };
  const char* shellPosition = everyPosition ? "planetPosition" : "moonPosition";
  for (int effect : {SkyEffect(n), GroundSphereEffect(n), InnerSkyEffect(n)}) group(effect, true, shellPosition);
  group(planet, false, "planetPosition");
  SetScatterFinish(n, inner, outer);
}

void Attach(int n, int mr) {
  eng::SetObjectEffect(Body(mr), BodyEffect(n));
  eng::SetObjectEffect(SkyShell(n), SkyEffect(n));
  eng::SetObjectEffect(GroundSphereObject(n), GroundSphereEffect(n));
  eng::SetObjectEffect(InnerSkyShell(n), InnerSkyEffect(n));
  MoonEffectLoaded[mr] = 1;
}

bool Valid(int mr, int n) { return ValidMoonRow(mr) && ValidBodyNumber(n); }

}  // namespace

// ---- Loading one moon ----

void LoadMoonAtmosphere(int mr, int n) {
  if (!Valid(mr, n)) return;
  const MoonColumns& mc = MoonCatalog;
  const int kind = mc.kind[mr];
  const float inner = MoonObjectRadius[mr];
  float outer = MoonShellRadius[mr];
  if (kind == 3 || kind == 4 || !(outer > 0)) outer = inner * kThinAirFactor;
  AtmosphereRadii.inner[n] = inner;
  AtmosphereRadii.outer[n] = outer;
  // Titan's body and haze shell are the Solar System loader's own, with their pictures: built
  // again here they lost them and Titan showed white.
  if (!DetailedMoon[mr] && !mc.irregularShape[mr] && !InSolarSystem()) {
    if (kind != 3 && kind != 4) SetupBodyObject(Layer(mr), mr, kRoleMoonLayer, outer);
    SetupBodyObject(Body(mr), mr, kRoleMoon, inner);
  }
  MakeSpheres(n, inner, outer, 1, 100000, 0, mr == 68 || LowObjectQuality ? 1.01f : 1);
  if (!InSolarSystem()) {
    eng::HideObject(SkyShell(n));
    eng::ExcludeObject(SkyShell(n));
  }
  char file[64];
  std::snprintf(file, sizeof file, "dat0001\\IlluminationGround_moon_%d.dds", mr);
  LoadPackedMap(51000 + mr, nullptr, file, GroundImage(n));
  LoadPackedMap(51000 + mr, nullptr, file, SpaceImage(n));
  BindStages(n, mr);
  LoadMoonVariant(n, mr);
  LoadShellEffects(n);
  CheckEffects(n, 4);
  SetMoonScatterConstants(n, mr, inner, outer, false);
  Attach(n, mr);
}

// ---- Re-applying ----

void ApplyMoonAtmosphereEffect(int n, int mr) {
  if (!Valid(mr, n)) return;
  const int kind = MoonCatalog.kind[mr];
  const float inner = eng::ObjectSizeActual(Body(mr), 1);
  float outer = eng::ObjectSizeActual(Layer(mr), 1);
  // A missing layer reads 0: the load's rule, not an infinite ratio.
  if (kind == 3 || kind == 4 || !(outer > 0)) outer = inner * kThinAirFactor;
  AtmosphereRadii.inner[n] = inner;
  AtmosphereRadii.outer[n] = outer;
  BindStages(n, mr);
  const bool glowingElsewhere = !InSolarSystem() && (kind == 3 || LavaKind(kind));
  if (Ringed(mr) && !glowingElsewhere) eng::TextureObjectStage(Body(mr), 3, RingImage(MoonCatalog.ringType[mr]));
  SetMoonScatterConstants(n, mr, inner, outer, true);
  Attach(n, mr);
}

// ---- Per frame at true size ----

namespace {

// ringInnerRadius and oneDiv_RingOuterSubInner of the moon's ring at scale s.
void SetRingEdges(int effect, int mr, double s) {
  const int ring = MoonRingObjects.Contains(MoonRingObjects.Number(mr)) ? MoonRingObjects.Number(mr) : 0;
  const double R = ring && eng::ObjectExists(ring) ? eng::ObjectSizeX(ring, 1) / 3.5 : MoonObjectRadius[mr];
  const bool wide = MoonCatalog.ringType[mr] >= 5;
  const double inner = (wide ? 2.73 : 2.0) * R, outer = (wide ? 3.47 : 4.0) * R;
  eng::SetEffectConstantFloat(effect, "ringInnerRadius", float(inner * s));
  const double span = (outer - inner) * s;
  eng::SetEffectConstantFloat(effect, "oneDiv_RingOuterSubInner", span > 0 ? float(1 / span) : 0);
}

// 1 / (axis . u), the dot kept at least 1e-6 in size with its sign (an edge-on ring).
float RecipOfDot(int n, const Vec& u) {
  const int slot = std::clamp(n, 0, kCasterSlots - 1);
  double dot = CasterAxis.x[slot] * u.x + CasterAxis.y[slot] * u.y + CasterAxis.z[slot] * u.z;
  if (std::fabs(dot) < 1e-6) dot = dot < 0 ? -1e-6 : 1e-6;
  return float(1 / dot);
}

void SetSecondLight(int effect, const Vec& toSecond, double s) {
  SetVector(effect, "lightDirection_2", -toSecond.x / s, -toSecond.y / s, -toSecond.z / s, 0);
}

}  // namespace

void UpdateMoonAtmosphere(int mr, int n) {
  if (!Valid(mr, n)) return;
  const MoonColumns& mc = MoonCatalog;
  const float inner = AtmosphereRadii.inner[n], outer = AtmosphereRadii.outer[n];
  const Vec m = MoonAt(mr);
  const double d = std::sqrt(MoonDistanceSq[mr]), a = d - inner;
  // Floored at the near range: a camera at the centre would divide by zero.
  const double reach = std::max(d, double(std::max(CameraNearRange, 1e-6f)));
  const double ratio = mc.radius[mr] * 10000 * BodyScale * 100 * 11.20891 * 100 / reach;
  const double k = ratio / 100 * 1.1;
  const int planet = BodyEffect(n);
  // Only the moon's own flag: bodies placed enlarged earlier in the pass set the system's.
  const bool scaled = !MoonShownEnlarged[mr] && k > 0;
  if (scaled) {
    const Vec light = LightTravel(mr);
    for (int e = 0; e < 4; ++e) {
      const int effect = BodyShaderEffects.Number(6 * n + e);
      SetVector(effect, "planetPosition", m.x / k, m.y / k, m.z / k, 0);
      SetVector(effect, "lightDirection", light.x, light.y, light.z, 0);
    }
  }
  if (!InSolarSystem()) AdjustNearRange(a);
  double immersion = NAN;
  if (MoonObjectRadius[mr] > 0) {
    const int host = mc.planetRow[mr];
    double from = 0;
    if (InSolarSystem())
      from = std::sqrt(StarDistanceSq[0]);
    else if (ValidPlanetRow(host))
      from = std::sqrt(PlanetDistanceSq[host]);
    immersion = (MoonDistanceOfBody[mr] - from) / MoonObjectRadius[mr];
  }
  const bool inside = CameraInAirWithReach(n, a, inner, outer, immersion);
  if (eng::ObjectExists(Layer(mr))) eng::SetObjectCull(Layer(mr), inside ? 0 : 1);
  const double thickness = double(outer) - inner;
  eng::SetEffectConstantFloat(InnerSkyEffect(n), "invAltitude", thickness > 0 ? float(1 - a / thickness) : 0);
  if (scaled) {
    eng::SetEffectConstantFloat(planet, "normalToDepth", NormalToDepth(inner, outer));
    eng::SetEffectConstantFloat(SkyEffect(n), "scale1", float(2 / (k + 1)));
    eng::SetEffectConstantFloat(planet, "scale1", float(-0.5 * (k / (ratio / 100) + 1)));
  }
  PlaceSpheres(n, m.x, m.y, m.z);
  const ring_light::Point h = ring_light::HostPosition(mr);
  const Vec toHost = Normal(h.x, h.y, h.z);
  const Vec second = SecondLight(mr);
  const Vec toSecond = Normal(second.x, second.y, second.z);
  if (Ringed(mr)) {
    SetVector(planet, "ringUp", -CasterAxis.x[std::clamp(n, 0, kCasterSlots - 1)],
              -CasterAxis.y[std::clamp(n, 0, kCasterSlots - 1)], -CasterAxis.z[std::clamp(n, 0, kCasterSlots - 1)], 0);
    eng::SetEffectConstantFloat(planet, "ringUpDotLightDirRecip", RecipOfDot(n, toHost));
    SetRingEdges(planet, mr, 1);
    SetVector(planet, "planetPositionRing", m.x, m.y, m.z, 0);
    SetVector(planet, "lightDirectionRing", -toHost.x, -toHost.y, -toHost.z, 0);
    eng::SetEffectConstantFloat(planet, "ringUpDotLightDirRecip_2", RecipOfDot(n, toSecond));
    SetVector(planet, "lightDirectionRing_2", -toSecond.x, -toSecond.y, -toSecond.z, 0);
    SetSecondLight(planet, toSecond, 1);
  } else if (mc.kind[mr] != 3) {
    SetSecondLight(planet, toSecond, 1);
  }
}

// ---- Per frame enlarged ----

namespace {

double MoonFactor(int mr, int kind) {
  if (kind == 7 || kind == 8 || kind == 14) return mr == 67 ? 1.57 : mr == 588 ? 0.85 : 1;
  switch (mr) {
    case 15: return 0.98;
    case 68: return 2.06;
    case 69: return 0.99;
    case 89: return 0.93;
    case 456: return 2.09;
    case 507: return 2.08;
    case 508: return 0.99;
    default: return 1;
  }
}

}  // namespace

void UpdateMoonAtmosphereScaled(int mr, int n, float percent) {
  if (!Valid(mr, n) || !(percent > 0)) return;
  const MoonColumns& mc = MoonCatalog;
  const double s = percent / 100.0;
  const float inner = AtmosphereRadii.inner[n], outer = AtmosphereRadii.outer[n];
  const Vec m = MoonAt(mr), light = LightTravel(mr);
  const int planet = BodyEffect(n);
  for (int e = 0; e < 4; ++e) {
    const int effect = BodyShaderEffects.Number(6 * n + e);
    SetVector(effect, "planetPosition", m.x / s, m.y / s, m.z / s, 0);
    SetVector(effect, "lightDirection", light.x / s, light.y / s, light.z / s, 0);
  }
  SetEnlargedDepth(n, inner, outer, std::sqrt(MoonDistanceSq[mr]) - inner, s);
  const double P = MoonShownSizePercent[mr], Rf = LargestSizePercent, L = ShownSizePercent;
  double value;
  if (Rf < P && P > 0)
    value = InSolarSystem() ? s / (P / 100) + 1 : 1.1 * L / P + 1;
  else if (InSolarSystem())
    value = (Rf > 0 ? s / (Rf / 100) : s) + 1;
  else
    value = ((Rf > 0 ? 1.1 * L / Rf : 0) + 1) * MoonFactor(mr, mc.kind[mr]);
  eng::SetEffectConstantFloat(planet, "scale1", float(value));
  const Vec second = SecondLight(mr);
  const Vec toSecond = Normal(second.x - m.x, second.y - m.y, second.z - m.z);
  if (Ringed(mr)) {
    SetRingEdges(planet, mr, s);
    SetVector(planet, "planetPositionRing", m.x * s, m.y * s, m.z * s, 0);
    SetSecondLight(planet, toSecond, s);
  } else if (mc.kind[mr] != 3) {
    SetSecondLight(planet, toSecond, s);
  }
}

// ---- Removing ----

void RemoveMoonAtmosphere(int mr, int n) {
  if (!Valid(mr, n)) return;
  DeleteAtmosphereSet(n);
  const int body = Body(mr);
  if (eng::ObjectExists(body)) {
    eng::SetObjectEffect(body, 0);
    for (int stage = 1; stage <= 4; ++stage) eng::TextureObjectStage(body, stage, BlackDotImage);
  }
  MoonEffectLoaded[mr] = 0;
}
