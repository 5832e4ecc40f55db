// State of the flight and asteroids game read by the core.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/services/resource_plan.h"
#include "core/services/shared_types.h"

inline uint8_t MouseCombatMode = 0;
inline uint8_t AsteroidsGameActive = 0;
inline uint8_t ShipHudShown = 0;
// AutopilotOn (also AutopilotActive): the automatic pilot flies the ship.
inline uint8_t AutopilotOn = 0;
// The automatic pilot's own state (its target and course flag are spaceship's): the previous
// step's time to target (s); the prograde (braking along the motion) and retrograde (turning
// back) phases, held and done; when each phase's centring and the centring within 10 px
// began (FrameTime, -1 not running); the aim point's last screen place and its smoothed drift.
inline double AutopilotPrevEta = 999999986991104.0;
inline uint8_t AutopilotPrograde = 0, AutopilotRetrograde = 0;
inline uint8_t AutopilotProgradeDone = 0, AutopilotRetrogradeDone = 0;
inline int64_t AutopilotProgradeSince = -1, AutopilotRetrogradeSince = -1, AutopilotCentredSince = -1;
inline float AutopilotPrevScreen[2] = {}, AutopilotScreenDrift[2] = {};
// The target's own motion as the pilot measures it: the target (kind, index) it belongs to, the
// place measured from and its day number (-1 none yet), and the velocity (scene units a second
// of the clock).
inline int32_t AutopilotMarkKind = -1, AutopilotMarkIndex = -1;
inline Vector3d AutopilotMarkPlace;
inline double AutopilotMarkDay = -1;
inline Vector3d AutopilotTargetVelocity;
// The pilot has reached its arrival point with the ship still moving against the target, and
// brings it to rest there before it ends.
inline uint8_t AutopilotSettling = 0;
// Camera 5 exists (it looks from the ship during one step).
inline uint8_t ShipViewCameraMade = 0;
// Frames counted in the last window of more than 999 ms (30 before the first closes), the
// running count and the FrameTime its window began at (-1 before the first frame counted).
inline int32_t FramesPerSecond = 30;
inline int32_t FpsFrameCount = 0;
inline int64_t FpsWindowStart = -1;

// The ship's trails: rings of 500 points, each the scene origin (the ship) against its reference
// body, with the cursor at the newest point. InterstellarTrail is kept against the Sun,
// SystemTrail against the entered star, BodyTrail against the body nearest when the point was
// recorded (kind 0 star, 1 planet, 5 moon, and its index); BodyTrailActive: BodyTrail holds the
// points of the current close approach.
inline constexpr int kTrailPoints = 500;
struct TrailPoint {
  float x = 0, y = 0, z = 0;
};
struct BodyTrailPoint {
  float x = 0, y = 0, z = 0;
  int32_t index = 0, kind = 0;
};
inline TrailPoint InterstellarTrail[kTrailPoints], SystemTrail[kTrailPoints];
inline BodyTrailPoint BodyTrail[kTrailPoints];
inline int32_t InterstellarTrailCursor = 0, SystemTrailCursor = 0, BodyTrailCursor = 0;
inline uint8_t BodyTrailActive = 0;
// The remnant effects of destroyed bodies are pending: their flashes set the ship's light.
inline uint8_t RemnantEffectActive = 0;
// The destruction state a stop of spaceship mode clears: the largest progress of the running
// remnants (0 to 255, the scene's brightening), the mesh explosions still running
// (ExplosionsRunning), and the target DestroyBody blows up: a planet row (kind 1), a moon row
// (5), an asteroid (20) or a fragment (21); -1 none.
inline float RemnantMaxProgress = 0;
inline uint8_t MeshExplosionsPending = 0;
inline int32_t DestroyTarget = -1, DestroyTargetKind = -1;
// The ship views' camera target: chosen (views 0 to 5) and which (0 none, 1 the ship's target,
// 2 the nearest object, 3 the Earth, 4 + i asteroid i, 4 + AsteroidCount + j fragment j).
// In the free view the camera keeps the ship in sight while ShipFreeViewMouse is set.
inline uint8_t CameraTargetActive = 0;
inline int32_t CameraTargetIndex = 0;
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
// How far the released beams have flown forward (scene units); 0 while they fire.
inline float LaserRetractDistance = 0;
// The once commands' held-key latches: the automatic pilot and the ship's animation.
inline uint8_t AutopilotKeyLatch = 0, AnimationKeyLatch = 0;
// The game controller: one is selected and it has force feedback; its button 0 held in this
// step; the lever its throttle gives in this step, and in the step it last changed.
inline uint8_t JoystickPresent = 0, JoystickHasForceFeedback = 0;
inline int32_t JoystickFire = 0;
inline float JoystickThrottle = 0, PrevJoystickThrottle = 0;

