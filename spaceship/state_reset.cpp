// Puts every global of spaceship/state.h back to its first value.
#include "platform/os/state_snapshot.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    SpaceshipModeActive, ShipHeatHaze, SpaceshipOptions, EngineSoundPath, EngineSoundIsWave,
    EngineSoundOn, ShipTimers, ShipPosition, ShipFreeViewOffset, ShipFreeView, ShipFreeViewMouse,
    ShipViewTransition, ShipViewLimb, ShipSize, ShipViewSpan, ShipMouseCamera,
    ShipOrbitalViewRequest, ShipFreeViewRequest, ShipCameraDistance, ShipAngularSize,
    ShipViewDistance, ShipTargetKind, ShipTargetIndex, ShipMainEnginePower, ShipFrameStep,
    ShipLightCount, AsteroidCount, InitialAsteroidCount, FragmentCount, JoystickForceFeedback, JoystickDeadZone,
    ShipConfigFaultReported, SpaceshipDefinition, ShipLimbTextureImage, ShipLimbNormalImage, ShipLimbLightImage,
    ShipFolder, ShipFaultsReported, ShipAmbientBoost);

}  // namespace

void ResetSpaceshipState() { kFirstValues.Restore(); }
