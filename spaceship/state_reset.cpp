// Puts every global of spaceship/state.h back to its first value.
#include "platform/os/state_snapshot.h"
#include "spaceship/lighting.h"
#include "spaceship/crash.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    SpaceshipModeActive, ShipLightColour, ShipHeatHaze, HeatHazeLevel, SpaceshipOptions, EngineSoundPath, EngineSoundIsWave,
    EngineSoundOn, ShipTimers, ShipPosition, ShipFreeViewOffset, ShipFreeView, ShipFreeViewMouse,
    ShipViewTransition, ShipViewLimb, ShipSize, ShipViewSpan, ShipMouseCamera,
    ShipOrbitalViewRequest, ShipFreeViewRequest, ShipCameraDistance, ShipAngularSize,
    ShipViewDistance, ShipTargetKind, ShipTargetIndex, ShipFrameStep,
    ShipLightCount, AsteroidCount, InitialAsteroidCount, FragmentCount, JoystickForceFeedback, JoystickDeadZone,
    ShipConfigFaultReported, SpaceshipDefinition, ShipLimbTextureImage, ShipLimbNormalImage, ShipLimbLightImage,
    ShipFolder, ShipFaultsReported, ShipAmbientBoost, LimbSize, LimbShown, OriginalCockpitLimb, ShipSizeX,
    ShipSizeY, MainThrustFactor, RetroThrustFactor, ShipYawFactor, ShipPitchFactor, ShipRollFactor, AuxGroupUsable,
    ShipApparentSize, ShipImageSources, ShipVelocity, ShipSpeed, ShipForward, ShipThrust, ShipFuel, ShipYawRate,
    ShipPitchRate, ShipRollRate, ShipShaking, ShipShakeAmplitudesSet, ShipOnSurface, ShipIntact, ShipWrecked,
    HullIntegrity, HullShown, ShipHitByAsteroid, AsteroidStage, AsteroidScore, StabiliseKeyHeld, AutopilotOnCourse,
    AutopilotTarget, GyroThrust, SavedCameraAngleX, SavedCameraAngleY, SavedRealisticGyroscopic, SavedEasyGyroscopic,
    HudPanelsStale, CockpitGaugeLength, CockpitGaugeInset, GaugeFade, ShipMissionStartDay, ShipStepScale,
    ShipNextStepTime, HudPanelRefresh, ShipCameraAttached, ShipFrameCount, ShipAnimStart, ShipAnimLastTime, ShipAnimTrigger,
    ShipTarget, NearestObjectName, NearestObjectType, NearestObjectConstellation, NearestObjectOriginDistance,
    NearestObjectScreenX, NearestObjectScreenY, NearestObjectOnScreen, ShipSurfaceDistance, ShipPenetration,
    ShipClosingSpeed, ShipScenePoint, ShipRotationStopped, PreviousGyroThrust, GyroTurnYaw, GyroTurnPitch, GyroTurnRoll,
    ShipStepFactor, LastPhysicsTime, LastDriftTime, ShipTimeFactor, ShakeAmplitudes, ShakeSignDraw, ShakeDrawsMade,
    LastShipHitTime, SteeringTargetX, SteeringTargetY, SteeringX, SteeringY, PreviousYawRate, PreviousPitchRate,
    PreviousRollRate, PeakYawRate, PeakPitchRate, PeakRollRate, PrimarySteeringKeys, SecondarySteeringKeys,
    ShipSceneFactor, ShipGravity, ShipViewAlignment, ShipMotionAlignment, FlybyNoticeShown, OrbitalViewRequest,
    ShipViewDirection, ShipPreviousPosition, AtmosphericEntryStrength, EntryFlameColour, SpeedOfLightEffectShown,
    PositionLightPhase, PositionLightIntensity, SpeedShellScale, SpeedShellLength, SpeedShellSizeFactor,
    SpeedShellPullBack, SpeedShellStretch, SpeedFlameClock, EntryScroll, PreviousEntryStrength, HazeAlpha, HazeOffset,
    HazeCameraMade, ShipHazeLoaded, ShipHazeTime);
// A second snapshot, kept apart so the lighting values can go back without touching the rest of
// the ship. It holds whatever these variables contain when it is built during program start, so
// nothing may change them before that. A variable missing from both lists keeps its last value
// through a reset, so a new one has to be added to one of the two.
const plat::StateSnapshot kLightingValues(ShipLightIntensity, EntryEffectShown, ShipAnimPhase,
                                          ShipReferenceMagnitude, ShipLastLightColour, ShipViewStarDot, ShipViewStarX,
                                          ShipViewStarY, ShipViewBodyDot, ShipViewBodyX, ShipViewBodyY,
                                          CrashShellFaultLogged);

}  // namespace

// Puts back the second group alone. ShipLightColour, ShipLightCount and ShipHeatHaze belong to the
// first group despite their names, so they keep their current values here.
void ResetShipLightingState() { kLightingValues.Restore(); }

// The full reset, made of both snapshots. The two lists share no variable, so the order of the two
// restores does not affect the result.
void ResetSpaceshipState() {
  // Covers settings such as SpaceshipOptions and ShipFolder as well as flight values such as
  // ShipFuel and ShipPosition, so whatever was read into them must be loaded again before the next
  // flight.
  kFirstValues.Restore();
  // Needed because the first snapshot does not include the lighting group; without it
  // ShipLightIntensity or ShipAnimPhase would carry over from the last flight.
  ResetShipLightingState();
}
