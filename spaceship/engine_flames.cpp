// The engines' exhaust flames (a three-shell flame, a glow and two glow copies an engine, and
// the main and retro engines' heat-haze shells) and the ship's position lights: made while the
// ship loads, placed, scaled and driven on every ship step.
//
// Contents
//   The engine groups
//   Media
//   LoadEngineFlames
//   AnimateEngineFlames
//   Position lights
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/engine_flames.h"
#include "spaceship/ship_model.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// ---- The engine groups ----

enum class FlameTurn { kNone, kPitchUp180, kPitchDown90, kTurnLeft90, kPitchUp90, kTurnRight90 };

struct EngineGroup {
  int firstObject, glowEffect, firstFlameEffect, effectsPerEngine;
  FlameTurn turn;
};

// Main, retro, then the thruster groups RU, RR, RD, LU, LL, LD.
constexpr EngineGroup kGroups[kEngineGroups] = {
    {550001, 63006, 63007, 3, FlameTurn::kNone},        {550031, 63031, 63032, 3, FlameTurn::kPitchUp180},
    {550061, 63056, 63058, 1, FlameTurn::kPitchDown90}, {550091, 63081, 63083, 1, FlameTurn::kTurnLeft90},
    {550121, 63106, 63108, 1, FlameTurn::kPitchUp90},   {550151, 63131, 63133, 1, FlameTurn::kPitchDown90},
    {550181, 63156, 63158, 1, FlameTurn::kTurnRight90}, {550211, 63181, 63183, 1, FlameTurn::kPitchUp90}};

constexpr int kMainGroup = 0, kRetroGroup = 1, kFirstThrusterGroup = 2;
// The thruster group whose control a thruster in front of the ship's centre takes.
constexpr int kOppositeThrusters[PlanShipEngines] = {kThrustersRD, kThrustersLL, kThrustersRU,
                                                     kThrustersLD, kThrustersRR, kThrustersLU};

const SpaceshipDefinitionRecord& Ship() { return SpaceshipDefinition; }

int RawCount(int g) {
  const SpaceshipDefinitionRecord& d = Ship();
  if (g == kMainGroup) return d.MainEngineCount;
  if (g == kRetroGroup) return d.RetroEngineCount;
  return d.AuxEngineCount[g - kFirstThrusterGroup];
}

float FlameSize(int g, int i) {
  const SpaceshipDefinitionRecord& d = Ship();
  if (g == kMainGroup) return d.MainFlameSize[i];
  if (g == kRetroGroup) return d.RetroFlameSize[i];
  return d.AuxKept[g - kFirstThrusterGroup][i];
}

ShipPlace FlameOffset(int g, int i) {
  const SpaceshipDefinitionRecord& d = Ship();
  if (g == kMainGroup) return d.MainFlamePosition[i];
  if (g == kRetroGroup) return d.RetroFlamePosition[i];
  const int a = g - kFirstThrusterGroup;
  return {d.AuxValueA[a][i], d.AuxValueB[a][i], d.AuxValueC[a][i]};
}

float GroupMaximum(int g) {
  const SpaceshipDefinitionRecord& d = Ship();
  if (g == kMainGroup) return d.MaxEnginePower;
  if (g == kRetroGroup) return d.MaxReversePower;
  return d.AuxThrustPercent[g - kFirstThrusterGroup];
}

bool HasHazeShell(int g) { return g == kMainGroup || g == kRetroGroup; }

const ShipPlace& CurrentCameraPlace() {
  const int view = ShipCameraView >= 0 && ShipCameraView < kShipCameraPlaces ? ShipCameraView : 0;
  return Ship().CameraPlace[view];
}

// ---- Media ----

// The next pack member loaded as every effect of the list that does not exist yet.
void LoadPackEffects(int pack, const char* placeholder, const std::vector<int>& effects) {
  if (std::all_of(effects.begin(), effects.end(), [](int e) { return eng::EffectExists(e) != 0; })) return;
  char name[32];
  std::snprintf(name, sizeof name, "dat0001\\dat%d.orv", pack);
  OpenPack(name, 1);
  PackSkip(placeholder);
  std::vector<uint8_t> bytes;
  if (TakePackMember(1, bytes))
    for (int e : effects)
      if (!eng::EffectExists(e)) eng::LoadEffectFromMemory(bytes.data(), bytes.size(), e);
  eng::CloseFile(1);
}

