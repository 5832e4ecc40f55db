// Entering spaceship mode from the observatory and leaving it again: the ship loaded before
// the camera, the menu items of the observatory greyed, the clock at the normal rate.
//
// Contents
//   Small helpers
//   StartSpaceshipMode
//   StopSpaceshipMode
#include <cmath>
#include <numbers>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/message_numbers.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/world_shift.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/display.h"
#include "platform/engine/objects.h"
#include "platform/engine/sound.h"
#include "platform/os/log.h"
#include "platform/os/menu.h"
#include "spaceship/ship_model.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// ---- Small helpers ----

constexpr int kRequestOrbitalCamera = 40037;
constexpr int kMessageModeFinished = 185;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr float kShipNearRange = 1.4f;
constexpr const char* kConfigPath = "User\\Spaceships\\Spaceship_config.txt";
constexpr const char* kJoystickPath = "User\\Spaceships\\Joystick_config.txt";

// The observatory's items the ship greys, in order: System Gallery, the orbit sizes, the date,
// the backward time speeds, the tours and automatic approaches.
constexpr unsigned kGreyedInFlight[] = {40060, 40062, 40063, 40064, 40057, 40040, 40096, 40095, 40094, 40092,
                                        40091, 40090, 40089, 40088, 40087, 40086, 40034, 40200, 40169};
// What the stop enables again: the same, with Auto Orbit and Random Travel.
constexpr unsigned kEnabledAfterFlight[] = {40060, 40062, 40063, 40064, 40057, 40040, 40096, 40095, 40094, 40092, 40091,
                                            40090, 40089, 40088, 40087, 40086, 40065, 40034, 40035, 40200, 40169};

void SetItems(const unsigned* items, size_t count, unsigned state) {
  if (!MainMenu) return;
  for (size_t i = 0; i < count; ++i) win::EnableMenuItem(MainMenu, items[i], win::MF_BYCOMMAND | state);
}

// The clock at the normal rate, and the universal time and day number from it.
void ClockAtNormalRate() {
  TimeMode = 11;
  TimeSpeed = 0;
  TimeSpeedArrows[0] = 0;
  LastTimeModeShown = 11;
  AdvanceSimClock();
  UpdateDayNumber();
}

// The mode's message on the line the ship moves, drawn at once unless messages are off.
void PostModeMessage(int message, int kind) { PostNoticeMessage(MessageTexts[message], kind, NoticeLineY); }

// The camera leaves its orbit for the free camera, the world re-based on it.
void LeaveOrbitalCamera() {
  OrbitDistance = OrbitDistanceGoal = 1.0;
  SavedSelectedObject = {SelectedObject.index, SelectedObject.kind, PreviousSelectedObject.index};
  PreviousSelectedObject.kind = SelectedObject.kind;
  CameraMode = 0;
  SavedCameraMode = 2;
  ArrivedTarget = -1;
  DistanceShortcutCloser = DistanceShortcutFurther = 0;
  OrbitCentre = {};
  RebaseOrigin();
  FinishWorldShift();
  CameraStep = {};
  CameraStepStart = {};
  eng::PositionCameraCur(0, 0, 0);
  ResetCameraProxy();
  SavedCameraAngleX = eng::CameraAngleX(0);
  SavedCameraAngleY = eng::CameraAngleY(0);
  RandomTravelOn = SequentialTravelOn = AutoOrbitOn = 0;
  SyncMenuChecks();
  OrbitalCameraSelected = 0;
}

bool EndsInLowerCaseWav(const char* path) {
  const size_t n = std::strlen(path);
  return n >= 3 && std::strcmp(path + n - 3, "wav") == 0;
}

// The engine sound as sound 32 (a "wav") or music 32, through the ship folder's resolver: a
// refused or unreadable file leaves the mode silent.
void LoadEngineSound() {
  EngineSoundIsWave = EndsInLowerCaseWav(EngineSoundPath) ? 1 : 0;
  if (EngineSoundIsWave) {
    if (!eng::SoundExists(ShipEngineSound)) LoadShipEngineSound();
    if (!eng::SoundExists(ShipEngineSound) && EngineSoundPath[0])
      plat::Log(std::string("The engine sound \"") + EngineSoundPath + "\" could not be loaded: the ship flies silent.");
  } else if (!eng::MusicExists(ShipEngineMusic)) {
    const std::string path = ResolveShipPath(EngineSoundPath, ShipFileKind::kSound);
    if (!path.empty()) eng::LoadMusic(path.c_str(), ShipEngineMusic);
    if (!eng::MusicExists(ShipEngineMusic) && EngineSoundPath[0])
      plat::Log(std::string("The engine sound \"") + EngineSoundPath + "\" could not be loaded: the ship flies silent.");
  }
  ApplyMasterVolume();
  UpdateEngineSound();
}

void DeleteEngineSound() {
  if (EngineSoundIsWave) {
    if (eng::SoundExists(ShipEngineSound)) {
      eng::StopSound(ShipEngineSound);
      eng::DeleteSound(ShipEngineSound);
    }
  } else if (eng::MusicExists(ShipEngineMusic)) {
    eng::StopMusic(ShipEngineMusic);
    eng::DeleteMusic(ShipEngineMusic);
  }
}

