// The sound and music packs of this build's run folder, read by the simulator's own loaders:
// every track of the rotation is there with its playing length, and the start-up sounds load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/audio_decode.h"
#include "platform/engine/engine.h"
#include "support/temp_workdir.h"
#include "support/required.h"

namespace fs = std::filesystem;

namespace {

struct Track {
  int music;
  const char* pack;
  double seconds;
};

const Track kTracks[] = {
    {1, "dat00707.orv", 141},  {2, "dat00708.orv", 69},   {3, "dat00709.orv", 300},   {4, "dat00710.orv", 279},
    {5, "dat00712.orv", 600},  {6, "dat00713.orv", 180},  {6, "dat00714.orv", 180},   {7, "dat00715.orv", 480},
    {8, "dat00716.orv", 375},  {9, "dat00717.orv", 480},  {10, "dat00718.orv", 375},  {11, "dat00719.orv", 375},
    {12, "dat00720.orv", 375}, {13, "dat00721.orv", 375}, {14, "dat00722.orv", 375},  {15, "dat13053.orv", 435.6},
};

class BuiltSoundPacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* run = std::getenv("ORVEX_RUN_DIR");
    fs::path packs = fs::path(run ? run : "") / "dat0001";
    ORVEX_SKIP_UNLESS(fs::exists(packs / "dat13048.orv"), "the run folder is not built");
    fs::create_directories("dat0001");
    for (const Track& t : kTracks) fs::copy_file(packs / t.pack, fs::path("dat0001") / t.pack);
    for (const char* pack : {"dat00711.orv", "dat13048.orv"}) fs::copy_file(packs / pack, fs::path("dat0001") / pack);
    StartupPhase = 0;
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(BuiltSoundPacksTest, StartUpSoundsLoad) {
  ClickSoundOn = 1;
  StarSound3D = 1;
  eng::ClearErrorNumber();
  LoadStartupSounds();
  EXPECT_EQ(eng::ErrorNumber(), 0);
  ASSERT_EQ(eng::SoundExists(1), 1);
  EXPECT_LT(plat::Sound(1)->frames, plat::Sound(1)->sampleRate / 10);  // a click, not a tune
  ASSERT_EQ(eng::SoundExists(2), 1);
  // The star loop plays at its own pitch for a star of one solar radius: 44100 Hz.
  EXPECT_EQ(plat::Sound(2)->sampleRate, 44100);
  EXPECT_EQ(plat::Sound(2)->channels, 1);
  for (int n = 0; n < 7; ++n) EXPECT_EQ(eng::SoundExists(20 + n), 1) << n;
}

// Every recording lasts its track's playing length, so the rotation never cuts one short.
TEST_F(BuiltSoundPacksTest, EveryTrackLastsItsPlayingLength) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.pack);
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    ASSERT_TRUE(TakeSecondPackMember((std::string("dat0001\\") + t.pack).c_str(), "first", *bytes));
    // The whole recording decoded: a format's own frame count can be an estimate.
    plat::audio::StreamDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(bytes, false, error)) << error;
    std::vector<int16_t> block(8192 * size_t(decoder.channels()));
    int64_t frames = 0;
    for (int64_t got; (got = decoder.Read(block.data(), 8192)) > 0;) frames += got;
    EXPECT_NEAR(double(frames) / decoder.sampleRate(), t.seconds, 0.5);
    ASSERT_TRUE(plat::LoadMusicFromMemory(*bytes, t.music));
    eng::PlayMusic(t.music);
    EXPECT_EQ(eng::MusicPlaying(t.music), 1);
    eng::DeleteMusic(t.music);
  }
}

// The dialog programs' click is shipped in the media folder and decodes as a short sound.
TEST(BuiltMediaFolderTest, DialogClickIsAShortWave) {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  fs::path click = fs::path(run ? run : "") / "media" / "sound.wav";
  ORVEX_SKIP_UNLESS(fs::exists(fs::path(run ? run : "") / "dat0001" / "dat00711.orv"), "the run folder is not built");
  plat::Init({plat::Renderer::Null});
  eng::LoadSound(click.c_str(), 3);
  ASSERT_EQ(eng::SoundExists(3), 1);
  EXPECT_LT(plat::Sound(3)->frames, plat::Sound(3)->sampleRate / 10);
}
