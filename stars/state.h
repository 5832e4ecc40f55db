// State of the stars: per-frame star tables, the entered system and the brightest objects.
#pragma once
#include <cstdint>

#include "core/services/shared_types.h"

// Squared camera distance of every star, rewritten by the star field each frame.
inline double StarDistanceSq[kStarCount];
inline double StarApparentMagnitude[kStarCount];

// The nearest object of the frame: kind (0 star ...), index, squared distance and radius.
struct NearestObjectState {
  int32_t kind = -1;
  int32_t index = -1;
  double distanceSq = 0;
  float radius = 0;
};
inline NearestObjectState NearestObject;

// The brightest object of the frame (magnitude 99 = none found yet).
struct BrightestObjectState {
  int32_t kind = -1;
  int32_t index = -1;
  float magnitude = 99;
};
inline BrightestObjectState BrightestObject;

// 1.0 outside planetary systems, the entered star's system scale inside one.
inline double SceneScale = 1.0;
// Catalogue radii to scene units.
inline double BodyScale = 4.26342966683931e-07;
// The star whose system the camera is in; -1 none. The run starts in the Sun's system.
inline int32_t EnteredSystemStar = 0;

inline uint8_t CloseStarActive = 0;
// Volume 0 ... 100 of the star loop sound (sound 2), kept by the star-field pass.
inline int32_t StarSoundVolume = 0;
// ---- The galactic centre's scene ----
inline uint8_t GalacticCentreActive = 0;  // a rogue star exists
inline uint8_t InfallActive = 0;          // the rogue star reached the hole: the flare runs
inline float FlareLevel = 0;              // 0 .. 11
inline int64_t FlareStartTime = 0;        // FrameTime the falling star last fed the flare
inline int32_t FlashLevel = 0;            // 0 .. 255, 500 finished
inline uint8_t FlashFalling = 0;
inline float TidalDistance = 0;           // orbit radius where the tide starts stretching
inline float InfallSpeed = 0;             // extra inward drift of the orbit a frame
inline float SurfaceWobble = 0;           // surface oscillation amplitude
inline float StretchAngle = 0;            // degrees, the tearing's phase
inline uint8_t InfallStretched = 0;       // the torn form is shown
inline uint8_t InfallDissolved = 0;       // it has faded out
inline uint8_t JetActive = 0;
inline uint8_t JetFalling = 0;
inline float JetPhase = 0;                // 0 .. 20
inline int32_t JetFlash = 0;              // 0 .. 64, 500 finished
inline int32_t JetExtraEmission = 0;      // 1 .. 4 from the particles that reached the hole
inline int64_t LastGalacticEvent = 0;     // FrameTime of the last spawn or flare end
inline int32_t GalacticEventDelay = 0;    // ms after which the next spawn is forced
inline double InfallOrbitOffset = 0;
inline float InfallSurfacePhase = 0;      // the rogue star's surface-effect phase (degrees)
inline int32_t StarParticleCount = 0;     // particles of the rogue star's cloud updated
inline float CameraNearRange = 1.0f;
// The scale of each star's object in percent (100 until the star passes change it; 0 is
// read as 100).
inline float StarObjectScale[kStarCount];
// Frames of the star-light fade still to run, set by the travel and spent by the star passes.
inline int32_t LightFadeCountdown = 0;

// ---- Per-star tables of the star field, the variable stars and the halos ----
inline double StarPointIntensity[kStarCount];
inline float StarApparentSize[kStarCount];  // pixels
inline float VariableStarRadius[kStarCount];
// Corona layers of a star (the Solar System loader lowers it at low object quality).
inline int32_t CoronaLayerCount = 5;
inline int16_t StarCloseModelFlag[kStarCount];  // the sphere shader is applied

