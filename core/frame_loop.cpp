// One pass of the frame loop, its throttled tasks, re-basing and the target follow.
//
// Contents
//   Slot rule and small helpers
//   System steps (before and after the star field)
//   RunFramePass
//   RebaseCatalogPositions, FollowTargetCamera
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "core/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Slot rule and small helpers ----

// A task runs when at least 2 ms have passed since its last run.
bool SlotDue(int slot, int64_t now) { return now > ThrottleSlots[slot] + 1; }

bool TargetIsStar() { return SelectedObject.kind == kTargetStar; }

double DistanceSqOfStar(int s) {
  return StarCatalog.x[s] * StarCatalog.x[s] + StarCatalog.y[s] * StarCatalog.y[s] +
         StarCatalog.z[s] * StarCatalog.z[s];
}

bool LinesOn() { return OrbitLinesMode > 0 || ConstellationMode > 0 || GridMode > 0 || OrbitLinesFade; }
bool LineAlphaReached() {
  return OrbitLineAlpha >= LineAlphaMax || ConstellationLineAlpha >= LineAlphaMax || GridLineAlpha >= LineAlphaMax;
}
bool OrbitingMoon() { return CameraMode == 2 && SelectedObject.kind == kTargetMoon; }

// ---- System steps ----

void FirstSystemStep(int64_t previousFrameTime) {
  int star = EnteredSystemStar;
  if (star < 0 || !SlotDue(kSlotSystem, previousFrameTime)) return;
  if (star != kGalacticCentre) {
    if (StarCatalog.planetCount[star] > 0 && SceneScale > 1.0 && !TargetIsStar()) {
      ItemCursor = star;
      UpdatePlanetarySystem();
      ThrottleSlots[kSlotSystem] = FrameTime;
      AttractSystemStellarWind(star);
      StarDistanceSq[star] = DistanceSqOfStar(star);
      if (NearestObject.distanceSq > StarDistanceSq[star]) {
        NearestObject.kind = 0;
        NearestObject.index = star;
        NearestObject.distanceSq = StarDistanceSq[star];
        NearestObject.radius = StarObjectRadius[star];
      }
      if (BrightestObject.magnitude > StarApparentMagnitude[star] && CloseStarActive) {
        BrightestObject.kind = 0;
        BrightestObject.index = star;
        BrightestObject.magnitude = StarApparentMagnitude[star];
      }
    }
  } else if (StarCatalog.planetCount[star] > 0 && SceneScale > 1.0 && !TargetIsStar() && GalacticCentreActive) {
    ItemCursor = kGalacticCentre;
    UpdateInfallingStar(RogueStarObject);
    StarDistanceSq[star] = DistanceSqOfStar(star);
    ThrottleSlots[kSlotSystem] = FrameTime;
    if (NearestObject.distanceSq > StarDistanceSq[star]) {
      NearestObject.kind = 0;
      NearestObject.index = star;
      NearestObject.distanceSq = StarDistanceSq[star];
      NearestObject.radius =
          float((StarCatalog.radius[star] - 3989) * 0.8 * BodyScale * 100 * 109.122718811035 + CameraNearRange);
    }
  }
}

void SecondSystemStep() {
  int star = EnteredSystemStar;
  if (star < 0 || !SlotDue(kSlotSystem, FrameTime)) return;
  if (star != kGalacticCentre) {
    if (StarCatalog.planetCount[star] > 0 && SceneScale > 1.0 && TargetIsStar()) {
      ItemCursor = star;
      UpdatePlanetarySystem();
      ThrottleSlots[kSlotSystem] = FrameTime;
      AttractSystemStellarWind(star);
    }
    if (StarCatalog.planetCount[star] > 0 && SceneScale > 1.0) PassSystemBodies(star);
  } else if (StarCatalog.planetCount[star] > 0 && SceneScale > 1.0 && TargetIsStar() && GalacticCentreActive) {
    ItemCursor = kGalacticCentre;
    UpdateInfallingStar(RogueStarObject);
    ThrottleSlots[kSlotSystem] = FrameTime;
  }
}

void ClockStep() {
  if (ClockPaused || !SlotDue(kSlotClock, FrameTime)) return;
  ThrottleSlots[kSlotClock] = FrameTime;
  if (CameraMode == 0 || (TravelActive == 0 && ArrivedTarget == SelectedObject.index)) {
    if (TimeMode != 0 || TimeSpeed != 0)
      AdvanceSimClock();
    else
      SetClockToRealTime();
  } else if (TimeMode == 0 && TimeSpeed == 0) {
    SetClockToRealTime();
  } else if (TimeMode == 11) {
    AdvanceSimClock();
  } else {
    // Travelling: the clock holds.
    ClockReference = FrameTime;
    ClockElapsed = 0;
  }
  UpdateDayNumber();
  GuardDayNumberDirection();
}

