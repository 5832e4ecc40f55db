// The whole-scene update that every loop outside the frame loop runs once a pass (mouse
// picking, the in-scene dialogs, the orbit-size animations): the frame loop's steps in its
// order, none throttled, without the clock, the camera, re-basing, screenshots or Sync.
//
// Contents
//   The services table
//   Stellar wind and the per-body pass (shared with the frame loop)
//   Steps of UpdateSceneFrame
//   UpdateSceneFrame
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "effects/effects.h"
#include "flight/flight.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

// ---- The services table ----

SceneFrameServices RealSceneFrameServices() {
  // The braces fill the table by position, so this order must follow the field order of
  // SceneFrameServices. Two neighbours with the same signature could be swapped without a compile
  // error.
  return {::DrawQueuedLabels, ::DrawStarLabels, ::UpdatePlanetarySystem, ::UpdateInfallingStar,
          ::AttractStarWind2, ::AttractStarWind3, ::AttractCompanionWind2, ::AttractCompanionWind3,
          ::AttractMoonCompanionWind2, ::AttractMoonCompanionWind3, ::DrawConstellationFigures,
          ::DrawConstellationBoundaries, ::DrawCelestialGrid, ::FlushOrbitLines, ::FlushSkyLines,
          ::DrawNavigationLines, ::UpdateHeatHaze, ::UpdateBloomEffects, ::ResizeBloomEffects, ::DrawNebulae,
          ::UpdateStarField, ::DrawPlanetAsPoint, ::DrawMoonAsPoint, ::AnimateStarCorona, ::FadeStarCorona,
          ::AnimateCompanionCorona, ::FadeCompanionCorona, ::AnimateMoonCompanionCorona,
          ::FadeMoonCompanionCorona, ::UpdateBrightnessCompensation, ::RelaxBrightnessCompensation,
          ::DrawClusters, ::UpdateGalaxies, ::DrawFarGalaxies, ::DrawMoveArrows, ::DrawDistanceArrows,
          ::DrawTimeSpeedPanel, ::DrawObjectStepButtons, ::DrawTargetCameraButtons, ::FadeMoveArrows,
          ::FadeDistanceArrows, ::FadeObjectStepButtons, ::FadeTargetCameraButtons, ::PollInput,
          ::UpdateMusicPlaylist, ::DrawDateTime, ::DrawExplorationStats, ::QueueTargetDataLabels};
}

// A plain mutable global: the steps below call through it, so an entry replaced here redirects
// their calls from then on.
SceneFrameServices SceneFrameCalls = RealSceneFrameServices();

// ---- Stellar wind and the per-body pass ----

void AttractSystemStellarWind(int star) {
  // The wind needs both particle switches. The range test comes before StarRows and keeps a star
  // number outside the catalogue from being looked up.
  if (!(GravitatoryParticles && SolarParticlesOn) || star < 0 || star >= kStarCount) return;
  const SceneFrameServices& call = SceneFrameCalls;
  call.AttractStarWind2();
  call.AttractStarWind3();
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) {
    if (!PlanetWhiteDwarfBody[r] && PlanetCatalog.kind[r] == kStellarBodyKind) {
      call.AttractCompanionWind2(r);
      // CompanionParticles gates the second wind call of companions and moon companions, not that
      // of the system's own star above.
      if (CompanionParticles) call.AttractCompanionWind3(r);
    }
    // The moons are walked whatever the kind of row r, so a stellar moon of an ordinary planet
    // gets its wind too.
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      if (!MoonWhiteDwarfBody[m] && MoonCatalog.kind[m] == kStellarBodyKind) {
        call.AttractMoonCompanionWind2(m);
        if (CompanionParticles) call.AttractMoonCompanionWind3(m);
      }
    }
  }
}

