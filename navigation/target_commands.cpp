// The command handler's target and camera commands: next and previous object, the distance
// shortcuts, Orbit Sun, Next Type of Object, the camera or mouse-control key, the three tours
// and Automatic FOV. The key map gives them their keys and requests.
//
// Contents
//   Next and previous object
//   Distance shortcuts
//   Orbit Sun and Next Type of Object
//   Camera or mouse control
//   Tours and Automatic FOV
#include <cmath>
#include <cstring>

#include "catalogue/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/arrival_rules.h"
#include "navigation/command_frame.h"
#include "navigation/key_commands.h"
#include "navigation/message_numbers.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/target_commands.h"
#include "overlay/state.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kRequestNextObject = 40114, kRequestPreviousObject = 40115;
constexpr int kRequestFreeCamera = 40036, kRequestOrbitalCamera = 40037;
constexpr int64_t kClickSpacingMs = 500;
constexpr double kUnitsPerLightYear = 64320;

}  // namespace

// ---- Next and previous object ----

bool NextOrPreviousLookedAt() {
  return CameraMode == 2 ||
         (SpaceshipModeActive && (CommandRequest(kRequestNextObject) || CommandRequest(kRequestPreviousObject)));
}

namespace {

// Half a second apart at most; a step while the camera has not arrived restarts the travel.
void StepTarget(bool byKey, void (*select)()) {
  TravelActive = 1;
  if (FrameTime - InputDebounceTime <= kClickSpacingMs) return;
  bool notArrived = !SpaceshipModeActive && (SelectedObject.index != ArrivedTarget || DistanceShortcutCloser ||
                                             DistanceShortcutFurther);
  PreviousSelectedObject.index = SelectedObject.index;
  PreviousSelectedObject.kind = SelectedObject.kind;
  select();
  InputDebounceTime = TravelStartTime = FrameTime;
  if (byKey) PlayConfirmationSound();
  if (notArrived) StopTravel();
  if (SpaceshipModeActive) SetShipTargetToSelection();
  MoveDirection = 1;
  if (RandomTravelOn || SequentialTravelOn) LastInputTime = FrameTime;
}

}  // namespace

void NextObject(bool byKey) { StepTarget(byKey, SelectNextObject); }

void PreviousObject(bool byKey) { StepTarget(byKey, SelectPreviousObject); }

namespace {

constexpr int kVkLButton = 0x01, kVkRButton = 0x02;

// A double tap strictly beyond three quarters of the width (side +1) or within the first
// quarter (side -1), above the bottom quarter, while no game takes the taps.
bool DoubleTapAtEdge(int side) {
  if (!LeftDoubleClicked || AsteroidsGameActive) return false;
  const double x = MousePosition.x, y = MousePosition.y, w = ViewWidth, h = ViewHeight;
  if (!(y < 0.75 * h)) return false;
  return side > 0 ? x > 0.75 * w : x < 0.25 * w;
}

}  // namespace

void NextObjectByPointer(bool) {
  if (!NextOrPreviousLookedAt()) return;
  if (TouchPassRunning ? DoubleTapAtEdge(+1) : CameraMouseControl && KeyHeld(kVkLButton)) NextObject(true);
}

void PreviousObjectByPointer(bool) {
  if (!NextOrPreviousLookedAt()) return;
  if (TouchPassRunning ? DoubleTapAtEdge(-1) : CameraMouseControl && KeyHeld(kVkRButton)) PreviousObject(true);
}

// The menu's request is taken in any camera; it steps only where the buttons would.
void NextObjectRequested(bool) {
  if (CameraMode == 2 || SpaceshipModeActive) StepTarget(false, SelectNextObject);
}

void PreviousObjectRequested(bool) {
  if (CameraMode == 2 || SpaceshipModeActive) StepTarget(false, SelectPreviousObject);
}

// ---- Distance shortcuts ----

bool Orbiting() { return CameraMode == 2 && SelectedObject.index == ArrivedTarget; }

namespace {

struct ShortcutKey {
  int virtualKey, request, latch;
};
constexpr ShortcutKey kShortcutKeys[] = {
    {0x21, 40121, kLatchPageUp}, {0x22, 40126, kLatchPageDown}, {0x2D, 40123, kLatchInsert},
    {0x2E, 40124, kLatchDelete}, {0x24, 40122, kLatchHome},     {0x23, 40125, kLatchEnd},
};

}  // namespace

