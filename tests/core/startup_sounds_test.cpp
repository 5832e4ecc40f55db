// The sounds of start-up, the master volume, the 3D star sounds and their placement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/audio_files.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

using testing_support::PackOf;
using testing_support::WavTone;

namespace {

constexpr int kStarLoopRate = 44100;

class StartupSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("dat0001/dat00711.orv", PackOf({"music19", WavTone(22050, 1, 0.1)}));
    dir_.Write("dat0001/dat13048.orv", PackOf({"media5", WavTone(kStarLoopRate, 2, 0.1)}));
    eng::SetSyncRate(0);  // the loading box presents a frame at every step
    StartupPhase = 0;
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(StartupSoundsTest, StarSoundsLoadOnlyWithTheThreeDSoundOn) {
  struct Case {
    bool click;
    bool star3d;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.click) + std::to_string(c.star3d));
    for (int sound : {1, 2, 20, 21, 22, 23, 24, 25, 26, 27}) eng::DeleteSound(sound);
    ClickSoundOn = c.click;
    StarSound3D = c.star3d;
    MasterVolume = 1.0f;
    StarSoundVolume = 70;
    eng::PositionListener(5, 5, 5);
    LoadStartupSounds();
    EXPECT_EQ(eng::SoundExists(1), c.click ? 1 : 0);
    if (c.click) {
      EXPECT_EQ(eng::SoundVolume(1), 95);
      EXPECT_FALSE(plat::Sound(1)->is3d);
    }
    EXPECT_EQ(eng::SoundExists(2), c.star3d ? 1 : 0);
    for (int n = 0; n < 7; ++n) {
      ASSERT_EQ(eng::SoundExists(20 + n), c.star3d ? 1 : 0) << n;
      if (!c.star3d) continue;
      EXPECT_TRUE(plat::Sound(20 + n)->is3d);
      EXPECT_EQ(plat::Sound(20 + n)->channels, 1);
      EXPECT_EQ(eng::SoundVolume(20 + n), 0);
    }
    EXPECT_EQ(eng::SoundExists(27), 0);
    if (c.star3d) {
      EXPECT_EQ(eng::SoundVolume(2), 70);  // the master volume's pass
      EXPECT_FLOAT_EQ(plat::Listener().x, 0);
    } else {
      EXPECT_FLOAT_EQ(plat::Listener().x, 5);
    }
  }
  EXPECT_FALSE(dir_.Exists("dat0001/sound.wav"));
  EXPECT_FALSE(dir_.Exists("dat0001/temp"));
}

TEST_F(StartupSoundsTest, StepsAreLoggedOnlyWhileStarting) {
  for (int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    std::remove("bootlog.txt");
    BootLogOpened = 0;
    BootLogLineCount = 0;
    LanguageFlag = lang;
    StartupPhase = 1;
    LoadStartupSounds();
    EXPECT_EQ(dir_.Read("bootlog.txt"), "Msla1...Ok\r\nMslb2...Ok\r\nMslc3...Ok\r\nMsld4...Ok\r\nMsic5...Ok\r\nMs3d6...Ok\r\n");
    EXPECT_STREQ(LoadingMessage, lang == 0 ? "Loading music..." : "Cargando m\xFAsica...");
  }
  StartupPhase = 0;
  std::remove("bootlog.txt");
  LoadStartupSounds();
  EXPECT_FALSE(dir_.Exists("bootlog.txt"));
}

TEST_F(StartupSoundsTest, PositionIsDrawnFromZeroToElevenAndTwoBecomesZero) {
  uint64_t seedOfTwo = 0;
  for (uint64_t seed = 1; seed < 2000 && !seedOfTwo; ++seed) {
    eng::Randomize(seed);
    eng::Random(1);
    if (eng::Random(11) == 2) seedOfTwo = seed;
  }
  ASSERT_NE(seedOfTwo, 0u);
  eng::Randomize(seedOfTwo);
  LoadStartupSounds();
  EXPECT_EQ(PlaylistPosition, 0);
  for (uint64_t seed = 1; seed < 60; ++seed) {
    eng::Randomize(seed);
    LoadStartupSounds();
    EXPECT_GE(PlaylistPosition, 0);
    EXPECT_LE(PlaylistPosition, 11);
    EXPECT_NE(PlaylistPosition, 2);
    EXPECT_TRUE(OverlayVariant == 1 || OverlayVariant == 2);
  }
}

