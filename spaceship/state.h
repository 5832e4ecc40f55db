// State of the spaceship mode read by the core.
#pragma once
#include <cstdint>

#include "core/services/shared_types.h"

inline uint8_t SpaceshipModeActive = 0;
inline uint8_t ShipHeatHaze = 0;
// The on/off options of User\Spaceships\Spaceship_config.txt that the Spaceship Mode menu
// shows and switches.
struct SpaceshipOptionSwitches {
  uint8_t normalTimeWhenMoving, controlAutostop, favourRollControl, invertYAxis;
  uint8_t easyGyroscopic, realisticGyroscopic;
  uint8_t gravity, fuelConsume, limitSpeedOfLight, crashing, useJoystick;
  uint8_t advancedLighting, advancedFlameShader, speedOfLightEffect, atmosphericEffect, flashingNavigationLights;
  uint8_t cameraFreeFlyby, showShipData, showCollisionReport, showAsteroidsReport, showHudFromOutside;
};
inline SpaceshipOptionSwitches SpaceshipOptions = {};
// The current spaceship's engine sound file (up to 256 characters), from its sound settings.
inline char EngineSoundPath[257] = "";
// The ship's engine sound: 1 when its file is a "wav" loaded as sound 32, 0 when it is music 32.
inline uint8_t EngineSoundIsWave = 0;
// The ship's sound configuration switches the engine sound on.
inline uint8_t EngineSoundOn = 0;
// Three timers of the spaceship, 0 at start.
inline int32_t ShipTimers[3] = {};

// ---- The ship and its views, as the camera step reads and writes them ----
// The ship's position relative to the camera, and the free view's camera point from it.
inline Vector3d ShipPosition;
inline Vector3d ShipFreeViewOffset;
// The free view is on; it was last used with mouse camera control; a view change runs.
inline uint8_t ShipFreeView = 0;
inline uint8_t ShipFreeViewMouse = 0;
inline uint8_t ShipViewTransition = 0;
// The limb of ship object 550000 the view follows.
inline int32_t ShipViewLimb = 0;
// From the ship definition (metres).
inline float ShipSize = 0;
inline float ShipViewSpan = 0;
// 1 while the mouse steers the ship, 0 while it controls the camera.
inline uint8_t ShipMouseCamera = 0;
// Requests of the ship's orbital and free views.
inline uint8_t ShipOrbitalViewRequest = 0;
inline uint8_t ShipFreeViewRequest = 0;
// Worked out by the camera step length: the ship's distance (metres), its angular size
// (degrees) and the distance at which it fills the view span.
inline double ShipCameraDistance = 0;
inline double ShipAngularSize = 0;
inline double ShipViewDistance = 0;
// The spaceship's target: its kind (a TargetKind code) and index (a star, a planet row, a moon
// row or a deep-sky index).
inline int32_t ShipTargetKind = 0;
inline int32_t ShipTargetIndex = 0;
// The main engine's power; the time command "0" stops it.
inline float ShipMainEnginePower = 0;
// 1 while the ship's step runs as part of the frame; cleared around a step the time commands
// run outside it.
inline uint8_t ShipFrameStep = 1;
