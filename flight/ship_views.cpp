// The ship camera views: the three seats, the three hull cameras and the orbital view by keys
// 1 to 7, the head-up display by H, what the views look at by T, a view put straight by Y.
//
// Contents
//   Small helpers
//   Seats and hull cameras
//   Orbital view
//   Head-up display, camera target, restore view
//   HandleShipViewCommands
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/key_commands.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// ---- Small helpers ----

constexpr int kOrbitalView = 6;
constexpr int kViewKeys = 0x31;  // '1' ... '7'
constexpr int kViewRequests = 40275;  // 40275 ... 40281
constexpr int kRequestHud = 40259, kRequestTarget = 40285, kRequestRestore = 40286;
constexpr int kViewMessages[kOrbitalView] = {186, 205, 187, 188, 189, 190};
constexpr int kMessageHudOff = 191, kMessageHudOn = 192, kMessageTrackOff = 193, kMessageTrackOn = 194;
constexpr int kMessageTargetNone = 195, kMessageTargetShipTarget = 196, kMessageAsteroid = 199,
              kMessageFragment = 200, kMessageDefaultView = 201;
constexpr float kCockpitNearRange = 1.4f;
constexpr double kMetresPerAu = 149597870691;
constexpr double kDegree = std::numbers::pi / 180.0;

