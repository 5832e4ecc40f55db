// Which loading boxes are presented while frames are paced: a box that the display could not
// show for a whole refresh before the next one replaced it is left to the next one.
#include <gtest/gtest.h>

#include <cstdio>
#include <time.h>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"

namespace {

class LoadingBoxFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::Init({plat::Renderer::Null}));
    eng::SetSyncRate(0);
    plat::hooks::memoryMb = [] { return 4000; };
    plat::test::SetFramePacing(true);
    // One refresh a second: every box of a test falls within one refresh of the one before.
    plat::hooks::refreshRate = [] { return 1; };
    Say("Loading solar system...");
  }
  void TearDown() override {
    plat::test::SetFramePacing(false);
    plat::hooks::refreshRate = nullptr;
    plat::hooks::memoryMb = nullptr;
    plat::Shutdown();
  }
  static void Say(const char* message) { std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", message); }
  // Presented frames since the test began.
  int64_t Frames() const { return plat::PresentedFrames() - firstFrame_; }

  int64_t firstFrame_ = plat::PresentedFrames();
};

}  // namespace

TEST_F(LoadingBoxFramesTest, WithinOneRefreshOnlyTheFirstBoxOfAMessageIsPresented) {
  for (int percent = 0; percent <= 100; percent += 10) ShowLoadingProgress(percent);
  EXPECT_EQ(Frames(), 1);

  // A new message is shown at once, whatever the time.
  Say("Loading textures...");
  ShowLoadingProgress(0);
  EXPECT_EQ(Frames(), 2);
  ShowLoadingProgress(50);
  EXPECT_EQ(Frames(), 2);

  // Another frame between (the simulation's, say): the next box is shown over it.
  eng::FastSync();
  ShowLoadingProgress(60);
  EXPECT_EQ(Frames(), 4);
}

TEST_F(LoadingBoxFramesTest, AfterAWholeRefreshTheNextBoxIsPresented) {
  plat::hooks::refreshRate = [] { return 1000; };  // a millisecond a refresh
  ShowLoadingProgress(0);
  timespec pause{0, 3000000};
  nanosleep(&pause, nullptr);
  ShowLoadingProgress(10);
  EXPECT_EQ(Frames(), 2);
}

TEST_F(LoadingBoxFramesTest, UnpacedEveryBoxIsPresented) {
  plat::test::SetFramePacing(false);  // as in the test harness
  for (int percent = 0; percent < 5; ++percent) ShowLoadingProgress(percent);
  EXPECT_EQ(Frames(), 5);
}
