// The ship's shake, the frame counter and the drawn ship's offset in the free view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "spaceship/state.h"

namespace {

class ShipShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    FrameTime = 500000;
    ShipStepFactor = 0.05;  // the amplitudes keep nine tenths a call
    plat::hooks::clock = [this] { return clock_; };
  }
  void TearDown() override {
    plat::hooks::clock = nullptr;
    plat::Shutdown();
  }
  // A new shake asked for, as its requesters ask.
  static void Request() {
    ShipShaking = 1;
    ShipShakeAmplitudesSet = 0;
  }
  // The clock at a phase of 90 degrees: the sine is 1 (the timer counts from 1000000 ms).
  void AtPeakPhase() { clock_ = 90 + 360 - plat::kTimerOffsetMs % 360; }
  int64_t clock_ = 0;
};

TEST_F(ShipShakeTest, AShipOfNoSizeEndsItsShakeInOneCallUnlessAHitCameWithin1500Ms) {
  struct Case {
    float scale;
    int64_t sinceHit;
    bool shaking;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{0, 100000, false}, {-1, 100000, false}, {nan, 100000, false}, {inf, 100000, false},
                        {0, 1000, true},    {0, 1499, true},     {0, 1500, false}};
  for (const Case& c : cases) {
    eng::PositionObject(ShipObject, 0, 0, 0);
    LastShipHitTime = FrameTime - c.sinceHit;
    Request();
    ShakeShip(c.scale);
    EXPECT_EQ(ShipShaking, c.shaking ? 1 : 0) << c.scale << " " << c.sinceHit;
    // A hit's new shake draws fresh amplitudes at the next call.
    EXPECT_EQ(ShipShakeAmplitudesSet, c.shaking ? 0 : 1) << c.scale << " " << c.sinceHit;
    for (float a : ShakeAmplitudes) EXPECT_EQ(a, 0) << c.scale;
    EXPECT_EQ(eng::ObjectPositionX(ShipObject), 0);
    EXPECT_EQ(eng::ObjectPositionY(ShipObject), 0);
    EXPECT_EQ(eng::ObjectPositionZ(ShipObject), 0);
  }
}

TEST_F(ShipShakeTest, EachAmplitudeIsNegatedAboutHalfTheTimeAndStaysWithinTheScale) {
  eng::Randomize(89);
  int negated[3] = {}, nonZero[3] = {};
  for (int i = 0; i < 1000; ++i) {
    Request();
    ShakeShip(1);
    for (int a = 0; a < 3; ++a) {
      EXPECT_LE(std::fabs(ShakeAmplitudes[a]), 0.9f) << "at most the scale, eased once";
      negated[a] += ShakeAmplitudes[a] < 0;
      nonZero[a] += ShakeAmplitudes[a] != 0;
    }
  }
  for (int a = 0; a < 3; ++a) {
    EXPECT_GE(negated[a], 450) << a;
    EXPECT_LE(negated[a], 550) << a;
    EXPECT_GT(nonZero[a], 950) << a;
  }
}

TEST_F(ShipShakeTest, TheShipMovesAlongItsOwnAxesAndTheShakeFadesOut) {
  // Turned a quarter left: forward is world +x, right world -z, down world -y.
  eng::YRotateObject(ShipObject, 90);
  AtPeakPhase();
  ShakeDrawsMade = 1;
  ShipShaking = ShipShakeAmplitudesSet = 1;
  ShakeAmplitudes[0] = 0.3f;
  ShakeAmplitudes[1] = 0.5f;
  ShakeAmplitudes[2] = -0.7f;
  LastShipHitTime = 0;
  ShakeShip(1);
  EXPECT_NEAR(eng::ObjectPositionX(ShipObject), -0.7f, 1e-5);
  EXPECT_NEAR(eng::ObjectPositionY(ShipObject), -0.3f, 1e-5);
  EXPECT_NEAR(eng::ObjectPositionZ(ShipObject), -0.5f, 1e-5);
  EXPECT_FLOAT_EQ(ShakeAmplitudes[0], 0.27f);
  // At phase 0 the ship stays; nine tenths a call, the last below 0.01 dropped.
  clock_ = 360 - plat::kTimerOffsetMs % 360;
  int calls = 1;
  while (ShipShaking && calls < 100) {
    ShakeShip(1);
    ++calls;
  }
  EXPECT_EQ(ShipShaking, 0);
  EXPECT_EQ(calls, 41);  // 0.7 x 0.9^41 < 0.01 <= 0.7 x 0.9^40
  EXPECT_NEAR(eng::ObjectPositionX(ShipObject), -0.7f, 1e-5);
}

TEST_F(ShipShakeTest, TheRunsFirstCallDrawsOnceMoreBeforeTheShakesOwnDraws) {
  // The same seed gives the same amplitudes only with the run's first draws taken first.
  eng::Randomize(5);
  Request();
  ShakeShip(1);
  const float first = ShakeAmplitudes[0];
  eng::Randomize(5);
  Request();
  ShakeShip(1);
  EXPECT_NE(ShakeAmplitudes[0], first);
  eng::Randomize(5);
  ShakeDrawsMade = 0;
  Request();
  ShakeShip(1);
  EXPECT_EQ(ShakeAmplitudes[0], first);
}

TEST_F(ShipShakeTest, TheDisplayOffsetFollowsTheVelocityInShipLengths) {
  ShipFreeViewOffset = {1, 2, 3};
  ShipVelocity = {};
  AdvanceShipDisplayOffset();
  EXPECT_EQ(ShipFreeViewOffset.x, 0);
  EXPECT_EQ(ShipFreeViewOffset.y, 0);
  EXPECT_EQ(ShipFreeViewOffset.z, 0);

  struct Case {
    Vector3d velocity;
    double speed, timeFactor, elapsedMs;
    Vector3d offset;
  };
  // 10 units long, 30 m: 1 km/s is 333.3 units a second.
  const Case cases[] = {{{5, 0, 0}, 1, 0, 1000, {10000.0 / 30, 0, 0}},
                        {{0, -3, 4}, 1, 0, 1000, {0, -0.6 * 10000 / 30, 0.8 * 10000 / 30}},
                        {{0, 0, 1}, 2, 1, 250, {0, 0, 2 * 2 * 0.25 * 10000 / 30}}};
  ShipSize = 10;
  ShipViewSpan = 30;
  for (const Case& c : cases) {
    ShipFreeViewOffset = {};
    ShipVelocity = c.velocity;
    ShipSpeed = c.speed;
    ShipTimeFactor = c.timeFactor;
    LastDriftTime = double(FrameTime) - c.elapsedMs;
    AdvanceShipDisplayOffset();
    EXPECT_NEAR(ShipFreeViewOffset.x, c.offset.x, 1e-9) << c.speed;
    EXPECT_NEAR(ShipFreeViewOffset.y, c.offset.y, 1e-9) << c.speed;
    EXPECT_NEAR(ShipFreeViewOffset.z, c.offset.z, 1e-9) << c.speed;
  }
  // It adds to what it had.
  AdvanceShipDisplayOffset();
  EXPECT_NEAR(ShipFreeViewOffset.z, 2 * cases[2].offset.z, 1e-9);
}

}  // namespace