// ---- Halo pool: billboards 160000 + slot for the bright stars of the star field ----
inline constexpr int kHaloSlots = 500;
inline int32_t StarHaloSlot[kStarCount];  // -1 none
inline uint8_t StarHaloFlag[kStarCount];  // the star got a halo
inline int32_t HaloSlotOwner[kHaloSlots];  // the star that last held the slot, -1 none
inline uint8_t HaloSlotInUse[kHaloSlots];
inline uint8_t HaloSlotCreated[kHaloSlots];
inline uint8_t HaloSlotWhite[kHaloSlots];   // textured with image 20031
inline uint8_t HaloSlotEffect[kHaloSlots];  // effect 4600 - slot loaded

// ---- Glow pool: three sprites per slot, objects 750200, 750400 and 750600 + slot ----
inline constexpr int kGlowSlots = 200;
inline int32_t StarGlowSlot[kStarCount];  // -1 none
inline int32_t GlowSlotOwner[kGlowSlots];
inline uint8_t GlowSlotInUse[kGlowSlots];
inline uint8_t GlowSlotCreated[3][kGlowSlots];  // per sprite level

// ---- Stellar-wind pools: the near star's three and those of ten companion stars ----
inline constexpr int kWindSlots = 250;
inline constexpr int kCompanionWindStars = 10;
struct WindParticle {
  float x, y, z;     // offset from the star
  float vx, vy, vz;  // velocity
};
struct StarWindPoolRecord {
  int32_t particleCount = 100;
  float sizeFactor = 0.1f;     // of the star's object radius
  float outerFactor = 1.5f;    // outer shell radius, times the star's object radius
  float spreadDivisor = 50;
  float speed = 100;           // scene units per pass
  float push = -0.05f;         // pools 1 and 2; pool 3 keeps one per slot
  uint8_t created[kWindSlots] = {};
  WindParticle particle[kWindSlots] = {};
  float scale[kWindSlots][3] = {};        // last sprite scale, percent
  float streakScale[kWindSlots][3] = {};  // last streak scale, percent
  // The pool's slots got streaks: ComplexParticleObjects when it was started, kept with
  // particleCount until its delete, so that the streaks are numbered and deleted as made.
  uint8_t streaks = 0;
};
// Pools 1, 2 and 3 at indices 0, 1 and 2.
inline StarWindPoolRecord StarWindPool[3];
// Indexed by the companion number 1 to 10 (0 unused), then by pool.
inline StarWindPoolRecord CompanionWindPool[kCompanionWindStars + 1][3];
inline uint8_t CompanionWindActive[kCompanionWindStars + 1][3];
inline uint8_t CompanionWindStarted[kCompanionWindStars + 1][3];
inline uint8_t CompanionWind3Shown[kCompanionWindStars + 1];
inline float CompanionWind3Push[kCompanionWindStars + 1][kWindSlots];  // pool 3's push per slot
inline uint8_t CompanionWind3Crossed[kCompanionWindStars + 1][kWindSlots];
// The slot leading each companion's open pool-3 burst, -1 none.
inline int32_t CompanionBurstLeaderSlot[kCompanionWindStars + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The starting offset and velocity of the last burst opened by any companion of a family:
// every planet-table companion shares the first pair, every moon-table companion the second.
inline float CompanionBurstPosition[3] = {};
inline float CompanionBurstVelocity[3] = {};
inline float MoonCompanionBurstPosition[3] = {};
inline float MoonCompanionBurstVelocity[3] = {};
// A stellar body whose companion number or radius gives no wind was reported (planet rows,
// then moon rows), so that it is told once.
inline uint8_t CompanionWindRowReported[kPlanetRows];
inline uint8_t MoonCompanionWindRowReported[kMoonRows];
// Pool 2's emission point, rewritten by each pool-2 spawn and read by its move: the offset
// from the star (0 for an ordinary star) and 1 + v for a rotating variable (else 0).
inline float WindEmissionOffset[3] = {};
inline float WindBeamWeight = 0;
// Pulls of the gravity on the wind, set when pool 1 is started.
inline float WindGravity2 = 1.5e-8f;
inline float WindGravity3 = 1.5e-9f;
inline float WindGravityOffset = 0;
inline float EmitterGravityDivisor = 1.0f;
// Pool 3 per slot: its radial constant (negative pushes out, positive pulls back) and whether
// it has been outside the star or pushed outwards since its spawn.
inline float StarWind3Push[kWindSlots];
inline uint8_t StarWind3Crossed[kWindSlots];
// The burst pool 3 is throwing: its leader's slot (-1 none), starting offset and velocity.
inline int32_t BurstLeaderSlot = -1;
inline float BurstPosition[3] = {};
inline float BurstVelocity[3] = {};
// Extra chance in hundredths that a burst is thrown outwards (boosted stars).
inline int32_t BurstChance = 0;
// Pool 3 is on show: a spawn found its objects made; hiding it clears this.
inline uint8_t StarWind3Shown = 0;
// The wind's sprite (0) and streak (1) master packs failed to load once: reported then and
// not opened again, so that every start of a pool does not report them again.
inline uint8_t WindMasterFailed[2] = {};

// ---- Bodies of the entered system that hide what lies behind them ----
// Gathered by each star-field pass: the shown planets, moons and the star's sphere larger than
// a few pixels, their centres (scene units about the camera), squared radii and the squared
// distance beyond which a point lies behind them.
inline constexpr int kHidingBodySlots = 64;
struct HidingBodyList {
  int32_t count = 0;
  double x[kHidingBodySlots], y[kHidingBodySlots], z[kHidingBodySlots];
  double radiusSq[kHidingBodySlots], beyondSq[kHidingBodySlots];
};
inline HidingBodyList HidingBodies;

// ---- Star field: the screen point of every star this frame ----
// Whole pixels; ProjectStars leaves -1 for a star that cannot be picked.
inline float StarScreenX[kStarCount];
inline float StarScreenY[kStarCount];
// Depth along the camera's look vector; above 0 in front of the camera.
inline float StarOnScreen[kStarCount];

// 1 once the star's close-up model was made with its body-particle streams.
inline uint8_t StarBodyParticleMark[kStarCount];
// A star point (and a far galaxy) is plotted only when R + G + B exceeds it (232 near the
// galactic centre, 150 in a nebula's core).
inline int32_t StarPointThreshold = 1;
// The apparent magnitude that maps to zero point brightness; brightness compensation moves it.
inline float ExposureMagnitude = 7.5f;
// The divisor brightness compensation moves, 1 at rest.
inline float BrightnessCompensation = 1.0f;
// The reference magnitude of the frame's brightest object.
inline constexpr float BrightReferenceMagnitude = 7.5f;
// Stars brighter than this get a halo billboard.
inline constexpr float HaloMagnitudeLimit = 4.0f;
// 0 ... 1: how much a flash of the galactic centre washes the star points out.
inline float SkyGlare = 0;
// Halo objects that exist, and passes since the last halo was made or deleted.
inline int32_t HaloSlotsUsed = 0;
inline int32_t HaloAllocationAge = 0;
inline int32_t HaloReleaseAge = 0;
// 1 once the star's shell object was built (it is kept, hidden, after the star leaves).
inline uint8_t StarShellBuilt[kStarCount];
// 1 while the star's shell object 169133 + 3 x star is shown.
inline uint8_t StarShellShown[kStarCount];
// The star loop sound is fading out after a system was left.
inline uint8_t StarSoundFading = 0;

// ---- The entered system ----
inline double PreviousSceneScale = 1.0;  // the scale of the system last left
// The entered star's radius compressed into 7.5 ... 30, used to set up its lighting.
inline float LightingRadius = 7.5f;
// The shown multiple star's members, nearest first, -1 after the last. One more entry than
// a system can list stays -1, so that a reader scanning to the first -1 stops inside.
inline constexpr int kCompanionListLength = 20;
inline int32_t CompanionList[kCompanionListLength + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
inline int32_t CompanionCount = 0;

// ---- Near-star objects ----
// Start-up texture quality from settings record 2; exactly one is set, for the whole run.
inline uint8_t TextureQualityLow = 0;
inline uint8_t TextureQualityMedium = 0;
inline uint8_t TextureQualityHigh = 0;
// The pack the surface maps, the flare discs and the plain discs were last read whole from
// (null: a loose folder or not read): a reload reads only a set whose pack changed.
inline const char* StarPictureSources[3] = {};
// Fade of the light of a star with stellar bodies: 1000 when made, counted down without orbit lines.
inline int32_t GalleryLightFade = 0;
// The close star's shared effects, and a further member's flare set, may be showing.
inline uint8_t CloseStarEffectsShown = 0;
inline uint8_t CloseStarModelsShown = 0;
// The near star's three stellar-wind pools are running.
inline uint8_t StarWindActive[3] = {};
// 1.0 while a glow fills the background (the camera in a nebula's core, the galactic centre's
// flash), 0 otherwise.
inline float SceneGlowLevel = 0;
// Brightness of the sky background, 0 in the normal sky: in a nebula's core the sum of its
// background colour / 1530. The heat haze reads it.
inline float BackgroundGlow = 0;
// Degrees: the Sun's turn about its pole at DayNumber, kept for the Solar System scene.
inline float SunRotationAngle = 0;

// ---- Close-star effects ----
// The close star's particle sets 2, 3, 4: start values, then animated by the close-star update.
inline float StarParticleLife = 5;
inline float StarParticleSize = 0.0001f;
inline float StarParticleGravity = 0;  // gravity and chaos of set 2
inline float StarParticleVelocity = 2;
inline float StarParticleEmission = 1;
inline float StarParticleTimer = 100;
// Set 2: its life bonus (added to 10 when its direction is renewed), its velocity base and
// its gravity sway.
inline float StarParticleLifeBonus = 0;
inline float StarParticleVelocityBase = 0;
inline float StarParticleGravitySway = 0;
// The surface shader's phase shift of a rotatory variable (type 3).
inline float StarShaderPhaseShift = 0;
// How far each flame drifts out (77700, 77800) in flame and sphere sizes.
inline float FlameDriftFactor[2] = {3.5f, 2.5f};
// The bright object's distance from the view centre (pixels) and the direction to the centre
// as fractions of the half view.
struct ScreenGlowState {
  float distance = 0;
  float directionX = 0, directionY = 0;
};
inline ScreenGlowState ScreenGlowData;

// ---- Close-star objects ----
// The star that shows the shared effects and the further member of a multiple system with a
// flare set of its own (and the values before them).
inline int32_t EffectsStar = -1, PreviousEffectsStar = -1;
inline int32_t ModelsStar = -1, PreviousModelsStar = -1;
// The sphere (star + 1) the shell was built for.
inline int32_t ShellBuiltFor = -1;
// The sphere of the star handled; 2 at start-up, when it numbers the flame texture.
inline int32_t CloseStarSphere = 2;
inline float SunShaderPhase = 0;
// The point the last PlaceAtScreenPoint put its object at.
inline Vector3d ScreenPointPosition;
// A further member's flare set: its first object and its element count.
inline int32_t SecondFlareBase = 0;
inline int32_t SecondFlareCount = 15;
// Per further member's element: its current scale (percent).
inline float SecondFlareScale[15] = {};

// How visible the close star is: last frame's pixel at its point against its colour (below
// 0.7 something covers it), and the colour of its dot being computed.
inline float StarVisibilityRatio = 1;
inline float StarWorkColour[3] = {};

// ---- Glows ----
// The glow strength of the object whose sprites are being sized.
inline float GlowStrength = 0;
// Billboards at a screen point are placed again only when the point or the camera changed:
// the camera's generation (counted up by each star-field pass that finds it moved, turned
// or re-sized) and, per halo and glow slot, where and for which generation it was placed.
inline int64_t ScreenPlacementEpoch = 0;
struct ScreenPlacement {
  int64_t epoch = -1;  // -1: not placed
  int x = 0, y = 0;
  Vector3d point;
};
inline ScreenPlacement HaloPlacement[kHaloSlots];
inline ScreenPlacement GlowPlacement[kGlowSlots][3];

// ---- Brightest objects ----
// kind is a TargetKind code: 0 star, 1 planet-table body, 3 cluster, 4 galaxy, 5 moon-table body.
struct BrightEntry {
  double magnitude = 99.9;
  int32_t index = 0;
  int32_t kind = 0;
};
inline constexpr int kBrightListLength = 10;
// Ascending by magnitude: entry 0 is the brightest.
inline BrightEntry BrightList[kBrightListLength];
inline BrightEntry BrightRanked;

// ---- The close star as the star placement reads it ----
// Size factors of the variable star animated last (1 while none is): its size, and the
// second factor of an irregular pulsating star with its copy.
inline float VariableSizeFactor = 1, PulseEquatorFactor = 1, PulseDepthFactor = 1;
// The dot product of the close star's rotation axis with the view direction (1: seen along
// its axis, a round shell).
inline float StarViewAxisDot = 1;
// ---- The close-star update ----
// The close star's rotation axis (unit, scene axes).
inline Vector3d StarAxisVector;
// Sizes of the close star's flames (77800, 77700).
inline float StarFlareSize1 = 0, StarFlareSize2 = 0;
// The flames' cycle (0 ... 36000 frames) and each flame's fade (0 ... 100).
inline int32_t FlameCycle = 0;  // 36000 does not fit 16 signed bits
inline int16_t FlameFade[2] = {};
// How far each flame (77700, 77800) has drifted out, and the flames' random angles (degrees).
inline float FlameOffset[2] = {};
inline int32_t FlameAngles[3] = {};
// How much larger the glare plane is than the star (1 far away).
inline float GlareFactor = 0;
// Current scale (percent) of each lens-flare element of the close star.
inline float FlareElementScale[15] = {};
// The close star's three stellar-wind pools were started.
inline uint8_t StarWindStarted[3] = {};
// Particle set 2 emits only while its life is at least this + 10 (10 at the middle effect
// detail).
inline int32_t ParticleEmissionFloor = 0;
// 1 while the companion placement runs ApproachStar with the orbital camera arrived at the
// selected stellar body.
inline uint8_t CameraOnStarBody = 0;
// 1.0 except while the corona level fades to a new level.
inline float SolarAtmosphereFade = 1;
// Corona layers: per record (0 the star on its own numbers, 1 .. 5 companion c, then member
// slot m of the shown multiple star) and layer k at index k - 1: its growth value, its life
// timer, its fade-in level (0 .. 100) and its last place.
inline constexpr int kCoronaLayerSlots = 5;
inline constexpr int kCoronaCompanions = 5;
inline constexpr int kCoronaRecords = 1 + kCoronaCompanions + kCompanionListLength;
constexpr int CoronaMemberRecord(int slot) { return 1 + kCoronaCompanions + slot; }
inline float CoronaLayerSizes[kCoronaRecords][kCoronaLayerSlots];
inline int32_t CoronaLayerRates[kCoronaRecords][kCoronaLayerSlots];
inline int32_t CoronaLayerFade[kCoronaRecords][kCoronaLayerSlots];
inline double CoronaLayerPosition[kCoronaRecords][kCoronaLayerSlots][3];
// A corona fire pack (8 x the high quality + class) that could not be read: not read again.
inline uint8_t CoronaFireFailed[16];
// The close star's two flame objects (77700, 77800): base positions and scales the star
// placement scales by its percent.
struct CloseStarFlameState {
  float position[2][3];
  float scale[2][3];
};
inline CloseStarFlameState CloseStarWindObjects;
// The shell object of the star whose variable-star parts were scaled last (169133 + 3 x star).
inline int32_t StarShellObjectNumber = 0;