// A shortcut key pressed while the camera travels becomes its request, carried out on arrival
// even when the key was let go by then; its latch (released by the key's own row once the
// camera orbits, or by an idle frame) keeps a held key from giving it twice.
void KeepShortcutKeysForArrival(bool) {
  if (Orbiting()) return;
  for (const ShortcutKey& k : kShortcutKeys) {
    uint8_t& latch = KeyLatch(k.latch);
    if (KeyHeld(k.virtualKey) && !latch) {
      latch = 1;
      CommandRequest(k.request) = 1;
    }
  }
}

bool ShortcutWaiting() {
  for (const ShortcutKey& k : kShortcutKeys)
    if (CommandRequest(k.request)) return true;
  return false;
}

namespace {

enum class Shortcut { kCloserLarge, kCloserMedium, kCloserSmall, kFurtherSmall, kFurtherMedium, kFurtherLarge };

struct ShortcutSteps {
  double small, medium, far;
};

ShortcutSteps StepsOfKind() {
  double s = SceneScale;
  switch (SelectedObject.kind) {
    case kTargetPlanet:
    case kTargetMoon: return {0.01, 0.02, s * 100};
    case kTargetGalaxy: return {3216000, 1286400, s * kUnitsPerLightYear * 500000};
    default: return {6432, 12864, s * kUnitsPerLightYear * 15000};
  }
}

// With the galaxies off, a star's far limit lies where nothing of the built sky is seen any
// more (15000 light years out the stars are below the field's limit): Further Large then stops
// where the star it leaves still shows as a point of the naked eye's limit, magnitude 6, and
// never brings the camera closer.
constexpr double kStillSeenMagnitude = 6.0;

double StarStillSeenDistance(int star, double current, double far) {
  if (star < 0 || star >= kStarCount) return far;
  // m = M + 5 (log10 of the distance in parsecs - 1), parsecs from scene units as the star
  // field counts them.
  const double parsecs = std::pow(10.0, (kStillSeenMagnitude - StarAbsoluteMagnitude[star]) / 5 + 1);
  const double seen = parsecs * 3.2616 * 63240 * SceneScale;
  if (!(seen < far)) return far;
  return seen > current ? seen : current;
}

void StartShortcut(Shortcut which) {
  double d = ArrivalDistance, s = SceneScale, c = OrbitDistance;
  ShortcutSteps u = StepsOfKind();
  double small = 100 * s * u.small, medium = 500 * s * u.medium, goal = 0;
  switch (which) {
    case Shortcut::kCloserLarge: goal = 3 * d; break;
    case Shortcut::kCloserMedium: goal = 3 * d + medium < c ? c - medium : 3 * d; break;
    case Shortcut::kCloserSmall: goal = 3 * d + small < c ? c - small : 3 * d; break;
    case Shortcut::kFurtherSmall: goal = u.far - small > c ? c + small : u.far; break;
    case Shortcut::kFurtherMedium: goal = u.far - medium > c ? c + medium : u.far; break;
    case Shortcut::kFurtherLarge:
      // With the galaxies shown the Milky Way fills the view out to the far limit; without
      // them the glide stops where the star is still seen.
      goal = SelectedObject.kind == kTargetStar && !ShowGalaxies ? StarStillSeenDistance(SelectedObject.index, c, u.far)
                                                                 : u.far;
      break;
  }
  bool closer = which <= Shortcut::kCloserSmall;
  bool body = SelectedObject.kind == kTargetPlanet || SelectedObject.kind == kTargetMoon;
  if (closer && s > 4 && body && goal < CameraNearRange + 2 * d) goal = CameraNearRange + 2 * d;
  DistanceShortcutGoal = goal;
  DistanceShortcutCloser = closer ? 1 : 0;
  DistanceShortcutFurther = closer ? 0 : 1;
  MoveDirection = closer ? 1 : -1;
  if (!closer) TravelEasing = 10000;  // a Further glide starts slowly
  DistanceShortcutStart = FrameTime;
}

}  // namespace

void CloserLarge(bool) { StartShortcut(Shortcut::kCloserLarge); }

void CloserMedium(bool) { StartShortcut(Shortcut::kCloserMedium); }

void CloserSmall(bool) { StartShortcut(Shortcut::kCloserSmall); }

void FurtherSmall(bool) { StartShortcut(Shortcut::kFurtherSmall); }

void FurtherMedium(bool) { StartShortcut(Shortcut::kFurtherMedium); }

void FurtherLarge(bool) { StartShortcut(Shortcut::kFurtherLarge); }

// ---- Orbit Sun and Next Type of Object ----

