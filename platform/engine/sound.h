// Sounds and music by number over OpenAL Soft, decoded by libsndfile (format by content).
// Without a sound device (a machine without audio, CI) the layer runs silently: every
// record, volume, speed and position is still kept, and playing sounds end after their
// length as if heard.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

struct SoundVoice;   // the OpenAL buffer and source of a loaded sound
struct MusicStream;  // the decoder and streaming source of a loaded music

struct SoundState {
  bool playing = false;
  bool looping = false;
  int volume = 100;     // percent
  int speedHz = 44100;  // playback rate; the sample rate until set
  bool is3d = false;
  float x = 0, y = 0, z = 0;
  float range = 1;      // 3D: full volume inside this distance
  int sampleRate = 44100;
  int channels = 1;
  int64_t frames = 0;
  int64_t startedMs = 0;  // when it was last started (the layer's steady clock)
  std::shared_ptr<SoundVoice> voice;
};

struct MusicState {
  bool playing = false;
  bool looping = false;
  int volume = 100;
  int sampleRate = 44100;
  int channels = 1;
  int64_t frames = 0;  // 0 when the format does not say
  std::shared_ptr<MusicStream> stream;
};

// Listener of the 3D sounds, in the engine's left-handed frame.
struct ListenerState {
  float x = 0, y = 0, z = 0;
  float ax = 0, ay = 0, az = 0;  // Euler degrees, the camera's XYZ order
};

// The records, refreshed (a sound that ran out is no longer playing); nullptr when missing.
SoundState* Sound(int number);
MusicState* Music(int number);
const ListenerState& Listener();

// Loads from bytes, for pack members read into memory. False (and the error number) when
// the bytes are no sound.
bool LoadSoundFromMemory(std::vector<uint8_t> bytes, int sound, bool is3d);
bool LoadMusicFromMemory(std::vector<uint8_t> bytes, int music);

// True while sounds reach a device; false when the layer runs silently.
bool AudioDeviceOpen();
// Multiplies every sound and music gain (1 = unchanged).
void SetMasterGain(float gain);
float MasterGain();
// Gain of an engine volume 0 ... 100: (v / 100)^2.
float VolumeGain(int volume);

}  // namespace plat

namespace plat::debug {
// What OpenAL holds for a sound's or a music's source; present false when the number is
// missing or the layer runs silently.
struct SourceReadback {
  bool present = false;
  bool playing = false;
  bool looping = false;
  bool relative = false;
  float pitch = 0, gain = 0, referenceDistance = 0;
  float x = 0, y = 0, z = 0;
  int bufferChannels = 0, bufferRate = 0;
};
SourceReadback SoundSource(int sound);
SourceReadback MusicSource(int music);
// OpenAL's listener: position, orientation (look then up) and gain.
struct ListenerReadback {
  bool present = false;
  float x = 0, y = 0, z = 0;
  float orientation[6] = {};
  float gain = 0;
};
ListenerReadback ListenerSource();
}  // namespace plat::debug

namespace plat::test {
// A record without audio, for tests of callers that only test, start and delete.
void MakeBareSound(int number);
void MakeBareMusic(int number);
}  // namespace plat::test

namespace eng {

// Any libsndfile format; replaces an existing sound. Failure: error number, no sound.
void LoadSound(const char* file, int sound);
// The same as a mono 3D source (OpenAL places mono sources only).
void Load3DSound(const char* file, int sound);
int SoundExists(int sound);
void DeleteSound(int sound);
// Plays once from the start, without waiting.
void PlaySound(int sound);
// Plays looping from the start.
void LoopSound(int sound);
void StopSound(int sound);
int SoundPlaying(int sound);
int SoundLooping(int sound);
void SetSoundVolume(int sound, int volume);
int SoundVolume(int sound);
// Playback rate in Hz, clamped to 100 ... 200000 as DirectSound did.
void SetSoundSpeed(int sound, int hz);
void PositionSound(int sound, float x, float y, float z);
void PositionListener(float x, float y, float z);
// Listener orientation from camera angles: it looks along the camera's forward axis.
void RotateListener(float ax, float ay, float az);
// Full-volume distance of every 3D sound, those loaded later included.
void SetSoundRangeAll(float range);

// Opens the stream (no full decode); replaces an existing music number. The file may be
// deleted at once: its bytes are kept.
void LoadMusic(const char* file, int music);
int MusicExists(int music);
void DeleteMusic(int music);
// Any number of music numbers play at once. A music that is not playing starts from the
// beginning; one that is playing goes on (and stops looping).
void PlayMusic(int music);
void LoopMusic(int music);
// Stops and rewinds.
void StopMusic(int music);
// 0 once a track that does not loop has played to its end.
int MusicPlaying(int music);
int MusicLooping(int music);
void SetMusicVolume(int music, int volume);

}  // namespace eng
