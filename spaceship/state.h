// State of the spaceship mode read by the core.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/shared_types.h"

inline uint8_t SpaceshipModeActive = 0;
// The shared light colour triple (0 to 255 a channel): the galaxy loader brightens colours
// through it and the ship's lighting reads it.
inline float ShipLightColour[3] = {};
inline uint8_t ShipHeatHaze = 0;
// The heat haze's strength (0 to 1) that a body's remnant flash raises; the heat-haze update
// reads it.
inline float HeatHazeLevel = 0;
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
// The counts of the same file: lights of the advanced lighting (1 to 8), the asteroids game's
// highest and starting amounts of asteroids (1 to 50), and its fragment maximum, 4 x the
// highest amount (never written).
inline int32_t ShipLightCount = 2;
inline int32_t AsteroidCount = 50;
inline int32_t InitialAsteroidCount = 1;
inline int32_t FragmentCount = 200;
// User\Spaceships\Joystick_config.txt (steering on is SpaceshipOptions.useJoystick): force
// feedback wanted, and the axis dead zone (0 or more).
inline uint8_t JoystickForceFeedback = 0;
inline int32_t JoystickDeadZone = 0;
// A missing or unwritable Spaceship_config.txt is reported once a run: it is read at every
// settings pass.
inline uint8_t ShipConfigFaultReported = 0;
// The current spaceship's engine sound file (up to 256 characters), from its sound settings.
inline char EngineSoundPath[257] = "";
// The ship's engine sound: 1 when its file is a "wav" loaded as sound 32, 0 when it is music 32.
inline uint8_t EngineSoundIsWave = 0;
// The ship's sound configuration switches the engine sound on.
inline uint8_t EngineSoundOn = 0;
// Three timers of the spaceship, 0 at start.
inline int32_t ShipTimers[3] = {};

// ---- The ship and its views, as the camera step reads and writes them ----
// The ship's position relative to the camera, and ShipDisplayOffset (also ShipDrawOffset): the
// drawn ship's offset from it along the velocity while the free view is used, 0 otherwise.
inline Vector3d ShipPosition;
inline Vector3d ShipFreeViewOffset;
// The free view is on; it was last used with mouse camera control; a view change runs.
inline uint8_t ShipFreeView = 0;
inline uint8_t ShipFreeViewMouse = 0;
inline uint8_t ShipViewTransition = 0;
// The limb of ship object 550000 the view follows: the cockpit limb of the ship's cockpit file.
inline int32_t ShipViewLimb = 0;
// ShipLength: the ship object's length in engine units; ShipLengthMetres: the ship's real
// length in metres (line 12 of its physical file, above 0).
inline float ShipSize = 0;
inline float ShipViewSpan = 30;
// ShipSteeringActive: 1 while the mouse steers the ship, 0 while it controls the camera.
inline uint8_t ShipMouseCamera = 0;
// Requests of the ship's orbital and free views.
inline uint8_t ShipOrbitalViewRequest = 0;
inline uint8_t ShipFreeViewRequest = 0;
// Worked out by the camera step length: the ship's distance from the camera (also
// ShipViewDistance, engine units), its angular size (degrees) and that distance in metres
// (ShipViewDistanceMetres, also ShipCameraDistanceMetres).
inline double ShipCameraDistance = 0;
inline double ShipAngularSize = 0;
inline double ShipViewDistance = 0;
// The spaceship's target: its kind (a TargetKind code) and index (a star, a planet row, a moon
// row or a deep-sky index).
inline int32_t ShipTargetKind = 0;
inline int32_t ShipTargetIndex = 0;
// 1 while the ship's step runs as part of the frame; cleared around a step the time commands
// run outside it.
inline uint8_t ShipFrameStep = 1;

// ---- The ship definition: User\Spaceships\<ship>\Data\ ----
inline constexpr int kShipListLength = 64;
inline constexpr int kShipNameLength = 64;   // names of ships and limbs, colour-ramp paths
inline constexpr int kShipPathLength = 256;  // the model, limb-map and engine-sound paths
inline constexpr int kShipCameraPlaces = 7;  // one a ship camera view, 0 Pilot .. 6 Orbital
// The six thruster groups, each with a file of its own.
enum ShipThrusterGroup { kThrustersRU, kThrustersRR, kThrustersRD, kThrustersLU, kThrustersLL, kThrustersLD };

