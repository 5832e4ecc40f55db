// The asteroids game's stages: a stage of rocks thrown at the defended planet or moon (or at
// the ship), the game's removal, and the repair of the bodies a game destroyed.
//
// Contents
//   LoadGameMaterial, LoadAsteroidModels, PlaceAsteroid, DressRockObject, MakeFragments
//   ShipViewBackToFive, ClockBackToNormal
//   SetRockUnlit
//   StartAsteroidsGame
//   RemoveAsteroidsGame
//   RestoreDestroyedBodies
#include <cmath>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "platform/engine/vecmat.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

using body_maps::MoonBodyObject, body_maps::MoonLayerObject, body_maps::PlanetBodyObject, body_maps::PlanetLayerObject;

// Builds a stage of rocks as table records with matching engine objects, removes it again, and
// brings back planets and moons that were destroyed. StartAsteroidsGame drives the build: material
// and models first, then each asteroid's placement, looks and fragment objects, and last the
// copying of every parent's motion into its pieces. The tables are tied together by row number,
// asteroid i owning fragment rows 4i to 4i + 3. Counts are clamped to the resource plan wherever
// rows are walked. Media that are already loaded stay for the next stage until RemoveAsteroidsGame
// deletes them.
constexpr int kPackFile = 1;
constexpr int kEarthRow = 123;
// Image numbers run downwards: eight textures from 549750 to 549743, then four normal maps from
// 549742 to 549739.
constexpr int kFirstTexture = 549750, kFirstNormalMap = 549742, kLastImage = 549739;
constexpr int kModelVariants = 5, kLoadedModels = 6;
constexpr int kFragmentsPerAsteroid = 4;
constexpr int kRemnantObjectBase = 535000;

// The twelve pictures in the pack's order, each into its image number.
constexpr struct {
  const char* name;
  int image;
} kRockImages[] = {
    {"dat0001\\rock-map4_v13_g.dds", 549750},       {"dat0001\\rock-map3_v13_r.dds", 549749},
    {"dat0001\\rock-map24_v13_g.dds", 549748},      {"dat0001\\rock-map25_v13_r.dds", 549747},
    {"dat0001\\rock-map4_v13_r.dds", 549746},       {"dat0001\\rock-map3_v13_g.dds", 549745},
    {"dat0001\\rock-map24_v13_r.dds", 549744},      {"dat0001\\rock-map25_v13_g.dds", 549743},
    {"dat0001\\rock-map4_normal_map.dds", 549742},  {"dat0001\\rock-map3_normal_map.dds", 549741},
    {"dat0001\\rock-map24_normal_map.dds", 549740}, {"dat0001\\rock-map25_normal_map.dds", 549739},
};

int AsteroidObject(int i) { return AsteroidObjects.Number(i); }
int FragmentObject(int j) { return AsteroidFragmentObjects.Number(j); }
int FragmentModel(int v) { return FragmentModelObjects.Number(v); }
int Rows(int count, int limit) { return count < 0 ? 0 : count > limit ? limit : count; }
int AsteroidRows() { return Rows(AsteroidCount, PlanAsteroids); }
int FragmentRows() { return Rows(FragmentCount, kFragmentsPerAsteroid * PlanAsteroids); }
bool InSystem() { return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount; }

// Random(20) - 10 and Random(50000), new for each use.
double R20() { return eng::Random(20) - 10; }
double R50() { return eng::Random(50000); }

// ColourVector is scratch space that each call overwrites, so nothing may be kept in it between
// calls.
void SetEffectVector(int effect, const char* name, float x, float y, float z) {
  eng::SetVector4(ColourVector, x, y, z, 0);
  eng::SetEffectConstantVector(effect, name, ColourVector);
}

// ---- Media ----

