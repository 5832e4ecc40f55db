// The synthesised sounds: lengths, repeatability, fades, the seamless star loop, and the files
// libsndfile writes from them reading back.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "media/lib/audio_encode.h"
#include "media/lib/audio_synth.h"
#include "support/temp_workdir.h"

namespace {

double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(std::max<size_t>(1, to - from)));
}

float Peak(const std::vector<float>& s) {
  float top = 0;
  for (float v : s) top = std::max(top, std::abs(v));
  return top;
}

float LargestStep(const std::vector<float>& s) {
  float top = 0;
  for (size_t i = 1; i < s.size(); ++i) top = std::max(top, std::abs(s[i] - s[i - 1]));
  return top;
}

}  // namespace

TEST(AmbientPieceTest, ExactLengthRepeatableFadedAndAudible) {
  struct Case {
    uint32_t seed;
    int rate;
    double seconds;
  };
  const Case cases[] = {{1, 11025, 69.0}, {14, 11025, 435.6}, {16, 8000, 30.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::vector<float> a = media::SynthAmbient(c.seed, c.rate, c.seconds);
    ASSERT_EQ(a.size(), size_t(std::lround(c.seconds * c.rate)));
    EXPECT_EQ(a, media::SynthAmbient(c.seed, c.rate, c.seconds));
    EXPECT_LE(Peak(a), 0.56f);
    EXPECT_LT(std::abs(a.front()), 1e-3f);
    EXPECT_LT(std::abs(a.back()), 1e-3f);
    size_t mid = a.size() / 2, tenth = a.size() / 10;
    EXPECT_GT(Rms(a, mid - tenth / 2, mid + tenth / 2), 0.05);
  }
  EXPECT_NE(media::SynthAmbient(1, 8000, 20.0), media::SynthAmbient(2, 8000, 20.0));
}

TEST(StarLoopTest, RunsOnFromItsEndIntoItsStartWithoutASeam) {
  const int rate = 44100;
  std::vector<float> s = media::SynthStarLoop(rate, 4.0);
  ASSERT_EQ(s.size(), 176400u);
  // Looped, the last sample is followed by the first: that step is an ordinary one.
  float seam = std::abs(s.front() - s.back());
  EXPECT_LE(seam, LargestStep(s));
  EXPECT_LT(seam, 0.05f);
  // Not faded at either end: the loop is as loud at the seam as anywhere.
  double whole = Rms(s, 0, s.size());
  EXPECT_GT(Rms(s, 0, rate / 10), whole * 0.4);
  EXPECT_GT(Rms(s, s.size() - rate / 10, s.size()), whole * 0.4);
  EXPECT_LE(Peak(s), 0.61f);
}

TEST(EngineHumTest, LoopsWithoutASeamAtFullStrength) {
  const int rate = 44100;
  std::vector<float> s = media::SynthEngineHum(rate, 2.0);
  ASSERT_EQ(s.size(), 88200u);
  float seam = std::abs(s.front() - s.back());
  EXPECT_LE(seam, LargestStep(s));
  double whole = Rms(s, 0, s.size());
  EXPECT_GT(whole, 0.1);
  EXPECT_GT(Rms(s, 0, rate / 10), whole * 0.5);
  EXPECT_GT(Rms(s, s.size() - rate / 10, s.size()), whole * 0.5);
  EXPECT_LE(Peak(s), 0.51f);
  EXPECT_EQ(media::SynthEngineHum(rate, 2.0), s) << "the same samples every build";
}

TEST(ClickTest, ShortBrightAndDecayed) {
  std::vector<float> s = media::SynthClick(22050);
  EXPECT_LT(s.size(), size_t(22050 * 0.06));
  size_t peakAt = size_t(std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) -
                         s.begin());
  EXPECT_LT(peakAt, size_t(22050 * 0.005));
  EXPECT_LT(Rms(s, s.size() - 110, s.size()), 0.05 * Peak(s));
}

TEST(EncodeMonoTest, FilesReadBackWithTheirRateAndLength) {
  struct Case {
    const char* what;
    int format;
    int rate;
    bool constantBitrate;
  };
  const Case cases[] = {
      {"16-bit WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, false},
      {"MP3 at the lowest constant rate", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 11025, true},
      {"Ogg Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 11025, false},
  };
  testing_support::TempWorkdir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(media::CanEncode(c.format, c.rate));
    std::vector<float> piece = media::SynthAmbient(3, c.rate, 12.0);
    std::string bytes = media::EncodeMono(piece, c.rate, c.format, 1.0, c.constantBitrate);
    dir.Write("piece", bytes);
    SF_INFO info{};
    SNDFILE* f = sf_open("piece", SFM_READ, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, c.format & SF_FORMAT_TYPEMASK);
    EXPECT_EQ(info.samplerate, c.rate);
    EXPECT_EQ(info.channels, 1);
    EXPECT_NEAR(double(info.frames) / c.rate, 12.0, 0.2);
    std::vector<float> back(size_t(info.frames));
    back.resize(size_t(sf_readf_float(f, back.data(), info.frames)));
    sf_close(f);
    EXPECT_GT(Rms(back, back.size() / 3, 2 * back.size() / 3), 0.03);
    if ((c.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV) {
      ASSERT_EQ(back.size(), piece.size());
      for (size_t i = 0; i < piece.size(); i += 97) ASSERT_NEAR(back[i], piece[i], 1.0 / 16384) << i;
    }
  }
  EXPECT_LT(media::EncodeMono(media::SynthAmbient(3, 11025, 60.0), 11025, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1.0,
                              true)
                .size(),
            size_t(60 * 1100));  // about 8 kbit/s
}
