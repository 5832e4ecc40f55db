// LoadSpaceship: the definition turned into the ship that flies, object 550000, with its limbs
// measured, mapped and lit, its gauges and lasers, its physical factors, its place before the
// camera and the flight state it starts from.
//
// Contents
//   The model and its stand-ins
//   Translucent limbs and the limbs' sizes
//   The physics
//   The lasers
//   The limbs' level of detail
//   LoadSpaceship
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/mesh.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "platform/os/menu.h"
#include "platform/os/messagebox.h"
#include "spaceship/ship_model.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

SpaceshipDefinitionRecord& Ship() { return SpaceshipDefinition; }

// The limbs the walks below reach: the definition's count, at most 64.
int LimbsInUse() { return std::clamp(Ship().LimbCount, 0, PlanShipLimbs); }

void Progress(int percent) { ShowLoadingProgress(percent); }

void CopyText(char* to, const char* from, size_t size) {
  std::strncpy(to, from, size - 1);
  to[size - 1] = 0;
}

// ---- The model and its stand-ins ----

bool LoadPackedModel(int n) {
  char pack[40], member[40];
  std::snprintf(pack, sizeof pack, "dat0001\\dat%d.orv", 13057 + n);
  std::snprintf(member, sizeof member, "dat0001\\Spaceship%d.dbo", n);
  OpenPack(pack, 1);
  for (int k = 1; k <= 9; ++k) {
    char placeholder[32];
    std::snprintf(placeholder, sizeof placeholder, "dat0001\\bitmap%d.bmp", k);
    PackSkip(placeholder);
  }
  PackLoadObject(member, ShipObject);
  eng::CloseFile(1);
  return eng::ObjectExists(ShipObject) != 0;
}

void ShowModelNotFound() {
  if (LanguageFlag == 0)
    win::MessageBoxA(nullptr, "Spaceship file not found!", "Warning:", 0);
  else
    win::MessageBoxA(nullptr, "\xA1" "Fichero de nave espacial no encontrado!", "Aviso:", 0);
}

}  // namespace

void LoadShipModel() {
  const ShipModelSource source = ResolveShipModel();
  bool loaded = false;
  if (source.packedModel > 0) {
    loaded = LoadPackedModel(source.packedModel);
  } else if (!source.file.empty()) {
    eng::LoadObject(source.file.c_str(), ShipObject);
    loaded = eng::ObjectExists(ShipObject) != 0;
  }
  if (!loaded) {
    ShowModelNotFound();
    if (source.packedModel != 1) loaded = LoadPackedModel(1);
    // The last stand-in: 10 long, 4 wide and 2 high, so that the ship always has a size.
    if (!loaded) eng::MakeObjectBox(ShipObject, 4, 2, 10);
  }
  const int modelLimbs = std::max(eng::ObjectLimbCount(ShipObject) - 1, 0);
  if (Ship().LimbCount > modelLimbs) Ship().LimbCount = modelLimbs;
}

// ---- Translucent limbs and the limbs' sizes ----

void MoveTranslucentLimbs() {
  SpaceshipDefinitionRecord& d = Ship();
  if (d.LimbCount < 1 || d.LimbCount > PlanShipLimbs) return;
  const int first = d.LimbCount;
  for (int j = 0; j < first; ++j) {
    const int e = d.GhostedLimbs[j];
    if (e > first) break;
    if (e <= 0 || (e == d.LimbCount && d.LimbCount != first)) continue;
    // The tables hold 64 limbs: a limb moves only while there is room after the last. A model
    // with more limbs than the definition counts takes no copy at LimbCount + 1.
    if (d.LimbCount >= PlanShipLimbs) break;
    const int added = d.LimbCount + 1;
    if (eng::ObjectLimbCount(ShipObject) != added) break;
    eng::MakeObjectFromLimb(ShipLimbMoveObject, ShipObject, e);
    eng::PositionObject(ShipLimbMoveObject, eng::ObjectPositionX(ShipObject), eng::ObjectPositionY(ShipObject),
                        eng::ObjectPositionZ(ShipObject));
    eng::MakeMeshFromObject(ShipLimbMoveObject, ShipLimbMoveObject);
    eng::AddLimb(ShipObject, added, ShipLimbMoveObject);
    eng::OffsetLimb(ShipObject, added, eng::LimbPositionX(ShipObject, e), eng::LimbPositionY(ShipObject, e),
                    eng::LimbPositionZ(ShipObject, e));
    if (ShipViewLimb == e) ShipViewLimb = added;
    CopyText(d.LimbNames[added], d.LimbNames[e], sizeof d.LimbNames[added]);
    CopyText(d.LimbTexturePaths[added], d.LimbTexturePaths[e], sizeof d.LimbTexturePaths[added]);
    CopyText(d.LimbNormalMapPaths[added], d.LimbNormalMapPaths[e], sizeof d.LimbNormalMapPaths[added]);
    CopyText(d.LimbLightMapPaths[added], d.LimbLightMapPaths[e], sizeof d.LimbLightMapPaths[added]);
    d.LimbSmoothing[added] = d.LimbSmoothing[e];
    CopyText(d.LimbNames[e], "hided_limb", sizeof d.LimbNames[e]);
    for (int z = 0; z < first; ++z)
      if (d.GhostedLimbs[z] == 0) {
        d.GhostedLimbs[z] = added;
        break;
      }
    eng::HideLimb(ShipObject, e);
    eng::DeleteMesh(ShipLimbMoveObject);
    eng::DeleteObject(ShipLimbMoveObject);
    ++d.LimbCount;
  }
}

