// Venus, the Earth and Mars (the Sun's rows 122 to 124): the ground effect on the body (relief,
// the Earth's sea glint and city lights), the scattering effect on the outer layer (the
// Earth's with its clouds' relief and night glow), and the sky spheres textured with each
// planet's sky colours. The ground effect and the large maps outlive a removal.
//
// Contents
//   Maps and textures
//   Loading one planet
//   Re-applying
//   Per frame at true size
//   Per frame enlarged
//   Removing
#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/atmosphere_common.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

using namespace body_maps;
using namespace atmosphere;

namespace {

constexpr int kVenus = 122, kMars = 124;

// ---- Maps and textures ----

inline int InnerNightImage(int n) { return NightOrRampImage(n); }  // 85004 + 6 n

// The load and the re-apply both pick night stages through this. The re-apply only binds, so the
// night images must already have been loaded with the switch on.
bool EarthNight(int row) { return row == kEarthRow && NightLightsOn; }

struct SkyTexture {
  int pack;
  const char* file;
};
// The ground and space sky textures of rows 122 to 124; other rows get none.
bool SkyTextures(int row, SkyTexture& ground, SkyTexture& space) {
  // On any other row both outputs stay as they were and the result is false, so the caller loads
  // no sky picture.
  switch (row) {
    case kVenus:
      ground = {13024, "dat0001\\venus_sky8b_ground.dds"}, space = {13027, "dat0001\\venus_sky4_space.dds"};
      return true;
    case kEarthRow:
      ground = {13022, "dat0001\\IlluminationGround.dds"}, space = {13026, "dat0001\\IlluminationSpace.dds"};
      return true;
    case kMars:
      ground = {13025, "dat0001\\mars_sky3_ground_v13.dds"}, space = {13028, "dat0001\\mars_sky3_space.dds"};
      return true;
    default: return false;
  }
}

// A detail map loaded only when its image is missing; at start-up a map still missing after
// its load is reported.
void LoadMissingMap(const MapPacks& packs, int row, const char* firstMember, const char* name, int image) {
  // An image already present is kept, whatever size it was loaded at. A caller that wants a fresh
  // one has to delete it first, as the load does with the Earth's night map.
  if (eng::ImageExists(image)) return;
  LoadDetailMap(packs, ReliefSize(MediumMapsAvailable.body[row]), firstMember, name, row, image);
  if (StartupPhase > 0 && !eng::ImageExists(image)) NoteMissing(image);
}

// Without soft shadows or moons the plain pack 60030 is used. Otherwise the moon count is added,
// so one moon gives 60031, and counts above kMaxShadowMoons share the last variant.
int GroundEffectPack(int moons) {
  if (!SoftShaderShadowsOn || moons <= 0) return 60030;
  return 60030 + std::min(moons, kMaxShadowMoons);
}

// The constants of the ground effect, the Earth's light on its cloud layer, then the
// scattering constants with particlePower 1.2.
void SetInnerConstants(int n, int row, float inner, float outer) {
  const int ground = InnerGroundEffect(n), planet = BodyEffect(n);
  const double a = AmbientLight / 255.0;
  const bool earth = row == kEarthRow;
  // The zero direction is only a starting value: the per-frame updates write the real one. Both
  // the load and the re-apply come through here, so each of them resets it.
  SetVector(ground, "lightDir", 0, 0, 0, 1);
  SetVector(ground, "ambiColor", a, a, a, 0);
  SetVector(ground, "lightColor", 1, 1, 1, 1);
  // Venus and Mars have no specular map, and their stage 2 carries the surface map instead, so
  // both highlight values are 0 for them.
  eng::SetEffectConstantFloat(ground, "specLevel", earth ? 0.85f : 0);
  eng::SetEffectConstantFloat(ground, "specExpon", earth ? 5.0f : 0);
  eng::SetEffectConstantFloat(ground, "scale1", 1);
  SetRadiusGroup(ground, inner, outer, false);
  eng::SetEffectConstantFloat(ground, "particleDensity", 0.35f);
  eng::SetEffectConstantFloat(ground, "particlePower", 1.8f);
  SetVector(ground, "planetPosition", PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row], 0);
  eng::SetEffectConstantFloat(ground, "outerDivInner", OuterDivInner(inner, outer));
  eng::SetEffectConstantFloat(ground, "normalToDepth", NormalToDepth(inner, outer));
  eng::SetEffectConstantFloat(ground, "scale2", 2.0f);
  // Only the Earth's layer effect gets a light of its own, an orange of about 1, 0.71 and 0.39.
  if (earth) {
    SetVector(planet, "lightDir", 0, 0, 0, 1);
    SetVector(planet, "ambiColor", a, a, a, 0);
    SetVector(planet, "lightColor", 1, 180.0 / 255, 100.0 / 255, 1);
  }
  SetScatterConstants(n, row, inner, outer, 1.2f);
}

