// The nebula fog: four ghost layers with the fog picture of the nebula the camera is in and a
// point light at the camera. The moving pair stands on the view axis every pass and fades in
// while the camera moves; the resting pair stays where it was made, turns slowly and fades in
// while the camera rests. Outside every nebula both pairs fade out and hide; a pair faded to
// nothing is not drawn.
//
// Contents
//   Layers and the motion measure
//   ShowNebulaFog, FadeNebulaFog, ClearNebulaFog
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// ---- Layers and the motion measure ----

constexpr int kMostFade = 75;

int MovingLayer() { return NebulaFogObjects.Number(3); }        // 299999
int SecondMovingLayer() { return NebulaFogObjects.Number(2); }  // 299998
int RestingLayer() { return NebulaFogObjects.Number(1); }       // 299997
int SecondRestingLayer() { return NebulaFogObjects.Number(0); } // 299996

void FadePair(int a, int b, int fade) {
  eng::FadeObjectInt(a, fade);
  eng::FadeObjectInt(b, fade);
}

// The camera's speed: the orbit's zoom step with the zoom's easing, and 10 more while the
// orbital camera zooms or travels.
void MeasureMotion() {
  const double z = CameraOffsetDistance + TravelEasing;
  double motion;
  if (CameraMode == 2) {
    motion = std::max(0.0, (z - 200) / 1000) + 0.15;
    if (DistanceShortcutCloser || DistanceShortcutFurther || (ArrivedTarget != SelectedObject.index && TravelActive == 0))
      motion += 10;
  } else {
    motion = std::max(0.0, (z - 10) / 1000) + 0.15;
  }
  FogMotion = float(motion);
}

void ScrollMoving(float f) {
  eng::ScrollObjectTexture(MovingLayer(), 0, float(MoveDirection) * -0.0004f * f);
  eng::ScrollObjectTexture(SecondMovingLayer(), 0, float(MoveDirection) * -0.0008f * f);
}

// The resting pair scrolls and turns in opposite senses.
void ScrollResting(float g) {
  eng::ScrollObjectTexture(RestingLayer(), 0, float(MoveDirection) * 0.0004f * g);
  eng::ScrollObjectTexture(SecondRestingLayer(), 0, float(MoveDirection) * -0.0008f * g);
}

void TurnResting() {
  eng::RollObjectLeft(RestingLayer(), 0.2f);
  eng::RollObjectRight(SecondRestingLayer(), 0.2f);
}

// 30 units behind the camera on its view axis, facing it; pointing resets the attitude, so
// the pair stands at plus and minus FogRoll.
void PlaceMoving(float rollStep) {
  const int a = MovingLayer(), b = SecondMovingLayer();
  eng::SetCameraRangeCur(10, 100);
  eng::PickScreen(ViewCentreX, ViewCentreY, -30);
  const float x = eng::GetPickVectorX(), y = eng::GetPickVectorY(), z = eng::GetPickVectorZ();
  eng::PositionObject(a, x, y, z);
  eng::PositionObject(b, x, y, z);
  eng::PointObject(a, 0, 0, 0);
  eng::PointObject(b, 0, 0, 0);
  eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  FogRoll += rollStep;
  const float roll = float(NormalizeAngle(FogRoll));
  eng::RollObjectLeft(a, roll);
  eng::RollObjectRight(b, roll);
}

// A new fog nebula: its picture on the moving pair, the resting pair made again from them,
// both fades from 0. A picture that does not load is not tried again while the code stays.
void ChangeTexture(int n) {
  const bool medium = TextureQualityMedium || TextureQualityHigh;  // high quality takes the medium pack
  char pack[40];
  std::snprintf(pack, sizeof pack, "dat0001\\dat00%d.orv", (medium ? 486 : 586) + n);
  OpenPack(pack, 1);
  std::snprintf(FogTextureCode, sizeof FogTextureCode, "%s", NebulaDetail.code[n]);
  if (eng::ImageExists(NebulaFogImage)) eng::DeleteImage(NebulaFogImage);
  const std::string member = std::string("dat0001\\") + NebulaDetail.code[n] + (medium ? "_m" : "_l") + ".jpg";
  PackLoadImage(member.c_str(), NebulaFogImage, TextureFlag);
  eng::CloseFile(1);
  if (eng::ImageExists(NebulaFogImage)) {
    eng::TextureObject(MovingLayer(), NebulaFogImage);
    eng::TextureObject(SecondMovingLayer(), NebulaFogImage);
  }
  FogRoll += float(eng::Random(360));
  if (eng::ObjectExists(RestingLayer())) {
    eng::DeleteObject(RestingLayer());
    if (eng::ObjectExists(SecondRestingLayer())) eng::DeleteObject(SecondRestingLayer());
  }
  eng::InstanceObject(RestingLayer(), MovingLayer());
  eng::InstanceObject(SecondRestingLayer(), SecondMovingLayer());
  if (eng::ObjectExists(SecondRestingLayer())) {
    eng::ScaleObject(SecondRestingLayer(), 500, 1300, 500);
    eng::PitchObjectDown(SecondRestingLayer(), 90);
    eng::FixObjectPivot(SecondRestingLayer());
  }
  FadePair(MovingLayer(), SecondMovingLayer(), 0);
  FadePair(RestingLayer(), SecondRestingLayer(), 0);
  MovingFogFade = 0;
  RestingFogFade = 0;
}

