// The audio layer over OpenAL Soft's null device: decoding by content, pitch, volume, 3D
// placement, looping, several music streams at once, and the silent layer without a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "support/audio_files.h"
#include "support/temp_workdir.h"

using testing_support::EncodeTone;
using testing_support::TempWorkdir;
using testing_support::WavTone;

namespace {

// Waits for the mixer (real time) to reach a state; false after five seconds.
bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

std::vector<uint8_t> AsBytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(SoundDecodeTest, FormatIsFoundByContentWhateverTheName) {
  struct Case {
    const char* what;
    int format;
    int rate;
    int channels;
  };
  const Case cases[] = {
      {"16-bit WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2},
      {"float WAV", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1},
      {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 11025, 1},
      {"Ogg Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1},
      {"MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1},
  };
  TempWorkdir dir;
  ASSERT_TRUE(plat::AudioDeviceOpen());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("dat0001/temp/track.mp3", EncodeTone(c.format, c.rate, c.channels, 0.5));
    eng::ClearErrorNumber();
    eng::LoadSound("dat0001\\temp\\track.mp3", 1);
    eng::LoadMusic("dat0001\\temp\\track.mp3", 1);
    EXPECT_EQ(eng::ErrorNumber(), 0);
    ASSERT_EQ(eng::SoundExists(1), 1);
    ASSERT_EQ(eng::MusicExists(1), 1);
    const plat::SoundState& s = *plat::Sound(1);
    EXPECT_EQ(s.sampleRate, c.rate);
    EXPECT_EQ(s.speedHz, c.rate);
    EXPECT_EQ(s.channels, c.channels);
    // Lossy coders may pad the ends a little.
    EXPECT_NEAR(double(s.frames), c.rate * 0.5, c.rate * 0.1);
    plat::debug::SourceReadback al = plat::debug::SoundSource(1);
    EXPECT_EQ(al.bufferRate, c.rate);
    EXPECT_EQ(al.bufferChannels, c.channels);
    EXPECT_EQ(plat::debug::MusicSource(1).bufferRate, c.rate);
    EXPECT_EQ(plat::Music(1)->sampleRate, c.rate);
    EXPECT_NEAR(double(plat::Music(1)->frames), c.rate * 0.5, c.rate * 0.1);
  }
}

TEST(SoundDecodeTest, ThreeDSoundsAreDownmixedToMonoAndPlaced) {
  TempWorkdir dir;
  dir.Write("loop.wav", WavTone(44100, 2, 0.2));
  eng::Load3DSound("loop.wav", 2);
  eng::LoadSound("loop.wav", 1);
  ASSERT_EQ(eng::SoundExists(2), 1);
  EXPECT_EQ(plat::Sound(2)->channels, 1);
  EXPECT_EQ(plat::debug::SoundSource(2).bufferChannels, 1);
  EXPECT_EQ(plat::debug::SoundSource(1).bufferChannels, 2);

  // Left-handed positions reach OpenAL with z negated; a plain sound stays on the listener.
  eng::PositionSound(2, 1, 2, 3);
  plat::debug::SourceReadback p = plat::debug::SoundSource(2);
  EXPECT_FALSE(p.relative);
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 2);
  EXPECT_FLOAT_EQ(p.z, -3);
  EXPECT_TRUE(plat::debug::SoundSource(1).relative);

  eng::SetSoundRangeAll(7);
  EXPECT_FLOAT_EQ(plat::debug::SoundSource(2).referenceDistance, 7);
  eng::Load3DSound("loop.wav", 20);  // loaded later: the same range
  EXPECT_FLOAT_EQ(plat::debug::SoundSource(20).referenceDistance, 7);
}

TEST(SoundDecodeTest, BadFilesLeaveNoSoundAndSetTheErrorNumber) {
  TempWorkdir dir;
  dir.Write("noise.wav", std::string(4000, '\x5A'));
  dir.Write("empty.mp3", "");
  for (const char* file : {"missing.wav", "noise.wav", "empty.mp3"}) {
    SCOPED_TRACE(file);
    eng::ClearErrorNumber();
    eng::LoadSound(file, 5);
    EXPECT_EQ(eng::ErrorNumber(), 7106);
    EXPECT_EQ(eng::SoundExists(5), 0);
    eng::ClearErrorNumber();
    eng::LoadMusic(file, 5);
    EXPECT_EQ(eng::ErrorNumber(), 7107);
    EXPECT_EQ(eng::MusicExists(5), 0);
  }
  eng::ClearErrorNumber();
  eng::PlaySound(5);
  EXPECT_EQ(eng::ErrorNumber(), 7106);
}

TEST(SoundDecodeTest, PackMembersLoadFromMemory) {
  EXPECT_TRUE(plat::LoadSoundFromMemory(AsBytes(WavTone(8000, 1, 0.1)), 3, true));
  EXPECT_TRUE(plat::LoadMusicFromMemory(AsBytes(WavTone(8000, 2, 0.1)), 4));
  EXPECT_EQ(plat::Sound(3)->sampleRate, 8000);
  EXPECT_TRUE(plat::Sound(3)->is3d);
  EXPECT_EQ(eng::MusicExists(4), 1);
  EXPECT_FALSE(plat::LoadSoundFromMemory({1, 2, 3}, 6, false));
  EXPECT_EQ(eng::SoundExists(6), 0);
}

TEST(SoundControlTest, SpeedInHzBecomesPitchOverTheSampleRate) {
  struct Case {
    int hz;
    int kept;
  };
  const Case cases[] = {{44100, 44100}, {11025, 11025}, {28647, 28647}, {50, 100}, {300000, 200000}};
  ASSERT_TRUE(plat::LoadSoundFromMemory(AsBytes(WavTone(22050, 1, 0.1)), 2, true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    eng::SetSoundSpeed(2, c.hz);
    EXPECT_EQ(plat::Sound(2)->speedHz, c.kept);
    EXPECT_NEAR(plat::debug::SoundSource(2).pitch, c.kept / 22050.0, 1e-5);
  }
}

TEST(SoundControlTest, VolumeIsASquareLawGainAndTheMasterGainIsTheListeners) {
  struct Case {
    int volume;
    int kept;
    float gain;
  };
  const Case cases[] = {{100, 100, 1.0f}, {50, 50, 0.25f}, {95, 95, 0.9025f}, {0, 0, 0.0f}, {130, 100, 1.0f},
                        {-4, 0, 0.0f}};
  ASSERT_TRUE(plat::LoadSoundFromMemory(AsBytes(WavTone(8000, 1, 0.1)), 1, false));
  ASSERT_TRUE(plat::LoadMusicFromMemory(AsBytes(WavTone(8000, 1, 0.1)), 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    eng::SetSoundVolume(1, c.volume);
    eng::SetMusicVolume(1, c.volume);
    EXPECT_EQ(eng::SoundVolume(1), c.kept);
    EXPECT_EQ(plat::Music(1)->volume, c.kept);
    EXPECT_NEAR(plat::debug::SoundSource(1).gain, c.gain, 1e-6);
    EXPECT_NEAR(plat::debug::MusicSource(1).gain, c.gain, 1e-6);
  }
  plat::SetMasterGain(0.5f);
  EXPECT_FLOAT_EQ(plat::debug::ListenerSource().gain, 0.5f);
}

TEST(SoundControlTest, ListenerPositionAndCameraAnglesReachOpenAl) {
  ASSERT_TRUE(plat::AudioDeviceOpen());
  eng::PositionListener(4, 5, 6);
  eng::RotateListener(0, 90, 0);  // yawed right: looking along +x
  plat::debug::ListenerReadback l = plat::debug::ListenerSource();
  EXPECT_FLOAT_EQ(l.x, 4);
  EXPECT_FLOAT_EQ(l.z, -6);
  const float lookRightUp[6] = {1, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(l.orientation[i], lookRightUp[i], 1e-6) << i;
  eng::RotateListener(-90, 0, 0);  // pitched up: looking along +y, up towards -z (OpenAL +z)
  l = plat::debug::ListenerSource();
  const float lookUp[6] = {0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(l.orientation[i], lookUp[i], 1e-6) << i;
}

TEST(SoundPlayTest, OnceEndsAfterItsLengthAndALoopGoesOn) {
  ASSERT_TRUE(plat::LoadSoundFromMemory(AsBytes(WavTone(8000, 1, 0.05)), 1, false));
  ASSERT_TRUE(plat::LoadSoundFromMemory(AsBytes(WavTone(8000, 1, 0.05)), 2, true));
  eng::PlaySound(1);
  eng::LoopSound(2);
  EXPECT_EQ(eng::SoundPlaying(1), 1);
  EXPECT_TRUE(plat::debug::SoundSource(2).looping);
  EXPECT_TRUE(WaitFor([] { return eng::SoundPlaying(1) == 0; }));
  EXPECT_EQ(eng::SoundPlaying(2), 1);  // several times its length later
  EXPECT_EQ(eng::SoundLooping(2), 1);
  EXPECT_TRUE(plat::debug::SoundSource(2).playing);
  eng::StopSound(2);
  EXPECT_EQ(eng::SoundPlaying(2), 0);
  EXPECT_FALSE(plat::debug::SoundSource(2).playing);
  eng::PlaySound(1);  // again from the start
  EXPECT_EQ(eng::SoundPlaying(1), 1);
}

TEST(MusicPlayTest, TwoStreamsPlayAtOnceAndAShortTrackEndsAlone) {
  TempWorkdir dir;
  dir.Write("long.wav", WavTone(8000, 1, 30));
  dir.Write("short.wav", WavTone(22050, 2, 0.4));
  eng::LoadMusic("long.wav", 5);
  eng::LoadMusic("short.wav", 6);
  // The files can go at once: the music keeps its bytes.
  std::remove("long.wav");
  std::remove("short.wav");
  eng::PlayMusic(5);
  eng::PlayMusic(6);
  EXPECT_EQ(eng::MusicPlaying(5), 1);
  EXPECT_EQ(eng::MusicPlaying(6), 1);
  EXPECT_TRUE(plat::debug::MusicSource(5).playing);
  EXPECT_TRUE(plat::debug::MusicSource(6).playing);
  EXPECT_TRUE(WaitFor([] { return eng::MusicPlaying(6) == 0; }));
  EXPECT_EQ(eng::MusicPlaying(5), 1);
  EXPECT_FALSE(plat::debug::MusicSource(6).playing);

  // Stopped music starts again from its beginning and plays its whole length once more.
  eng::StopMusic(5);
  EXPECT_EQ(eng::MusicPlaying(5), 0);
  EXPECT_FALSE(plat::debug::MusicSource(5).playing);
  eng::PlayMusic(6);
  EXPECT_EQ(eng::MusicPlaying(6), 1);
  EXPECT_TRUE(WaitFor([] { return eng::MusicPlaying(6) == 0; }));
  eng::DeleteMusic(6);
  EXPECT_EQ(eng::MusicExists(6), 0);
}

TEST(MusicPlayTest, ALoopingTrackGoesOnPastItsEnd) {
  ASSERT_TRUE(plat::LoadMusicFromMemory(AsBytes(WavTone(8000, 1, 0.1)), 1));
  ASSERT_TRUE(plat::LoadMusicFromMemory(AsBytes(WavTone(8000, 1, 0.1)), 2));
  eng::LoopMusic(1);
  eng::PlayMusic(2);
  EXPECT_TRUE(WaitFor([] { return eng::MusicPlaying(2) == 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(eng::MusicPlaying(1), 1);
  EXPECT_EQ(eng::MusicLooping(1), 1);
  EXPECT_TRUE(plat::debug::MusicSource(1).playing);
}

TEST(SilentLayerTest, WithoutADeviceStateIsKeptAndSoundsEndAfterTheirLength) {
  // The device cannot open, as on a machine without audio.
  plat::hooks::soundDeviceAvailable = [] { return false; };
  eng::ClearErrorNumber();
  ASSERT_TRUE(plat::LoadSoundFromMemory(AsBytes(WavTone(8000, 1, 0.05)), 1, false));
  ASSERT_TRUE(plat::LoadSoundFromMemory(AsBytes(WavTone(8000, 1, 0.05)), 2, true));
  ASSERT_TRUE(plat::LoadMusicFromMemory(AsBytes(WavTone(8000, 1, 0.1)), 1));
  ASSERT_TRUE(plat::LoadMusicFromMemory(AsBytes(WavTone(8000, 1, 0.1)), 2));
  EXPECT_FALSE(plat::AudioDeviceOpen());
  EXPECT_EQ(eng::ErrorNumber(), 0);
  EXPECT_FALSE(plat::debug::SoundSource(1).present);

  eng::SetSoundSpeed(2, 16000);
  eng::SetSoundVolume(2, 40);
  eng::PositionSound(2, 1, 2, 3);
  eng::PositionListener(1, 1, 1);
  EXPECT_EQ(plat::Sound(2)->speedHz, 16000);
  EXPECT_EQ(eng::SoundVolume(2), 40);
  EXPECT_FLOAT_EQ(plat::Sound(2)->z, 3);
  EXPECT_FLOAT_EQ(plat::Listener().y, 1);

  eng::PlaySound(1);
  eng::LoopSound(2);
  eng::PlayMusic(1);
  eng::LoopMusic(2);
  EXPECT_EQ(eng::SoundPlaying(1), 1);
  EXPECT_EQ(eng::MusicPlaying(1), 1);
  EXPECT_TRUE(WaitFor([] { return eng::SoundPlaying(1) == 0 && eng::MusicPlaying(1) == 0; }));
  EXPECT_EQ(eng::SoundPlaying(2), 1);
  EXPECT_EQ(eng::MusicPlaying(2), 1);
  eng::StopMusic(2);
  EXPECT_EQ(eng::MusicPlaying(2), 0);
}
