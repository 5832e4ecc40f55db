// The spaceship frame's gate: at most one flight step a frame, the step factor smoothing the
// frame interval, the frame counter, and the clock's time factor.
#include <gtest/gtest.h>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

class ShipFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    plat::hooks::clock = [this] { return now_; };
    ShipStepScale = 5;
  }
  void TearDown() override {
    plat::hooks::clock = nullptr;
    plat::Shutdown();
  }
  // One frame loop pass after the clock moved on by ms: FrameTime from the engine's timer.
  // True when the frame ran a flight step.
  bool Frame(int64_t ms) {
    now_ += ms;
    FrameTime = eng::TimerMs();
    const double before = ShipNextStepTime;
    RunSpaceshipFrame();
    return ShipNextStepTime != before;
  }
  int64_t now_ = 5000;
};

}  // namespace

TEST_F(ShipFrameTest, OneStepAFrameAtMostTheFactorSmoothingTheIntervalAndAStallEnteringAtHalfWeight) {
  ShipNextStepTime = double(plat::kTimerOffsetMs + now_) - 0.5;
  EXPECT_TRUE(Frame(0));
  EXPECT_DOUBLE_EQ(ShipNextStepTime, double(FrameTime) + 0.005);
  EXPECT_DOUBLE_EQ(ShipStepFactor, 5 * 0.0005 / 2) << "from 0, half of the first interval";
  EXPECT_FALSE(Frame(0)) << "a second frame in the same millisecond";
  EXPECT_DOUBLE_EQ(ShipNextStepTime, double(FrameTime) + 0.005);

  for (int i = 0; i < 60; ++i) EXPECT_TRUE(Frame(17));
  // Each step 16.995 ms overdue: the factor settles at 5 x 0.016995.
  EXPECT_NEAR(ShipStepFactor, 0.084975, 1e-12);

  EXPECT_TRUE(Frame(2000));
  EXPECT_NEAR(ShipStepFactor, (0.084975 + 5 * 1.999995) / 2, 1e-12);
  EXPECT_NEAR(ShipStepFactor, 5.0425, 1e-4);
  EXPECT_FALSE(Frame(0)) << "no step caught up";
  EXPECT_TRUE(Frame(1));
  EXPECT_NEAR(ShipStepFactor, (5.042475 + 5 * 0.000995) / 2, 1e-9);
}

TEST_F(ShipFrameTest, TheFirstStartsStepComesAfterThirtyThousandthsOfAMillisecond) {
  // The mode's start sets the step 30 / 1000 ms ahead while the scale is still 30.
  ShipStepScale = 30;
  FrameTime = eng::TimerMs();
  ShipNextStepTime = double(FrameTime) + ShipStepScale / 1000;
  ShipStepScale = 5;
  EXPECT_FALSE(Frame(0));
  EXPECT_TRUE(Frame(1));
  EXPECT_NEAR(ShipStepFactor, 5 * 0.00097 / 2, 1e-12);
}

TEST_F(ShipFrameTest, FramesPerSecondReads30UntilAWindowPasses999Ms) {
  for (int k = 0; k <= 58; ++k) {
    Frame(k == 0 ? 0 : 17);
    ASSERT_EQ(FramesPerSecond, 30) << k << " frames, " << 17 * k << " ms";
  }
  Frame(17);  // 1003 ms after the window began: 60 frames in it
  EXPECT_EQ(FramesPerSecond, 60);
  EXPECT_EQ(FpsFrameCount, 0);
  EXPECT_EQ(FpsWindowStart, FrameTime);
  // Outside spaceship mode the effects count with the same counter.
  for (int k = 0; k < 25; ++k) {
    now_ += 40;
    FrameTime = eng::TimerMs();
    CountFramesPerSecond();
  }
  EXPECT_EQ(FramesPerSecond, 25);
}

TEST(ShipTimeFactorTest, OnlyAClockRunningFasterThanNormalGivesAFactor) {
  struct Case {
    int mode;
    double speed, dayStep;
    int fps;
    double factor;
  };
  const Case cases[] = {
      {11, 0, 0.01, 30, 0},            // the normal rate
      {0, 0, 0.01, 30, 0},             // the PC clock
      {10, 1, 0.01, 30, 0},            // a sum of 11
      {-3, 3, 0.01, 30, 0},            // a sum of 0
      {5, 5.3, 0.000001, 30, 0},       // hardly advanced
      {5, 5.3, 0.01, 30, 25920},       // 0.01 day a frame at 30 frames a second
      {5, 5.3, 0.01, 60, 51840},
      {-5, -5.3, -0.01, 30, 0},        // backwards
      {2, 2.5, 0.0000011, 30, 0.0000011 * 86400 * 30},
  };
  for (const Case& c : cases) {
    TimeMode = c.mode;
    TimeSpeed = c.speed;
    PreviousDayNumber = 0;
    DayNumber = c.dayStep;
    FramesPerSecond = c.fps;
    ShipTimeFactor = -1;
    ComputeShipTimeFactor();
    EXPECT_NEAR(ShipTimeFactor, c.factor, 1e-6 * (1 + c.factor)) << c.mode << " " << c.speed << " " << c.dayStep;
  }
}