double Length(const Vector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

void Tips() {
  if (UserTipsOn) SetControlHelpTexts();
}

// The catalogue moved by the ship's place p converted to metres (sign +1 with the ship, -1
// back to it). Nothing moves for a ship of no size, or one at the camera.
void ShiftCatalogueByShip(const Vector3d& p, double sign) {
  ShipCameraDistance = Length(p);
  if (!(ShipCameraDistance > 0) || !(ShipSize > 0)) return;
  // The factor 57.3 (degrees in a radian) cancels out in the next line, which comes to
  // ShipViewSpan times the distance over ShipSize: size 2 at distance 100 gives an angular size of
  // 1.146 and a view distance of 50 spans.
  ShipAngularSize = ShipSize / ShipCameraDistance * 57.3;
  ShipViewDistance = ShipViewSpan * 57.3 / ShipAngularSize;
  const double k = ShipViewDistance / kMetresPerAu * SceneScale / ShipCameraDistance;
  // RebaseOrigin takes CameraStep - CameraStepStart off every position.
  CameraStepStart = {};
  CameraStep = {-sign * p.x * k, -sign * p.y * k, -sign * p.z * k};
  RebaseOrigin();
  CameraStep = {};
}

// ---- Seats and hull cameras ----

void ChooseShipView(int v) {
  ShowShipMessage(kViewMessages[v]);
  ShipCameraAttached = 1;
  const bool ship = eng::ObjectExists(ShipObject);
  if (ship) {
    eng::SetCameraToObjectOrientationCur(ShipObject);
    eng::RotateCameraCur(eng::ObjectAngleX(ShipObject), eng::ObjectAngleY(ShipObject), eng::ObjectAngleZ(ShipObject));
  }
  if (v <= 2) {
    // A seat keeps the closer near range for the rest of the run.
    if (CameraNearRange > kCockpitNearRange) CameraNearRange = NormalNearRange = kCockpitNearRange;
    eng::SetCameraRange(0, CameraNearRange, CameraFarRange);
    if (ship) eng::HideLimb(ShipObject, ShipViewLimb);
  } else {
    CameraNearRange = NormalNearRange;
    eng::SetCameraRange(0, NormalNearRange, CameraFarRange);
    if (ship) eng::ShowLimb(ShipObject, ShipViewLimb);
  }
  // Read before ShipCameraView is overwritten below: it decides whether the orbital shift has to
  // be undone and whether seat 2 was chosen again.
  const int previous = ShipCameraView;
  if (previous > 5) {
    Vector3d p = ShipPosition;
    if (ShipFreeView) p = {p.x + ShipFreeViewOffset.x, p.y + ShipFreeViewOffset.y, p.z + ShipFreeViewOffset.z};
    // Takes back the shift made on entering the orbital view, using the ship's place as it is now,
    // and so has to run before ShipPosition is cleared.
    ShiftCatalogueByShip(p, -1);
  }
  ShipPosition = {};
  // Choosing seat 2 while already in it flips the cones on a small screen; HideCockpitParts reads
  // the flag.
  if (v == 2 && previous == 2 && CockpitGaugeInset > 0 && ViewWidth < 1280)
    SmallScreenConesHidden = SmallScreenConesHidden ? 0 : 1;
  ShipCameraView = v;
  eng::YawCamera(0, ShipViewYaw[v]);
  eng::PitchCamera(0, ShipViewPitch[v]);
  ShipMouseCamera = 1;
  ShipFreeView = 0;
  SetShipFieldOfView();
  Tips();
  SyncMenuChecks();
}

// ---- Orbital view ----

Vector3d OrbitPlace() {
  // Elevation lifts the ship along y and azimuth turns it from +z towards +x: distance 10,
  // elevation 30 and azimuth 90 give (8.66, 5, 0).
  const double e = OrbitElevation * kDegree, a = OrbitAzimuth * kDegree;
  return {OrbitDistance * std::cos(e) * std::sin(a), OrbitDistance * std::sin(e),
          OrbitDistance * std::cos(e) * std::cos(a)};
}

void ChooseOrbitalView() {
  ShowShipMessage(0);
  CameraNearRange = NormalNearRange;
  OrbitalCameraSelected = 1;
  ShipCameraAttached = 0;
  eng::SetCameraRange(0, CameraNearRange, CameraFarRange);
  const bool ship = eng::ObjectExists(ShipObject);
  if (ship) eng::ShowLimb(ShipObject, ShipViewLimb);
  // Key 7 is not latched, so a held key comes here every step. Skipping the block when the orbital
  // view already stands keeps the catalogue from being shifted again each time.
  if (ShipCameraView != kOrbitalView || ShipFreeView) {
    const bool fromFree = ShipFreeView != 0;
    ShipCameraView = kOrbitalView;
    if (!fromFree) {
      ShipPosition = OrbitPlace();
    } else {
      const Vector3d drawn = {ShipPosition.x + ShipFreeViewOffset.x, ShipPosition.y + ShipFreeViewOffset.y,
                              ShipPosition.z + ShipFreeViewOffset.z};
      OrbitDistance = Length(drawn);
      // Aiming at the mirrored place turns the camera away from the ship as seen from the scene
      // origin; the angles read back below describe that direction.
      if (ship)
        eng::PointCamera(0, -eng::ObjectPositionX(ShipObject), -eng::ObjectPositionY(ShipObject),
                         -eng::ObjectPositionZ(ShipObject));
      CameraPitch = eng::CameraAngleXCur();
      CameraYaw = eng::CameraAngleYCur();
      // Pitch 30 gives elevation 150 and pitch 330 gives 210. Both have a negative cosine, so
      // OrbitPlace sets the ship horizontally opposite to the yaw read above, which makes up for
      // the camera facing away from it.
      const double e = (CameraPitch <= 90 ? 180.0 : 540.0) - CameraPitch, a = CameraYaw;
      OrbitElevation = PreviousOrbitElevation = e;
      OrbitAzimuth = PreviousOrbitAzimuth = a;
      ShipPosition = OrbitPlace();
    }
    OrbitEntryOffset = ShipPosition;
    // The orbit camera's own moves start from here, and its goals hold it where it is.
    ShipPreviousPosition = ShipPosition;
    OrbitAzimuthGoal = OrbitAzimuth;
    OrbitElevationGoal = OrbitElevation;
    // Coming from the free view, only the distance and the sizes are renewed and the catalogue
    // stays where it is; a size or distance of 0 keeps the old sizes.
    if (fromFree) {
      ShipCameraDistance = Length(ShipPosition);
      if (ShipCameraDistance > 0 && ShipSize > 0) {
        ShipAngularSize = ShipSize / ShipCameraDistance * 57.3;
        ShipViewDistance = ShipViewSpan * 57.3 / ShipAngularSize;
      }
    } else {
      ShiftCatalogueByShip(ShipPosition, +1);
    }
    // UpdateSpaceship runs once for the new place with a step of 0, so nothing scaled by
    // ShipFrameStep advances; the real step is put back afterwards.
    const uint8_t frameStep = ShipFrameStep;
    ShipFrameStep = 0;
    UpdateSpaceship();
    ShipFrameStep = frameStep;
  }
  ShipFreeView = 0;
  // With this at 0, SteerShipByKeyboard skips the mouse, the lever and the steering keys until it
  // is set again.
  ShipMouseCamera = 0;
  SetShipFieldOfView();
  Tips();
  SyncMenuChecks();
}

// ---- Head-up display, camera target, restore view ----

void ToggleHud() {
  ShipHudShown = ShipHudShown ? 0 : 1;
  ShowShipMessage(ShipHudShown ? kMessageHudOn : kMessageHudOff);
  SyncMenuChecks();
}

bool FragmentCounts(int j) {
  const FragmentRecord& f = FragmentTable[j];
  const int parent = f.parent;
  return parent >= 0 && parent < PlanAsteroids && AsteroidTable[parent].split && !f.broken;
}

void ShowAsteroidTarget(int message, int number) {
  PlayConfirmationSound();
  char text[sizeof LoadingMessage];
  std::snprintf(text, sizeof text, "%s %d", MessageTexts[message], number);
  PostNoticeMessage(text, 1, NoticeLineY);
}

// The index after the last target: the next intact asteroid, then the next counting
// fragment, else none.
void NextGameTarget() {
  // Both counts are held to the sizes of their tables, so the scans below cannot run past the
  // rows; a negative count becomes 0.
  const int asteroids = std::min(std::max(AsteroidCount, 0), PlanAsteroids);
  const int fragments = std::min(std::max(FragmentCount, 0), 4 * PlanAsteroids);
  // NextCameraTarget has already stepped the index, so this is the first candidate. With 5
  // asteroids, index 6 (asteroid 2) arrives as 7 and i is 3; if asteroids 3 and 4 are broken, i
  // ends at 5 and j at 0, and a counting fragment 0 becomes index 9, shown as number 6.
  int i = CameraTargetIndex - 4;
  while (i < asteroids && AsteroidTable[i].broken) ++i;
  if (i < asteroids) {
    CameraTargetIndex = 4 + i;
    ShowAsteroidTarget(kMessageAsteroid, i + 1);
    return;
  }
  // An index already among the fragments passes the asteroid scan untouched, so the search goes on
  // from the fragment after the last one.
  int j = i - asteroids;
  while (j < fragments && !FragmentCounts(j)) ++j;
  if (j < fragments) {
    CameraTargetIndex = 4 + asteroids + j;
    ShowAsteroidTarget(kMessageFragment, asteroids + j + 1);
    return;
  }
  CameraTargetIndex = 0;
  ShowShipMessage(kMessageTargetNone);
}

// Each call moves on through the ship's target, the nearest object and the Earth, then the
// asteroids and fragments while a game runs, then none. In the free view it switches the tracking
// instead.
void NextCameraTarget() {
  if (ShipFreeView) {
    ShipFreeViewMouse = ShipFreeViewMouse ? 0 : 1;
    if (!ShipFreeViewMouse) {
      ShowShipMessage(kMessageTrackOff);
    } else {
      ShipMouseCamera = 1;
      ShowShipMessage(kMessageTrackOn);
      Tips();
    }
    return;
  }
  if (ShipCameraView < 0 || ShipCameraView >= kOrbitalView) return;
  if (!CameraTargetActive) {
    CameraTargetActive = 1;
    CameraTargetIndex = 1;
    ShipMouseCamera = 1;
    Tips();
    ShowShipMessage(kMessageTargetShipTarget);
  } else {
    CameraTargetIndex += 1;
    if (CameraTargetIndex >= 1 && CameraTargetIndex <= 3)
      ShowShipMessage(kMessageTargetShipTarget + CameraTargetIndex - 1);
    else if (!AsteroidsGameActive) {
      CameraTargetIndex = 0;
      ShowShipMessage(kMessageTargetNone);
    } else {
      NextGameTarget();
    }
  }
  // Index 0 ends the round, so the next call starts again at 1.
  if (CameraTargetIndex == 0) CameraTargetActive = 0;
}

void RestoreView() {
  const int v = ShipCameraView;
  if (v < 0 || v >= kOrbitalView) return;
  ShowShipMessage(kMessageDefaultView);
  ShipViewYaw[v] = ShipViewPitch[v] = 0;
  CameraTargetActive = 0;
  CameraTargetIndex = 0;
  ShipMouseCamera = 1;
  Tips();
  SetShipFieldOfView();
}

}  // namespace

