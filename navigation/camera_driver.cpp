// The camera step of the frame loop: the switches between the free and the orbital camera,
// the free camera itself, the orbital camera's placement and the world shift about a
// camera that always stands at the origin.
//
// Contents
//   Small helpers
//   Switch to the orbital camera
//   Switch to the free camera (and the ship's free view)
//   Free-camera frame
//   Orbital frame
//   UpdateCamera
#include <cmath>
#include <cstring>
#include <numbers>

#include "catalogue/state.h"
#include "flight/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/key_commands.h"
#include "navigation/message_numbers.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "navigation/world_shift.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// ---- Small helpers ----

constexpr int kCameraProxy = CameraProxyObject;
// Compared for equality, not as a bit mask, so a click value that combines several buttons does
// not match.
constexpr int kMiddleButtonAlone = 4;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kMetresPerAu = 149597870691.0;

constexpr int kRequestFreeCamera = 40036, kRequestOrbitalCamera = 40037;
constexpr int kRequestShipFreeCamera = 40282;
constexpr int kRequestMoveUp = 40128, kRequestMoveDown = 40129, kRequestMoveRight = 40130,
              kRequestMoveLeft = 40131, kRequestLookUp = 40133, kRequestLookDown = 40134,
              kRequestLookRight = 40135, kRequestLookLeft = 40136, kRequestFront = 40137, kRequestBack = 40138;

constexpr int kVkLButton = 0x01, kVkControl = 0x11, kVkLControl = 0xA2, kVkComma = 0xBC, kVkPeriod = 0xBE;


// Brings an angle into the turn from 0 to 360: 725 becomes 5, and -30 leaves a remainder of -30
// and becomes 330.
float WrapGoal(double a) {
  double q = a / 360.0;
  double r = (q - std::trunc(q)) * 360.0;
  return float(r < 0 ? r + 360.0 : r);
}

// Holds the frame loop until the button is let go. Without it the press that switched to the
// orbital camera would meet the middle-button test of SwitchToFreeCamera in the same frame and
// switch straight back.
void WaitWhileMiddleButtonAlone() {
  while (eng::Running() && eng::MouseClick() == kMiddleButtonAlone) eng::Sleep(1);
}

void WaitWhileReturnHeld() {
  while (eng::Running() && eng::ReturnKey()) eng::Sleep(1);
}

}  // namespace

