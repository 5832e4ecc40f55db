// Sounds by number: one OpenAL buffer and source each, the whole sound decoded at load.
#include <algorithm>
#include <string>

#include "platform/engine/audio_system.h"
#include "platform/engine/error.h"

namespace {

using plat::SoundState;
using plat::audio::System;

System& Sys() { return System::Get(); }

SoundState* FindSound(int n) {
  SoundState* s = Sys().sounds.Find(n);
  if (!s) plat::SetFamilyError(plat::kFamilySound);
  return s;
}

ALuint Source(const SoundState& s) { return s.voice ? s.voice->source : 0; }

void ApplyGain(const SoundState& s) {
  if (ALuint src = Source(s)) alSourcef(src, AL_GAIN, plat::VolumeGain(s.volume));
}

void ApplyPitch(const SoundState& s) {
  if (ALuint src = Source(s)) alSourcef(src, AL_PITCH, float(s.speedHz) / float(s.sampleRate));
}

void ApplyPlacement(const SoundState& s) {
  ALuint src = Source(s);
  if (!src) return;
  if (s.is3d) {
    alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(src, AL_POSITION, s.x, s.y, -s.z);  // left-handed to OpenAL's right-handed
    alSourcef(src, AL_REFERENCE_DISTANCE, s.range);
  } else {
    // A plain sound is heard the same wherever the listener is.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(src, AL_POSITION, 0, 0, 0);
    alSourcef(src, AL_ROLLOFF_FACTOR, 0);
  }
}

// A sound that played once to its end is no longer playing. Without a device its end comes
// after its length at its speed.
void Refresh(SoundState& s) {
  if (!s.playing || s.looping) return;
  if (ALuint src = Source(s)) {
    ALint state = AL_STOPPED;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) s.playing = false;
  } else if (s.frames > 0) {
    int64_t elapsed = plat::audio::SteadyMs() - s.startedMs;
    if (elapsed * s.speedHz >= s.frames * 1000) s.playing = false;
  }
}

void Start(SoundState& s, bool loop) {
  s.playing = true;
  s.looping = loop;
  s.startedMs = plat::audio::SteadyMs();
  if (ALuint src = Source(s)) {
    alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourceRewind(src);
    alSourcePlay(src);
  }
}

bool Load(std::shared_ptr<const plat::audio::Bytes> bytes, int n, bool is3d, const std::string& name) {
  plat::audio::Pcm pcm;
  std::string error;
  if (!plat::audio::DecodeAll(std::move(bytes), is3d, pcm, error)) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilySound, "cannot load sound " + name + ": " + error);
    return false;
  }
  SoundState s;
  s.is3d = is3d;
  s.sampleRate = s.speedHz = pcm.sampleRate;
  s.channels = pcm.channels;
  s.frames = pcm.frames();
  s.range = Sys().range;
  if (Sys().EnsureDevice()) {
    auto voice = std::make_shared<plat::SoundVoice>();
    alGetError();
    alGenBuffers(1, &voice->buffer);
    alBufferData(voice->buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 ALsizei(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    alGenSources(1, &voice->source);
    alSourcei(voice->source, AL_BUFFER, ALint(voice->buffer));
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
      plat::SetError(plat::kErrFamilyBase + plat::kFamilySound,
                     "cannot load sound " + name + ": OpenAL error " + std::to_string(e));
      return false;
    }
    s.voice = std::move(voice);
  }
  SoundState& made = Sys().sounds.Create(n, std::move(s));
  ApplyGain(made);
  ApplyPitch(made);
  ApplyPlacement(made);
  return true;
}

void LoadFile(const char* file, int n, bool is3d) {
  auto bytes = std::make_shared<plat::audio::Bytes>();
  std::string name = file ? file : "";
  if (!plat::audio::ReadFileBytes(name, *bytes)) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilySound, "cannot open sound file " + name);
    return;
  }
  Load(std::move(bytes), n, is3d, name);
}

}  // namespace

namespace plat {

SoundVoice::~SoundVoice() {
  // The source lets go of the buffer before the buffer can go.
  if (source) alDeleteSources(1, &source);
  if (buffer) alDeleteBuffers(1, &buffer);
}

SoundState* Sound(int n) {
  SoundState* s = Sys().sounds.Find(n);
  if (s) Refresh(*s);
  return s;
}

const ListenerState& Listener() { return Sys().listener; }

bool LoadSoundFromMemory(std::vector<uint8_t> bytes, int n, bool is3d) {
  return Load(std::make_shared<const audio::Bytes>(std::move(bytes)), n, is3d,
              "from memory as " + std::to_string(n));
}

}  // namespace plat

