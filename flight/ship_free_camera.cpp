// The free camera of spaceship mode: the free camera's turns, moves and zoom about the ship,
// which is drawn at model scale while the catalogue is at astronomical scale. The camera
// stays at the origin: its move shifts the ship in model units and the catalogue in metres.
#include <cmath>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/world_shift.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kProxy = CameraProxyObject;
constexpr double kMetresPerAu = 149597870691;

}  // namespace

void StepShipFreeCamera() {
  FrameStartYaw = CameraYaw;
  FrameStartPitch = CameraPitch;
  CameraStepStart = CameraStep;
  if (!eng::ObjectExists(kProxy)) ResetCameraProxy();
  float s = CameraFov / 55.0f;
  if (SlowModifierHeld) s /= 10.0f;
  FreeCameraMouseLook(s);
  FreeCameraMoves();
  FreeCameraLookKeys(s);
  TurnFreeCamera(false);

  Vector3d move = {eng::ObjectPositionX(kProxy), eng::ObjectPositionY(kProxy), eng::ObjectPositionZ(kProxy)};
  double length = std::sqrt(move.x * move.x + move.y * move.y + move.z * move.z);
  // Never farther than where the ship is a pixel high at 55 degrees: such a move is dropped.
  const double onePixel = double(ViewHeight) * ShipSize * 57.3 / 55;
  if (length + ShipCameraDistance > onePixel) {
    eng::PositionObject(kProxy, 0, 0, 0);
    move = {};
    length = 0;
  }
  ShipPosition = {ShipPosition.x - move.x, ShipPosition.y - move.y, ShipPosition.z - move.z};
  if (length > 0 && ShipSize > 0) {
    // Model units into metres by the ship's two lengths, then into scene units.
    const float degrees = 57.3f;
    const double metres = ShipViewSpan * degrees / (ShipSize / length * degrees);
    const double k = metres / length / kMetresPerAu * SceneScale;
    CameraStep = {CameraStepStart.x + move.x * k, CameraStepStart.y + move.y * k, CameraStepStart.z + move.z * k};
    RebaseOrigin();
  }
  FinishWorldShift();
  CameraStep = {};
  eng::PositionObject(kProxy, 0, 0, 0);
  eng::SetObjectToCameraOrientation(kProxy);
  FreeCameraFieldOfView();
}
