// State of the simulator core proper: the main routine, the key poller, the frame loop and
// the music rotation. What the subsystems read lives in core/services/state.h.
#pragma once
#include <cstdint>
#include <list>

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
inline int64_t ThrottleSlots[kThrottleSlotCount] = {};
inline float CameraAngles[3] = {};
inline uint8_t RebaseRequested = 0;
inline uint8_t RebaseArmed = 1;

// ---- Music playlist ----
// Music numbers of the rotation and the overlay track.
inline constexpr int kMusicTrackCount = 15;
inline constexpr int kOverlayTrack = 6;
inline constexpr int kPlaylistLength = 14;
// FrameTime at which each track 1 ... 15 was started, 0 while it is not playing ([0] unused).
inline int64_t MusicTrackStart[kMusicTrackCount + 1] = {};
inline int32_t PlaylistOrder[kPlaylistLength] = {};
inline int32_t PlaylistPosition = 0;  // index into PlaylistOrder of the track last started
inline int32_t OverlayVariant = 0;    // 1 or 2: the recording music 6 is loaded from next
inline uint8_t OverlayPlaying = 0;
inline int64_t TrackOneEndTime = 0;   // FrameTime at which track 1 last ended by itself
