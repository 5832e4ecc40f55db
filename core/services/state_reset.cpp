// Puts every global of core/services/state.h back to its first value.
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    StartupPhase, BaseFolder, ItemCursor, CameraAngles, FrameTime, FrameLoopRunning, FastSyncNext,
    MemoryReadings, LabelsBuilt, RebaseRequested, Key, KeyListener, LeftButtonReleased,
    RightButtonReleased, ExitRequested, CommandRequests, SettingsRecords, PreviousSettingsRecords,
    LastReportedSettingsFault, SettingsFileLocked, LastReportedSettingsWriteFault, LanguageFlag, TextSizeBoost, TextureFlag, ShowNebulae, ShowClusters,
    ShowGalaxies, ShowFarGalaxies, AsteroidsOn, ObjectSteps, SolarFilterOn, CoronaEffectLevel,
    FlareEffectsOff, AmbientLight, EffectsMedium, EffectsMinimum, SolarParticlesOn, NightLightsOn,
    AutoTravelToMarked, ComplexParticleObjects, CompanionParticles, ParticleAmount,
    CompanionStarsGravity, EmitterGravity, GravitatoryParticles, StarFlaresOn, LensFlareOn,
    ComplexFlaresOn, BrightnessCompensationOn, NebulaFogOn, StarSurfaceOscillationOn,
    SystemMessagesOff, ClickSoundOn, MusicOn, StarSound3D, MasterVolume, CameraFov, AutoFovOn,
    AtmosphereShaderOn, ReliefShaderOn, DynamicLodOn, MaxLodOn, RealStarColours, DetailedShadowsOn,
    SoftShadowLayers, PreviousSoftShadowLayers, RingShaderOn, AutoApproachOn, ShadowRebuild, ComplexFlaresWanted, DynamicMapDetail,
    ShadowRegeneration, DetailedShadowsPending, DetailedShadowsAtStart,
    SoftShadowLayersBuilt, ShadowsBeingRemoved, CloseStarTracked, CoronaLevelRequest,
    CoronaLevelRequestPending, CoronaTransitionActive, DataLabelMode, DateReadoutShown,
    CurrentDateShown, UniversalDateShown, SimulationDateShown, TimeSpeedShown, HeatHazeOn, BloomOn,
    AdaptiveExposureOn, AdaptiveBloomOn, AdaptiveExposureTechnique, AdaptiveBloomTechnique,
    WarningMessagesOn, SoftShaderShadowsOn, ExtraSettingsFaultReported, ExtraSettingsRead,
    HeldStartupWarnings, MemblockInUse, PackReads,
    MusicActive, LoadingMessage, LoadingBoxShownMessage, LoadingBoxShownFrame, BootLogTag, BootLogLineCount,
    BootLogOpened, BootLogRefused, UnsavedFilesReported,
    NumberDecimalSeparator, NumberThousandSeparator, NumberFormat, NumberFormatText, ScreenFonts,
    TextSprite, TextColour, Direct3DDevice, MainCameraRecord, LabelLineHeight, LineViewport,
    LineColour, OrbitLineBatch, SkyLineBatch, NavLineBatch, NavPointBatch, EngineStatistic,
    CameraFarRange, DegreesPerSecond, HalfTurnDegrees, FullTurnDegrees, MeanMotionFactor, DegToRad,
    BloomLoaded, VideoMemoryLow, VideoMemoryReading, ShipCameraView, ScientificDataShown,
    OverlayAlpha, PanelDim, DataTextColour, LabelColour, FrameColour, HighlightColour,
    ContrastColour, DarkColour, LightColour, ResizeBloomTargets, WindowedMode, DisplayAspect,
    DisplayAspect16x9, DisplayAspect16x10, UserTipsOn, HudLineHeight, HudLineHeightTight,
    PanelLineHeight, NoticeLineY, NormalNearRange, MarkerSurface, ViewWidth, ViewHeight,
    ViewCentreX, ViewCentreY, MarkerPixels);

}  // namespace

// The snapshot is a constant at namespace scope, so it is filled before main runs and holds what
// the globals had then; values set later, by settings or by loading, are not part of it. Only the
// globals named in its list come back: one added to state.h but not to the list keeps its run-time
// value through a reset. ResetSimulatorState calls this right after ResetCoreState, which does the
// same for core/state.h. Nothing is reapplied here: MasterVolume, for example, gets its first
// value back, but this function does not call ApplyMasterVolume to pass it on to loaded sounds.
void ResetCoreServicesState() { kFirstValues.Restore(); }
