// The destruction of bodies: a planet or moon of the entered system, an asteroid or a fragment
// of the asteroids game bursts into its triangles; a planet or moon stays destroyed with its
// remnant starting, an asteroid or fragment is broken for the game.
//
// Contents
//   ReplaceWithExplosionSphere, ScaleExplosionSphere
//   DressExplodingBody
//   PushLooseFragments
//   DestroyBody
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "flight/flight.h"
#include "flight/mesh_explosion_tables.h"
#include "flight/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Earth radii per Jupiter radius: planets and other stars' moons are catalogued in Jupiter
// radii, the sphere's scale factor is per Earth radius.
constexpr double kJupiterInEarthRadii = 11.20891;
// Metres per AU, for the fragments' push.
constexpr double kMetresPerAu = 149597870691.0;

constexpr int kKindPlanet = 1, kKindMoon = 5, kKindAsteroid = 20, kKindFragment = 21;

bool PlanetRow(int r) { return r >= 0 && r < kPlanetRows; }
bool MoonRow(int m) { return m >= 0 && m < kMoonRows; }
bool AsteroidIndex(int i) { return i >= 0 && i < PlanAsteroids; }
bool FragmentIndex(int j) { return j >= 0 && j < 4 * PlanAsteroids; }

float ExplosionFloor() { return float(SceneScale * -100000); }

// The night-light stages of a body's kind (only with night lights on); image is its plain one.
void NightLightStages(int o, int kind, bool moon, int image) {
  if (!NightLightsOn) return;
  if (kind == 6) {
    if (moon) eng::TextureObjectStage(o, 0, NightStageImages.Number(0));
    eng::SetObjectTextureStageBlend(o, 1, NightStageImages.Number(1), 3, 6);
    eng::SetObjectTextureStageBlend(o, 2, StarGlowImage, 3, 7);
    eng::SetObjectTextureStageBlend(o, 3, NightStageImages.Number(2), 3, 7);
  } else if (kind == 7 || kind == 14 || kind == 8) {
    if (moon) eng::TextureObject(o, image);
    eng::SetObjectStage1Blend(o, LavaImages.Number(0));
  } else if (kind == 3) {
    eng::TextureObject(o, LavaImages.Number(1));
    eng::SetObjectStage1Blend(o, image);
  }
}

// The material every exploding asteroid and fragment takes: unlit, the parent's images and
// the asteroid effect, at the parent's size.
void DressRock(int o, int parent) {
  SetRockUnlit(o);
  const AsteroidRecord& a = AsteroidTable[parent];
  const double k = BodyScale * BodyMeshFactor * 0.25;
  eng::ScaleObject(o, float(k * a.scaleX), float(k * a.scaleY), float(k * a.scaleZ));
  eng::TextureObjectStage(o, 0, a.texture);
  eng::TextureObjectStage(o, 1, a.normalMap);
  eng::SetObjectEffect(o, AsteroidEffect);
  eng::SetAlphaMappingOn(o, 45);
}

// A rock put where its row says, turned by its spins (degrees a day) at this day number.
template <class Row>
void PlaceRock(int o, const Row& r) {
  eng::PositionObject(o, float(r.x), float(r.y), float(r.z));
  eng::RotateObject(o, float(r.angleX), float(r.angleY), float(r.angleZ));
  eng::TurnObjectLeft(o, float(NormalizeAngle(r.spinX * DayNumber)));
  eng::PitchObjectUp(o, float(NormalizeAngle(r.spinY * DayNumber)));
  eng::RollObjectLeft(o, float(NormalizeAngle(r.spinZ * DayNumber)));
}

// The preparation makes the object again at 100 percent where it stood: the body keeps the
// place, angles and size it had (its sphere's or its model's).
void PrepareShapedExplosion(int o) {
  const plat::ObjectState* before = plat::Object(o);
  if (!before) {
    PrepareMeshExplosion(o, ExplosionFloor());
    return;
  }
  const float x = before->x, y = before->y, z = before->z;
  const float ax = before->ax, ay = before->ay, az = before->az;
  const float sx = before->sx, sy = before->sy, sz = before->sz;
  if (PrepareMeshExplosion(o, ExplosionFloor()) < 0) return;
  eng::PositionObject(o, x, y, z);
  eng::RotateObject(o, ax, ay, az);
  eng::ScaleObject(o, sx, sy, sz);
}

// Prepared unturned at full size, dressed, placed and set off. Without a slot the rock stays
// whole where it is (the start then finds nothing), and is still marked broken by the caller.
void ShatterRock(int o, int parent, float speed, auto place) {
  eng::RotateObject(o, 0, 0, 0);
  eng::ScaleObject(o, 100, 100, 100);
  PrepareMeshExplosion(o, ExplosionFloor());
  DressRock(o, parent);
  place(o);
  StartMeshExplosion(o, speed, 0, 0, 0);
  MeshExplosionsPending = 1;
}

