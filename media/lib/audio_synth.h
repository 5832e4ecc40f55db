// The system's own sounds, synthesised: the interface click, the star loop (a rumble that
// repeats without a seam) and the ambient music pieces. Mono float samples in -1 ... 1; the
// same seed always gives the same samples.
#pragma once
#include <cstdint>
#include <vector>

namespace media {

// A short bright tick of about 45 ms.
std::vector<float> SynthClick(int sampleRate);

// A low stellar rumble whose last sample runs on into its first: every partial completes a
// whole number of cycles in the loop.
std::vector<float> SynthStarLoop(int sampleRate, double seconds);

// The ship's engine: a low hum with a pulse of its turbines that loops without a seam, as
// the star loop does.
std::vector<float> SynthEngineHum(int sampleRate, double seconds);

// A slow ambient piece: a drone, drifting pad chords in a key drawn from the seed, sparse
// bell tones and a breath of filtered noise, faded in and out. Exactly seconds long.
std::vector<float> SynthAmbient(uint32_t seed, int sampleRate, double seconds);

}  // namespace media
