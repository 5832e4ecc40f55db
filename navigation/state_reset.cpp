// Puts every global of navigation/state.h back to its first value.
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    SelectedObject, PreviousSelectedObject, SavedSelectedObject, AdvanceBySelection, ArrivedTarget,
    TravelActive, TravelStarted, TravelStartTime, TravelElapsed, TravelEasing, TravelLegLength,
    TravelViewAngles, TargetFacingAngles, CentreApproachSide, CentreApproachSideSet,
    TargetPosition, TargetDistanceSq, CameraMode, SavedCameraMode, OrbitalCameraSelected,
    CameraMoved, CameraStep, CameraStepStart, WorldShift, CatalogueOrigin,
    CatalogueOriginDistanceSq, RebaseArmed, CameraPitch, CameraYaw, CameraRoll, CameraPitchGoal,
    CameraYawGoal, FrameStartPitch, FrameStartYaw, OrbitDistance, OrbitDistanceGoal, OrbitCentre,
    OrbitAzimuth, OrbitAzimuthGoal, OrbitElevation, OrbitElevationGoal, CameraFollowOffsets, PreviousOrbitAzimuth,
    PreviousOrbitElevation, DistanceShortcutCloser, DistanceShortcutFurther, DistanceShortcutGoal,
    DistanceShortcutStart, CameraOffsetDistance, MoveDirection, LastMoveTime, MoveInterval,
    WheelGoal, WheelPosition, ApparentNearestSize, ArrivalDistance, TargetObjectBase,
    TargetMaxDistance, SlowModifierHeld, FastModifierHeld, CameraDragAllowed, ClickTransition,
    ClickMode, PickLatched, LeftDoubleClicked, LeftDoublePressed, LeftReleaseDetector,
    LeftPressDetector, MousePosition, MouseMovement, TypedKey,
    RandomTravelOn, SequentialTravelOn, AutoOrbitOn, LastInputTime, RandomTourTurn,
    SequentialTourTurn, AutoOrbitTurn, PreviousClickMode, LeftButtonHeld,
    RightButtonHeld, PenTouchSeen, DateReadoutRect, InputDebounceTime,
    KeyLatches, TouchKeyLatches, TouchPassRunning, MouseControlLatches, ShownFov, TipShowing, TipAlpha, VisibleTipIndex,
    LabelAlphaMax, FadingOut, StatusMessage, NoticeMessage, TravelMessage, TargetNameMessage,
    StatusLineY, CinematicCameraOn, ControlSpeedFast, ControlSpeedNormal, ControlSpeedSlow,
    LabelsBrieflyHidden, DateDisplayFadingOut, ClockPaused, DefaultCameraFov, FpsShown, SpaceTipCount,
    OrbitLinesMode, OrbitLinesFade, ConstellationMode, GridMode, OrbitLineAlpha,
    ConstellationLineAlpha, GridLineAlpha, LineAlphaMax, ConstellationNameAlpha, GridLabelAlpha,
    LabelAlpha, StatsPanelShown, StatsPanelAlpha, StatsPanelSteady, SelectionMasks, SelectionChoices, SelectionMatchCounts, HoveredObjectNumber,
    TimeSpeedArrows, LastTimeModeShown, DateFileRecords, PickingActive, PointPickRadius, ObjectPickRadius,
    PickingTipCount, PickBoxSize, PickBoxSizeSet, GuiButtonSize, PickHighlightColour, PickBoxColour,
    MarkedBoxColour, MoveArrowsActive, DistanceArrowsActive, DialogItemsFoundGrey);

}  // namespace

void ResetNavigationState() { kFirstValues.Restore(); }
