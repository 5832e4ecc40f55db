// The bloom post-process made and removed: camera 8 with the camera effect of the chosen
// mode, the quad that lays its picture (899900) and the quad that puts back the star pixels
// of image 1 (899901); the near range while it is loaded; the heat-haze objects drawn by
// camera 8 alone; the line routines' camera.
//
// Contents
//   Effect packs
//   Heat-haze masks
//   LoadBloomEffects, RemoveBloomEffects
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/bloom.h"
#include "effects/effects.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/window.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// ---- Effect packs ----

// The pack's second member loaded as the camera effect or the effect; a pack that is missing
// or short leaves the slot empty (the pack reader reports it).
void LoadPackMember(int pack, const char* placeholder, bool cameraEffect, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "dat0001\\dat%d.orv", pack);
  OpenPack(name, 1);
  PackSkip(placeholder);
  std::vector<uint8_t> bytes;
  if (TakePackMember(1, bytes)) {
    if (cameraEffect)
      eng::LoadCameraEffectFromMemory(bytes.data(), bytes.size(), number);
    else
      eng::LoadEffectFromMemory(bytes.data(), bytes.size(), number);
  }
  eng::CloseFile(1);
}

// Technique 1 to 3 picks the pack after `first` - 1; any other value loads none.
void LoadTechnique(int first, int technique, const char* placeholder) {
  if (technique >= 1 && technique <= 3) LoadPackMember(first + technique - 1, placeholder, true, PostProcessEffect);
}

void SetViewSize() {
  eng::SetVector4(ColourVector, float(eng::ScreenWidth()), float(eng::ScreenHeight()), 0, 0);
  eng::SetEffectConstantVector(PostProcessEffect, "ViewSize", ColourVector);
}

void LoadCameraEffect() {
  const int e = PostProcessEffect;
  if (AdaptiveBloomOn) {
    LoadTechnique(60057, AdaptiveBloomTechnique, "dat0001\\bitmap11.bmp");
    SetViewSize();
    eng::SetEffectConstantFloat(e, "PreBloomBoost", 2.0f);
    eng::SetEffectConstantFloat(e, "BloomThreshold", 0.4f);
    eng::SetEffectConstantFloat(e, "PostBloomBoost", 2.0f);
    eng::SetEffectConstantFloat(e, "BloomPower", 0.7f);
    eng::SetEffectConstantFloat(e, "BloomScale", 0.35f);
  } else if (AdaptiveExposureOn) {
    LoadTechnique(60060, AdaptiveExposureTechnique, "dat0001\\bitmap12.bmp");
    SetViewSize();
    eng::SetEffectConstantFloat(e, "PreBloomBoost", 2.0f);
    eng::SetEffectConstantFloat(e, "BloomThreshold", 0.4f);
    eng::SetEffectConstantFloat(e, "PostBloomBoost", 2.0f);
  } else {
    LoadPackMember(60063, "dat0001\\bitmap12.bmp", true, e);
    eng::SetEffectConstantFloat(e, "BloomPower", 0.7f);
    eng::SetEffectConstantFloat(e, "BloomScale", 0.35f);
  }
}

// ---- Heat-haze masks ----

// The ship's engine hazes (spaceship mode with its haze) and the stars' (with the star haze).
void SetHeatHazeMasks(int mask) {
  if (SpaceshipModeActive && ShipHeatHaze) {
    const int main = SpaceshipDefinition.MainEngineCount, retro = SpaceshipDefinition.RetroEngineCount;
    for (int i = 0; i < main && i < PlanShipEngines; ++i) SetObjectCameraMask(ShipEngineObjects.Number(4 * main + i), mask);
    for (int i = 0; i < retro && i < PlanShipEngines; ++i)
      SetObjectCameraMask(ShipEngineObjects.Number(30 + 4 * retro + i), mask);
  }
  if (HeatHazeOn) {
    for (int i = 0; i < 2; ++i) SetObjectCameraMask(StarHeatHazeObjects.Number(i), mask);
    for (int i = 2; i <= 100; i += 2)
      if (eng::ObjectExists(StarHeatHazeObjects.Number(i))) {
        SetObjectCameraMask(StarHeatHazeObjects.Number(i), mask);
        SetObjectCameraMask(StarHeatHazeObjects.Number(i + 1), mask);
      }
  }
}

void RefreshLines() { RefreshLineView(MenuBarShown ? win::kMenuBarHeight : 0); }

}  // namespace

// ---- LoadBloomEffects, RemoveBloomEffects ----

void LoadBloomEffects() {
  ReserveBloomLists();
  eng::MakeCamera(BloomCamera);
  eng::ColorBackdropCam(BloomCamera, eng::Rgb(0, 0, 0));
  eng::SetCurrentCamera(BloomCamera);
  eng::SetSpriteDrawOrderFlag();
  eng::PlaceSprite(MarkerSprite, 0, 0, MarkerImage);
  LoadCameraEffect();
  eng::SetCameraEffect(BloomCamera, PostProcessEffect, BloomOutputImage);
  eng::MakeObjectPlain(BloomQuadObject, 2.0f, 2.0f);
  LoadPackMember(60064, "dat0001\\bitmap9.bmp", false, BloomQuadEffect);
  eng::SetObjectEffect(BloomQuadObject, BloomQuadEffect);
  eng::SetVector4(ColourVector, 1.0f / float(eng::ScreenWidth()), 1.0f / float(eng::ScreenHeight()), 0, 0);
  eng::SetEffectConstantVector(BloomQuadEffect, "InvViewSize", ColourVector);
  eng::TextureObjectStage(BloomQuadObject, 0, BloomOutputImage);
  SetObjectCameraMask(BloomQuadObject, 1);
  // The quad lays the effect's opaque picture over the whole view: the engine may lay it in
  // the quad's place.
  eng::ShowCameraEffectOverScreen(BloomCamera, BloomQuadObject);
  eng::SetCurrentCamera(0);
  eng::MakeObjectPlain(ScreenImageQuadObject, 2.0f, 2.0f);
  eng::TextureObjectStage(ScreenImageQuadObject, 0, MarkerImage);
  eng::SetObjectFilter(ScreenImageQuadObject, 0);
  eng::SetObjectEffect(ScreenImageQuadObject, BloomQuadEffect);
  eng::DisableObjectZRead(ScreenImageQuadObject);
  // The marker image is empty but for the star pixels: only its filled tiles are drawn.
  eng::SetObjectOverLitTiles(ScreenImageQuadObject, 1);
  NormalNearRange = CameraNearRange = kBloomNearRange;
  eng::SetCameraRangeCur(kBloomNearRange, CameraFarRange);
  BloomLoaded = 1;
  if (SpaceshipModeActive) eng::SetObjectLateRenderOn(BloomQuadObject);
  SetHeatHazeMasks(256);
  Direct3DDevice = eng::GetDirect3DDevice();
  RefreshLines();
}

void RemoveBloomEffects() {
  for (int n : {int(BloomQuadObject), int(ScreenImageQuadObject)}) {
    eng::HideObject(n);
    eng::DeleteObject(n);
  }
  eng::DeleteCamera(BloomCamera);
  eng::DeleteCameraEffect(PostProcessEffect);
  eng::DeleteEffect(BloomQuadEffect);
  eng::DeleteImage(BloomOutputImage);
  NormalNearRange = CameraNearRange = kPlainNearRange;
  eng::SetCameraRangeCur(kPlainNearRange, CameraFarRange);
  BloomLoaded = 0;
  SetHeatHazeMasks(1);
  RefreshLines();
}