void SetEffectColour(int effect, float r, float g, float b) {
  eng::SetVector4(23, r, g, b, 0);
  eng::SetEffectConstantVector(effect, "colour", 23);
}

void Hide(int object) {
  if (eng::ObjectExists(object)) eng::ScaleObject(object, 0, 0, 0);
}

void UnlitLate(int object) {
  eng::GhostObjectOn(object);
  eng::SetObjectLateRenderOn(object);
  eng::DisableObjectZWrite(object);
  eng::SetObjectAmbient(object, 0);
  eng::SetObjectLight(object, 0);
}

// Placed where the ship is drawn, with its orientation, at the offset less the camera's place.
void PlaceOnShip(int object, const ShipPlace& offset) {
  const Vector3d p = {ShipFreeViewOffset.x + ShipPosition.x, ShipFreeViewOffset.y + ShipPosition.y,
                      ShipFreeViewOffset.z + ShipPosition.z};
  const ShipPlace& camera = CurrentCameraPlace();
  eng::PositionObject(object, float(p.x), float(p.y), float(p.z));
  eng::SetObjectToObjectOrientation(object, ShipObject);
  eng::MoveObjectDown(object, offset.down - camera.down);
  eng::MoveObjectRight(object, offset.right - camera.right);
  eng::MoveObject(object, offset.forward - camera.forward);
}

void Turn(int object, FlameTurn turn) {
  switch (turn) {
    case FlameTurn::kNone: break;
    case FlameTurn::kPitchUp180: eng::PitchObjectUp(object, 180); break;
    case FlameTurn::kPitchDown90: eng::PitchObjectDown(object, 90); break;
    case FlameTurn::kTurnLeft90: eng::TurnObjectLeft(object, 90); break;
    case FlameTurn::kPitchUp90: eng::PitchObjectUp(object, 90); break;
    case FlameTurn::kTurnRight90: eng::TurnObjectRight(object, 90); break;
  }
}

// The screen point of `object`; false when it is behind the camera.
bool ScreenPointOf(int object, float& x, float& y) {
  eng::SetVector3(2, eng::ObjectPositionX(object), eng::ObjectPositionY(object), eng::ObjectPositionZ(object));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  x = eng::GetXVector3(1);
  y = eng::GetYVector3(1);
  return std::isfinite(x) && std::isfinite(y);
}

// The object under the screen point among first .. last, with the camera's range held at
// 1 .. 10000 for the pick; 0 when nothing is hit.
int PickAt(float x, float y, int first, int last, float& distance) {
  eng::SetCameraRangeCur(1, 10000);
  const int picked = eng::PickObject(int(x), int(y), first, last);
  eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  distance = picked ? eng::GetPickDistance() : 0;
  return picked;
}

// ---- LoadEngineFlames ----

void MakeEngine(int g, int i, int n) {
  const EngineGroup& group = kGroups[g];
  const int B = group.firstObject, flame = B + i, glow = B + n + i;
  const int copies[2] = {B + 2 * n + i, B + 3 * n + i};
  const int E0 = group.firstFlameEffect + 3 * i, G = group.glowEffect;
  const int flameTexture = ShipGaugeImages.Number(3), glowTexture = ShipGaugeImages.Number(2);
  const int ramp = ShipRampImages.Number(1);
  if (!eng::ObjectExists(flame)) {
    LoadFlameModel(flame);
    if (!eng::ObjectExists(flame)) return;
    eng::YRotateObject(flame, 90);
    eng::FixObjectPivot(flame);
    eng::SetObjectSpecular(flame, 0);
    eng::SetObjectSpecularPower(flame, 0);
    if (eng::ObjectLimbCount(flame) > 4) {
      eng::MakeObjectFromLimb(glow, flame, 4);
      eng::RemoveLimb(flame, 4);
    }
    UnlitLate(flame);
    eng::SetObjectNormals(flame);
    if (eng::ObjectExists(glow)) {
      UnlitLate(glow);
      LoadPackImageOnce("dat0001\\dat009.orv", "dat0001\\bitmap17.bmp", 16, "dat0001\\L_Flare9A_128v12.jpg", glowTexture, TextureFlag);
      eng::TextureObject(glow, glowTexture);
      eng::TextureObjectStage(glow, 1, ramp);
      LoadPackEffects(60081, "dat0001\\bitmap14.bmp", {G});
      SetEffectColour(G, 1, 1, 1);
      eng::SetEffectConstantFloat(G, "fade", 0);
      eng::SetEffectConstantFloat(G, "look_up_coordinate", 0);
      if (eng::EffectExists(G)) eng::SetObjectEffect(glow, G);
      // The copies take the glow's textures and effect with them.
      for (int copy : copies) eng::InstanceObject(copy, glow);
    }
  }
  const int effects = group.effectsPerEngine;
  std::vector<int> flameEffects;
  for (int k = 0; k < effects; ++k) flameEffects.push_back(E0 + k);
  if (!eng::EffectExists(E0)) {
    if (SpaceshipOptions.advancedFlameShader)
      LoadPackEffects(60083, "dat0001\\bitmap6.bmp", flameEffects);
    else
      LoadPackEffects(60069, "dat0001\\bitmap14.bmp", flameEffects);
  }
  LoadPackImageOnce("dat0001\\dat60082.orv", "dat0001\\bitmap15.bmp", 0, "dat0001\\thrust_base_flame_tex4_1024_compo2_bw.jpg", flameTexture,
                TextureFlag);
  for (int e : flameEffects) {
    SetEffectColour(e, 1, 1, 1);
    for (const char* name : {"fade", "look_up_coordinate", "offset_UV"}) eng::SetEffectConstantFloat(e, name, 0);
  }
  for (int limb = 1; limb <= 3 && limb < eng::ObjectLimbCount(flame); ++limb) {
    eng::TextureLimb(flame, limb, 0, flameTexture);
    eng::TextureLimb(flame, limb, 1, ramp);
    const int e = effects == 3 ? E0 + limb - 1 : E0;
    if (eng::EffectExists(e)) eng::SetLimbEffect(flame, limb, e);
  }
  eng::SetAlphaMappingOn(flame, 30);
  if (HasHazeShell(g) && ShipHeatHaze) LoadHeatHaze(B + 4 * n + i, 1, 0);
}