// BodyEffect goes on the outer layer here and the body itself takes InnerGroundEffect, whereas a
// moon wears BodyEffect on its body. The effects must be loaded and the objects built before this
// runs.
void AttachInnerEffects(int n, int row) {
  eng::SetObjectEffect(PlanetLayerObject(row), BodyEffect(n));
  eng::SetObjectEffect(PlanetBodyObject(row), InnerGroundEffect(n));
  eng::SetObjectEffect(SkyShell(n), SkyEffect(n));
  eng::SetObjectEffect(GroundSphereObject(n), GroundSphereEffect(n));
  eng::SetObjectEffect(InnerSkyShell(n), InnerSkyEffect(n));
}

}  // namespace

// ---- Loading one planet ----

void LoadInnerPlanetAtmosphere(int row, int n) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const PlanetColumns& p = PlanetCatalog;
  const int body = PlanetBodyObject(row), layer = PlanetLayerObject(row), ground = GroundSphereObject(n);
  const bool earth = row == kEarthRow;
  const float inner = BodyObjectRadius[row], outer = AtmosphereShellRadius[row];
  // The enlarged update reads its radii from these slots and does not measure the objects, so they
  // must be refreshed whenever the body or its layer changes size.
  AtmosphereRadii.inner[n] = inner;
  AtmosphereRadii.outer[n] = outer;
  // A detailed body keeps the objects it has. With ForceRadiusScale the body is left alone too,
  // but its layer is still rebuilt at the outer radius.
  if (!DetailedBody[row]) {
    SetupBodyObject(layer, row, kRolePlanetLayer, outer);
    if (!ForceRadiusScale[row]) SetupBodyObject(body, row, kRolePlanet, inner);
  }
  const float flattening = p.polarScale[row];
  // The polar scale is passed on only when it differs from a sphere by more than 1.5 percent: 98
  // leaves 2 and is passed, while 99 leaves 1 and becomes 0.
  MakeSpheres(n, inner, outer, 1.0001f, 100000, 100 - flattening > 1.5f ? flattening : 0);
  eng::TextureObjectStage(body, 0, body);
  eng::TextureObjectStage(ground, 0, body);
  SkyTexture groundSky{}, spaceSky{};
  if (SkyTextures(row, groundSky, spaceSky)) {
    if (!eng::ImageExists(GroundImage(n))) LoadPackedMap(groundSky.pack, nullptr, groundSky.file, GroundImage(n));
    if (!eng::ImageExists(SpaceImage(n))) LoadPackedMap(spaceSky.pack, nullptr, spaceSky.file, SpaceImage(n));
  }
  // The ground sphere keeps its stages 1 and 2 from here on, while the body's are bound again
  // further down. The body ends with its surface on 0, normal map on 1, specular or surface map on
  // 2, ground sky on 3, night map or black on 4 and, with soft shadows and moons, the moon shadow
  // on 5.
  eng::TextureObjectStage(body, 1, GroundImage(n));
  eng::TextureObjectStage(ground, 1, GroundImage(n));
  eng::TextureObjectStage(SkyShell(n), 0, SpaceImage(n));
  eng::TextureObjectStage(InnerSkyShell(n), 0, SpaceImage(n));
  if (EarthNight(row)) {
    // Deleting the old image makes LoadMissingMap read the night map again instead of keeping the
    // present one.
    if (eng::ImageExists(InnerNightImage(n))) eng::DeleteImage(InnerNightImage(n));
    LoadMissingMap(kEarthNightPacks, row, "dat0001\\media5.png", "planet_nightmap_", InnerNightImage(n));
    eng::TextureObjectStage(body, 2, InnerNightImage(n));
    eng::TextureObjectStage(ground, 2, InnerNightImage(n));
  } else {
    eng::TextureObjectStage(body, 2, BlackDotImage);
    eng::TextureObjectStage(ground, 2, BlackDotImage);
  }
  eng::TextureObjectStage(layer, 0, layer);
  eng::GhostObjectOnMode(layer, 0);
  // The layer is see-through, so it must not write depth, or it would hide things drawn later
  // behind it.
  eng::DisableObjectZWrite(layer);
  LoadMissingMap(PlanetNormalPacks(row), row, "dat0001\\media3.png", "planet_normalmap_", InnerNormalImage(n));
  eng::TextureObjectStage(body, 1, InnerNormalImage(n));
  if (earth) {
    LoadMissingMap(kEarthSpecularPacks, row, "dat0001\\media4.png", "planet_specularmap_", SpecularImage(n));
    eng::TextureObjectStage(body, 2, SpecularImage(n));
  } else {
    eng::TextureObjectStage(body, 2, body);
  }
  eng::TextureObjectStage(body, 3, GroundImage(n));
  eng::TextureObjectStage(body, 4, EarthNight(row) ? InnerNightImage(n) : BlackDotImage);
  eng::TextureObjectStage(layer, 1, GroundImage(n));
  if (earth) {
    LoadMissingMap(kEarthCloudNormalPacks, row, "dat0001\\media6.png", "planet_cloudnormal_", EarthCloudNormalImage);
    if (NightLightsOn) {
      LoadMissingMap(kEarthCloudNightPacks, row, "dat0001\\media6.png", "planet_cloudnight_", EarthCloudNightImage);
      eng::TextureObjectStage(layer, 2, EarthCloudNightImage);
    } else {
      eng::TextureObjectStage(layer, 2, BlackDotImage);
    }
    eng::TextureObjectStage(layer, 3, EarthCloudNormalImage);
    // The shadow variant of the Earth's layer effect samples the moon's shadow on stage 4, so the
    // pack and that binding have to change together.
    if (!SoftShaderShadowsOn) {
      LoadPackedEffect(60025, "dat0001\\bitmap4.bmp", BodyEffect(n));
    } else {
      LoadPackedEffect(60026, "dat0001\\bitmap4.bmp", BodyEffect(n));
      LoadMoonShadowImage();
      eng::TextureObjectStage(layer, 4, MoonShadowImage);
    }
  } else {
    eng::TextureObjectStage(layer, 2, BlackDotImage);
    LoadPackedEffect(kPlainEffectPack, "dat0001\\bitmap9.bmp", BodyEffect(n));
  }
  LoadShellEffects(n);
  const int moons = p.moonCount[row];
  // A ground effect left by an earlier load is used again as it is, and its constants are set
  // afresh below.
  if (!eng::EffectExists(InnerGroundEffect(n)))
    LoadPackedEffect(GroundEffectPack(moons), "dat0001\\bitmap9.bmp", InnerGroundEffect(n));
  if (SoftShaderShadowsOn && moons > 0) {
    LoadMoonShadowImage();
    eng::TextureObjectStage(body, 5, MoonShadowImage);
  }
  // Five effects are checked against a moon's four, because the body and its outer layer each wear
  // their own here.
  CheckEffects(n, 5);
  // Constants are written by effect number, so this has to follow the loading of every effect
  // above.
  SetInnerConstants(n, row, inner, outer);
  AttachInnerEffects(n, row);
  PlanetEffectLoaded[row] = 1;
}

