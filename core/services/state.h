// State of the core's services that every subsystem reads or calls: the run state, the key
// poller, the settings records and the flags derived from them, packs, screen text, drawing,
// batches, the display and the marker overlay. Every table lives for the whole run.
#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "core/services/shared_types.h"
#include "platform/engine/camera.h"
#include "platform/engine/d3d.h"
#include "platform/engine/images.h"
#include "platform/os/locale.h"

// ---- Run state every subsystem reads ----
inline int32_t StartupPhase = 1;    // 1 while the program starts
inline char BaseFolder[256] = "";   // always empty: every path is relative to the working folder
// The current catalogue item handed to helpers that work on "the current star" or row.
inline int32_t ItemCursor = 0;
// Milliseconds of the engine's timer, in 64 bits so they never wrap within a run.
inline int64_t FrameTime = 0;
// Set at the top of every frame-loop pass, never cleared: repaints wait for it.
inline uint8_t FrameLoopRunning = 0;
inline uint8_t FastSyncNext = 0;    // the next presentation uses FastSync (after a cancelled exit)
inline int32_t MemoryReadings[2];   // MiB: [0] first reading of the run, [1] the latest
// Set once the object labels have been built for the first time; loaders that change names
// build them again after it.
inline uint8_t LabelsBuilt = 0;

// The camera step asks the frame loop for RebaseCatalogPositions.
inline uint8_t RebaseRequested = 0;

// ---- Key poller ----
// A listener of the key poller. True from either call stops the dispatch of that key to
// the later listeners.
class KeyEvent {
 public:
  virtual ~KeyEvent() = default;
  virtual bool OnKeyDown(int virtualKey) = 0;
  virtual bool OnKeyUp(int virtualKey) = 0;
};
// The program's one listener: it records that a mouse button was released.
class MyKeyEvent : public KeyEvent {
 public:
  bool OnKeyDown(int virtualKey) override;
  bool OnKeyUp(int virtualKey) override;
};
// The keyboard state by Windows virtual-key code (0x80 held, 0x01 toggled) as of the last
// poll, and the listeners in the order they were added.
class KeyPoller {
 public:
  virtual ~KeyPoller() { listeners.clear(); }
  uint8_t KeyStates[256] = {};
  uint8_t PreviousKeyStates[256] = {};
  std::list<KeyEvent*> listeners;
};
inline KeyPoller Key;
inline MyKeyEvent* KeyListener = nullptr;
// Set by the listener, read and cleared by the input poll.
inline uint8_t LeftButtonReleased = 0;
inline uint8_t RightButtonReleased = 0;

// ---- Requests set while window messages are pumped; the frame loop acts on them ----
inline uint8_t ExitRequested = 0;    // Quit from the menu
// One byte per menu command id (40000 ... 40299).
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
// What was wrong with config.sol when last reported, so a fault is reported once, not at
// every pass.
inline std::string LastReportedSettingsFault;
// Set while config.sol cannot be read as it stands, or could not be kept aside before its
// damaged bytes would be replaced: the settings are then not written, so the user's file is
// never replaced by defaults.
inline uint8_t SettingsFileLocked = 0;
// Why the last settings write was refused or failed, as reported (once, not at every write).
inline std::string LastReportedSettingsWriteFault;