// ---- Head-up display ----
// The two direction cones' thickness and length factors of this frame.
inline float HudConeScale[2] = {1, 1};
// The flight panel's readout anchors: the six bar frames' ends (yaw, pitch, roll, speed,
// engine, fuel) and the gravity cone's point, in pixels; -1 until laid out.
struct HudPoint {
  int32_t x = -1, y = -1;
};
inline HudPoint FlightPanelAnchors[7];
// The lasers' last hit test found a target, and the FrameTime they last acted on one.
inline uint8_t LaserHitFound = 0;
inline int64_t LaserHitTime = 0;

// ---- Ship views ----
// The two direction cones of the head-up display are hidden in the scientific officer's seat
// on small screens (the seat's key toggles it there).
inline uint8_t SmallScreenConesHidden = 1;
// ShipPosition when the orbital view was last chosen.
inline Vector3d OrbitEntryOffset;
// FrameTime of a camera move that followed a pause of 1000 ms or more.
inline int64_t CameraMoveStart = 0;
// The once commands of the flight step: set when the command acted, cleared in the first step
// its key is up; a menu request waits while it is set.
enum ShipLatch : int { kShipLatchScientist, kShipLatchHud, kShipLatchTarget, kShipLatchRestore, kShipLatchCount };
inline uint8_t ShipCommandLatches[kShipLatchCount] = {};

// ---- The navigator's and the scientific officer's panels ----
// A panel's anchor in pixels.
struct SeatPanelAnchor {
  int32_t x = 0, y = 0;
};
// Where the target's information panel ends (its y also the top of the middle block) and
// where the nearest object's starts; their layout is stale (TargetPanelLayoutStale) while
// HudPanelsStale[2] is set.
inline SeatPanelAnchor TargetPanelAnchor, NearObjectPanelAnchor;
// NavPanelLeftAnchor, NavPanelRightAnchor: the centres of the navigator's target and
// nearest-object blocks, mirrored across the view's centre line; HudPanelsStale[1] is
// NavDisplayOffScreen.
inline SeatPanelAnchor NavPanelLeftAnchor, NavPanelRightAnchor;
// NavDisplayCentre and NavDisplaySmallCentre: where markers 550320 and 550321 stand, the
// centres of the two navigation displays (the gauges placed outside the ship set them too).
inline float OverlayAnchorA[3] = {}, OverlayAnchorB[3] = {};

// ---- Cinematic camera (kept while it is switched off) ----
// Element v asks for view v (0 to 6) in the next step; element 7 asks for nothing.
inline uint8_t CinematicViewRequests[8] = {};
// Asks for the camera-target command in the next step.
inline uint8_t CinematicTargetRequest = 0;
// The azimuth drift (-1 or +1; 0 before the first period ends), the period's extra 0 to
// 5000 ms, the view drawn last (0 to 7) and the orbit distance eased towards (scene units).
inline int32_t CinematicDrift = 0;
inline int32_t CinematicExtraMs = 0;
inline int32_t CinematicView = 0;
inline float CinematicDistanceTarget = 0;
// The first call of the run has set the distance target.
inline uint8_t CinematicDistanceSet = 0;

