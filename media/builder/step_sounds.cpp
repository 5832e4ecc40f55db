// The sound and music packs: the interface click, the star loop and the sixteen ambient
// recordings of the music rotation, all synthesised here. Every pack starts with a small
// member its reader steps over, then the sound.
//
// Music is MP3 (what the member names say), mono at 11025 Hz and the coder's lowest constant
// bit rate, which keeps 90 minutes of pieces near 5 MB and quick to make; where libsndfile has
// no MP3 writer it is Ogg Vorbis, which the simulator reads as well (the format is found by
// content). The click and the star loop are 16-bit WAV; the loop is at 44100 Hz, the rate
// the star sound's speed is reckoned from.
//
// The music takes seconds to make, so it is made again only when its key changes: the
// table, the format and a short sample of every piece's synthesis (any change to the synth
// changes it).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/builder/steps.h"
#include "media/lib/audio_encode.h"
#include "media/lib/audio_synth.h"
#include "media/lib/files.h"
#include "media/lib/media_error.h"
#include "media/lib/pack_writer.h"

namespace media {

namespace {

constexpr int kClickRate = 22050;
constexpr int kStarLoopRate = 44100;
constexpr double kStarLoopSeconds = 4.0;
constexpr int kMusicRate = 11025;

struct MusicPack {
  const char* pack;
  double seconds;
};

// The rotation tracks and the two overlay recordings, with their playing lengths.
const MusicPack kMusicPacks[] = {
    {"dat00707.orv", 141.0}, {"dat00708.orv", 69.0},  {"dat00709.orv", 300.0}, {"dat00710.orv", 279.0},
    {"dat00712.orv", 600.0}, {"dat00715.orv", 480.0}, {"dat00716.orv", 375.0}, {"dat00717.orv", 480.0},
    {"dat00718.orv", 375.0}, {"dat00719.orv", 375.0}, {"dat00720.orv", 375.0}, {"dat00721.orv", 375.0},
    {"dat00722.orv", 375.0}, {"dat13053.orv", 435.6}, {"dat00713.orv", 180.0}, {"dat00714.orv", 180.0},
};

// What the readers step over.
const std::string kSkippedMember = "first member: not read";

std::string Wav16(const std::vector<float>& samples, int rate) {
  return EncodeMono(samples, rate, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

void WriteSoundPack(const BuildContext& context, const char* name, const std::string& sound) {
  PackWriter pack;
  pack.Add(kSkippedMember);
  pack.Add(sound);
  WritePack(context.runFolder / "dat0001" / name, pack);
}

// FNV-1a over everything the music packs are made from.
std::string MusicKey(int format) {
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
  };
  mix(&format, sizeof format);
  mix(&kMusicRate, sizeof kMusicRate);
  mix(kSkippedMember.data(), kSkippedMember.size());
  for (size_t i = 0; i < std::size(kMusicPacks); ++i) {
    mix(kMusicPacks[i].pack, std::char_traits<char>::length(kMusicPacks[i].pack));
    mix(&kMusicPacks[i].seconds, sizeof kMusicPacks[i].seconds);
    std::vector<float> sample = SynthAmbient(uint32_t(i + 1), kMusicRate, 8.0);
    mix(sample.data(), sample.size() * sizeof(float));
  }
  return std::to_string(h);
}

// True when every music pack is there and was made from this key; their times are renewed so
// the build sees them as fresh.
bool MusicUpToDate(const BuildContext& context, const std::string& key) {
  std::error_code ec;
  std::filesystem::path keyFile = context.workFolder / "sound_packs.key";
  if (!std::filesystem::exists(keyFile, ec) || ReadWholeFile(keyFile) != key) return false;
  for (const MusicPack& m : kMusicPacks)
    if (std::filesystem::file_size(context.runFolder / "dat0001" / m.pack, ec) == 0 || ec) return false;
  auto now = std::filesystem::file_time_type::clock::now();
  for (const MusicPack& m : kMusicPacks) std::filesystem::last_write_time(context.runFolder / "dat0001" / m.pack, now, ec);
  return true;
}

}  // namespace

void WriteSoundPacks(BuildContext& context) {
  const std::string click = Wav16(SynthClick(kClickRate), kClickRate);
  WriteSoundPack(context, "dat00711.orv", click);
  // The dialog programs play the same click straight from the media folder.
  WriteFileAtomically(context.runFolder / "media" / "sound.wav", click);
  WriteSoundPack(context, "dat13048.orv", Wav16(SynthStarLoop(kStarLoopRate, kStarLoopSeconds), kStarLoopRate));

  const int mp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  const int format = CanEncode(mp3, kMusicRate) ? mp3 : SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  const std::string key = MusicKey(format);
  if (MusicUpToDate(context, key)) return;
  std::filesystem::remove(context.workFolder / "sound_packs.key");
  const size_t count = std::size(kMusicPacks);
  // The pieces are independent: a few threads make them side by side.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::atomic<size_t> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  auto work = [&] {
    for (size_t i; (i = next++) < count;) {
      try {
        const MusicPack& m = kMusicPacks[i];
        std::vector<float> piece = SynthAmbient(uint32_t(i + 1), kMusicRate, m.seconds);
        WriteSoundPack(context, m.pack, EncodeMono(piece, kMusicRate, format, 1.0, true));
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  WriteFileAtomically(context.workFolder / "sound_packs.key", key);
}

}  // namespace media