// ---- Re-applying ----

void ApplyInnerPlanetAtmosphereEffect(int n, int row) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const int body = PlanetBodyObject(row), layer = PlanetLayerObject(row), ground = GroundSphereObject(n);
  const bool earth = row == kEarthRow;
  // The radii are measured from the rebuilt objects, not taken from the row's columns as in the
  // load, so the body and its layer must exist by now.
  const float inner = eng::ObjectSizeActual(body, 1), outer = eng::ObjectSizeActual(layer, 1);
  AtmosphereRadii.inner[n] = inner;
  AtmosphereRadii.outer[n] = outer;
  eng::TextureObjectStage(body, 0, body);
  eng::TextureObjectStage(ground, 0, body);
  eng::TextureObjectStage(body, 1, GroundImage(n));
  eng::TextureObjectStage(ground, 1, GroundImage(n));
  eng::TextureObjectStage(SkyShell(n), 0, SpaceImage(n));
  eng::TextureObjectStage(InnerSkyShell(n), 0, SpaceImage(n));
  eng::TextureObjectStage(layer, 0, layer);
  // This replaces the ground sky bound to the body's stage 1 a few lines up, so the two must stay
  // in this order. The sky picture reaches the body through stage 3.
  eng::TextureObjectStage(body, 1, InnerNormalImage(n));
  eng::TextureObjectStage(body, 2, earth ? SpecularImage(n) : body);
  eng::TextureObjectStage(body, 3, GroundImage(n));
  eng::TextureObjectStage(body, 4, EarthNight(row) ? InnerNightImage(n) : BlackDotImage);
  eng::TextureObjectStage(layer, 1, GroundImage(n));
  eng::TextureObjectStage(layer, 2, EarthNight(row) ? EarthCloudNightImage : BlackDotImage);
  if (earth) eng::TextureObjectStage(layer, 3, EarthCloudNormalImage);
  // The shadow variants sample the moon's shadow: a rebuilt object without it would read the
  // engine's blank stage as a shadow over the whole planet.
  if (SoftShaderShadowsOn && eng::ImageExists(MoonShadowImage)) {
    if (PlanetCatalog.moonCount[row] > 0) eng::TextureObjectStage(body, 5, MoonShadowImage);
    if (earth) eng::TextureObjectStage(layer, 4, MoonShadowImage);
  }
  SetInnerConstants(n, row, inner, outer);
  AttachInnerEffects(n, row);
}