// ---- Flags and values derived from the settings records ----
inline int32_t LanguageFlag = 0;      // record 14: 0 English, otherwise Spanish
inline int32_t TextSizeBoost = 0;     // record 15: extra point size of the screen fonts
inline int16_t TextureFlag = 0;       // record 16: 0 when "mpon", else 1; passed to image loads
inline int16_t ShowNebulae = 0;       // record 17
inline int16_t ShowClusters = 0;      // record 18
inline int16_t ShowGalaxies = 0;      // record 19
inline int16_t ShowFarGalaxies = 0;   // record 20
inline int16_t AsteroidsOn = 0;       // record 7
// Records 21 to 23: stars (always 1), star clusters (1..20), nebulae (1..10); an object is
// drawn only when its index is a multiple of its family's step.
inline int32_t ObjectSteps[3] = {1, 1, 1};
inline uint8_t SolarFilterOn = 0;     // record 5
inline int32_t CoronaEffectLevel = 0; // record 6: 2, 1 or 0
inline uint8_t FlareEffectsOff = 0;   // record 8
inline int32_t AmbientLight = 0;      // record 9
inline uint8_t EffectsMedium = 0;     // record 24
inline uint8_t EffectsMinimum = 0;    // record 24
inline uint8_t SolarParticlesOn = 0;  // record 25
inline uint8_t NightLightsOn = 0;     // record 26
inline uint8_t AutoTravelToMarked = 0;        // record 27
inline uint8_t ComplexParticleObjects = 0;    // record 28
inline uint8_t CompanionParticles = 0;        // record 29
inline int32_t ParticleAmount[3] = {100, 100, 100};  // record 30: the three stellar-wind pools
inline uint8_t CompanionStarsGravity = 0;     // record 31
inline uint8_t EmitterGravity = 0;            // record 32
inline uint8_t GravitatoryParticles = 0;      // record 33
inline uint8_t StarFlaresOn = 0;              // record 34
inline uint8_t LensFlareOn = 0;               // record 35
inline uint8_t ComplexFlaresOn = 0;           // record 36
inline uint8_t BrightnessCompensationOn = 0;  // record 37
inline uint8_t NebulaFogOn = 0;               // record 38
inline uint8_t StarSurfaceOscillationOn = 0;  // record 39
inline uint8_t SystemMessagesOff = 0;         // record 40: 1 when not "SYMA"
inline uint8_t ClickSoundOn = 0;              // record 41
inline uint8_t MusicOn = 0;                   // record 42
inline uint8_t StarSound3D = 0;               // record 43
inline float MasterVolume = 1.0f;             // record 44: 0..1
inline float CameraFov = 55.0f;               // record 45: degrees
// The current camera's x, y and z angles as the scene update last read them (degrees).
inline float CameraAngles[3] = {};
inline uint8_t AutoFovOn = 0;                 // record 46
inline uint8_t AtmosphereShaderOn = 0;        // record 47
inline uint8_t ReliefShaderOn = 0;            // record 48
inline uint8_t DynamicLodOn = 0;              // record 49
inline uint8_t MaxLodOn = 0;                  // record 50
inline uint8_t RealStarColours = 0;           // record 51
inline uint8_t DetailedShadowsOn = 0;         // record 52
inline int32_t SoftShadowLayers = 3;          // record 53
inline int32_t PreviousSoftShadowLayers = 3;  // the layers before the shadow dialog changed them
inline uint8_t RingShaderOn = 0;              // record 54
inline uint8_t AutoApproachOn = 0;        // record 55
// The next settings pass deletes the shadow objects and builds them again.
inline uint8_t ShadowRebuild = 0;
// The menu's switches: Complex Flares was on when a flare switch or the solar filter forced it
// off (it comes back with them); the map detail follows the body detail of record 49; set
// around the settings pass of a shadow switch; the detailed shadows wait to be built.
inline uint8_t ComplexFlaresWanted = 0;
inline uint8_t DynamicMapDetail = 0;
inline uint8_t ShadowRegeneration = 0;
inline uint8_t DetailedShadowsPending = 0;
// What the settings pass keeps besides the flags.
inline uint8_t DetailedShadowsAtStart = 0;    // DetailedShadowsOn of the start-up pass
inline int32_t SoftShadowLayersBuilt = 3;     // the layers the shadow objects were made with
inline uint8_t ShadowsBeingRemoved = 0;       // the shadow casters are deleted, not hidden
// The star the close-star update set up, and whether it still holds (cleared, so that the
// star is set up again, when a flare, particle or colour option changed).
struct CloseStarTracking {
  int32_t star = -1;
  uint8_t flag = 0;
  CloseStarTracking& operator=(int on) {
    flag = uint8_t(on);
    return *this;
  }
};
inline CloseStarTracking CloseStarTracked;
// The corona level record 6 asks for; the corona code moves to it and clears the two marks.
inline int32_t CoronaLevelRequest = 0;
inline uint8_t CoronaLevelRequestPending = 0;
inline uint8_t CoronaTransitionActive = 0;

// ---- ExtraSettings (config/ConfigV13.sol) ----
inline int32_t DataLabelMode = 0;              // 0, 1 or 2
inline int16_t DateReadoutShown = 0;
inline uint8_t CurrentDateShown = 0;
inline uint8_t UniversalDateShown = 0;
inline uint8_t SimulationDateShown = 0;
inline uint8_t TimeSpeedShown = 0;
inline uint8_t HeatHazeOn = 0;
inline uint8_t BloomOn = 0;
inline uint8_t AdaptiveExposureOn = 0;
inline uint8_t AdaptiveBloomOn = 0;
inline int32_t AdaptiveExposureTechnique = 1;  // 1, 2 or 3
inline int32_t AdaptiveBloomTechnique = 1;     // 1, 2 or 3
inline uint8_t WarningMessagesOn = 0;          // memblock failures shown under "WARNING:"
inline uint8_t SoftShaderShadowsOn = 0;
// A missing ConfigV13.sol is reported once a run: the reader runs at every settings pass.
inline uint8_t ExtraSettingsFaultReported = 0;
// Set once config\ConfigV13.sol has been read (or failed to be): until then the warning
// switch is not known, and the data faults of the start-up hold their "WARNING:" boxes
// (English, Spanish) for it.
inline uint8_t ExtraSettingsRead = 0;
inline std::vector<std::pair<std::string, std::string>> HeldStartupWarnings;

