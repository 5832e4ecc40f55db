// Puts every global of stars/state.h back to its first value.
#include "platform/os/state_snapshot.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    StarDistanceSq, StarApparentMagnitude, NearestObject, BrightestObject, SceneScale, BodyScale,
    EnteredSystemStar, CloseStarActive, StarSoundVolume, GalacticCentreActive, CameraNearRange,
    InfallActive, FlareLevel, FlareStartTime, FlashLevel, FlashFalling, TidalDistance, InfallSpeed, SurfaceWobble,
    StretchAngle, InfallStretched, InfallDissolved, JetActive, JetFalling, JetPhase, JetFlash, JetExtraEmission,
    LastGalacticEvent, GalacticEventDelay, InfallOrbitOffset, InfallSurfacePhase, StarParticleCount,
    StarObjectScale, LightFadeCountdown, StarPointIntensity, StarApparentSize, VariableStarRadius,
    CoronaLayerCount, StarCloseModelFlag, StarHaloSlot, StarHaloFlag, HaloSlotOwner, HaloSlotInUse,
    HaloSlotCreated, HaloSlotWhite, HaloSlotEffect, StarGlowSlot, GlowSlotOwner, GlowSlotInUse,
    GlowSlotCreated, HidingBodies, StarWindPool, CompanionWindPool, CompanionWindActive, CompanionWindStarted,
    CompanionWind3Shown, CompanionWind3Push, CompanionWind3Crossed, CompanionBurstLeaderSlot,
    CompanionBurstPosition, CompanionBurstVelocity, MoonCompanionBurstPosition, MoonCompanionBurstVelocity,
    CompanionWindRowReported, MoonCompanionWindRowReported, StarScreenX, StarScreenY, StarOnScreen,
    StarBodyParticleMark, StarPointThreshold, ExposureMagnitude, BrightnessCompensation, SkyGlare, HaloSlotsUsed,
    HaloAllocationAge, HaloReleaseAge, StarShellShown, StarSoundFading, PreviousSceneScale,
    LightingRadius, CompanionList, CompanionCount, TextureQualityLow, TextureQualityMedium,
    TextureQualityHigh, StarPictureSources, GalleryLightFade, CloseStarEffectsShown,
    CloseStarModelsShown, StarWindActive, SceneGlowLevel, BackgroundGlow, SunRotationAngle,
    BrightList, BrightRanked, VariableSizeFactor, PulseEquatorFactor, PulseDepthFactor,
    StarViewAxisDot, SolarAtmosphereFade, CoronaLayerSizes, CoronaLayerRates, CoronaLayerFade, CoronaLayerPosition, CoronaFireFailed, CloseStarWindObjects,
    StarShellObjectNumber, CloseStarSphere, EffectsStar, FlameDriftFactor, GlowPlacement, GlowStrength,
    HaloPlacement, ModelsStar, PreviousEffectsStar, PreviousModelsStar, ScreenGlowData, ScreenPlacementEpoch,
    ScreenPointPosition, SecondFlareBase, SecondFlareCount, SecondFlareScale, ShellBuiltFor, StarParticleEmission,
    StarParticleGravity, StarParticleGravitySway, StarParticleLife, StarParticleLifeBonus, StarParticleSize,
    StarParticleTimer, StarParticleVelocity, StarParticleVelocityBase, StarShaderPhaseShift, StarShellBuilt,
    StarVisibilityRatio, StarWorkColour, SunShaderPhase, StarAxisVector, StarFlareSize1, StarFlareSize2,
    FlameCycle, FlameFade, FlameOffset, FlameAngles, GlareFactor, FlareElementScale, StarWindStarted,
    ParticleEmissionFloor, CameraOnStarBody, WindEmissionOffset, WindBeamWeight, WindGravity2, WindGravity3,
    WindGravityOffset, EmitterGravityDivisor, StarWind3Push, StarWind3Crossed, BurstLeaderSlot, BurstPosition,
    BurstVelocity, BurstChance, StarWind3Shown, WindMasterFailed);

}  // namespace

void ResetStarsState() { kFirstValues.Restore(); }
