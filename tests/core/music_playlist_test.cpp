// The music rotation under a fake clock, with every track in its own pack and OpenAL's null
// device playing them.
#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "support/audio_files.h"
#include "support/temp_workdir.h"

using testing_support::PackOf;
using testing_support::WavTone;

namespace {

struct Track {
  int music;
  const char* pack;
  int64_t lengthMs;
  int64_t thresholdMs;
};

const Track kRotation[] = {
    {1, "dat0001/dat00707.orv", 141000, 56400},  {2, "dat0001/dat00708.orv", 69000, 27600},
    {3, "dat0001/dat00709.orv", 300000, 180000}, {4, "dat0001/dat00710.orv", 279000, 111600},
    {5, "dat0001/dat00712.orv", 600000, 360000}, {7, "dat0001/dat00715.orv", 480000, 400000},
    {8, "dat0001/dat00716.orv", 375000, 250000}, {9, "dat0001/dat00717.orv", 480000, 400000},
    {10, "dat0001/dat00718.orv", 375000, 250000}, {11, "dat0001/dat00719.orv", 375000, 250000},
    {12, "dat0001/dat00720.orv", 375000, 250000}, {13, "dat0001/dat00721.orv", 375000, 250000},
    {14, "dat0001/dat00722.orv", 375000, 250000}, {15, "dat0001/dat13053.orv", 435600, 396000},
};
constexpr int kOrder[14] = {5, 2, 3, 4, 7, 11, 8, 12, 9, 13, 10, 14, 1, 15};
constexpr int64_t kOverlayLengthMs = 180000;
// The two overlay recordings differ in sample rate, so the test can tell which was loaded.
constexpr int kOverlayRate1 = 11025;
constexpr int kOverlayRate2 = 16000;

int64_t g_clockMs = 0;

class MusicPlaylistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tone = WavTone(8000, 1, 0.2);
    for (const Track& t : kRotation) dir_.Write(t.pack, PackOf({"unwanted first member", tone}));
    dir_.Write("dat0001/dat00713.orv", PackOf({"bitmap3", WavTone(kOverlayRate1, 1, 0.2)}));
    dir_.Write("dat0001/dat00714.orv", PackOf({"bitmap5", WavTone(kOverlayRate2, 1, 0.2)}));
    plat::hooks::clock = [] { return g_clockMs; };
    eng::SetSyncRate(0);  // the loading box presents a frame at every step
    StartupPhase = 0;
    MasterVolume = 0.8f;
    LoadStartupSounds();
  }
  void TearDown() override { plat::hooks::clock = nullptr; }

  // One step of the rotation at ms on the fake clock. Only the playing tracks are held: at
  // most the rotation track and the overlay.
  void StepAt(int64_t ms) {
    g_clockMs = ms;
    FrameTime = eng::TimerMs();
    UpdateMusicPlaylist();
    int held = 0;
    for (int music = 1; music <= 15; ++music) held += eng::MusicExists(music);
    EXPECT_LE(held, 2) << "at " << ms;
  }
  // No track held or playing.
  static void ClearRotation() {
    for (int music = 1; music <= 15; ++music) {
      eng::DeleteMusic(music);
      MusicTrackStart[music] = 0;
    }
    OverlayPlaying = 0;
  }
  // The track at this index of the order starts with the next step.
  void NextIs(int index) { PlaylistPosition = index == 0 ? 13 : index - 1; }
  static int IndexOf(int music) {
    for (int i = 0; i < 14; ++i)
      if (kOrder[i] == music) return i;
    return -1;
  }
  static bool Plays(int music) { return eng::MusicExists(music) && eng::MusicPlaying(music) && MusicTrackStart[music] != 0; }

  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(MusicPlaylistTest, OrderIsFilledAndPositionZeroPlaysTrackTwoAtOnce) {
  for (int i = 0; i < 14; ++i) EXPECT_EQ(PlaylistOrder[i], kOrder[i]) << i;
  PlaylistPosition = 0;
  StepAt(0);  // the first step after start-up: no track has played yet
  EXPECT_EQ(PlaylistPosition, 1);
  EXPECT_TRUE(Plays(2));
  EXPECT_EQ(MusicTrackStart[2], FrameTime);
  EXPECT_EQ(plat::Music(2)->volume, 80);
  for (int music = 1; music <= 15; ++music)
    if (music != 2) {
      EXPECT_EQ(eng::MusicExists(music), 0) << music;
      EXPECT_EQ(MusicTrackStart[music], 0) << music;
    }
  EXPECT_FALSE(dir_.Exists("dat0001/temp"));  // loaded from memory: nothing extracted
}

TEST_F(MusicPlaylistTest, PositionThirteenPlaysTrackFifteenThenWrapsToTrackFive) {
  PlaylistPosition = 12;
  StepAt(0);
  EXPECT_EQ(PlaylistPosition, 13);
  EXPECT_TRUE(Plays(15));
  StepAt(435601);
  EXPECT_EQ(eng::MusicExists(15), 0);
  EXPECT_EQ(PlaylistPosition, 0);
  EXPECT_TRUE(Plays(5));
  EXPECT_EQ(MusicTrackStart[5], FrameTime);
}

