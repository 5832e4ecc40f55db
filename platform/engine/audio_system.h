// Inside the audio layer: the OpenAL device, the registries of sounds and music, and the
// one streaming thread that refills the music sources. Not for callers outside the layer.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/audio_decode.h"
#include "platform/engine/registry.h"
#include "platform/engine/sound.h"

namespace plat {

struct SoundVoice {
  ALuint buffer = 0;
  ALuint source = 0;
  ~SoundVoice();
};

// A music number's stream. The main thread and the streaming thread both touch it under
// `mutex`; `playing` and `looping` are also readable without it.
struct MusicStream {
  std::mutex mutex;
  audio::StreamDecoder decoder;
  int sampleRate = 44100;
  int channels = 1;
  int64_t frames = 0;
  ALuint source = 0;
  std::vector<ALuint> buffers;      // all of them
  std::vector<ALuint> idleBuffers;  // not queued
  bool wanted = false;              // started and not yet stopped or ended
  bool decodedToEnd = false;        // the last samples are queued
  std::atomic<bool> playing{false};
  std::atomic<bool> looping{false};
  int64_t silentStartMs = 0;        // silent layer: when it was started
  ~MusicStream();
};

}  // namespace plat

namespace plat::audio {

class System {
 public:
  static System& Get();
  ~System();
  // Everything as before the first sound: the streaming thread ended, every sound and music
  // deleted, the device closed (the next use opens it again), the listener at the origin.
  void Reset();

  // Opens the default device on the first call; false from then on when there is none.
  bool EnsureDevice();
  bool DeviceOpen() const { return context_ != nullptr; }

  // Puts the listener's position, orientation and gain into OpenAL.
  void ApplyListener();

  // Hands a started stream to the streaming thread (started on first use).
  void Stream(std::shared_ptr<MusicStream> stream);

  Registry<SoundState> sounds;
  Registry<MusicState> musics;
  ListenerState listener;
  float masterGain = 1;
  float range = 1;

 private:
  System() = default;
  void StreamingLoop();
  void Close();

  bool tried_ = false;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;

  std::mutex listMutex_;
  std::condition_variable wake_;
  std::vector<std::shared_ptr<MusicStream>> streams_;
  bool stop_ = false;
  std::thread thread_;
};

// Milliseconds of a steady clock, for the silent layer's idea of when a sound has ended.
int64_t SteadyMs();

// One refill of a stream: queues decoded buffers, restarts after an underrun, and marks the
// end of a track that does not loop. Called with the stream's mutex held.
void ServiceStream(MusicStream& stream);

}  // namespace plat::audio
