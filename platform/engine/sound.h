// Sounds and music by number: the layer's records of what is loaded and playing.
#pragma once

namespace plat {

struct SoundState {
  bool playing = false;
  bool looping = false;
  int volume = 100;     // percent
  int speedHz = 44100;  // playback rate
  bool is3d = false;
  float x = 0, y = 0, z = 0;
};

struct MusicState {
  bool playing = false;
  bool looping = false;
  int volume = 100;
};

SoundState* Sound(int number);
MusicState* Music(int number);

}  // namespace plat

namespace plat::test {
// A record without audio, for tests of callers that only test, start and delete.
void MakeBareSound(int number);
void MakeBareMusic(int number);
}  // namespace plat::test

namespace eng {

int SoundExists(int sound);
void DeleteSound(int sound);
void PlaySound(int sound);
void LoopSound(int sound);
void StopSound(int sound);
int SoundPlaying(int sound);
int SoundLooping(int sound);
void SetSoundVolume(int sound, int volume);
int SoundVolume(int sound);
// Playback rate in Hz, clamped to 100 ... 200000 as DirectSound did.
void SetSoundSpeed(int sound, int hz);

int MusicExists(int music);
void DeleteMusic(int music);
void PlayMusic(int music);
void LoopMusic(int music);
// Stops and rewinds.
void StopMusic(int music);
int MusicPlaying(int music);
int MusicLooping(int music);
void SetMusicVolume(int music, int volume);

}  // namespace eng