// ---- AnimateEngineFlames ----

// The quotient each engine's flame effects and each group's glow effect were last given: the
// constants are set again only when it changes (most steps hold the thrust).
float g_flameQuotient[kEngineGroups][PlanShipEngines];
float g_glowQuotient[kEngineGroups];

void ForgetQuotients() {
  for (auto& group : g_flameQuotient)
    for (float& q : group) q = NAN;
  for (float& q : g_glowQuotient) q = NAN;
}

struct Frame {
  float aux[PlanShipEngines];
};

float ControlOf(int g, int i, Frame& f) {
  if (g == kMainGroup) return float(ShipThrust);
  if (g == kRetroGroup) return float(-ShipThrust);
  const int a = g - kFirstThrusterGroup;
  float c = f.aux[a];
  const bool upDown = a == kThrustersRU || a == kThrustersRD || a == kThrustersLU || a == kThrustersLD;
  if (FlameOffset(g, i).forward > 0 && (!upDown || (!PrimarySteeringKeys && !SecondarySteeringKeys)))
    c = f.aux[kOppositeThrusters[a]];
  GyroThrust[a] = c;
  return c;
}

void AnimateEngine(int g, int i, int n, Frame& frame) {
  const EngineGroup& group = kGroups[g];
  const int B = group.firstObject, flame = B + i, glow = B + n + i, haze = B + 4 * n + i;
  const int copies[2] = {B + 2 * n + i, B + 3 * n + i};
  const float c = ControlOf(g, i, frame), s = FlameSize(g, i);
  if (!(c > 0) || !(s > 0)) {
    for (int o : {flame, glow, copies[0], copies[1], haze}) Hide(o);
    g_flameQuotient[g][i] = NAN;
    return;
  }
  const FlameShape shape = ShapeOfFlame(c, GroupMaximum(g), s);
  const ShipPlace offset = FlameOffset(g, i);
  const int E0 = group.firstFlameEffect + 3 * i;
  PlaceOnShip(flame, offset);
  eng::ScaleObject(flame, shape.across, shape.across, shape.length);
  const float q = shape.quotient;
  const bool changed = g_flameQuotient[g][i] != q;
  g_flameQuotient[g][i] = q;
  if (!changed) {
  } else if (group.effectsPerEngine == 3) {
    const float fades[3] = {0.95f * q + 0.05f, q / 3, q / 6}, scrolls[3] = {q, q / 3, q / 6};
    for (int k = 0; k < 3; ++k) {
      eng::SetEffectConstantFloat(E0 + k, "fade", fades[k]);
      eng::SetEffectConstantFloat(E0 + k, "look_up_coordinate", q);
      eng::SetEffectConstantFloat(E0 + k, "offset_UV", scrolls[k]);
    }
  } else {
    eng::SetEffectConstantFloat(E0, "fade", q / 3);
    eng::SetEffectConstantFloat(E0, "look_up_coordinate", q);
    eng::SetEffectConstantFloat(E0, "offset_UV", q / 3);
  }
  const float sizeX = eng::ObjectSizeX(flame, 1);
  if (SpaceshipOptions.advancedFlameShader && changed) {
    const float length = eng::ObjectSizeZ(flame, 1);
    if (group.effectsPerEngine == 3) {
      eng::SetEffectConstantFloat(E0, "object_size", 1.2f * length);
      eng::SetEffectConstantFloat(E0 + 1, "object_size", 1.5f * length);
      eng::SetEffectConstantFloat(E0 + 2, "object_size", 1.5f * length);
    } else {
      eng::SetEffectConstantFloat(E0, "object_size", 1.5f * length);
    }
  }
  Turn(flame, group.turn);
  eng::MoveObject(flame, -0.5f * sizeX);

  if (eng::ObjectExists(glow)) {
    PlaceOnShip(glow, offset);
    eng::PointObject(glow, 0, 0, 0);
    float unit = 100;
    if (SpaceshipOptions.advancedFlameShader) {
      // The nearest object before the glow (never the glow itself) among the hull and the flame
      // objects: one of this group's halves the glow. Its own group is picked first, so the hull
      // is tried only when one of them stands before the glow.
      float x = 0, y = 0, distance = 0, nearer = 0;
      if (ScreenPointOf(glow, x, y) && PickAt(x, y, B, glow - 1, distance) &&
          (!PickAt(x, y, ShipObject, B - 1, nearer) || nearer > distance)) {
        unit = 50;
        eng::MoveObject(glow, distance / 2);
      }
    }
    const float g2 = shape.glow * unit / 100;
    eng::ScaleObject(glow, g2, g2, g2);
    for (int j = 0; j < 2; ++j) {
      const int copy = copies[j];
      if (!eng::ObjectExists(copy)) continue;
      const float k = shape.copies[j] * unit / 100;
      eng::PositionObject(copy, eng::ObjectPositionX(glow), eng::ObjectPositionY(glow), eng::ObjectPositionZ(glow));
      eng::PointObject(copy, 0, 0, 0);
      eng::ScaleObject(copy, k, k, k);
    }
  }
  if (g_glowQuotient[g] != q) {
    g_glowQuotient[g] = q;
    eng::SetEffectConstantFloat(group.glowEffect, "fade", 0.95f * q + 0.05f);
    eng::SetEffectConstantFloat(group.glowEffect, "look_up_coordinate", q);
  }

  if (HasHazeShell(g) && ShipHeatHaze && eng::ObjectExists(haze)) {
    PlaceOnShip(haze, offset);
    const float k = 0.75f;
    eng::ScaleObject(haze, shape.across * k, shape.across * k, shape.length * k);
    Turn(haze, group.turn);
    eng::MoveObject(haze, -0.5f * eng::ObjectSizeX(haze, 1));
  }
}

