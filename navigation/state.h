// State of navigation: the target, the cameras, the floating origin and the command
// handler's displays.
//
// Contents
//   Target
//   Cameras and the floating origin
//   Input poll
//   Command handler
//   Message lines
//   Displays the command handler fades
//   Selections
//   Mouse picking
#pragma once
#include <cstdint>

#include "core/services/scene_formulas.h"  // TargetKindCode
#include "core/services/shared_types.h"

// ---- Target ----

// The current target: a planet is 100000 + star + planet row, a moon 250000 + moon row.
struct TargetState {
  int32_t index = 0;
  int32_t kind = 0;  // TargetKind
  int32_t hostStar = 0;
  int32_t planetOrdinal = 0;  // 1-based
  int32_t moonOrdinal = 0;    // 1-based
};
inline TargetState SelectedObject;
// The target before the last change: the travel starts from it.
inline TargetState PreviousSelectedObject;
// The target saved when a mode took the camera away from it, with its previous index.
struct SavedTargetState {
  int32_t index = 0;
  int32_t kind = 0;
  int32_t previousIndex = 0;
};
inline SavedTargetState SavedSelectedObject;
// While set, the next and previous object commands step only through the marked objects.
inline uint8_t AdvanceBySelection = 0;
inline int32_t ArrivedTarget = -1;  // the object the orbital camera has reached, -1 travelling
// 1 while the orbital camera still turns towards the target (the world is not shifted).
inline int16_t TravelActive = 0;
// The travel's first frame has been handled.
inline int16_t TravelStarted = 0;
// FrameTime (ms) of the travel's first frame, and the time since.
inline int64_t TravelStartTime = 0;
inline int64_t TravelElapsed = 0;
// The divisor of the distance easing, 5 ... 35 (smaller is faster); a Further shortcut reuses
// it. The distance between the previous target and this one.
inline double TravelEasing = 5;
inline double TravelLegLength = 0;
// Camera angles eased from the view towards the target, and those that face it exactly.
inline float TravelViewAngles[3] = {};
inline float TargetFacingAngles[3] = {};
// Per axis: the orbit centre lay below the target when the centre test first ran.
inline int16_t CentreApproachSide[3] = {};
inline uint8_t CentreApproachSideSet = 0;
// A non-star target's position this frame (the camera is at the origin) and its square.
inline Vector3d TargetPosition;
inline double TargetDistanceSq = 0;

// ---- Cameras and the floating origin ----

