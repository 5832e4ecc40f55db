// Heat haze: camera 1 renders the scene into image 550020 and the haze objects (the exhaust
// shells, the entry shell, the close star's pair and its companions') draw that picture
// displaced by a scrolling normal map. Camera 1 renders only while somebody can see the haze.
#include <algorithm>
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "overlay/state.h"
#include "planets/star_bodies.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/display.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/frame.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/sprites.h"
#include "platform/engine/vecmat.h"
#include "spaceship/engine_flames.h"
#include "spaceship/ship_model.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kEntryHazeShell = 550338;

int SceneImage() { return ShipMoreImages.Number(4); }   // 550020
int NormalMap() { return ShipMoreImages.Number(5); }    // 550021
int HazeMask() { return ShipMoreImages.Number(6); }     // 550022

// Camera 1's picture: the screen's size, half of it each way with low texture quality.
void PictureSize(int& w, int& h) {
  w = eng::ScreenWidth();
  h = eng::ScreenHeight();
  if (TextureQualityLow) {
    w /= 2;
    h /= 2;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
}

void MakeHazeCamera() {
  if (HazeCameraMade) return;
  eng::MakeCamera(HeatHazeCamera);
  eng::ColorBackdropCam(HeatHazeCamera, eng::Rgb(0, 0, 0));
  eng::SetCurrentCamera(HeatHazeCamera);
  // The screen-size sprite is part of camera 1's picture as of the screen's.
  eng::SetSpriteDrawOrderFlag();
  eng::Sprite(1, 0, 0, 1);
  eng::SetCurrentCamera(MainCamera);
  int w, h;
  PictureSize(w, h);
  eng::SetCameraToImage(HeatHazeCamera, SceneImage(), w, h);
  HazeCameraMade = 1;
}

void HazeSettings(int o, int effect) {
  DressHazeObject(o, effect);
  eng::TextureObjectStage(o, 0, SceneImage());
  eng::TextureObjectStage(o, 1, NormalMap());
  eng::TextureObjectStage(o, 2, HazeMask());
}

void ShowHaze(int o) {
  eng::ShowObject(o);
  eng::IncludeObject(o);
}

void MakeExhaustShell(int o) {
  LoadFlameModel(o);
  if (!eng::ObjectExists(o)) return;
  if (eng::ObjectLimbCount(o) > 4) eng::RemoveLimb(o, 4);
  eng::YRotateObject(o, 90);
  eng::FixObjectPivot(o);
  eng::SetObjectSpecularPower(o, 0);
  HazeSettings(o, ShipHeatHazeEffect);
}

// Instances of the hidden sphere master, shown: the star pass only places and scales them.
void MakeStarPair(int o, int effect) {
  const int master = SphereMasterObject;
  if (!eng::ObjectExists(master)) return;
  eng::InstanceObject(o, master);
  ShowHaze(o);
  HazeSettings(o, effect);
  eng::InstanceObject(o + 1, master);
  ShowHaze(o + 1);
  eng::YRotateObject(o + 1, 90);
  eng::ZRotateObject(o + 1, 180);
  eng::FixObjectPivot(o + 1);
  HazeSettings(o + 1, effect);
}

// The Alpha the object's effect was last given; 0 without an effect or an Alpha.
float AlphaOf(const plat::ObjectState& o) {
  int number = o.effect;
  for (const plat::LimbState& limb : o.limbs)
    if (limb.effect > 0) number = limb.effect;
  const plat::EffectState* e = number > 0 ? plat::Effect(number) : nullptr;
  if (!e) return 0;
  auto it = e->values.find("Alpha");
  return it != e->values.end() && it->second.count > 0 ? it->second.v[0] : 0;
}

// Below this strength the haze moves no pixel by a step of 1/255 (a far star's is about 0.0002).
constexpr float kSeenAlpha = 1.0f / 512;

// Shown, at a size above 0 (an engine without thrust keeps its shell at scale 0), strong enough
// to change a pixel and on the screen.
bool HazeSeen(int object) {
  const plat::ObjectState* o = plat::Object(object);
  return o && o->shown && o->included && o->sx != 0 && o->sy != 0 && o->sz != 0 && AlphaOf(*o) >= kSeenAlpha &&
         eng::ObjectInScreen(object);
}

// The star haze's strength: the entered star's size against the camera's squared distance
// from it (its planet or moon row's for a star that is one of its system's bodies).
float StarHazeStrength() {
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return 0;
  double d2 = StarDistanceSq[s];
  if (HasStellarBodies[s]) {
    if (StarPlanetRow[s] > 0 && StarPlanetRow[s] < kPlanetRows)
      d2 = PlanetDistanceSq[StarPlanetRow[s]];
    else if (StarMoonRow[s] > 0 && StarMoonRow[s] < kMoonRows)
      d2 = MoonDistanceSq[StarMoonRow[s]];
    else
      return 0;
  }
  const float a = HeatHazeAlpha(StarCatalog.radius[s], d2);
  return std::isfinite(a) ? a : 0;
}

float Quotient(double x, double maximum) {
  const double q = maximum > 0 ? x / maximum : 0;
  return std::isfinite(q) ? float(q) : 0;
}

void FollowMainCamera() {
  const int c = HeatHazeCamera;
  eng::PositionCamera(c, 0, 0, 0);
  eng::RotateCamera(c, eng::CameraAngleX(MainCamera), eng::CameraAngleY(MainCamera), eng::CameraAngleZ(MainCamera));
  eng::SetCameraFov(c, CameraFov);
  eng::SetCameraRange(c, CameraNearRange, CameraFarRange);
  const int w = eng::ScreenWidth(), h = eng::ScreenHeight();
  eng::SetCameraView(c, 0, 0, w, h);
  const int shownHeight = MenuBarShown ? h - 19 : h;
  if (shownHeight > 0) eng::SetCameraAspect(c, float(w) / float(shownHeight));
}

}  // namespace