// ---- Media packs and data files ----
// 1 while memblock number 1..255 is taken (index 0 unused); shared with the mesh shattering.
inline uint8_t MemblockInUse[256] = {};
// What the pack reader knows of each engine file number it opened: the pack's name, how many
// members were taken, and whether a fault stopped it (its remaining members are then skipped
// until the number is opened again).
struct PackReadState {
  char name[260];
  int32_t membersTaken;
  uint8_t failed;
};
inline constexpr int kPackFileNumbers = 32;
inline PackReadState PackReads[kPackFileNumbers] = {};

// ---- Sound and music ----
inline int32_t MusicActive = 0;

// ---- Loading screen and boot log ----
inline char LoadingMessage[256] = "";
// The message and the presented-frame count of the last box shown (-1: none yet).
inline char LoadingBoxShownMessage[256] = "";
inline int64_t LoadingBoxShownFrame = -1;
// The caller copies the step's tag here; LogBootStep appends the number and "...Ok".
inline char BootLogTag[32] = "";
inline int32_t BootLogLineCount = 0;  // never reset: the first line of a run is 1
inline uint8_t BootLogOpened = 0;     // set once the run's first line truncated the file
inline uint8_t BootLogRefused = 0;    // set when the file cannot be written: it is left alone
// The data files (name and reason) whose refused or failed write was reported this run.
inline std::vector<std::string> UnsavedFilesReported;

// ---- Number formats of the user's locale ----
inline char NumberDecimalSeparator[10] = "";
inline char NumberThousandSeparator[10] = "";
// Both formatters share it; the digit count is set per call.
inline win::NUMBERFMTA NumberFormat = {0, 0, 0, NumberDecimalSeparator, NumberThousandSeparator, 0};
// The formatters' shared result: valid until the next call.
inline char NumberFormatText[128] = "";

// ---- Screen text ----
// Slots 1 to 20 (0 unused): the font and its character height (negative, as created).
inline constexpr int kScreenFontSlots = 20;
struct ScreenFont {
  d3d::Font* font = nullptr;
  int32_t height = 0;
};
inline ScreenFont ScreenFonts[kScreenFontSlots + 1];
// The one sprite every screen text is drawn through; made with the first font.
inline d3d::Sprite* TextSprite = nullptr;
// Every screen text is drawn in it; components 0-255.
struct TextColourState {
  int32_t r = 255, g = 255, b = 255, a = 255;
};
inline TextColourState TextColour;

// ---- Immediate drawing ----
// The Direct3D device and camera 0's record, taken by the display set-up; nothing is drawn
// before.
inline d3d::Device* Direct3DDevice = nullptr;
inline plat::CameraState* MainCameraRecord = nullptr;
// Line spacing of the label texts in pixels; 0 until the fonts exist.
inline int32_t LabelLineHeight = 0;
// The viewport of DrawLine3D (below the menu bar while it is attached).
inline d3d::D3DVIEWPORT9 LineViewport;
// The line colour DrawEllipse draws with (restored afterwards).
inline uint32_t LineColour = 0;

// ---- Line and point batches ----
inline constexpr int kBatchVertexLimit = 10000;
// Direct3D XYZ | DIFFUSE, colour 0xAARRGGBB.
struct LineVertex {
  float x, y, z;
  uint32_t colour;
};
// Direct3D XYZ | PSIZE | DIFFUSE.
struct PointVertex {
  float x, y, z, size;
  uint32_t colour;
};
// A segment takes two vertices, so a batch holds at most 5000 segments.
struct LineBatch {
  int32_t count = 0;
  LineVertex vertices[kBatchVertexLimit];
};
struct PointBatch {
  int32_t count = 0;
  PointVertex vertices[kBatchVertexLimit];
};
inline LineBatch OrbitLineBatch;
inline LineBatch SkyLineBatch;
inline LineBatch NavLineBatch;
inline PointBatch NavPointBatch;