// ---- Position lights ----

int LightCount() { return std::clamp(Ship().PositionLightCount, 0, PlanShipEngines); }

}  // namespace

void LoadFlameModel(int object) {
  OpenPack("dat0001\\dat60080.orv", 1);
  PackSkip("dat0001\\bitmap4.bmp");
  PackLoadObject("dat0001\\Engine_Flame_03_UV_cyl_custom3.dbo", object);
  eng::CloseFile(1);
}

void LoadPackImageOnce(const char* pack, const char* placeholder, int skipped, const char* member, int image,
                       int flag) {
  if (eng::ImageExists(image)) return;
  OpenPack(pack, 1);
  PackSkip(placeholder);
  for (int k = 0; k < skipped; ++k) PackSkip("dat0001\\skipped.bin");
  PackLoadImage(member, image, flag);
  eng::CloseFile(1);
}

int EngineGroupCount(int group) {
  return group >= 0 && group < kEngineGroups ? std::clamp(RawCount(group), 0, PlanShipEngines) : 0;
}

int EngineGroupFirstObject(int group) { return group >= 0 && group < kEngineGroups ? kGroups[group].firstObject : 0; }

FlameShape ShapeOfFlame(float control, float maximum, float size) {
  FlameShape f{};
  float q = maximum > 0 ? control / maximum : 0;
  if (!std::isfinite(q)) q = 0;
  if (!std::isfinite(size)) size = 0;
  const float k = q / 2 + 0.5f;
  f.quotient = q;
  f.across = k * size * 100;
  // Up to half the maximum the flame grows in width and length alike; beyond, it stretches.
  f.length = f.across * (q >= 0.5f ? 2 * q : 1);
  f.glow = size * k * 2 * 100;
  for (int j = 0; j < 2; ++j) f.copies[j] = q > 0.5f ? (q - 0.5f) * (10.0f / float(j + 2)) * size * 100 : 0;
  return f;
}

