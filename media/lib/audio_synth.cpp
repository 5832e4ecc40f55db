#include "media/lib/audio_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "media/lib/random.h"

namespace media {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Sine by table: the pieces run to tens of millions of samples.
class SineTable {
 public:
  SineTable() {
    for (size_t i = 0; i < kSize; ++i) table_[i] = float(std::sin(kTwoPi * double(i) / kSize));
  }
  // phase in cycles, any sign
  float operator()(double phase) const {
    double f = phase - std::floor(phase);
    return table_[size_t(f * kSize) & (kSize - 1)];
  }
  // phase already in [0, 1)
  float Unit(double phase) const { return table_[size_t(phase * kSize) & (kSize - 1)]; }

 private:
  static constexpr size_t kSize = 8192;
  std::array<float, kSize> table_;
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// A running sine: one table read and one addition per sample.
class Oscillator {
 public:
  Oscillator(double hz, double rate) : step_(hz / rate) {}
  float Next(const SineTable& sine) {
    float v = sine.Unit(phase_);
    phase_ += step_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return v;
  }

 private:
  double phase_ = 0;
  double step_;
};

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Scales as semitone steps above the key note.
constexpr int kScales[][7] = {
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 3, 5, 7, 8, 10},  // aeolian
    {0, 2, 4, 7, 9, 12, 14}, // pentatonic major (with octave steps)
    {0, 2, 4, 6, 7, 9, 11},  // lydian
};

void Normalise(std::vector<float>& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::abs(v));
  if (top <= 0) return;
  float k = peak / top;
  for (float& v : s) v *= k;
}

}  // namespace

std::vector<float> SynthClick(int sampleRate) {
  const size_t n = size_t(0.045 * sampleRate);
  std::vector<float> s(n);
  Rng rng(11);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / sampleRate;
    double attack = std::min(1.0, t / 0.0008);
    double body = std::exp(-t / 0.007) * (std::sin(kTwoPi * 1850 * t) + 0.45 * std::sin(kTwoPi * 3700 * t));
    double tick = std::exp(-t / 0.0015) * rng.Range(-1, 1);
    s[i] = float(attack * (0.8 * body + 0.35 * tick));
  }
  Normalise(s, 0.7f);
  return s;
}

std::vector<float> SynthStarLoop(int sampleRate, double seconds) {
  const size_t n = size_t(std::lround(seconds * sampleRate));
  const double cyclesPerSample = 1.0 / double(n);  // a partial of k cycles per loop
  std::vector<float> s(n, 0.0f);
  Rng rng(2);
  struct Partial {
    int cycles;
    double amplitude;
    double phase;
  };
  std::vector<Partial> partials;
  // The rumble: many partials between 35 and 260 Hz, louder towards the bottom.
  for (int k = int(35 * seconds); k <= int(260 * seconds); ++k)
    if (rng.Uniform() < 0.45) partials.push_back({k, rng.Range(0.5, 1.0) * 40.0 / (k / seconds), rng.Uniform()});
  // A faint seething band above it.
  for (int i = 0; i < 160; ++i)
    partials.push_back({int(rng.Range(700, 2400) * seconds), rng.Range(0.02, 0.05), rng.Uniform()});
  const SineTable& sine = Sine();
  for (const Partial& p : partials) {
    double step = p.cycles * cyclesPerSample;
    for (size_t i = 0; i < n; ++i) s[i] += float(p.amplitude * sine(p.phase + step * double(i)));
  }
  // A slow swell, also a whole number of cycles per loop.
  for (size_t i = 0; i < n; ++i)
    s[i] *= float(0.75 + 0.25 * sine(2.0 * double(i) * cyclesPerSample));
  Normalise(s, 0.6f);
  return s;
}

std::vector<float> SynthEngineHum(int sampleRate, double seconds) {
  const size_t n = size_t(std::lround(seconds * sampleRate));
  const double perSample = 1.0 / double(n);  // a partial of k cycles per loop
  std::vector<float> s(n, 0.0f);
  Rng rng(3);
  const SineTable& sine = Sine();
  // The hum: a 55 Hz fundamental and its harmonics, falling off; a whine near 1.3 kHz.
  struct Partial {
    int cycles;
    double amplitude, phase;
  };
  std::vector<Partial> partials;
  const int base = int(std::lround(55 * seconds));
  for (int h = 1; h <= 12; ++h) partials.push_back({base * h, 1.0 / h, rng.Uniform()});
  for (int i = 0; i < 6; ++i) partials.push_back({int(std::lround(rng.Range(1250, 1350) * seconds)), 0.03, rng.Uniform()});
  for (const Partial& p : partials) {
    const double step = p.cycles * perSample;
    for (size_t i = 0; i < n; ++i) s[i] += float(p.amplitude * sine(p.phase + step * double(i)));
  }
  // The turbines' pulse, eight beats a loop.
  for (size_t i = 0; i < n; ++i) s[i] *= float(0.8 + 0.2 * sine(8.0 * double(i) * perSample));
  Normalise(s, 0.5f);
  return s;
}

