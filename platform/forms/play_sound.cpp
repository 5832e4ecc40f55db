// The click sound: a sound file played to its end before the call returns, through the
// engine's sound layer on a number the dialog programs keep for it.
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/sound.h"
#include "platform/engine/timing.h"
#include "platform/forms/calls.h"
#include "platform/forms/winapi.h"
#include "platform/os/files.h"

namespace {

constexpr int kClickSound = 1;

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// The default sound: 0.15 s of 880 Hz with soft edges, as a 16-bit mono wave.
std::vector<uint8_t> DefaultBeep() {
  const int rate = 22050, n = rate * 15 / 100;
  std::vector<uint8_t> wav;
  wav.reserve(44 + 2 * size_t(n));
  auto tag = [&wav](const char* t) {
    for (int i = 0; i < 4; ++i) wav.push_back(uint8_t(t[i]));
  };
  tag("RIFF");
  PutLe(wav, 36 + 2 * n, 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, 1, 2);  // mono
  PutLe(wav, rate, 4);
  PutLe(wav, rate * 2, 4);
  PutLe(wav, 2, 2);
  PutLe(wav, 16, 2);
  tag("data");
  PutLe(wav, 2 * n, 4);
  for (int i = 0; i < n; ++i) {
    double edge = std::min(1.0, std::min(i, n - 1 - i) / 200.0);
    PutLe(wav, uint16_t(int16_t(9000 * edge * std::sin(2 * std::numbers::pi * 880.0 * i / rate))), 2);
  }
  return wav;
}

bool LoadFile(const std::string& file) {
  std::string bytes;
  if (file.empty() || !plat::ReadWholeFile(file, bytes)) return false;
  return plat::LoadSoundFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), kClickSound, false);
}

// Plays the loaded click and waits until it has ended. A stalled device must not hold the
// program for ever: the wait ends a second after the sound's length.
void PlayToEnd() {
  const plat::SoundState* s = plat::Sound(kClickSound);
  if (!s) return;
  int64_t length = s->sampleRate > 0 ? s->frames * 1000 / s->sampleRate : 0;
  int64_t limit = eng::TimerMs() + length + 1000;
  eng::PlaySound(kClickSound);
  while (eng::SoundPlaying(kClickSound) && eng::TimerMs() < limit) eng::Sleep(2);
  eng::StopSound(kClickSound);
}

}  // namespace

namespace win {

bool PlaySoundA(const char* name, intptr_t module, uint32_t flags) {
  std::string file = name ? name : "";
  forms::RecordCall("PlaySoundA " + file + " " + std::to_string(module) + " " + std::to_string(flags));
  bool played = LoadFile(file);
  if (!played && (flags & SND_NODEFAULT)) {
    forms::RecordCall("PlaySoundA ended: nothing played");
    return false;
  }
  if (!played) plat::LoadSoundFromMemory(DefaultBeep(), kClickSound, false);
  PlayToEnd();
  forms::RecordCall(std::string("PlaySoundA ended: ") + (played ? "file" : "default sound") +
                    (plat::AudioDeviceOpen() ? "" : ", no audio device"));
  return played;
}

}  // namespace win

namespace forms {

void CloseClickSound() { eng::DeleteSound(kClickSound); }

}  // namespace forms