// The ship stands before the camera, which turns round to it.
void TurnCameraToShip() {
  eng::PointCamera(0, -eng::CameraLookX(0), -eng::CameraLookY(0), -eng::CameraLookZ(0));
  const float ax = eng::CameraAngleX(0), ay = eng::CameraAngleY(0);
  SavedCameraAngleX = ax;
  SavedCameraAngleY = ay;
  OrbitElevation = PreviousOrbitElevation = (ax > 90 ? 540.0 : 180.0) - ax;
  OrbitAzimuth = PreviousOrbitAzimuth = ay;
  // The orbit camera stays there when the mouse is handed to it.
  OrbitElevationGoal = OrbitElevation;
  OrbitAzimuthGoal = OrbitAzimuth;
  const double e = OrbitElevation * kDegree, a = OrbitAzimuth * kDegree;
  ShipPosition = {OrbitDistance * std::cos(e) * std::sin(a), OrbitDistance * std::sin(e),
                  OrbitDistance * std::cos(e) * std::cos(a)};
}

}  // namespace

// ---- StartSpaceshipMode ----

void StartSpaceshipMode() {
  ReadSpaceshipConfig(kConfigPath);
  if (BloomLoaded && BloomOn && eng::ObjectExists(BloomQuadObject)) eng::SetObjectLateRenderOn(BloomQuadObject);
  uint8_t& orbitalRequest = CommandRequest(kRequestOrbitalCamera);
  if (!orbitalRequest) PlayConfirmationSound();
  orbitalRequest = 0;
  PostModeMessage(kMessageOrbitalCamera, 1);
  TravelActive = 1;
  if (CameraMode == 2) LeaveOrbitalCamera();

  SpaceshipModeActive = 1;
  const bool large = eng::ScreenWidth() > 1600 && ViewHeight != 1024;
  CockpitGaugeInset = large ? 0.0f : 0.05f;
  CockpitGaugeLength = large ? 0.5f : 0.3f;
  LoadSpaceship();

  ShipNextStepTime = double(FrameTime) + ShipStepScale / 1000;
  const ShipTargetChoice target = ShipTargetOfSelection();
  ShipTargetKind = target.kind;
  ShipTargetIndex = target.index;
  UpdateShipTargetData();
  ShipStepScale = 5;
  ShipCameraView = 6;

  SetItems(kGreyedInFlight, std::size(kGreyedInFlight), win::MF_GRAYED);
  // The ship's camera counts as an orbital camera about the ship.
  OrbitalCameraSelected = 1;
  SyncMenuChecks();
  ApplyMenuLanguage();

  ShipMissionStartDay = DayNumber;
  ClockAtNormalRate();
  StatusLineY = int(ViewHeight * 0.15 + LabelLineHeight);
  NoticeLineY = int(ViewHeight * 0.25);
  ShowShip();

  CameraNearRange = NormalNearRange;
  ShipCameraAttached = 0;
  eng::SetCameraRange(0, CameraNearRange, CameraFarRange);
  if (eng::ObjectExists(ShipObject)) eng::ShowLimb(ShipObject, ShipViewLimb);
  ShipCameraView = 6;
  TurnCameraToShip();
  ShipFrameStep = 0;
  UpdateSpaceship();
  ShipFrameStep = 1;
  ShipMouseCamera = 1;
  ShipFreeView = 0;
  SetShipFieldOfView();
  if (CameraNearRange > kShipNearRange) {
    CameraNearRange = NormalNearRange = kShipNearRange;
    eng::SetCameraRange(0, CameraNearRange, CameraFarRange);
  }
  HudPanelRefresh = 1;
  SetControlHelpTexts();

  LoadEngineSound();
  ShipFrameCount = eng::ObjectExists(ShipObject) ? eng::ObjectFloatProperty(ShipObject, 0) : 0;
  ShipAnimStart = ShipAnimLastTime = FrameTime;
  ReadJoystickConfig(kJoystickPath);
  if (SpaceshipOptions.useJoystick) DetectJoystick();
  ControlSpeedFast = ControlSpeedSlow = 0;
  ControlSpeedNormal = 1;
  MouseCombatMode = 0;
  EnableSpaceshipMenu(1);
}

// ---- StopSpaceshipMode ----

void StopSpaceshipMode() {
  HideShip();
  SpaceshipModeActive = 0;
  ApplyMenuLanguage();
  SetItems(kEnabledAfterFlight, std::size(kEnabledAfterFlight), win::MF_ENABLED);
  ClockAtNormalRate();
  StatusLineY = int(ViewHeight * 0.85 + LabelLineHeight);
  NoticeLineY = int(ViewHeight * 0.75);

  DeleteShip();
  if (AsteroidsGameActive) RemoveAsteroidsGame();
  RestoreDestroyedBodies();
  RemnantMaxProgress = 0;
  MeshExplosionsPending = 0;
  RemnantEffectActive = 0;
  DestroyTarget = DestroyTargetKind = -1;
  SetControlHelpTexts();
  PostModeMessage(kMessageModeFinished, 2);
  DeleteEngineSound();
  EnableSpaceshipMenu(0);
  // The free camera is what the mode leaves: the menu ticks it, not the orbital camera.
  OrbitalCameraSelected = 0;
  SyncMenuChecks();
}