void OnScreenControls() {
  if (MenuBarShown && !CameraMouseControl) {
    DrawMoveArrows();
    DrawDistanceArrows();
    DrawTimeSpeedPanel();
    DrawObjectStepButtons();
    DrawTargetCameraButtons();
  } else if (GuiSpriteAlpha > 0) {
    FadeMoveArrows();
    FadeDistanceArrows();
    DrawTimeSpeedPanel();
    FadeObjectStepButtons();
    FadeTargetCameraButtons();
  }
}

void LineOverlays() {
  double sunSq = StarDistanceSq[0];
  if (ConstellationMode > 0) {
    double figures = 50000.0 * kAuPerLightYear * SceneScale;
    if (figures * figures > sunSq) DrawConstellationFigures();
    double bounds = 10.0 * kAuPerLightYear * SceneScale;
    if (ConstellationMode > 1 && bounds * bounds > sunSq) DrawConstellationBoundaries();
  }
  if (GridMode > 0) DrawCelestialGrid();
  if (LinesOn() && LineAlphaReached()) {
    if (OrbitingMoon()) {
      if (OrbitLinesMode > 0 || ConstellationMode > 0 || GridMode > 0) FlushSkyLines();
    } else {
      FlushOrbitLines();
      FlushSkyLines();
    }
  }
}

void SpaceshipOverlays() {
  if (SpaceshipModeActive) DrawNavigationLines();
  if (BloomOn) return;
  bool haze = SpaceshipModeActive ? (ShipHeatHaze || (HeatHazeOn && CameraMode == 2))
                                  : (HeatHazeOn && CameraMode == 2 && TargetIsStar() &&
                                     ArrivedTarget == SelectedObject.index);
  if (haze) UpdateHeatHaze(0.01f);
}

void Bloom() {
  if (!(BloomLoaded && BloomOn)) return;
  if (SpaceshipModeActive) {
    if (ShipHeatHaze || HeatHazeOn) UpdateHeatHaze(0.01f);
    UpdateBloomEffects();
  } else {
    if (HeatHazeOn) UpdateHeatHaze(0.01f);
    ResizeBloomEffects();
  }
}

void StepBrightnessCompensation() {
  if (!BrightnessCompensationOn || FlareEffectsOff) return;
  if (BrightestObject.magnitude >= 99)
    RelaxBrightnessCompensation();
  else if (BrightestObject.kind != kTargetStar || SceneScale < 4 || CloseStarActive ||
           BrightestObject.index != EnteredSystemStar)
    UpdateBrightnessCompensation();
  else
    RelaxBrightnessCompensation();
}

void ScreenshotRequest() {
  if (!CommandRequest(kMenuTakePicture)) return;
  CommandRequest(kMenuTakePicture) = 0;
  SaveScreenshot();
  if (!SystemMessagesOff) {
    SetTextColour(255, 0, 0, 255);
    BeginTextSprite();
    DrawScreenText(StatusMessage.text, ViewCentreX, 7, StatusLineY, 1);
    EndTextSprite();
    StatusMessage.alpha = 255;
    StatusMessage.shown = 1;
    StatusMessage.kind = 7;
  }
}

void MousePicking() {
  if (MouseCombatMode || AsteroidsGameActive) return;
  if (PickLatched) {
    if (!(eng::MouseClick() & 2)) PickLatched = 0;
    return;
  }
  bool trigger = (eng::MouseClick() & 2) != 0 || ClickMode == 2 || ClickMode == 22;
  if ((trigger && CameraMode == 0) || CommandRequest(kMenuSelectWithMouse) || (trigger && !CameraMouseControl)) {
    CommandRequest(kMenuSelectWithMouse) = 0;
    SelectObjectWithMouse();
    PickLatched = 1;
  }
}

}  // namespace

// ---- RunFramePass ----

