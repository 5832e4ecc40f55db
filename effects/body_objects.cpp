// The body objects of the shown system: a planet, a moon or the outer layer of either, built
// as its own 64 x 64 sphere (SetupBodyObject) or as an instance of the sphere master 20001
// (InstanceBodyObject), textured plainly or through the body's loaded effects.
//
// Contents
//   The effects-or-plain decision
//   Render set-up, volcanic stages and texturing
//   SetupBodyObject
//   InstanceBodyObject
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

using namespace body_maps;

namespace {

// Earth radii per Jupiter radius, the factor of the instance scales.
constexpr double kJupiterInEarthRadii = 11.20891;
// Titan's haze layer is drawn at this many Earth radii whatever the moon's radius.
constexpr double kTitanLayerRadius = 0.416265542;

bool MoonRole(int role) { return role == kRoleMoon || role == kRoleMoonLayer; }
bool LayerRole(int role) { return role == kRolePlanetLayer || role == kRoleMoonLayer; }
int BodyKind(int row, int role) { return MoonRole(role) ? MoonCatalog.kind[row] : PlanetCatalog.kind[row]; }

// A lava world (kind 3) is dimmed with night lights, else drawn without light.
void LavaWorldLighting(int object) {
  if (NightLightsOn) {
    eng::FadeObjectInt(object, 25);
  } else {
    eng::SetObjectLight(object, 0);
    eng::SetObjectAmbient(object, 0);
  }
}

// ---- Render set-up, volcanic stages and texturing ----

// The outer layers: additive in the Solar System, half transparent elsewhere; never written
// into the depth buffer, so the body shows through.
void LayerRenderSetup(int object, int role) {
  if (InSolarSystem()) {
    eng::GhostObjectOnMode(object, 0);
  } else {
    eng::SetObjectRenderFlags(object, 1, 0, 1);
    if (role == kRoleMoonLayer) eng::SetObjectTransparency(object, 2);
    eng::SetObjectAlphaInt(object, 50);
  }
  eng::DisableObjectZWrite(object);
}

// The night-lights stages of volcanic and lava kinds; map is the body's own surface image.
void VolcanicStages(int object, int kind, bool moon, int map) {
  if (!NightLightsOn) return;
  if (kind == 6) {
    if (moon) eng::TextureObjectStage(object, 0, NightStageImages.Number(0));
    eng::SetObjectTextureStageBlend(object, 1, NightStageImages.Number(1), 3, 6);  // modulate x 4
    eng::SetObjectTextureStageBlend(object, 2, StarGlowImage, 3, 7);              // add
    eng::SetObjectTextureStageBlend(object, 3, NightStageImages.Number(2), 3, 7);
  } else if (kind == 7 || kind == 14 || kind == 8) {
    eng::TextureObject(object, map);
    eng::SetObjectStage1Blend(object, LavaImages.Number(0));
  } else if (kind == 3) {
    eng::TextureObject(object, LavaImages.Number(1));
    eng::SetObjectStage1Blend(object, map);
  }
}

// The body's maps and effects, or its plain map (step 3 of both builders).
void TextureBody(int object, int row, int role) {
  const bool moon = MoonRole(role);
  const int map = moon ? object - MoonImageOffset() : object;
  const int kind = BodyKind(row, role);
  const bool atmosphere = moon ? MoonCatalog.hasAtmosphere[row] : PlanetCatalog.hasAtmosphere[row];
  const bool relief = moon ? MoonCatalog.hasRelief[row] : PlanetCatalog.hasRelief[row];
  const bool loaded = moon ? MoonEffectLoaded[row] : PlanetEffectLoaded[row];
  if (!BodyTakesEffects(row, role)) {
    eng::TextureObject(object, map);
    if (!LayerRole(role) && !AtmosphereShaderOn) VolcanicStages(object, kind, moon, map);
    return;
  }
  if (LayerRole(role)) {
    if (!loaded) eng::TextureObject(object, map);
    return;
  }
  if (!loaded) {
    eng::TextureObject(object, map);
    VolcanicStages(object, kind, moon, map);
    return;
  }
  if (moon) {
    int n = MoonStellarBodyOrdinal[row];
    if (atmosphere) ApplyMoonAtmosphereEffect(n, row);
    if (InSolarSystem() && relief) ApplyMoonReliefEffect(n, row, MoonOrdinal(row));
    return;
  }
  int n = PlanetStellarBodyOrdinal[row];
  if (atmosphere) {
    if (InSolarSystem() && row < 125)
      ApplyInnerPlanetAtmosphereEffect(n, row);
    else
      ApplyPlanetAtmosphereEffect(n, row);
  }
  if (relief) ApplyPlanetReliefEffect(n, row);
}

// Mimas's map (object 250007) is shifted by half a turn of longitude.
void MimasMapShift(int object) {
  if (object == MoonObjects.Number(7)) eng::ScrollObjectTexture(object, 0.5f, 0);
}

// A Solar-System moon is scaled along the axes of its turned mesh: the turn goes into the
// pivot before the scale and comes out of it after the texturing.
void TurnMoonMesh(int object, int row, float sign) {
  eng::YRotateObject(object, sign * MoonPreRotation[row]);
  eng::FixObjectPivot(object);
}

// A body built again in place keeps whether it was shown and drawn: the level-of-detail swap
// and the settings rebuild it on the screen, and the visibility pass shows it again only when
// it has been hidden for being too small.
struct Visibility {
  bool existed = false, shown = true, included = true;
};
Visibility VisibilityOf(int object) {
  const plat::ObjectState* o = plat::Object(object);
  return o ? Visibility{true, o->shown, o->included} : Visibility{};
}
void Keep(int object, const Visibility& v) {
  if (!v.existed) return;
  if (v.included)
    eng::IncludeObject(object);
  else
    eng::ExcludeObject(object);
  if (v.shown)
    eng::ShowObject(object);
  else
    eng::HideObject(object);
}

bool ValidBody(int object, int row, int role) {
  if (object <= 0) return false;
  if (role == kRolePlanet || role == kRolePlanetLayer) return ValidPlanetRow(row);
  if (MoonRole(role)) return ValidMoonRow(row);
  return false;
}

}  // namespace

