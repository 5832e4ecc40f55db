#include "platform/engine/sound.h"

#include <algorithm>

#include "platform/engine/error.h"
#include "platform/engine/registry.h"

namespace {

plat::Registry<plat::SoundState>& Sounds() {
  static plat::Registry<plat::SoundState> r;
  return r;
}
plat::Registry<plat::MusicState>& Musics() {
  static plat::Registry<plat::MusicState> r;
  return r;
}

plat::SoundState* FindSound(int n) {
  plat::SoundState* s = Sounds().Find(n);
  if (!s) plat::SetFamilyError(plat::kFamilySound);
  return s;
}
plat::MusicState* FindMusic(int n) {
  plat::MusicState* m = Musics().Find(n);
  if (!m) plat::SetFamilyError(plat::kFamilyMusic);
  return m;
}

}  // namespace

namespace plat {
SoundState* Sound(int n) { return Sounds().Find(n); }
MusicState* Music(int n) { return Musics().Find(n); }
}  // namespace plat

namespace plat::test {
void MakeBareSound(int n) { Sounds().Create(n); }
void MakeBareMusic(int n) { Musics().Create(n); }
}  // namespace plat::test

namespace eng {

int SoundExists(int n) { return Sounds().Exists(n) ? 1 : 0; }
void DeleteSound(int n) { Sounds().Erase(n); }
void PlaySound(int n) {
  if (auto* s = FindSound(n)) {
    s->playing = true;
    s->looping = false;
  }
}
void LoopSound(int n) {
  if (auto* s = FindSound(n)) {
    s->playing = true;
    s->looping = true;
  }
}
void StopSound(int n) {
  if (auto* s = FindSound(n)) s->playing = s->looping = false;
}
int SoundPlaying(int n) {
  auto* s = Sounds().Find(n);
  return s && s->playing ? 1 : 0;
}
int SoundLooping(int n) {
  auto* s = Sounds().Find(n);
  return s && s->looping ? 1 : 0;
}
void SetSoundVolume(int n, int v) {
  if (auto* s = FindSound(n)) s->volume = std::clamp(v, 0, 100);
}
int SoundVolume(int n) {
  auto* s = Sounds().Find(n);
  return s ? s->volume : 0;
}
void SetSoundSpeed(int n, int hz) {
  if (auto* s = FindSound(n)) s->speedHz = std::clamp(hz, 100, 200000);
}

int MusicExists(int n) { return Musics().Exists(n) ? 1 : 0; }
void DeleteMusic(int n) { Musics().Erase(n); }
void PlayMusic(int n) {
  if (auto* m = FindMusic(n)) {
    m->playing = true;
    m->looping = false;
  }
}
void LoopMusic(int n) {
  if (auto* m = FindMusic(n)) {
    m->playing = true;
    m->looping = true;
  }
}
void StopMusic(int n) {
  if (auto* m = FindMusic(n)) m->playing = m->looping = false;
}
int MusicPlaying(int n) {
  auto* m = Musics().Find(n);
  return m && m->playing ? 1 : 0;
}
int MusicLooping(int n) {
  auto* m = Musics().Find(n);
  return m && m->looping ? 1 : 0;
}
void SetMusicVolume(int n, int v) {
  if (auto* m = FindMusic(n)) m->volume = std::clamp(v, 0, 100);
}

}  // namespace eng
