// The objects of a star that comes within its object range: its glowing textured sphere (or
// close-up model), the flattened shell and point lights of a fast rotator, the marker of a
// star with stellar bodies, corona and heat haze; for the galactic centre its black hole.
//
// Contents
//   Shared helpers (body radius and plane, pack effects, colour constant)
//   The black hole of the galactic centre
//   The star object, its orientation and shell
//   CreateStarObjects
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/lights.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "platform/engine/vecmat.h"
#include "spaceship/spaceship.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// Solar radii per unit of the catalogue radius (single precision, widened).
constexpr double kSolarRadii = 109.12271881103516;

}  // namespace

// ---- Shared helpers ----

float StarBodyRadius(int s) {
  // Row 0 means no link. The planet row is tried first, then the moon row, and the star's own
  // catalogue radius serves when neither lies inside its table.
  if (StarPlanetRow[s] > 0 && StarPlanetRow[s] < kPlanetRows) return PlanetCatalog.radius[StarPlanetRow[s]];
  if (StarMoonRow[s] > 0 && StarMoonRow[s] < kMoonRows) return MoonCatalog.radius[StarMoonRow[s]];
  return StarCatalog.radius[s];
}

// Tests for non-zero alone, without the range checks of StarBodyRadius. A link that lies outside
// both tables therefore still counts as listed, and StarBodyPlaneAngles then hands back
// SystemOrientation.
bool IsListedAsBody(int s) { return StarPlanetRow[s] != 0 || StarMoonRow[s] != 0; }

// Starts from SystemOrientation and replaces it when the linked row has a plane of its own. A
// planet row needs a non-zero inclination. For a moon row the fixed tilt goes before the computed
// one. A row with inclination 0 and no fixed tilt keeps the system's angles.
void StarBodyPlaneAngles(int s, float a[3]) {
  const float* from = SystemOrientation;
  const int p = StarPlanetRow[s], m = StarMoonRow[s];
  if (p > 0 && p < kPlanetRows) {
    if (PlanetCatalog.inclination[p] != 0) from = BodyTiltAngles[p];
  } else if (m > 0 && m < kMoonRows) {
    // Static because the pointer is read after this block has ended. The angles are copied into
    // the caller's array before the return, so the next call may overwrite them.
    static float fixed[3];
    if (MoonCatalog.fixedTilt[m]) {
      fixed[0] = MoonCatalog.tiltX[m];
      fixed[1] = MoonCatalog.tiltY[m];
      fixed[2] = MoonCatalog.tiltZ[m];
      from = fixed;
    } else if (MoonCatalog.inclination[m] != 0) {
      from = MoonTiltAngles[m];
    }
  }
  for (int k = 0; k < 3; ++k) a[k] = from[k];
}

void TurnToBodyPlane(int object, int s) {
  if (!IsListedAsBody(s)) return;
  float a[3];
  StarBodyPlaneAngles(s, a);
  eng::RotateObject(object, a[0], a[1], a[2]);
}

// Does nothing when the effect number is already taken, so callers may ask again for each star. If
// the member cannot be taken, the effect stays absent and the pack on file 1 is still closed.
void LoadPackEffect(const char* pack, const char* skipped, int effect) {
  if (eng::EffectExists(effect)) return;
  OpenPack(pack, 1);
  PackSkip(skipped);
  std::vector<uint8_t> bytes;
  if (TakePackMember(1, bytes)) eng::LoadEffectFromMemory(bytes.data(), bytes.size(), effect);
  eng::CloseFile(1);
}

// Vector 23 is a scratch vector that other code also fills, so it is set and handed to the effect
// in one go. With the solar filter on, a channel of 255 becomes 0.95 instead of 1.
void SetStarColourConstant(int effect, int s, float w) {
  float k = SolarFilterOn ? 0.95f : 1.0f;
  eng::SetVector4(23, StarCatalog.colourR[s] / 255.0f * k, StarCatalog.colourG[s] / 255.0f * k,
                  StarCatalog.colourB[s] / 255.0f * k, w);
  eng::SetEffectConstantVector(effect, "colour", 23);
}