bool RunFramePass() {
  FrameLoopRunning = 1;
  DrawQueuedLabels();

  FirstSystemStep(FrameTime);
  FrameTime = eng::TimerMs();
  ClockStep();

  if (DateReadoutShown) DrawDateTime();
  if (StatsPanelShown) DrawExplorationStats();
  PollInput();
  OnScreenControls();

  if (eng::EscapeKey() || ExitRequested || CommandRequest(kMenuQuit)) {
    CommandRequest(kMenuQuit) = 0;
    if (!HandleExitRequest()) return false;
  }

  LineOverlays();
  SpaceshipOverlays();

  UpdateCamera();
  NearestObject.distanceSq = double(CameraFarRange) * double(CameraFarRange);
  FollowTargetCamera();
  Bloom();

  StarDistanceSq[0] = DistanceSqOfStar(0);
  if (LinesOn() && OrbitingMoon() && LineAlphaReached()) FlushOrbitLines();

  if (ShowNebulae && SlotDue(kSlotNebulae, FrameTime)) {
    DrawNebulae();
    ThrottleSlots[kSlotNebulae] = FrameTime;
  }
  CameraAngles[0] = eng::CameraAngleXCur();
  CameraAngles[1] = eng::CameraAngleYCur();
  CameraAngles[2] = eng::CameraAngleZCur();
  if (SlotDue(kSlotStarField, FrameTime)) {
    UpdateStarField();
    ThrottleSlots[kSlotStarField] = FrameTime;
  }
  SecondSystemStep();
  StepBrightnessCompensation();
  if (ShowClusters && SlotDue(kSlotClusters, FrameTime)) {
    DrawClusters();
    ThrottleSlots[kSlotClusters] = FrameTime;
  }
  if (ShowGalaxies && SlotDue(kSlotGalaxies, FrameTime)) {
    UpdateGalaxies();
    ThrottleSlots[kSlotGalaxies] = FrameTime;
  }
  if (ShowFarGalaxies && SlotDue(kSlotFarGalaxies, FrameTime)) {
    DrawFarGalaxies();
    ThrottleSlots[kSlotFarGalaxies] = FrameTime;
  }
  if (!BloomOn && HeatHazeOn &&
      !(TargetIsStar() && CameraMode >= 2 && ArrivedTarget == SelectedObject.index))
    UpdateHeatHaze(0.01f);

  double rebaseRange = 1000.0 * kAuPerLightYear * SceneScale;
  if (RebaseRequested == 1 && SceneScale < 4 && rebaseRange * rebaseRange > StarDistanceSq[0])
    RebaseCatalogPositions();

  if (MusicActive > 0 && MusicOn) UpdateMusicPlaylist();
  if (FpsShown) {
    eng::SetCursor(10, 10);
    eng::PrintFloat(float(eng::ScreenFps()));
  }
  BrightestObject.magnitude = 99;
  ScreenshotRequest();

  if (FastSyncNext) {
    eng::FastSync();
    FastSyncNext = 0;
  } else if (SlotDue(kSlotPresent, FrameTime)) {
    eng::Sync();
    ThrottleSlots[kSlotPresent] = FrameTime;
  }
  ClearPlottedPixels();
  MousePicking();
  return true;
}

// ---- RebaseCatalogPositions, FollowTargetCamera ----

void RebaseCatalogPositions() {
  // The origin passes through a float32 engine vector, as the positions are rebuilt from it.
  eng::SetVector3(10, float(StarCatalog.x[0]), float(StarCatalog.y[0]), float(StarCatalog.z[0]));
  double ox = eng::GetXVector3(10), oy = eng::GetYVector3(10), oz = eng::GetZVector3(10);
  CatalogueOrigin = {ox, oy, oz};
  CatalogueOriginDistanceSq = ox * ox + oy * oy + oz * oz;
  for (int i = 0; i < kStarCount; ++i) {
    double d = StarCatalog.distance[i] * kAuPerLightYear;
    StarCatalog.x[i] = ox + StarDirection[i][0] * d;
    StarCatalog.y[i] = oy + StarDirection[i][1] * d;
    StarCatalog.z[i] = oz + StarDirection[i][2] * d;
  }
  auto rebase = [&](auto& table, int count) {
    for (int i = 0; i < count; ++i) {
      double d = double(table.distance[i]) * kAuPerLightYear;
      table.x[i] = ox + table.direction[i][0] * d;
      table.y[i] = oy + table.direction[i][1] * d;
      table.z[i] = oz + table.direction[i][2] * d;
    }
  };
  RebaseNebulaPositions(ox, oy, oz);
  rebase(ClusterCatalog, kClusterCount);
  rebase(GalaxyCatalog, kGalaxyCount);
  ItemCursor = 6;
  RebaseRequested = 0;
  RebaseArmed = 1;
}

void FollowTargetCamera() {
  if (CameraMode != 2 || ArrivedTarget != SelectedObject.index) return;
  int i = SelectedObject.index;
  switch (SelectedObject.kind) {
    case kTargetStar:
      if (i >= 0 && i < kStarCount)
        eng::PointCameraCur(float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i]));
      break;
    case kTargetNebula:
      if (i >= 0 && i < kNebulaCount)
        eng::PointCameraCur(float(NebulaCatalog.x[i]), float(NebulaCatalog.y[i]), float(NebulaCatalog.z[i]));
      break;
    case kTargetCluster:
      if (i >= 0 && i < kClusterCount)
        eng::PointCameraCur(float(ClusterCatalog.x[i]), float(ClusterCatalog.y[i]), float(ClusterCatalog.z[i]));
      break;
    case kTargetGalaxy:
      if (i >= 0 && i < kGalaxyCount)
        eng::PointCameraCur(float(GalaxyCatalog.x[i]), float(GalaxyCatalog.y[i]), float(GalaxyCatalog.z[i]));
      break;
    default:
      break;  // planets and moons are left alone
  }
}