// A planet or moon: rebuilt as a sphere of its size (unless a moon's own model), shattered,
// dressed again and set off; marked destroyed with its remnant running. Without a slot it
// stays whole where it is (the start then finds nothing).
void ShatterBody(int kind, int row, int o, float speed, bool sphere) {
  if (sphere) {
    ReplaceWithExplosionSphere(o);
    ScaleExplosionSphere(kind, o);
  }
  PrepareShapedExplosion(o);
  eng::YRotateObject(o, -180);
  eng::FixObjectPivot(o);
  DressExplodingBody(o, kind);
  StartMeshExplosion(o, speed, 0, 0, 0);
  MeshExplosionsPending = 1;
  if (kind == kKindPlanet) {
    PlanetDestroyed[row] = 1;
    PlanetRemnantShown[row] = 1;
  } else {
    MoonDestroyed[row] = 1;
    MoonRemnantShown[row] = 1;
  }
  RemnantEffectActive = 1;
}

// Returns true when the call must end at once (the target is exploding).
bool DestroyTargetBody(float speed) {
  const int r = DestroyTarget;
  switch (DestroyTargetKind) {
    case kKindPlanet: {
      if (!PlanetRow(r)) return false;
      const int o = BodyObjects.Number(EnteredSystemStar + r);
      if (IsMeshExploding(o)) return true;
      if (!PlanetDestroyed[r]) ShatterBody(kKindPlanet, r, o, speed, true);
      return false;
    }
    case kKindMoon: {
      if (!MoonRow(r)) return false;
      const int o = MoonObjects.Number(r);
      if (IsMeshExploding(o)) return true;
      if (!MoonDestroyed[r]) ShatterBody(kKindMoon, r, o, speed, !MoonCatalog.irregularShape[r]);
      return false;
    }
    case kKindAsteroid: {
      if (!AsteroidIndex(r)) return false;
      const int o = AsteroidObjects.Number(r);
      if (IsMeshExploding(o)) return true;
      AsteroidRecord& a = AsteroidTable[r];
      if (a.broken) return false;
      ShatterRock(o, r, speed, [&](int object) { PlaceRock(object, a); });
      a.broken = 1;
      for (int j = 0; j < FragmentCount && FragmentIndex(j); ++j)
        if (FragmentTable[j].parent == r) FragmentTable[j].broken = 1;
      a.spinFreezeDay = DayNumber;
      a.explosionTime = int32_t(FrameTime);
      return false;
    }
    case kKindFragment: {
      if (!FragmentIndex(r)) return false;
      const int o = AsteroidFragmentObjects.Number(r);
      if (IsMeshExploding(o)) return true;
      FragmentRecord& f = FragmentTable[r];
      if (f.broken || !AsteroidIndex(f.parent)) return false;
      ShatterRock(o, f.parent, speed, [&](int object) { PlaceRock(object, f); });
      f.broken = 1;
      f.spinFreezeDay = DayNumber;
      f.explosionTime = int32_t(FrameTime);
      if (!AsteroidTable[f.parent].crashed) PushLooseFragments();
      return false;
    }
    default:
      return false;
  }
}

}  // namespace

// ---- ReplaceWithExplosionSphere, ScaleExplosionSphere ----

void ReplaceWithExplosionSphere(int object) {
  if (eng::ObjectExists(object)) eng::DeleteObject(object);
  BuildSphereObject(object, 220, 24, 24);
}

void ScaleExplosionSphere(int kind, int object) {
  const int r = DestroyTarget;
  const double B = BodyScale, K = kJupiterInEarthRadii;
  if (kind == kKindPlanet) {
    if (!PlanetRow(r) || BodyShownEnlarged[r]) return;
    const double x = BodyMeshFactor * PlanetCatalog.radius[r] * B * K;
    eng::ScaleObject(object, float(100 * x), float(PlanetCatalog.polarScale[r] * x), float(100 * x));
  } else if (kind == kKindMoon) {
    if (!MoonRow(r) || MoonShownEnlarged[r]) return;
    if (EnteredSystemStar > 0) {
      const double x = SphereUnitScale * MoonCatalog.radius[r] * B * K;
      eng::ScaleObject(object, float(100 * x), float(MoonCatalog.polarScale[r] * x), float(100 * x));
    } else {
      const double x = BodyMeshFactor * MoonCatalog.radius[r] * B;
      eng::ScaleObject(object, float(100 * x), float(MoonCatalog.polarScale[r] * x),
                       float(MoonCatalog.scalePercent[r] * x));
    }
  }
}