// ---- Per frame at true size ----

namespace {

// The star-position factor of the inner planets' moon shadows: Mars's two moons their own.
double InnerShadowFactor(int row, int moonRow) {
  if (row != kMars) return 0;
  return moonRow == 1 ? 0.000027 : 0.000086;
}

// The Earth's first moon nearer the star than the Earth.
bool EarthMoonSunward(int row, int& moon) {
  if (row != kEarthRow || PlanetCatalog.moonCount[row] <= 0) return false;
  // The moon's row is written before the remaining tests, so the caller may rely on it only when
  // the result is true.
  moon = PlanetCatalog.firstMoon[row];
  if (!ValidMoonRow(moon)) return false;
  const Direction star = StarPosition();
  const double dM = std::hypot(MoonPosX[moon] - star.x, MoonPosY[moon] - star.y, MoonPosZ[moon] - star.z);
  const double dP =
      std::hypot(PlanetPosX[row] - star.x, PlanetPosY[row] - star.y, PlanetPosZ[row] - star.z);
  return dM < dP;
}

}  // namespace

void UpdateInnerPlanetAtmosphere(int row, int n) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const PlanetColumns& p = PlanetCatalog;
  // When the frame comes back with scaled false, the scale-dependent constants are left as they
  // were. Culling, invAltitude, the spheres' places and the moon shadows are still updated.
  const TrueSizeFrame f = BeginTrueSizeUpdate(n, row);
  const float inner = f.inner, outer = f.outer;
  const double px = f.px, py = f.py, pz = f.pz, a = f.a, ratio = f.ratio, k = f.k;
  const Direction light = f.light;
  const bool scaled = f.scaled;
  const int planet = BodyEffect(n), ground = InnerGroundEffect(n);
  const bool inside = CameraInAir(n, row, a, inner, outer);
  // From inside the air the camera sees the back faces of the layer, so culling is switched off
  // there, or the sky would vanish.
  eng::SetObjectCull(PlanetLayerObject(row), inside ? 0 : 1);
  const double thickness = double(outer) - inner;
  // The value is 1 when a is 0, falls to 0 when a equals the thickness and goes negative beyond
  // it. A shell of no thickness gives 0 instead of a division by zero.
  eng::SetEffectConstantFloat(InnerSkyEffect(n), "invAltitude", thickness > 0 ? float(1 - a / thickness) : 0);
  // With k at 1.1 times ratio / 100, as the moons' update has it, this is -0.4 * 2.1 = -0.84. The
  // sign is negative here, while the enlarged update writes a positive scale1.
  const float haze = scaled ? float(-0.4 * (k / (ratio / 100) + 1)) : 0;
  if (scaled) {
    eng::SetEffectConstantFloat(planet, "normalToDepth", NormalToDepth(inner, outer));
    eng::SetEffectConstantFloat(SkyEffect(n), "scale1", float(2 / (k + 1)));
    eng::SetEffectConstantFloat(planet, "scale1", haze);
  }
  PlaceSpheres(n, px, py, pz);
  if (scaled) {
    SetVector(ground, "lightDir", light.x, light.y, light.z, 1);
    eng::SetEffectConstantFloat(ground, "scale1", 1);
    // The position is divided by the scale: with k at 2 the effect is given a planet at half its
    // real distance.
    SetVector(ground, "planetPosition", px / k, py / k, pz / k, 0);
    eng::SetEffectConstantFloat(ground, "normalToDepth", NormalToDepth(inner, outer));
    eng::SetEffectConstantFloat(ground, "scale2", haze);
  }
  if (!SoftShaderShadowsOn || p.moonCount[row] <= 0) return;
  SetMoonShadows(ground, row, 1, InnerShadowFactor);
  int moon = 0;
  // Matrix 999 is sent as it stands after SetMoonShadows, so this must come after that call. The
  // enlarged update builds the matrix itself.
  if (EarthMoonSunward(row, moon)) eng::SetEffectConstantMatrix(planet, "moonInvProjection", 999);
}

