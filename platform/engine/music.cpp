// Music by number: each loaded music keeps its file's bytes and a decoder, and plays through
// its own streaming source, refilled by the layer's one streaming thread, so any number of
// tracks play at once.
#include <algorithm>
#include <string>

#include "platform/engine/audio_system.h"
#include "platform/engine/error.h"
#include "platform/engine/module_resets.h"

namespace {

using plat::MusicState;
using plat::MusicStream;
using plat::audio::System;

constexpr int kBufferCount = 4;
constexpr int64_t kBufferFrames = 8192;

System& Sys() { return System::Get(); }

MusicState* FindMusic(int n) {
  MusicState* m = Sys().musics.Find(n);
  if (!m) plat::SetFamilyError(plat::kFamilyMusic);
  return m;
}

ALenum Format(const MusicStream& s) { return s.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Up to kBufferFrames frames; a looping track goes on from its start.
int64_t Decode(MusicStream& s, std::vector<int16_t>& pcm) {
  pcm.resize(size_t(kBufferFrames) * size_t(s.channels));
  int64_t total = 0;
  bool rewound = false;
  while (total < kBufferFrames) {
    int64_t got = s.decoder.Read(pcm.data() + total * s.channels, kBufferFrames - total);
    if (got > 0) {
      total += got;
      rewound = false;
      continue;
    }
    // A track without samples would rewind for ever.
    if (!s.looping || rewound || !s.decoder.Rewind()) break;
    rewound = true;
  }
  return total;
}

// Back to the start with nothing queued.
void Reset(MusicStream& s) {
  if (s.source) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    s.idleBuffers = s.buffers;
  }
  s.decoder.Rewind();
  s.decodedToEnd = false;
}

void Halt(MusicStream& s) {
  std::lock_guard<std::mutex> lock(s.mutex);
  Reset(s);
  s.wanted = false;
  s.playing = false;
}

// Without a device a track ends after its length.
void Refresh(MusicState& m) {
  if (!m.stream) return;
  MusicStream& s = *m.stream;
  if (!s.source && s.playing && !s.looping && s.frames > 0 &&
      (plat::audio::SteadyMs() - s.silentStartMs) * s.sampleRate >= s.frames * 1000)
    s.playing = false;
  m.playing = s.playing;
  if (!m.playing) m.looping = false;
}

void Start(MusicState& m, bool loop) {
  m.playing = true;
  m.looping = loop;
  if (!m.stream) return;  // a bare record
  std::shared_ptr<MusicStream> stream = m.stream;
  MusicStream& s = *stream;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.wanted && s.playing) {
      s.looping = loop;
      if (loop && s.decodedToEnd) s.decodedToEnd = !s.decoder.Rewind();
      return;
    }
    Reset(s);
    s.looping = loop;
    s.wanted = true;
    s.playing = true;
    s.silentStartMs = plat::audio::SteadyMs();
    if (!s.source) return;
    // The first buffers go in at once, so the track is heard from this frame on.
    plat::audio::ServiceStream(s);
    if (!s.playing) return;
  }
  Sys().Stream(std::move(stream));
}

bool Load(std::shared_ptr<const plat::audio::Bytes> bytes, int n, const std::string& name) {
  auto stream = std::make_shared<MusicStream>();
  std::string error;
  if (!stream->decoder.Open(std::move(bytes), false, error)) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyMusic, "cannot load music " + name + ": " + error);
    return false;
  }
  stream->sampleRate = stream->decoder.sampleRate();
  stream->channels = stream->decoder.channels();
  stream->frames = stream->decoder.frames();
  if (Sys().EnsureDevice()) {
    alGetError();
    alGenSources(1, &stream->source);
    stream->buffers.resize(kBufferCount);
    alGenBuffers(kBufferCount, stream->buffers.data());
    stream->idleBuffers = stream->buffers;
    alSourcei(stream->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(stream->source, AL_ROLLOFF_FACTOR, 0);
    alSourcef(stream->source, AL_GAIN, plat::VolumeGain(100));
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
      plat::SetError(plat::kErrFamilyBase + plat::kFamilyMusic,
                     "cannot load music " + name + ": OpenAL error " + std::to_string(e));
      return false;
    }
  }
  if (MusicState* old = Sys().musics.Find(n); old && old->stream) Halt(*old->stream);
  MusicState m;
  m.sampleRate = stream->sampleRate;
  m.channels = stream->channels;
  m.frames = stream->frames;
  m.stream = std::move(stream);
  Sys().musics.Create(n, std::move(m));
  return true;
}

}  // namespace

