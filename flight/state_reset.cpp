// Puts every global of flight/state.h back to its first value.
#include "flight/flight.h"
#include "flight/mesh_explosion_tables.h"
#include "flight/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    MouseCombatMode, AsteroidsGameActive, ShipHudShown, AutopilotOn, FramesPerSecond, InterstellarTrail,
    SystemTrail, BodyTrail, InterstellarTrailCursor, SystemTrailCursor, BodyTrailCursor, BodyTrailActive, RemnantEffectActive, RemnantMaxProgress, MeshExplosionsPending, DestroyTarget, DestroyTargetKind,
    CameraTargetActive, CameraTargetIndex, FpsFrameCount, FpsWindowStart, ShipViewYaw, ShipViewPitch,
    ShipLookYaw, ShipLookPitch, PrevMainThrust, LasersFiring, LaserBeamLength, LaserRetractDistance, AutopilotKeyLatch, AnimationKeyLatch,
    JoystickPresent, JoystickHasForceFeedback, JoystickFire, JoystickThrottle, PrevJoystickThrottle,
    SmallScreenConesHidden, OrbitEntryOffset, CameraMoveStart, ShipCommandLatches, CinematicViewRequests,
    CinematicTargetRequest, CinematicDrift, CinematicExtraMs, CinematicView, CinematicDistanceTarget,
    CinematicDistanceSet, AsteroidTable, FragmentTable, AsteroidDamage, FragmentDamage, AutopilotPrevEta, AutopilotPrograde, AutopilotRetrograde,
    AutopilotProgradeDone, AutopilotRetrogradeDone, AutopilotProgradeSince, AutopilotRetrogradeSince,
    AutopilotCentredSince, AutopilotPrevScreen, AutopilotScreenDrift, AutopilotMarkKind, AutopilotMarkIndex,
    AutopilotMarkPlace, AutopilotMarkDay, AutopilotTargetVelocity, AutopilotSettling, ShipViewCameraMade,
    ExplosionSlots, ExplosionSlotsUsed, ExplosionBufferCapacity, RemnantProgress, RemnantDone, RemnantMade,
    RemnantPackFailed, TargetPanelAnchor, NearObjectPanelAnchor, NavPanelLeftAnchor, NavPanelRightAnchor,
    OverlayAnchorA, OverlayAnchorB, AsteroidHighScore, DefendedBody, DefendedBodyKind, HullBreached, StageStartTime,
    HazardWarningTime, ScorePopupTime, DestroyedNoticeTime, ScorePopupValue, DestroyedNoticeName,
    AsteroidGravityTime, AsteroidMoveTime, FragmentGravityTime, FragmentMoveTime, HudConeScale, FlightPanelAnchors,
    LaserHitFound, LaserHitTime, StageEndSpacePressed, StageEndShipCrashed, StageEndHullBreached);

}  // namespace

// Works from the list given to kFirstValues: a global takes part only if it is named there or
// cleared below, so a new piece of flight state needs one or the other. The snapshot is built
// during start-up, so a call from another file's static initialiser could come before it exists.
// State private to other files stays as it is; RunTestDestroy's g_state, for one, still holds its
// destruction to once a run.
void ResetFlightState() {
  // DestroyTarget, for example, loses the row of the last destruction and gets its start-up value
  // back. The panel anchors go back as well, but HudPanelsStale, which makes DrawShipTargetPanel
  // lay them out again, is not in the list.
  kFirstValues.Restore();
  // The two explosion containers are not in the snapshot's list, so without these calls they would
  // keep the entries of earlier explosions.
  ExplosionSpinRates.clear();
  ExplosionTriangleSpeeds.clear();
}