void PassSystemBodies(int star) {
  if (star < 0 || star >= kStarCount) return;
  const SceneFrameServices& call = SceneFrameCalls;
  // The Sun's moon data label is searched afresh; none found leaves row 0.
  if (star == 0) DataLabelMoon = -1;
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) {
    int kind = PlanetCatalog.kind[r];
    if (kind >= 1 && kind <= 48 && kind != kBeltKind) {
      // The ordinal is 1-based: with firstPlanet 300, row 302 is passed as 3.
      call.DrawPlanetAsPoint(r, r - StarCatalog.firstPlanet[star] + 1);
    } else if (kind == kSystemStarKind) {
      // The limit is strict: a star at exactly 200, or any star with CoronaEffectLevel 0, goes to
      // the fade instead.
      if (CoronaEffectLevel > 0 && PlanetApparentSize[r] > 200)
        call.AnimateStarCorona();
      else
        call.FadeStarCorona();
    } else if (kind == kStellarBodyKind) {
      if (CoronaEffectLevel > 0 && !PlanetWhiteDwarfBody[r] && PlanetApparentSize[r] > 200)
        call.AnimateCompanionCorona(r);
      else
        call.FadeCompanionCorona(r);
    }
    // n is the moon's ordinal among its planet's moons.
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      const int n = m - PlanetCatalog.firstMoon[r] + 1;
      int moonKind = MoonCatalog.kind[m];
      // Every moon kind below 50 is drawn as a point, 0 included, whereas a planet row must lie in
      // 1 to 48 and not be the belt.
      if (moonKind < 50) {
        call.DrawMoonAsPoint(m, n);
      } else if (moonKind == kSystemStarKind) {
        if (CoronaEffectLevel > 0 && MoonApparentSize[m] > 200)
          call.AnimateStarCorona();
        else
          call.FadeStarCorona();
      } else if (moonKind == kStellarBodyKind) {
        if (CoronaEffectLevel > 0 && !MoonWhiteDwarfBody[m] && MoonApparentSize[m] > 200)
          call.AnimateMoonCompanionCorona(m);
        else
          call.FadeMoonCompanionCorona(m);
      }
    }
  }
  // For the Sun, -1 means that the pass chose no moon. Row 0 is put back so that no negative row
  // outlives the pass; for other stars a value already at 0 or above is kept.
  if (DataLabelMoon < 0) DataLabelMoon = 0;
}

namespace {

// Left squared to spare the root, so whatever is compared with it must be squared as well, as
// SkyLines does with its limits.
double DistanceSqOfStar(int s) {
  return StarCatalog.x[s] * StarCatalog.x[s] + StarCatalog.y[s] * StarCatalog.y[s] +
         StarCatalog.z[s] * StarCatalog.z[s];
}

// OrbitLinesFade counts as well, so orbit lines can still be flushed while it is set and all three
// modes are 0.
bool LinesWanted() { return OrbitLinesMode > 0 || ConstellationMode > 0 || GridMode > 0 || OrbitLinesFade; }
bool LinesFadedIn() {
  // One line kind at full alpha is enough to open the flushes for all of them.
  return OrbitLineAlpha >= LineAlphaMax || ConstellationLineAlpha >= LineAlphaMax || GridLineAlpha >= LineAlphaMax;
}
bool OrbitingMoon() { return SelectedObject.kind == kTargetMoon && CameraMode == 2; }

// The star's stored distance is refreshed even when it is not the nearest. On a tie the object
// noted earlier stays.
void NoteNearestStar(int star, float radius) {
  StarDistanceSq[star] = DistanceSqOfStar(star);
  if (NearestObject.distanceSq > StarDistanceSq[star]) {
    NearestObject.distanceSq = StarDistanceSq[star];
    NearestObject.kind = 0;
    NearestObject.index = star;
    NearestObject.radius = radius;
  }
}

}  // namespace

// ---- Steps of UpdateSceneFrame ----