// An offset in the ship model's own axes.
struct ShipPlace {
  float down, right, forward;
};
// Red, green, blue, 0 to 255.
struct ShipColour {
  float red, green, blue;
};

// Per-limb tables are indexed by limb, 1 to 64 (entry 0 unused); the material lists hold limb
// numbers from entry 0, 0 meaning none. Fields keep their values where a file does not reach
// them: the start values below at the first read, the previous ship's afterwards.
struct SpaceshipDefinitionRecord {
  char SpaceshipNames[kShipListLength][kShipNameLength + 1];
  char CurrentSpaceshipName[kShipNameLength + 1];
  char ShipObjectPath[kShipPathLength + 1];

  // spaceship_basic_info.txt: counts capped at PlanShipEngines (LimbCount at PlanShipLimbs);
  // a negative count stays and means none.
  int32_t MainEngineCount = 1;
  int32_t RetroEngineCount = 2;
  int32_t BasicLine3 = 6;  // kept, not used
  int32_t AuxEngineCount[PlanShipEngines] = {1, 1, 1, 1, 1, 0};
  int32_t BasicLine10 = 5;  // kept, not used
  int32_t PositionLightCount = 0;
  int32_t LaserCount = 0;
  int32_t LimbCount = 0;
  // As read; ShipModelSource takes 1 to 9 only.
  int32_t PackedModelNumber = 0;

  // spaceship_physical_info.txt. The maxima and the mass are above 0; MaxReversePower 0 means
  // no retro engines.
  float MaxEnginePower = 1.0f;
  float MaxReversePower = 0.85f;
  float AuxThrustPercent[PlanShipEngines] = {1, 1, 1, 1, 1, 1};  // 0 or more
  double SpeedGaugeMax = 1000000;  // km/s
  double FuelCapacity = 10;
  float ShipMass = 100;

  // The main and retro engines' files.
  int32_t MainEngineLimbs[PlanShipEngines];
  float MainFlameSize[PlanShipEngines];
  ShipPlace MainFlamePosition[PlanShipEngines];
  int32_t RetroEngineLimbs[PlanShipEngines];
  float RetroFlameSize[PlanShipEngines];
  ShipPlace RetroFlamePosition[PlanShipEngines];

  // The thruster groups' files, [group][thruster]; lines 1 to 6 are kept, not used, and so is B.
  float AuxKept[PlanShipEngines][PlanShipEngines];
  float AuxValueA[PlanShipEngines][PlanShipEngines];
  float AuxValueB[PlanShipEngines][PlanShipEngines];
  float AuxValueC[PlanShipEngines][PlanShipEngines];

  int32_t IntakeLimbs[PlanShipEngines];

  // spaceship_cockpit_info.txt (its cockpit limb is ShipViewLimb).
  ShipPlace CameraPlace[kShipCameraPlaces];
  ShipPlace HudPlace[kShipCameraPlaces];

  // The limb files.
  char LimbNames[PlanShipLimbs + 1][kShipNameLength + 1];
  char LimbTexturePaths[PlanShipLimbs + 1][kShipPathLength + 1];
  char LimbNormalMapPaths[PlanShipLimbs + 1][kShipPathLength + 1];
  char LimbLightMapPaths[PlanShipLimbs + 1][kShipPathLength + 1];
  int32_t SpecularMediumLimbs[PlanShipLimbs];
  int32_t SpecularHighLimbs[PlanShipLimbs];
  int32_t SpecularNoneLimbs[PlanShipLimbs];
  float GhostAlpha = 0.5f;
  // Lines 2 to 64 fill entries 0 to 62; the last entry stays free.
  int32_t GhostedLimbs[PlanShipLimbs];
  float LimbSmoothing[PlanShipLimbs + 1];  // percent
  char ExhaustRampPath[kShipNameLength + 1];
  char IntakeRampPath[kShipNameLength + 1];

  // The position lights' and the lasers' files.
  float LightPhaseStep;
  float LightSize[PlanShipEngines];
  ShipPlace LightPosition[PlanShipEngines];
  ShipColour LightColour[PlanShipEngines];
  float LaserPower;
  float LaserSize[PlanShipEngines];
  ShipPlace LaserPosition[PlanShipEngines];
  ShipColour LaserColour[PlanShipEngines];