void LoadGameMaterial() {
  // Later stages find the effect loaded and skip this. RemoveAsteroidsGame deletes it, so the next
  // game comes through here again.
  if (!eng::EffectExists(AsteroidEffect)) {
    OpenPack("dat0001\\dat60084.orv", kPackFile);
    PackSkip("dat0001\\bitmap11.bmp");
    PackExtract("dat0001\\GGbump04c-lMap.fx", kPackFile);
    LoadEffectFile("dat0001\\GGbump04c-lMap.fx", AsteroidEffect);
    DeleteDataFile("dat0001\\GGbump04c-lMap.fx");
    eng::CloseFile(kPackFile);
    // Tested again because the load can fail. The rocks are then drawn without the effect, as
    // DressRockObject makes the same test.
    if (eng::EffectExists(AsteroidEffect)) {
      // Brings the light level to the 0 to 1 range: 51 becomes 0.2.
      const float a = AmbientLight / 255.0f;
      SetEffectVector(AsteroidEffect, "lightDir", 0, 0, 0);
      SetEffectVector(AsteroidEffect, "ambiColor", a, a, a);
      SetEffectVector(AsteroidEffect, "lightColor", 1, 1, 1);
      eng::SetEffectConstantFloat(AsteroidEffect, "specLevel", 0.2f);
      eng::SetEffectConstantFloat(AsteroidEffect, "specExpon", 0.1f);
    }
  }
  // The first picture stands for all twelve, both here and where they are deleted, so the set must
  // be loaded and removed as a whole.
  if (!eng::ImageExists(kFirstTexture)) {
    OpenPack("dat0001\\dat60113.orv", kPackFile);
    PackSkip("dat0001\\bitmap15.bmp");
    for (const auto& picture : kRockImages) PackLoadImage(picture.name, picture.image, TextureFlag);
    eng::CloseFile(kPackFile);
  }
}

// The number counts from 1, one above the variant index: index 4 with "full" ends in
// Asteroid_v13_5_full.dbo.
void ModelFileName(char* out, size_t size, int n, const char* kind) {
  std::snprintf(out, size, "Media\\Explosions\\Asteroids\\Asteroid_v13_%d_%s.dbo", n, kind);
}

void LoadAsteroidModels(int count) {
  OpenPack("dat0001\\dat60114.orv", kPackFile);
  PackSkip("dat0001\\bitmap4.bmp");
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) ShowLoadingProgress(int(i * 0.25 + 1));
    const int a = AsteroidObject(i);
    if (eng::ObjectExists(a)) eng::DeleteObject(a);
    // Rows 0 to 5 are read from the pack, row 5 being variant 1 again. From row 6 on an asteroid
    // is an instance of one of rows 0 to 4, so the loop has to run upwards; row 7 copies row 2.
    if (i < kLoadedModels) {
      char name[96];
      ModelFileName(name, sizeof name, i % kModelVariants + 1, "full");
      PackLoadObject(name, a);
    } else if (eng::ObjectExists(AsteroidObject(i % kModelVariants))) {
      eng::InstanceObject(a, AsteroidObject(i % kModelVariants));
    }
    if (eng::ObjectExists(a)) eng::HideObject(a);
  }
  eng::CloseFile(kPackFile);
}

// ---- Placement ----

// The body's place (kind 1 planet row, 5 moon row) at the current day number.
Vector3d BodyPlace(int kind, int row) {
  // Any kind other than 1 is read as a moon, so callers must have settled on 1 or 5 before.
  if (kind == 1) return {PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]};
  return {MoonPosX[row], MoonPosY[row], MoonPosZ[row]};
}

// Recomputes the entered system's positions for whatever DayNumber holds at the moment, which
// PlaceAsteroid uses to look ahead.
void UpdateSystemNow() {
  if (EnteredSystemStar <= -1) return;
  ItemCursor = EnteredSystemStar;
  UpdatePlanetarySystem();
}

// The kind the rocks are placed by: a planet of kind 0 or 9 (or a row outside the tables)
// counts as no body, so they come at the ship.
int PlacementKind(int row, int kind) {
  if (kind == 1) return row >= 0 && row < kPlanetRows && PlanetCatalog.kind[row] != 0 && PlanetCatalog.kind[row] != 9 ? 1 : 0;
  // A moon is accepted by its row alone; its kind is not looked at.
  if (kind == 5) return row >= 0 && row < kMoonRows ? 5 : 0;
  return 0;
}