void HideLayer(int o) {
  if (eng::ObjectExists(o)) eng::HideObject(o);
}

// A layer without its picture would wash the view white: it is shown only with it.
void ShowPair(int a, int b, bool shown) {
  const bool picture = eng::ImageExists(NebulaFogImage) != 0;
  for (int o : {a, b}) {
    if (!eng::ObjectExists(o)) continue;
    if (shown && picture)
      eng::ShowObject(o);
    else
      eng::HideObject(o);
  }
}

}  // namespace

// ---- ShowNebulaFog, FadeNebulaFog, ClearNebulaFog ----

void ShowNebulaFog() {
  const int n = FogNebula;
  if (n < 0 || n >= kNebulaCount) return;
  if (std::strcmp(FogTextureCode, NebulaDetail.code[n]) != 0) ChangeTexture(n);
  eng::ShowLight(NebulaFogLight);
  MeasureMotion();
  if (FogMotion > 0.25f) {
    if (MovingFogFade < kMostFade) {
      MovingFogFade = std::min(kMostFade, int(float(MovingFogFade) + 1 + FogMotion));
      FadePair(MovingLayer(), SecondMovingLayer(), MovingFogFade);
    }
    if (RestingFogFade > 0) {
      RestingFogFade -= 2;
      FadePair(RestingLayer(), SecondRestingLayer(), RestingFogFade);
      ScrollResting(1);
      TurnResting();
    }
    ScrollMoving(FogMotion);
    PlaceMoving(0.5f);
  } else {
    if (RestingFogFade < kMostFade) {
      RestingFogFade += 1;
      FadePair(RestingLayer(), SecondRestingLayer(), RestingFogFade);
    }
    if (MovingFogFade > 0) {
      MovingFogFade -= 2;
      FadePair(MovingLayer(), SecondMovingLayer(), MovingFogFade);
      ScrollMoving(FogMotion);
      PlaceMoving(0.3f);
    }
    ScrollResting(4 * FogMotion);
    TurnResting();
  }
  // A pair faded to nothing adds nothing to the view: only the others are drawn.
  ShowPair(MovingLayer(), SecondMovingLayer(), MovingFogFade > 0);
  ShowPair(RestingLayer(), SecondRestingLayer(), RestingFogFade > 0);
}

void FadeNebulaFog() {
  if (MovingFogFade <= 0) {
    HideLayer(MovingLayer());
    HideLayer(SecondMovingLayer());
  } else {
    MovingFogFade = int(float(MovingFogFade) - FogMotion);
    FadePair(MovingLayer(), SecondMovingLayer(), MovingFogFade);
    MeasureMotion();
    ScrollMoving(FogMotion);
    PlaceMoving(0.5f);
  }
  // Resting layers not made yet in this run are left alone.
  if (RestingFogFade <= 0) {
    HideLayer(RestingLayer());
    HideLayer(SecondRestingLayer());
  } else {
    RestingFogFade = int(float(RestingFogFade) - FogMotion);
    FadePair(RestingLayer(), SecondRestingLayer(), RestingFogFade);
    MeasureMotion();
    ScrollResting(1);
    TurnResting();
  }
  if (MovingFogFade < 1 && RestingFogFade < 1) eng::HideLight(NebulaFogLight);
}

// Nebulae switched off with the camera inside one: the fog goes at once and its picture is
// loaded again next time; the fades keep their values.
void ClearNebulaFog() {
  if (!CameraInsideNebula) return;
  std::snprintf(FogTextureCode, sizeof FogTextureCode, " ");
  CameraInsideNebula = 0;
  eng::HideLight(NebulaFogLight);
  for (int o : {MovingLayer(), SecondMovingLayer(), RestingLayer(), SecondRestingLayer()}) HideLayer(o);
}