// ---- Per frame enlarged ----

void UpdateInnerPlanetAtmosphereScaled(int row, int n, float percent) {
  // Written as a negated comparison, the test turns away a NaN percent as well as zero and
  // negative ones, and s is a divisor throughout.
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n) || !(percent > 0)) return;
  const PlanetColumns& p = PlanetCatalog;
  const double s = percent / 100.0;
  const float inner = AtmosphereRadii.inner[n], outer = AtmosphereRadii.outer[n];
  const double px = PlanetPosX[row], py = PlanetPosY[row], pz = PlanetPosZ[row];
  const Direction light = LightFromStar(px, py, pz);
  const int planet = BodyEffect(n), ground = InnerGroundEffect(n);
  // Each body owns six effect numbers from 6 * n. The first five take the position, but only the
  // first four take lightDirection. The ground effect gets its light as lightDir, not divided by
  // s.
  for (int e = 0; e < 5; ++e)
    SetVector(BodyShaderEffects.Number(6 * n + e), "planetPosition", px / s, py / s, pz / s, 0);
  for (int e = 0; e < 4; ++e)
    SetVector(BodyShaderEffects.Number(6 * n + e), "lightDirection", light.x / s, light.y / s, light.z / s, 0);
  SetVector(ground, "lightDir", light.x, light.y, light.z, 1);
  const double a = std::sqrt(PlanetDistanceSq[row]) - inner;
  const double depth = NormalToDepth(inner, outer);
  // Within one unit of the surface the smallest scale seen so far is held, so the depth does not
  // jump as s grows: s of 4, 3, then 5 leaves minScale at 3. The height is floored at 1e-8 to keep
  // the division finite. Moving away resets both to a huge number, so the next approach starts
  // from its own first scale.
  if (a <= 1.0) {
    AtmosphereRadii.minScale[n] = float(std::min(double(AtmosphereRadii.minScale[n]), s));
    AtmosphereRadii.nearAltitude[n] = float(std::max(a, 1e-8));
    eng::SetEffectConstantFloat(planet, "normalToDepth",
                                float(depth / AtmosphereRadii.nearAltitude[n] / AtmosphereRadii.minScale[n]));
  } else {
    eng::SetEffectConstantFloat(planet, "normalToDepth", float(depth / s));
    AtmosphereRadii.minScale[n] = AtmosphereRadii.nearAltitude[n] = 9999999.0f;
  }
  const double P = BodyShownSizePercent[row], Rf = LargestSizePercent;
  // The scale is taken relative to the larger of the body's own shown size and LargestSizePercent.
  // At 200 percent, with P 200 and Rf 150, this gives 2 / 2 + 1 = 2; with Rf 400 it gives 2 / 4 +
  // 1 = 1.5. If neither is above zero, s + 1 is used.
  double value = Rf < P && P > 0 ? s / (P / 100) + 1 : (Rf > 0 ? s / (Rf / 100) : s) + 1;
  eng::SetEffectConstantFloat(planet, "scale1", float(value));
  eng::SetEffectConstantFloat(SkyEffect(n), "scale1", float(2 / (s + 1)));
  if (!SoftShaderShadowsOn || p.moonCount[row] <= 0) return;
  SetMoonShadows(ground, row, s, InnerShadowFactor);
  if (row != kEarthRow) return;
  int moon = 0;
  const Direction star = StarPosition();
  if (EarthMoonSunward(row, moon) && MoonObjectRadius[moon] > 0) {
    const double f = s / 1.1;
    const double mx = MoonPosX[moon], my = MoonPosY[moon], mz = MoonPosZ[moon];
    // Matrix 999 takes a point to its place in the moon's shadow picture: move the moon to the
    // origin, turn about the planet's orbit normal, shrink to picture size, then shift the centre
    // to 0.5. Each product adds the next step after the earlier ones, so their order matters.
    eng::TranslateMatrix(999, float(-f * mx), float(-f * my), float(-f * mz));
    const float* normal = PlanetOrbitNormal[row];
    eng::SetVector3(11, -normal[0], -normal[1], -normal[2]);
    // This is the moon's heading from the star in the x-z plane, negated to undo it: a moon
    // straight along +x has heading 90 and turns by -90. It is in degrees, hence the conversion in
    // the next call.
    const float turn = -eng::ATan2Deg(float(mx - star.x), float(mz - star.z));
    eng::BuildRotationAxisMatrix(995, 11, float(turn * std::numbers::pi / 180));
    eng::MultiplyMatrix(999, 999, 995);
    // The picture spans four scaled moon radii. With radius 10 and f 2, across is 0.0125, so the
    // moon's edge, 20 from the centre, lands at 0.25 + 0.5 = 0.75.
    const float across = float(0.5 / (2 * MoonObjectRadius[moon] * f));
    eng::ScaleMatrix(995, across, across, 0);
    eng::MultiplyMatrix(999, 999, 995);
    eng::TranslateMatrix(995, 0.5f, 0.5f, 0);
    eng::MultiplyMatrix(999, 999, 995);
  }
  // The first two tests repeat the condition for building the matrix, so MoonShadowFallsOnPlanet
  // is asked only about one built this frame.
  if (!EarthMoonSunward(row, moon) || !(MoonObjectRadius[moon] > 0) || !MoonShadowFallsOnPlanet(999, row, s)) {
    // A huge shift puts the lookup far outside the picture. The matrix is sent either way, so a
    // shadow from an earlier frame does not linger.
    const float far = float(SceneScale * 10000);
    eng::TranslateMatrix(999, far, far, far);
  }
  eng::SetEffectConstantMatrix(planet, "moonInvProjection", 999);
}

// ---- Removing ----

void RemoveInnerPlanetAtmosphere(int row, int n) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  DeleteAtmosphereSet(n);
  for (int object : {BodyObjects.Number(row), AtmosphereShellObjects.Number(row)}) {
    if (!eng::ObjectExists(object)) continue;
    eng::SetObjectEffect(object, 0);
    // Stage 0 is left alone, so the body and its layer keep their surface pictures under the
    // built-in shader. Only the extra maps of stages 1 to 4 are blanked.
    for (int stage = 1; stage <= 4; ++stage) eng::TextureObjectStage(object, stage, BlackDotImage);
  }
  PlanetEffectLoaded[row] = 0;
}
