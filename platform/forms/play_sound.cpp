// The click sound: a wave file played to its end before the call returns.
#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/error.h"
#include "platform/engine/timing.h"
#include "platform/forms/calls.h"
#include "platform/forms/winapi.h"
#include "platform/os/files.h"

namespace {

struct Samples {
  std::vector<short> data;
  int channels = 1;
  int rate = 22050;
};

bool Decode(const std::string& path, Samples& out) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return false;
  if (info.channels < 1 || info.channels > 2 || info.frames <= 0 || info.samplerate <= 0) {
    sf_close(file);
    return false;
  }
  out.channels = info.channels;
  out.rate = info.samplerate;
  out.data.resize(size_t(info.frames) * size_t(info.channels));
  sf_count_t got = sf_readf_short(file, out.data.data(), info.frames);
  sf_close(file);
  out.data.resize(size_t(got) * size_t(info.channels));
  return got > 0;
}

// The default sound: 0.15 s of 880 Hz with soft edges.
Samples DefaultBeep() {
  Samples s;
  int n = s.rate * 15 / 100;
  s.data.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    double edge = std::min(1.0, std::min(i, n - 1 - i) / 200.0);
    s.data[size_t(i)] = short(9000 * edge * std::sin(2 * M_PI * 880.0 * i / s.rate));
  }
  return s;
}

ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;
bool g_tried = false;

bool OpenAudio() {
  if (g_tried) return g_context != nullptr;
  g_tried = true;
  g_device = alcOpenDevice(nullptr);
  if (!g_device) {
    plat::Log("click sound: no audio device");
    return false;
  }
  g_context = alcCreateContext(g_device, nullptr);
  if (!g_context || !alcMakeContextCurrent(g_context)) {
    plat::Log("click sound: no audio context");
    if (g_context) alcDestroyContext(g_context);
    alcCloseDevice(g_device);
    g_context = nullptr;
    g_device = nullptr;
    return false;
  }
  return true;
}

// Plays on a private source and waits until it has stopped.
void PlayToEnd(const Samples& s) {
  if (!OpenAudio()) return;
  alcMakeContextCurrent(g_context);
  ALuint buffer = 0, source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, s.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data.data(),
               ALsizei(s.data.size() * sizeof(short)), s.rate);
  alGenSources(1, &source);
  alSourcei(source, AL_BUFFER, ALint(buffer));
  alSourcePlay(source);
  // A stalled device must not hold the program for ever: wait the sound's length and a second.
  int64_t limit = eng::TimerMs() + int64_t(s.data.size() / size_t(s.channels)) * 1000 / s.rate + 1000;
  ALint state = AL_PLAYING;
  while (state == AL_PLAYING && eng::TimerMs() < limit) {
    eng::Sleep(2);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
  }
  alSourceStop(source);
  alDeleteSources(1, &source);
  alDeleteBuffers(1, &buffer);
}

}  // namespace

namespace win {

bool PlaySoundA(const char* name, intptr_t module, uint32_t flags) {
  std::string file = name ? name : "";
  forms::RecordCall("PlaySoundA " + file + " " + std::to_string(module) + " " + std::to_string(flags));
  Samples samples;
  bool played = !file.empty() && Decode(plat::MapPath(file), samples);
  if (!played && (flags & SND_NODEFAULT)) {
    forms::RecordCall("PlaySoundA ended: nothing played");
    return false;
  }
  if (!played) samples = DefaultBeep();
  PlayToEnd(samples);
  forms::RecordCall(std::string("PlaySoundA ended: ") + (played ? "file" : "default sound") +
                    (g_context ? "" : ", no audio device"));
  return played;
}

}  // namespace win

namespace forms {

void CloseClickSound() {
  if (g_context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(g_context);
  }
  if (g_device) alcCloseDevice(g_device);
  g_context = nullptr;
  g_device = nullptr;
  g_tried = false;
}

}  // namespace forms