// ---- The black hole of the galactic centre ----

namespace {

// Part k is object number star + k. DeleteBlackHoleModel counts the same offsets from the star's
// index, so a part that changes its number here must change there too.
int BlackHolePart(int star, int k) { return star + k; }

// The parts' scale factors as multiples of the solar-radius factor.
void ScaleAll(int object, double factor, double radius) {
  float s = float(factor * radius * BodyScale);
  eng::ScaleObject(object, s, s, s);
}

// Reads from the pack the caller has opened, so it belongs between OpenPack and CloseFile.
void LoadPart(int object, const char* member, int image) {
  PackLoadObject(member, object);
  eng::TextureObject(object, image);
}

// Every part glows in the centre's colour less 65, unlit, additive and without depth writes.
void BlackHoleLook(int object, uint32_t emissive) {
  eng::SetObjectEmissive(object, emissive);
  eng::FadeObject(object, 10000);
  eng::SetObjectAmbient(object, 0);
  eng::SetObjectLight(object, 0);
  eng::SetObjectSpecular(object, 0);
  eng::SetObjectCull(object, 0);
  eng::GhostObjectOn(object);
  eng::DisableObjectZWrite(object);
}

}  // namespace

// Loads or instances the parts first, then scales them, gives them their look and glues them to
// part 1, so that moving or turning that base carries the whole model. The rings are instances of
// UranusRingMasterObject, which has to exist before this runs.
void CreateBlackHoleModel(int s) {
  const double r = StarCatalog.radius[s];
  const int base = BlackHolePart(s, 1);
  const int exhaust = BlackHoleExhaustImages.Number(2);  // image 30010
  OpenPack("dat0001\\dat05417.orv", 1);
  PackSkip("dat0001\\object17.3ds");
  LoadPart(base, "dat0001\\bh-disco-superior1.dbo", BlackHoleImage);
  LoadPart(BlackHolePart(s, 6), "dat0001\\bh-disco-inferior1.dbo", BlackHoleImage);
  if (RingShaderOn) {
    LoadRingEffect(base, 0, 1, kCataloguePlanetRows - 1);
    LoadRingEffect(BlackHolePart(s, 6), 0, 1, kCataloguePlanetRows - 1);
  }
  LoadPart(BlackHolePart(s, 21), "dat0001\\bh-ConoCentral1.dbo", BlackHoleImage);
  // Part 22 shares the mesh of part 21 but gets a texture of its own, stored under an image number
  // equal to its object number. DeleteBlackHoleModel frees that image separately.
  eng::InstanceObject(BlackHolePart(s, 22), BlackHolePart(s, 21));
  PackLoadImage("dat0001\\CONO-BlackHole3-lo.jpg", BlackHolePart(s, 22), TextureFlag);
  eng::TextureObject(BlackHolePart(s, 22), BlackHolePart(s, 22));
  PackLoadObject("dat0001\\bh-centro1.dbo", BlackHolePart(s, 2));
  PackLoadImage("dat0001\\blackdot.jpg", BlackHolePart(s, 2), TextureFlag);
  eng::TextureObject(BlackHolePart(s, 2), BlackHolePart(s, 2));
  LoadPart(BlackHolePart(s, 3), "dat0001\\bh-exit-1.dbo", exhaust);
  // The second exit is the first one's mesh turned half round about X, so the two point in
  // opposite directions.
  eng::InstanceObject(BlackHolePart(s, 4), BlackHolePart(s, 3));
  eng::XRotateObject(BlackHolePart(s, 4), 180);
  eng::TextureObject(BlackHolePart(s, 4), exhaust);
  eng::InstanceObject(BlackHolePart(s, 5), UranusRingMasterObject);
  eng::XRotateObject(BlackHolePart(s, 5), 90);
  eng::TextureObject(BlackHolePart(s, 5), exhaust);
  // Parts 7 to 20. The random angle is multiplied by k + 1 and can pass a full turn, hence
  // NormalizeAngle. The random scroll keeps the shared texture from lining up on neighbouring
  // rings: a draw of 40 shifts it by -0.6.
  for (int k = 0; k <= 13; ++k) {
    int ring = BlackHolePart(s, 7 + k);
    eng::InstanceObject(ring, UranusRingMasterObject);
    eng::RotateObject(ring, 90, float(NormalizeAngle(double(k + 1) * eng::Random(360))), 0);
    eng::ScrollObjectTexture(ring, -0.015f * float(eng::Random(66)), 0);
    eng::TextureObject(ring, exhaust);
  }
  LoadPart(BlackHolePart(s, 25), "dat0001\\bh-anillo-central3.dbo", exhaust);
  eng::ScrollObjectTexture(BlackHolePart(s, 25), -0.015f * float(eng::Random(66)), 0);
  eng::CloseFile(1);

  // Scales: the disks 100 x 98.5 x 100 solar radii, the cone the disks' over 11.6 (grown
  // later by the scene), the rings by the table.
  const float disc = float(100 * kSolarRadii * r * BodyScale), discY = float(98.5 * kSolarRadii * r * BodyScale);
  eng::ScaleObject(base, disc, discY, disc);
  eng::ScaleObject(BlackHolePart(s, 6), disc, discY, disc);
  ScaleAll(BlackHolePart(s, 2), 10 * kSolarRadii, r);
  // One factor for each of parts 7 to 20, in order. They fall steadily, so rings made from the
  // same mesh nest inside one another and inside part 5, which has factor 14.
  static const double kRingFactors[14] = {12,  10.4, 8.9, 7.7, 6.7, 5.8, 5, 4.4, 3.8, 3.3, 2.8, 2.4, 2.1, 1.9};
  ScaleAll(BlackHolePart(s, 5), 14 * kSolarRadii, r);
  for (int k = 0; k <= 13; ++k) ScaleAll(BlackHolePart(s, 7 + k), kRingFactors[k] * kSolarRadii, r);
  ScaleAll(BlackHolePart(s, 25), 2 * kSolarRadii, r);
  // The exits and the cones start with no extent, so nothing of them shows until they are scaled
  // up.
  for (int k : {3, 4, 21, 22}) eng::ScaleObject(BlackHolePart(s, k), 0, 0, 0);

  // Lowers each channel by 65, so 255 becomes 190.
  const uint32_t glow = eng::Rgb(StarCatalog.colourR[s] - 65, StarCatalog.colourG[s] - 65, StarCatalog.colourB[s] - 65);
  // Part 2 is missing from this list on purpose: it has to stay black, and the additive look would
  // make black add nothing to the picture. Part 1 is the base and cannot be glued to itself.
  for (int k : {1, 6, 21, 22, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25}) {
    int part = BlackHolePart(s, k);
    BlackHoleLook(part, glow);
    if (k != 1) eng::GlueObjectToLimb(part, base, 0);
  }
  eng::SetObjectEmissive(BlackHolePart(s, 2), eng::Rgb(0, 0, 0));
  eng::GlueObjectToLimb(BlackHolePart(s, 2), base, 0);
  // Has to follow the loop above, because BlackHoleLook switches the light off on these two parts
  // as well.
  for (int k : {21, 22}) {
    eng::SetObjectLight(BlackHolePart(s, k), 1);
    eng::FadeObjectInt(BlackHolePart(s, k), 100);
  }

  // The disk's axis in vector 9133: object +1 turned and moved 100 units forward, measured
  // and moved back.
  constexpr int kDiskAxisVector = 9133;
  // The turn comes first because MoveObject goes along the direction the object faces. Subtracting
  // the start position leaves a vector 100 units long wherever the star stands, and normalising
  // brings it to length 1.
  eng::RotateObject(base, -90, 0, -100);
  float x0 = eng::ObjectPositionX(base), y0 = eng::ObjectPositionY(base), z0 = eng::ObjectPositionZ(base);
  eng::MoveObject(base, 100);
  eng::SetVector3(kDiskAxisVector, eng::ObjectPositionX(base) - x0, eng::ObjectPositionY(base) - y0,
                  eng::ObjectPositionZ(base) - z0);
  eng::MoveObject(base, -100);
  eng::NormalizeVector3(kDiskAxisVector, kDiskAxisVector);
  eng::MakeLight(BlackHoleLight);
  eng::SetPointLight(BlackHoleLight, float(StarCatalog.x[s]), float(StarCatalog.y[s]), float(StarCatalog.z[s]));
  eng::ColorLightRgb(BlackHoleLight, 255, 255, 255);
  eng::SetLightRange(BlackHoleLight, float(SceneScale * 500));
}

