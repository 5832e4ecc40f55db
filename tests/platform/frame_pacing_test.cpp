// Frame pacing: the period Sync keeps for each limit and display, and frames counted with
// pacing on at a hooked refresh rate.
#include <gtest/gtest.h>

#include <time.h>

#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "support/render_frame.h"

namespace {

class FramePacingTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Init({plat::Renderer::Null}); }
  void TearDown() override {
    plat::test::SetFramePacing(false);
    plat::hooks::refreshRate = nullptr;
    plat::Shutdown();
  }
};

int64_t NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The frames presented while `frame` runs again and again for spanUs.
template <typename Frame>
int64_t FramesWithin(int64_t spanUs, Frame frame) {
  int64_t start = NowUs();
  int64_t startFrames = plat::PresentedFrames();
  while (NowUs() - start < spanUs) frame();
  return plat::PresentedFrames() - startFrames;
}

// The most frames a span may hold when paced to the period. The pacing keeps a schedule and
// catches up a frame less than a period late (a later one starts the schedule again), so
// beyond one frame a period there is one for the frame that ends the span and one caught up
// from a schedule up to a period behind when the span began; a loaded machine only makes
// them fewer.
int64_t MostPacedFrames(int64_t spanUs, int64_t periodUs) { return spanUs / periodUs + 2; }

// Runs frames until the pacing keeps that period (a display is seen not to wait only after
// a run of short frames); false after ten seconds.
template <typename Frame>
bool PacedTo(int64_t periodUs, Frame frame) {
  for (int64_t start = NowUs(); plat::FramePeriodUs() != periodUs; frame())
    if (NowUs() - start > 10000000) return false;
  return true;
}

}  // namespace

TEST_F(FramePacingTest, ThePeriodOfEachLimitAndDisplay) {
  // The harness runs unpaced.
  eng::SetSyncRate(60);
  EXPECT_EQ(plat::FramePeriodUs(), 0);

  plat::test::SetFramePacing(true);
  int refresh = 75;
  plat::hooks::refreshRate = [&] { return refresh; };
  struct Case {
    int limit, refresh;
    int64_t periodUs;
  } cases[] = {
      {60, 75, 16666},  // microseconds, not whole milliseconds (which would give 62.5 a second)
      {30, 75, 33333},
      {144, 75, 6944},
      {0, 75, 13333},   // no limit and no display that waits: the timer keeps the refresh rate
      {0, 0, 16666},    // a display that does not say is taken as 60 Hz
  };
  for (const Case& c : cases) {
    refresh = c.refresh;
    eng::SetSyncRate(c.limit);
    EXPECT_EQ(plat::FramePeriodUs(), c.periodUs) << "limit " << c.limit << " at " << c.refresh << " Hz";
  }
}

TEST_F(FramePacingTest, WithPacingOnNoLimitPresentsAtTheRefreshRate) {
  plat::test::SetFramePacing(true);
  plat::hooks::refreshRate = [] { return 50; };  // 20 ms a frame
  eng::SetSyncRate(0);
  ASSERT_TRUE(PacedTo(20000, eng::Sync));
  int64_t frames = FramesWithin(400000, eng::Sync);
  EXPECT_LE(frames, MostPacedFrames(400000, 20000));  // unpaced, null frames come by the thousand
  EXPECT_GE(frames, 5);
}

// The loaders' frames present at once; the paced frame after them keeps its period from the
// last of them.
TEST_F(FramePacingTest, LoadingFramesDoNotWaitOutThePeriod) {
  plat::test::SetFramePacing(true);
  plat::hooks::refreshRate = [] { return 4; };  // 250 ms a frame
  eng::SetSyncRate(0);
  EXPECT_FALSE(plat::ShownWithinRefresh()) << "nothing presented yet";
  int64_t start = NowUs();
  int64_t startFrames = plat::PresentedFrames();
  for (int i = 0; i < 9; ++i) eng::SyncWithoutPacing();
  int64_t lastLoading = NowUs();  // the last loading frame presents after this
  eng::SyncWithoutPacing();
  EXPECT_EQ(plat::PresentedFrames() - startFrames, 10);
  EXPECT_LT(NowUs() - start, 250000) << "ten frames within one period";
  EXPECT_TRUE(plat::ShownWithinRefresh());

  eng::Sync();
  EXPECT_GE(NowUs() - lastLoading, 250000) << "the paced frame waits a period after the last loading frame";

  plat::hooks::refreshRate = [] { return 1000; };
  timespec pause{0, 3000000};
  nanosleep(&pause, nullptr);
  EXPECT_FALSE(plat::ShownWithinRefresh()) << "a whole refresh has passed";
  plat::test::SetFramePacing(false);
  EXPECT_FALSE(plat::ShownWithinRefresh()) << "unpaced, every frame counts";
}

// A frame whose picture was already shown is not swapped, so the display's wait for its
// refresh does not happen: the timer keeps the pace instead.
TEST(FramePacingRenderTest, FramesThatAreNotSwappedAreStillPacedToTheRefresh) {
  ASSERT_TRUE(plat::Init({plat::Renderer::GL, 64, 48, 32}));
  plat::test::SetFramePacing(true);
  plat::hooks::refreshRate = [] { return 50; };  // 20 ms a frame
  eng::SetSyncRate(0);
  eng::BackdropOff(0);  // nothing changes from frame to frame
  ASSERT_TRUE(PacedTo(20000, eng::Sync));
  EXPECT_LE(FramesWithin(400000, eng::Sync), MostPacedFrames(400000, 20000));
  plat::test::SetFramePacing(false);
  plat::hooks::refreshRate = nullptr;
  plat::Shutdown();
}

// With no limit, a display that takes the wait for its refresh but does not wait (Xvfb, a
// compositor that does not block) is paced by the timer as soon as its frames come sooner
// than the refresh period, not only sooner than half of it: frames of 70 ms at 10 Hz come at
// most 10 a second (unpaced, 14). A long period leaves the frames room to come late on a
// loaded machine and still be seen as sooner than the refresh.
TEST(FramePacingRenderTest, FramesShorterThanTheRefreshAreHeldToItWhereTheSwapDoesNotWait) {
  ASSERT_TRUE(plat::Init({plat::Renderer::GL, 64, 48, 32}));
  plat::test::SetFramePacing(true);
  plat::hooks::refreshRate = [] { return 10; };
  eng::SetSyncRate(0);
  auto frame = [](uint32_t k) {
    testing_support::FillScreenRect(0, 0, 8, 8, 0xFF000000u | (k * 40503u & 0xFFFFFFu));  // swapped: it changed
    timespec work{0, 70000000};
    nanosleep(&work, nullptr);
    eng::Sync();
  };
  uint32_t k = 0;
  ASSERT_TRUE(PacedTo(100000, [&] { frame(++k); })) << "the display's missing wait is never seen";
  EXPECT_LE(FramesWithin(2000000, [&] { frame(++k); }), MostPacedFrames(2000000, 100000));
  plat::test::SetFramePacing(false);
  plat::hooks::refreshRate = nullptr;
  plat::Shutdown();
}
