// The frame loop's throttled tasks, clock step and presentation under an injected timer.
#include <gtest/gtest.h>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "stars/state.h"

namespace {

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    plat::hooks::clock = [this] { return now_; };
    CreateEngineRegisters();
    FrameTime = eng::TimerMs();
  }
  void TearDown() override { plat::hooks::clock = nullptr; }

  // Runs one pass at the given milliseconds since start.
  void PassAt(int64_t ms) {
    now_ = ms;
    ASSERT_TRUE(RunFramePass());
  }

  int64_t now_ = 0;
};

TEST_F(FrameLoopTest, ThrottledTasksRunOnlyTwoMillisecondsApart) {
  PassAt(100);
  int64_t starField = ThrottleSlots[kSlotStarField];
  int64_t clock = ThrottleSlots[kSlotClock];
  int64_t syncs = plat::SyncCalls();
  EXPECT_EQ(starField, plat::kTimerOffsetMs + 100);
  EXPECT_EQ(clock, plat::kTimerOffsetMs + 100);
  EXPECT_EQ(syncs, 1);

  PassAt(101);  // 1 ms later: nothing throttled runs, nothing is presented
  EXPECT_EQ(ThrottleSlots[kSlotStarField], starField);
  EXPECT_EQ(ThrottleSlots[kSlotClock], clock);
  EXPECT_EQ(plat::SyncCalls(), syncs);

  PassAt(102);  // 2 ms after the last run
  EXPECT_EQ(ThrottleSlots[kSlotStarField], plat::kTimerOffsetMs + 102);
  EXPECT_EQ(ThrottleSlots[kSlotClock], plat::kTimerOffsetMs + 102);
  EXPECT_EQ(plat::SyncCalls(), syncs + 1);
}

TEST_F(FrameLoopTest, DeepSkySlotsRunOnlyWhileTheirFamilyIsShown) {
  ShowNebulae = 1;
  ShowClusters = 0;
  PassAt(50);
  EXPECT_EQ(ThrottleSlots[kSlotNebulae], plat::kTimerOffsetMs + 50);
  EXPECT_EQ(ThrottleSlots[kSlotClusters], 0);
}

TEST_F(FrameLoopTest, PausedClockLeavesItsSlotAlone) {
  ClockPaused = 1;
  PassAt(10);
  EXPECT_EQ(ThrottleSlots[kSlotClock], 0);
}

TEST_F(FrameLoopTest, FastSyncNextPresentsOnceWithoutPumping) {
  FastSyncNext = 1;
  PassAt(10);
  EXPECT_EQ(FastSyncNext, 0);
  EXPECT_EQ(plat::FastSyncCalls(), 1);
  EXPECT_EQ(plat::SyncCalls(), 0);
  EXPECT_EQ(ThrottleSlots[kSlotPresent], 0);  // FastSync does not take the slot
}

TEST_F(FrameLoopTest, RebaseWaitsUntilTheSystemIsLeft) {
  for (int i = 0; i < kStarCount; ++i) {
    StarCatalog.distance[i] = 10;
    StarDirection[i][0] = 1;
  }
  StarCatalog.distance[0] = 0;
  StarCatalog.x[0] = 1000;
  RebaseRequested = 1;
  SceneScale = 5;  // inside a system
  PassAt(10);
  EXPECT_EQ(RebaseRequested, 1);
  SceneScale = 1;
  PassAt(20);
  EXPECT_EQ(RebaseRequested, 0);
  EXPECT_EQ(RebaseArmed, 1);
  // Positions are rebuilt about the old position of star 0 from directions and distances.
  EXPECT_DOUBLE_EQ(StarCatalog.x[0], 1000);
  EXPECT_DOUBLE_EQ(StarCatalog.x[5], 1000 + 10 * kAuPerLightYear);
}

TEST_F(FrameLoopTest, FollowTargetPointsAtAnArrivedStarOnly) {
  StarCatalog.x[7] = 0;
  StarCatalog.y[7] = 0;
  StarCatalog.z[7] = 100;
  eng::PointCameraCur(100, 0, 0);
  CameraMode = 2;
  SelectedObject.index = 7;
  SelectedObject.kind = kTargetStar;
  ArrivedTarget = -1;  // still travelling
  FollowTargetCamera();
  EXPECT_NEAR(eng::CameraAngleYCur(), 90.0f, 1e-3);
  ArrivedTarget = 7;
  FollowTargetCamera();
  EXPECT_NEAR(eng::CameraAngleYCur(), 0.0f, 1e-3);
  // A planet target is left alone.
  SelectedObject.kind = kTargetPlanet;
  eng::PointCameraCur(100, 0, 0);
  FollowTargetCamera();
  EXPECT_NEAR(eng::CameraAngleYCur(), 90.0f, 1e-3);
}

}  // namespace