void PlaceAsteroid(AsteroidRecord& a, int kind, int row) {
  const double S = SceneScale;
  double* p[3] = {&a.x, &a.y, &a.z};
  double* v[3] = {&a.vx, &a.vy, &a.vz};
  if (kind == 1 || kind == 5) {
    const Vector3d b = BodyPlace(kind, row);
    const double radius = kind == 1 ? BodyObjectRadius[row] : MoonObjectRadius[row];
    const double at[3] = {b.x, b.y, b.z};
    // The radius is added on all three axes, so the rock starts along the diagonal, about 1.73
    // radii from the body's centre before the random scatter.
    for (int c = 0; c < 3; ++c) *p[c] = at[c] + radius + R20() * S / 20000;
    const double day = DayNumber;
    // Looks 0.005 of a day, about 7 minutes, ahead so that the rock is aimed at where the body
    // will be. The day is put back at once, but the position tables keep the later places until
    // the update at the end.
    DayNumber += 0.005;
    UpdateSystemNow();
    DayNumber = day;
    const Vector3d moved = BodyPlace(kind, row);
    const double to[3] = {moved.x, moved.y, moved.z};
    const float period = PlanetCatalog.period[kEarthRow];
    // A speed scale from Earth's orbit, radius over period. A missing period gives 0, leaving only
    // the random part of the velocity.
    const double K = period != 0 ? double(PlanetCatalog.orbitRadius[kEarthRow]) / period : 0;
    // The divisor is negative, which turns the offset from the target into a velocity towards it:
    // 10 units beyond the target gives a negative speed on that axis.
    for (int c = 0; c < 3; ++c) *v[c] = (*p[c] - to[c]) * K * S / (-200000 - R50());
  } else {
    const double at[3] = {ShipPosition.x, ShipPosition.y, ShipPosition.z};
    // Around the ship the scatter is a hundred times finer than around a body, and the ship's size
    // takes the place of the radius.
    for (int c = 0; c < 3; ++c) *p[c] = at[c] + ShipSize + R20() * S / 2000000;
    for (int c = 0; c < 3; ++c) *v[c] = (*p[c] - at[c]) * S / (-200000 - R50());
  }
  // A small random push centred on zero: with a scale of 1000000 it is Random(100) - 50, times
  // 0.01, or roughly -0.5 to 0.5.
  for (int c = 0; c < 3; ++c) *v[c] += (eng::Random(int(std::trunc(std::trunc(S) / 10000))) - S / 20000) * double(0.01f);
  // Returns the bodies to the present day. Without it the next asteroid would be placed around the
  // position looked ahead to.
  if (kind == 1 || kind == 5) UpdateSystemNow();
}

void DressRockObject(int o, const AsteroidRecord& a) {
  SetRockUnlit(o);
  // The same factor is used in SplitAsteroid to size the whole fragment model, so pieces and model
  // agree in scale.
  const double f = 0.25 * BodyMeshFactor * BodyScale;
  eng::ScaleObject(o, float(f * a.scaleX), float(f * a.scaleY), float(f * a.scaleZ));
  eng::TextureObjectStage(o, 0, a.texture);
  eng::TextureObjectStage(o, 1, a.normalMap);
  if (eng::EffectExists(AsteroidEffect)) eng::SetObjectEffect(o, AsteroidEffect);
  eng::SetAlphaMappingOn(o, 45);
  eng::HideObject(o);
}

// A dead row: it never takes part and never keeps a stage alive.
void DeadFragment(FragmentRecord& f, int parent) {
  f = FragmentRecord{};
  f.parent = parent;
  // Both flags set together mark the row as dead for SetUpFragments, and broken alone keeps it out
  // of the split and the collisions.
  f.broken = f.crashed = 1;
}

