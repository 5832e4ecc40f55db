// Mono samples written as a sound file in memory through libsndfile (WAV, MP3, Ogg ...).
#pragma once
#include <sndfile.h>

#include <string>
#include <vector>

namespace media {

// Whether this libsndfile can write the format (an MP3 writer needs LAME) at that rate.
bool CanEncode(int format, int sampleRate);

// The file's bytes. compression (0 best ... 1 smallest) applies to the lossy formats, at a
// constant bit rate when asked (1 then gives the coder's lowest rate). Throws MediaError when
// libsndfile refuses.
std::string EncodeMono(const std::vector<float>& samples, int sampleRate, int format, double compression = 0.5,
                       bool constantBitrate = false);

}  // namespace media