  // spaceship_sound_config.txt (its path is EngineSoundPath, its first switch EngineSoundOn).
  uint8_t EngineSoundLoop, EngineSoundPitch, EngineSoundOutside;
  // spaceship_animation_config.txt.
  uint8_t ShipAnimationOn, ShipAnimationLoop, ShipAnimationOutAndBack;
  int32_t ShipAnimationSeconds = 5;  // 1 or more
};
inline SpaceshipDefinitionRecord SpaceshipDefinition = {};
// The per-limb image numbers of the three limb maps, limbs 1 to 64, set by the map loaders and
// cleared before each definition is read.
inline int32_t ShipLimbTextureImage[PlanShipLimbs + 1];
inline int32_t ShipLimbNormalImage[PlanShipLimbs + 1];
inline int32_t ShipLimbLightImage[PlanShipLimbs + 1];
// The ship folder the definition was last read from ("User/Spaceships/<ship>", mapped), empty
// until one is taken: every path a ship file names must lie inside it.
inline std::string ShipFolder;
// The faults of the ship files already logged this run ("path" NUL "reason").
inline std::vector<std::string> ShipFaultsReported;
// Extra ambient light of the ship per channel (red, green, blue): the nebula the camera is in
// raises it towards a quarter of its colour; the ship lighting lowers it.
inline int32_t ShipAmbientBoost[3] = {};

// ---- The loaded ship: object 550000 and what its load derives ----
// The orbital camera stands this many ship widths from the ship.
inline constexpr float ShipViewDistanceFactor = 2.0f;
// Per limb, 1 to 64: its measured size, and 1 while the level of detail shows it.
inline float LimbSize[PlanShipLimbs + 1];
inline uint8_t LimbShown[PlanShipLimbs + 1];
// The cockpit limb as the definition gave it, before translucent limbs were moved.
inline int32_t OriginalCockpitLimb = 0;
// The x and y sizes of object 550000 with its scale (ShipSize is the z size).
inline float ShipSizeX = 0, ShipSizeY = 0;
// Thrust per engine count and mass, and the turning factors of the thruster groups (YawFactor,
// PitchFactor, RollFactor).
inline float MainThrustFactor = 0, RetroThrustFactor = 0;
inline float ShipYawFactor = 1, ShipPitchFactor = 1, ShipRollFactor = 1;
// A thruster group RU, RR, RD, LU, LL, LD has a thruster with a C value above 0.
inline uint8_t AuxGroupUsable[PlanShipEngines] = {};
// ShipScreenSize: the ship's height on the screen in pixels, set by the ship step.
inline float ShipApparentSize = 0;
// What each ship image number holds ("kind" NUL "path"): images outlive the ship, and a later
// ship naming another file at the same number loads it again.
inline std::vector<std::string> ShipImageSources;

