/*
 * Encodes mono float samples into a sound file held in a string, giving libsndfile five callbacks
 * over a growing byte buffer in place of a file on disk. The callbacks share one Buffer, handed to
 * them as the user pointer, and each moves or reads its single position. EncodeMono opens the
 * buffer, makes the lossy settings, writes the samples in blocks and closes, and the bytes are
 * complete after the close.
 */
#include "media/lib/audio_encode.h"

#include <algorithm>
#include <cstring>

#include "media/lib/media_error.h"

namespace media {

namespace {

struct Buffer {
  std::string bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<Buffer*>(user)->bytes.size()); }

// The position stops at 0 but may pass the end: Read then gives 0 bytes, and Write fills the gap
// with zeros as it grows the string.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* b = static_cast<Buffer*>(user);
  sf_count_t base = whence == SEEK_CUR ? b->position : whence == SEEK_END ? sf_count_t(b->bytes.size()) : 0;
  b->position = std::max<sf_count_t>(0, base + offset);
  return b->position;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* b = static_cast<Buffer*>(user);
  sf_count_t left = std::max<sf_count_t>(0, sf_count_t(b->bytes.size()) - b->position);
  sf_count_t n = std::min(count, left);
  if (n > 0) std::memcpy(out, b->bytes.data() + b->position, size_t(n));
  b->position += n;
  return n;
}

// Writers seek back to fill in headers, so a write may land inside what is there.
sf_count_t Write(const void* data, sf_count_t count, void* user) {
  auto* b = static_cast<Buffer*>(user);
  size_t end = size_t(b->position + count);
  if (b->bytes.size() < end) b->bytes.resize(end);
  std::memcpy(b->bytes.data() + b->position, data, size_t(count));
  b->position += count;
  return count;
}

sf_count_t Tell(void* user) { return static_cast<Buffer*>(user)->position; }

}  // namespace

bool CanEncode(int format, int sampleRate) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = format;
  return sf_format_check(&info) == SF_TRUE;
}

std::string EncodeMono(const std::vector<float>& samples, int sampleRate, int format, double compression,
                       bool constantBitrate) {
  SF_VIRTUAL_IO io = {Length, Seek, Read, Write, Tell};
  Buffer buffer;
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = format;
  SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &buffer);
  Check(f != nullptr, std::string("libsndfile cannot write the sound: ") + sf_strerror(nullptr));
  // The mask drops the container bits, so the choice rests on the coder alone. These settings go
  // in before the first sample is written.
  int sub = format & SF_FORMAT_SUBMASK;
  if (sub == SF_FORMAT_VORBIS || sub == SF_FORMAT_OPUS || sub == SF_FORMAT_MPEG_LAYER_III) {
    if (constantBitrate) {
      int mode = SF_BITRATE_MODE_CONSTANT;
      sf_command(f, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    }
    sf_command(f, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
  }
  // In blocks: some encoders take only so much at once.
  constexpr size_t kBlock = 8192;
  // With one channel a frame is a sample, so the counts compare directly. 20000 samples go out as
  // 8192, 8192 and 3616.
  sf_count_t written = 0;
  for (size_t at = 0; at < samples.size(); at += kBlock)
    written += sf_writef_float(f, samples.data() + at, sf_count_t(std::min(kBlock, samples.size() - at)));
  // Closing flushes the encoder and finishes the header through the callbacks, so the buffer must
  // outlive it and is returned afterwards.
  int closed = sf_close(f);
  Check(written == sf_count_t(samples.size()) && closed == 0, "libsndfile did not write every sample");
  return buffer.bytes;
}

}  // namespace media