// Asteroid i's rows 4i to 4i + 3 from limbs 1 to 4 of its variant's model; limbs past the
// fourth are dropped, rows a smaller model leaves are dead.
void MakeFragments(int i, const AsteroidRecord& a) {
  // Each variant's fragment model is loaded at its first use and shared afterwards: asteroid 7
  // finds the model of asteroid 2. The load reads from the pack BuildAsteroids holds open, so this
  // must run before that is closed.
  const int v = i % kModelVariants, M = FragmentModel(v);
  if (!eng::ObjectExists(M)) {
    char name[96];
    ModelFileName(name, sizeof name, v + 1, "4frag");
    PackLoadObject(name, M);
  }
  const int limbs = eng::ObjectExists(M) ? eng::ObjectLimbCount(M) : 0;
  if (eng::ObjectExists(M)) eng::HideObject(M);
  for (int k = 1; k <= kFragmentsPerAsteroid; ++k) {
    const int j = kFragmentsPerAsteroid * i + k - 1;
    if (j >= FragmentRows()) break;
    const int o = FragmentObject(j);
    if (eng::ObjectExists(o)) eng::DeleteObject(o);
    // Limb numbers start at 0 and the root is not used as a piece. A model with 5 limbs fills all
    // four rows, while one with 4 leaves the last row dead.
    if (k >= limbs) {
      DeadFragment(FragmentTable[j], i);
      continue;
    }
    FragmentTable[j] = FragmentRecord{};
    FragmentTable[j].parent = i;
    eng::MakeObjectFromLimb(o, M, k);
    // A piece that could not be cut is treated like a missing limb, so its row does not wait for
    // an object.
    if (!eng::ObjectExists(o)) {
      DeadFragment(FragmentTable[j], i);
      continue;
    }
    DressRockObject(o, a);
    eng::ExcludeObject(o);
  }
  if (eng::ObjectExists(M)) eng::ExcludeObject(M);
}

// Expects the asteroid objects from LoadAsteroidModels, since the sizes are measured on them.
void BuildAsteroids(int count, int kind, int row) {
  OpenPack("dat0001\\dat60115.orv", kPackFile);
  PackSkip("dat0001\\bitmap4.bmp");
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) ShowLoadingProgress(int(i * 0.5 + 1) + 25);
    AsteroidRecord& a = AsteroidTable[i];
    PlaceAsteroid(a, kind, row);
    a.angleX = eng::Random(360);
    a.angleY = eng::Random(360);
    a.angleZ = eng::Random(360);
    // Degrees per day: SplitAsteroid multiplies the spin by DayNumber. 180000 is 500 turns a day,
    // and the random part can about double it.
    a.spinX = 180000 + eng::Random(180000);
    a.spinY = 180000 + eng::Random(180000);
    a.spinZ = 180000 + eng::Random(180000);
    a.scaleX = float(75 + eng::Random(50));
    a.scaleY = float(75 + eng::Random(50));
    a.scaleZ = float(75 + eng::Random(50));
    // Records are used again by each stage, so the flags of the previous one have to be cleared.
    a.broken = a.split = a.crashed = a.near = 0;
    a.health = 100;
    a.nearKind = a.nearIndex = -1;
    // Texture and normal map stay matched because the picture table repeats its four rock maps in
    // one order. Asteroid 5 gets 549745 and 549741, both of map3.
    a.texture = kFirstTexture - i % 8;
    a.normalMap = kFirstNormalMap - i % 4;
    const int o = AsteroidObject(i);
    if (eng::ObjectExists(o)) {
      DressRockObject(o, a);
      // Measured after dressing, because the scaling done there decides the actual size.
      a.radius = eng::ObjectSizeActual(o, 1);
    } else {
      a.radius = 0;
    }
    // Comes last for the asteroid, as the pieces take over its scales and textures.
    MakeFragments(i, a);
  }
  eng::CloseFile(kPackFile);
}