void MeasureShipLimbs() {
  SpaceshipDefinitionRecord& d = Ship();
  for (int i = 1; i <= LimbsInUse(); ++i) CopyText(d.LimbNames[i], eng::LimbName(ShipObject, i).c_str(), sizeof d.LimbNames[i]);
  for (int i = 1; i <= LimbsInUse(); ++i) {
    eng::MakeObjectFromLimb(ShipLimbMeasureObject, ShipObject, i);
    LimbSize[i] = eng::ObjectExists(ShipLimbMeasureObject) ? eng::ObjectSizeActual(ShipLimbMeasureObject, 1) : 0;
    eng::DeleteObject(ShipLimbMeasureObject);
    LimbShown[i] = 1;
  }
}

// ---- The physics ----

void ComputeShipPhysics() {
  const SpaceshipDefinitionRecord& d = Ship();
  ShipSizeX = eng::ObjectSizeX(ShipObject, 1);
  ShipSizeY = eng::ObjectSizeY(ShipObject, 1);
  ShipSize = eng::ObjectSizeZ(ShipObject, 1);
  OrbitDistance = OrbitDistanceGoal = double(ShipSizeX) * ShipViewDistanceFactor;
  ArrivalDistance = double(ShipSizeX) / ShipViewDistanceFactor;
  // A negative count means none: it gives no thrust rather than thrust backwards.
  const float perMass = 100 / d.ShipMass;
  MainThrustFactor = perMass * float(std::max(d.MainEngineCount, 0));
  RetroThrustFactor = perMass * float(std::max(d.RetroEngineCount, 0));
  auto count = [&](int g) { return std::clamp(d.AuxEngineCount[g], 0, PlanShipEngines); };
  auto sum = [&](int g, const float (&values)[PlanShipEngines][PlanShipEngines]) {
    float s = 0;
    for (int t = 0; t < count(g); ++t)
      if (std::fabs(values[g][t]) > 0) s += std::fabs(values[g][t]) * d.AuxThrustPercent[g] / 100;
    return s;
  };
  const auto& a = d.AuxValueA;
  const auto& c = d.AuxValueC;
  ShipYawFactor = perMass * (sum(kThrustersRR, c) + sum(kThrustersLL, c)) / ShipViewDistanceFactor + 1;
  ShipPitchFactor =
      perMass * (sum(kThrustersRU, c) + sum(kThrustersRD, c) + sum(kThrustersLU, c) + sum(kThrustersLD, c)) /
          ShipViewDistanceFactor +
      1;
  ShipRollFactor =
      perMass * (sum(kThrustersRU, a) + sum(kThrustersRD, a) + sum(kThrustersLU, a) + sum(kThrustersLD, a)) /
          ShipViewDistanceFactor +
      1;
  for (int g = 0; g < PlanShipEngines; ++g)
    for (int t = 0; t < count(g); ++t)
      if (c[g][t] > 0) AuxGroupUsable[g] = 1;
}

// ---- The lasers ----