TEST_F(StartupSoundsTest, MasterVolumeSetsEverythingThatPlays) {
  struct Case {
    const char* what;
    uint8_t shipMode, engineOn, engineWave;
    int sound32, music32;
  };
  const Case cases[] = {
      {"no ship", 0, 1, 1, 100, 100}, {"engine off", 1, 0, 1, 100, 100},
      {"wave engine", 1, 1, 1, 50, 100}, {"music engine", 1, 1, 0, 100, 50},
  };
  ClickSoundOn = 1;
  StarSound3D = 1;
  LoadStartupSounds();
  for (int music : {3, 6, 32}) plat::test::MakeBareMusic(music);
  plat::test::MakeBareSound(32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MasterVolume = 1.0f;
    ApplyMasterVolume();
    eng::SetSoundVolume(32, 100);
    eng::SetMusicVolume(32, 100);
    eng::SetSoundVolume(21, 33);
    SpaceshipModeActive = c.shipMode;
    EngineSoundOn = c.engineOn;
    EngineSoundIsWave = c.engineWave;
    MasterVolume = 0.5f;
    StarSoundVolume = 61;
    ApplyMasterVolume();
    EXPECT_EQ(plat::Music(3)->volume, 50);
    EXPECT_EQ(plat::Music(6)->volume, 50);
    EXPECT_EQ(eng::SoundVolume(1), 47);  // 47.5 truncated
    EXPECT_EQ(eng::SoundVolume(2), 30);  // 30.5 truncated
    EXPECT_EQ(eng::SoundVolume(21), 33);  // the per-star sounds are the star passes' own
    EXPECT_EQ(eng::SoundVolume(32), c.sound32);
    EXPECT_EQ(plat::Music(32)->volume, c.music32);
  }
}

TEST_F(StartupSoundsTest, LoadStarSoundAddsAQuietThreeDCopy) {
  LoadStarSound(9);
  ASSERT_EQ(eng::SoundExists(29), 1);
  EXPECT_TRUE(plat::Sound(29)->is3d);
  EXPECT_EQ(eng::SoundVolume(29), 0);
  EXPECT_EQ(plat::Sound(29)->sampleRate, kStarLoopRate);
}

TEST_F(StartupSoundsTest, MissingStarLoopPackLeavesTheSoundsOut) {
  std::remove("dat0001/dat13048.orv");
  StarSound3D = 1;
  LoadStartupSounds();
  EXPECT_EQ(eng::SoundExists(2), 0);
  EXPECT_EQ(eng::SoundExists(20), 0);
}

TEST(PlaceSound3DTest, PointIsPulledTowardsTheListener) {
  struct Case {
    float x, y, z, d;
    float ex, ey, ez;
  };
  const Case cases[] = {
      {10, 0, 0, 0, 10, 0, 0},  {10, 0, 0, 4, 6, 0, 0},   {3, 4, 0, 5, 0, 0, 0},
      {0, 0, -8, 2, 0, 0, -6},  {0, 6, 8, 20, 0, -6, -8},  {0, 0, 0, 3, 0, 0, 0},
  };
  ASSERT_TRUE(plat::LoadSoundFromMemory([] {
    std::string w = WavTone(8000, 1, 0.05);
    return std::vector<uint8_t>(w.begin(), w.end());
  }(), 2, true));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z) + " d " + std::to_string(c.d));
    PlaceSound3D(2, c.x, c.y, c.z, c.d);
    EXPECT_NEAR(plat::Sound(2)->x, c.ex, 1e-5);
    EXPECT_NEAR(plat::Sound(2)->y, c.ey, 1e-5);
    EXPECT_NEAR(plat::Sound(2)->z, c.ez, 1e-5);
  }
}

// Start-up with music on inside a star system: the star loop plays at 44100 / r^(1/8) Hz.
struct RateCase {
  float radius;
  int hz;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << "radius " << c.radius; }

class StarLoopRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(StarLoopRateTest, RateFollowsTheEighthRootOfTheRadius) {
  const RateCase& c = GetParam();
  testing_support::TempWorkdir dir;
  dir.Write("dat0001/dat13048.orv", PackOf({"media5", WavTone(kStarLoopRate, 1, 0.1)}));
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  testing_support::WriteConfigFolder(dir, {{11, "muon"}, {42, "MUSA"}, {43, "3DSA"}, {41, "CSOD"}});
  EnteredSystemStar = 0;
  StarCatalog.radius[0] = c.radius;
  RunStartup();
  EXPECT_EQ(MusicActive, 1);
  ASSERT_EQ(eng::SoundExists(2), 1);
  EXPECT_EQ(plat::Sound(2)->speedHz, c.hz);
  EXPECT_EQ(eng::SoundLooping(2), 1);
  EXPECT_NEAR(plat::debug::SoundSource(2).pitch, float(c.hz) / kStarLoopRate, 1e-5);
  plat::Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Radii, StarLoopRateTest,
                         ::testing::Values(RateCase{1.0f, 44100}, RateCase{256.0f, 22050}, RateCase{6561.0f, 14700},
                                           RateCase{1.0f / 256, 88200}, RateCase{2.0f, 40439}));