// Makes the hidden proxy if it is missing and gives it the camera's orientation. The position of
// an existing proxy is left alone, so callers that need it at the origin must put it there.
void ResetCameraProxy() {
  if (!eng::ObjectExists(kCameraProxy)) {
    eng::MakeObjectTriangle(kCameraProxy, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    eng::SetObjectWireframe(kCameraProxy, 1);
    eng::HideObject(kCameraProxy);
  }
  eng::SetObjectToCameraOrientation(kCameraProxy);
}

namespace {

void EndTours() {
  RandomTravelOn = 0;
  SequentialTravelOn = 0;
}

// ---- Switch to the orbital camera ----

bool OrbitalSwitchWanted(bool& byRequest) {
  // Reported apart from the result because the caller plays the confirmation sound for a key or
  // button, not for a request. The middle button counts in mode 0 alone; Return and the request
  // work from any mode.
  byRequest = CommandRequest(kRequestOrbitalCamera) != 0;
  return byRequest || eng::ReturnKey() ||
         (eng::MouseClick() == kMiddleButtonAlone && CameraMode == 0 && !MenuBarShown);
}

void SwitchToOrbitalCamera() {
  bool byRequest = false;
  if (!OrbitalSwitchWanted(byRequest)) return;
  // With the ship active the camera mode stays as it is; the wish is passed on through
  // ShipOrbitalViewRequest.
  if (SpaceshipModeActive) {
    ShipOrbitalViewRequest = 1;
    CommandRequest(kRequestOrbitalCamera) = 0;
    return;
  }
  if (!byRequest) PlayConfirmationSound();
  CommandRequest(kRequestOrbitalCamera) = 0;
  PostStatusMessage(MessageTexts[kMessageOrbitalCamera], 1, 3);
  TravelActive = 1;
  OrbitalCameraSelected = 1;
  // The old mode has to be saved before the next line overwrites it.
  SavedCameraMode = CameraMode;
  CameraMode = 2;
  // SwitchToFreeCamera clears this flag and TurnFreeCamera sets it in every free frame, so the
  // target saved on leaving the orbit is called back after free flight.
  if (CameraMoved == 1) RestoreSavedTarget();
  OrbitCentre = {};
  EndTours();
  SyncMenuChecks();
  WaitWhileMiddleButtonAlone();
}

// ---- Switch to the free camera ----

void PostFreeCamera() { PostStatusMessage(MessageTexts[kMessageFreeCamera], 2, 3); }

// The ship's free view: the camera moves out from the ship to where it fills the view span.
void SwitchShipToFreeView(bool byRequest) {
  // A pending ShipFreeViewRequest is used up without a sound; the sound is left to the typed key.
  if (ShipFreeViewRequest)
    ShipFreeViewRequest = 0;
  else if (!byRequest)
    PlayConfirmationSound();
  ShipFreeView = 1;
  ShipMouseCamera = 0;
  ShipViewTransition = 0;
  eng::ShowLimb(ShipObject, ShipViewLimb);
  // View 6 is the free view set below. When it is already on, the move is skipped, or repeated
  // requests would push the camera again.
  if (ShipCameraView != 6) {
    CameraStepStart = {};
    CameraStep = {-eng::ObjectPositionX(ShipObject), -eng::ObjectPositionY(ShipObject),
                  -eng::ObjectPositionZ(ShipObject)};
    // This takes the step at its full length, so it must come before the rescaling.
    ShipPosition.x -= CameraStep.x;
    ShipPosition.y -= CameraStep.y;
    ShipPosition.z -= CameraStep.z;
    double d = std::sqrt(CameraStep.x * CameraStep.x + CameraStep.y * CameraStep.y + CameraStep.z * CameraStep.z);
    if (d > 0 && ShipSize > 0) {
      // The two 57.3 factors cancel, leaving ShipViewSpan x d / ShipSize: a span of 2, a size of
      // 50 and d = 100 give 4 metres, then turned into scene units. The next line keeps the
      // direction and changes just the length.
      double length = ShipViewSpan * 57.3 / (ShipSize / d * 57.3) / kMetresPerAu * SceneScale;
      CameraStep = {CameraStep.x / d * length, CameraStep.y / d * length, CameraStep.z / d * length};
    }
    RebaseOrigin();
    CameraStep = {};
  }
  if (ShipFreeViewMouse) ShipMouseCamera = 1;
  CameraPitchGoal = CameraPitch;
  CameraYawGoal = CameraYaw;
  ShipCameraView = 6;
  CommandRequest(kRequestFreeCamera) = 0;
  PostFreeCamera();
  SyncMenuChecks();
}

void SwitchToFreeCamera() {
  bool byRequest = CommandRequest(kRequestFreeCamera) != 0;
  bool typed = TypedOneOf("Ff");
  if (SpaceshipModeActive) {
    // Taken ahead of the test below, whose short circuit would otherwise leave this request
    // pending whenever another trigger came first.
    bool shipRequest = TakeRequest(kRequestShipFreeCamera);
    if (byRequest || typed || shipRequest || ShipFreeViewRequest) SwitchShipToFreeView(byRequest || shipRequest);
    return;
  }
  // The counterpart of the orbital switch: the middle button leads out of mode 2 here and out of
  // mode 0 there, so it works as a toggle.
  bool middle = eng::MouseClick() == kMiddleButtonAlone && CameraMode == 2 && !MenuBarShown;
  if (!(byRequest || typed || middle)) return;
  if (!byRequest) PlayConfirmationSound();
  CommandRequest(kRequestFreeCamera) = 0;
  TravelStarted = 0;
  PostFreeCamera();
  CameraMoved = 0;
  int oldMode = CameraMode;
  // The target is saved only when an orbital mode is left, so asking for the free camera again in
  // mode 0 does not overwrite it. ArrivedTarget at -1 makes Arrived() fail for any target row from
  // 0 up.
  if (oldMode == 2 || oldMode == 3) {
    OrbitDistanceGoal = OrbitDistance;
    SavedSelectedObject = {SelectedObject.index, SelectedObject.kind, PreviousSelectedObject.index};
    ArrivedTarget = -1;
    DistanceShortcutCloser = DistanceShortcutFurther = 0;
    PreviousSelectedObject.kind = SelectedObject.kind;
  }
  SavedCameraMode = int16_t(oldMode);
  CameraMode = 0;
  OrbitCentre = {};
  // A step still pending goes to the world before the free camera takes over.
  RebaseOrigin();
  FinishWorldShift();
  CameraStep = {};
  eng::PositionCameraCur(0, 0, 0);
  ResetCameraProxy();
  EndTours();
  // With the goals equal to the present angles, the easing starts with no turn left over.
  CameraPitchGoal = CameraPitch;
  CameraYawGoal = CameraYaw;
  SyncMenuChecks();
  OrbitalCameraSelected = 0;
}

// ---- Free-camera frame ----

// One move of the proxy along its look direction, turned before and back after.
enum class Turn { None, Left, Right, Up, Down };

// Starts from the camera's orientation and adds to the proxy's position, so several moves in one
// frame add up until FreeCameraFrame reads the sum. MoveObject goes along the look direction;
// sideways and vertical moves therefore turn the proxy by 90 degrees first and undo it afterwards.
void MoveProxy(Turn turn, double distance) {
  eng::SetObjectToCameraOrientation(kCameraProxy);
  switch (turn) {
    case Turn::Left: eng::TurnObjectLeft(kCameraProxy, 90); break;
    case Turn::Right: eng::TurnObjectRight(kCameraProxy, 90); break;
    case Turn::Up: eng::PitchObjectUp(kCameraProxy, 90); break;
    case Turn::Down: eng::PitchObjectDown(kCameraProxy, 90); break;
    case Turn::None: break;
  }
  eng::MoveObject(kCameraProxy, float(distance));
  switch (turn) {
    case Turn::Left: eng::TurnObjectRight(kCameraProxy, 90); break;
    case Turn::Right: eng::TurnObjectLeft(kCameraProxy, 90); break;
    case Turn::Up: eng::PitchObjectDown(kCameraProxy, 90); break;
    case Turn::Down: eng::PitchObjectUp(kCameraProxy, 90); break;
    case Turn::None: break;
  }
  MoveInterval = FrameTime - LastMoveTime;
  // A move within 1000 of the last one continues it and eases the step length; after a longer
  // pause the length stays as it was for this move. A second direction in the same frame sees an
  // interval of 0 and eases the length once more.
  if (MoveInterval < 1000)
    UpdateCameraOffset();
  else
    CameraMoveStart = FrameTime;
  LastMoveTime = FrameTime;
}

void SetFieldOfView() {
  eng::SetCameraFovCur(CameraFov);
  eng::GetProjectionMatrix(3);
}

}  // namespace

void FreeCameraMouseLook(float s) {
  if (!MouseTurnsCamera()) return;
  float dy = float(MouseMovement.y) * s, dx = float(MouseMovement.x) * s;
  // Pen movement is scaled down by 100 and its vertical sense reversed: with s = 1, a movement of
  // 200 down changes the pitch goal by -2 instead of +200.
  if (PenTouchInput) {
    dy /= -100.0f;
    dx /= 100.0f;
  }
  CameraPitchGoal = WrapGoal(CameraPitchGoal + dy);
  CameraYawGoal = WrapGoal(CameraYawGoal + dx);
}

void FreeCameraMoves() {
  bool front = eng::UpKey() != 0, back = eng::DownKey() != 0;
  bool left = eng::LeftKey() != 0, right = eng::RightKey() != 0;
  bool upTyped = TypedOneOf("iI"), downTyped = TypedOneOf("kK");
  bool upHeld = KeyHeld('I'), downHeld = KeyHeld('K');
  // A held key short-circuits the test, so a request arriving meanwhile stays pending until the
  // key is up. The other directions work the same way.
  if (front || TakeRequest(kRequestFront)) {
    MoveProxy(Turn::None, CameraOffsetDistance);
    MoveDirection = 1;
  }
  if (back || TakeRequest(kRequestBack)) {
    MoveProxy(Turn::None, -CameraOffsetDistance);
    MoveDirection = -1;
  }
  if (left || TakeRequest(kRequestMoveLeft)) {
    MoveProxy(Turn::Left, CameraOffsetDistance);
    CameraMoved = 1;
  }
  if (right || TakeRequest(kRequestMoveRight)) {
    MoveProxy(Turn::Right, CameraOffsetDistance);
    CameraMoved = 1;
  }
  if (upTyped || upHeld || TakeRequest(kRequestMoveUp)) {
    MoveProxy(Turn::Up, CameraOffsetDistance);
    CameraMoved = 1;
  }
  if (downTyped || downHeld || TakeRequest(kRequestMoveDown)) {
    MoveProxy(Turn::Down, CameraOffsetDistance);
    CameraMoved = 1;
  }
  // Requests do not count as keys, so a move made by a request alone is followed by the decay of
  // the step length in the same frame.
  bool anyMoveKey = front || back || left || right || upTyped || downTyped || upHeld || downHeld;
  if (!anyMoveKey && CameraOffsetDistance > 0) DecayCameraOffset();
}

// Changes the goals alone; TurnFreeCamera does the turning. The key and request tests share one
// condition, so a direction adds at most one step of s degrees per frame: 1 at a field of view of
// 55, or 0.1 with the slow modifier.
void FreeCameraLookKeys(float s) {
  if (TypedOneOf(",;") || KeyHeld(kVkComma) || TakeRequest(kRequestLookLeft)) CameraYawGoal = WrapGoal(CameraYawGoal - s);
  if (TypedOneOf(".:") || KeyHeld(kVkPeriod) || TakeRequest(kRequestLookRight))
    CameraYawGoal = WrapGoal(CameraYawGoal + s);
  if (TypedOneOf("uU") || KeyHeld('U') || TakeRequest(kRequestLookUp)) CameraPitchGoal = WrapGoal(CameraPitchGoal - s);
  if (TypedOneOf("jJ") || KeyHeld('J') || TakeRequest(kRequestLookDown))
    CameraPitchGoal = WrapGoal(CameraPitchGoal + s);
}

void TurnFreeCamera(bool menuBarStopsRoll) {
  CameraPitch = ApproachAngle(CameraPitchGoal, CameraPitch, 5);
  CameraYaw = ApproachAngle(CameraYawGoal, CameraYaw, 5);
  // The camera is turned by the difference from the frame's start, so the start angles must be
  // stored before this call. Crossing zero does no harm: from 358 to 2 gives 356, the same
  // rotation as -4.
  float pitch = FrameStartPitch - CameraPitch, yaw = FrameStartYaw - CameraYaw;
  eng::SetObjectToCameraOrientation(kCameraProxy);
  eng::PitchCameraCur(pitch);
  eng::PitchObjectUp(kCameraProxy, pitch);
  CameraMoved = 1;
  eng::SetObjectToCameraOrientation(kCameraProxy);
  // While this holds, the horizontal movement rolls the view instead of turning it. Pen input
  // needs the control key, because there a drag already does the turning.
  bool roll = (KeyHeld(kVkLButton) && !(menuBarStopsRoll && MenuBarShown) && !PenTouchInput) ||
              (PenTouchInput && KeyHeld(kVkControl) && KeyHeld(kVkLControl));
  if (roll) {
    eng::RollCameraCur(yaw);
    eng::RollObjectLeft(kCameraProxy, yaw);
  } else {
    eng::YawCameraCur(yaw);
    eng::TurnObjectLeft(kCameraProxy, yaw);
  }
}

// Keeps the field of view between 5 and 64.5 degrees. LastMoveTime is shared with MoveProxy, so
// both wheel and movement put off the automatic return to 55.
void FreeCameraFieldOfView() {
  float fovStep = SlowModifierHeld ? 0.5f : 2.0f;
  if (WheelGoal != WheelPosition) {
    LastMoveTime = FrameTime;
    // The limit cuts the last step short: 64 plus 2 gives 64.5.
    if (WheelGoal < WheelPosition && CameraFov < 64.5f) CameraFov = std::fmin(CameraFov + fovStep, 64.5f);
    if (WheelGoal > WheelPosition && CameraFov > 5.0f) CameraFov = std::fmax(CameraFov - fovStep, 5.0f);
    eng::SetCameraFovCur(CameraFov);
    WheelPosition = ApproachValue(WheelGoal, WheelPosition, 3);
    // The field of view changes by a step in each frame until the wheel position meets its goal.
    // Snapping within 1000 ends that, and PerFramePart reads a new wheel value only when the two
    // are equal.
    if (std::fabs(WheelGoal - WheelPosition) < 1000) WheelPosition = WheelGoal;
    eng::GetProjectionMatrix(3);
  }
  if (WheelGoal == WheelPosition && AutoFovOn && FrameTime - LastMoveTime > 3000 && CameraFov != 55.0f) {
    // The return moves 0.1 per frame, so from 60 it takes about 50 frames. Snapping within one
    // step keeps it from swinging around 55.
    if (std::fabs(CameraFov - 55.0f) <= 0.1f) {
      CameraFov = 55.0f;
      WheelPosition = WheelGoal;
    } else {
      CameraFov += CameraFov < 55.0f ? 0.1f : -0.1f;
    }
    SetFieldOfView();
  }
}

namespace {

void FreeCameraFrame() {
  // Turning slows with a narrower view: at a field of view of 5 the factor is about 0.09.
  float s = CameraFov / 55.0f;
  if (SlowModifierHeld) s /= 10.0f;
  // Stored before any input is handled, because TurnFreeCamera measures its turn from these.
  FrameStartYaw = CameraYaw;
  FrameStartPitch = CameraPitch;
  CameraStepStart = CameraStep;
  if (!eng::ObjectExists(kCameraProxy)) ResetCameraProxy();

  FreeCameraMouseLook(s);
  FreeCameraMoves();
  FreeCameraLookKeys(s);
  TurnFreeCamera(true);

  // The camera stands at the origin, so the proxy's position is the whole step of this frame; it
  // goes to the world and not to the camera.
  CameraStep = {eng::ObjectPositionX(kCameraProxy), eng::ObjectPositionY(kCameraProxy),
                eng::ObjectPositionZ(kCameraProxy)};
  RebaseOrigin();
  FinishWorldShift();
  CameraStep = {};
  // Without this the next frame would add its moves to a step already made.
  eng::PositionObject(kCameraProxy, 0, 0, 0);
  eng::SetObjectToCameraOrientation(kCameraProxy);

  FreeCameraFieldOfView();
}

// ---- Orbital frame ----

bool TargetIsBody() { return SelectedObject.kind == kTargetPlanet || SelectedObject.kind == kTargetMoon; }
bool Arrived() { return ArrivedTarget == SelectedObject.index; }

// Elevation 180 and azimuth 0 at r = 10 give a point 10 behind the centre on the z axis, where a
// level camera looking along +z faces the centre.
Vector3d OrbitPoint(double elevation, double azimuth, double r) {
  double e = elevation * kRadPerDeg, a = azimuth * kRadPerDeg;
  return {OrbitCentre.x + r * std::sin(a) * std::cos(e), OrbitCentre.y + r * std::sin(e),
          OrbitCentre.z + r * std::cos(a) * std::cos(e)};
}

// An arrived planet or moon: the camera looks at the body, which stays where it is.
void PointAtArrivedBody() {
  if (SelectedObject.kind == kTargetPlanet) {
    int row = TargetBodyRow();
    if (row >= 0) eng::PointCameraCur(float(PlanetPosX[row]), float(PlanetPosY[row]), float(PlanetPosZ[row]));
  } else {
    int row = TargetMoonRow();
    // A row of -1 means no body was found, and the camera then keeps its direction.
    if (row >= 0) eng::PointCameraCur(float(MoonPosX[row]), float(MoonPosY[row]), float(MoonPosZ[row]));
  }
  OrbitCentre = {};
}

void PlaceOrbitalCamera() {
  if (Arrived() && TargetIsBody()) PointAtArrivedBody();
  if (Arrived()) {
    CameraStep = OrbitPoint(OrbitElevation, OrbitAzimuth, OrbitDistance);
    return;
  }
  CameraPitch = eng::CameraAngleXCur();
  CameraYaw = eng::CameraAngleYCur();
  // Turns the look direction into the orbit angle behind it: pitch 0 gives 180 and pitch 350 gives
  // 190. The two branches differ by a full turn, which keeps the angle continuous where the pitch
  // passes from 360 to 0.
  double e = CameraPitch <= 90 ? 180.0 - CameraPitch : 540.0 - CameraPitch;
  double a = CameraYaw;
  CameraStep = OrbitPoint(e, a, OrbitDistance);
  // Before arrival the orbit angles follow the camera. Setting the previous ones as well means
  // that the orbit takes over from this direction with no change pending.
  OrbitElevation = PreviousOrbitElevation = e;
  OrbitAzimuth = PreviousOrbitAzimuth = a;
}

void OrbitalFrame() {
  CameraStepStart = CameraStep;
  if (SelectedObject.kind == kTargetStar)
    StepStarTravel();
  else
    StepOrbitalCamera();
  PlaceOrbitalCamera();
  // The short circuit matters: during a travel TakeWorldShift is not even called.
  if (TravelActive == 0 && TakeWorldShift()) {
    // The entered star stays put while its body is orbited: the system update places it.
    int kept = Arrived() && TargetIsBody() ? EnteredSystemStar : -1;
    ShiftWorld(WorldShift, kept);
  }
  CameraPitch = eng::CameraAngleXCur();
  CameraYaw = eng::CameraAngleYCur();
  FinishWorldShift();
  CameraStep = {};
  bool travelling = TravelActive == 1 || !Arrived() || DistanceShortcutCloser || DistanceShortcutFurther;
  // Posted only while no notice is up, so it does not compete with one.
  if (NoticeMessage.kind == 0 && travelling) PostTravelMessage(MessageTexts[kMessageTravelling]);
}

}  // namespace

// ---- UpdateCamera ----

void UpdateCamera() {
  // Both switches come before the frame, so a new mode takes effect at once, and the waits between
  // them keep one press from triggering twice.
  SwitchToOrbitalCamera();
  WaitWhileReturnHeld();
  SwitchToFreeCamera();
  WaitWhileMiddleButtonAlone();
  if (CameraMode <= 1) {
    if (SpaceshipModeActive)
      RunSpaceshipFrame();
    else
      FreeCameraFrame();
  }
  // A test of its own and not an else, so a mode raised during the branch above gets its orbital
  // frame at once.
  if (CameraMode >= 2) OrbitalFrame();
  // At distance 0 the last size stands.
  if (NearestObject.distanceSq > 0)
    ApparentNearestSize = float(10000.0 * NearestObject.radius * 100 / std::sqrt(NearestObject.distanceSq));
}