void LoadLaser() {
  const SpaceshipDefinitionRecord& d = Ship();
  const int lasers = std::min(d.LaserCount, PlanShipEngines);
  const int texture = ShipMoreImages.Number(7);
  for (int i = 0; i < lasers; ++i) {
    const int beam = ShipLaserObjects.Number(i);
    OpenPack("dat0001\\dat60110.orv", 1);
    PackSkip("dat0001\\bitmap4.bmp");
    PackLoadObject("dat0001\\Laser1.dbo", beam);
    eng::CloseFile(1);
    if (!eng::ObjectExists(beam)) continue;
    eng::YRotateObject(beam, 180);
    eng::FixObjectPivot(beam);
    eng::SetObjectCull(beam, 0);
    eng::SetObjectSpecular(beam, 0);
    eng::SetObjectSpecularPower(beam, 0);
    eng::GhostObjectOn(beam);
    eng::SetObjectLateRenderOn(beam);
    eng::DisableObjectZWrite(beam);
    eng::SetObjectAmbient(beam, 0);
    eng::SetObjectLight(beam, 0);
    const float scale = d.LaserSize[i] * 100;
    eng::ScaleObject(beam, scale, scale, scale);
    if (!eng::ImageExists(texture)) {
      OpenPack("dat0001\\dat60111.orv", 1);
      PackSkip("dat0001\\bitmap15.bmp");
      PackLoadImage("dat0001\\laser-4_256.jpg", texture, 0);
      eng::CloseFile(1);
    }
    if (eng::ImageExists(texture)) eng::TextureObject(beam, texture);
    const int effect = ShipLaserEffects.Number(i);
    LoadShipPackEffect(60112, "dat0001\\bitmap14.bmp", effect);
    const ShipColour& colour = d.LaserColour[i];
    eng::SetVector4(23, colour.red / 255, colour.green / 255, colour.blue / 255, 0);
    eng::SetEffectConstantVector(effect, "colour", 23);
    eng::SetEffectConstantFloat(effect, "fade", 0);
    if (eng::EffectExists(effect)) eng::SetObjectEffect(beam, effect);
    eng::SetAlphaMappingOn(beam, 45);
  }
}

// ---- The limbs' level of detail ----

namespace {

// The limbs the level of detail never touches: the cockpit before and after the move, and
// every translucent limb (one bit a limb, bit 0 unused).
uint64_t KeptLimbs() {
  uint64_t kept = 0;
  auto keep = [&](int limb) {
    if (limb >= 1 && limb <= PlanShipLimbs) kept |= uint64_t(1) << (limb - 1);
  };
  keep(ShipViewLimb);
  keep(OriginalCockpitLimb);
  for (int32_t limb : Ship().GhostedLimbs) keep(limb);
  return kept;
}

}  // namespace

void UpdateShipLimbDetail() {
  if (!(ShipSize > 0)) return;
  const uint64_t kept = KeptLimbs();
  const float pixelsPerUnit = ShipApparentSize / ShipSize;
  for (int i = 1; i <= LimbsInUse(); ++i) {
    if (kept & (uint64_t(1) << (i - 1))) continue;
    const bool seen = LimbSize[i] * pixelsPerUnit >= 1;
    if (!seen && LimbShown[i] == 1) {
      eng::HideLimb(ShipObject, i);
      LimbShown[i] = 0;
    } else if (seen && LimbShown[i] == 0) {
      eng::ShowLimb(ShipObject, i);
      LimbShown[i] = 1;
    }
  }
}

void ShowAllShipLimbs() {
  const uint64_t kept = KeptLimbs();
  for (int i = 1; i <= LimbsInUse(); ++i) {
    if ((kept & (uint64_t(1) << (i - 1))) || LimbShown[i] != 0) continue;
    eng::ShowLimb(ShipObject, i);
    LimbShown[i] = 1;
  }
}

// ---- LoadSpaceship ----

