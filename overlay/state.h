// State of the interface overlays read by the core.
#pragma once
#include <cstdint>

#include "core/services/resource_plan.h"
#include "core/services/shared_types.h"
#include "platform/os/window.h"
#include "platform/os/winproc.h"

inline int32_t GuiSpriteAlpha = 0;  // 0 ... 96
inline uint8_t MenuBarShown = 0;
// 1 while the mouse steers the camera (Control Camera with Mouse).
inline uint8_t CameraMouseControl = 0;
inline uint8_t MenuMissing = 1;
// The simulator's menu bar, loaded by LoadMainMenu.
inline win::HMENU MainMenu = nullptr;

// ---- Window procedure ----
// The engine window's own procedure, to which MainWindowProc passes what it does not swallow.
inline win::WindowProc EngineWindowProc = nullptr;
// Set by every menu command; the command handlers clear it at the end of their pass.
inline uint8_t CommandPending = 0;
// 1 when the latest left or right button message came from a pen or a touch screen.
inline uint8_t PenTouchInput = 0;
inline uint8_t RaDecShown = 0;
// Scene units per camera step of the free camera: 0.1 fast, 0.01 normal, 0.001 slow.
inline float CameraSpeedFactor = 0.01f;
// Fast, normal, slow: exactly one is 1.
inline uint8_t CameraSpeedChoice[3] = {0, 1, 0};

// ---- Time-speed slider ----
// A drag of the slider's marker is under way.
inline uint8_t SpeedPanelDragging = 0;
// FrameTime (ms) of the last double click on the slider's panel or click on the object-step
// buttons, and FrameTime less it as of this frame: the marker is not taken until 500 ms on.
inline int64_t PanelClickTime = 0;
inline int64_t PanelClickAge = 0;

// ---- Data colour ----
// The three fields of config\color.sol (red, green, blue) as read or about to be written:
// the decimal text and its zero byte, with whatever the buffer held before behind it.
inline char DataColourTexts[3][5] = {};
// Subtracted from the fade of the object name labels; the in-scene dialogs raise it.
inline int32_t LabelDimming = 75;

// User tips: how often each of the 13 was shown, and the one on screen.
inline int32_t TipShowCounts[13];
inline uint8_t TipVisible[13];

// Per planet-table row: the measured width of its label, 0 until the label was built.
inline int32_t BodyLabelMeasure[kPlanetRows];

// ---- Label queues: filled by the scene passes, drawn and emptied at the next frame ----
inline constexpr int kLabelQueueLength = 21;
struct LabelQueue {
  int32_t count = 0;
  int32_t entries[kLabelQueueLength] = {};
  // An addition to a full queue is dropped.
  void Add(int32_t entry) {
    if (count >= 0 && count < kLabelQueueLength) entries[count++] = entry;
  }
};
struct LabelQueueTable {
  LabelQueue starNames, starData, nebulaNames, clusterNames, galaxyNames, planetNames, moonNames;
  uint8_t nebulaData = 0, clusterData = 0, galaxyData = 0, planetData = 0, moonData = 0;
  int32_t planetDataRow = 0, moonDataRow = 0;
};
inline LabelQueueTable LabelQueues;

// ---- The one panel buffer: every information panel, data label and the ship's display ----
inline constexpr int kPanelLines = 25;
// 255 characters and the terminating zero.
inline constexpr int kPanelTextSize = 256;
// Per line a label (empty for a continuation line) and its value.
inline char PanelLabels[kPanelLines][kPanelTextSize];
inline char PanelValues[kPanelLines][kPanelTextSize];
inline int32_t PanelLineCount = 0;
// While a panel is built the widest line in pixels (characters times the line height);
// DrawInfoPanelText makes it a quarter of that, the half width of the drawn panel.
inline int32_t PanelWidth = 0;
// While the local selector runs, every panel moves right by its half width.
inline uint8_t PanelShiftRight = 0;

// ---- Local selector ----
inline constexpr int kLocalItemStar = 1, kLocalItemPlanet = 2, kLocalItemMoon = 3;
// One listed body: its kind, its SelectedObject code, its planet's and its own ordinal, its
// catalogue row (the star's index for the star) and where its icon stands this pass.
struct LocalSelectorItem {
  int32_t kind, target, planetOrdinal, moonOrdinal, row, x, y;
};
inline constexpr int kLocalSelectorItemsMax = LocalSelectorObjects.Count();
// Item 0 is the star; rebuilt at every start of the list.
inline LocalSelectorItem LocalSelectorItems[kLocalSelectorItemsMax];
inline int32_t LocalSelectorItemCount = 0;
// The item under the pointer in the pass being drawn, -1 none.
inline int32_t LocalSelectorHoveredItem = -1;
// The height unit of the last listed width class the list ran in.
inline int32_t LocalSelectorHeightUnit = 14;
// A missing picture pack of the list has been told in this run.
inline uint8_t LocalSelectorPackReported = 0;
// One-shot requests of the ship's display for its next panel, honoured in spaceship mode.
inline uint8_t ShipPanelShiftLeft = 0;
inline uint8_t ShipPanelShiftRight = 0;

// ---- Rotation of the Solar System's bodies (degrees a day, the IAU working group's W) ----
// Planet rows 121 (Mercury) ... 129 (Pluto).
inline constexpr int kFirstRotatingPlanet = 121;
inline constexpr float PlanetRotationRates[9] = {6.1385025f,   1.4813688f,  360.9856235f, 350.89198226f, 870.536642f,
                                                 810.7939024f, 501.1600928f, 536.3128492f, 56.3625225f};
// Moon rows 0 (the Moon) ... 12 (Charon).
inline constexpr float MoonRotationRates[13] = {13.17635815f, 1128.8445850f, 285.1618970f, 203.4889538f, 101.3747235f,
                                                50.3176081f,  21.5710715f,   381.9945550f, 22.5769768f,  41.3514316f,
                                                26.7394932f,  61.2572637f,   56.3625225f};

// A body's data label asked for by a scene that places the body itself (the rogue star at the
// galactic centre): its flag and its planet row.
struct BodyDataLabel {
  uint8_t flag = 0;
  int32_t row = 0;
};
inline BodyDataLabel BodyDataLabelRequest;