namespace scene_steps {

bool TargetIsStar() { return SelectedObject.kind == kTargetStar; }

// A star without planets never counts as inside, even when it is the entered one, and neither does
// a SceneScale of exactly 1.
bool InsideSystem() {
  int star = EnteredSystemStar;
  return star >= 0 && star < kStarCount && StarCatalog.planetCount[star] > 0 && SceneScale > 1.0;
}

// withNearest is true when this runs ahead of the star field and false when it runs after it, for
// a star target. In the second case the nearest and brightest records are left alone.
void UpdateEnteredSystem(bool withNearest) {
  const SceneFrameServices& call = SceneFrameCalls;
  int star = EnteredSystemStar;
  if (star == kGalacticCentre) {
    if (!GalacticCentreActive) return;
    ItemCursor = kGalacticCentre;
    call.UpdateInfallingStar(RogueStarObject);
    // The radius is reduced before scaling: a catalogue value of 3999 gives (3999 - 3989) x 0.8 =
    // 8, so 8 x 10912.27 x BodyScale scene units, plus the near range.
    if (withNearest)
      NoteNearestStar(star, float((StarCatalog.radius[star] - 3989) * 0.8 * BodyScale * 100 * 109.122718811 +
                                  CameraNearRange));
    return;
  }
  // UpdatePlanetarySystem works on the star at ItemCursor, so the cursor must be set first.
  ItemCursor = star;
  call.UpdatePlanetarySystem();
  AttractSystemStellarWind(star);
  if (!withNearest) return;
  NoteNearestStar(star, StarObjectRadius[star]);
  // A smaller magnitude is brighter, so the star takes the record only when the value held is
  // larger, and only while CloseStarActive is set.
  if (BrightestObject.magnitude > StarApparentMagnitude[star] && CloseStarActive) {
    BrightestObject.kind = 0;
    BrightestObject.index = star;
    BrightestObject.magnitude = StarApparentMagnitude[star];
  }
}

void SkyLines() {
  const SceneFrameServices& call = SceneFrameCalls;
  // MoonViewOrbitLines refreshes this value later in the pass, so outside the Sun's own system it
  // is the one stored earlier.
  double sunSq = StarDistanceSq[0];
  // Both limits are light years turned into scene units and squared for the test. At SceneScale 1
  // the figures reach about 3.16e9 units, the boundaries 632,410.
  double figures = 50000.0 * kAuPerLightYear * SceneScale;
  double bounds = 10.0 * kAuPerLightYear * SceneScale;
  if (ConstellationMode > 0 && figures * figures > sunSq) call.DrawConstellationFigures();
  if (ConstellationMode > 1 && bounds * bounds > sunSq) call.DrawConstellationBoundaries();
  if (GridMode > 0) call.DrawCelestialGrid();
}

void LineBatches() {
  const SceneFrameServices& call = SceneFrameCalls;
  if (LinesWanted() && !OrbitingMoon()) {
    if (LinesFadedIn()) {
      call.FlushOrbitLines();
      call.FlushSkyLines();
    }
  } else if ((OrbitLinesMode > 0 || ConstellationMode > 0 || GridMode > 0) && LinesFadedIn()) {
    // Reached only while a moon is being orbited: the sky lines go out here, and the orbit lines
    // wait for MoonViewOrbitLines, after the bloom step.
    call.FlushSkyLines();
  }
}

void SpaceshipAndHeatHaze() {
  const SceneFrameServices& call = SceneFrameCalls;
  if (SpaceshipModeActive) {
    call.DrawNavigationLines();
    if (!BloomOn && (ShipHeatHaze || (HeatHazeOn && CameraMode == 2))) call.UpdateHeatHaze(0.01f);
  } else if (!BloomOn && HeatHazeOn && CameraMode == 2 && TargetIsStar() && ArrivedTarget == SelectedObject.index) {
    // LastHeatHaze excludes this same case, an arrived star target in camera mode 2, so outside
    // spaceship mode the haze is not updated twice.
    call.UpdateHeatHaze(0.01f);
  }
}

void BloomHeatHaze() {
  // ShipHeatHaze counts only in spaceship mode, while HeatHazeOn is enough in either mode.
  if (BloomLoaded && BloomOn && ((SpaceshipModeActive && ShipHeatHaze) || HeatHazeOn))
    SceneFrameCalls.UpdateHeatHaze(0.01f);
}

void MoonViewOrbitLines() {
  StarDistanceSq[0] = DistanceSqOfStar(0);
  if (LinesWanted() && OrbitingMoon() && LinesFadedIn()) SceneFrameCalls.FlushOrbitLines();
}

void StepBrightnessCompensation() {
  const SceneFrameServices& call = SceneFrameCalls;
  if (!BrightnessCompensationOn || FlareEffectsOff) return;
  // 99 is the empty value UpdateSceneFrame leaves behind, so nothing noted means relax. It also
  // relaxes when the brightest object is the entered system's own star at a SceneScale of 4 or
  // more without CloseStarActive.
  if (BrightestObject.magnitude < 99 && (BrightestObject.kind != kTargetStar || SceneScale < 4 || CloseStarActive ||
                                         BrightestObject.index != EnteredSystemStar))
    call.UpdateBrightnessCompensation();
  else
    call.RelaxBrightnessCompensation();
}

void LastHeatHaze() {
  if (!BloomOn && HeatHazeOn && !(TargetIsStar() && CameraMode >= 2 && ArrivedTarget == SelectedObject.index))
    SceneFrameCalls.UpdateHeatHaze(0.01f);
}

void OnScreenButtons(bool withTargetButtons) {
  const SceneFrameServices& call = SceneFrameCalls;
  // Hiding the menu bar or steering with the mouse leads to the fade branch, which runs until
  // GuiSpriteAlpha reaches 0. The time panel has no fade call of its own and is drawn in both
  // branches.
  if (MenuBarShown && !CameraMouseControl) {
    call.DrawMoveArrows();
    call.DrawDistanceArrows();
    call.DrawTimeSpeedPanel();
    if (!withTargetButtons) return;
    call.DrawObjectStepButtons();
    call.DrawTargetCameraButtons();
  } else if (GuiSpriteAlpha > 0) {
    call.FadeMoveArrows();
    call.FadeDistanceArrows();
    call.DrawTimeSpeedPanel();
    if (!withTargetButtons) return;
    call.FadeObjectStepButtons();
    call.FadeTargetCameraButtons();
  }
}

bool OpeningSteps() {
  const SceneFrameServices& call = SceneFrameCalls;
  call.DrawQueuedLabels();
  const bool inside = InsideSystem();
  // A star target is skipped here and updated after the star field instead.
  if (inside && !TargetIsStar()) UpdateEnteredSystem(true);
  if (LabelQueues.starNames.count > 0) call.DrawStarLabels();
  SkyLines();
  LineBatches();
  SpaceshipAndHeatHaze();
  return inside;
}

}  // namespace scene_steps