// Fragments start where their parent is, whole; dead rows stay dead.
void SetUpFragments() {
  for (int j = 0; j < FragmentRows(); ++j) {
    FragmentRecord& f = FragmentTable[j];
    // Works because MakeFragments cleared each row just before: a piece that crashed in the last
    // stage would otherwise be taken for a dead row.
    if (f.broken && f.crashed) continue;  // a row its model has no limb for
    if (f.parent < 0 || f.parent >= PlanAsteroids) continue;
    const AsteroidRecord& p = AsteroidTable[f.parent];
    f.x = p.x, f.y = p.y, f.z = p.z;
    f.vx = p.vx, f.vy = p.vy, f.vz = p.vz;
    f.angleX = p.angleX, f.angleY = p.angleY, f.angleZ = p.angleZ;
    f.spinX = p.spinX, f.spinY = p.spinY, f.spinZ = p.spinZ;
    f.radius = eng::ObjectExists(FragmentObject(j)) ? eng::ObjectSizeActual(FragmentObject(j), 1) : 0;
    // A quarter of an asteroid's 100, and so a quarter of its damage to the hull on impact.
    f.health = 25;
    f.broken = f.crashed = f.near = 0;
    f.nearKind = f.nearIndex = -1;
  }
}

// ---- Camera and clock ----

void ShipViewBackToFive() {
  // Views up to 5 are kept as they are; only the higher ones are brought back.
  if (ShipCameraView <= 5) return;
  ShipCameraAttached = 1;
  if (eng::ObjectExists(ShipObject)) {
    // The camera takes the ship's orientation before the yaw and pitch of view 5 are added, since
    // those two are turns relative to the ship.
    eng::SetCameraToObjectOrientationCur(ShipObject);
    eng::RotateCameraCur(eng::ObjectAngleX(ShipObject), eng::ObjectAngleY(ShipObject), eng::ObjectAngleZ(ShipObject));
  }
  CameraNearRange = NormalNearRange;
  eng::SetCameraRange(0, CameraNearRange, CameraFarRange);
  if (eng::ObjectExists(ShipObject)) eng::ShowLimb(ShipObject, ShipViewLimb);
  ShipPosition = {};
  ShipCameraView = 5;
  eng::YawCamera(0, ShipViewYaw[5]);
  eng::PitchCamera(0, ShipViewPitch[5]);
  ShipMouseCamera = 1;
  ShipFreeView = 0;
  // The matrices are fetched again only when the field of view changed, because the projection
  // depends on it.
  if (CameraFov != 55) {
    CameraFov = 55;
    eng::SetCameraFovCur(55);
    eng::GetProjectionMatrix(CameraMatrices.Number(0));
    eng::GetViewMatrix(CameraMatrices.Number(1));
    eng::GetWorldMatrix(CameraMatrices.Number(2));
  }
  if (UserTipsOn) SetControlHelpTexts();
}

void ClockBackToNormal() {
  if (TimeSpeed == 0) return;
  TimeSpeed = 0;
  TimeMode = 11;
  // The steps feed one another: the advanced clock gives universal time, that gives the hours, and
  // the day number is computed last. At 6 h 30 min 36 s the hours are 6.51.
  AdvanceSimClock();
  ComputeUniversalTime();
  UniversalHours = UniversalTime.hour + SimCalendar.minute / 60.0 + SimCalendar.second / 3600.0;
  // Saved before the next statement overwrites it.
  PreviousDayNumber = DayNumber;
  DayNumber = ComputeDayNumber(int(std::trunc(UniversalTime.year)), int(std::trunc(UniversalTime.month)));
  if (SpaceshipModeActive) {
    // The ship is updated once for the new day number with a step of 0. Afterwards the step is 1,
    // whatever it was before.
    ShipFrameStep = 0;
    UpdateSpaceship();
    ShipFrameStep = 1;
  }
}

// ---- Repair ----

void RebuildShown(int object, int row, int role) {
  InstanceBodyObject(object, row, role);
  eng::IncludeObject(object);
  eng::ShowObject(object);
}

