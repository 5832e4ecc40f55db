// State of the flight and asteroids game read by the core.
#pragma once
#include <cstdint>

inline uint8_t MouseCombatMode = 0;
inline uint8_t AsteroidsGameActive = 0;
inline uint8_t ShipHudShown = 0;
// AutopilotOn (also AutopilotActive): the automatic pilot flies the ship.
inline uint8_t AutopilotOn = 0;
// Frames counted in the last window of more than 999 ms (30 before the first closes), the
// running count and the FrameTime its window began at (-1 before the first frame counted).
inline int32_t FramesPerSecond = 30;
inline int32_t FpsFrameCount = 0;
inline int64_t FpsWindowStart = -1;

// Ship trails: eight arrays of 500 points (0 ... 4 the trail's history, 5 ... 7 the x, y, z
// of its start) and three write positions; reset when the scene scale changes.
inline constexpr int kShipTrailPoints = 500;
inline float ShipTrails[8][kShipTrailPoints];
inline int32_t ShipTrailWrite[3] = {};
// The remnant effects of destroyed bodies are pending: their flashes set the ship's light.
inline uint8_t RemnantEffectActive = 0;
// The destruction state a stop of spaceship mode clears: the remnants' fade, the mesh
// explosions still running, and the body the last laser hit (index and kind, -1 none).
inline float RemnantFade = 0;
inline uint8_t MeshExplosionsPending = 0;
inline int32_t LastLaserHitBody = -1, LastLaserHitKind = -1;
// The ship views' camera target: chosen (views 0 to 5) and which (0 none, 1 the ship's target,
// 2 the nearest object, 3 the Earth, 4 + i the asteroids); in the free view the camera keeps
// the ship in sight.
inline uint8_t CameraTargetActive = 0;
inline int32_t CameraTargetIndex = 0;
inline uint8_t FreeCameraTargetsShip = 0;
// ShipCameraYaw/Pitch: each ship view's look-about angles, and the eased turn of this frame.
inline float ShipViewYaw[7] = {}, ShipViewPitch[7] = {};
inline float ShipLookYaw = 0, ShipLookPitch = 0;

// ---- The pilot's controls ----
// MainThrust as it stood before the lever's last step.
inline double PrevMainThrust = 0;
// The lasers fire in this step, and the beams' length (scene units): grown while they fire,
// shrunk back to 0 after.
inline uint8_t LasersFiring = 0;
inline float LaserBeamLength = 0;
// The once commands' held-key latches: the automatic pilot and the ship's animation.
inline uint8_t AutopilotKeyLatch = 0, AnimationKeyLatch = 0;
// The game controller: one is selected and it has force feedback; its button 0 held in this
// step; the lever its throttle gives in this step, and in the step it last changed.
inline uint8_t JoystickPresent = 0, JoystickHasForceFeedback = 0;
inline int32_t JoystickFire = 0;
inline float JoystickThrottle = 0, PrevJoystickThrottle = 0;