namespace {

// The bloom step of the scene update: its heat haze, then the bloom targets.
void Bloom() {
  // The haze has to come before the bloom targets are updated or resized.
  scene_steps::BloomHeatHaze();
  if (!(BloomLoaded && BloomOn)) return;
  if (SpaceshipModeActive)
    SceneFrameCalls.UpdateBloomEffects();
  else
    SceneFrameCalls.ResizeBloomEffects();
}

}  // namespace

// ---- UpdateSceneFrame ----

void UpdateSceneFrame() {
  using namespace scene_steps;
  const SceneFrameServices& call = SceneFrameCalls;
  // The answer is taken once and reused below, so the later system steps agree with the opening
  // ones even if a step changes the scene in between.
  const bool inside = OpeningSteps();
  Bloom();

  MoonViewOrbitLines();
  if (ShowNebulae) call.DrawNebulae();
  // This pass has no camera step, so the angles are copied from the engine before the star field
  // and the steps after it run.
  CameraAngles[0] = eng::CameraAngleXCur();
  CameraAngles[1] = eng::CameraAngleYCur();
  CameraAngles[2] = eng::CameraAngleZCur();
  call.UpdateStarField();
  if (inside && TargetIsStar()) UpdateEnteredSystem(false);
  // This follows the system update in both orders, whether that ran in the opening steps or just
  // above.
  if (inside && EnteredSystemStar != kGalacticCentre) PassSystemBodies(EnteredSystemStar);

  StepBrightnessCompensation();
  if (ShowClusters) call.DrawClusters();
  if (ShowGalaxies) call.UpdateGalaxies();
  if (ShowFarGalaxies) call.DrawFarGalaxies();
  LastHeatHaze();
  OnScreenButtons(true);
  if (PickingActive) call.PollInput();
  if (MusicActive > 0 && MusicOn) call.UpdateMusicPlaylist();
  // Cleared only after StepBrightnessCompensation has read it, so that the next pass starts its
  // search from 99 and any brighter object can take the record.
  BrightestObject.magnitude = 99;
  if (DateReadoutShown) call.DrawDateTime();
  if (StatsPanelShown) call.DrawExplorationStats();
}