namespace plat {

MusicStream::~MusicStream() {
  if (source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
  }
  if (!buffers.empty()) alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
}

MusicState* Music(int n) {
  MusicState* m = Sys().musics.Find(n);
  if (m) Refresh(*m);
  return m;
}

bool LoadMusicFromMemory(std::vector<uint8_t> bytes, int n) {
  return Load(std::make_shared<const audio::Bytes>(std::move(bytes)), n, "from memory as " + std::to_string(n));
}

}  // namespace plat

namespace plat::audio {

void ServiceStream(MusicStream& s) {
  if (!s.wanted || !s.source) return;
  ALint processed = 0;
  alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint b = 0;
    alSourceUnqueueBuffers(s.source, 1, &b);
    s.idleBuffers.push_back(b);
  }
  thread_local std::vector<int16_t> pcm;
  while (!s.idleBuffers.empty() && !s.decodedToEnd) {
    int64_t got = Decode(s, pcm);
    if (got <= 0) {
      s.decodedToEnd = true;
      break;
    }
    ALuint b = s.idleBuffers.back();
    s.idleBuffers.pop_back();
    alBufferData(b, Format(s), pcm.data(), ALsizei(got * s.channels * sizeof(int16_t)), s.sampleRate);
    alSourceQueueBuffers(s.source, 1, &b);
    if (got < kBufferFrames) s.decodedToEnd = true;
  }
  ALint state = AL_STOPPED, queued = 0;
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
  if (state == AL_PLAYING) return;
  if (queued > 0) {
    alSourcePlay(s.source);  // the start, or going on after the queue ran dry
  } else if (s.decodedToEnd) {
    s.wanted = false;
    s.playing = false;
  }
}

}  // namespace plat::audio

namespace plat::debug {

SourceReadback MusicSource(int n) {
  SourceReadback r;
  MusicState* m = Sys().musics.Find(n);
  if (!m || !m->stream || !m->stream->source) return r;
  ALuint src = m->stream->source;
  r.present = true;
  ALint state = 0, relative = 0;
  alGetSourcei(src, AL_SOURCE_STATE, &state);
  alGetSourcei(src, AL_SOURCE_RELATIVE, &relative);
  alGetSourcef(src, AL_PITCH, &r.pitch);
  alGetSourcef(src, AL_GAIN, &r.gain);
  r.playing = state == AL_PLAYING;
  r.looping = m->stream->looping;
  r.relative = relative != 0;
  r.bufferChannels = m->stream->channels;
  r.bufferRate = m->stream->sampleRate;
  return r;
}

}  // namespace plat::debug

namespace plat::test {
void MakeBareMusic(int n) { Sys().musics.Create(n); }
}  // namespace plat::test

namespace eng {

void LoadMusic(const char* file, int n) {
  auto bytes = std::make_shared<plat::audio::Bytes>();
  std::string name = file ? file : "";
  if (!plat::audio::ReadFileBytes(name, *bytes)) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyMusic, "cannot open music file " + name);
    return;
  }
  Load(std::move(bytes), n, name);
}

int MusicExists(int n) { return Sys().musics.Exists(n) ? 1 : 0; }

void DeleteMusic(int n) {
  if (MusicState* m = Sys().musics.Find(n); m && m->stream) Halt(*m->stream);
  Sys().musics.Erase(n);
}

void PlayMusic(int n) {
  if (auto* m = FindMusic(n)) Start(*m, false);
}
void LoopMusic(int n) {
  if (auto* m = FindMusic(n)) Start(*m, true);
}
void StopMusic(int n) {
  if (auto* m = FindMusic(n)) {
    m->playing = m->looping = false;
    if (m->stream) Halt(*m->stream);
  }
}
int MusicPlaying(int n) {
  MusicState* m = plat::Music(n);
  return m && m->playing ? 1 : 0;
}
int MusicLooping(int n) {
  MusicState* m = plat::Music(n);
  return m && m->looping ? 1 : 0;
}
void SetMusicVolume(int n, int v) {
  if (auto* m = FindMusic(n)) {
    m->volume = std::clamp(v, 0, 100);
    if (m->stream && m->stream->source) alSourcef(m->stream->source, AL_GAIN, plat::VolumeGain(m->volume));
  }
}

}  // namespace eng

namespace plat {
void ResetAudio() {
  audio::System& s = Sys();
  for (auto& [number, music] : s.musics)
    if (music.stream) Halt(*music.stream);
  s.Reset();
}
}  // namespace plat
