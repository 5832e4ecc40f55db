// Decoding of sound and music files through libsndfile, always from bytes held in memory:
// the format is found by content (WAV, MP3, Ogg Vorbis, Opus, FLAC ...), whatever the name says.
#pragma once
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::audio {

using Bytes = std::vector<uint8_t>;

// 16-bit samples, interleaved when stereo.
struct Pcm {
  std::vector<int16_t> samples;
  int channels = 1;
  int sampleRate = 44100;
  int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

// Reads a file of the working folder (Windows spellings allowed).
bool ReadFileBytes(const std::string& path, Bytes& bytes);

// Reads a sound from the start, frame by frame. Output is mono or stereo: mono when asked
// (3D sounds) and for sources of more than two channels.
class StreamDecoder {
 public:
  StreamDecoder() = default;
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  bool Open(std::shared_ptr<const Bytes> bytes, bool mono, std::string& error);
  int channels() const { return outChannels_; }
  int sampleRate() const { return info_.samplerate; }
  // Frames in the whole sound; 0 when the format does not say.
  int64_t frames() const;
  // Up to `frames` frames into out (room for frames x channels()); 0 at the end.
  int64_t Read(int16_t* out, int64_t frames);
  bool Rewind();

  // libsndfile's view of the bytes.
  struct Memory {
    std::shared_ptr<const Bytes> bytes;
    sf_count_t position = 0;
  };

 private:
  Memory memory_;
  SNDFILE* file_ = nullptr;
  SF_INFO info_{};
  int outChannels_ = 1;
  std::vector<int16_t> scratch_;
};

// The whole sound at once.
bool DecodeAll(std::shared_ptr<const Bytes> bytes, bool mono, Pcm& out, std::string& error);

}  // namespace plat::audio
