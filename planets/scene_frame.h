// The services the whole-scene update calls, as one table of functions: the update and the
// frame loop's per-body passes call them through it, so a test can watch every call and its
// order. The table holds the real services unless a test puts others in.
#pragma once

struct SceneFrameServices {
  void (*DrawQueuedLabels)();
  void (*DrawStarLabels)();
  void (*UpdatePlanetarySystem)();
  void (*UpdateInfallingStar)(int object);
  void (*AttractStarWind2)();
  void (*AttractStarWind3)();
  void (*AttractCompanionWind2)(int row);
  void (*AttractCompanionWind3)(int row);
  void (*AttractMoonCompanionWind2)(int row);
  void (*AttractMoonCompanionWind3)(int row);
  void (*DrawConstellationFigures)();
  void (*DrawConstellationBoundaries)();
  void (*DrawCelestialGrid)();
  void (*FlushOrbitLines)();
  void (*FlushSkyLines)();
  void (*DrawNavigationLines)();
  void (*UpdateHeatHaze)(float step);
  void (*UpdateBloomEffects)();
  void (*ResizeBloomEffects)();
  void (*DrawNebulae)();
  void (*UpdateStarField)();
  void (*DrawPlanetAsPoint)(int row, int ordinal);
  void (*DrawMoonAsPoint)(int row, int ordinal);
  void (*AnimateStarCorona)();
  void (*FadeStarCorona)();
  void (*AnimateCompanionCorona)(int row);
  void (*FadeCompanionCorona)(int row);
  void (*AnimateMoonCompanionCorona)(int row);
  void (*FadeMoonCompanionCorona)(int row);
  void (*UpdateBrightnessCompensation)();
  void (*RelaxBrightnessCompensation)();
  void (*DrawClusters)();
  void (*UpdateGalaxies)();
  void (*DrawFarGalaxies)();
  void (*DrawMoveArrows)();
  void (*DrawDistanceArrows)();
  void (*DrawTimeSpeedPanel)();
  void (*DrawObjectStepButtons)();
  void (*DrawTargetCameraButtons)();
  void (*FadeMoveArrows)();
  void (*FadeDistanceArrows)();
  void (*FadeObjectStepButtons)();
  void (*FadeTargetCameraButtons)();
  void (*PollInput)();
  void (*UpdateMusicPlaylist)();
  void (*DrawDateTime)();
  void (*DrawExplorationStats)();
  void (*QueueTargetDataLabels)();
};

// The real services.
SceneFrameServices RealSceneFrameServices();
// What UpdateSceneFrame and the per-body passes call; tests swap entries and put
// RealSceneFrameServices() back.
extern SceneFrameServices SceneFrameCalls;

// The steps of the scene update that a repaint runs again (DrawFrameOverlays), each with its
// conditions, through the services table.
namespace scene_steps {
bool TargetIsStar();
// The entered star has bodies and the scene is at a system's scale.
bool InsideSystem();
// The system update of the entered star: before the sky lines for a target that is not a
// star (with the distance and brightest-object steps), after the star field for a star.
void UpdateEnteredSystem(bool withNearest);
// The constellation figures and boundaries and the grid, then the flush of the line batches.
void SkyLines();
void LineBatches();
// The ship's navigation lines and the heat haze of the ship or the orbited star.
void SpaceshipAndHeatHaze();
// The heat haze of the bloom step.
void BloomHeatHaze();
// The Sun's distance, and the orbit lines flushed after the others in the moon view.
void MoonViewOrbitLines();
void StepBrightnessCompensation();
void LastHeatHaze();
// The move and distance pads and the time-speed slider, with the step, target and camera
// buttons when asked.
void OnScreenButtons(bool withTargetButtons);
// The labels drawn, the system update for a target that is not a star, the star labels it
// queued, the sky lines, their flush and the ship's steps; whether the scene is inside the
// entered system.
bool OpeningSteps();
}  // namespace scene_steps
