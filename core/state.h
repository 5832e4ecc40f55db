// Shared state of the simulator core: start-up, frame loop, settings records and the
// derived constants. Every table lives for the whole run.
#pragma once
#include <cstdint>

// ---- Main routine ----
inline int32_t StartupPhase = 1;    // 1 while the program starts
inline char BaseFolder[256] = "";   // always empty: every path is relative to the working folder
inline int32_t MemoryReadings[2];   // MiB: [0] first reading of the run, [1] the latest
inline uint8_t LabelsBuilt = 0;
inline uint8_t ExitRequested = 0;   // Quit from the menu
inline uint8_t FrameLoopRunning = 0;
inline uint8_t FastSyncNext = 0;    // the next presentation uses FastSync (after a cancelled exit)
// The current catalogue item handed to helpers that work on "the current star" or row.
inline int32_t ItemCursor = 0;

// ---- Frame loop ----
inline constexpr int kThrottleSlotCount = 8;
enum ThrottleSlot : int {
  kSlotSystem = 0,
  kSlotClock = 1,
  kSlotNebulae = 2,
  kSlotStarField = 3,
  kSlotClusters = 4,
  kSlotGalaxies = 5,
  kSlotFarGalaxies = 6,
  kSlotPresent = 7,
};
// Milliseconds of the engine's timer, in 64 bits so they never wrap within a run.
inline int64_t FrameTime = 0;
inline int64_t ThrottleSlots[kThrottleSlotCount] = {};
inline float CameraAngles[3] = {};
inline uint8_t RebaseRequested = 0;
inline uint8_t RebaseArmed = 1;

// ---- Menu requests: one byte per menu command id (40000 ... 40299) ----
inline constexpr int kFirstMenuId = 40000;
inline constexpr int kMenuIdCount = 300;
inline uint8_t CommandRequests[kMenuIdCount] = {};
inline uint8_t& CommandRequest(int menuId) {
  static uint8_t spare = 0;
  int i = menuId - kFirstMenuId;
  if (i < 0 || i >= kMenuIdCount) return spare = 0;
  return CommandRequests[i];
}
inline constexpr int kMenuQuit = 40001;
inline constexpr int kMenuSelectWithMouse = 40033;
inline constexpr int kMenuTakePicture = 40101;

// ---- Settings records (config/config.sol) ----
inline constexpr int kSettingsRecordCount = 56;
// Four characters, the line feed and a terminating zero.
using SettingsRecord = char[6];
inline SettingsRecord SettingsRecords[kSettingsRecordCount];
inline SettingsRecord PreviousSettingsRecords[kSettingsRecordCount];

// ---- Flags derived from the settings ----
inline int32_t LanguageFlag = 0;  // 0 English, otherwise Spanish
inline uint8_t ShowNebulae = 0;
inline uint8_t ShowClusters = 0;
inline uint8_t ShowGalaxies = 0;
inline uint8_t ShowFarGalaxies = 0;
inline uint8_t MusicOn = 0;
inline uint8_t StarSound3D = 0;
inline uint8_t HeatHazeOn = 0;
inline uint8_t BloomOn = 0;
inline uint8_t GravitatoryParticles = 0;
inline uint8_t SolarParticlesOn = 0;
inline uint8_t CompanionParticles = 0;
inline int32_t CoronaEffectLevel = 0;
inline uint8_t BrightnessCompensationOn = 0;
inline uint8_t FlareEffectsOff = 0;
inline uint8_t SystemMessagesOff = 0;

// ---- Sound and music ----
inline uint8_t MusicActive = 0;

// ---- Loading screen and boot log ----
inline char LoadingMessage[256] = "";
inline char BootLogTag[8] = "";

// ---- Derived constants created at start ----
inline float EngineStatistic = 0;  // pixel-shader version of the display device
inline float CameraFarRange = 0;
inline double DegreesPerSecond = 0;
inline double HalfTurnDegrees = 0;
inline double FullTurnDegrees = 0;
inline double MeanMotionFactor = 0;
inline double DegToRad = 0;

// ---- Display ----
inline int32_t ViewWidth = 640;
inline int32_t ViewHeight = 480;
inline int32_t ViewCentreX = 320;
inline int32_t ViewCentreY = 240;