// ---- DressExplodingBody ----

void DressExplodingBody(int o, int kind) {
  const int r = DestroyTarget;
  const bool moon = kind == kKindMoon;
  if (moon ? !MoonRow(r) : !PlanetRow(r)) return;
  const int offset = EnteredSystemStar > 0 ? 50000 : 0;
  const int image = moon ? o - offset : o;
  const int bodyKind = moon ? MoonCatalog.kind[r] : PlanetCatalog.kind[r];
  const bool atmosphere = moon ? MoonCatalog.hasAtmosphere[r] : PlanetCatalog.hasAtmosphere[r];
  const bool relief = moon ? MoonCatalog.hasRelief[r] : PlanetCatalog.hasRelief[r];
  const bool loaded = moon ? MoonEffectLoaded[r] : PlanetEffectLoaded[r];
  const bool solar = EnteredSystemStar == 0;

  (moon ? DetailedMoon[r] : DetailedBody[r]) = 0;
  if (bodyKind == 3) {
    if (NightLightsOn) {
      eng::FadeObjectInt(o, 25);
    } else {
      eng::SetObjectLight(o, 0);
      eng::SetObjectAmbient(o, 0);
    }
  }
  const bool plain = (!AtmosphereShaderOn && !ReliefShaderOn) || (!AtmosphereShaderOn && atmosphere) ||
                     (!ReliefShaderOn && relief);
  if (plain) {
    eng::TextureObject(o, image);
    if (!AtmosphereShaderOn) NightLightStages(o, bodyKind, moon, image);
  } else if (!loaded) {
    eng::TextureObject(o, image);
    NightLightStages(o, bodyKind, moon, image);
  } else if (moon) {
    const int n = MoonStellarBodyOrdinal[r];
    if (atmosphere) ApplyMoonAtmosphereEffect(n, r);
    if (solar && relief) {
      const int host = MoonCatalog.planetRow[r];
      const int ordinal = PlanetRow(host) ? r - PlanetCatalog.firstMoon[host] + 1 : 1;
      ApplyMoonReliefEffect(n, r, ordinal);
    }
  } else {
    const int n = PlanetStellarBodyOrdinal[r];
    if (atmosphere) {
      if (solar && r < 125)
        ApplyInnerPlanetAtmosphereEffect(n, r);
      else
        ApplyPlanetAtmosphereEffect(n, r);
    }
    if (relief) ApplyPlanetReliefEffect(n, r);
  }

  eng::SetObjectSpecular(o, 0);
  eng::SetObjectSpecularPower(o, 0);
  eng::SetAlphaMappingOnInt(o, 180);
  eng::SetObjectEmissive(o, 0);
  // Europa's polished ice.
  if (moon && r == 4) {
    eng::SetObjectSpecular(MoonObjects.Number(4), eng::Rgb(100, 100, 100));
    eng::SetObjectSpecularPower(MoonObjects.Number(4), 15);
  }
  eng::SetObjectRotationXyz(o);
  // Mimas's map is shifted by half a turn of longitude, as its body object's is.
  if (o == MoonObjects.Number(7)) eng::ScrollObjectTexture(o, 0.5f, 0);
}

// ---- PushLooseFragments ----

void PushLooseFragments() {
  const int j = DestroyTarget;
  if (!FragmentIndex(j)) return;
  // Outside a system the scene is in the star field's scale.
  const bool inSystem = EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount;
  const double scale = inSystem ? SystemScale[EnteredSystemStar] : SceneScale;
  if (!(scale > 0)) return;
  const double metres = kMetresPerAu / scale;
  const FragmentRecord& from = FragmentTable[j];
  for (int i = 0; i < FragmentCount && FragmentIndex(i); ++i) {
    FragmentRecord& f = FragmentTable[i];
    if (i == j || !AsteroidIndex(f.parent)) continue;
    const AsteroidRecord& parent = AsteroidTable[f.parent];
    if (!parent.broken || !parent.split) continue;
    f.vx += 1 / (std::fabs(f.x - from.x) * metres + 0.1) / 10;
    f.vy += 1 / (std::fabs(f.y - from.y) * metres + 0.1) / 10;
    f.vz += 1 / (std::fabs(f.z - from.z) * metres + 0.1) / 10;
  }
}

// ---- DestroyBody ----

void DestroyBody(float speed) {
  if (ExplosionSpinRates.empty()) ExplosionSpinRates.resize(1);
  if (ExplosionTriangleSpeeds.empty()) ExplosionTriangleSpeeds.resize(1);
  if (DestroyTargetBody(speed)) return;
  if (EnteredSystemStar >= 0) {
    ItemCursor = EnteredSystemStar;
    UpdatePlanetarySystem();
  }
  UpdateAsteroidsGame();
}
