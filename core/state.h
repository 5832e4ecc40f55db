// State of the simulator core proper: the frame loop and the music rotation. What the
// subsystems read lives in core/services/state.h.
#pragma once
#include <cstdint>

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
