// The music rotation: fourteen tracks in a fixed order, each loaded when its turn comes and
// deleted when it has played, with the ambient track 6 laid over a track that has passed its
// overlay threshold.
#include <vector>

#include "core/core.h"
#include "core/services/state.h"
#include "core/state.h"
#include "platform/engine/engine.h"

namespace {

struct MusicTrack {
  const char* pack;
  const char* skippedMember;
  int32_t lengthMs;
  int32_t overlayThresholdMs;  // rotation tracks only
};

// By music number; track 6 (the overlay) has two recordings, the second in kOverlayVariant2.
const MusicTrack kTracks[kMusicTrackCount + 1] = {
    {},
    {"dat0001\\dat00707.orv", "dat0001\\music11.wav", 141000, 56400},
    {"dat0001\\dat00708.orv", "dat0001\\music13.wav", 69000, 27600},
    {"dat0001\\dat00709.orv", "dat0001\\music15.wav", 300000, 180000},
    {"dat0001\\dat00710.orv", "dat0001\\music17.wav", 279000, 111600},
    {"dat0001\\dat00712.orv", "dat0001\\bitmap1.bmp", 600000, 360000},
    {"dat0001\\dat00713.orv", "dat0001\\bitmap3.bmp", 180000, 0},
    {"dat0001\\dat00715.orv", "dat0001\\bitmap7.bmp", 480000, 400000},
    {"dat0001\\dat00716.orv", "dat0001\\bitmap9.bmp", 375000, 250000},
    {"dat0001\\dat00717.orv", "dat0001\\bitmap11.bmp", 480000, 400000},
    {"dat0001\\dat00718.orv", "dat0001\\bitmap13.bmp", 375000, 250000},
    {"dat0001\\dat00719.orv", "dat0001\\bitmap15.bmp", 375000, 250000},
    {"dat0001\\dat00720.orv", "dat0001\\bitmap17.bmp", 375000, 250000},
    {"dat0001\\dat00721.orv", "dat0001\\bitmap19.bmp", 375000, 250000},
    {"dat0001\\dat00722.orv", "dat0001\\media1.png", 375000, 250000},
    {"dat0001\\dat13053.orv", "dat0001\\media2.png", 435600, 396000},
};
const MusicTrack kOverlayVariant2 = {"dat0001\\dat00714.orv", "dat0001\\bitmap5.bmp", 180000, 0};

// The order in which the end of each track is looked for.
constexpr int kEndCheckOrder[kMusicTrackCount] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6};

constexpr int64_t kGapAfterTrackOneMs = 30000;
constexpr int64_t kOverlayDelayAfterTrackOneMs = 15000;

void LoadTrack(const MusicTrack& track, int music) {
  std::vector<uint8_t> bytes;
  if (TakeSecondPackMember(track.pack, track.skippedMember, bytes)) plat::LoadMusicFromMemory(std::move(bytes), music);
}

void Start(int music, int64_t now) {
  ApplyMasterVolume();
  eng::StopMusic(music);
  eng::PlayMusic(music);
  MusicTrackStart[music] = now;
}

bool NothingPlays() {
  for (int track = 1; track <= kMusicTrackCount; ++track)
    if (MusicTrackStart[track] != 0) return false;
  return true;
}

// Every rotation track has passed its overlay threshold (one not playing counts with all of now).
bool RotationPastThresholds(int64_t now) {
  for (int track = 1; track <= kMusicTrackCount; ++track)
    if (track != kOverlayTrack && now - MusicTrackStart[track] <= kTracks[track].overlayThresholdMs) return false;
  return true;
}

}  // namespace

void UpdateMusicPlaylist() {
  const int64_t now = FrameTime;

  for (int track : kEndCheckOrder) {
    int64_t& start = MusicTrackStart[track];
    if (start == 0 || now - start <= kTracks[track].lengthMs) continue;
    start = 0;
    if (track == 1) TrackOneEndTime = now;
    if (track == kOverlayTrack) OverlayPlaying = 0;
    if (eng::MusicExists(track)) {
      eng::StopMusic(track);
      eng::DeleteMusic(track);
    }
  }

  if (NothingPlays() && now - TrackOneEndTime > kGapAfterTrackOneMs) {
    if (++PlaylistPosition > kPlaylistLength - 1) PlaylistPosition = 0;
    int track = PlaylistOrder[PlaylistPosition];
    // An order that was never filled names no track.
    if (track < 1 || track > kMusicTrackCount) return;
    if (!eng::MusicExists(track)) LoadTrack(kTracks[track], track);
    Start(track, now);
    for (int other = 1; other <= kMusicTrackCount; ++other)
      if (other != track) MusicTrackStart[other] = 0;
    return;
  }

  if (!OverlayPlaying && MusicTrackStart[kOverlayTrack] == 0 && now - TrackOneEndTime > kOverlayDelayAfterTrackOneMs &&
      RotationPastThresholds(now)) {
    if (!eng::MusicExists(kOverlayTrack))
      LoadTrack(OverlayVariant == 2 ? kOverlayVariant2 : kTracks[kOverlayTrack], kOverlayTrack);
    OverlayVariant = eng::Random(1) + 1;
    Start(kOverlayTrack, now);
    OverlayPlaying = 1;
  }
}

void FadeOutMusic() {
  for (int track = 1; track <= kMusicTrackCount; ++track)
    if (eng::MusicExists(track)) eng::DeleteMusic(track);
}

void SkipToNextSong() {
  for (int track = 1; track <= kMusicTrackCount; ++track)
    if (eng::MusicExists(track)) eng::StopMusic(track);
  // Nothing plays and the pause after track 1 has passed: the next pass starts the next track.
  for (int track = 1; track <= kMusicTrackCount; ++track) MusicTrackStart[track] = 0;
  OverlayPlaying = 0;
  TrackOneEndTime = FrameTime - kGapAfterTrackOneMs - 1;
  FadeOutMusic();
}