// Every track of the table: alone up to its overlay threshold, the overlay one millisecond
// later; still playing at exactly its length, ended and deleted one millisecond later.
TEST_F(MusicPlaylistTest, EachTrackHasItsThresholdAndEndsOneMillisecondAfterItsLength) {
  for (const Track& t : kRotation) {
    SCOPED_TRACE(t.music);
    ClearRotation();
    TrackOneEndTime = 0;
    const int64_t base = 10000000 * t.music;  // far beyond any earlier step
    NextIs(IndexOf(t.music));
    StepAt(base);
    ASSERT_TRUE(Plays(t.music));
    StepAt(base + t.thresholdMs);
    EXPECT_EQ(OverlayPlaying, 0);
    EXPECT_EQ(eng::MusicExists(6), 0);
    StepAt(base + t.thresholdMs + 1);
    EXPECT_EQ(OverlayPlaying, 1);
    EXPECT_TRUE(Plays(6));
    StepAt(base + t.lengthMs);
    EXPECT_TRUE(Plays(t.music));
    StepAt(base + t.lengthMs + 1);
    EXPECT_EQ(MusicTrackStart[t.music], 0);
    EXPECT_EQ(eng::MusicExists(t.music), 0);
    if (t.music == 1) {
      EXPECT_EQ(TrackOneEndTime, FrameTime);
    }
  }
}

// After track 1 ends: the overlay may join from 15 s on; the next track waits 30 s.
TEST_F(MusicPlaylistTest, GapAfterTrackOneAndTheOverlayAfterFifteenSeconds) {
  struct Case {
    int64_t afterEndMs;
    bool overlay;
    bool nextTrack;
  };
  const Case cases[] = {{15000, false, false}, {15001, true, false}, {30000, true, false}, {30001, false, true}};
  int64_t base = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.afterEndMs);
    ClearRotation();
    base += 10000000;
    NextIs(IndexOf(1));
    StepAt(base);
    ASSERT_TRUE(Plays(1));
    StepAt(base + 141001);
    const int64_t end = FrameTime;
    EXPECT_EQ(TrackOneEndTime, end);
    EXPECT_EQ(eng::MusicExists(1), 0);
    StepAt(base + 141001 + c.afterEndMs);
    EXPECT_EQ(OverlayPlaying != 0, c.overlay);
    EXPECT_EQ(Plays(6), c.overlay);
    EXPECT_EQ(Plays(15), c.nextTrack);  // the track after 1 in the order
  }
}

TEST_F(MusicPlaylistTest, NextTrackWaitsForTheOverlayToEnd) {
  NextIs(IndexOf(1));
  StepAt(0);
  StepAt(141001);  // track 1 ends
  OverlayVariant = 2;
  StepAt(141001 + 15001);
  ASSERT_TRUE(Plays(6));
  EXPECT_EQ(plat::debug::MusicSource(6).bufferRate, kOverlayRate2);
  EXPECT_TRUE(OverlayVariant == 1 || OverlayVariant == 2);
  const int64_t overlayStart = 141001 + 15001;
  StepAt(141001 + 30001);
  EXPECT_FALSE(Plays(15));
  StepAt(overlayStart + kOverlayLengthMs);
  EXPECT_TRUE(Plays(6));
  EXPECT_FALSE(Plays(15));
  StepAt(overlayStart + kOverlayLengthMs + 1);
  EXPECT_EQ(OverlayPlaying, 0);
  EXPECT_EQ(eng::MusicExists(6), 0);
  EXPECT_TRUE(Plays(15));  // in the same step
}

TEST_F(MusicPlaylistTest, OverlayComesFromTheDrawnRecording) {
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    eng::DeleteMusic(6);
    MusicTrackStart[6] = 0;
    OverlayPlaying = 0;
    OverlayVariant = variant;
    NextIs(IndexOf(2));
    StepAt(1000000 * variant);
    StepAt(1000000 * variant + 27601);
    ASSERT_TRUE(Plays(6));
    EXPECT_EQ(plat::debug::MusicSource(6).bufferRate, variant == 1 ? kOverlayRate1 : kOverlayRate2);
    eng::DeleteMusic(2);
    MusicTrackStart[2] = 0;
  }
}

// Music off as the settings switch it, then on again: the interrupted track is not resumed,
// the rotation starts from a newly drawn position.
TEST_F(MusicPlaylistTest, MusicOffAndOnRedrawsThePosition) {
  eng::Randomize(5);
  LoadStartupSounds();
  StepAt(0);
  const int interrupted = PlaylistOrder[PlaylistPosition];
  ASSERT_TRUE(Plays(interrupted));

  for (int music = 1; music <= 15; ++music) {
    eng::StopMusic(music);
    if (music != 6) MusicTrackStart[music] = 0;
  }
  FadeOutMusic();
  for (int music = 1; music <= 15; ++music) EXPECT_EQ(eng::MusicExists(music), 0) << music;

  const uint64_t seed = 77;
  eng::Randomize(seed);
  eng::Random(1);  // the overlay recording is drawn first
  int expected = eng::Random(11);
  if (expected == 2) expected = 0;
  eng::Randomize(seed);
  LoadStartupSounds();
  EXPECT_EQ(PlaylistPosition, expected);
  StepAt(5000);
  const int next = kOrder[(expected + 1) % 14];
  ASSERT_NE(next, interrupted) << "pick seeds that draw another track";
  EXPECT_TRUE(Plays(next));
  EXPECT_EQ(eng::MusicExists(interrupted), 0);
}

TEST_F(MusicPlaylistTest, MissingPackLeavesTheTrackSilentAndTheRotationGoesOn) {
  std::remove("dat0001/dat00708.orv");
  PlaylistPosition = 0;
  StepAt(0);
  EXPECT_EQ(eng::MusicExists(2), 0);
  EXPECT_EQ(MusicTrackStart[2], FrameTime);
  StepAt(69001);
  EXPECT_TRUE(Plays(3));
}