namespace {

// The orbital camera takes over; a target saved by the free camera comes back first.
void TakeOrbitalCamera() {
  SavedCameraMode = CameraMode;
  CameraMode = 2;
  OrbitalCameraSelected = 1;
}

void DropTravelForShip() {
  ArrivedTarget = -1;
  SavedSelectedObject = {};
  SavedCameraMode = 2;
  CameraMode = 0;
  OrbitDistanceGoal = OrbitDistance;
}

}  // namespace

void OrbitSun(bool) {
  if (SpaceshipModeActive) {
    DropTravelForShip();
    ShipTargetKind = kTargetStar;
    ShipTargetIndex = 0;
    UpdateShipTargetData();
    return;
  }
  TakeOrbitalCamera();
  SavedSelectedObject = {0, kTargetStar, PreviousSelectedObject.index};
  bool body = SelectedObject.kind == kTargetPlanet || SelectedObject.kind == kTargetMoon;
  // Outside the Sun's system the camera travels there from where it is, as to any star: the
  // travel starts at the target it leaves. Inside, it turns to the Sun where it stands.
  const bool fromAfar = EnteredSystemStar != 0;
  const TargetState left = {body ? SelectedObject.hostStar : SelectedObject.index, body ? kTargetStar : SelectedObject.kind,
                            0, 0, 0};
  PreviousSelectedObject.kind = body ? kTargetStar : SelectedObject.kind;
  SelectedObject.index = 0;
  SelectedObject.kind = kTargetStar;
  SelectedObject.hostStar = 0;
  PreviousSelectedObject.index = 0;
  if (CameraMoved == 1) RestoreSavedTarget();
  TravelActive = 1;
  CameraStep = {};
  double d = ArrivalDistance;
  if (StarArrivalDistance(0, d)) ArrivalDistance = d;
  double sun = StarDistanceSq[0] > 0 ? std::sqrt(StarDistanceSq[0]) : 0;
  OrbitDistanceGoal = OrbitDistance = DistanceShortcutGoal = sun;
  DistanceShortcutCloser = DistanceShortcutFurther = 0;
  if (fromAfar) {
    // A goal of the Sun's own distance would end the travel where it starts, light years out:
    // it ends one astronomical unit from the Sun, as Next Type of Object's return to the Sun.
    PreviousSelectedObject.index = left.index;
    PreviousSelectedObject.kind = left.kind;
    OrbitDistanceGoal = SceneScale;
    ArrivedTarget = -1;
    TravelStarted = 0;
  }
}

namespace {

// The ship's target kind moves on: star, planet (only with a system entered), nebula, cluster,
// galaxy (the families shown), star.
void NextShipTargetKind() {
  for (int tries = 0; tries < 6; ++tries) {
    ShipTargetKind = ShipTargetKind == kTargetStar      ? kTargetPlanet
                     : ShipTargetKind == kTargetPlanet  ? kTargetNebula
                     : ShipTargetKind == kTargetNebula  ? kTargetCluster
                     : ShipTargetKind == kTargetCluster ? kTargetGalaxy
                                                        : kTargetStar;
    bool usable = ShipTargetKind == kTargetStar ||
                  (ShipTargetKind == kTargetPlanet && EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount &&
                   StarCatalog.planetCount[EnteredSystemStar] > 0) ||
                  (ShipTargetKind == kTargetNebula && ShowNebulae) ||
                  (ShipTargetKind == kTargetCluster && ShowClusters) || (ShipTargetKind == kTargetGalaxy && ShowGalaxies);
    if (usable) break;
  }
  ShipTargetIndex = 0;
}

constexpr int kVkRightAlt = 0xA5;

}  // namespace

// Left Control is the key alone: AltGr holds it together with Right Alt.
bool LeftControlAlone() {
  if (!KeyHeld(kVkRightAlt)) KeyLatch(kLatchRightAlt) = 0;
  return !KeyHeld(kVkRightAlt) && !KeyLatch(kLatchRightAlt);
}

// Under pen or touch input neither the key nor the request acts: the request waits.
bool NextTypeAllowed() { return LeftControlAlone() && !(TouchPassRunning && PenTouchInput); }

void NextTypeOfObject(bool) {
  TakeOrbitalCamera();
  SavedSelectedObject = {SelectedObject.index, SelectedObject.kind, PreviousSelectedObject.index};
  if (CameraMoved == 1) RestoreSavedTarget();
  CameraStep = {};
  TravelActive = 1;
  if (SpaceshipModeActive) {
    DropTravelForShip();
    NextShipTargetKind();
    UpdateShipTargetData();
  } else {
    SelectNextObjectType();
  }
  PostNoticeMessage(MessageTexts[kMessageNextType], 1, StatusLineY);
  KeyLatch(kLatchLeftControl) = 1;
  KeyLatch(kLatchRightAlt) = 1;
}