// 0 and 1 free camera, 2 and 3 orbital camera; the switches write 0 and 2.
inline int16_t CameraMode = 2;
inline int16_t SavedCameraMode = 2;
// 1 orbital camera chosen, 0 free camera.
inline uint8_t OrbitalCameraSelected = 1;
// The free camera ran since RestoreSavedTarget last cleared it.
inline int16_t CameraMoved = 1;
// This frame's camera position relative to the current origin (zero between frames), its
// value when the frame's step began, and the displacement taken off the world this frame.
inline Vector3d CameraStep;
inline Vector3d CameraStepStart;
inline Vector3d WorldShift;
// Where the catalogue's reference point (the Sun at the last rebase) lies from the camera.
inline Vector3d CatalogueOrigin;
inline double CatalogueOriginDistanceSq = 0;
// A full recomputation of the catalogue positions may be requested.
inline uint8_t RebaseArmed = 1;
// Camera angles (degrees) as the camera step last set or read them, and the free camera's
// goals, kept in [0, 360).
inline float CameraPitch = 0, CameraYaw = 0, CameraRoll = 0;
inline float CameraPitchGoal = 0, CameraYawGoal = 0;
inline float FrameStartPitch = 0, FrameStartYaw = 0;
// The orbital camera stands at OrbitDistance from OrbitCentre (relative to the current
// origin), in the direction of the two orbit angles (degrees); the elevation is 180 minus
// the camera pitch and its goal stays within 91 ... 269.
inline double OrbitDistance = 0;
inline double OrbitDistanceGoal = 0;
inline Vector3d OrbitCentre;
inline double OrbitAzimuth = 0, OrbitAzimuthGoal = 0;
inline double OrbitElevation = 180, OrbitElevationGoal = 180;
// The orbital camera's offset from a rogue star it follows, (cos e sin a, sin e, cos e cos a) x
// OrbitDistance: the star is held at minus it, in front of the camera.
inline Vector3d CameraFollowOffsets;
inline double PreviousOrbitAzimuth = 0, PreviousOrbitElevation = 180;
// The distance shortcuts: Closer or Further glides to the goal from its start (FrameTime ms).
inline uint8_t DistanceShortcutCloser = 0;
inline uint8_t DistanceShortcutFurther = 0;
inline double DistanceShortcutGoal = 0;
inline int64_t DistanceShortcutStart = 0;
// Length of one camera move and of one orbit-distance step (scene units).
inline double CameraOffsetDistance = 0.01;
// +1 after a move forward or closer, -1 after a move back or further.
inline int32_t MoveDirection = 1;
// FrameTime of the last camera move or wheel step, and the time between the last two (ms).
inline int64_t LastMoveTime = 0;
inline int64_t MoveInterval = 0;
// The wheel position the command handler sampled (MouseZ) and its follower; each frame in
// which they differ is one wheel step.
inline float WheelGoal = 0;
inline float WheelPosition = 0;
// 1000000 x radius / distance of the nearest object, worked out at the end of every step.
inline float ApparentNearestSize = 0;
// The distance a travel ends at (scene units), recomputed for the target every frame.
inline double ArrivalDistance = 0;
// The engine object numbers of a deep-sky target's family (300000 nebulae, 400000 clusters,
// 500000 galaxies) and the farthest its orbit may go (scene units).
inline int32_t TargetObjectBase = 0;
inline double TargetMaxDistance = 0;
// The slow (Right Control without Left Control, or Right Alt) or the fast (Shift) modifier.
inline uint8_t SlowModifierHeld = 0;
inline uint8_t FastModifierHeld = 0;
// The pointer's movement of this poll may turn the camera.
inline uint8_t CameraDragAllowed = 1;
// The button transition of this poll: 0 none, 1 left pressed, 2 left held, 3 left let go,
// 4 right pressed, 5 right held, 6 right let go.
inline int32_t ClickTransition = 0;
// 0 none, 1 left held, 2 right held, 11 left released, 22 right released in this poll.
inline int32_t ClickMode = 0;
inline uint8_t PickLatched = 0;
// The left double click the input poll found; cleared by every window message.
inline uint8_t LeftDoubleClicked = 0;
// Two presses of the left button within the double-click time, found in this poll.
inline uint8_t LeftDoublePressed = 0;
// One double-click detector's own state: phase 0 nothing counted, 1 a first event counted,
// 2 the second found in this poll; latched while the event counted last is under way; the
// FrameTime (ms) of the first event.
struct DoubleClickDetector {
  int32_t phase = 0;
  int32_t latched = 0;
  int64_t firstTime = 0;
};
// Over the left button's releases and over its presses.
inline DoubleClickDetector LeftReleaseDetector;
inline DoubleClickDetector LeftPressDetector;
// The pointer of this poll (back-buffer pixels) and its movement since the previous poll.
struct PointerState {
  int32_t x = 0, y = 0;
};
inline PointerState MousePosition;
inline PointerState MouseMovement;
// The character typed in this frame (one character, Windows-1252), empty when none.
inline char TypedKey[8] = "";

// The tours, FrameTime (ms) of the user's last input they count their idle time from, and each
// tour's turn direction (+1, -1, 0 before it was first chosen).
inline uint8_t RandomTravelOn = 0;
inline uint8_t SequentialTravelOn = 0;
inline uint8_t AutoOrbitOn = 0;
inline int64_t LastInputTime = 0;
inline int32_t RandomTourTurn = 0, SequentialTourTurn = 0, AutoOrbitTurn = 0;