// ---- Asteroids game tables ----
// One row per asteroid of the stage (object 525000 + i).
struct AsteroidRecord {
  double x = 0, y = 0, z = 0;
  double vx = 0, vy = 0, vz = 0;  // scene units per second
  double angleX = 0, angleY = 0, angleZ = 0;
  double spinX = 0, spinY = 0, spinZ = 0;  // degrees per simulated day
  float scaleX = 0, scaleY = 0, scaleZ = 0;
  float health = 0;  // alive while above 0
  uint8_t broken = 0, split = 0, crashed = 0, near = 0;
  int32_t nearKind = -1, nearIndex = -1;  // 0 star, 1 planet, 5 moon, 99 the ship; -1 none
  float radius = 0;
  int32_t texture = 0, normalMap = 0;
  uint8_t pushed = 0;
  double driftVx = 0, driftVy = 0, driftVz = 0;
  double spinFreezeDay = 0;
  int32_t explosionTime = 0;
  float viewDot = 0, screenX = 0, screenY = 0, screenSize = 0;
};
// One row per fragment (object 520000 + j), taking part while its parent has split and it is
// not broken; it uses its parent's scale and images.
struct FragmentRecord {
  int32_t parent = 0;
  double x = 0, y = 0, z = 0;
  double vx = 0, vy = 0, vz = 0;
  double angleX = 0, angleY = 0, angleZ = 0;
  double spinX = 0, spinY = 0, spinZ = 0;
  float radius = 0;
  float health = 0;  // 25 for a whole fragment
  uint8_t broken = 0, crashed = 0, near = 0;
  int32_t nearKind = -1, nearIndex = -1;  // 98 the ship
  uint8_t pushed = 0;
  double driftVx = 0, driftVy = 0, driftVz = 0;
  double spinFreezeDay = 0;
  int32_t explosionTime = 0;
  float viewDot = 0, screenX = 0, screenY = 0, screenSize = 0;
};
// The running game: the best score of the run (never saved); the defended row and its
// TargetKind (1 planet, 5 moon, else the ship); the hull fell below 0 in this stage; when the
// stage began and when each notice was raised (FrameTime, ms), the score change shown and the
// destroyed body's name; the FrameTime of each pass's last run (velocity and position, of
// asteroids and of fragments).
inline int32_t AsteroidHighScore = 0;
inline int32_t DefendedBody = 0, DefendedBodyKind = 0;
inline uint8_t HullBreached = 0;
// The stage end's latches: the space key was found down, and the ship was found crashed or its
// hull breached at a stage end (kept until a lost game ends spaceship mode).
inline uint8_t StageEndSpacePressed = 0, StageEndShipCrashed = 0, StageEndHullBreached = 0;
inline int64_t StageStartTime = 0;
inline int64_t HazardWarningTime = -100000, ScorePopupTime = -100000, DestroyedNoticeTime = -100000;
inline int32_t ScorePopupValue = 0;
inline char DestroyedNoticeName[64] = "";
inline double AsteroidGravityTime = 0, AsteroidMoveTime = 0, FragmentGravityTime = 0, FragmentMoveTime = 0;
inline AsteroidRecord AsteroidTable[PlanAsteroids];
inline FragmentRecord FragmentTable[4 * PlanAsteroids];
// The damage each asteroid and each fragment does when it hits the ship.
inline float AsteroidDamage[PlanAsteroids];
inline float FragmentDamage[4 * PlanAsteroids];

// ---- Mesh shatter ----
// One exploding object: its number (-1 once ended), its rebuilt mesh's triangles and vertices,
// the memblocks of the triangles' centres, spin angles and velocities and of the vertices'
// rotation frames, the FrameTime it started (0 prepared, -1 ended) and the world height below
// which a vertex stops.
struct ExplosionSlot {
  int32_t object = -1;
  int32_t triangleCount = 0, vertexCount = 0;
  int32_t centresMemblock = 0, anglesMemblock = 0, velocitiesMemblock = 0, framesMemblock = 0;
  int32_t startTime = 0;
  float floor = 0;
};
inline constexpr int kExplosionSlots = 50;
inline ExplosionSlot ExplosionSlots[kExplosionSlots];
// Slots ever taken (up to 50); every scan runs over these.
inline int32_t ExplosionSlotsUsed = 0;
// ExplosionsRunning is MeshExplosionsPending above. The triangles' spin factors (shared by all
// explosions) and the speeds of the explosion started last, both holding the capacity.
inline int32_t ExplosionBufferCapacity = 0;

// ---- Body remnants ----
// Per remnant slot (the body's number in its system + 1; 101 places for the 100 body numbers):
// the progress (0 made, +15 a step while growing, -1 while fading, 500 ended), the growing
// phase over, and the remnant's objects made (so a pack that gave nothing is not read again
// every step).
inline constexpr int kRemnantSlots = PlanBodySlots + 1;
inline float RemnantProgress[kRemnantSlots];
inline uint8_t RemnantDone[kRemnantSlots];
inline uint8_t RemnantMade[kRemnantSlots];
// The cone model, the fade effect and the flare picture could not be read from their packs:
// reported once, the remnant runs without them.
enum RemnantPart : int { kRemnantCone, kRemnantFadeEffect, kRemnantFlare, kRemnantPartCount };
inline uint8_t RemnantPackFailed[kRemnantPartCount] = {};