namespace plat::debug {

SourceReadback SoundSource(int n) {
  SourceReadback r;
  SoundState* s = Sys().sounds.Find(n);
  ALuint src = s ? Source(*s) : 0;
  if (!src) return r;
  r.present = true;
  ALint state = 0, looping = 0, relative = 0, channels = 0, rate = 0;
  alGetSourcei(src, AL_SOURCE_STATE, &state);
  alGetSourcei(src, AL_LOOPING, &looping);
  alGetSourcei(src, AL_SOURCE_RELATIVE, &relative);
  alGetSourcef(src, AL_PITCH, &r.pitch);
  alGetSourcef(src, AL_GAIN, &r.gain);
  alGetSourcef(src, AL_REFERENCE_DISTANCE, &r.referenceDistance);
  alGetSource3f(src, AL_POSITION, &r.x, &r.y, &r.z);
  alGetBufferi(s->voice->buffer, AL_CHANNELS, &channels);
  alGetBufferi(s->voice->buffer, AL_FREQUENCY, &rate);
  r.playing = state == AL_PLAYING;
  r.looping = looping != 0;
  r.relative = relative != 0;
  r.bufferChannels = channels;
  r.bufferRate = rate;
  return r;
}

ListenerReadback ListenerSource() {
  ListenerReadback r;
  if (!Sys().DeviceOpen()) return r;
  r.present = true;
  alGetListener3f(AL_POSITION, &r.x, &r.y, &r.z);
  alGetListenerfv(AL_ORIENTATION, r.orientation);
  alGetListenerf(AL_GAIN, &r.gain);
  return r;
}

}  // namespace plat::debug

namespace plat::test {
void MakeBareSound(int n) { Sys().sounds.Create(n); }
}  // namespace plat::test

namespace eng {

void LoadSound(const char* file, int n) { LoadFile(file, n, false); }
void Load3DSound(const char* file, int n) { LoadFile(file, n, true); }

int SoundExists(int n) { return Sys().sounds.Exists(n) ? 1 : 0; }
void DeleteSound(int n) { Sys().sounds.Erase(n); }

void PlaySound(int n) {
  if (auto* s = FindSound(n)) Start(*s, false);
}
void LoopSound(int n) {
  if (auto* s = FindSound(n)) Start(*s, true);
}
void StopSound(int n) {
  if (auto* s = FindSound(n)) {
    s->playing = s->looping = false;
    if (ALuint src = Source(*s)) alSourceStop(src);
  }
}
int SoundPlaying(int n) {
  SoundState* s = plat::Sound(n);
  return s && s->playing ? 1 : 0;
}
int SoundLooping(int n) {
  SoundState* s = plat::Sound(n);
  return s && s->looping ? 1 : 0;
}

void SetSoundVolume(int n, int v) {
  if (auto* s = FindSound(n)) {
    s->volume = std::clamp(v, 0, 100);
    ApplyGain(*s);
  }
}
int SoundVolume(int n) {
  SoundState* s = Sys().sounds.Find(n);
  return s ? s->volume : 0;
}
void SetSoundSpeed(int n, int hz) {
  if (auto* s = FindSound(n)) {
    s->speedHz = std::clamp(hz, 100, 200000);
    ApplyPitch(*s);
  }
}

void PositionSound(int n, float x, float y, float z) {
  if (auto* s = FindSound(n)) {
    s->x = x;
    s->y = y;
    s->z = z;
    if (s->is3d) ApplyPlacement(*s);
  }
}

void PositionListener(float x, float y, float z) {
  auto& l = Sys().listener;
  l.x = x;
  l.y = y;
  l.z = z;
  Sys().ApplyListener();
}

void RotateListener(float ax, float ay, float az) {
  auto& l = Sys().listener;
  l.ax = ax;
  l.ay = ay;
  l.az = az;
  Sys().ApplyListener();
}

void SetSoundRangeAll(float range) {
  Sys().range = std::max(0.0f, range);
  for (auto& [number, s] : Sys().sounds)
    if (s.is3d) {
      s.range = Sys().range;
      ApplyPlacement(s);
    }
}

}  // namespace eng