void DeleteRemnantObjects(int ordinal) {
  // A remnant has two objects placed evenly about the base number: ordinal 4 uses 535005 and
  // 534995. When the first is absent the second is not looked for.
  const int cone = kRemnantObjectBase + 1 + ordinal;
  if (!eng::ObjectExists(cone)) return;
  eng::DeleteObject(cone);
  if (eng::ObjectExists(kRemnantObjectBase - 1 - ordinal)) eng::DeleteObject(kRemnantObjectBase - 1 - ordinal);
}

void CancelExplosionOf(int object) {
  for (int k = 0; k < ExplosionSlotsUsed && k < kExplosionSlots; ++k) {
    if (ExplosionSlots[k].object != object) continue;
    // Only an explosion that has started is cancelled, and the search ends at the first slot
    // holding the object.
    if (ExplosionSlots[k].startTime > 0) CancelMeshExplosion(object);
    return;
  }
}

// Decides whether a layer object has to be rebuilt along with the body. At star 0 only kinds 16 to
// 18 have one; elsewhere all kinds except 3 and 4 do.
bool PlanetLayered(int s, int kind) { return s == 0 ? kind >= 16 && kind <= 18 : kind != 3 && kind != 4; }
bool MoonLayered(int s, int m) { return s == 0 ? m == 8 : MoonCatalog.kind[m] != 3 && MoonCatalog.kind[m] != 4; }

bool RestoreMoons(int b) {
  bool restored = false;
  const int first = PlanetCatalog.firstMoon[b], count = PlanetCatalog.moonCount[b];
  for (int m = first < 0 ? 0 : first; m < first + count && m < kMoonRows; ++m) {
    if (MoonDestroyed[m]) {
      MoonDestroyed[m] = 0;
      MoonRemnantShown[m] = 0;
      DeleteRemnantObjects(MoonStellarBodyOrdinal[m]);
      MoonIntegrity[m] = 100;
      restored = true;
      if (MoonLayered(EnteredSystemStar, m)) RebuildShown(MoonLayerObject(m), m, kRoleMoonLayer);
      RebuildShown(MoonBodyObject(m), m, kRoleMoon);
    }
    // Done for intact moons as well, since one may have an explosion running without being marked
    // destroyed.
    CancelExplosionOf(MoonBodyObject(m));
  }
  return restored;
}

}  // namespace

// ---- SetRockUnlit ----

void SetRockUnlit(int o) {
  // Clears the engine's own lighting, fog and material colours on the rock; AsteroidEffect carries
  // its own light constants.
  eng::SetObjectLight(o, 0);
  eng::SetObjectAmbient(o, 0);
  eng::SetObjectFog(o, 0);
  eng::ColorObject(o, 0);
  eng::SetObjectAmbience(o, 0);
  eng::SetObjectSpecular(o, 0);
  eng::SetObjectEmissive(o, 0);
  eng::SetObjectSpecularPower(o, 0);
}

// ---- StartAsteroidsGame ----

void StartAsteroidsGame(int bodyIndex, int bodyKind) {
  DefendedBody = bodyIndex;
  DefendedBodyKind = bodyKind;
  // The defended body is stored as it was passed, but the rocks are placed by the checked kind,
  // which is 0 when the row cannot be used.
  const int kind = PlacementKind(bodyIndex, bodyKind);
  // Read before the stage number is raised at the end; the later tests in this function depend on
  // this saved value.
  const bool first = AsteroidStage == 0;
  if (first) {
    AsteroidCount = InitialAsteroidCount;
    FragmentCount = kFragmentsPerAsteroid * AsteroidCount;
  }
  UpdateAsteroidsGame();
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                first ? (LanguageFlag == 0 ? "Starting asteroids game..." : "Iniciando juego de asteroides...")
                      : (LanguageFlag == 0 ? "Loading next stage..." : "Cargando siguiente fase..."));
  ShowLoadingProgress(0);
  LoadGameMaterial();
  // Taken after the first stage has set the count, and clamped, so no rock is built beyond the
  // plan.
  const int count = AsteroidRows();
  LoadAsteroidModels(count);
  BuildAsteroids(count, kind, bodyIndex);
  CancelAsteroidExplosions();
  ShowLoadingProgress(75);
  // Has to follow BuildAsteroids, which places the parents whose position and motion are copied
  // here.
  SetUpFragments();
  AsteroidsGameActive = 1;
  HullBreached = 0;
  // Score and hull carry over from stage to stage; only the breach flag above is cleared each
  // time.
  if (first) {
    AsteroidScore = 0;
    HullIntegrity = 100;
    HullShown = 100;
  }
  ShowLoadingProgress(100);
  LoadingMessage[0] = 0;
  // Bodies lost in an earlier game return when a new one begins, while those lost between stages
  // stay destroyed.
  if (first) RestoreDestroyedBodies();
  if (StatsPanelShown != 0) FadingOut.statistics = 1;
  ShipViewBackToFive();
  AsteroidStage += 1;
  StageStartTime = FrameTime;
  ClockBackToNormal();
  if (AsteroidStage == 1) MouseCombatMode = 1;
}