// ---- The star object, its orientation and shell ----

namespace {

bool MediumOrBetterObjects() { return RecordIs(3, "hiob") || RecordIs(3, "exob") || RecordIs(3, "meob"); }

// A close-up model for a star linked to a moon row with one (oblateness 90 or more); the
// plain sphere stands in when the model cannot be loaded.
void MakeStarObject(int i) {
  const int object = StarObjects.Number(i);
  const int link = StarBodyLink[i];
  // The test on link + 1 keeps the reads of the following moon row inside the table. Link 0 means
  // that the star has no linked row.
  if (link < 1 || link + 1 >= kMoonRows || StarCatalog.oblateness[i] < 90) {
    eng::InstanceObject(object, SphereMasterObject);
    return;
  }
  const int closeKind = MoonCatalog.closeKind[link + 1];
  if (closeKind == 4) {
    OpenPack("dat0001\\dat06918.orv", 1);
    PackSkip("dat0001\\object11.3ds");
    PackLoadObject("dat0001\\124Aa.dbo", object);
  } else {
    // File names follow from the link: link 12 opens dat05430.orv (12 + 5418) and takes 12Aa.dbo
    // from it.
    char pack[64], model[64];
    std::snprintf(pack, sizeof pack, "dat0001\\dat0%d.orv", link + 5418);
    std::snprintf(model, sizeof model, "dat0001\\%dAa.dbo", link);
    OpenPack(pack, 1);
    PackSkip("dat0001\\object19.3ds");
    PackLoadObject(model, object);
  }
  eng::CloseFile(1);
  if (!eng::ObjectExists(object)) {
    eng::InstanceObject(object, SphereMasterObject);
    return;
  }
  // FixObjectPivot makes the half turn part of the model, so the rotations set later in
  // OrientStarObject start from it instead of replacing it.
  eng::YRotateObject(object, 180);
  eng::FixObjectPivot(object);
  ResetBodyMaterial(object);
  // Particles are loaded when the linked moon row and the next one belong to the same planet row.
  // StarBodyParticleMark records this, and TearDownStarObjects reads it to remove the particles
  // and raise the amount again.
  if ((closeKind == 1 || closeKind == 2) && MoonCatalog.planetRow[link] == MoonCatalog.planetRow[link + 1]) {
    StarBodyParticleMark[i] = 1;
    BodyParticleFlag[link] = 1;
    LoadBodyParticles(MoonCatalog.planetRow[link] + 1, link, link + 1);
    BodyParticleAmount = MediumOrBetterObjects() ? 50 : 25;
  }
}

// Oblateness is the height in percent of the width: 100 gives a sphere, 80 a body whose height is
// four fifths of its width.
void ScaleStarObject(int i, double unit, double r) {
  float xz = float(100 * unit * r), y = float(StarCatalog.oblateness[i] * unit * r);
  eng::ScaleObject(StarObjects.Number(i), xz, y, xz);
}

// The branches are tried in order and the first match sets the tilt. Star 0 without a variable
// type and with oblateness of 90 or more gets none. The block at the end overrides the result for
// a star that is linked or listed as a body.
void OrientStarObject(int i, double unit, double r) {
  const int object = StarObjects.Number(i);
  const StarColumns& c = StarCatalog;
  const float ob = c.oblateness[i];
  if (c.variableType[i] == 3 || ob < 90) {
    eng::ZRotateObject(object, StarTiltZ[i]);
    ScaleStarObject(i, unit, r);
  } else if (c.variableType[i] > 0 && c.variableFactor[i] > 0) {
    eng::SetObjectRotationZyx(object);
    eng::XRotateObject(object, StarTiltX[i]);
  } else if (c.variableType[i] > 0) {
    eng::ZRotateObject(object, StarTiltZ[i]);
  } else if (i != 0) {
    // A distance of 300 with radius 5 gives 60 and tilts about X; with radius 3 it gives 100 and
    // tilts about Z. The oblateness test already holds here, since the first branch took the lower
    // values.
    if (c.distance[i] / c.radius[i] < 80 && ob >= 90) {
      eng::SetObjectRotationZyx(object);
      eng::XRotateObject(object, StarTiltX[i]);
    } else {
      eng::ZRotateObject(object, StarTiltZ[i]);
    }
  }
  if (StarBodyLink[i] != 0 || IsListedAsBody(i)) {
    // Drops the tilt set above. A star that has a link but is not listed keeps this zero rotation,
    // because TurnToBodyPlane returns at once for it.
    eng::SetObjectRotationXyz(object);
    eng::RotateObject(object, 0, 0, 0);
    // ItemCursor is lent to ComputeOrbitPlanes for this star and then put back, so the caller's
    // cursor survives. The planes are computed before TurnToBodyPlane reads the tilt angles.
    const int cursor = ItemCursor;
    ItemCursor = i;
    ComputeOrbitPlanes();
    ItemCursor = cursor;
    TurnToBodyPlane(object, i);
  }
}

void MakeFlattenedShell(int i, double unit, double r) {
  const StarColumns& c = StarCatalog;
  const int shell = FlattenedStarObjects.Number(i), object = StarObjects.Number(i);
  const float ob = c.oblateness[i];
  if (ob >= 90) {
    eng::HideObject(shell);
    return;
  }
  eng::InstanceObject(shell, SaturnRingMasterObject);
  // The flatter the star, the wider its shell: oblateness 80 gives the factors 60, 80, 60, while
  // 60 gives 80, 60, 80.
  eng::ScaleObject(shell, float((140 - ob) * unit * r), float(ob * unit * r), float((140 - ob) * unit * r));
  eng::TextureObject(shell, BlackHoleExhaustImages.Number(ColourClassOf(c.colourClass[i])));
  eng::RotateObject(shell, StarTiltX[i], 0, StarTiltZ[i]);
  eng::SetObjectLight(shell, 0);
  eng::GhostObjectOnMode(shell, 0);
  eng::DisableObjectZWrite(shell);
  if (RealStarColours) {
    // The effect number depends on the detail level and not on the star, so the load happens once
    // while the constants are written again for each shell.
    const int effect = StarFadeEffects.Number(EffectDetailLevel);
    eng::TextureObject(shell, BlackHoleExhaustImages.Number(3));
    // "MOD 3d OBJECT Stars-fade-scroll.fx"
    LoadPackEffect("dat0001\\dat13001.orv", "dat0001\\bitmap2.bmp", effect);
    SetStarColourConstant(effect, i, 0);
    eng::SetEffectConstantFloat(effect, "fade", 0.5f);
    eng::SetEffectConstantFloat(effect, "offset_UV", 0.05f);
    eng::SetObjectEffect(shell, effect);
  }
  eng::ShowObject(shell);
  // Two lights stand at the star's own position, under numbers i and i + 1, the pair
  // TearDownStarObjects deletes. The star then becomes a lit object, which undoes the unlit, fully
  // faded-up state CreateStarObjects gave it, so this must run after that. Oblateness 80 gives a
  // fade of 220.
  if (c.multipleCode[i] < 1) {
    const float range = float(r * 500 * kSolarRadii * BodyScale);
    for (int light : {StarPointLights.Number(i), StarPointLights.Number(i + 1)}) {
      eng::MakeLight(light);
      eng::SetPointLight(light, float(c.x[i]), float(c.y[i]), float(c.z[i]));
      eng::ColorLightRgb(light, 255, 255, 255);
      eng::SetLightRange(light, range);
    }
    eng::SetObjectLight(object, 1);
    eng::FadeObject(object, 300 - ob);
    if (!CameraInsideNebula) eng::SetAmbientLight(35);
  }
  // Replaces the tilt set above for a listed star, so that the shell lies in the same plane as the
  // star. OrientStarObject has run ComputeOrbitPlanes by then.
  if (StarBodyLink[i] != 0 || IsListedAsBody(i)) TurnToBodyPlane(shell, i);
}

void MakeBodiesMarker(int i, double r) {
  const int marker = StarBodyMarkerObjects.Number(i);
  // An existing marker ends the work here, so its light is not made twice and GalleryLightFade is
  // not restarted.
  if (eng::ObjectExists(marker)) return;
  eng::MakeObjectSphere(marker, 110, 2, 4);
  float s = float(50 * kSolarRadii * r * BodyScale);
  eng::ScaleObject(marker, s, s, s);
  eng::SetObjectEmissive(marker, eng::Rgb(255, 255, 255));
  eng::SetObjectWireframe(marker, 1);
  eng::SetObjectCull(marker, 0);
  eng::GhostObjectOn(marker);
  eng::DisableObjectZWrite(marker);
  eng::TextureObject(marker, BluePointImage);
  const int light = StarBodyMarkerLights.Number(i);
  eng::MakeLight(light);
  eng::SetPointLight(light, float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i]));
  eng::ColorLightRgb(light, 255, 255, 255);
  eng::SetLightRange(light, float(110 * kSolarRadii * r * BodyScale));
  GalleryLightFade = 1000;
}