std::vector<float> SynthAmbient(uint32_t seed, int sampleRate, double seconds) {
  const size_t n = size_t(std::lround(seconds * sampleRate));
  std::vector<float> out(n, 0.0f);
  Rng rng(seed);
  const SineTable& sine = Sine();
  const double rate = sampleRate;
  const int* scale = kScales[rng.Below(4)];
  const double key = 36 + rng.Below(10);  // C2 ... A2

  // Drone: the key note, its octave and its fifth, breathing slowly.
  {
    Oscillator root(MidiHz(key), rate), octave(2 * MidiHz(key), rate), fifth(MidiHz(key + 7) * 1.002, rate);
    Oscillator breath(rng.Range(0.03, 0.07), rate);
    for (size_t i = 0; i < n; ++i) {
      float swell = 0.7f + 0.3f * breath.Next(sine);
      out[i] += swell * (0.30f * root.Next(sine) + 0.12f * octave.Next(sine) + 0.15f * fifth.Next(sine));
    }
  }

  // Pad: chords of four scale notes, each held 12 to 24 s with raised-cosine cross-fades.
  {
    const double fade = 4.0;
    double at = 0;
    while (at < seconds) {
      double hold = rng.Range(12, 24);
      int degree = rng.Below(7);
      size_t from = size_t(at * rate), to = std::min(n, size_t((at + hold + fade) * rate));
      size_t fadeIn = size_t(fade * rate), fadeOut = size_t(hold * rate);
      for (int v = 0; v < 4; ++v) {
        int d = degree + 2 * v;
        double f = MidiHz(key + 12 + scale[d % 7] + 12 * (d / 7));
        Oscillator a(f, rate), b(f * 1.0035, rate);
        float level = float(0.09 / (1 + 0.3 * v));
        for (size_t i = from; i < to; ++i) {
          size_t local = i - from;
          // 0.5 - 0.5 cos(pi x) as a table lookup: cos(pi x) = sin(pi x + pi / 2).
          float env = 1.0f;
          if (local < fadeIn) env = 0.5f - 0.5f * sine(double(local) / (2.0 * fadeIn) + 0.25);
          else if (local > fadeOut) env = 0.5f + 0.5f * sine(double(local - fadeOut) / (2.0 * fadeIn) + 0.25);
          out[i] += level * env * (a.Next(sine) + 0.6f * b.Next(sine));
        }
      }
      at += hold;
    }
  }

  // Bells: sparse high notes of the scale with long decays.
  {
    double at = rng.Range(2, 6);
    while (at < seconds - 1) {
      double f = MidiHz(key + 36 + scale[rng.Below(7)]);
      double decay = rng.Range(1.5, 3.5);
      float level = float(rng.Range(0.04, 0.09));
      size_t from = size_t(at * rate), to = std::min(n, size_t((at + 5 * decay) * rate));
      Oscillator a(f, rate), b(2.76 * f, rate);
      const float fall = float(std::exp(-1.0 / (decay * rate)));
      const float rise = float(1.0 / (0.01 * rate));
      float env = 1.0f, onset = 0.0f;
      for (size_t i = from; i < to; ++i) {
        onset = std::min(1.0f, onset + rise);
        out[i] += level * onset * env * (a.Next(sine) + 0.3f * b.Next(sine));
        env *= fall;
      }
      at += rng.Range(3, 9);
    }
  }

  // Breath: low-passed noise whose opening drifts.
  {
    Oscillator drift(rng.Range(0.01, 0.03), rate);
    const float base = float(330.0 / rate), swing = float(220.0 / rate);  // about 50 Hz +- 35 Hz
    float lp = 0;
    for (size_t i = 0; i < n; ++i) {
      float cut = base + swing * drift.Next(sine);
      lp += cut * (float(rng.Range(-1, 1)) - lp);
      out[i] += 0.5f * lp;
    }
  }

  Normalise(out, 0.55f);
  // Fade in over 3 s and out over the last 6 s.
  const double in = 3.0 * rate, outLength = 6.0 * rate;
  for (size_t i = 0; i < n; ++i) {
    double fadeIn = double(i) / in, fadeOut = double(n - i) / outLength;
    out[i] *= float(std::min({1.0, fadeIn, fadeOut}));
  }
  return out;
}

}  // namespace media
