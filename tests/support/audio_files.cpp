#include "support/audio_files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace testing_support {

std::string EncodeTone(int format, int sampleRate, int channels, double seconds) {
  char path[] = "/tmp/orvex-tone-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path, SFM_WRITE, &info);
  if (!f) {
    unlink(path);
    throw std::runtime_error(std::string("cannot write a test sound: ") + sf_strerror(nullptr));
  }
  long frames = std::lround(seconds * sampleRate);
  std::vector<float> pcm(size_t(frames) * size_t(channels));
  for (long i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm[size_t(i * channels + c)] = float(0.3 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / sampleRate));
  sf_writef_float(f, pcm.data(), frames);
  sf_close(f);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  unlink(path);
  return out.str();
}

}  // namespace testing_support