// ---- RemoveAsteroidsGame ----

void RemoveAsteroidsGame() {
  // Walks the current counts, so these must still be the ones the objects were made with. The
  // stage number and the score are left as they are.
  for (int i = 0; i < AsteroidRows(); ++i)
    if (eng::ObjectExists(AsteroidObject(i))) eng::DeleteObject(AsteroidObject(i));
  for (int v = 0; v < kModelVariants; ++v)
    if (eng::ObjectExists(FragmentModel(v))) eng::DeleteObject(FragmentModel(v));
  for (int j = 0; j < FragmentRows(); ++j)
    if (eng::ObjectExists(FragmentObject(j))) eng::DeleteObject(FragmentObject(j));
  if (eng::EffectExists(AsteroidEffect)) eng::DeleteEffect(AsteroidEffect);
  if (eng::ImageExists(kFirstTexture))
    for (int image = kFirstTexture; image >= kLastImage; --image) eng::DeleteImage(image);
  CancelAsteroidExplosions();
  AsteroidsGameActive = 0;
  MouseCombatMode = 0;
}

// ---- RestoreDestroyedBodies ----

void RestoreDestroyedBodies() {
  if (!InSystem()) return;
  const int s = EnteredSystemStar;
  // Remembers whether anything came back, because the screen effects and the costly reload at the
  // end are needed only then.
  bool restored = false;
  const int first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
  for (int b = first < 0 ? 0 : first; b < first + count && b < kPlanetRows; ++b) {
    if (PlanetDestroyed[b]) {
      PlanetDestroyed[b] = 0;
      PlanetRemnantShown[b] = 0;
      DeleteRemnantObjects(PlanetStellarBodyOrdinal[b]);
      PlanetIntegrity[b] = 100;
      restored = true;
      if (PlanetLayered(s, PlanetCatalog.kind[b])) RebuildShown(PlanetLayerObject(b), b, kRolePlanetLayer);
      RebuildShown(PlanetBodyObject(b), b, kRolePlanet);
    }
    // Outside the test for destroyed planets, so an explosion running on an intact planet is
    // cancelled too.
    CancelExplosionOf(PlanetBodyObject(b));
    // The call must be made for each planet; joined to the flag by a short-circuit it would be
    // skipped after the first success.
    if (RestoreMoons(b)) restored = true;
  }
  if (!restored) return;
  BackgroundColourLevel = 0;
  // The level set above is only a variable, so the colour held by the effect is set to black
  // separately.
  if (eng::EffectExists(ScreenColourQuadEffect)) SetEffectVector(ScreenColourQuadEffect, "BackgroundColor", 0, 0, 0);
  HeatHazeLevel = 0;
  ApplyAmbientLight();
  for (int k = 0; k < kRemnantSlots; ++k) RemnantDone[k] = 0, RemnantProgress[k] = 0;
  RemnantMaxProgress = 0;
  // Comes last, when the destroyed flags are cleared and the remnant slots are empty.
  ReloadPlanetObjects(s);
}