// ---- Camera or mouse control ----

bool NotInSpaceship() { return !SpaceshipModeActive; }

// With the menu bar hidden the key switches the camera; with it shown the mouse control.
void CameraOrMouseControl(bool) {
  if (!MenuBarShown) {
    bool orbital = CameraMode >= 2;
    CommandRequest(orbital ? kRequestFreeCamera : kRequestOrbitalCamera) = 1;
    CommandRequest(orbital ? kRequestOrbitalCamera : kRequestFreeCamera) = 0;
  } else {
    CameraMouseControl = CameraMouseControl ? 0 : 1;
    // The tip on mouse control, three times a run at most.
    if (CameraMouseControl && UserTipsOn && TipShowCounts[1] < 3) {
      ++TipShowCounts[1];
      for (int i = 0; i < 13; ++i) TipVisible[i] = i == 1 ? 1 : 0;
      TipShowing = 0;
    }
  }
  MouseControlLatches[0] = MouseControlLatches[1] = 1;
  MouseMovement = {};
}

// ---- Tours and Automatic FOV ----

namespace {

enum class Tour { kRandom, kSequential, kAutoOrbit };

void ToggleTour(Tour tour) {
  uint8_t& on = tour == Tour::kRandom ? RandomTravelOn : tour == Tour::kSequential ? SequentialTravelOn : AutoOrbitOn;
  static const int kOnMessage[3] = {kMessageRandomTravelOn, kMessageSequentialTravelOn, kMessageAutoOrbitOn};
  static const int kOffMessage[3] = {kMessageRandomTravelOff, kMessageSequentialTravelOff, kMessageAutoOrbitOff};
  int which = int(tour);
  // Random Travel tells it as a display toggle, the other two as mode messages.
  auto post = [&](int message) {
    if (tour == Tour::kRandom)
      PostNoticeMessage(MessageTexts[message], 1, NoticeLineY);
    else
      PostStatusMessage(MessageTexts[message], 7, 7);
  };
  if (on) {
    on = 0;
    post(kOffMessage[which]);
    return;
  }
  post(kOnMessage[which]);
  TakeOrbitalCamera();
  SavedSelectedObject = {SelectedObject.index, SelectedObject.kind, PreviousSelectedObject.index};
  if (CameraMoved == 1) RestoreSavedTarget();
  TravelActive = 1;
  LastInputTime = FrameTime - 19000;  // the first move comes after a second
  if (tour != Tour::kAutoOrbit && (std::abs(TimeMode) < 3 || TimeMode == 11)) {
    TimeMode = 3;
    TimeSpeed = 3.0;
    TimeSpeedArrows[0] = 0;
  }
  RandomTravelOn = tour == Tour::kRandom;
  SequentialTravelOn = tour == Tour::kSequential;
  AutoOrbitOn = tour == Tour::kAutoOrbit;
}

}  // namespace

// In spaceship mode R switches the ship's cinematic camera.
void RandomTravel(bool) {
  if (!SpaceshipModeActive) {
    ToggleTour(Tour::kRandom);
    return;
  }
  CinematicCameraOn = CinematicCameraOn ? 0 : 1;
  PostNoticeMessage(MessageTexts[CinematicCameraOn ? kMessageCinematicOn : kMessageCinematicOff], 1, NoticeLineY);
}

void AutoAdvance(bool) { ToggleTour(Tour::kSequential); }

void AutoOrbit(bool) { ToggleTour(Tour::kAutoOrbit); }

namespace {

void SetRecord(int record, const char* token) {
  std::memcpy(SettingsRecords[record], token, 4);
  SettingsRecords[record][4] = '\n';
  SettingsRecords[record][5] = 0;
}

}  // namespace

void AutomaticFov(bool) {
  if (!AutoFovOn) {
    SetRecord(46, "AUFA");
    WriteSettingsFile(kSettingsPath);
    SetRecord(45, "55  ");
    WriteSettingsFile(kSettingsPath);
    PostNoticeMessage(MessageTexts[kMessageAutoZoomOn], 1, NoticeLineY);
    AutoFovOn = 1;
  } else {
    SetRecord(46, "AUFD");
    WriteSettingsFile(kSettingsPath);
    PostNoticeMessage(MessageTexts[kMessageAutoZoomOff], 1, NoticeLineY);
    AutoFovOn = 0;
  }
}

