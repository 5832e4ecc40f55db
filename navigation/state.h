// State of navigation: the target, the cameras and the command handler's displays.
#pragma once
#include <cstdint>

#include "core/services/scene_formulas.h"  // TargetKindCode

// The current target: a planet is 100000 + star + planet row, a moon 250000 + moon row.
struct TargetState {
  int32_t index = 0;
  int32_t kind = 0;  // TargetKind
  int32_t hostStar = 0;
  int32_t planetOrdinal = 0;  // 1-based
  int32_t moonOrdinal = 0;    // 1-based
};
inline TargetState SelectedObject;
// While set, the next and previous object commands step only through the marked objects.
inline uint8_t AdvanceBySelection = 0;
inline int32_t ArrivedTarget = -1;  // the object the orbital camera has reached, -1 travelling
inline uint8_t TravelActive = 0;
inline int16_t CameraMode = 0;  // 0 free camera, 2 orbital camera
// 1 orbital camera chosen, 0 free camera.
inline uint8_t OrbitalCameraSelected = 0;
// The left double click the input poll found; cleared by every window message.
inline uint8_t LeftDoubleClicked = 0;

inline uint8_t ClockPaused = 0;
// The command handler's default field of view (degrees), a copy of the display set-up's.
inline float DefaultCameraFov = 55.0f;
inline uint8_t FpsShown = 0;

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

inline uint8_t PickLatched = 0;
inline int32_t ClickMode = 0;  // 0 none, 1 left held, 2 right held, 11 left released, 22 right released

inline int32_t StatsPanelShown = 0;
inline int32_t StatsPanelAlpha = 0;
inline uint8_t StatsPanelSteady = 0;

struct StatusMessageState {
  char text[256] = "";
  int32_t alpha = 0;
  uint8_t shown = 0;
  int16_t remaining = 0;
  int32_t lineY = 0;
};
inline StatusMessageState StatusMessage;

// The last typed character, primed at start-up.
inline char TypedKey[8] = "";

// The orbital camera's distances and its approach to the first target.
inline double OrbitDistance = 0;
inline double OrbitTargetDistance = 0;
inline double OrbitAppliedDistance = 0;
inline int64_t OrbitApproachStart = 0;
inline uint8_t OrbitApproachActive = 0;
inline float WheelPosition = 0;
inline float WheelPositionSmoothed = 0;

// One byte per object: 1 = it passes the user's selection; all 1 after loading.
struct SelectionMaskTable {
  uint8_t stars[9133];
  uint8_t nebulae[31];
  uint8_t clusters[201];
  uint8_t galaxies[6];
};
inline SelectionMaskTable SelectionMasks;
// One to four ">" or "<" for the tenths of TimeSpeed, empty at whole steps.
inline char TimeSpeedArrows[8] = "";

// Length of one camera step (scene units); rescaled with the scene.
inline double CameraOffsetDistance = 0;
// When the free camera's key movement started (ms).
inline float KeyMoveStartTime = 0;
// The travel target point and the second navigation point (scene positions).
struct NavigationPoint {
  double x = 0, y = 0, z = 0;
};
inline NavigationPoint TravelTargetPoint;
inline NavigationPoint SecondNavigationPoint;