// ---- Flight state ----
// The flying ship's values: a load resets them, the flight step and the ship update write
// most, and they keep their last values while the mode is off. Where the flight and the ship
// steps name a value differently, both names stand in its comment.
// Velocity in scene units of the Sun's system scale per second; its speed in km/s.
inline Vector3d ShipVelocity;
inline double ShipSpeed = 0;
// ShipHeading: the ship object's forward axis, measured every flight step.
inline Vector3d ShipForward = {1, 0, 0};
// MainThrust (also ShipMainEnginePower): the main engine lever, positive the main engines,
// negative the retro engines; the time command "0" stops it.
inline double ShipThrust = 0;
inline double ShipFuel = 0;
// Turning rates about the three axes (degrees a step before the factors and the step scale).
inline float ShipYawRate = 0, ShipPitchRate = 0, ShipRollRate = 0;
// RotationAtRest: the three rates were all exactly 0 after the last flight step.
inline uint8_t ShipRotationStopped = 0;
// AuxThrust: the six attitude thruster groups' levels, RU, RR, RD, LU, LL, LD; and
// PreviousAuxThrust, the same at the end of the previous flight step.
inline float GyroThrust[PlanShipEngines] = {};
inline float PreviousGyroThrust[PlanShipEngines] = {};
// The turn still to be made about each axis by the easy gyroscopic steering.
inline float GyroTurnYaw = 0, GyroTurnPitch = 0, GyroTurnRoll = 0;
// StabilizeHeld: the stabilise command is held. The automatic pilot's course flag and target
// (AutopilotOn is flight's).
inline uint8_t StabiliseKeyHeld = 0, AutopilotOnCourse = 0;
inline int32_t AutopilotTarget = -1;
// StepScale: the smoothed step factor every flight rate is multiplied by and every easing
// step count divided by; 0 before the first step.
inline double ShipStepFactor = 0;
// LastThrustTime and LastMoveTime: FrameTime of the ship update's last velocity and position
// updates.
inline double LastPhysicsTime = 0, LastDriftTime = 0;
// Simulated seconds per real second beyond the normal clock rate, 0 at the normal rate.
inline double ShipTimeFactor = 0;
// ShakePending and ShakeReady: a shake of the ship is asked for, and its amplitudes are drawn.
inline uint8_t ShipShaking = 0, ShipShakeAmplitudesSet = 0;
// The shake's amplitudes along the ship's down, right and forward axes (scene units), the
// last sign draw, and whether the run's first draws were made.
inline float ShakeAmplitudes[3] = {};
inline float ShakeSignDraw = 0;
inline uint8_t ShakeDrawsMade = 0;
// The steering of this step as angles in [0, 360), above 180 the negative way, written by the
// pilot controls; and the eased steering the flight step turns by.
inline double SteeringTargetX = 0, SteeringTargetY = 0;
inline double SteeringX = 0, SteeringY = 0;
// The turning rates at the end of the previous flight step, and with easy thrusters the
// largest rate reached in the current direction, fading to 0.
inline float PreviousYawRate = 0, PreviousPitchRate = 0, PreviousRollRate = 0;
inline float PeakYawRate = 0, PeakPitchRate = 0, PeakRollRate = 0;
// The arrow keys (or their buttons) and the secondary steering keys steered in this step.
inline uint8_t PrimarySteeringKeys = 0, SecondarySteeringKeys = 0;
// SceneScale over the Sun's system scale: the ship's velocity into scene units.
inline double ShipSceneFactor = 0;
// The pull of the entered system on the ship (scene units per second squared), also while
// gravity is off, for the head-up display.
inline float ShipGravity[3] = {};
// The cosines between the view and the heading (CameraForwardDot), and between the view and
// the ship's motion.
inline float ShipViewAlignment = 0, ShipMotionAlignment = 0;
// The camera's negated look vector as the last view handling left it (vector 8).
inline Vector3d ShipViewDirection;
// The ship's place when the orbit camera last moved.
inline Vector3d ShipPreviousPosition;
// The free camera's notice was shown while the ship is out of its reach; the view keys are
// asked to switch to the Orbital Camera.
inline uint8_t FlybyNoticeShown = 0, OrbitalViewRequest = 0;
// FrameTime of the latest asteroid hit on the ship: hits within 1500 ms keep it shaking.
inline int64_t LastShipHitTime = 0;
// ShipCrashed: the ship is not farther from the nearest body's centre than its radius.
inline uint8_t ShipOnSurface = 0, ShipIntact = 1, ShipWrecked = 0;
// The asteroids game's hull and the hull its report last showed, both full at a load.
inline float HullIntegrity = 100, HullShown = 100;
inline uint8_t ShipHitByAsteroid = 0;
inline int32_t AsteroidStage = 0, AsteroidScore = 0;
// The camera angles and gyroscopic choices the mode keeps while it runs.
inline float SavedCameraAngleX = 0, SavedCameraAngleY = 0;
inline uint8_t SavedRealisticGyroscopic = 0, SavedEasyGyroscopic = 0;
// The flight, navigation and target panels lay themselves out again.
inline uint8_t HudPanelsStale[3] = {};
// The gauges: a bar's length and the inset of the on-board views, and their fade.
inline float CockpitGaugeLength = 0.5f, CockpitGaugeInset = 0;
inline float GaugeFade = 0;

