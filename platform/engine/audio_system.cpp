/*
 * Owns the OpenAL device and context and runs one background thread that keeps music streams
 * filled. EnsureDevice opens the device on first use, and later calls repeat that outcome until
 * Reset. Stream puts a stream on a list guarded by listMutex_; StreamingLoop works from a copy of
 * the list and takes a stream's own mutex only after letting go of the list's. Gain and listener
 * values are stored even without a device and reach OpenAL when one opens.
 */
#include "platform/engine/audio_system.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/error.h"
#include "platform/engine/vecmat.h"
#include "platform/os/hooks.h"

namespace plat::audio {

System& System::Get() {
  static System system;
  return system;
}

System::~System() { Close(); }

// The thread is joined before the registries are cleared, and stop_ is set under the lock so a
// thread about to wait cannot miss it. tried_ stays set, so the device can open again only after
// Reset.
void System::Close() {
  {
    std::lock_guard<std::mutex> lock(listMutex_);
    stop_ = true;
    streams_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Sources and buffers go while the context is still current.
  musics.Clear();
  sounds.Clear();
  if (context_) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
}

void System::Reset() {
  Close();
  stop_ = false;
  tried_ = false;
  listener = {};
  masterGain = 1;
  range = 1;
}

bool System::EnsureDevice() {
  if (tried_) return DeviceOpen();
  tried_ = true;
  if (hooks::soundDeviceAvailable && !hooks::soundDeviceAvailable()) {
    Log("no sound device: sounds and music run silently");
    return false;
  }
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    Log("no sound device: sounds and music run silently");
    return false;
  }
  context_ = alcCreateContext(device_, nullptr);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    Log("no sound context: sounds and music run silently");
    if (context_) alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  ApplyListener();
  return true;
}

void System::ApplyListener() {
  if (!DeviceOpen()) return;
  // The engine's frame is left-handed, OpenAL's right-handed: z changes sign.
  Mat4 r = RotationXyzDegrees(listener.ax, listener.ay, listener.az);
  // Row 2 of the rotation is the look and row 1 the up vector: an unturned listener gives look (0,
  // 0, -1) and up (0, 1, 0).
  float orientation[6] = {r.m[2][0], r.m[2][1], -r.m[2][2], r.m[1][0], r.m[1][1], -r.m[1][2]};
  alListener3f(AL_POSITION, listener.x, listener.y, -listener.z);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, masterGain);
}

// `playing` must already be set, or the loop's next sweep drops the stream again.
void System::Stream(std::shared_ptr<MusicStream> stream) {
  {
    std::lock_guard<std::mutex> lock(listMutex_);
    if (std::find(streams_.begin(), streams_.end(), stream) == streams_.end())
      streams_.push_back(std::move(stream));
    if (!thread_.joinable()) thread_ = std::thread([this] { StreamingLoop(); });
  }
  wake_.notify_all();
}

void System::StreamingLoop() {
  std::vector<std::shared_ptr<MusicStream>> work;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(listMutex_);
      // A stream that stopped, ended or was deleted leaves the list.
      std::erase_if(streams_, [](const std::shared_ptr<MusicStream>& s) { return !s->playing; });
      if (streams_.empty()) wake_.wait(lock, [this] { return stop_ || !streams_.empty(); });
      if (stop_) return;
      work = streams_;
    }
    for (auto& s : work) {
      std::lock_guard<std::mutex> lock(s->mutex);
      ServiceStream(*s);
    }
    // References go before the sleep, so a deleted stream is not kept alive through it.
    work.clear();
    std::unique_lock<std::mutex> lock(listMutex_);
    // A stop cuts this wait short; a newly added stream does not.
    wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
    if (stop_) return;
  }
}

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace plat::audio

namespace plat {

bool AudioDeviceOpen() { return audio::System::Get().EnsureDevice(); }

void SetMasterGain(float gain) {
  auto& sys = audio::System::Get();
  sys.masterGain = std::max(0.0f, gain);
  if (sys.DeviceOpen()) alListenerf(AL_GAIN, sys.masterGain);
}

float MasterGain() { return audio::System::Get().masterGain; }

// Squares the fraction: 50 gives 0.25, and 150 is clamped to 100 and gives 1.
float VolumeGain(int volume) {
  float v = float(std::clamp(volume, 0, 100)) / 100.0f;
  return v * v;
}

}  // namespace plat
