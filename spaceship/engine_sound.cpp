// The current spaceship's engine sound.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/services/resource_plan.h"
#include "platform/engine/sound.h"
#include "spaceship/spaceship.h"
#include "core/services/state.h"
#include "spaceship/state.h"

// Only a sound file inside the ship's own folder is taken; a refusal is logged by the resolver.
void LoadShipEngineSound() {
  const std::string path = ResolveShipPath(EngineSoundPath, ShipFileKind::kSound);
  if (!path.empty()) eng::LoadSound(path.c_str(), ShipEngineSound);
}

// ---- UpdateEngineSound ----

namespace {

// Played or looped while the view is on board (or the sound is heard outside), stopped
// otherwise.
template <typename Ops>
bool KeepPlaying(const Ops& ops) {
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  if (!d.EngineSoundOutside && ShipCameraView >= 3) {
    ops.stop();
    return false;
  }
  if (d.EngineSoundLoop) {
    if (!ops.looping()) ops.loop();
  } else if (!ops.playing()) {
    ops.play();
  }
  return true;
}

}  // namespace

void UpdateEngineSound() {
  if (!EngineSoundOn) return;
  const int n = ShipEngineSound;
  if (EngineSoundIsWave) {
    struct {
      int n;
      void stop() const { eng::StopSound(n); }
      bool looping() const { return eng::SoundLooping(n) != 0; }
      bool playing() const { return eng::SoundPlaying(n) != 0; }
      void loop() const { eng::LoopSound(n); }
      void play() const { eng::PlaySound(n); }
    } sound{n};
    if (!eng::SoundExists(n)) return;
    if (KeepPlaying(sound) && SpaceshipDefinition.EngineSoundPitch) {
      // No maximum thrust gives the lowest pitch rather than a division by zero.
      const double max = double(SpaceshipDefinition.MaxEnginePower) + 1;
      const double hz = max != 0 ? 44100 * (std::fabs(ShipThrust) + 1) / max : 0;
      eng::SetSoundSpeed(n, int(std::clamp(std::trunc(hz), 0.0, 1e9)));
    }
    return;
  }
  struct {
    int n;
    void stop() const { eng::StopMusic(n); }
    bool looping() const { return eng::MusicLooping(n) != 0; }
    bool playing() const { return eng::MusicPlaying(n) != 0; }
    void loop() const { eng::LoopMusic(n); }
    void play() const { eng::PlayMusic(n); }
  } music{n};
  if (eng::MusicExists(n)) KeepPlaying(music);
}