void LoadEngineFlames() {
  ForgetQuotients();
  for (int g = 0; g < kEngineGroups; ++g) {
    const int n = EngineGroupCount(g);
    for (int i = 0; i < n; ++i) MakeEngine(g, i, n);
  }
}

void AnimateEngineFlames() {
  Frame frame;
  for (int a = 0; a < PlanShipEngines; ++a) frame.aux[a] = GyroThrust[a];
  for (int g = 0; g < kEngineGroups; ++g) {
    const int n = EngineGroupCount(g);
    for (int i = 0; i < n; ++i) AnimateEngine(g, i, n, frame);
  }
}

void BuildPositionLights() {
  const SpaceshipDefinitionRecord& d = Ship();
  const int texture = ShipGaugeImages.Number(2);
  for (int i = 0; i < LightCount(); ++i) {
    const int light = ShipPositionLightObjects.Number(i), effect = ShipPositionLightEffects.Number(i);
    eng::MakeObjectPlain(light, 10, 10);
    eng::SetObjectCull(light, 0);
    eng::SetObjectSpecular(light, 0);
    UnlitLate(light);
    const float scale = std::isfinite(d.LightSize[i]) ? d.LightSize[i] * 100 : 0;
    eng::ScaleObject(light, scale, scale, scale);
    LoadPackImageOnce("dat0001\\dat009.orv", "dat0001\\bitmap17.bmp", 16, "dat0001\\L_Flare9A_128v12.jpg", texture, TextureFlag);
    eng::TextureObject(light, texture);
    LoadShipPackEffect(13015, "dat0001\\bitmap5.bmp", effect);
    const ShipColour& colour = d.LightColour[i];
    SetEffectColour(effect, colour.red / 255, colour.green / 255, colour.blue / 255);
    eng::SetEffectConstantFloat(effect, "fade", 0);
    if (eng::EffectExists(effect)) eng::SetObjectEffect(light, effect);
    PositionLightPhase[i] = std::isfinite(d.LightPhaseStep) ? std::fmod(float(i) * d.LightPhaseStep, 360.0f) : 0;
    PositionLightIntensity[i] = 0;
  }
}

void AnimatePositionLights() {
  const SpaceshipDefinitionRecord& d = Ship();
  for (int i = 0; i < LightCount(); ++i) {
    const int light = ShipPositionLightObjects.Number(i);
    if (!eng::ObjectExists(light)) continue;
    PlaceOnShip(light, d.LightPosition[i]);
    eng::PointObject(light, 0, 0, 0);
    float intensity = 1;
    if (SpaceshipOptions.flashingNavigationLights) {
      const double step = ShipStepFactor * 10 * (ShipTimeFactor + 1);
      float phase = PositionLightPhase[i] + (std::isfinite(step) ? float(step) : 0);
      phase = std::fmod(phase, 360.0f);
      if (phase < 0) phase += 360;
      PositionLightPhase[i] = phase;
      intensity = float(std::sin(phase * kDegree));
    }
    PositionLightIntensity[i] = intensity;
    eng::SetEffectConstantFloat(ShipPositionLightEffects.Number(i), "fade", std::fabs(intensity));
    float unit = 100;
    if (SpaceshipOptions.advancedLighting) {
      // Only a light after the first, nearest of all, halves it: unless the ray meets one of
      // those, the pick among all the ship's objects is spared.
      const int first = ShipPositionLightObjects.Number(0);
      float x = 0, y = 0, distance = 0;
      if (ScreenPointOf(light, x, y) && light - 1 > first && PickAt(x, y, first + 1, light - 1, distance) &&
          PickAt(x, y, ShipObject, light - 1, distance) > first) {
        unit = 50;
        eng::MoveObject(light, distance / 2);
      }
    }
    const float scale = std::isfinite(d.LightSize[i]) ? intensity * unit * d.LightSize[i] : 0;
    eng::ScaleObject(light, scale, scale, scale);
  }
}