// ---- Maths helpers ----
// Degrees to radians of the orientation helpers (deliberately not exactly pi / 180).
inline constexpr double AxisDegToRad = 0.0174532988888;
// Radians to degrees of the Euler angles they hand out.
inline constexpr double AxisRadToDeg = 57.2957763671875;

// ---- Derived constants created at start ----
inline float EngineStatistic = 0;  // pixel-shader version of the display device
inline float CameraFarRange = 0;
inline double DegreesPerSecond = 0;
inline double HalfTurnDegrees = 0;
inline double FullTurnDegrees = 0;
inline double MeanMotionFactor = 0;
inline double DegToRad = 0;

// ---- Flags of the subsystems that the services read ----
inline uint8_t BloomLoaded = 0;
// Set by the texture loaders when video memory runs short; the reading is in megabytes.
inline uint8_t VideoMemoryLow = 0;
inline int32_t VideoMemoryReading = 0;
// The ship camera view, 0 to 6: 0 Pilot, 1 Navigator, 2 Scientific Officer, 3 .. 5 External
// Camera A .. C, 6 the Orbital Camera (the free view is ShipFreeView).
inline int32_t ShipCameraView = 0;
// The scientific data display: one more decimal in the data numbers.
inline uint8_t ScientificDataShown = 0;
// The fade of the date and time readout and its frame (0 ... 254 as the command handler steps
// it, 255 at first, 0 near the end of start-up so that it fades in; the colour picker lifts it),
// and the dim laid over every label, panel and the readout.
inline int32_t OverlayAlpha = 255;
inline int32_t PanelDim = 0;
// The data colour of config\color.sol and the interface palette derived from it; the start
// values are those the default data colour gives.
inline PaletteColour DataTextColour = {100, 100, 255};
inline PaletteColour LabelColour = {0, 0, 125};         // star names, constellation boundaries
inline PaletteColour FrameColour = {75, 75, 255};       // frames, titles, deep-sky names
inline PaletteColour HighlightColour = {175, 175, 255}; // hovered buttons and rows
inline PaletteColour ContrastColour = {130, 30, 160};   // the celestial grid and its labels
inline PaletteColour DarkColour = {50, 50, 255};        // constellation figures and their names
inline PaletteColour LightColour = {125, 125, 255};     // orbit lines

// The screen effects' resize of the bloom targets, which the loading box calls during start-up
// while bloom is loaded; the core points it at ResizeBloomEffects before the first box.
inline void (*ResizeBloomTargets)() = nullptr;

// ---- Display ----
inline uint8_t WindowedMode = 0;          // config\dspmod.sol begins with "wind"
inline float DisplayAspect = 1.33f;       // width / height of the screen
inline uint8_t DisplayAspect16x9 = 0;     // config\dspasp.sol: the wide modes of record 1
inline uint8_t DisplayAspect16x10 = 0;
inline uint8_t UserTipsOn = 1;            // 0 when config\usrtip.sol exists
// Line spacings in pixels: the head-up panels of the spaceship and the selector panels.
inline int32_t HudLineHeight = 0;
inline int32_t HudLineHeightTight = 0;
inline int32_t PanelLineHeight = 0;
// The y of the command handler's centred notices (its status line keeps its own).
inline int32_t NoticeLineY = 0;
// The near range the camera returns to after a close approach.
inline float NormalNearRange = 5.0f;
// Level 0 of image 1's texture, a screen-size overlay shown as sprite 1, into which single
// pixels are plotted: pixel (x, y) is at pixels + pitch * y + bytesPerPixel * x. From
// ClearPlottedPixels to the next Sync every store is marked with view.Wrote (PlotMarkerPixel
// does), so that the Sync uploads and draws only what changed.
struct MarkerSurfaceState {
  eng::ImageSurfaceView view;
  uint8_t* pixels = nullptr;
  int32_t pitch = 4096;
  int32_t bytesPerPixel = 0;
};
inline MarkerSurfaceState MarkerSurface;
inline int32_t ViewWidth = 640;
inline int32_t ViewHeight = 480;
inline int32_t ViewCentreX = 320;
inline int32_t ViewCentreY = 240;

// The pixels plotted since the star pass began, cleared at the next frame. A pixel that does
// not fit in the list is not plotted, so that none is left on the screen.
inline constexpr int kMarkerPixelCapacity = 1 << 19;
struct MarkerPixelList {
  int32_t count = 0;
  int32_t x[kMarkerPixelCapacity];
  int32_t y[kMarkerPixelCapacity];
};
inline MarkerPixelList MarkerPixels;