// The release test comes before the latch test, so a menu request left pending while the key was
// down acts in the first step the key is up. Requests are cleared only when the command acts, and
// both together, so one act answers both.
bool ShipOnceCommand(int latch, bool keyHeld, uint8_t* request, uint8_t* otherRequest) {
  if (latch < 0 || latch >= kShipLatchCount) return false;
  uint8_t& l = ShipCommandLatches[latch];
  if (l && !keyHeld) l = 0;
  if (l) return false;
  const bool requested = (request && *request) || (otherRequest && *otherRequest);
  if (!keyHeld && !requested) return false;
  if (request) *request = 0;
  if (otherRequest) *otherRequest = 0;
  l = 1;
  return true;
}

// ---- HandleShipViewCommands ----

void HandleShipViewCommands() {
  for (int v = 0; v <= kOrbitalView; ++v) {
    const bool key = KeyHeld(kViewKeys + v);
    uint8_t& request = CommandRequest(kViewRequests + v);
    uint8_t& cinematic = CinematicViewRequests[v];
    bool act;
    if (v == 2) {
      // Latched, unlike the other views: choosing seat 2 again flips the cones, and a held key
      // would flip them every step.
      act = ShipOnceCommand(kShipLatchScientist, key, &request, &cinematic);
    } else {
      act = key || request || cinematic;
      request = cinematic = 0;
    }
    if (v == kOrbitalView) {
      // Return (or the orbital camera's menu entry) and a flyby too fast for the free camera.
      act = act || ShipOrbitalViewRequest || OrbitalViewRequest;
      ShipOrbitalViewRequest = OrbitalViewRequest = 0;
    }
    if (!act) continue;
    if (v < kOrbitalView)
      ChooseShipView(v);
    else
      ChooseOrbitalView();
  }
  if (ShipOnceCommand(kShipLatchHud, KeyHeld('H'), &CommandRequest(kRequestHud))) ToggleHud();
  if (ShipOnceCommand(kShipLatchTarget, KeyHeld('T'), &CommandRequest(kRequestTarget), &CinematicTargetRequest))
    NextCameraTarget();
  if (ShipOnceCommand(kShipLatchRestore, KeyHeld('Y'), &CommandRequest(kRequestRestore))) RestoreView();
}