// ---- Input poll ----
// ClickMode as it stood when this poll began.
inline int32_t PreviousClickMode = 0;
// The poll's latches of the left and right buttons (virtual keys 1 and 2) as last seen.
inline uint8_t LeftButtonHeld = 0;
inline uint8_t RightButtonHeld = 0;
// Pen or touch input has been seen in this run; never cleared.
inline uint8_t PenTouchSeen = 0;
// The date readout as it was last drawn: left, top, right, bottom.
struct ScreenRect {
  int32_t left, top, right, bottom;
};
inline ScreenRect DateReadoutRect = {20, 20, 100, 100};
// FrameTime (ms) of the last accepted click or key action; every such action keeps 500 ms.
inline int64_t InputDebounceTime = 0;

// ---- Command handler ----
// One latch per key command: set when it fires, cleared in a frame in which its key is up.
inline constexpr int kKeyLatchCount = 25;
inline uint8_t KeyLatches[kKeyLatchCount] = {};
// The touch handler's own latches for the same keys: the two handlers never share a key's
// latch, so a key held while the input changes fires once more in the other one.
inline uint8_t TouchKeyLatches[kKeyLatchCount] = {};
// 1 while the touch handler's command pass runs: its latches and its triggers are in use.
inline uint8_t TouchPassRunning = 0;
// The mouse-control command's two latches: the middle button and Q.
inline uint8_t MouseControlLatches[2] = {};
// The field of view last announced (degrees).
inline float ShownFov = 55.0f;
// The user tip on screen: it has started showing, its alpha and its number.
inline uint8_t TipShowing = 0;
inline int32_t TipAlpha = 0;
inline int32_t VisibleTipIndex = -1;
// The most the constellation names and grid labels fade in to (the lines go to LineAlphaMax).
inline int32_t LabelAlphaMax = 196;
// The displays being switched off fade out; the switch goes off when the fade ends.
struct FadeOutFlags {
  uint8_t labels = 0, constellations = 0, orbits = 0, statistics = 0;
  uint8_t grid[2] = {};
  uint8_t boundaries = 0;
};
inline FadeOutFlags FadingOut;

// ---- Message lines ----
// Posting a line writes its text, alpha 255, shown 1, a kind and FrameTime; the command
// handler draws it and fades it out.
struct MessageLine {
  char text[256] = "";
  int32_t alpha = 0;
  uint8_t shown = 0;
  int16_t kind = 0;  // 0 none
  int64_t startTime = 0;
  int32_t anchorX = 0, anchorY = 0;  // the target name's position
};
// Camera and mode changes (font slot 7 at StatusLineY), display toggles (slot 3 at
// NoticeLineY), "Travelling" and the name of the target.
inline MessageLine StatusMessage;
inline MessageLine NoticeMessage;
inline MessageLine TravelMessage;
inline MessageLine TargetNameMessage;
inline int32_t StatusLineY = 0;

// ---- Switches the menu's check marks show ----
inline uint8_t CinematicCameraOn = 0;
// The spaceship's Control Speed menu: fast, normal, slow.
inline uint8_t ControlSpeedFast = 0;
inline uint8_t ControlSpeedNormal = 1;
inline uint8_t ControlSpeedSlow = 0;
// The command handlers hide the labels for a moment.
inline uint8_t LabelsBrieflyHidden = 0;
// The date/time readout fades out (the command handlers then switch it off).
inline uint8_t DateDisplayFadingOut = 0;

// ---- Displays the command handler fades ----
inline uint8_t ClockPaused = 0;
// The command handler's default field of view (degrees), a copy of the display set-up's.
inline float DefaultCameraFov = 55.0f;
inline uint8_t FpsShown = 0;
// How often Space raised the tip on the hidden menu bar in this run (at most 3).
inline int32_t SpaceTipCount = 0;