// ---- Spaceship mode: what its start and stop set ----
// The day number at the start: the head-up display shows the mission time from it.
inline double ShipMissionStartDay = 0;
// The fixed-rate ship step: its timer scale (StepScaleFactor: 30 until the first start, then
// 5) and when the next step is due (NextShipStepTime, FrameTime units).
inline double ShipStepScale = 30;
inline double ShipNextStepTime = 0;
// The head-up display lays out its panels again at its next draw.
inline uint8_t HudPanelRefresh = 0;
// An on-board camera rides with the ship.
inline uint8_t ShipCameraAttached = 0;
// The animation frames of the ship model, when its animation last started and stepped, and
// ShipAnimationRunning: B started it and the ship lighting has not ended it yet.
inline float ShipFrameCount = 0;
inline int64_t ShipAnimStart = 0, ShipAnimLastTime = 0;
inline uint8_t ShipAnimTrigger = 0;

// ---- The speed effects ----
// AtmosphereFade: the strength of the atmospheric-entry flames against the body nearest to the
// ship (they show above 0.01), and AtmosphereColour: that body's catalogue colour (0 to 255 a
// channel). The ship lighting shows the near-light-speed effect in this frame
// (LightSpeedEffectShown).
inline float AtmosphericEntryStrength = 0;
inline float EntryFlameColour[3] = {};
inline uint8_t SpeedOfLightEffectShown = 0;

// ---- The ship's target and the object nearest to it ----
inline constexpr int kShipTypeTextLength = 40;
// The ship's target as the head-up display, the maps and the flight read it (its kind and
// index are ShipTargetKind and ShipTargetIndex).
struct ShipTargetRecord {
  double x = 0, y = 0, z = 0;  // scene units; a body of another system stands at its star
  float screenX = 0, screenY = 0, onScreen = 0;
  float screenSize = 0;         // pixels, 0 for a body outside the entered system
  double distance = 0;          // light-years, or AU for the bodies and the entered star
  double surfaceDistance = 0;   // from the ship, scene units
  float size = 0;               // twice the radius, scene units
  char name[60] = "";
  char typeText[kShipTypeTextLength] = "";
  double originDistance = 0, previousOriginDistance = 0;
  // Where the target stands with the catalogue's re-basing taken out, and the day number of the
  // clock that place belongs to: two of them give the target's own motion.
  Vector3d place;
  double placedDay = 0;
};
inline ShipTargetRecord ShipTarget;
// The nearest object of the frame, as the head-up display shows it.
inline char NearestObjectName[60] = "";
inline char NearestObjectType[kShipTypeTextLength] = "";
inline char NearestObjectConstellation[20] = "";
inline double NearestObjectOriginDistance = 0;
inline float NearestObjectScreenX = 0, NearestObjectScreenY = 0, NearestObjectOnScreen = 0;
// The ship against the nearest body: its distance to the surface (scene units; 0 or less is
// contact, 99 nothing to touch), the contact, the push-out vector and the speed along it (km/s,
// negative inwards), and the ship's point about the camera it is measured from.
inline double ShipSurfaceDistance = 99;
inline Vector3d ShipPenetration;
inline double ShipClosingSpeed = 0;
inline Vector3d ShipScenePoint;

// ---- Engine flames, position lights, the speed and entry shells and the heat haze ----
// Per position light: its phase (degrees) and intensity, kept between steps.
inline float PositionLightPhase[PlanShipEngines] = {};
inline float PositionLightIntensity[PlanShipEngines] = {};
// The speed and entry shells: their scale factor F and length, the size factor q, the pull-back
// p and the stretch per axis, eased from one effect's shape to the other's; FrameTime of the
// last easing step.
inline float SpeedShellScale = 1, SpeedShellLength = 1;
inline float SpeedShellSizeFactor = 0.9f, SpeedShellPullBack = 0.5f;
inline float SpeedShellStretch[3] = {125, 125, 125};
inline int32_t SpeedFlameClock = 0;
// The entry flames' scroll and the strength of the previous entry frame; the entry shell's
// heat-haze strength and scroll. The scrolls only grow.
inline float EntryScroll = 0, PreviousEntryStrength = 0;
inline float HazeAlpha = 0, HazeOffset = 0;
// Heat haze: camera 1 made, the exhaust haze set up, and the exhaust haze's clock (the sum of
// the steps). The star haze is set up while object 75000 exists; its clock is StarHeatHazeOffset.
inline uint8_t HazeCameraMade = 0, ShipHazeLoaded = 0;
inline float ShipHazeTime = 0;