void DressHazeObject(int o, int effect) {
  eng::SetObjectLateRenderOn(o);
  eng::DisableObjectZWrite(o);
  eng::SetObjectSpecular(o, 0);
  eng::SetObjectAmbient(o, 0);
  eng::SetObjectLight(o, 0);
  eng::SetObjectCull(o, 0);
  eng::SetObjectNormals(o);
  if (eng::EffectExists(effect)) eng::SetObjectEffect(o, effect);
}

bool HeatHazeInView() {
  for (int k = StarHeatHazeObjects.Lowest(); k <= StarHeatHazeObjects.Highest(); ++k)
    if (eng::ObjectExists(k) && HazeSeen(k)) return true;
  for (int g = 0; g < 2; ++g) {
    const int n = EngineGroupCount(g), first = EngineGroupFirstObject(g) + 4 * n;
    for (int i = 0; i < n; ++i)
      if (eng::ObjectExists(first + i) && HazeSeen(first + i)) return true;
  }
  return eng::ObjectExists(kEntryHazeShell) && HazeSeen(kEntryHazeShell);
}

void LoadHeatHaze(int object, int kind, int variant) {
  if (kind == 1) {
    LoadShipPackEffect(60108, "dat0001\\bitmap14.bmp", ShipHeatHazeEffect);
  } else {
    if (variant < 0 || variant > PlanCompanions) return;
    LoadShipPackEffect(60108, "dat0001\\bitmap14.bmp", StarHeatHazeEffects.Number(0));
    if (variant >= 1) LoadShipPackEffect(60108, "dat0001\\bitmap14.bmp", StarHeatHazeEffects.Number(variant));
  }
  MakeHazeCamera();
  LoadPackImageOnce("dat0001\\dat60124.orv", "dat0001\\bitmap15.bmp", 0, "dat0001\\thrust_base_flame_tex4_1024_compo2_bw_int.jpg", HazeMask(),
                TextureFlag);
  LoadPackImageOnce("dat0001\\dat60109.orv", "dat0001\\bitmap15.bmp", 0, "dat0001\\HeatHazeNormalMap.bmp", NormalMap(), 0);
  const int effect = kind == 1 ? int(ShipHeatHazeEffect) : StarHeatHazeEffects.Number(variant);
  if (kind == 1 && !eng::ObjectExists(object)) MakeExhaustShell(object);
  if (kind != 1 && !eng::ObjectExists(object)) MakeStarPair(object, effect);
  const int mask = BloomOn && BloomLoaded ? 256 : 1;
  const int last = kind == 1 ? object : object + 1;
  for (int o = object; o <= last; ++o) {
    SetObjectCameraMask(o, mask);
    if (eng::ObjectExists(o)) eng::SetObjectTransparency(o, 1);
  }
  if (kind == 1) {
    ShipHazeLoaded = 1;
  } else {
    eng::SetEffectConstantFloat(effect, "Alpha", 0);
  }
}

void UpdateHeatHaze(float step) {
  if (!std::isfinite(step)) step = 0;
  ShipHazeTime += step;
  if (ShipHeatHaze) {
    const double t = ShipThrust;
    const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
    const float k = t <= 0 ? Quotient(-t, d.MaxReversePower) : Quotient(t, d.MaxEnginePower);
    eng::SetEffectConstantFloat(ShipHeatHazeEffect, "OffsetY", ShipHazeTime * (1 + k));
    eng::SetEffectConstantFloat(ShipHeatHazeEffect, "Alpha", 0.4f * k + 0.05f);
  }
  if (HeatHazeOn) {
    const int starHaze = StarHeatHazeEffects.Number(0);
    if ((!RemnantEffectActive && BloomOn) || BackgroundGlow <= 0) {
      const float a = StarHazeStrength();
      if (!SpaceshipModeActive) CountFramesPerSecond();
      const float fps = float(std::max(1, FramesPerSecond));
      const double days = DayNumber - PreviousDayNumber;
      const float advance = float((4.0 * step + (std::isfinite(days) ? days : 0)) / fps);
      StarHeatHazeOffset += std::isfinite(advance) ? advance : 0;
      eng::SetEffectConstantFloat(starHaze, "OffsetY", StarHeatHazeOffset);
      eng::SetEffectConstantFloat(starHaze, "Alpha", std::min(0.75f, a));
    } else {
      eng::SetEffectConstantFloat(starHaze, "Alpha", 0);
      ClearBodyHeatHaze();
    }
  }
  if (!HazeCameraMade || !eng::CameraExists(HeatHazeCamera)) return;
  // Nobody sees the picture unless a haze object shows it.
  if (!HeatHazeInView()) return;
  FollowMainCamera();
  eng::SetSyncMask(2);
  eng::FastSync();
  eng::SetSyncMask(1);
}

void ClearBodyHeatHaze() {
  const int s = EnteredSystemStar;
  const int companions = s >= 0 && s < kStarCount ? std::clamp(StarStellarBodyCount[s], 0, PlanCompanions) : PlanCompanions;
  for (int k = 1; k <= companions; ++k) {
    const int effect = StarHeatHazeEffects.Number(k);
    if (eng::EffectExists(effect)) eng::SetEffectConstantFloat(effect, "Alpha", 0);
  }
}
