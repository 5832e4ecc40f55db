// The Spaceship Mode menu's requests at the end of the request pass: the mode and the game
// started and stopped, the ship's switches stored at once, the lighting and the control speed;
// and the mouse-camera key of spaceship mode.
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/key_commands.h"
#include "navigation/spaceship_commands.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/effects.h"
#include "navigation/state.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

constexpr int kRequestStart = 40219, kRequestStop = 40220, kRequestChooseShip = 40221;
constexpr int kRequestArcade = 40228, kRequestRealistic = 40229, kRequestNoThrusters = 40230;
constexpr int kRequestJoystick = 40235, kRequestMouseCombat = 40291, kRequestHeatHaze = 40238;
constexpr int kRequestBasicLighting = 40242, kRequestAdvancedLighting = 40243;
constexpr int kRequestStartGame = 40253, kRequestStopGame = 40254;
constexpr int kRequestFast = 40271, kRequestNormal = 40272, kRequestSlow = 40273;
// The material effects a change of lighting loads again.
constexpr int kLightingEffects[] = {63000, 63001, 63005, 63230};

struct Toggle {
  int request;
  uint8_t SpaceshipOptionSwitches::*option;
};
// Before the thrusters, in the menu's order.
constexpr Toggle kFirstToggles[] = {
    {40223, &SpaceshipOptionSwitches::normalTimeWhenMoving},
    {40224, &SpaceshipOptionSwitches::controlAutostop},
    {40225, &SpaceshipOptionSwitches::favourRollControl},
    {40226, &SpaceshipOptionSwitches::invertYAxis},
};
constexpr Toggle kFlightToggles[] = {
    {40231, &SpaceshipOptionSwitches::gravity},
    {40232, &SpaceshipOptionSwitches::fuelConsume},
    {40233, &SpaceshipOptionSwitches::limitSpeedOfLight},
    {40234, &SpaceshipOptionSwitches::crashing},
};
constexpr Toggle kVisualToggles[] = {
    {40237, &SpaceshipOptionSwitches::advancedFlameShader},
};
constexpr Toggle kEffectToggles[] = {
    {40257, &SpaceshipOptionSwitches::speedOfLightEffect},
    {40240, &SpaceshipOptionSwitches::atmosphericEffect},
};
constexpr Toggle kDataToggles[] = {
    {40245, &SpaceshipOptionSwitches::flashingNavigationLights},
    {40251, &SpaceshipOptionSwitches::cameraFreeFlyby},
    {40247, &SpaceshipOptionSwitches::showShipData},
    {40248, &SpaceshipOptionSwitches::showCollisionReport},
    {40249, &SpaceshipOptionSwitches::showAsteroidsReport},
    {40250, &SpaceshipOptionSwitches::showHudFromOutside},
};

bool Flip(uint8_t& value) {
  value = value ? 0 : 1;
  return true;
}

// Each toggle that fired; true when any did.
template <size_t N>
bool RunToggles(const Toggle (&toggles)[N]) {
  bool any = false;
  for (const Toggle& t : toggles)
    if (TakeRequest(t.request)) {
      Flip(SpaceshipOptions.*(t.option));
      WriteSpaceshipConfig();
      any = true;
    }
  return any;
}

bool SetThrusters(int request, uint8_t arcade, uint8_t realistic) {
  if (!TakeRequest(request)) return false;
  SpaceshipOptions.easyGyroscopic = arcade;
  SpaceshipOptions.realisticGyroscopic = realistic;
  WriteSpaceshipConfig();
  return true;
}

bool SetLighting(int request, uint8_t advanced) {
  if (!TakeRequest(request)) return false;
  if (SpaceshipOptions.advancedLighting == advanced) return false;
  SpaceshipOptions.advancedLighting = advanced;
  if (SpaceshipModeActive) ReloadShipMaterials();
  WriteSpaceshipConfig();
  return true;
}

bool SetControlSpeed(int request, uint8_t fast, uint8_t normal, uint8_t slow) {
  if (!TakeRequest(request)) return false;
  ControlSpeedFast = fast;
  ControlSpeedNormal = normal;
  ControlSpeedSlow = slow;
  return true;
}

}  // namespace

void ReloadShipMaterials() {
  for (int effect : kLightingEffects)
    if (eng::EffectExists(effect)) eng::DeleteEffect(effect);
  LoadShipMaterials();
}

void RunSpaceshipRequests() {
  bool changed = false;
  if (TakeRequest(kRequestStart)) {
    changed = true;
    if (!SpaceshipModeActive) StartSpaceshipMode();
  }
  if (TakeRequest(kRequestStop)) {
    changed = true;
    if (SpaceshipModeActive) StopSpaceshipMode();
  }
  TakeRequest(kRequestChooseShip);
  changed |= RunToggles(kFirstToggles);
  changed |= SetThrusters(kRequestArcade, 1, 0);
  changed |= SetThrusters(kRequestRealistic, 0, 1);
  changed |= SetThrusters(kRequestNoThrusters, 0, 0);
  changed |= RunToggles(kFlightToggles);
  if (TakeRequest(kRequestJoystick)) {
    changed = Flip(SpaceshipOptions.useJoystick);
    if (SpaceshipOptions.useJoystick) DetectJoystick();
    WriteSpaceshipConfig();
  }
  if (TakeRequest(kRequestMouseCombat)) changed = Flip(MouseCombatMode);  // not stored
  changed |= RunToggles(kVisualToggles);
  if (TakeRequest(kRequestHeatHaze)) {
    changed = Flip(ShipHeatHaze);
    WriteSpaceshipConfig();
  }
  changed |= RunToggles(kEffectToggles);
  changed |= SetLighting(kRequestBasicLighting, 0);
  changed |= SetLighting(kRequestAdvancedLighting, 1);
  changed |= RunToggles(kDataToggles);
  if (TakeRequest(kRequestStartGame)) {
    changed = true;
    if (!SpaceshipModeActive) StartSpaceshipMode();
    if (!AsteroidsGameActive) StartAsteroidsGame(ShipTargetIndex, ShipTargetKind);
  }
  if (TakeRequest(kRequestStopGame)) {
    changed = true;
    if (SpaceshipModeActive && AsteroidsGameActive) RemoveAsteroidsGame();
  }
  changed |= SetControlSpeed(kRequestFast, 1, 0, 0);
  changed |= SetControlSpeed(kRequestNormal, 0, 1, 0);
  changed |= SetControlSpeed(kRequestSlow, 0, 0, 1);
  if (changed) SyncMenuChecks();
}

// ---- The mouse-camera key of spaceship mode ----

void ShipMouseCameraKey(bool) {
  CommandRequest(kRequestMouseCamera) = 0;
  if (ShipMouseCamera) {
    ShipMouseCamera = 0;
    if (ShipFreeView) {
      ShipFreeViewMouse = 0;
    } else if (ShipCameraView < 6 && CameraTargetActive) {
      CameraTargetActive = 0;
      CameraTargetIndex = 0;
    }
  } else {
    ShipMouseCamera = 1;
    CameraMouseControl = 0;
  }
  if (UserTipsOn) SetControlHelpTexts();
  SyncMenuChecks();
}