namespace {

void SetShipLook() {
  const int s = ShipObject;
  eng::YRotateObject(s, 180);
  eng::FixObjectPivot(s);
  eng::SetObjectLight(s, 0);
  eng::SetObjectAmbient(s, 0);
  eng::SetObjectFog(s, 0);
  eng::ColorObject(s, 0);
  eng::SetObjectAmbience(s, 0);
  eng::SetObjectSpecular(s, 0);
  eng::SetObjectSpecularPower(s, 0);
  eng::SetObjectEmissive(s, 0);
  eng::SetObjectCull(s, 0);
  eng::SetObjectSpecular(s, 0);
  eng::SetObjectSpecularPower(s, 0);
  eng::SetObjectLateRenderOn(s);
  eng::HideObject(s);
}

void BuildShip() {
  LoadShipModel();
  OriginalCockpitLimb = ShipViewLimb;
  MoveTranslucentLimbs();
  MeasureShipLimbs();
  SetShipLook();
  Progress(10);
  LoadShipLimbTextures();
  Progress(20);
  LoadShipLimbNormalMaps();
  Progress(25);
  LoadShipLimbLightMaps();
  Progress(30);
  LoadShipMaterials();
  Progress(40);
  MakeCockpitGauges();
  LoadEngineFlames();
  Progress(70);
  const int limbs = std::min(eng::ObjectLimbCount(ShipObject) - 1, PlanShipLimbs);
  for (int j = 1; j <= limbs; ++j) eng::SetLimbSmoothing(ShipObject, j, Ship().LimbSmoothing[j]);
  Progress(80);
  if (Ship().PositionLightCount > 0) BuildPositionLights();
  if (Ship().LaserCount > 0) LoadLaser();
}

void Show(int object) {
  eng::ShowObject(object);
  eng::IncludeObject(object);
}

// Before the camera, on the far side of its orbit, and facing +x.
void PlaceShip() {
  const float ax = eng::CameraAngleX(0), ay = eng::CameraAngleY(0);
  SavedCameraAngleX = ax;
  SavedCameraAngleY = ay;
  const double e = (ax > 90 ? 540.0 : 180.0) - ax;
  const double d = OrbitDistance;
  ShipPosition = {d * std::cos(e * kDegree) * std::sin(ay * kDegree), d * std::sin(e * kDegree),
                  d * std::cos(e * kDegree) * std::cos(ay * kDegree)};
  OrbitElevation = PreviousOrbitElevation = e;
  OrbitAzimuth = PreviousOrbitAzimuth = ay;
  ShipForward = {1, 0, 0};
  eng::PositionObject(ShipObject, 0, 0, 0);
  eng::PointObject(ShipObject, 1, 0, 0);
  const float x = float(ShipPosition.x), y = float(ShipPosition.y), z = float(ShipPosition.z);
  eng::PositionObject(ShipObject, x, y, z);
  for (int cone : {ShipGaugeObjects.Number(0), ShipGaugeObjects.Number(1)}) eng::PositionObject(cone, x, y, z);
}

void ResetFlightState() {
  ShipVelocity = {};
  ShipSpeed = 0;
  ShipShaking = ShipShakeAmplitudesSet = 0;
  ShipYawRate = ShipPitchRate = ShipRollRate = 0;
  ShipOnSurface = 0;
  ShipIntact = 1;
  ShipWrecked = 0;
  HullIntegrity = HullShown = 100;
  ShipHitByAsteroid = 0;
  AsteroidStage = AsteroidScore = 0;
  StabiliseKeyHeld = 0;
  AutopilotOn = AutopilotOnCourse = 0;
  ShipThrust = 0;
  AutopilotTarget = ShipTargetIndex;
  for (float& g : GyroThrust) g = 0;
  for (float& g : PreviousGyroThrust) g = 0;
  GyroTurnYaw = GyroTurnPitch = GyroTurnRoll = 0;
  // The ship's first update moves it by the time since the load, not since the clock's start.
  LastPhysicsTime = LastDriftTime = double(FrameTime);
}

}  // namespace

void SetShipFieldOfView() {
  if (CameraFov != 55) {
    CameraFov = 55;
    eng::SetCameraFovCur(55);
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
  }
}

void LoadSpaceship() {
  CopyText(LoadingMessage, LanguageFlag == 0 ? "Starting spaceship mode..." : "Iniciando modo nave espacial...",
           sizeof LoadingMessage);
  Progress(0);
  ReadSpaceshipDefinition();
  if (!eng::ObjectExists(ShipObject)) BuildShip();
  ComputeShipPhysics();
  Progress(90);
  PlaceShip();
  ResetFlightState();
  Progress(100);
  LoadingMessage[0] = 0;
  for (int object : {int(ShipObject), ShipGaugeObjects.Number(0), ShipGaugeObjects.Number(1)}) Show(object);
  ShipFuel = Ship().FuelCapacity;
  ResetShipTrails(TrailReset::kShipLoaded);
  for (uint8_t& stale : HudPanelsStale) stale = 1;
  SavedCameraAngleX = SavedCameraAngleY = 0;
  SavedRealisticGyroscopic = SpaceshipOptions.realisticGyroscopic;
  SavedEasyGyroscopic = SpaceshipOptions.easyGyroscopic;
  ShipMouseCamera = 1;
  ShipHudShown = 1;
  ShipFreeView = 0;
  ShipFrameStep = 1;
  SetShipFieldOfView();
  AutoFovOn = 1;
  DataLabelMode = 0;
  if (MainMenu) {
    win::CheckMenuItem(MainMenu, 40020, win::MF_BYCOMMAND | win::MF_UNCHECKED);
    win::CheckMenuItem(MainMenu, 40021, win::MF_BYCOMMAND | win::MF_UNCHECKED);
  }
}