void MakeHeatHaze(int i, double r) {
  if (!HeatHazeOn) return;
  if (!eng::ObjectExists(StarHeatHazeObjects.Number(0))) LoadHeatHaze(StarHeatHazeObjects.Number(0), 0, 0);
  // Ten times the horizontal factor that ScaleStarObject uses for the same radius.
  float s = float(SphereUnitScale * 10 * 100 * kSolarRadii * r * BodyScale);
  eng::ScaleObject(StarHeatHazeObjects.Number(0), s, s, s);
  eng::ScaleObject(StarHeatHazeObjects.Number(1), s, s, s);
  // Bodies take every second number after the star's own 0 and 1: body 1 gets 2, body 2 gets 4,
  // body 3 gets 6.
  if (HasStellarBodies[i])
    for (int k = 1; k <= StarStellarBodyCount[i]; ++k) LoadHeatHaze(StarHeatHazeObjects.Number(2 + 2 * (k - 1)), 0, k);
  // Uses the number and ordinal that the loop above would give to a second body.
  if (i == kGalacticCentre) LoadHeatHaze(StarHeatHazeObjects.Number(4), 0, 2);
}

}  // namespace

// ---- CreateStarObjects ----

void CreateStarObjects(int i) {
  // Serves the star and the heat haze. CreateBlackHoleModel reads the catalogue radius itself.
  const double r = StarBodyRadius(i);
  if (i == kGalacticCentre) {
    CreateBlackHoleModel(i);
  } else {
    // StarUnitScale is the sphere master's unit scale.
    const double unit = SphereUnitScale * kSolarRadii * BodyScale;
    const StarColumns& c = StarCatalog;
    const int object = StarObjects.Number(i);
    MakeStarObject(i);
    // Drawn after the glare and flare billboards, which lie over everything: a star near
    // enough to be a disc shows its own surface in its own colours, its glare around it.
    eng::SetObjectLateRenderOn(object);
    eng::TextureObject(object, SurfaceMapImages.Number(ColourClassOf(c.colourClass[i])));
    ScaleStarObject(i, unit, r);
    eng::SetObjectEmissive(object, eng::Rgb(c.colourR[i] - 65, c.colourG[i] - 65, c.colourB[i] - 65));
    eng::FadeObject(object, 10000);
    eng::SetObjectLight(object, 0);
    // The order matters: orientation may rescale the star, and the shell may switch its light and
    // fade from the values set just above.
    OrientStarObject(i, unit, r);
    MakeFlattenedShell(i, unit, r);
    if (HasStellarBodies[i]) MakeBodiesMarker(i, r);
  }
  // A pending request loads the coronas even while the level is still 0.
  if (CoronaEffectLevel > 0 || CoronaLevelRequestPending) ForEachMemberSlot(i, LoadMemberCorona);
  MakeHeatHaze(i, r);
}