// ---- The effects-or-plain decision ----

bool BodyTakesEffects(int row, int role) {
  bool moon = MoonRole(role);
  if (moon ? !ValidMoonRow(row) : !ValidPlanetRow(row)) return false;
  bool atmosphere = moon ? MoonCatalog.hasAtmosphere[row] : PlanetCatalog.hasAtmosphere[row];
  bool relief = moon ? MoonCatalog.hasRelief[row] : PlanetCatalog.hasRelief[row];
  if (AtmosphereShaderOn && ReliefShaderOn) return true;
  if (AtmosphereShaderOn) return !relief;
  if (ReliefShaderOn) return !atmosphere;
  return false;
}

// ---- SetupBodyObject ----

void SetupBodyObject(int object, int row, int role, float radius) {
  if (!ValidBody(object, row, role)) return;
  const Visibility was = VisibilityOf(object);
  if (eng::ObjectExists(object)) eng::DeleteObject(object);
  BuildSphereObject(object, 2 * radius, 64, 64);
  Keep(object, was);
  const bool solar = InSolarSystem();
  if (LayerRole(role)) LayerRenderSetup(object, role);
  if (role == kRolePlanet || role == kRolePlanetLayer) {
    if (role == kRolePlanet) DetailedBody[row] = 1;
    if (!BodyShownEnlarged[row]) eng::ScaleObject(object, 100, PlanetCatalog.polarScale[row], 100);
  } else {
    if (role == kRoleMoon) {
      DetailedMoon[row] = 1;
      if (solar) TurnMoonMesh(object, row, 1);
    }
    eng::ScaleObject(object, 100, MoonCatalog.polarScale[row], MoonCatalog.scalePercent[row]);
  }
  TextureBody(object, row, role);
  if (role == kRoleMoon && solar) TurnMoonMesh(object, row, -1);

  EuropaSpecular(row, role);
  eng::SetObjectRotationXyz(object);
  MimasMapShift(object);
  // Own spheres take the half turn sphere 20001 was built with.
  eng::YRotateObject(object, -180);
  eng::FixObjectPivot(object);
  if (LayerRole(role)) return;
  if (BodyKind(row, role) == 3) {
    eng::SetObjectEmissive(object, eng::Rgb(128, 128, 128));
    LavaWorldLighting(object);
  } else {
    eng::SetObjectEmissive(object, 0);
  }
}

// ---- InstanceBodyObject ----

void InstanceBodyObject(int object, int row, int role) {
  if (!ValidBody(object, row, role)) return;
  const Visibility was = VisibilityOf(object);
  if (eng::ObjectExists(object)) eng::DeleteObject(object);
  eng::InstanceObject(object, SphereMasterObject);
  // The instance takes the hidden master's flags.
  Keep(object, was);
  const bool solar = InSolarSystem();
  const double E = BodyMeshFactor, S = SphereUnitScale, B = BodyScale, K = kJupiterInEarthRadii;
  const bool moon = MoonRole(role);
  if (!(moon ? MoonShownEnlarged[row] : BodyShownEnlarged[row])) {
    double x = 0, y = 0, z = 0;  // scale factors of 1 percent
    double yp = moon ? MoonCatalog.polarScale[row] : PlanetCatalog.polarScale[row];
    double zp = 100;
    if (role == kRolePlanet) {
      x = E * PlanetCatalog.radius[row] * B * K;
    } else if (role == kRolePlanetLayer) {
      double L = PlanetCatalog.atmosphereRadius[row];
      x = solar ? E * L * B : S * L * B * K;
    } else if (role == kRoleMoon) {
      double m = MoonCatalog.radius[row];
      x = solar ? E * m * B : S * m * B * K;
      if (solar) zp = MoonCatalog.scalePercent[row];
    } else {
      x = row == 8 ? E * B * kTitanLayerRadius : S * MoonCatalog.atmosphereRadius[row] * B * K;
      zp = MoonCatalog.scalePercent[row];
    }
    y = x;
    z = x;
    eng::ScaleObject(object, float(100 * x), float(yp * y), float(zp * z));
  }
  if (!LayerRole(role)) {
    if (role == kRolePlanet) DetailedBody[row] = 0;
    else
      DetailedMoon[row] = 0;
    if (BodyKind(row, role) == 3) LavaWorldLighting(object);
  } else {
    LayerRenderSetup(object, role);
  }
  if (role == kRoleMoon && solar) TurnMoonMesh(object, row, 1);
  TextureBody(object, row, role);
  if (role == kRoleMoon && solar) TurnMoonMesh(object, row, -1);

  eng::SetObjectSpecular(object, 0);
  eng::SetObjectSpecularPower(object, 0);
  eng::SetAlphaMappingOnInt(object, 180);
  eng::SetObjectEmissive(object, 0);
  EuropaSpecular(row, role);
  eng::SetObjectRotationXyz(object);
  MimasMapShift(object);
}