inline int16_t OrbitLinesMode = 0;
inline uint8_t OrbitLinesFade = 0;
inline int16_t ConstellationMode = 0;
inline int16_t GridMode = 0;
inline int32_t OrbitLineAlpha = 0;
inline int32_t ConstellationLineAlpha = 0;
inline int32_t GridLineAlpha = 0;
inline int32_t LineAlphaMax = 255;
// Alphas of the constellation names and of the grid labels, faded with their lines.
inline int32_t ConstellationNameAlpha = 0;
inline int32_t GridLabelAlpha = 0;

// Fade level of the object labels, 0 ... 254.
inline int32_t LabelAlpha = 0;

inline int32_t StatsPanelShown = 0;
inline int32_t StatsPanelAlpha = 0;
inline uint8_t StatsPanelSteady = 0;

// ---- Selections ----
// One byte per object: 1 = it passes the user's selection; all 1 after loading.
struct SelectionMaskTable {
  uint8_t stars[9133];
  uint8_t nebulae[31];
  uint8_t clusters[201];
  uint8_t galaxies[6];
};
inline SelectionMaskTable SelectionMasks;
// What a selector's files chose for one family: the criteria codes as read ('1' for a line the
// file lacks), and the chosen name and constellation, each empty and unread unless its line
// was "0" and its file could be read.
struct SelectionChoice {
  char codes[48];
  char name[61];
  char constellation[21];
  uint8_t nameRead = 0;
  uint8_t constellationRead = 0;
};
struct SelectionChoiceTable {
  SelectionChoice stars, nebulae, clusters, galaxies;
};
inline SelectionChoiceTable SelectionChoices;
// The objects each family's last import marked (also read as the marked-object counts).
struct SelectionCountTable {
  int32_t stars = 0, nebulae = 0, clusters = 0, galaxies = 0;
};
inline SelectionCountTable SelectionMatchCounts;
// The engine object the mouse picking hovers over, -1 none; the travels to a marked object set
// it to 1.
inline int32_t HoveredObjectNumber = -1;

// ---- Time commands ----
// One to four ">" or "<" for the tenths of TimeSpeed, empty at whole steps.
inline char TimeSpeedArrows[8] = "";
// 11 after a message announced the normal speed, 0 after one announced another speed.
inline int32_t LastTimeModeShown = 0;
// The seven lines of config\fecha.sol, each up to four characters, its line feed and a zero:
// the language ("0" English, "1" Spanish), year, month, day, hour, minute, second.
inline char DateFileRecords[7][6] = {};

// ---- Mouse picking ----
// 1 from the start to the end of the picking loop.
inline uint8_t PickingActive = 0;
// Half-sizes of the pick boxes (pixels) of a star without a 3D object and of everything else;
// a hit is nearer than twice the half-size. Pen or touch input makes them 10 and 50.
inline int32_t PointPickRadius = 2;
inline int32_t ObjectPickRadius = 10;
// How often the picking loop raised its user tip in this run (at most 4).
inline int32_t PickingTipCount = 0;
// The half-size of the pulsing box (pixels); 0 until its first use in the run.
inline float PickBoxSize = 0;
inline uint8_t PickBoxSizeSet = 0;
// The side of the on-screen sprite buttons (pixels).
inline int32_t GuiButtonSize = 64;
// The box under the pointer, the other boxes and the boxes of marked objects; LoadDataColor
// derives them from the data colour.
inline PaletteColour PickHighlightColour = {175, 175, 255};
inline PaletteColour PickBoxColour = {100, 100, 255};
inline PaletteColour MarkedBoxColour = {130, 30, 160};
// The move-arrow and distance-arrow panels show their active pictures.
inline uint8_t MoveArrowsActive = 0;
inline uint8_t DistanceArrowsActive = 0;

// ---- In-scene dialog commands ----
// The grey state each of the eight dialog items had when the running dialog greyed them.
inline uint8_t DialogItemsFoundGrey[8] = {};
