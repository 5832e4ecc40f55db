// The sounds loaded at start-up (or when music is switched on), the master volume, and the
// helpers the star passes use to load and place their 3D sounds. Pack members are loaded from
// memory: no extracted copy is left in the data folder when a load fails.
#include <cstdio>
#include <vector>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "core/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Each pack is paired with the name of its first member, which is passed over to reach the sound
// behind it, so the two constants must be changed together.
constexpr const char* kClickPack = "dat0001\\dat00711.orv";
constexpr const char* kClickSkipped = "dat0001\\music19.wav";
constexpr const char* kStarLoopPack = "dat0001\\dat13048.orv";
constexpr const char* kStarLoopSkipped = "dat0001\\media5.png";


// Holds each track from 1 to 15 once except 6, the overlay track, which stays out of the rotation.
constexpr int32_t kPlaylist[kPlaylistLength] = {5, 2, 3, 4, 7, 11, 8, 12, 9, 13, 10, 14, 1, 15};

// Start-up steps are logged only while the program starts.
void Tag(const char* tag) {
  if (StartupPhase == 1) LogBootTag(tag);
}

// When the member cannot be taken nothing is loaded and no error is raised, so the sound number
// may stay empty; ApplyMasterVolume therefore asks SoundExists first.
void LoadPackSound(const char* pack, const char* skipped, int sound, bool is3d) {
  std::vector<uint8_t> bytes;
  if (TakeSecondPackMember(pack, skipped, bytes)) plat::LoadSoundFromMemory(std::move(bytes), sound, is3d);
}

}  // namespace

// Uses file number 1, which must be free on entry. It is closed whether or not the member was
// taken, so the next pack can be opened under the same number.
bool TakeSecondPackMember(const char* pack, const char* skippedMember, std::vector<uint8_t>& bytes) {
  OpenPack(pack, 1);
  PackSkip(skippedMember);
  bool taken = TakePackMember(1, bytes);
  eng::CloseFile(1);
  return taken;
}

void LoadStartupSounds() {
  Tag("Msla");
  // Any LanguageFlag other than 0 gives the Spanish text. The escape \xFA ends at the s, which is
  // no hexadecimal digit.
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag == 0 ? "Loading music..." : "Cargando m\xFAsica...");
  // The percentages are fixed marks, not measurements; no music track is loaded in this function.
  for (int percent : {0, 10, 20}) ShowLoadingProgress(percent);

  if (ClickSoundOn) {
    if (!eng::SoundExists(ClickSound)) LoadPackSound(kClickPack, kClickSkipped, ClickSound, false);
    // Only a starting level: ApplyMasterVolume at the end scales the 95, so a MasterVolume of 0.5
    // gives int(47.5) = 47.
    eng::SetSoundVolume(ClickSound, 95);
  }
  ShowLoadingProgress(35);
  Tag("Mslb");
  ShowLoadingProgress(55);

  OverlayVariant = eng::Random(1) + 1;
  Tag("Mslc");
  for (int percent : {65, 75, 85, 90, 95, 100}) ShowLoadingProgress(percent);
  Tag("Msld");

  for (int i = 0; i < kPlaylistLength; ++i) PlaylistOrder[i] = kPlaylist[i];
  // The upper bound can be drawn, as with OverlayVariant above, so this gives 0 to 11 and never
  // the last two entries, tracks 1 and 15. Position 2, track 3, is replaced by position 0, track
  // 5.
  PlaylistPosition = eng::Random(11);
  if (PlaylistPosition == 2) PlaylistPosition = 0;
  Tag("Msic");

  if (StarSound3D) {
    LoadPackSound(kStarLoopPack, kStarLoopSkipped, StarLoopSound, true);
    eng::PositionListener(0, 0, 0);
    eng::SetSoundVolume(StarLoopSound, 0);
    for (int n = StarLoopCopySounds.first; n <= StarLoopCopySounds.last; ++n) {
      if (!eng::SoundExists(StarLoopCopySounds.Number(n))) LoadStarSound(n);
      // LoadStarSound already mutes a new copy; this also mutes one that was loaded before.
      // ApplyMasterVolume leaves the copies alone, so they stay at 0 here.
      eng::SetSoundVolume(StarLoopCopySounds.Number(n), 0);
    }
  }
  Tag("Ms3d");
  // Must come after the loads, since it skips sounds that do not exist yet. It also replaces the 0
  // given to StarLoopSound with its StarSoundVolume share.
  ApplyMasterVolume();
}

void ApplyMasterVolume() {
  for (int track = 1; track <= kMusicTrackCount; ++track)
    if (eng::MusicExists(track)) eng::SetMusicVolume(track, int(MasterVolume * 100));
  if (eng::SoundExists(ClickSound)) eng::SetSoundVolume(ClickSound, int(MasterVolume * 95));
  if (eng::SoundExists(StarLoopSound)) eng::SetSoundVolume(StarLoopSound, int(float(StarSoundVolume) * MasterVolume));
  if (SpaceshipModeActive && EngineSoundOn) {
    // The ship's engine is either a sound or a music, each with its own number and calls, so only
    // the kind in use is adjusted.
    if (EngineSoundIsWave) {
      if (eng::SoundExists(ShipEngineSound)) eng::SetSoundVolume(ShipEngineSound, int(MasterVolume * 100));
    } else if (eng::MusicExists(ShipEngineMusic)) {
      eng::SetMusicVolume(ShipEngineMusic, int(MasterVolume * 100));
    }
  }
}

// Takes a copy number within the range of StarLoopCopySounds, not a sound number. It does not test
// whether the copy is already loaded; LoadStartupSounds does that before calling.
void LoadStarSound(int n) {
  LoadPackSound(kStarLoopPack, kStarLoopSkipped, StarLoopCopySounds.Number(n), true);
  eng::SetSoundVolume(StarLoopCopySounds.Number(n), 0);
}

// Moves the sound from (x, y, z) towards the origin, where LoadStartupSounds puts the listener, by
// the given distance. For (30, 0, 40) and 10 the step is (-6, 0, -8), so the sound sits at (24, 0,
// 32). A distance beyond the point's own, here 50, carries it past the origin to the other side.
// Engine vector 12 is overwritten.
void PlaceSound3D(int sound, float x, float y, float z, float distance) {
  eng::SetVector3(12, -x, -y, -z);
  eng::NormalizeVector3(12, 12);
  eng::MultiplyVector3(12, distance);
  eng::PositionSound(sound, x + eng::GetXVector3(12), y + eng::GetYVector3(12), z + eng::GetZVector3(12));
}
