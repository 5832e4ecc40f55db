// Sound files made on the spot for tests: a tone of the given length in any format
// libsndfile writes (WAV, FLAC, Ogg Vorbis, MP3 ...), returned as the file's bytes; and the
// media packs that carry them.
#pragma once
#include <sndfile.h>

#include <initializer_list>
#include <string>

#include "support/pack_bytes.h"

namespace testing_support {

// A 440 Hz tone; format is a libsndfile format (SF_FORMAT_WAV | SF_FORMAT_PCM_16 ...).
std::string EncodeTone(int format, int sampleRate, int channels, double seconds);
inline std::string WavTone(int sampleRate, int channels, double seconds) {
  return EncodeTone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, sampleRate, channels, seconds);
}

}  // namespace testing_support
