/*
 * Decodes sound data held in memory into 16-bit samples through libsndfile, in pieces or all at
 * once. StreamDecoder::Open gives the library callbacks that read and seek over a shared buffer
 * and a position, both kept in memory_. Each Read goes on where the last one stopped and Rewind
 * returns to the start. DecodeAll opens a decoder of its own and reads until nothing is left.
 */
#include "platform/engine/audio_decode.h"

#include <algorithm>
#include <cstring>

#include "platform/os/files.h"

namespace plat::audio {

namespace {

using Memory = StreamDecoder::Memory;

sf_count_t MemLength(void* user) { return sf_count_t(static_cast<Memory*>(user)->bytes->size()); }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<Memory*>(user);
  sf_count_t size = sf_count_t(m->bytes->size());
  sf_count_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? size : 0;
  // The clamp keeps the position in 0 to size, so MemRead never sees a negative remainder. For 100
  // bytes, a seek to 10 past the end stops at 100.
  m->position = std::clamp<sf_count_t>(base + offset, 0, size);
  return m->position;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  sf_count_t left = sf_count_t(m->bytes->size()) - m->position;
  sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
  if (n > 0) std::memcpy(out, m->bytes->data() + m->position, size_t(n));
  m->position += n;
  return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<Memory*>(user)->position; }

SF_VIRTUAL_IO g_memoryIo = {MemLength, MemSeek, MemRead, MemWrite, MemTell};

}  // namespace

bool ReadFileBytes(const std::string& path, Bytes& bytes) {
  std::string s;
  if (!plat::ReadWholeFile(path, s)) return false;
  bytes.assign(s.begin(), s.end());
  return true;
}

StreamDecoder::~StreamDecoder() {
  if (file_) sf_close(file_);
}

bool StreamDecoder::Open(std::shared_ptr<const Bytes> bytes, bool mono, std::string& error) {
  // The old handle holds a pointer to memory_, so it is closed before memory_ is replaced.
  if (file_) sf_close(file_);
  file_ = nullptr;
  if (!bytes || bytes->empty()) {
    error = "empty sound data";
    return false;
  }
  memory_ = {std::move(bytes), 0};
  info_ = {};
  // The library keeps the address of memory_, so the decoder must stay in place while the file is
  // open.
  file_ = sf_open_virtual(&g_memoryIo, SFM_READ, &info_, &memory_);
  if (!file_) {
    error = sf_strerror(nullptr);
    return false;
  }
  if (info_.channels < 1 || info_.samplerate < 1) {
    error = "no channels or no sample rate";
    sf_close(file_);
    file_ = nullptr;
    return false;
  }
  // Float data at full scale must not wrap when turned into 16-bit samples.
  sf_command(file_, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  // More than two channels are always mixed down to one.
  outChannels_ = (mono || info_.channels > 2) ? 1 : info_.channels;
  return true;
}

int64_t StreamDecoder::frames() const {
  // An unknown length is reported as 0.
  return info_.frames > 0 && info_.frames < SF_COUNT_MAX ? int64_t(info_.frames) : 0;
}

int64_t StreamDecoder::Read(int16_t* out, int64_t frames) {
  if (!file_ || frames <= 0) return 0;
  int in = info_.channels;
  if (in == outChannels_) return int64_t(sf_readf_short(file_, out, frames));
  scratch_.resize(size_t(frames) * size_t(in));
  sf_count_t got = sf_readf_short(file_, scratch_.data(), frames);
  for (sf_count_t f = 0; f < got; ++f) {
    // The sum is an int because two samples of 30000 and 20000 pass the 16-bit range before the
    // average brings them to 25000.
    int sum = 0;
    for (int c = 0; c < in; ++c) sum += scratch_[size_t(f * in + c)];
    out[f] = int16_t(sum / in);
  }
  return int64_t(got);
}

bool StreamDecoder::Rewind() { return file_ && sf_seek(file_, 0, SEEK_SET) == 0; }

bool DecodeAll(std::shared_ptr<const Bytes> bytes, bool mono, Pcm& out, std::string& error) {
  StreamDecoder d;
  if (!d.Open(std::move(bytes), mono, error)) return false;
  out.channels = d.channels();
  out.sampleRate = d.sampleRate();
  out.samples.clear();
  constexpr int64_t kChunk = 16384;
  std::vector<int16_t> chunk(size_t(kChunk) * size_t(out.channels));
  for (;;) {
    int64_t got = d.Read(chunk.data(), kChunk);
    if (got <= 0) break;
    // Read counts frames, so the sample count is frames times channels.
    out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + got * out.channels);
  }
  if (out.samples.empty()) {
    error = "no samples";
    return false;
  }
  return true;
}

}  // namespace plat::audio
